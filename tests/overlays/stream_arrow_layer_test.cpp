// Tidal stream arrows: the rate classes, the labels, the arrow shape, which diamonds are drawn,
// and the pictures of both styles.
#include "layer_fixture.h"
#include "overlays/stream_arrow_layer.h"

#include <QtMath>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Checks the drawing of tidal streams at two levels. The helpers for rate class, label, shape and
// arrow tip are called directly with worked values. The layer is then given a hand-made stream
// table and either drawn on a recording device, whose polygons, lines, texts and rings are counted
// and placed, or rendered and compared with a control picture. Tests append their diamonds behind
// the filler element before they build the layer. Some change the settings behind an existing
// layer and expect its next drawing to follow.
StreamResult stream(double lat, double lon, float direction, float rate)
{
    StreamResult r;
    r.Lat = lat;
    r.Lon = lon;
    r.Direction = direction;
    r.DirectionRadians = direction * 0.017453293f;
    r.Rate = rate;
    r.Valid = true;
    return r;
}

// The stream table as the engine leaves it: element 0 unused, diamonds from 1.
struct Streams {
    std::vector<StreamResult> results{StreamResult{}};
    int calculated = 0;
    std::function<int()> calculate()
    {
        // The lambda holds a pointer to this object, so a Streams must outlive the layer that was
        // given it; the tests declare it first. It returns the number of the last diamond, which
        // leaves out element 0: three results in the vector give 2.
        return [this] {
            ++calculated;
            return int(results.size()) - 1;
        };
    }
};

} // namespace

TEST(StreamArrows, RateClassesOnAViewer1000PixelsWide)
{
    // Arrow length is a fraction of the viewer's width: 1000 / 50 = 20, 1000 / 30 = 33.333, 1000 /
    // 20 = 50 and 1000 / 15 = 66.667. The pair 0.99 and 1.0 pins the first boundary, with exactly
    // 1 kn already in the second class. From 8 to 9 kn the length stays and only the line gets
    // wider.
    struct Case {
        float rate;
        double length;
        int width;
    } cases[] = {{0.5f, 20.0, 1},     {0.99f, 20.0, 1},    {1.0f, 33.333, 2}, {1.5f, 33.333, 2},
                 {2.0f, 33.333, 2},   {3.0f, 50.0, 3},     {4.0f, 50.0, 3},   {6.0f, 66.667, 3},
                 {8.0f, 66.667, 3},   {9.0f, 66.667, 4}};
    for (const Case& c : cases) {
        const StreamArrowClass k = streamArrowClass(c.rate, 1000);
        EXPECT_NEAR(k.length, c.length, 0.001) << c.rate;
        EXPECT_EQ(k.width, c.width) << c.rate;
    }
}

