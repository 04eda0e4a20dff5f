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

namespace {

// `value` with the fewest decimals from two on (at most five) whose rounded
// value, stored as a float, still exceeds `limit`.
QString ShowExcess(double value, float limit)
{
    for (int digits = 2; digits <= 5; ++digits) {
        const double scale = std::pow(10.0, digits);
        if (static_cast<float>(std::round(value * scale) / scale) > limit)
            return FormatFixed(value, digits + 4, digits);
    }
    return FormatFixed(value, 10, 5);
}

} // namespace

bool UtilisationPasses(float u, float allowed) { return std::isfinite(u) && u <= allowed; }

bool UtilisationDecisive(float u)
{
    if (!std::isfinite(u))
        return true;
    return std::round(static_cast<double>(u) * 100.0) / 100.0 > 0.0;
}

QString JudgedValue(float u, float allowed)
{
    if (!std::isfinite(u) || UtilisationPasses(u, allowed))
        return FormatFixed(u, 5, 2);
    return ShowExcess(u, allowed);
}

QString JudgedPercent(float u, float allowed)
{
    const double percent = static_cast<double>(u) * 100.0;
    if (!std::isfinite(u) || UtilisationPasses(u, allowed))
        return FormatFixed(percent, 5, 2);
    return ShowExcess(percent, allowed * 100.0f);
}

QString Fixed2(float v) { return FormatFixed(v, 5, 2); }

} // namespace brevanto
