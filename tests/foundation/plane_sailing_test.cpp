#include "foundation/plane_sailing.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>
#include <vector>

using namespace corvane;

TEST(PlaneSailing, DistanceAndBearing)
{
    struct Case { float lat1, lon1, lat2, lon2; double dist, brg; };
    const double c50 = 60.0 * std::cos(50.0 * Pi / 180.0);
    const Case cases[] = {
        {50, -1, 51, -1, 60, 0},         // due north
        {51, -1, 50, -1, 60, 180},       // due south
        {50, 0, 50, 1, c50, 90},         // along the parallel, east
        {50, 1, 50, 0, c50, 270},        // west
        {50, -1, 50, -1, 0, 0},          // the same place
        {0, 0, 1, 1, std::sqrt(2.0) * 60 * std::cos(0.5 * Pi / 180) , 45.0},
        {0, 0, -1, -1, std::sqrt(2.0) * 60 * std::cos(0.5 * Pi / 180), 225.0},
        // Across the 180th meridian the short way: 0.2 degrees of longitude, not 359.8.
        {51.1f, 179.9f, 51.1f, -179.9f, 0.2 * 60 * std::cos(51.1 * Pi / 180), 90},
        {51.1f, -179.9f, 51.1f, 179.9f, 0.2 * 60 * std::cos(51.1 * Pi / 180), 270},
        // Off the parallel, a quarter of a degree north and 0.3 east over the meridian.
        {-17.0f, 179.85f, -16.75f, -179.85f, std::hypot(15.0, 0.3 * 60 * std::cos(-16.875 * Pi / 180)),
         std::atan2(0.3 * 60 * std::cos(-16.875 * Pi / 180), 15.0) * 180 / Pi},
        // Near but not across it, and across the Greenwich meridian: the plain difference.
        {10, 179.0f, 10, 179.75f, 0.75 * 60 * std::cos(10 * Pi / 180), 90},
        {50, -0.4f, 50, 0.35f, 0.75 * c50, 90},
        // Half-way round is 180 degrees east or west alike: the distance is the same.
        {0, -90, 0, 90, 180 * 60, 90},
    };
    for (const Case& c : cases) {
        float d = -1, b = -1;
        DistanceAndBearing(c.lat1, c.lon1, c.lat2, c.lon2, d, b);
        EXPECT_NEAR(d, c.dist, 2e-3 * std::max(1.0, c.dist)) << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
        EXPECT_NEAR(b, c.brg, 0.05) << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
    }
}

TEST(PlaneSailing, BearingsFrom359Point5AreCutOnlyForDistanceAndBearing)
{
    // A target very slightly west of due north: the bearing comes out between 359.5 and 360.
    const float east = -0.005f, north = 1.0f;
    const float raw = BearingFromComponents(east, north);
    ASSERT_GE(raw, 359.5f);
    ASSERT_LT(raw, 360.0f);
    float d = 0, b = 0;
    DistanceAndBearing(0, 0, north / 60.0f, east / 60.0f, d, b);
    EXPECT_EQ(b, 359.0f);
}

