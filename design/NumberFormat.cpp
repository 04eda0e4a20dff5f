#include "design/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace brevanto {

QLocale PageLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QChar DecimalSeparator()
{
    const QString point = PageLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.at(0);
}

namespace {
QString WithLocaleSeparator(std::string_view text)
{
    QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QChar(u'.'), DecimalSeparator());
    return s;
}

// The exponent of a to_chars scientific text ("e-05" gives -5) and a whole
// number's digits, both by std::charconv: the C library's locale has no say.
int ExponentOf(std::string_view sciText)
{
    std::string_view e = sciText.substr(sciText.find('e') + 1);
    if (!e.empty() && e.front() == '+') e.remove_prefix(1);
    int exponent = 0;
    std::from_chars(e.data(), e.data() + e.size(), exponent);
    return exponent;
}

std::string Digits(int value)
{
    char buf[16];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

QString NonFiniteText(double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}
} // namespace

QString FormatFixed(double value, int precision, int digits)
{
    if (!std::isfinite(value)) return NonFiniteText(value);
    precision = std::clamp(precision, 1, 17);
    digits = std::clamp(digits, 0, 40);
    // The decimal expansion to 17 significant digits: value = 0.d1d2... x 10^intDigits.
    char sci[64];
    const auto s = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 16);
    const std::string_view sciText(sci, static_cast<size_t>(s.ptr - sci));
    const size_t ePos = sciText.find('e');
    std::string mant;
    for (char c : sciText.substr(0, ePos))
        if (c != '.') mant += c;
    int intDigits = ExponentOf(sciText) + 1;
    if (value == 0.0) intDigits = 1;

    // Round the digit string once to `keep` significant digits, half away
    // from zero on the decimal digits, as the fixed format of the original
    // program does (1234.5 with no decimals gives 1235).
    auto roundTo = [&](int keep) {
        if (keep < 0) { mant.assign(1, '0'); return; }
        if (keep >= static_cast<int>(mant.size())) return;
        const bool up = mant[static_cast<size_t>(keep)] >= '5';
        mant.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && mant[static_cast<size_t>(i)] == '9') mant[static_cast<size_t>(i--)] = '0';
            if (i >= 0) ++mant[static_cast<size_t>(i)];
            else { mant.insert(mant.begin(), '1'); ++intDigits; }
        }
        if (mant.empty()) mant = "0";
    };

    const bool negative = std::signbit(value);
    if (intDigits > precision) {
        // More integer digits than significant digits: exponent form, the
        // mantissa without trailing zeros.
        roundTo(precision);
        std::string m = mant.substr(0, 1);
        std::string frac = mant.substr(1, static_cast<size_t>(precision - 1));
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        if (!frac.empty()) m += '.' + frac;
        std::string text = (negative ? "-" : "") + m + (intDigits - 1 < 0 ? "E-" : "E+") +
                           Digits(std::abs(intDigits - 1));
        return WithLocaleSeparator(text);
    }
    roundTo(std::min(precision, intDigits + digits));
    // Lay the kept digits out with `digits` decimals.
    std::string whole, frac;
    for (int i = 0; i < intDigits; ++i)
        whole += i < static_cast<int>(mant.size()) ? mant[static_cast<size_t>(i)] : '0';
    if (whole.empty()) whole = "0";
    for (int i = 0; i < digits; ++i) {
        const int k = intDigits + i; // digit index in mant
        frac += (k >= 0 && k < static_cast<int>(mant.size())) ? mant[static_cast<size_t>(k)] : '0';
    }
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    std::string text = whole;
    if (digits > 0) text += '.' + frac;
    // A value that rounds to zero is written without sign.
    if (negative && text.find_first_not_of("0.") != std::string::npos) text.insert(text.begin(), '-');
    return WithLocaleSeparator(text);
}

QString FormatGeneral(float value)
{
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return WithLocaleSeparator(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

QString FormatWholeMillimetres(float value)
{
    return QString::number(static_cast<double>(value), 'f', 0);
}

QString FormatReportGeneral(float value)
{
    const double v = value;
    if (!std::isfinite(v)) return NonFiniteText(v);
    if (v == 0.0) return QStringLiteral("0");
    // Fifteen significant digits: d.dddddddddddddde+X.
    char sci[64];
    const auto s = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, 14);
    const std::string_view sciText(sci, static_cast<size_t>(s.ptr - sci));
    const size_t ePos = sciText.find('e');
    std::string digits;
    for (char c : sciText.substr(0, ePos))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = ExponentOf(sciText);
    std::string text = std::signbit(v) ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += '.' + digits.substr(1);
        text += (exponent < 0 ? "E-" : "E+") + Digits(std::abs(exponent));
    } else if (exponent < 0) {
        text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits + std::string(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    }
    return WithLocaleSeparator(text);
}

} // namespace brevanto
