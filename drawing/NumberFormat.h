#pragma once
// Numbers on the drawings: fixed-point with `precision` significant digits
// and `decimals` places, the decimal separator of the user's locale, no
// group separator (150 mm reads 150, 3 kN with two places 3.00 or 3,00).

#include <QString>

namespace brevanto {

QString FormatFixed(double value, int precision, int decimals);

} // namespace brevanto
