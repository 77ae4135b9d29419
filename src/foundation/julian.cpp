/*
 * Converts civil dates to Julian dates and back, and builds the day counts from 1 January 2000 on
 * those two conversions. The time of day is the fraction of the double and counts from noon, so
 * both directions shift by half a day to work from midnight. Nothing is stored between calls and
 * no argument is checked for range.
 */
#include "foundation/julian.h"

#include <cmath>

namespace corvane {

double JulianDate(int16_t day, int16_t month, int16_t year, int16_t hour, int16_t minute, int16_t second)
{
    // Short years land in the 1900s: 26 is 1926 here, while parseDateText() reads it as 2026.
    const double y = year < 1000 ? 1900.0 + year : double(year);
    const double m = month;
    const double d = day;
    // The floor terms count a 29 February in 1900. From March 1900 on s is 1 and the last two
    // terms cancel; before that s is -1 and they add the missing day.
    const double s = (100.0 * y + m - 190002.5) > 0 ? 1.0 : -1.0;
    return 367.0 * y - std::floor(7.0 * (y + std::floor((m + 9.0) / 12.0)) / 4.0) + std::floor(275.0 * m / 9.0) + d
        + 1721013.5 + (hour + minute / 60.0 + second / 3600.0) / 24.0 - 0.5 * s + 0.5;
}

CalendarParts CalendarFromJulian(double julian)
{
    // Half a second added first: the parts below are cut, so a time stored as a whole minute
    // (10:30:00, held as 10:29:59.99998) comes back as that minute, not a second short.
    julian += 0.5 / 86400.0;
    const double z = std::floor(julian + 0.5);
    const double f = (julian + 0.5) - z;
    double a = z;
    // From 15 October 1582 on, the leap days the Gregorian calendar drops are put back, so the
    // steps below can reckon in years of 365.25 days. For 1 January 2000 z is 2451545, alpha 15
    // and a 2451558.
    if (z >= 2299161.0) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    // e counts months from March (4) to February (15), so January and February still carry the
    // year before in c. For 1 January 2000 e is 14 and c 6715: month 1, year 6715 - 4715 = 2000.
    const double e = std::floor((b - d) / 30.6001);
    const double g = b - d - std::floor(30.6001 * e) + f;
    CalendarParts p;
    p.month = static_cast<int16_t>(e < 13.5 ? e - 1.0 : e - 13.0);
    p.year = static_cast<int16_t>(p.month > 2.5 ? c - 4716.0 : c - 4715.0);
    const double whole = std::floor(g);
    const double frac = g - whole;
    p.day = static_cast<int16_t>(whole);
    const double hour = std::floor(frac * 24.0);
    const double minute = std::floor((frac - hour / 24.0) * 1440.0);
    const double second = std::floor((frac - hour / 24.0 - minute / 1440.0) * 86400.0);
    p.hour = static_cast<int16_t>(hour);
    p.minute = static_cast<int16_t>(minute);
    p.second = static_cast<int16_t>(second);
    return p;
}

void CalendarFromJulian(double julian, int16_t& hour, int16_t& minute, int16_t& second, int16_t& day,
                        int16_t& month, int16_t& year)
{
    const CalendarParts p = CalendarFromJulian(julian);
    hour = p.hour;
    minute = p.minute;
    second = p.second;
    day = p.day;
    month = p.month;
    year = p.year;
}

void DateFromDaysSince2000(int16_t days, int16_t& day, int16_t& month, int16_t& year)
{
    const CalendarParts p = CalendarFromJulian(JulianDate(1, 1, 2000, 0, 0, 0) + days);
    day = p.day;
    month = p.month;
    year = p.year;
}

int32_t DaysSince2000(int16_t day, int16_t month, int16_t year)
{
    // Both dates are taken at midnight, so rounding only clears floating-point noise; 1 March 2000
    // gives 60.
    return static_cast<int32_t>(
        std::lround(JulianDate(day, month, year, 0, 0, 0) - JulianDate(1, 1, 2000, 0, 0, 0)));
}

} // namespace corvane
