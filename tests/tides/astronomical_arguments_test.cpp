// Astronomical arguments against the published values for known days.
#include "tides/astronomical_arguments.h"

#include <gtest/gtest.h>
#include <cmath>

namespace corvane {
namespace {

struct ArgumentCase {
    int year, day;
    float aM2, aS2, aK1, aO1;
};

TEST(AstronomicalArguments, WholeDegreeArgumentsOfKnownDays)
{
    const ArgumentCase cases[] = {
        {1995, 1, 342, 8, 349, 6},
        {1995, 2, 10, 8, 348, 34},
        {2001, 1, 141, 1, 4, 137},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " day " << c.day);
        const AstroArguments a = AstronomicalArguments(c.year, c.day);
        EXPECT_EQ(a.A_M2, c.aM2);
        EXPECT_EQ(a.A_S2, c.aS2);
        EXPECT_EQ(a.A_K1, c.aK1);
        EXPECT_EQ(a.A_O1, c.aO1);
    }
}

TEST(AstronomicalArguments, FactorsOfFirstDay1995)
{
    const AstroArguments a = AstronomicalArguments(1995, 1);
    EXPECT_NEAR(a.F_M2, 1.241, 0.0005);
    EXPECT_NEAR(a.F_S2, 0.881, 0.0005);
    EXPECT_NEAR(a.F_K1, 1.266, 0.0005);
    EXPECT_NEAR(a.F_O1, 1.071, 0.0005);
}

struct LongitudeCase {
    int year;
    float s, h, p, N, p1;
};

TEST(AstronomicalArguments, YearStartsSteppedFromTheTable)
{
    const LongitudeCase cases[] = {
        {1995, 271.63f, 280.18f, 239.87f, 221.76f, 282.85f}, // a table row as it stands
        {2001, 354.29f, 280.72f, 124.08f, 105.69f, 282.95f}, // stepped forward over 3 leap years
        {1990, 331.53f, 280.39f, 36.46f, 318.46f, 282.77f},  // stepped back twice 365 days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const FundamentalLongitudes v = dayLongitudes(c.year, 1);
        EXPECT_NEAR(v.s, c.s, 0.006);
        EXPECT_NEAR(v.h, c.h, 0.006);
        EXPECT_NEAR(v.p, c.p, 0.006);
        EXPECT_NEAR(v.N, c.N, 0.006);
        EXPECT_NEAR(v.p1, c.p1, 0.006);
    }
}

// Day 0 is the previous year's last day and a day past the year's end the next year's first,
// within the rounding of the table.
TEST(AstronomicalArguments, DaysAcrossTheYearEnd)
{
    struct Pair {
        int yearA, dayA, yearB, dayB;
    };
    const Pair pairs[] = {{1995, 0, 1994, 365}, {1995, 366, 1996, 1}, {2024, 367, 2025, 1}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.yearA << "/" << p.dayA);
        const FundamentalLongitudes a = dayLongitudes(p.yearA, p.dayA);
        const FundamentalLongitudes b = dayLongitudes(p.yearB, p.dayB);
        auto close = [](float x, float y) {
            float d = std::fabs(x - y);
            if (d > 180)
                d = 360 - d;
            return d;
        };
        EXPECT_LT(close(a.s, b.s), 0.011f);
        EXPECT_LT(close(a.h, b.h), 0.011f);
        EXPECT_LT(close(a.p, b.p), 0.011f);
        EXPECT_LT(close(a.N, b.N), 0.011f);
    }
}

} // namespace
} // namespace corvane
