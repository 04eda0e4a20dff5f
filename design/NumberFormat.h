#pragma once
// Numbers as the program shows them, in one place for the input pages, the
// drawings and the report: the user's locale for the decimal separator, no
// group separator written or accepted, and the digits produced without the C
// library's locale (std::to_chars), so a German environment never leaks a
// comma into an intermediate text.

#include <QChar>
#include <QLocale>
#include <QString>

namespace brevanto {

// The one locale of the pages: the user's locale (QLocale()), with group
// separators neither written nor accepted, so "1.234" under a German locale
// is no number rather than 1234.
QLocale PageLocale();
// Decimal separator of PageLocale(), "," or ".".
QChar DecimalSeparator();

// Fixed-point text: `value` rounded to `precision` significant digits, then
// written with `digits` decimals and the locale's separator (1234.567, 5, 2
// -> "1234,60" / "1234.60"). A value with more than `precision` integer
// digits is written in exponent form: the mantissa rounded to `precision`
// significant digits without trailing zeros, "E", sign and exponent
// (12345678, 6, 0 -> "1,23457E+7"). NaN and infinities give "NAN", "INF",
// "-INF".
QString FormatFixed(double value, int precision, int digits);

// Shortest text that reads back to the same float (std::to_chars), with the
// locale's separator: 0.1f -> "0,1", 1975.5 -> "1975,5", 25 -> "25".
QString FormatGeneral(float value);

// The report's general format: the stored float widened to double and
// written with up to 15 significant digits, no trailing zeros and the
// locale's separator (33.3f -> "33.2999992370605", 150 -> "150", 12.5 ->
// "12.5"); magnitudes of 1E15 and above or below 1E-5 in exponent form
// ("1E+15", "1,5E-6"). NaN and infinities as FormatFixed.
QString FormatReportGeneral(float value);

// A length in whole millimetres, as the leg-length edits show it: rounded to
// no decimals, so no separator is written (243.6 -> "244").
QString FormatWholeMillimetres(float value);

} // namespace brevanto
