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

bool UtilisationDecisive(float u)
{
    if (!std::isfinite(u))
        return true;
    return std::round(static_cast<double>(u) * 100.0) / 100.0 > 0.0;
}

QString Fixed2(float v) { return FormatFixed(v, 5, 2); }

} // namespace brevanto
