/*
 * Finds the four phases of the lunation that belongs to a month and lays them out as text.
 * LunarPhases takes the lunation number from lunationOfMonth, steps it by quarters, turns each k
 * into a Julian day and then a calendar date, and sorts by date before writing. The phase is read
 * back from the fraction of k, so the series and the naming must be given the same k. Results go
 * into the caller's tables; no state is kept between calls.
 */
#include "tidewindow/lunar_phases.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace corvane {

namespace {

// Takes whole turns off an angle above 360, so 725 becomes 5. Negative angles and 360 itself pass
// unchanged, which makes no difference to the sines and cosines taken of the result.
double reduceDegrees(double a)
{
    if (a > 360) {
        const double turns = a / 360;
        a = (turns - std::trunc(turns)) * 360;
    }
    return a;
}
} // namespace

MoonPhase moonPhaseOfLunation(double k)
{
    // floor keeps the fraction from 0 up to 1 for negative k too: k = -0.75 gives -0.75 + 1 =
    // 0.25, a first quarter.
    const double frac = k - std::floor(k);
    if (frac < 0.125)
        return MoonPhase::New;
    if (frac < 0.375)
        return MoonPhase::FirstQuarter;
    if (frac < 0.625)
        return MoonPhase::Full;
    return MoonPhase::LastQuarter;
}

double lunarPhaseInstant(double k)
{
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    double m = reduceDegrees(359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3);
    double mp = reduceDegrees(306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3);
    double f = reduceDegrees(21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3);
    double jde = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
                 0.00033 * std::sin((166.56 + 132.87 * t - 0.009173 * t2) * DegToRadFull);
    m *= DegToRadFull;
    mp *= DegToRadFull;
    f *= DegToRadFull;

    const MoonPhase phase = moonPhaseOfLunation(k);
    using std::sin;
    // The mean instant can be hours out, so periodic terms in days are added: the largest here,
    // 0.4068, is about 9.8 hours. Quarters have their own coefficients and a last term whose sign
    // differs between first and last.
    if (phase == MoonPhase::New || phase == MoonPhase::Full) {
        jde += (0.1734 - 0.000393 * t) * sin(m);
        jde += 0.0021 * sin(2 * m);
        jde += -0.4068 * sin(mp);
        jde += 0.0161 * sin(2 * mp);
        jde += -0.0004 * sin(3 * mp);
        jde += 0.0104 * sin(2 * f);
        jde += -0.0051 * sin(m + mp);
        jde += -0.0074 * sin(m - mp);
        jde += 0.0004 * sin(2 * f + m);
        jde += -0.0004 * sin(2 * f - m);
        jde += -0.0006000001 * sin(2 * f + mp);
        jde += 0.001 * sin(2 * f - mp);
        jde += 0.0005 * sin(m + 2 * mp);
    } else {
        jde += (0.1721 - 0.0004 * t) * sin(m);
        jde += 0.0021 * sin(2 * m);
        jde += -0.628 * sin(mp);
        jde += 0.0089 * sin(2 * mp);
        jde += -0.0004 * sin(3 * mp);
        jde += 0.0079 * sin(2 * f);
        jde += -0.0119 * sin(m + mp);
        jde += -0.0047 * sin(m - mp);
        jde += 0.0003 * sin(2 * f + m);
        jde += -0.0004 * sin(2 * f - m);
        jde += -0.0006000001 * sin(2 * f + mp);
        jde += 0.0021 * sin(2 * f - mp);
        jde += 0.0003 * sin(m + 2 * mp);
        jde += 0.0004 * sin(m - 2 * mp);
        jde += -0.0003 * sin(2 * m - mp);
        const double quarter = 0.0028 - 0.0004 * std::cos(m) + 0.0003 * std::cos(mp);
        jde += phase == MoonPhase::FirstQuarter ? quarter : -quarter;
    }
    return jde;
}

