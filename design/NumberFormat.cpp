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
    // Asked for every number a drawing or a page writes: the system locale
    // answers each question anew, so its separator is kept for as long as
    // the locale the pages use stays the same one.
    thread_local QLocale askedOf(QLocale::c());
    thread_local QChar point = u'.';
    const QLocale now;
    if (!(now == askedOf)) {
        const QString text = now.decimalPoint();
        point = text.isEmpty() ? QChar(u'.') : text.at(0);
        askedOf = now;
    }
    return point;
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

namespace {
// A short run of characters in place: the digits of one number, which the
// fixed format lays out without taking memory.
template <std::size_t N>
struct Chars {
    char at[N];
    int size = 0;
    void push(char c) { at[size++] = c; }
    void append(const char* from, int count)
    {
        for (int i = 0; i < count; ++i) push(from[i]);
    }
    std::string_view view() const { return {at, static_cast<std::size_t>(size)}; }
};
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
    // 17 digits, one more where the rounding carries past the first.
    Chars<24> mant;
    for (char c : sciText.substr(0, ePos))
        if (c != '.') mant.push(c);
    int intDigits = ExponentOf(sciText) + 1;
    if (value == 0.0) intDigits = 1;

    // Round the digit string once to `keep` significant digits, half away
    // from zero on the decimal digits, as the fixed format of the original
    // program does (1234.5 with no decimals gives 1235).
    auto roundTo = [&](int keep) {
        if (keep < 0) {
            mant.size = 0;
            mant.push('0');
            return;
        }
        if (keep >= mant.size) return;
        const bool up = mant.at[keep] >= '5';
        mant.size = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && mant.at[i] == '9') mant.at[i--] = '0';
            if (i >= 0) {
                ++mant.at[i];
            } else {
                std::copy_backward(mant.at, mant.at + mant.size, mant.at + mant.size + 1);
                mant.at[0] = '1';
                ++mant.size;
                ++intDigits;
            }
        }
        if (mant.size == 0) mant.push('0');
    };
    const auto digitAt = [&](int k) { return k >= 0 && k < mant.size ? mant.at[k] : '0'; };

    const bool negative = std::signbit(value);
    // Sign, 17 digits, the point and 40 decimals at most; an exponent form
    // is shorter.
    Chars<64> text;
    if (intDigits > precision) {
        // More integer digits than significant digits: exponent form, the
        // mantissa without trailing zeros.
        roundTo(precision);
        if (negative) text.push('-');
        text.push(mant.at[0]);
        int last = std::min(precision, mant.size) - 1;
        while (last >= 1 && mant.at[last] == '0') --last;
        if (last >= 1) {
            text.push('.');
            text.append(mant.at + 1, last);
        }
        text.append(intDigits - 1 < 0 ? "E-" : "E+", 2);
        char exponent[16];
        const auto e = std::to_chars(exponent, exponent + sizeof exponent, std::abs(intDigits - 1));
        text.append(exponent, static_cast<int>(e.ptr - exponent));
        return WithLocaleSeparator(text.view());
    }
    roundTo(std::min(precision, intDigits + digits));
    // Lay the kept digits out with `digits` decimals, the whole part
    // without leading zeros ("0" where nothing else is left).
    text.push('-');
    int first = 0;
    while (first < intDigits && digitAt(first) == '0') ++first;
    if (first >= intDigits) text.push('0');
    for (int i = first; i < intDigits; ++i) text.push(digitAt(i));
    bool nonZero = first < intDigits;
    if (digits > 0) {
        text.push('.');
        for (int i = 0; i < digits; ++i) {
            const char d = digitAt(intDigits + i);
            nonZero = nonZero || d != '0';
            text.push(d);
        }
    }
    // A value that rounds to zero is written without sign.
    std::string_view written = text.view();
    if (!(negative && nonZero)) written.remove_prefix(1);
    return WithLocaleSeparator(written);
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
