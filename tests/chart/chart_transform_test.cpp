/*
 * Checks the conversion between chart positions and picture pixels: rows follow the Mercator
 * projection, columns are linear in longitude, and both directions are pinned to known numbers. A
 * calibration ties two latitudes to rows and two longitudes to columns; it is applied first, and
 * the longitude factor is filled in by a separate later step. Further tests cover the Mercator
 * helpers, the refusal of calibrations that cannot give a scale, and the shortening of a line at
 * the chart's edge, where the global form works on the shared current transform.
 */
#include "chart/chart_state.h"
#include "chart/chart_transform.h"
#include "foundation/plane_sailing.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// 51N at row 0, 50N at row 1000; 1.1W at column 0, 0.0 at column 1100, 1000 columns a degree.
ChartTransform strait()
{
    ChartCalibration c;
    c.upperLat = 51.0f;
    c.upperPixels = 0;
    c.lowerLat = 50.0f;
    c.lowerPixels = 1000;
    c.leftLon = -1.1f;
    c.leftPixels = 0;
    c.rightLon = 0.0f;
    c.rightPixels = 1100;
    ChartTransform t;
    t.applyCalibration(c);
    // Set by hand, after the calibration, in place of the step that showing a picture performs:
    // 1100 columns over 1.1 degrees give 1000.
    t.ChartPixelsPerDegLon = 1000;
    return t;
}

} // namespace

TEST(ChartTransform, LatitudeRowsFollowMercator)
{
    const ChartTransform t = strait();
    struct Case {
        float lat;
        int row;
    };
    // Mercator stretches rows to the north: the middle latitude lies below the middle row.
    const Case cases[] = {{51.0f, 0}, {50.0f, 1000}, {50.5f, 503}, {50.25f, 752}, {50.75f, 252}};
    for (const Case& c : cases)
        EXPECT_EQ(t.latToPixelY(c.lat), c.row) << c.lat;
}

TEST(ChartTransform, RowToLatitudeAndRoundTrip)
{
    const ChartTransform t = strait();
    // Single-precision stores with double intermediates give these exact values.
    EXPECT_EQ(t.pixelYToLat(0), 51.0f);
    // One float step below 50; neighbouring floats are about 0.0000038 apart at this size.
    EXPECT_EQ(t.pixelYToLat(1000), 49.999996f);
    // This is 0.002647 degrees north of 50.5, about 2.65 rows, which is why 50.5 rounds to row 503
    // and not 500.
    EXPECT_EQ(t.pixelYToLat(500), 50.502647f);
    const double rowInDegrees = 1.0 / 1000;
    // The range runs half a degree past both calibrated latitudes, so rows below 0 and above 1000
    // make the round trip too.
    for (float lat = 49.5f; lat <= 51.5f; lat += 0.0371f) {
        const float back = t.pixelYToLat(t.latToPixelY(lat));
        EXPECT_NEAR(back, lat, rowInDegrees) << lat;
    }
}

TEST(ChartTransform, LongitudeColumns)
{
    const ChartTransform t = strait();
    // (-0.5 + 1.1) * 1000 = 600.
    EXPECT_EQ(t.lonToPixelX(-0.5f), 600);
    EXPECT_FLOAT_EQ(t.pixelXToLon(600), -0.5f);
    EXPECT_FLOAT_EQ(t.pixelXToLon(0), -1.1f);
    // Halves go to the even column.
    ChartTransform unit;
    // With a factor of 1 and the default left reference, degrees equal columns, so an exact half
    // reaches the rounding.
    unit.ChartPixelsPerDegLon = 1;
    EXPECT_EQ(unit.lonToPixelX(600.5f), 600);
    EXPECT_EQ(unit.lonToPixelX(601.5f), 602);
    EXPECT_EQ(unit.lonToPixelX(-600.5f), -600);
}

