#include "drawing/NumberFormat.h"

#include <QLocale>

#include <cmath>

namespace brevanto {

QString FormatFixed(double value, int precision, int decimals)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // More whole digits than the precision holds: exponent notation.
    if (std::fabs(value) >= std::pow(10.0, precision))
        return loc.toString(value, 'e', precision - 1);
    // Round to the significant digits first, then show the places.
    double rounded = QString::number(value, 'g', precision).toDouble();
    QString s = loc.toString(rounded, 'f', decimals);
    // A value that rounds to zero shows no minus sign.
    if (loc.toDouble(s) == 0.0 && s.startsWith(loc.negativeSign())) s.remove(0, loc.negativeSign().size());
    return s;
}

} // namespace brevanto
