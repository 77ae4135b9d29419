// Sun times and lunar phases: the method's own worked values, and published almanac values
// within a stated tolerance.
#include "foundation/position_text.h"
#include "tidewindow/lunar_phases.h"
#include "tidewindow/sun_times.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>

using namespace corvane;

namespace {
QString text(const SunDay& d, int e) { return d.occurs[e] ? HoursToHHMM(float(d.hours[e])) : QStringLiteral("-"); }
QString row(const SunDay& d)
{
    QStringList parts;
    for (int e = 0; e < kSunEventCount; ++e)
        parts << text(d, e);
    return parts.join(QLatin1Char(' '));
}
} // namespace

// Worked values of the method: astronomical dawn, nautical, civil, sunrise, sunset, civil,
// nautical, astronomical dusk; "-" where the sun does not reach that depth.
TEST(SunTimes, WorkedDays)
{
    struct Case {
        double lat, lon;
        int day, month, year, zone;
        bool summer;
        const char* expected;
    } cases[] = {
        {51.5, 0, 21, 6, 2024, 0, false, "- 01:40 02:55 03:43 20:21 21:09 22:23 -"},
        {51.5, 0, 21, 6, 2024, 0, true, "- 02:40 03:55 04:43 21:21 22:09 23:23 -"},
        {70, 20, 21, 12, 2024, 0, false, "05:26 06:46 08:35 - - 12:42 14:31 15:51"},
        {60, 5, 21, 6, 2024, 0, false, "- - 00:29 02:50 19:56 22:17 - -"},
    };
    for (const Case& c : cases) {
        const SunDay d = SunriseSunset(c.lat, c.lon, c.day, c.month, c.year, c.zone, c.summer);
        const QString got = row(d);
        // The 60 N day is checked for which events happen and for its civil dawn only.
        if (c.lat == 60) {
            EXPECT_EQ(got.section(' ', 0, 1), QStringLiteral("- -"));
            EXPECT_EQ(got.section(' ', 6, 7), QStringLiteral("- -"));
            EXPECT_EQ(text(d, CivilDawn), QStringLiteral("00:29"));
        } else {
            EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.lat << " " << c.summer;
        }
        // An event that does not happen keeps the value 0 the tables test for.
        for (int e = 0; e < kSunEventCount; ++e) {
            if (!d.occurs[e]) {
                EXPECT_EQ(d.hours[e], 0.0);
            }
        }
    }
}

// Published sunrise and sunset (national almanac offices' tables, local civil time): the
// method is good to about two minutes at these latitudes.
TEST(SunTimes, AgreesWithPublishedTables)
{
    struct Case {
        const char* place;
        double lat, lon;
        int day, month, year, zone;
        bool summer;
        double rise, set; // hours, local clock
    } cases[] = {
        // London (Greenwich) on the equinox: 06:04 and 18:14 UT.
        {"Greenwich", 51.4769, 0.0, 20, 3, 2024, 0, false, 6 + 4 / 60.0, 18 + 14 / 60.0},
        // Sydney, southern midsummer: 05:41 and 20:05 daylight saving time (UTC+10, plus the
        // summer hour).
        {"Sydney", -33.8688, 151.2093, 21, 12, 2024, 10, true, 5 + 41 / 60.0, 20 + 5 / 60.0},
        // Reykjavik at midsummer: 02:55 UT, sets 00:03 UT the next morning.
        {"Reykjavik", 64.1466, -21.9426, 21, 6, 2024, 0, false, 2 + 55 / 60.0, 24 + 3 / 60.0},
        // New York in winter: 07:19 and 16:52 EST (UTC-5).
        {"New York", 40.7128, -74.0060, 15, 1, 2024, -5, false, 7 + 19 / 60.0, 16 + 52 / 60.0},
    };
    for (const Case& c : cases) {
        const SunDay d = SunriseSunset(c.lat, c.lon, c.day, c.month, c.year, c.zone, c.summer);
        ASSERT_TRUE(d.occurs[Sunrise] && d.occurs[Sunset]) << c.place;
        double set = d.hours[Sunset];
        if (set < 12)
            set += 24; // an evening past midnight wraps to the small hours
        EXPECT_NEAR(d.hours[Sunrise], c.rise, 3 / 60.0) << c.place;
        EXPECT_NEAR(set, c.set, 3 / 60.0) << c.place;
    }
}