TEST(ChartTransform, CalibrationMovesLeftReferenceToColumnZero)
{
    ChartCalibration c;
    c.upperLat = 51;
    c.lowerLat = 50;
    c.lowerPixels = 1000;
    c.leftPixels = 100;
    c.leftLon = -1.0f;
    c.rightPixels = 1100;
    c.rightLon = 0.0f;
    ChartTransform t;
    t.applyCalibration(c);
    EXPECT_DOUBLE_EQ(t.ChartDegLonPerPixel, 0.001);
    // Column 0 lies 100 columns of 0.001 degree west of the calibrated -1.0, hence -1.1.
    EXPECT_FLOAT_EQ(t.ChartLeftLon, -1.1f);
    EXPECT_EQ(t.ChartLeftPixelX, 0.0f);
    EXPECT_EQ(t.ChartRightLon, 0.0f);
    EXPECT_EQ(t.ChartRightPixelX, 1100.0f);
    // Showing the picture completes the longitude factor; the calibrated column comes back.
    t.completeForPicture();
    EXPECT_EQ(t.lonToPixelX(-1.0f), 100);
    EXPECT_EQ(t.lonToPixelX(0.0f), 1100);
}

TEST(ChartTransform, MercatorForms)
{
    EXPECT_EQ(MercatorY(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MercatorY(-50.0f), -MercatorY(50.0f));
    // Tangent and sine forms agree to the precision of their constants.
    for (float lat : {-60.0f, -10.0f, 0.0f, 33.3f, 51.0f, 70.0f})
        EXPECT_NEAR(MercatorPart(lat), MercatorY(lat), 2e-6) << lat;
    for (float lat : {-45.0f, 0.0f, 12.5f, 50.75f})
        EXPECT_NEAR(InverseMercator(MercatorY(lat)), lat, 1e-4) << lat;
}

TEST(ChartTransform, UnusableCalibrationsAreRecognised)
{
    ChartCalibration good;
    good.upperLat = 51;
    good.lowerLat = 50;
    good.lowerPixels = 1000;
    good.rightLon = 1;
    good.rightPixels = 1000;
    // The baseline has to pass, or the spoiled copies below could fail for a reason other than
    // their own.
    EXPECT_TRUE(ChartTransform::isUsable(good));
    struct Case {
        const char* what;
        void (*spoil)(ChartCalibration&);
    };
    const Case cases[] = {
        {"all zero", [](ChartCalibration& c) { c = ChartCalibration(); }},
        {"same rows", [](ChartCalibration& c) { c.lowerPixels = c.upperPixels; }},
        {"same columns", [](ChartCalibration& c) { c.rightPixels = c.leftPixels; }},
        {"same latitudes", [](ChartCalibration& c) { c.lowerLat = c.upperLat; }},
        {"same longitudes", [](ChartCalibration& c) { c.rightLon = c.leftLon; }},
        {"pole", [](ChartCalibration& c) { c.upperLat = 90; }},
        {"not a number", [](ChartCalibration& c) { c.leftLon = std::nanf(""); }},
    };
    for (const Case& k : cases) {
        ChartCalibration c = good;
        k.spoil(c);
        QString why;
        EXPECT_FALSE(ChartTransform::isUsable(c, &why)) << k.what;
        EXPECT_FALSE(why.isEmpty()) << k.what;
    }
}

TEST(ChartTransform, ClipToChartEdge)
{
    ChartTransform t = strait(); // 50N..51N, 1.1W..0
    const float lat = 50.5f, lon = -0.5f;
    float toNorth = 0, toWest = 0, bearing = 0;
    DistanceAndBearing(lat, lon, 51.0f, lon, toNorth, bearing); // 30 nm
    DistanceAndBearing(lat, lon, lat, -1.1f, toWest, bearing);
    // The clipped line stops a little short of the edge: 0.99 of 30 nm here, 0.999 of the way on
    // the westward line.
    EXPECT_NEAR(t.clipDistanceToChartEdge(lat, lon, 0.0f, 100.0f), 0.99 * toNorth, 1e-3);
    EXPECT_NEAR(t.clipDistanceToChartEdge(lat, lon, 270.0f, 100.0f), 0.999 * toWest, 1e-3);
    // The south edge is also half a degree away, so the northward distance serves again.
    EXPECT_NEAR(t.clipDistanceToChartEdge(lat, lon, 180.0f, 100.0f), 0.99 * toNorth, 1e-3);
    // A line that stays inside keeps its length, whatever its bearing.
    for (float b : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f})
        EXPECT_EQ(t.clipDistanceToChartEdge(lat, lon, b, 5.0f), 5.0f) << b;
    // The global form changes the caller's distance too.
    CurrentChartTransform = t;
    float d = 100.0f;
    ClipDistanceToChartEdge(lat, lon, 0.0f, d);
    EXPECT_NEAR(d, 0.99 * toNorth, 1e-3);
}
