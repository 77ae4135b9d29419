#pragma once
// New moon, quarters and full moon by the mean-lunation series (lunations counted from the new
// moon of January 1900), with the main periodic terms of the sun's and moon's anomalies and the
// moon's argument of latitude. The instants are in Terrestrial (ephemeris) Time; the series
// is good to a few minutes over this century.

#include <QString>
#include <array>

namespace corvane {

enum class MoonPhase { New = 0, FirstQuarter, Full, LastQuarter };

// Julian ephemeris day of the phase of lunation k (k whole for a new moon, + 0.25 first
// quarter, + 0.5 full, + 0.75 last quarter).
double lunarPhaseInstant(double k);
MoonPhase moonPhaseOfLunation(double k);

// Calendar day, month, year, hour and minute of a Julian day, minutes rounded to the nearest
// (a rounding to 60 carries into the next hour and day).
struct CalendarInstant {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
CalendarInstant calendarOfJulianDay(double jd);

// The lunation whose new moon lies nearest the middle of a month.
int lunationOfMonth(int month, int year);

// The lunar phases of the tide window's month, as the sun windows show and print them.
struct LunarPhaseTables {
    std::array<QString, 11> LunarPhaseEntries; // 1..LunarPhaseCount in use
    int LunarPhaseCount = 0;
    QString LunarPhaseText; // four blanks, CR, then each entry and a CR
};

// Fills the tables with the four phases of the lunation of that month, in date order; each
// entry is 34 characters: 3 blanks, dd, blank, Mon, blank, yyyy, 7 blanks, the phase name in 13.
// Each entry carries the instant's own month and year, so a phase that falls in the next month
// is listed after those of the tide month under its own month.
void LunarPhases(int month, int year, LunarPhaseTables& tables);

// "NEW MOON     ", "FIRST QUARTER", "FULL MOON    ", "LAST QUARTER ".
QString lunarPhaseName(MoonPhase phase);

} // namespace corvane
