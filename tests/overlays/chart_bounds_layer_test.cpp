// Chart boundaries, the coast outline drawn into the picture, and the hazard polygon.
#include "layer_fixture.h"
#include "overlays/chart_bounds_layer.h"
#include "overlays/coast_outline.h"

#include "foundation/messages.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Takes the sides in the order south, west, north, east. The lower pair becomes the south-west
// corner and the upper pair the north-east one.
PortfolioChart box(float south, float west, float north, float east)
{
    PortfolioChart c;
    c.chartNo = QStringLiteral("T");
    c.chartName = QStringLiteral("Test");
    c.lowerLat = south;
    c.lowerLon = west;
    c.upperLat = north;
    c.upperLon = east;
    return c;
}

// The limits allow for a blended line instead of asking for pure red. The point must lie inside
// the picture, since QImage::pixel gives no defined result outside it.
bool redAt(const QImage& image, int x, int y)
{
    const QColor c(image.pixel(x, y));
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

} // namespace

TEST(ChartBoundsLayer, DrawsEachBoxAtTheChartTransform)
{
    ConfigRecord config = defaultSettings();
    config.ShowChartBoundaries = -1;
    const OverlayView view = smallChartView();
    const std::vector<PortfolioChart> portfolio{box(50.2f, -1.8f, 50.8f, -1.2f), box(50.4f, -1.6f, 50.6f, -1.4f)};
    ChartBoundsLayer layer(portfolio, config);
    const QImage image = renderLayer(layer, view);
    for (const PortfolioChart& c : portfolio) {
        // Corner a is the south-west one and b the north-east one, so a.y is the larger of the two
        // in client pixels. Each side is tested at its middle, away from the corners.
        const ChartBox b = chartBoxOnView(c, view);
        EXPECT_TRUE(redAt(image, b.a.x(), (b.a.y() + b.b.y()) / 2)) << "west side";
        EXPECT_TRUE(redAt(image, b.b.x(), (b.a.y() + b.b.y()) / 2)) << "east side";
        EXPECT_TRUE(redAt(image, (b.a.x() + b.b.x()) / 2, b.a.y())) << "south side";
        EXPECT_TRUE(redAt(image, (b.a.x() + b.b.x()) / 2, b.b.y())) << "north side";
    }
    // At 400 pixels to the degree, x 200 is longitude 1.5 W. The point lies inside both boxes and
    // clear of their sides, so red there could only be a filling.
    EXPECT_FALSE(redAt(image, 200, 200)) << "no fill";
    QString why;
    EXPECT_TRUE(matchesControl(image, QStringLiteral("chart_boundaries"), &why)) << why.toStdString();

    // The layer is not rebuilt, so it must read the setting when it draws.
    config.ShowChartBoundaries = 0;
    EXPECT_EQ(inkedPixels(renderLayer(layer, view)), 0);
}

TEST(ChartBoundsLayer, BoxesLeftOfTheViewAreCutNotDrawnAlongItsEdge)
{
    ConfigRecord config = defaultSettings();
    config.ShowChartBoundaries = -1;
    // The right half of the picture: client x 0 is longitude 1.5 W.
    const OverlayView view = smallChartView(QRect(200, 0, 200, 400), QSize(200, 400));
    // The view starts at picture x 200. The first box runs from picture x 40 to 300, client -160
    // to 100, so part of it shows. The second ends at picture x 120, client -80. The third has
    // longitudes within the view but lies north of the chart's top at 51 N.
    struct Case {
        const char* what;
        PortfolioChart chart;
        bool anyInk;
    } cases[] = {
        {"reaching into the view from the left", box(50.25f, -1.9f, 50.75f, -1.25f), true},
        {"wholly left of the view", box(50.25f, -1.9f, 50.75f, -1.7f), false},
        {"above the view", box(51.2f, -1.4f, 51.5f, -1.2f), false},
    };
    for (const Case& c : cases) {
        const std::vector<PortfolioChart> portfolio{c.chart};
        ChartBoundsLayer layer(portfolio, config);
        const QImage image = renderLayer(layer, view);
        EXPECT_EQ(inkedPixels(image) > 0, c.anyInk) << c.what;
        // Nothing stands along the view's left edge between the north and south sides: the west
        // side lies out of view.
        const ChartBox b = chartBoxOnView(c.chart, view);
        // Starts 3 pixels below the north side and stops short of the south side, because those
        // two do cross the left edge when a box reaches into the view. For the box above the view
        // both limits are negative and the loop doesn't run.
        for (int y = std::max(0, b.b.y() + 3); y < std::min(400, b.a.y() - 2); y += 3)
            EXPECT_FALSE(redAt(image, 0, y) || redAt(image, 1, y)) << c.what << " at y " << y;
    }
}