CalendarInstant calendarOfJulianDay(double jd)
{
    // Round to the whole minute first so that 59.6 minutes never shows as 60.
    const double minutes = std::round((jd + 0.5) * 1440.0);
    // Julian days start at noon; the + 0.5 above moves that to midnight. For jd 2451545.0, z is
    // 2451545 and the minute is 720, that is 12:00.
    const double z = std::floor(minutes / 1440.0);
    const int minuteOfDay = static_cast<int>(minutes - z * 1440.0);
    double a = z;
    // Days from 15 October 1582 on are Gregorian, earlier ones Julian. For z = 2451545, alpha is
    // 15 and a is z + 1 + 15 - 3 = 2451558.
    if (z >= 2299161) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    CalendarInstant out;
    // Years are counted from March here, so January and February come out as e = 14 and 15 of the
    // year before, and the year line makes up for it. The same z gives e = 14: day 1, month 1,
    // year 2000.
    out.day = static_cast<int>(b - d - std::floor(30.6001 * e));
    out.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    out.year = static_cast<int>(out.month > 2 ? c - 4716 : c - 4715);
    out.hour = minuteOfDay / 60;
    out.minute = minuteOfDay % 60;
    return out;
}

int lunationOfMonth(int month, int year)
{
    static constexpr double common[12] = {15.5, 45, 74.5, 105, 135.5, 166, 196.5, 227.5, 258, 288.5, 319, 349.5};
    static constexpr double leap[12] = {15.5, 45.5, 75, 105.5, 136, 166.5, 197, 228, 258.5, 289, 319.5, 350};
    const int mi = std::clamp(month, 1, 12) - 1;
    const double f = (IsLeapYear(int16_t(year)) ? leap[mi] : common[mi]) / 365.2422;
    // January 2000 gives 100.0424 * 12.3685 = 1237.37, so lunation 1237.
    const double k = ((year + f) - 1900) * 12.3685;
    return static_cast<int>(std::nearbyint(k)); // halves to the even neighbour
}

QString lunarPhaseName(MoonPhase phase)
{
    switch (phase) {
    case MoonPhase::New: return QStringLiteral("NEW MOON     ");
    case MoonPhase::FirstQuarter: return QStringLiteral("FIRST QUARTER");
    case MoonPhase::Full: return QStringLiteral("FULL MOON    ");
    case MoonPhase::LastQuarter: return QStringLiteral("LAST QUARTER ");
    }
    return {};
}

void LunarPhases(int month, int year, LunarPhaseTables& tables)
{
    tables = LunarPhaseTables{};
    const int k0 = lunationOfMonth(month, year);
    struct Found {
        CalendarInstant when;
        MoonPhase phase;
    };
    std::vector<Found> found;
    for (int q = 0; q < 4; ++q) {
        const double k = k0 + 0.25 * q;
        // The calendar day of the instant itself, no zone or time-scale change.
        const double jd = lunarPhaseInstant(k);
        // Cut back to the midnight that starts the day, or the rounding to minutes could move the
        // date: 23:59:50 would become 00:00 of the next day.
        CalendarInstant when = calendarOfJulianDay(std::floor(jd + 0.5) - 0.5);
        found.push_back({when, moonPhaseOfLunation(k)});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.when.year, a.when.month, a.when.day) < std::tie(b.when.year, b.when.month, b.when.day);
    });
    tables.LunarPhaseText = QStringLiteral("    \r");
    for (const Found& f : found) {
        const QString entry = QStringLiteral("   %1 %2 %3       %4")
                                  .arg(f.when.day, 2, 10, QLatin1Char('0'))
                                  .arg(MonthAbbreviation(f.when.month))
                                  .arg(f.when.year, 4, 10, QLatin1Char('0'))
                                  .arg(lunarPhaseName(f.phase));
        // Entries start at 1, so the count is raised before it is used and slot 0 stays empty.
        tables.LunarPhaseEntries[++tables.LunarPhaseCount] = entry;
        tables.LunarPhaseText += entry + QLatin1Char('\r');
    }
}

} // namespace corvane
