#pragma once
// The order of the locale's short date (day, month and year), found once at start-up, and the
// reading of a blank-separated date text ("5 March 2026", "March 5 2026", "2026 5 March") in
// that order.

#include <QDate>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace corvane {

// One of "DD/MM/YYYY", "DD-MM-YYYY", "DD.MM.YYYY", "MM/DD/YYYY", "MM-DD-YYYY", "MM.DD.YYYY",
// "YYYY/MM/DD", "YYYY-MM-DD", "YYYY.MM.DD", "YYYY/DD/MM", "YYYY-DD-MM", "YYYY.DD.MM";
// empty when no order was found. Set once at start-up by DetectDateFormat.
extern QString DateFormatPattern;

// One item of the locale's settings as text; empty when the locale has no such item.
enum class LocaleItem { DateSeparator, ShortDateFormat, DecimalSeparator, GroupSeparator };
QString GetLocaleText(const QLocale& locale, LocaleItem item);

// The order of day, month and year in a date text.
enum class DateOrder { None, DayMonthYear, MonthDayYear, YearMonthDay, YearDayMonth };

// The order of a pattern above (None for any other text).
DateOrder dateOrderOfPattern(const QString& pattern);
// The order of the fields of the locale's short date format (None when it lacks one of them).
DateOrder dateOrderOfLocale(const QLocale& locale);

// Reads a date of three parts separated by blanks (or "/", "-", "."). A part may be a month
// name (English or the locale's, full or abbreviated, any case); a part of three or more digits
// is the year; the others are taken in the given order. Two-digit years fall in 1930..2029.
// An invalid date (31 April) gives a null QDate.
QDate parseDateText(const QString& text, DateOrder order, const QLocale& locale = QLocale());

// Why the texts of a day box, a month box and a year box make no date, naming the box:
// 'Day "31": February 2027 has 28 days', 'Month "Febuary": ...'. A day is a whole number
// 1..31, a month a month's name (as parseDateText reads it) or its number 1..12, a year a
// whole number (two digits fall in 1930..2029). Empty when the three make a date.
QString dateBoxesRefusal(const QString& day, const QString& month, const QString& year,
                         const QLocale& locale = QLocale());

// The detected short-date order of a locale, judged by how it reads a test date
// (1 March or 3 January 2001) and the weekday name it gives. When the weekday name is not one
// the program knows, the order of the locale's own short-date format is used, so locales such
// as the C locale (short date "d MMM yyyy") get an order too.
QString detectDateFormatPattern(const QLocale& locale, const QDate& today);

// Start-up: today's day, month number, full month name and year, and the pattern. Returns false
// when the program cannot go on: today's month read as 0 (the message "DATE FORMAT
// INCOMPATIBLE WITH PROGRAM ..." has been shown).
bool DetectDateFormat(int16_t& day, int16_t& month, QString& monthName, int16_t& year, QString& pattern);
extern const char* const DateFormatIncompatibleMessage;
extern const char* const CannotDetectDateSettingsMessage;

// The three texts joined by single blanks in the order of the pattern; empty for an unknown
// pattern.
QString dateTextInOrder(const QString& day, const QString& month, const QString& year, const QString& pattern);

// Day of the year of a date written in the order of the pattern and read back; 999 for a date
// that does not exist (31 April). Without a known pattern the day is worked out directly.
double LocaleDayOfYear(int16_t day, int16_t month, int16_t year, const QString& pattern);
double LocaleDayOfYear(int16_t day, int16_t month, int16_t year);

} // namespace corvane
