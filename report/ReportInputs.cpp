#include "report/ReportInputs.h"

#include "design/NumberFormat.h"

#include <cmath>

namespace brevanto {

ProfileWarningInputs WarningInputs(const ReportPageInputs& page)
{
    ProfileWarningInputs in;
    in.edgePresent = {page.edgeChecked[4], page.edgeChecked[3], page.edgeChecked[1], page.edgeChecked[2]};
    in.standOffMounting = page.standOffMounting;
    in.edgeTexts = page.edgeWarningTexts;
    return in;
}

bool UtilisationPasses(float u, float allowed) { return std::isfinite(u) && u <= allowed; }

QString JudgedPercent(float u, float allowed)
{
    const double percent = static_cast<double>(u) * 100.0;
    if (!std::isfinite(u) || UtilisationPasses(u, allowed))
        return FormatFixed(percent, 5, 2);
    // A failing value whose rounded print would not exceed the limit gets
    // the decimals that show the excess. The limit is compared as it reads
    // with the same decimals: 1.03 stored in single precision is
    // 102.999997 %, yet an engineer reads 103.00 against 103.
    const double limit = static_cast<double>(allowed) * 100.0;
    for (int digits = 2; digits < 5; ++digits) {
        const double scale = std::pow(10.0, digits);
        if (std::round(percent * scale) > std::round(limit * scale))
            return FormatFixed(percent, digits == 2 ? 5 : 4 + digits, digits);
    }
    return FormatFixed(percent, 9, 5);
}

QString Fixed2(float v) { return FormatFixed(v, 5, 2); }

} // namespace brevanto
