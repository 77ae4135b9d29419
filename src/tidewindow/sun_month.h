#pragma once
// A month of sun times at one place: one row per day with its date text and the nautical
// dawn, civil dawn, sunrise, sunset, civil dusk and nautical dusk, as texts (what the sun
// windows show, print and save) and as values (what the day window subtracts).

#include "foundation/position_text.h"

#include <QString>
#include <QStringList>
#include <array>

namespace corvane {

// Columns of the table (0 and 8 carry nothing; 8 is only cleared).
enum SunMonthColumn { SunColDate = 1, SunColNautDawn, SunColCivilDawn, SunColSunrise, SunColSunset,
                      SunColCivilDusk, SunColNautDusk };

struct SunMonthTable {
    // [column 0..8][day 0..31]
    std::array<std::array<QString, 32>, 9> SunMonthTexts;
    std::array<std::array<float, 32>, 9> SunMonthValues{};
    // From the last successful calculation, for the title line of the print and the file.
    QString SunPortCaption, SunLatitudeText, SunLongitudeText;

    // Columns 1..8 of days 1..31 become empty and 0.
    void clear();
    // Sun times count as present when day 1 has a date text.
    bool present() const { return !SunMonthTexts[SunColDate][1].isEmpty(); }
};

// A time text of the table: "HH:MM", an evening time past 24 written with the hour 00, and
// "None" for an event that does not happen.
QString sunTimeText(bool occurs, double hours);

// Clears the table, then fills days 1..days of that month at the position, on the clock of a
// port zoneHours ahead of UTC with the summer-time rule of the sun times (sunZoneTime). The date text is " 7 Mar 2024" (the month abbreviated
// in the user's language).
void fillSunMonth(SunMonthTable& table, double lat, double lon, int month, int year, int days,
                  int zoneHours, bool summerTime);

// Position texts typed in the sun entry window: a position CheckLatitudeEntry /
// CheckLongitudeEntry take (degrees in range, minutes below 60), at most 9 (latitude) or 10
// (longitude) characters, ending in the hemisphere letter, not starting with one, and inside
// +-90 / +-180. `why` says what is wrong, for EntryRefusal.
EntryCheck checkSunLatitudeText(const QString& text);
EntryCheck checkSunLongitudeText(const QString& text);

// The sun times text file: title, heading and one line per day of the month (days is the
// length of the tide month at the time of saving). Lines without their CR LF.
QStringList sunMonthFileLines(const SunMonthTable& table, int days);
// The printed sun and moon page, line by line (TAB separated), up to the closing notice.
QStringList sunMonthPrintLines(const SunMonthTable& table, int days, const QStringList& phaseEntries,
                               bool summerTime);

// Day shown by the day window's scroll bar position (0..32767); 0 shows day 1.
int sunDayOfScrollPosition(int position, int days);
// Scroll position that shows a day (the smallest position giving it).
int scrollPositionOfSunDay(int day, int days);

} // namespace corvane
