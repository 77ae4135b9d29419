// Tide ports: the diamond with its "T", which ports get one, and the picture of a few ports.
#include "layer_fixture.h"
#include "overlays/tide_port_layer.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

// Checks the tide port symbol in three steps: its corner points, the choice of ports that get one,
// and the finished drawing. Port lists start with a filler entry, so real ports count from 1.
// Positions are compared with the view's own chart transform, and the last test changes the
// settings behind one layer to see that its next drawing follows them.
TEST(TidePortLayer, SymbolCornersAndTheTee)
{
    // The corners go clockwise from the top, each 8 pixels from the centre. The bar of the T is 8
    // wide and 2 above the centre, and the stem runs from it to 4 below.
    const PortSymbol s = portSymbolAt(QPoint(100, 50));
    EXPECT_EQ(s.corners[0], QPoint(100, 42));
    EXPECT_EQ(s.corners[1], QPoint(108, 50));
    EXPECT_EQ(s.corners[2], QPoint(100, 58));
    EXPECT_EQ(s.corners[3], QPoint(92, 50));
    EXPECT_EQ(s.barFrom, QPoint(96, 48));
    EXPECT_EQ(s.barTo, QPoint(104, 48));
    EXPECT_EQ(s.stemFrom, QPoint(100, 48));
    EXPECT_EQ(s.stemTo, QPoint(100, 54));
}

TEST(TidePortLayer, OnlyPortsStrictlyOnTheChartAndInViewAreMarked)
{
    // Longitude -1.25 is picture column 300, so client x = 300 - 200 = 100. Longitude -1.75 is
    // column 100, which gives x = -100 and is out of view though still on the chart.
    const ConfigRecord config = defaultSettings();
    // The right half of the picture, shown 1:1 in a 200-pixel-wide target.
    const OverlayView view = smallChartView(QRect(200, 0, 200, 400), QSize(200, 400));
    const float midLon = -1.5f; // picture column 200: client x = 0
    struct Case {
        const char* what;
        PortListEntry port;
        bool marked;
    } cases[] = {
        {"in view", {50.5f, -1.25f, true}, true},
        {"on the chart's upper edge", {51.0f, -1.25f, true}, false},
        {"on the chart's right edge", {50.5f, -1.0f, true}, false},
        {"scrolled out of view to the left", {50.5f, -1.75f, true}, false},
        {"on the view's left edge (x = 0)", {50.5f, midLon, true}, false},
        {"off the chart", {52.0f, -1.25f, true}, false},
        {"a record with unusable values", {50.5f, -1.25f, false}, false},
    };
    for (const Case& c : cases) {
        const std::vector<PortListEntry> ports{PortListEntry{}, c.port};
        TidePortLayer layer(ports, config);
        const std::vector<QPoint> marked = layer.markedPoints(view);
        EXPECT_EQ(marked.size(), c.marked ? 1u : 0u) << c.what;
        // EXPECT_EQ lets the test run on after a failure, so the emptiness check keeps marked[0]
        // from being read when nothing was marked.
        if (c.marked && !marked.empty()) {
            EXPECT_EQ(marked[0], view.toClient(c.port.Lat, c.port.Lon)) << c.what;
        }
    }
}

TEST(TidePortLayer, DrawsAtTheChartTransformAndFollowsItsSetting)
{
    ConfigRecord config = defaultSettings();
    const OverlayView view = smallChartView();
    const std::vector<PortListEntry> ports{PortListEntry{}, {50.25f, -1.75f, true}, {50.75f, -1.5f, true},
                                           {50.5f, -1.2f, true}};
    TidePortLayer layer(ports, config);

    RecordingDevice device(view.target);
    recordLayer(layer, view, device);
    const std::vector<DrawnShape> diamonds = device.of(DrawnShape::Polygon);
    ASSERT_EQ(diamonds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const QPoint p = view.toClient(ports[i + 1].Lat, ports[i + 1].Lon);
        // Point 0 is the top corner, hence 8 above the port. Each port gives one polygon, in the
        // order of the list.
        EXPECT_EQ(diamonds[i].points[0], QPointF(p.x(), p.y() - 8));
        EXPECT_EQ(diamonds[i].brushColour, QColor(192, 192, 192));
    }

    QString why;
    EXPECT_TRUE(matchesControl(renderLayer(layer, view), QStringLiteral("tide_ports"), &why)) << why.toStdString();

    config.ShowTidePorts = 0;
    EXPECT_EQ(inkedPixels(renderLayer(layer, view)), 0);
    // Ports are shown again first, so that the blank picture below comes from the held mouse
    // button alone.
    config.ShowTidePorts = -1;
    OverlayView held = view;
    held.mouseDown = true;
    EXPECT_EQ(inkedPixels(renderLayer(layer, held)), 0) << "left out while a mouse button is held";
    // A list with just the filler entry holds no ports, and that entry must not be drawn as one.
    const std::vector<PortListEntry> none{PortListEntry{}};
    TidePortLayer empty(none, config);
    EXPECT_EQ(inkedPixels(renderLayer(empty, view)), 0);
}