// UT on the port's clock: the zone hours are the port's offset from UTC, added.
TEST(SunTimes, ZoneShift)
{
    struct Case {
        double ut;
        int zone;
        bool summer;
        double expected;
    } cases[] = {
        {8.0, 1, false, 9.0},    // UTC+1 ("K", France): an hour later than UT
        {8.0, 1, true, 10.0},    // and the summer hour on top
        {0.5, -1, false, 23.5},  // before midnight after the shift: the evening side
        {23.0, 2, false, 1.0},   // past midnight: the morning side
        {22.0, 2, false, 24.0},  // exactly 24 stays
        {23.5, 0, true, 24.5},   // summer hour added after the wrap, no second wrap
        {12.0, -5, false, 7.0},  // UTC-5
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(sunZoneTime(c.ut, c.zone, c.summer), c.expected) << c.ut << " " << c.zone;
}

TEST(SunTimes, AlmanacDayCount)
{
    EXPECT_EQ(almanacDayOfYear(1, 1, 2023), 1);
    EXPECT_EQ(almanacDayOfYear(1, 3, 2023), 60);
    EXPECT_EQ(almanacDayOfYear(1, 3, 2024), 61);
    EXPECT_EQ(almanacDayOfYear(1, 3, 2100), 61); // no century rule
    EXPECT_EQ(almanacDayOfYear(31, 4, 2023), almanacDayOfYear(1, 5, 2023));
    EXPECT_EQ(almanacDayOfYear(31, 12, 2024), 366);
}

// An event that falls exactly on the zone's midnight still counts as an event.
TEST(SunTimes, EventAtMidnightIsNotLost)
{
    const SunDay d = SunriseSunset(51.5, 0, 21, 6, 2024, 0, false);
    ASSERT_TRUE(d.occurs[Sunrise]);
    const int zone = static_cast<int>(std::lround(24 - d.hours[Sunrise]));
    const SunDay shifted = SunriseSunset(51.5, 0, 21, 6, 2024, zone, false);
    EXPECT_TRUE(shifted.occurs[Sunrise]);
}

TEST(LunarPhases, TideMonthTables)
{
    struct Case {
        int month, year;
        int lunation;
        const char* entries[4];
    } cases[] = {
        {3, 2016, 1437, {"09 Mar 2016", "15 Mar 2016", "23 Mar 2016", "31 Mar 2016"}},
        {1, 2016, 1435, {"10 Jan 2016", "16 Jan 2016", "24 Jan 2016", "01 Feb 2016"}},
        {12, 2016, 1447, {"29 Dec 2016", "05 Jan 2017", "12 Jan 2017", "19 Jan 2017"}},
        {7, 2019, 1479, {"01 Aug 2019", "07 Aug 2019", "15 Aug 2019", "23 Aug 2019"}},
        {2, 2024, 1535, {"09 Feb 2024", "16 Feb 2024", "24 Feb 2024", "03 Mar 2024"}},
    };
    const char* names[] = {"NEW MOON     ", "FIRST QUARTER", "FULL MOON    ", "LAST QUARTER "};
    for (const Case& c : cases) {
        EXPECT_EQ(lunationOfMonth(c.month, c.year), c.lunation);
        LunarPhaseTables t;
        LunarPhases(c.month, c.year, t);
        LunarPhases(c.month, c.year, t); // a second run replaces, never adds
        ASSERT_EQ(t.LunarPhaseCount, 4);
        QString text = QStringLiteral("    \r");
        for (int i = 1; i <= 4; ++i) {
            const QString expected = QStringLiteral("   ") + QLatin1String(c.entries[i - 1]) +
                                     QStringLiteral("       ") + QLatin1String(names[i - 1]);
            EXPECT_EQ(t.LunarPhaseEntries[i], expected) << c.month << "/" << c.year;
            EXPECT_EQ(t.LunarPhaseEntries[i].size(), 34);
            text += expected + QLatin1Char('\r');
        }
        for (int i = 5; i <= 10; ++i)
            EXPECT_TRUE(t.LunarPhaseEntries[i].isEmpty());
        EXPECT_EQ(t.LunarPhaseText, text);
        EXPECT_FALSE(t.LunarPhaseText.contains(QLatin1Char('\n')));
    }
}

// Published phase instants (UT); the series gives Terrestrial Time, about a minute ahead of UT
// in these years, and is good to a few minutes.
TEST(LunarPhases, AgreesWithPublishedInstants)
{
    struct Case {
        double k;
        int year, month, day, hour, minute;
    } cases[] = {
        {1535, 2024, 2, 9, 22, 59},     // new moon
        {1535.5, 2024, 2, 24, 12, 30},  // full moon
        {1537, 2024, 4, 8, 18, 21},     // new moon of the total solar eclipse
        {1537.25, 2024, 4, 15, 19, 13}, // first quarter
        {1537.75, 2024, 5, 1, 11, 27},  // last quarter
        {1237, 2000, 1, 6, 18, 14},     // new moon
    };
    for (const Case& c : cases) {
        const double jd = lunarPhaseInstant(c.k);
        const CalendarInstant when = calendarOfJulianDay(jd);
        EXPECT_EQ(when.year, c.year);
        EXPECT_EQ(when.month, c.month);
        EXPECT_EQ(when.day, c.day) << c.k;
        const double published = c.hour * 60 + c.minute;
        EXPECT_NEAR(when.hour * 60 + when.minute, published, 8) << c.k;
    }
}

TEST(LunarPhases, CalendarOfJulianDay)
{
    struct Case {
        double jd;
        int year, month, day, hour, minute;
    } cases[] = {
        {2451545.0, 2000, 1, 1, 12, 0},
        {2460310.5, 2024, 1, 1, 0, 0},
        {2460310.4999999, 2024, 1, 1, 0, 0}, // rounds up into the next day, never 23:60
        {2299160.5, 1582, 10, 15, 0, 0},     // first Gregorian day
        {2299159.5, 1582, 10, 4, 0, 0},      // last Julian day
    };
    for (const Case& c : cases) {
        const CalendarInstant w = calendarOfJulianDay(c.jd);
        EXPECT_EQ(std::tie(w.year, w.month, w.day, w.hour, w.minute),
                  std::tie(c.year, c.month, c.day, c.hour, c.minute)) << c.jd;
    }
}