// A latitude of 90 or 95 in the list is a break, not a position. No line may end at it, nor may
// one bridge the points on either side.
TEST(CoastOutline, EveryPointIsJoinedAndBreaksLiftThePen)
{
    const ChartTransform t = smallChartTransform();
    // Each point lies 0.1 degree east of the one before, breaks included, so every index has its
    // own x and a wrongly joined pair shows.
    auto pts = [](std::initializer_list<float> lats) {
        std::vector<OutlinePoint> v;
        float lon = -1.9f;
        for (float lat : lats) {
            v.push_back({lat, lon});
            lon += 0.1f;
        }
        return v;
    };
    // In the nine-point case index 5 is the break. The first run gives four lines up to index 4
    // and the second starts afresh at 6, which makes six lines, with 4 and 6 not joined.
    struct Case {
        const char* what;
        std::vector<OutlinePoint> points;
        std::vector<std::pair<int, int>> joined; // indices of the points each line joins
    } cases[] = {
        {"one point", pts({50.5f}), {}},
        {"two points", pts({50.5f, 50.6f}), {{0, 1}}},
        {"three points: the last is joined too", pts({50.5f, 50.6f, 50.7f}), {{0, 1}, {1, 2}}},
        {"a break at point 5", pts({50.1f, 50.2f, 50.3f, 50.4f, 50.5f, 90.0f, 50.6f, 50.7f, 50.8f}),
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {6, 7}, {7, 8}}},
        {"a break at the last index but one", pts({50.1f, 50.2f, 50.3f, 95.0f, 50.4f}), {{0, 1}, {1, 2}}},
        {"two breaks together", pts({50.1f, 50.2f, 90.0f, 90.0f, 50.3f, 50.4f}), {{0, 1}, {4, 5}}},
        {"a break at the start", pts({90.0f, 50.2f, 50.3f}), {{1, 2}}},
    };
    for (const Case& c : cases) {
        const std::vector<QLineF> lines = outlineSegments(t, c.points);
        // Must stop the test on a wrong count, because the loop indexes joined by the number of
        // lines.
        ASSERT_EQ(lines.size(), c.joined.size()) << c.what;
        for (size_t k = 0; k < lines.size(); ++k) {
            const OutlinePoint& a = c.points[size_t(c.joined[k].first)];
            const OutlinePoint& b = c.points[size_t(c.joined[k].second)];
            EXPECT_EQ(lines[k].p1(), QPointF(t.lonToPixelX(a.Lon), t.latToPixelY(a.Lat))) << c.what << " line " << k;
            EXPECT_EQ(lines[k].p2(), QPointF(t.lonToPixelX(b.Lon), t.latToPixelY(b.Lat))) << c.what << " line " << k;
        }
    }
}

TEST(CoastOutline, DrawsIntoThePictureAndReportsWhenItCannot)
{
    const ChartTransform t = smallChartTransform();
    // Both points have the same latitude, so the line fills a single row and can be tested at
    // chosen pixels.
    const std::vector<OutlinePoint> outline{{50.5f, -1.9f}, {50.5f, -1.1f}};
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(DrawOutline(picture, t, outline));
    const int row = t.latToPixelY(50.5f);
    EXPECT_EQ(QColor(picture.pixel(200, row)), QColor(Qt::black));
    // Looks one pixel short of the last point, so it doesn't matter whether the line's end pixel
    // itself is painted.
    EXPECT_EQ(QColor(picture.pixel(t.lonToPixelX(-1.1f) - 1, row)), QColor(Qt::black)) << "joined to the last point";

    QStringList messages;
    auto old = setMessageHandler([&](const QString& text, const QString& title) { messages << title + ": " + text; });
    // A null image can't be painted on, which forces the failure path: a false result and one
    // message.
    QImage none;
    EXPECT_FALSE(DrawOutline(none, t, outline));
    // Restored before the assertions, since a failed ASSERT leaves the function at once and would
    // leave behind a handler that refers to the local message list.
    setMessageHandler(old);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Corvane: "))) << messages[0].toStdString();
}

TEST(HazardLayer, OnePolygonThroughThePointsHatchedWhenFilled)
{
    ConfigRecord config = defaultSettings();
    const OverlayView view = smallChartView();
    HazardLayer layer(config);
    layer.points = {{50.2f, -1.8f}, {50.8f, -1.8f}, {50.8f, -1.2f}};
    RecordingDevice device(view.target);
    recordLayer(layer, view, device);
    const std::vector<DrawnShape> polygons = device.of(DrawnShape::Polygon);
    // Guards the indexing below, as does the check on the number of points.
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].points.size(), 3);
    EXPECT_EQ(polygons[0].points[1], QPointF(view.toClient(50.8f, -1.8f)));
    EXPECT_EQ(polygons[0].brush, Qt::HorPattern);
    EXPECT_EQ(polygons[0].brushColour, QColor(128, 0, 0));
    layer.filled = false;
    // A second device is used because a device keeps the shapes of every drawing made on it.
    RecordingDevice plain(view.target);
    recordLayer(layer, view, plain);
    ASSERT_EQ(plain.of(DrawnShape::Polygon).size(), 1u);
    EXPECT_EQ(plain.of(DrawnShape::Polygon)[0].brush, Qt::NoBrush);
}
