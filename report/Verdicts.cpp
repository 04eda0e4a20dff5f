/*
 * Judges a utilisation and turns it into text, with VerdictPasses as the one comparison behind
 * both, so that number and verdict rest on the same test. Failing values go through ShowExcess for
 * extra decimals; the assessment mode gates the special bolt names.
 */
#include "report/Verdicts.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"

#include <cmath>

namespace brevanto {

namespace {

// `value` with the fewest decimals from two on (at most five) whose rounded
// value, stored as a float, still exceeds `limit`.
QString ShowExcess(double value, float limit)
{
    // For 1.004 against 1.0, two decimals give 1.00 and show no excess; three give 1.004, which is
    // printed.
    for (int digits = 2; digits <= 5; ++digits) {
        const double scale = std::pow(10.0, digits);
        if (static_cast<float>(std::round(value * scale) / scale) > limit)
            return FormatFixed(value, digits + 4, digits);
    }
    return FormatFixed(value, 10, 5);
}

} // namespace

bool VerdictPasses(float u, float allowed) { return std::isfinite(u) && u <= allowed; }

bool VerdictDecisive(float u)
{
    if (!std::isfinite(u))
        return true;
    // 0.004 rounds to 0.00 and is not decisive, 0.006 rounds to 0.01 and is.
    return std::round(static_cast<double>(u) * 100.0) / 100.0 > 0.0;
}

QString VerdictValue(float u, float allowed)
{
    // Values that are not finite skip the search, since further decimals tell nothing.
    if (!std::isfinite(u) || VerdictPasses(u, allowed))
        return FormatFixed(u, 5, 2);
    return ShowExcess(u, allowed);
}

QString VerdictPercent(float u, float allowed)
{
    const double percent = static_cast<double>(u) * 100.0;
    if (!std::isfinite(u) || VerdictPasses(u, allowed))
        return FormatFixed(percent, 5, 2);
    return ShowExcess(percent, allowed * 100.0f);
}

bool VerdictAssessmentMode(const DesignState& ds) { return ds.CalcOption == 2 || ds.QZP_ETA == 2; }

QString VerdictSpecialBolt(const DesignState& ds, int p)
{
    if (!VerdictAssessmentMode(ds))
        return {};
    // The grade matters only for profiles 4 and 5; other combinations leave the text empty.
    const int size = ds.Durchmesser[p];
    const int grade = ds.BoltGrade[p];
    QString designation;
    if (p == 3 && size == 3)
        designation = QStringLiteral("HS 40/22 M12");
    if (p == 1 && size == 3)
        designation = QStringLiteral("HS 28/15 M12");
    if ((p == 4 || p == 5) && size == 5 && grade == 4)
        designation = QStringLiteral("HS 50/30 M20-A4-70");
    return designation;
}

} // namespace brevanto