TEST(StreamArrows, Labels)
{
    // 1.25 must round up to 1.3, and 359.6 degrees becomes 360 rather than wrapping to 000. The
    // slack label belongs to a rate of exactly zero: 0.01 kn also prints as 0.0 but keeps its
    // direction.
    struct Case {
        float rate;
        float direction;
        bool hidden;
        const char* label;
    } cases[] = {
        {1.25f, 45, false, "1.3@045\u00B0"},  {2.0f, 359.6f, false, "2.0@360\u00B0"},
        {0.0f, 180, false, " SLACK"},         {0.01f, 90, false, "0.0@090\u00B0"},
        {3.0f, 10, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(streamLabel(c.rate, c.direction, c.hidden), QString::fromUtf8(c.label)) << c.rate;
}

TEST(StreamArrows, ShapeSizeAndPoints)
{
    // The size is rate times factor, but small results are raised to 4: 1.5 x 2 = 3 gives 4, and
    // so does a rate of 0. 2.25 x 2 = 4.5 comes out as 4, not 5.
    struct Case {
        float rate;
        int factor;
        int size;
    } cases[] = {{1.5f, 2, 4}, {3.0f, 2, 6}, {0.0f, 2, 4}, {2.25f, 2, 4}, {5.0f, 3, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(streamShapePoints(QPointF(100, 200), c.rate, 0, c.factor).size, c.size) << c.rate;

    // 3 kn northwards, S = 6: tail 7 wide through the diamond, shaft 6 wide and 12 long, barbs 3
    // beyond the shaft, tip 24 ahead.
    const StreamShape s = streamShapePoints(QPointF(100, 200), 3.0f, 0, 2);
    // The order matters, as the comparison is point by point: the diamond itself first, then round
    // the outline with the tip at index 4. Half of the 7-wide tail is 3.5, so its corners at 96.5
    // and 103.5 land on the whole pixels 96 and 104.
    const std::array<QPoint, 8> expected = {QPoint(100, 200), QPoint(96, 200), QPoint(97, 188), QPoint(94, 188),
                                            QPoint(100, 176), QPoint(106, 188), QPoint(103, 188), QPoint(104, 200)};
    EXPECT_EQ(s.points, expected);
    // Setting east, the tip lies 24 pixels to the right.
    EXPECT_EQ(streamShapePoints(QPointF(100, 200), 3.0f, 90, 2).points[4], QPoint(124, 200));
}

TEST(StreamArrows, LineArrowTipPointsTheWayTheStreamSets)
{
    // The angle is in radians, clockwise from north. Client y grows downwards, so a stream setting
    // north takes the length off y: 100 - 20 = 80.
    EXPECT_EQ(streamArrowTip(100, 100, 20, 0), QPoint(100, 80));
    EXPECT_EQ(streamArrowTip(100, 100, 20, float(M_PI / 2)), QPoint(120, 100));
    EXPECT_EQ(streamArrowTip(100, 100, 20, float(M_PI)), QPoint(100, 120));
}

TEST(StreamArrows, WhichDiamondsAreDrawn)
{
    ConfigRecord config = defaultSettings();
    const OverlayView view = smallChartView();
    Streams s;
    s.results.push_back(stream(50.5, -1.5, 45, 1.2f));   // in view
    // A diamond exactly on the limit counts as outside, so the counts below allow for the first
    // diamond alone.
    s.results.push_back(stream(view.visibleNorthLat(), -1.5, 45, 1.2f)); // on the visible north limit
    s.results.push_back(stream(50.5, -2.5, 45, 1.2f));   // west of the view
    StreamArrowLayer layer(config, s.results, s.calculate());

    RecordingDevice device(view.target);
    recordLayer(layer, view, device);
    const std::vector<DrawnShape> shapes = device.of(DrawnShape::Polygon);
    ASSERT_EQ(shapes.size(), 2u) << "filled, then outlined, for the one diamond in view";
    // Point 0 of the outline is the diamond's own position, so it shows directly where the shape
    // was anchored.
    EXPECT_EQ(shapes[0].points[0], QPointF(view.toClient(50.5f, -1.5f)));
    const std::vector<DrawnShape> texts = device.of(DrawnShape::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("1.2@045\u00B0"));
    EXPECT_EQ(texts[0].baseline.x(), view.toClient(50.5f, -1.5f).x());
    // The label hangs from the diamond: its left end is at the diamond's x and its top, not its
    // baseline, at the diamond's y.
    EXPECT_NEAR(device.textTop(texts[0]), view.toClient(50.5f, -1.5f).y(), 0.5);

    // Not in use, or switched off: nothing, and no stream is worked out for nothing.
    const int before = s.calculated;
    config.StreamDataAvailable = 0;
    EXPECT_EQ(inkedPixels(renderLayer(layer, view)), 0);
    // Availability is put back on before the other switch goes off, so that each setting is shown
    // to blank the layer by itself.
    config.StreamDataAvailable = -1;
    config.ShowTidalStreams = 0;
    EXPECT_EQ(inkedPixels(renderLayer(layer, view)), 0);
    EXPECT_EQ(s.calculated, before);
}

TEST(StreamArrows, SlackWaterAndHiddenDetailsInLineMode)
{
    ConfigRecord config = defaultSettings();
    config.StreamAsShape = 0;
    const OverlayView view = smallChartView();
    Streams s;
    s.results.push_back(stream(50.5, -1.5, 0, 0.0f));
    // Just above zero, so it must be treated as a running stream and not as slack.
    s.results.push_back(stream(50.25, -1.25, 90, 0.01f));
    StreamArrowLayer layer(config, s.results, s.calculate());
    RecordingDevice device(view.target);
    recordLayer(layer, view, device);
    const std::vector<DrawnShape> lines = device.of(DrawnShape::Line);
    // The slack diamond has no arrow; the 0.01 kn one has the smallest class: shaft and head.
    ASSERT_EQ(lines.size(), 3u);
    const QPoint at = view.toClient(50.25f, -1.25f);
    // The shaft is recorded before the two head strokes and runs from the diamond to the tip.
    EXPECT_EQ(lines[0].points[0], QPointF(at));
    EXPECT_EQ(lines[0].points[1], QPointF(at.x() + 8, at.y())) << "400 / 50 pixels east";
    const std::vector<DrawnShape> texts = device.of(DrawnShape::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("SLACK"));

    config.HideStreamDetails = -1;
    // A fresh device is needed, since the first one still holds the shapes of the earlier drawing.
    // Hiding the details takes away the labels but leaves all three arrow lines.
    RecordingDevice hidden(view.target);
    recordLayer(layer, view, hidden);
    EXPECT_TRUE(hidden.of(DrawnShape::Text).empty());
    EXPECT_EQ(hidden.of(DrawnShape::Line).size(), 3u);
}

// A diamond whose reference port has no tides has no stream: in either style it gets its ring
// and "n/a", never an arrow, a shape or "SLACK"; a real slack beside it keeps its label.
TEST(StreamArrows, AStreamNotAvailableIsNotDrawnAsSlack)
{
    const OverlayView view = smallChartView();
    Streams s;
    StreamResult none = stream(50.5, -1.5, 0, 0.0f);
    // Rate and direction equal those of the slack diamond below, so this flag is all that tells
    // the two apart.
    none.Valid = false;
    s.results.push_back(none);
    s.results.push_back(stream(50.25, -1.25, 0, 0.0f)); // slack water, known
    struct Case {
        const char* style;
        int16_t asShape;
        int16_t hideDetails;
        size_t polygons, lines;
        QStringList labels;
    } cases[] = {
        {"shape", -1, 0, 2, 0, {QStringLiteral("n/a"), QStringLiteral("SLACK")}},
        {"line", 0, 0, 0, 0, {QStringLiteral("n/a"), QStringLiteral("SLACK")}},
        {"shape, details hidden", -1, -1, 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ConfigRecord config = defaultSettings();
        config.StreamAsShape = c.asShape;
        config.HideStreamDetails = c.hideDetails;
        StreamArrowLayer layer(config, s.results, s.calculate());
        RecordingDevice device(view.target);
        recordLayer(layer, view, device);
        // Only the slack diamond's shape (filled, then outlined); no arrow lines at all.
        EXPECT_EQ(device.of(DrawnShape::Polygon).size(), c.polygons);
        EXPECT_EQ(device.of(DrawnShape::Line).size(), c.lines);
        QStringList labels;
        for (const DrawnShape& t : device.of(DrawnShape::Text))
            labels << t.text;
        EXPECT_EQ(labels, c.labels);
        // The unavailable diamond's ring is drawn at its place.
        const QPoint at = view.toClient(50.5f, -1.5f);
        bool ring = false;
        // The ring is matched by its centre, rounded to a whole pixel because the ellipse's
        // rectangle may be centred between pixels. It is expected even when the details are
        // hidden.
        for (const DrawnShape& e : device.of(DrawnShape::Ellipse))
            ring = ring || e.rect.center().toPoint() == at;
        EXPECT_TRUE(ring);
    }
}

TEST(StreamArrows, EveryDiamondOfALargeAreaIsDrawn)
{
    ConfigRecord config = defaultSettings();
    config.HideStreamDetails = -1;
    const OverlayView view = smallChartView();
    Streams s;
    // Thirty rows of thirty, 0.03 degrees apart: i / 30 picks the latitude and i % 30 the
    // longitude. The last one, i = 899, lies at 50.92 N 1.08 W, so the whole grid stays inside the
    // view and each diamond adds a filled and an outlined polygon.
    for (int i = 0; i < 900; ++i)
        s.results.push_back(stream(50.05 + 0.03 * (i / 30), -1.95 + 0.03 * (i % 30), float(i % 360), 2.0f));
    StreamArrowLayer layer(config, s.results, s.calculate());
    RecordingDevice device(view.target);
    recordLayer(layer, view, device);
    EXPECT_EQ(device.of(DrawnShape::Polygon).size(), 2u * 900u);
}

TEST(StreamArrows, Pictures)
{
    ConfigRecord config = defaultSettings();
    const OverlayView view = smallChartView();
    Streams s;
    // The rates are spread over the different arrow classes, with directions in several quadrants
    // and one slack diamond.
    s.results.push_back(stream(50.8, -1.8, 45, 0.6f));
    s.results.push_back(stream(50.8, -1.4, 135, 1.5f));
    s.results.push_back(stream(50.5, -1.6, 225, 3.0f));
    s.results.push_back(stream(50.3, -1.3, 300, 6.2f));
    s.results.push_back(stream(50.2, -1.8, 0, 0.0f));
    StreamArrowLayer layer(config, s.results, s.calculate());
    QString why;
    EXPECT_TRUE(matchesControl(renderLayer(layer, view), QStringLiteral("stream_shapes"), &why, 80))
        << why.toStdString();
    config.StreamAsShape = 0;
    EXPECT_TRUE(matchesControl(renderLayer(layer, view), QStringLiteral("stream_arrows"), &why, 80))
        << why.toStdString();
    // The shape style must be on again here, or the third picture would show line arrows instead
    // of unfilled shapes.
    config.StreamAsShape = -1;
    config.StreamFilled = 0;
    EXPECT_TRUE(matchesControl(renderLayer(layer, view), QStringLiteral("stream_outlines"), &why, 80))
        << why.toStdString();
}
