#pragma once
// Number rounding and number-pattern formatting with the rules the stored data and the
// printed texts were made with: half-to-even for integer conversion, half-away-from-zero
// for formatted text, and single-precision storage of 32-bit fields.

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::numtext {

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double v);
// Integer conversion with half-to-even rounding, clamped to the 16/32-bit range.
int16_t toInt16(double v);
int32_t toInt32(double v);
// Nearest value with the given number of decimals, a half going away from zero.
double roundHalfAway(double v, int decimals = 0);
// Twips (1/1440 inch) to pixels at the given dots per inch, halves to the even neighbour.
inline int32_t twipsToPixels(double twips, double dotsPerInch) { return toInt32(twips / 1440.0 * dotsPerInch); }
// The windows' controls are placed in twips at 96 dots per inch: 15 twips a pixel.
constexpr double kLayoutDotsPerInch = 96.0;
inline int32_t layoutPixels(double twips) { return twipsToPixels(twips, kLayoutDotsPerInch); }
// The value as stored in a 32-bit float field.
inline float toSingle(double v) { return static_cast<float>(v); }

// Every figure is written in one of two forms, and each formatter says which by its name:
//  - ...FileText: "." as the decimal separator and "," for grouping, whatever the locale. For
//    text written into files and sent to other programs (GPX, KML, CSV, NMEA, settings and
//    record files, requests), and for notations whose points are part of the notation rather
//    than a decimal separator (a position's "50.12.345N").
//  - ...Locale: the decimal separator and grouping of the person's locale (the default QLocale,
//    "," and "." in de_DE). For every figure a person reads, on screen and printed, and for a
//    number put into a box: the boxes read the person's separator back (typedNumber).
//
// Patterns are of the kind "0", "0.0", "000", "00.00", "0.000000", "  0.0" (literal leading
// blanks), "#,#0.00" (thousands grouping), "#0.0". Rounds half away from zero. A pattern with
// sections ("pos;neg;zero") uses the first one, negative numbers get a leading "-".
QString formatFileText(double value, const QString& pattern);
QString formatLocale(double value, const QString& pattern);
// The plain pattern of `intDigits` zeros, a point and `decimals` zeros ("00.000" is 2, 3),
// without reading a pattern: the same text as the pattern gives, for the long lists of positions.
QString formatFixedFileText(double value, int intDigits, int decimals);
QString formatFixedLocale(double value, int intDigits, int decimals);

// Text of a single-precision number the way a general number-to-text conversion writes it:
// at most 7 significant digits, no trailing zeros (0.5 -> "0.5", 1/3 -> "0.3333333"), with "."
// (singleFileText) or the person's decimal separator (singleLocaleText, "0,5" in de_DE).
QString singleFileText(float v);
QString singleLocaleText(float v);
// The decimal number a single-precision value stands for: the shortest decimal that reads back
// as the same single (1.67f, held as 1.66999995708..., gives 1.67), as a double. What a figure
// cut to its shown digits is cut from, so the single's binary error never shows as one digit less.
double singleAsDecimal(float v);
// Leading numeric value of a text ("12.5abc" -> 12.5, "" -> 0, " 7" -> 7); "." separator.
double val(const QString& text);
// The same, telling a text that holds no leading number ("", "abc", "-.") from one that does:
// false leaves `value` as it was.
bool leadingNumber(const QString& text, double& value);

// The person's decimal separator (QLocale(): "," in de_DE), "." where the locale's is not one
// character. A box that takes a decimal number takes it as well as "."; typedNumber reads it.
QChar personsDecimalPoint();

// A number a person typed into a box: the whole text, blanks around it aside, is a plain
// decimal number (an optional sign, digits, at most one decimal point with digits on at least
// one side; no exponent, letters or group separators), its point "." or the person's own
// decimal separator (QLocale(): "," in de_DE). In a locale whose separator is "." a "," is no
// point, so "7,5" is nothing there, never 7 or 75. The one reader of every box that takes a
// number; a window checks the value against its field's range (CheckFieldEntry).
std::optional<double> typedNumber(const QString& text);
// The text of a typed number as a file holds it: the person's decimal separator written as "."
// ("7,5" in de_DE gives "7.5"), blanks around it dropped, the digits as typed. A text that is no
// typed number is given back as it stands (the window refuses it before it writes anything).
QString typedNumberFileText(const QString& text);
// A box read by its leading number (val; 0 when there is none), the person's decimal separator
// taken as well as "." ("0,6" and "14 kn" in de_DE give 0.6 and 14; a whole typed number reads as
// typedNumber reads it).
double typedOrLeadingNumber(const QString& text);
// A typed text, blanks around it dropped, with the person's decimal separator written as "."
// whatever else it holds ("2,5W" in de_DE gives "2.5W"): for a box read by its leading number.
QString dotPointText(const QString& text);
// The other way: a number text as a file holds it ("7.5") shown back to the person, its "." written
// as the person's decimal separator ("7,5" in de_DE), the digits as stored, so the box gives back
// the stored value when it is not edited. A text that is no plain number is given back as it stands.
QString typedNumberShownText(const QString& fileText);
// A number a person is told to type, such as the bounds of a box's range: every digit written
// out, never an exponent ("100000000", not "1e+08"), with the fewest decimals that give the value
// and the person's decimal separator, without grouping, so it can be typed back as it reads.
QString typableLocaleText(double value);

// Numbers read from outside files (GPX, NMEA, polar cells, CSV and text imports) follow one
// rule: the whole field, spaces around it aside, is a plain decimal number (an optional sign,
// digits, at most one "." with digits on at least one side; no exponent, no hexadecimal, no
// "NaN"/"inf", no "," decimal comma) and lies within [lo, hi]. Anything else is missing:
// the caller refuses the point, sentence or record that needed it and says which field.
std::optional<double> fieldNumber(std::string_view text, double lo, double hi);
std::optional<double> fieldNumber(const QString& text, double lo, double hi);

// Physical bounds used with fieldNumber where a reader has no narrower range of its own.
inline constexpr double kLatitudeMax = 90.0;
inline constexpr double kLongitudeMax = 180.0;
// Longitudes some formats allow written past the meridian (0..360 east, or -360..0).
inline constexpr double kLongitudeWideMax = 360.0;
// No small craft, and no tidal stream, reaches this many knots; a speed above it is garbage.
inline constexpr double kSpeedMaxKnots = 100.0;
// A wind speed above this (about twice the strongest gust on record) is garbage.
inline constexpr double kWindSpeedMaxKnots = 250.0;

} // namespace corvane::numtext
