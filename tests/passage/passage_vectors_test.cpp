// The vector and position steps every simulated time step rests on.
#include "passage/passage_vectors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace corvane {
namespace {

TEST(PassageVectors, VectorToNorthEastComponents)
{
    struct Case {
        float direction, magnitude, east, north, tolerance;
    };
    // The single-precision angle leaves a trace of north at 90 degrees rather than exact 0;
    // 450 is 90 again within single-precision rounding; negative directions are not folded.
    const Case cases[] = {
        {0, 5, 0, 5, 0},
        {90, 5, 5, -2.1855695e-7f, 0},
        {450, 5, 5, 6.95e-7f, 2e-7f},
        {-90, 5, -5, -2.1855695e-7f, 0},
        {180, 2, 0, -2, 4e-7f},
        {123, 0, 0, 0, 0},
        {30, -2, -1, -1.7320508f, 4e-7f},
    };
    for (const Case& c : cases) {
        float east = 99, north = 99;
        VectorToNorthEast(c.direction, c.magnitude, east, north);
        if (c.tolerance == 0) {
            EXPECT_FLOAT_EQ(east, c.east) << c.direction;
            EXPECT_EQ(north, c.north) << c.direction;
        } else {
            EXPECT_NEAR(east, c.east, c.tolerance) << c.direction;
            EXPECT_NEAR(north, c.north, c.tolerance) << c.direction;
        }
    }
    float east = 0, north = 0;
    VectorToNorthEast(45, 1, east, north);
    EXPECT_EQ(std::bit_cast<uint32_t>(east), 0x3F3504F3u);
    EXPECT_EQ(std::bit_cast<uint32_t>(north), 0x3F3504F3u);
}

TEST(PassageVectors, AdvancePositionMovesByNauticalMiles)
{
    float lat = 0, lon = 0;
    AdvancePosition(50, -1, 0, 60, lat, lon);
    EXPECT_EQ(lat, 51.0f);
    EXPECT_EQ(lon, -1.0f);
    AdvancePosition(0, 10, 60, 0, lat, lon);
    EXPECT_EQ(lat, 0.0f);
    EXPECT_FLOAT_EQ(lon, 11.0f);
    // The cosine is that of the starting latitude: at 60 degrees a mile east is two minutes.
    AdvancePosition(60, 0, 60, 60, lat, lon);
    EXPECT_EQ(lat, 61.0f);
    EXPECT_NEAR(lon, 2.0f, 1e-5);
    // Across the 180th meridian the track goes on at the other side.
    AdvancePosition(0, 179.5f, 60, 0, lat, lon);
    EXPECT_NEAR(lon, -179.5f, 1e-5);
    AdvancePosition(-20, -179.75f, -30, 0, lat, lon);
    EXPECT_NEAR(lon, -179.75 - 0.5 / std::cos(20 * 3.14159265358598 / 180) + 360, 1e-4);
}

} // namespace
} // namespace corvane