TEST(PlaneSailing, ComponentsAndPolar)
{
    float e = 0, n = 0;
    ComponentsFromBearing(90, 2, e, n);
    EXPECT_NEAR(e, 2, 1e-6);
    EXPECT_NEAR(n, 0, 1e-6);
    ComponentsFromBearing(-90, 2, e, n);
    EXPECT_NEAR(e, -2, 1e-6);
    VectorComponentsByQuadrant(225, 1, e, n);
    EXPECT_NEAR(e, -std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(n, -std::sqrt(0.5), 1e-6);

    struct Case { float e, n, dir; };
    for (const Case c : {Case{0, 0, 0}, {0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {1, 1, 45}, {1, -1, 135},
                         {-1, -1, 225}, {-1, 1, 315}}) {
        float mag = 0, dir = 0;
        PolarFromComponents(c.e, c.n, mag, dir);
        EXPECT_NEAR(dir, c.dir, 1e-4) << c.e << "," << c.n;
        EXPECT_NEAR(mag, std::hypot(c.e, c.n), 1e-6);
    }
}

TEST(PlaneSailing, NormaliseBearing)
{
    // Angles of any size come back in one step: adding or taking off 360 one turn at a time
    // never ends once a turn is below the float's resolution (2^100 is a whole number of
    // degrees whose remainder is 16).
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::ldexp(1.0f, 100);
    auto sameBits = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    struct Case { float in, out; };
    for (const Case c : {Case{-30, 330}, {360, 0}, {360.5f, 0.5f}, {720, 360}, {-360, 0}, {0, 0}, {359.9f, 359.9f},
                         {-730, 350}, {1000, 280}, {-0.5f, 359.5f},
                         {-1e-10f, 360},                 // the turn added rounds up to 360
                         {100000.5f, 280.5f}, {1e9f, 280}, {-1e9f, 80}, {big, 16}, {-big, 344},
                         {std::numeric_limits<float>::max(), 360},  // a whole number of turns
                         {-std::numeric_limits<float>::max(), 0},
                         {inf, nan}, {-inf, nan}, {nan, nan}}) {
        float a = c.in;
        const float r = NormaliseBearing(a);
        if (std::isnan(c.out)) {
            EXPECT_TRUE(std::isnan(r)) << c.in;
        } else {
            EXPECT_FLOAT_EQ(r, c.out) << c.in;
            EXPECT_FALSE(std::signbit(r)) << c.in; // never -0
        }
        EXPECT_TRUE(sameBits(a, r)) << c.in; // the caller's variable holds the result too
        EXPECT_TRUE(sameBits(NormalisedBearing(c.in), r)) << c.in;
    }
}

TEST(PlaneSailing, OffsetPositionAndLeapYears)
{
    float lat = 0, lon = 0;
    OffsetPosition(60, 0, 1, 0, lat, lon);
    EXPECT_FLOAT_EQ(lat, 60);
    EXPECT_NEAR(lon, 1.0 / 30.0, 1e-6);
    OffsetPosition(50, -1, 0, -6, lat, lon);
    EXPECT_FLOAT_EQ(lat, 49.9f);
    EXPECT_FLOAT_EQ(lon, -1);
    OffsetPosition(90, 5, 1, 0, lat, lon); // at the pole the longitude stays finite
    EXPECT_TRUE(std::isfinite(lon));

    // Across the 180th meridian the position comes back as a longitude of -180..180.
    OffsetPosition(51.1f, 179.9f, 7.5f, 0, lat, lon);
    EXPECT_FLOAT_EQ(lat, 51.1f);
    EXPECT_NEAR(lon, 179.9 + 7.5 / (60 * std::cos(51.1 * Pi / 180)) - 360, 1e-4);
    OffsetPosition(-16.0f, -179.95f, -3.0f, 1.0f, lat, lon);
    EXPECT_NEAR(lon, -179.95 - 3.0 / (60 * std::cos(16.0 * Pi / 180)) + 360, 1e-4);

    EXPECT_NEAR(DegreesToRadians(180), 3.14159265358598, 1e-12);
    for (int y : {2000, 2024, 1996, 2400})
        EXPECT_TRUE(IsLeapYear(int16_t(y))) << y;
    for (int y : {1900, 2100, 2023, 2001})
        EXPECT_FALSE(IsLeapYear(int16_t(y))) << y;
}

TEST(PlaneSailing, LongitudesAndTheirDifferencesTheShortWayRound)
{
    struct Case { double in, difference; float lon, normalised; };
    const Case cases[] = {
        {359.8, -0.2, 180.25f, -179.75f},
        {-359.8, 0.2, -180.25f, 179.75f},
        {180.0, 180.0, 180.0f, 180.0f},
        {-180.0, -180.0, -180.0f, -180.0f},
        {181.5, -178.5, 541.5f, -178.5f},
        {-0.35, -0.35, -0.35f, -0.35f},
        {725.25, 5.25, 179.99f, 179.99f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ShortLongitudeDifference(c.in), c.difference, 1e-9) << c.in;
        EXPECT_NEAR(NormalisedLongitude(c.lon), c.normalised, 2e-5) << c.lon;
    }
    EXPECT_TRUE(std::isnan(ShortLongitudeDifference(std::nan(""))));
    EXPECT_TRUE(std::isnan(NormalisedLongitude(std::numeric_limits<float>::quiet_NaN())));
}

TEST(PlaneSailing, RouteTotalDistanceSkipsElementZero)
{
    struct Leg { float Lat, Lon; };
    EXPECT_EQ(RouteTotalDistance(std::vector<Leg>{}), 0.0f);
    EXPECT_EQ(RouteTotalDistance(std::vector<Leg>{{0, 0}, {50, -1}}), 0.0f);
    // element 0 is far away and must not count
    const std::vector<Leg> route{{10, 10}, {50, -1}, {51, -1}, {51, -2}};
    EXPECT_NEAR(RouteTotalDistance(route), 60 + 60 * std::cos(51 * Pi / 180), 0.01);
}
