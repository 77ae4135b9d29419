#pragma once
// Position and time texts: what the user reads for a latitude, a longitude, a time of day or a
// duration, and position text typed by the user read back into degrees.
//
// Position text always uses "." inside (50.30.00N, 001.15.00W), whatever the locale. In a
// locale whose decimal separator is a comma the hundredths of a minute are truncated, in
// others rounded; the locale is the default QLocale.

#include "platform/load_problems.h"
#include "foundation/program_clock.h"

#include <QDate>

#include <QString>
#include <cstdint>
#include <functional>

namespace corvane {

QString FormatLatitude(float lat);          // "50.30.00N"
QString FormatLongitude(float lon);         // "001.15.00W"
QString FormatLatitudePrecise(float lat);   // "50.30.000N"
QString FormatLongitudePrecise(float lon);  // "001.15.000W"

// Degrees: the leading number up to and including the first "."; minutes: the leading number
// after it, divided by 60 and added. A text without "." is minutes alone. Every upper-case "S"
// (latitude) or "W" (longitude) turns the sign over once. No number gives 0, and so do minutes
// of 60 or more ("50.75.00N"). Degrees beyond 90 (180) are read as they are: a window checks
// what is typed with CheckLatitudeEntry / CheckLongitudeEntry below.
float ParseLatitudeText(const QString& text);
float ParseLongitudeText(const QString& text);

// A value typed into a box, checked before anything is stored or written. `why` says what is
// wrong when `ok` is false ("the minutes must be below 60").
struct EntryCheck {
    bool ok = false;
    float value = 0;
    QString why;
    double number = 0; // the value at full precision: a stored field's (CheckFieldEntry), a typed position's degrees
};
// A typed position as ParseLatitudeText / ParseLongitudeText read it ("51.06.90N": degrees, then
// minutes with their hundredths): it must end in its hemisphere letter (upper-case N or S, E or
// W) with only digits, points and blanks before it, and hold degrees 0..90 (0..180), minutes
// below 60, and the whole within 90 (180) degrees. A position without its letter is refused,
// never taken as north or east.
EntryCheck CheckLatitudeEntry(const QString& text);
EntryCheck CheckLongitudeEntry(const QString& text);
// A typed bearing or heading in degrees: a number from 0 to 360.
EntryCheck CheckBearingEntry(const QString& text);
// A typed duration, above 0 and at most `maxHours`: hours as a number ("6", "0.5"), or with
// `hoursAndMinutes` "H:MM" with minutes below 60.
EntryCheck CheckDurationEntry(const QString& text, bool hoursAndMinutes, float maxHours);
// A typed number for a stored field: a plain decimal number ("12", "-0.5"; the locale's decimal
// separator is taken too; no exponent, letters or group separators) within the field's one
// range definition, the same its file's reader checks.
EntryCheck CheckFieldEntry(const FieldRange& field, const QString& text);
// A box filled from a stored value: the text it was filled with and the value at full precision.
struct StoredEntry {
    QString shown;
    double value = 0;
};
// True while the box's text is the one it was filled with (blanks around it aside).
bool StoredEntryUnchanged(const StoredEntry& stored, const QString& text);
// The value of a box filled from a stored value: while its text is unchanged, the stored value
// exactly (refused only when the text shown would be refused); a text the user changed is
// `check`ed as typed. A position shown in rounded minutes is never parsed back over the stored one.
EntryCheck CheckStoredEntry(const StoredEntry& stored, const QString& text,
                            const std::function<EntryCheck(const QString&)>& check);
// The refusal for a box, naming it, what it held and why: `Latitude "99.00.00N": the degrees
// must be from 0 to 90`; an empty box by its name alone: `Latitude: the box is empty`.
QString EntryRefusal(const QString& box, const QString& text, const EntryCheck& check);

// "HH:MM", minutes rounded, 60 minutes carried, an hour of 24 written 00 (25.5 gives 25:30).
// The time is taken to the second, then to the nearest minute with a half minute to the even
// one (12:14:30 and 12:13:30 both give 12:14), whatever single-precision noise it carries. The
// one text of a computed step's time: the results' rows, the track point's ETA, the animation.
QString HoursToHHMM(float hours);
// "HH:MM" from the whole hours of (hours + 0.0001) and the fraction rounded to hundredths of an
// hour; no wrap at 24 (23.999 gives 24:00).
QString HoursToClockText(float hours);
inline QString DiamondHoursToClockText(float hours) { return HoursToClockText(hours); }
// "02Hrs 15Min " (note the closing blank).
QString HoursToDurationText(float hours);

// The time reached after adding hours to a day of year, year and time of day.
struct DayRollover {
    QString text;          // "HH:MM", or "HH:MM (d Mon)" when the day changed
    float hours = 0;       // new time of day, 0 to below 24
    int16_t dayOfYear = 0; // new day of the year
    int16_t year = 0;      // new year
};
DayRollover FormatTimeWithDayRollover(int16_t dayOfYear, int16_t year, float startHours, float hoursToAdd);

// Day of month, month abbreviation ("Jan".."Dec") and month number of a day of the year.
// A day outside the year leaves the outputs unchanged and returns false.
bool DayOfYearToDate(int16_t dayOfYear, int16_t year, int16_t& dayOfMonth, QString& monthName, int16_t& month);
// "Jan".."Dec" for 1..12, empty otherwise.
QString MonthAbbreviation(int month);

// "trak" + two-digit year + two-digit day + ".jan".."dec" of the date.
QString DefaultTrackFileName(const QDate& today = ComputerClockNow().date());
// 7 -> "0007", 1234 -> "1234", -3 -> "-3".
QString PadFourDigits(int16_t n);

} // namespace corvane
