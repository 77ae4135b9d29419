/*
 * Checks conversion between calendar dates and Julian dates, and between dates and a day count
 * from 1 January 2000. Fixed values pin each direction, then a round trip through JulianDate() and
 * CalendarFromJulian() covers the minutes of a whole day.
 */
#include "foundation/julian.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(Julian, DatesToJulian)
{
    struct Case { int16_t d, m, y, h, mi, s; double jd; };
    // A Julian day begins at noon, so midnight ends in .5 and 06:00 in .75. Year 24 is taken as
    // 1924 here, giving the same number as the row that spells it out.
    const Case cases[] = {
        {1, 1, 2000, 12, 0, 0, 2451545.0}, {1, 1, 2000, 0, 0, 0, 2451544.5}, {31, 12, 1999, 0, 0, 0, 2451543.5},
        {1, 1, 24, 0, 0, 0, 2423785.5},    {1, 1, 1924, 0, 0, 0, 2423785.5}, {1, 3, 2024, 6, 0, 0, 2460370.75},
        {29, 2, 2024, 0, 0, 0, 2460369.5},  {1, 1, 2099, 0, 0, 0, 2487704.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(JulianDate(c.d, c.m, c.y, c.h, c.mi, c.s), c.jd) << c.d << "/" << c.m << "/" << c.y;
}

TEST(Julian, JulianToDates)
{
    struct Case { double jd; int16_t d, m, y, h; };
    // 2299160.5 is 15 October 1582, the first day of the Gregorian calendar.
    for (const Case c : {Case{2451545.0, 1, 1, 2000, 12}, {2299160.5, 15, 10, 1582, 0}, {2460369.5, 29, 2, 2024, 0},
                         {2451543.5, 31, 12, 1999, 0}, {2460370.75, 1, 3, 2024, 6}}) {
        const CalendarParts p = CalendarFromJulian(c.jd);
        EXPECT_EQ(p.day, c.d) << c.jd;
        EXPECT_EQ(p.month, c.m) << c.jd;
        EXPECT_EQ(p.year, c.y) << c.jd;
        EXPECT_EQ(p.hour, c.h) << c.jd;
    }
}

TEST(Julian, EveryWholeMinuteAndSecondComesBackExactly)
{
    // The time of day is a binary fraction of a day and mostly inexact. Cutting it off without
    // rounding could turn 10:00:00 into 09:59:59. ASSERT stops at the first mismatch instead of
    // reporting thousands.
    for (int minuteOfDay = 0; minuteOfDay < 1440; ++minuteOfDay) {
        for (int second : {0, 1, 30, 59}) {
            const int16_t h = int16_t(minuteOfDay / 60), m = int16_t(minuteOfDay % 60);
            const CalendarParts p = CalendarFromJulian(JulianDate(5, 6, 2024, h, m, int16_t(second)));
            ASSERT_EQ(p.hour, h) << minuteOfDay << " " << second;
            ASSERT_EQ(p.minute, m) << minuteOfDay << " " << second;
            ASSERT_EQ(p.second, second) << minuteOfDay << " " << second;
            ASSERT_EQ(p.day, 5);
        }
    }
    // the last second of a year stays in that year
    const CalendarParts p = CalendarFromJulian(JulianDate(31, 12, 2024, 23, 59, 59));
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.second, 59);
}

TEST(Julian, DaysSince2000)
{
    struct Case { int16_t n, d, m, y; };
    // Day 0 is 1 January 2000 itself, so 31 + 28 = 59 is 29 February. For 2025 the count is 25 x
    // 365 plus 7 leap days, 9132.
    for (const Case c : {Case{0, 1, 1, 2000}, {59, 29, 2, 2000}, {366, 1, 1, 2001}, {60, 1, 3, 2000},
                         {9132, 1, 1, 2025}}) {
        int16_t d = 0, m = 0, y = 0;
        DateFromDaysSince2000(c.n, d, m, y);
        EXPECT_EQ(d, c.d) << c.n;
        EXPECT_EQ(m, c.m) << c.n;
        EXPECT_EQ(y, c.y) << c.n;
        EXPECT_EQ(DaysSince2000(c.d, c.m, c.y), c.n);
    }
}
