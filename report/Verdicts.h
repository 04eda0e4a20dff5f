#pragma once
// How the report judges and prints a utilisation. A verdict compares the
// unrounded value with the allowed utilisation in single precision, as both
// are stored, so 1.2f against a limit of 1.2f passes and NaN or an infinity
// never does. The printed value keeps two decimals unless that rounding
// would hide an excess ("1.00 <= 1.00" for a failing 1.004): then it gets
// the decimals that show it. Nothing here writes the design state.

#include <QString>

namespace brevanto {

struct DesignState;

// The value passes against the limit.
bool VerdictPasses(float u, float allowed);
// The value is shown as a proof: a positive value that survives rounding to
// two decimals, or a value that is not finite (never "not decisive").
bool VerdictDecisive(float u);
// The printed utilisation: two decimals, or up to five where a failing
// value would otherwise read as within the limit; "NAN", "INF" as they are.
QString VerdictValue(float u, float allowed);
// The same for a percentage of the utilisation u (u x 100 against
// allowed x 100): "55.38".
QString VerdictPercent(float u, float allowed);

// The assessment-values mode: the design's own calculation option or the
// option of the settings file asks for the values of the expert reports.
bool VerdictAssessmentMode(const DesignState& ds);
// The T-bolt of profile p that the approval does not cover and an expert
// report proves in the assessment-values mode ("HS 28/15 M12"), or an empty
// text.
QString VerdictSpecialBolt(const DesignState& ds, int p);

} // namespace brevanto
