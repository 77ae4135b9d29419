// The day prediction: sample grid, monthly values, layers and the shape of simple tides.
#include "tides/height_prediction.h"
#include "tides/high_low.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

HarmonicConstants pureM2(float amplitude = 2.0f)
{
    HarmonicConstants c;
    c.Z0 = 3.0f;
    c.M2g = 40.0f;
    c.M2Hm = amplitude;
    c.MonthlyM2Hm.fill(amplitude);
    return c;
}

TEST(HeightPrediction, ThreeHundredSamplesOfTenMinutes)
{
    EXPECT_EQ(tideSampleTime(1), 0.0f);
    EXPECT_NEAR(tideSampleTime(145), 24.0, 1.0 / 3600);
    EXPECT_NEAR(tideSampleTime(300), 49.0 + 50.0 / 60, 1.0 / 3600);
    EXPECT_EQ(tideSampleTime(301), 0.0f); // the single-precision counter passes 50 after 300
}

TEST(HeightPrediction, MonthOfTheDay)
{
    struct Case {
        int day, month;
    };
    const Case cases[] = {{0, 1},   {31, 1},   {32, 2},   {59, 2},   {60, 3},    {74, 3},
                          {90, 3},  {91, 4},   {182, 6},  {183, 7},  {334, 11},  {335, 12},
                          {366, 12}, {367, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(tideMonthOfDay(c.day), c.month);
    }
}

TEST(HeightPrediction, MeanLevelOnlyGivesAFlatDay)
{
    HarmonicConstants c;
    c.Z0 = 3.0f;
    DayCurveTable curve{};
    LayerCurveSet layers{};
    float mean = 0;
    predictDayCurve(c, 2026, 100, false, curve, layers, mean);
    EXPECT_EQ(mean, 3.0f);
    for (int p = 1; p <= 148; ++p) {
        EXPECT_FLOAT_EQ(curve[2][p], 3.0);
        EXPECT_FLOAT_EQ(layers[LayerZ0][2][p], 3.0);
        EXPECT_EQ(layers[LayerM2][2][p], 0.0);
    }
    EXPECT_EQ(curve[1][149], 0.0);
    EXPECT_EQ(curve[2][149], 0.0);
}

TEST(HeightPrediction, LayersAddUpToTheHeight)
{
    HarmonicConstants c = pureM2(2.2f);
    c.S2Hm = 0.7f;
    c.S2g = 80.0f;
    c.K1Hm = 0.08f;
    c.K1g = 10.0f;
    c.O1Hm = 0.06f;
    c.O1g = 300.0f;
    c.F4 = 0.03f;
    c.f4 = 200.0f;
    c.F6 = 0.004f;
    c.f6 = 100.0f;
    c.DeltaZ0.fill(0.1f);
    DayCurveTable curve{};
    LayerCurveSet layers{};
    float mean = 0;
    predictDayCurve(c, 2026, 200, false, curve, layers, mean);
    EXPECT_FLOAT_EQ(mean, 3.1f);
    for (int p = 1; p <= 148; ++p) {
        double sum = 0;
        for (int L = 0; L < kTideLayerCount; ++L) {
            EXPECT_EQ(layers[L][1][p], curve[1][p]);
            sum += layers[L][2][p];
        }
        EXPECT_NEAR(sum, curve[2][p], 2e-6) << p;
        EXPECT_NEAR(curve[1][p], (p - 1) / 6.0, 1e-12);
    }
    EXPECT_NE(layers[LayerF4][2][10], 0.0);
    EXPECT_NE(layers[LayerF6][2][10], 0.0);
}

TEST(HeightPrediction, PureM2HasTwoHighWatersADay)
{
    DayCurveTable curve{};
    LayerCurveSet layers{};
    float mean = 0;
    predictDayCurve(pureM2(), 2026, 120, false, curve, layers, mean);
    const DayHighsAndLows hl = findHighsAndLows(curve);
    ASSERT_GE(hl.events.size(), 3u);
    ASSERT_LE(hl.events.size(), 4u);
    int highs = 0;
    for (const HighLowEvent& e : hl.events)
        if (e.Height > 3.0f)
            ++highs;
    EXPECT_GE(highs, 1);
    EXPECT_LE(highs, 2);
    // The range is twice the amplitude times the M2 group's factor, which its satellites (N2
    // above all) move between about 0.75 and 1.25 over the month.
    EXPECT_GT(hl.range, 2 * 2.0f * 0.75f);
    EXPECT_LT(hl.range, 2 * 2.0f * 1.25f);
}

// The M2 amplitude of a day is its month's value; M2Hm counts only outside days 0..366.
TEST(HeightPrediction, MonthlyM2AmplitudeReplacesM2Hm)
{
    HarmonicConstants c = pureM2();
    c.MonthlyM2Hm[1] = 0.0f; // February
    c.DeltaZ0[1] = 0.5f;
    c.DeltaZ0[2] = -0.5f;
    TideDaySamples s;
    predictTideSamples(c, 2026, 45, 145, 292, s, true);
    EXPECT_EQ(s.m2Amplitude, 0.0f);
    EXPECT_EQ(s.meanLevel, 3.5f);
    for (int k = 145; k <= 292; ++k)
        EXPECT_FLOAT_EQ(s.height[k], 3.5f);
    predictTideSamples(c, 2026, 60, 145, 145, s, false);
    EXPECT_EQ(s.m2Amplitude, 2.0f);
    EXPECT_EQ(s.meanLevel, 2.5f);
    predictTideSamples(c, 2024, 367, 145, 145, s, false);
    EXPECT_EQ(s.m2Amplitude, c.M2Hm);
    EXPECT_EQ(s.meanLevel, c.Z0);
}

// With the PC clock on summer time the day starts at sample 139 (23:00 of the day before on
// the port's clock) and 154 points are written; the reference rows keep 148 from sample 139.
TEST(HeightPrediction, SummerTimeStartsAnHourEarlier)
{
    const HarmonicConstants c = pureM2();
    TideDaySamples s;
    predictTideSamples(c, 2026, 180, 1, 300, s, false);
    DayCurveTable curve{};
    LayerCurveSet layers{};
    float mean = 0;
    predictDayCurve(c, 2026, 180, true, curve, layers, mean);
    EXPECT_EQ(curve[2][1], double(s.height[139]));
    EXPECT_EQ(curve[2][25], double(s.height[163]));
    EXPECT_EQ(curve[2][154], double(s.height[292]));
    EXPECT_EQ(curve[1][154], 153 / 6.0);
    EXPECT_EQ(curve[2][155], 0.0);

    // A later standard-time call clears the curve past 148 but leaves those layer points.
    predictDayCurve(c, 2026, 181, false, curve, layers, mean);
    EXPECT_EQ(curve[2][150], 0.0);
    EXPECT_NE(layers[LayerZ0][2][150], 0.0);

    RefPortWorkRow row;
    predictPortDayHeights(c, 2026, 180, true, row);
    EXPECT_EQ(row.Height[1], s.height[139]);
    EXPECT_EQ(row.Height[148], s.height[286]);
    EXPECT_EQ(row.Time[148], float(147 / 6.0));
}

} // namespace
} // namespace corvane
