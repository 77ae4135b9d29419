// The route, the computed track and the course-to-steer construction on the small chart.
#include "overlay_fixture.h"
#include "layer_fixture.h"

#include "overlays/chart_marks.h"
#include "overlays/computed_track_layer.h"
#include "overlays/cts_vectors_layer.h"
#include "overlays/overlay_primitives.h"
#include "overlays/route_layer.h"
#include "passage/passage_service.h"
#include "platform/gui/drawing.h"
#include "routes/route_service.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

using namespace corvane;
using namespace corvane::test;

namespace {


GpxPoint point(float lat, float lon, const QString& name)
{
    GpxPoint p;
    p.Lat = lat;
    p.Lon = lon;
    p.Name = name;
    return p;
}

class RouteLayers : public OverlayFixture {
protected:
    void setRoute(const PointList& points)
    {
        route.SetCurrentRoute(points);
    }
    RouteService route{Config, WindSettings};
    PassageService results;
    FixedChartState chart;
};

TEST_F(RouteLayers, PointsLegsAndLabels)
{
    setRoute({point(50.8f, -1.5f, QStringLiteral("Hamble")), point(50.7f, -1.3f, QStringLiteral("   ")),
              point(50.6f, -1.1f, QStringLiteral("Nab"))});
    // Point 2's name is blanks only: it is labelled by its number.
    route.point(2).Name = QStringLiteral("   ");
    RouteLayer layer(route);
    const QImage img = render(layer);
    expectMatchesControl(img, QStringLiteral("route"));

    const OverlayView v = view();
    const int s = v.circleSize();
    ASSERT_EQ(s, 3);
    const QPoint p1 = v.toClient(50.8f, -1.5f), p2 = v.toClient(50.7f, -1.3f), p3 = v.toClient(50.6f, -1.1f);
    EXPECT_TRUE(colourNear(img, p1 + QPoint(-s, 0), Red)) << "the start is circled in red";
    EXPECT_TRUE(colourNear(img, p2 + QPoint(-s, 0), Blue)) << "later points in blue";
    EXPECT_TRUE(colourNear(img, p3 + QPoint(-s, 0), Blue));
    EXPECT_TRUE(colourNear(img, (p1 + p2) / 2, Black)) << "leg 1";
    EXPECT_TRUE(colourNear(img, (p2 + p3) / 2, Black)) << "leg 2";
    EXPECT_GT(countInk(img, QRect(p2 + QPoint(4, 2), QSize(70, 12))), 20) << "a label right of point 2";
    EXPECT_EQ(routePointLabel(QStringLiteral("   "), 3), QStringLiteral("Waypoint 3"));
    EXPECT_EQ(routePointLabel(QStringLiteral(" Nab "), 3), QStringLiteral("Nab"));
}

// A long route packed tight, so that labels run over one another and over the circles of the
// points after them, drawn by the layer and drawn point by point as a print draws it: circle,
// then label (DrawLabel), point after point, then the legs. The two pictures must be the same
// to the byte: each label's glyphs where the text shaper puts them (kerning pairs such as "AV",
// "To", "Wa", ligatures, accents, right-to-left names, scripts the font has no glyphs for) and
// each circle drawn over the labels before it and under its own. The same holds when the labels kept from one paint are
// drawn again, when the route is turned round (its labels found again at other points) and when
// other routes are loaded over it.
TEST_F(RouteLayers, LabelsOfALongRouteAreDrawnAsEachLabelAlone)
{
    const QString names[] = {
        QStringLiteral("AVAV To Wa"), QStringLiteral("\u00CEle d'Yeu"), QString(), QStringLiteral("Yeovil LTA"),
        QStringLiteral("12 345.6"), QStringLiteral("   "), QStringLiteral("\u00C5lesund \u0141eba"),
        QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1"), QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"),
        QStringLiteral("\u05D7\u05D9\u05E4\u05D4 1"), QStringLiteral("\u0639\u0643\u0627"),
        QStringLiteral("e\u0301te\u0301 fi ffl"), QStringLiteral("Wave \U0001D538 Rock"), QStringLiteral("Tab\there"),
        QStringLiteral("P.T.O. Jetty"), QStringLiteral("Mark 00017"), QStringLiteral("Ko \u0E01\u0E23 Pier"),
        QStringLiteral("\u4E2D Port"), QStringLiteral("\u0905\u0917 Ghat"),
    };
    PointList points;
    const int perRow = 60;
    for (int k = 0; k < 2400; ++k) {
        const int row = k / perRow, col = k % perRow;
        const QString& name = names[size_t(k) % std::size(names)];
        points.push_back(point(50.89f - 0.0098f * float(row), -1.59f + 0.0097f * float(col), name));
    }
    const auto drawnAlone = [&](QPainter& dc, const OverlayView& v) {
        SelectBoldFont(dc, QStringLiteral("Arial"), int16_t(Config.WaypointTextSize));
        const int s = v.circleSize();
        for (int k = 1; k <= route.pointCount(); ++k) {
            const RouteLeg& p = route.point(k);
            const QPoint c = v.toClient(p.Lat, p.Lon);
            DrawCircleAt(dc, c, s, 2, k == 1 ? OverlayRed : OverlayBlue);
            if (k == 1 || v.insideTarget(c))
                DrawLabel(dc, v, k == 1 ? QStringLiteral("Start") : routePointLabel(p.Name, k), c.x(), c.y(),
                          OverlayBlack);
        }
        const QPen kept = SelectPen(dc, 1, OverlayBlack);
        for (int k = 1; k < route.pointCount(); ++k) {
            const RouteLeg& p = route.point(k);
            DrawSegment(dc, v, v.toClient(p.Lat, p.Lon), v.toClient(p.NextLat, p.NextLon));
        }
        RestorePen(dc, kept);
    };
    setRoute(points);
    RouteLayer layer(route);
    for (const char* paint : {"first paint", "labels kept from the paint before"}) {
        const QImage drawn = render(layer);
        EXPECT_GT(countInk(drawn, drawn.rect()), Width * Height / 4) << paint;
        EXPECT_TRUE(drawn == render(drawnAlone)) << paint;
    }
    std::reverse(points.begin(), points.end());
    setRoute(points);
    EXPECT_TRUE(render(layer) == render(drawnAlone)) << "the route turned round";
    // Routes loaded one over another, every label new each time (half of them found nowhere
    // else on the route), then turned round.
    for (const QString& other : {QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")}) {
        for (size_t i = 0; i < points.size(); ++i)
            points[i].Name = names[i % std::size(names)] + QLatin1Char(' ') + other
                             + (i % 2 ? QLatin1Char(' ') + QString::number(i) : QString());
        setRoute(points);
        EXPECT_TRUE(render(layer) == render(drawnAlone)) << "another route, names with " << qPrintable(other);
    }
    std::reverse(points.begin(), points.end());
    setRoute(points);
    EXPECT_TRUE(render(layer) == render(drawnAlone)) << "the last route turned round";
}

TEST_F(RouteLayers, OnePointAndPointsOffTheChart)
{
    struct Case {
        const char* what;
        PointList points;
        QPoint redAt;     // (-1,-1): no red circle expected anywhere
        int blueCircles;  // expected blue circles
    };
    const OverlayView v = view();
    const Case cases[] = {
        {"one point: the start, no leg", {point(50.7f, -1.3f, QStringLiteral("A"))}, v.toClient(50.7f, -1.3f), 0},
        {"start off the chart: no start mark, the rest drawn",
         {point(51.2f, -1.3f, QStringLiteral("A")), point(50.7f, -1.3f, QStringLiteral("B"))}, QPoint(-1, -1), 1},
    };
    for (const Case& c : cases) {
        setRoute(c.points);
        RouteLayer layer(route);
        const QImage img = render(layer);
        if (c.redAt.x() >= 0) {
            EXPECT_TRUE(colourNear(img, c.redAt + QPoint(-3, 0), Red)) << c.what;
        } else {
            EXPECT_EQ(countColour(img, img.rect(), Red), 0) << c.what;
        }
        EXPECT_EQ(countColour(img, img.rect(), Blue) > 0, c.blueCircles > 0) << c.what;
    }
}

TEST_F(RouteLayers, ComputedTrackCirclesEverySixthPointAndMarksTheHighlight)
{
    results.ShowComputedTrack = -1;
    results.CogPoints.clear();
    for (int i = 0; i <= 12; ++i)
        results.CogPoints.push_back(CogPoint{50.8f - 0.02f * i, -1.5f + 0.03f * i, 0, 0, 0});
    results.HighlightedTrackPoint = 3;
    results.HighlightedTrackLabel = QStringLiteral("10:15");
    ComputedTrackLayer layer(results);
    const QImage img = render(layer);
    expectMatchesControl(img, QStringLiteral("computed_track"));

    const OverlayView v = view();
    for (int i : {6, 12}) {
        const QPoint c = v.toClient(results.CogPoints[size_t(i)].Lat, results.CogPoints[size_t(i)].Lon);
        EXPECT_TRUE(colourNear(img, c + QPoint(0, -6), CogColour)) << "circle round point " << i;
    }
    const QPoint c0 = v.toClient(results.CogPoints[0].Lat, results.CogPoints[0].Lon);
    EXPECT_FALSE(colourNear(img, c0 + QPoint(0, -6), CogColour, 0)) << "point 0 is never circled";
    const QPoint h = v.toClient(results.CogPoints[3].Lat, results.CogPoints[3].Lon);
    EXPECT_TRUE(colourNear(img, h + QPoint(0, -6), Red)) << "the highlighted point";

    results.ShowComputedTrack = 0;
    EXPECT_EQ(countInk(render(layer), QRect(0, 0, Width, Height)), 0) << "hidden while the flag is off";
}

namespace {

// Where the highlighted track point lies, and how much of the target the chart is drawn on.
struct LabelPlace {
    const char* name;
    float lat, lon;
    bool pictureHalfSize; // zoomed out: the picture drawn on the target's top-left quarter
    bool besideAsUsual;   // room for the label up and to the right of the point
};

const LabelPlace kLabelPlaces[] = {
    {"in the middle", 50.7f, -1.3f, false, true},
    {"at the right edge", 50.7f, -1.0015f, false, false},
    {"at the bottom edge", 50.5015f, -1.3f, false, false},
    {"in the bottom right corner", 50.5015f, -1.0015f, false, false},
    {"in the top left corner", 50.8995f, -1.599f, false, false},
    {"at the top edge", 50.8995f, -1.3f, false, false},
    {"at the right edge of a picture smaller than the view", 50.7f, -1.003f, true, false},
    {"at the bottom edge of a picture smaller than the view", 50.502f, -1.3f, true, false},
    {"at the top edge of a picture smaller than the view", 50.898f, -1.3f, true, false},
};

class TrackLabelPlaceTest : public RouteLayers, public ::testing::WithParamInterface<LabelPlace> {};

} // namespace

// The animation's label at the highlighted track point (the long one, with the cross-track
// error) lies whole inside the part of the target the chart is drawn on, wherever the point is:
// up and to the right of the point where there is room, else moved in from the edge.
TEST_P(TrackLabelPlaceTest, TheHighlightedPointsLabelStaysInsideTheChart)
{
    const LabelPlace& row = GetParam();
    results.ShowComputedTrack = -1;
    results.CogPoints = {CogPoint{50.8f, -1.5f, 0, 0, 0}, CogPoint{50.75f, -1.4f, 0, 0, 0},
                         CogPoint{row.lat, row.lon, 0, 0, 0}};
    results.HighlightedTrackPoint = 2;
    results.HighlightedTrackLabel = QStringLiteral("14:05 15/12/2026: Cross Track Error = 0,02 nm");
    OverlayView v = view();
    QRect chart(0, 0, Width, Height);
    if (row.pictureHalfSize) {
        v.scale = 0.5;
        v.origin = QPointF(0, 0);
        v.area = QRect(0, 0, Width, Height);
        chart = QRect(0, 0, Width / 2, Height / 2);
    }
    ComputedTrackLayer layer(results);
    RecordingDevice device(v.target);
    recordLayer(layer, v, device);
    const std::vector<DrawnShape> texts = device.of(DrawnShape::Text);
    ASSERT_EQ(texts.size(), 1u);
    const DrawnShape& label = texts.front();
    EXPECT_EQ(label.text, results.HighlightedTrackLabel);
    const QFontMetricsF fm(label.font, &device);
    const QRectF drawn(QPointF(label.baseline.x(), device.textTop(label)),
                       QPointF(label.baseline.x() + fm.horizontalAdvance(label.text), label.baseline.y() + fm.descent()));
    EXPECT_TRUE(QRectF(chart).contains(drawn))
        << "label " << drawn.left() << "," << drawn.top() << " " << drawn.width() << "x" << drawn.height()
        << " outside the chart drawn on 0,0 " << chart.width() << "x" << chart.height();
    const QPoint at = v.toClient(row.lat, row.lon);
    ASSERT_TRUE(chart.contains(at));
    // Beside its point, never over it: the red circle drawn round the point stays clear.
    const QRectF circle(QPointF(at) - QPointF(6, 6), QSizeF(12, 12));
    EXPECT_FALSE(drawn.intersects(circle))
        << "label " << drawn.left() << "," << drawn.top() << " " << drawn.width() << "x" << drawn.height()
        << " covers its point " << at.x() << "," << at.y();
    if (row.besideAsUsual) { // the corner where it always stood
        EXPECT_EQ(QPointF(label.baseline.x(), label.baseline.y() - QFontMetrics(label.font, &device).ascent()),
                  QPointF(at + QPoint(6, -6)));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TrackLabelPlaceTest, ::testing::ValuesIn(kLabelPlaces),
                         [](const ::testing::TestParamInfo<LabelPlace>& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

TEST_F(RouteLayers, ComputedTrackStartingOffTheChartIsClippedNotDrawnFromTheCorner)
{
    results.ShowComputedTrack = -1;
    results.CogPoints = {CogPoint{51.5f, -2.5f, 0, 0, 0}, CogPoint{50.8f, -1.5f, 0, 0, 0},
                         CogPoint{50.75f, -1.4f, 0, 0, 0}, CogPoint{50.7f, -1.3f, 0, 0, 0}};
    ComputedTrackLayer layer(results);
    const QImage img = render(layer);
    const OverlayView v = view();
    const QPoint p1 = v.toClient(50.8f, -1.5f), p3 = v.toClient(50.7f, -1.3f);
    EXPECT_EQ(countColour(img, QRect(0, 0, p1.x() - 4, p1.y() - 4), CogColour), 0)
        << "nothing between the view's corner and the first point on the chart";
    EXPECT_TRUE(colourNear(img, (p1 + p3) / 2, CogColour)) << "the track on the chart is drawn";
    // Two elements (last index 1) draw nothing.
    results.CogPoints.resize(2);
    EXPECT_EQ(countInk(render(layer), QRect(0, 0, Width, Height)), 0);
}

TEST_F(RouteLayers, CourseToSteerVectorsOfEachComputedLeg)
{
    setRoute({point(50.8f, -1.5f, QStringLiteral("A")), point(50.6f, -1.2f, QStringLiteral("B")),
              point(51.3f, -1.1f, QStringLiteral("C"))});
    results.ResultsKind = ResultsRouteCourse;
    // Leg 1 drifted east in three steps; leg 2 starts on the chart but has no data; the last
    // point starts no leg.
    RouteLeg& leg = route.point(1);
    leg.DriftTrack = {{50.8f, -1.5f}, {50.8f, -1.47f}, {50.8f, -1.44f}, {50.8f, -1.41f}};
    leg.DriftCount = 3;
    CtsVectorsLayer layer(route, results, chart);
    const QImage img = render(layer);
    expectMatchesControl(img, QStringLiteral("cts_vectors"));
    const OverlayView v = view();
    const QPoint end = v.toClient(50.8f, -1.41f);
    EXPECT_TRUE(colourNear(img, end + QPoint(0, -4), Red)) << "circle where the drift ends";
    EXPECT_TRUE(colourNear(img, (end + v.toClient(50.6f, -1.2f)) / 2, Red)) << "line to the leg's end";

    struct Off {
        const char* what;
        std::function<void()> change;
    } offs[] = {
        {"vectors switched off", [&] { chart.marks.CTSVectorsOn = 0; }},
        {"course-over-ground results", [&] { results.ResultsKind = ResultsCourseOverGround; }},
        {"leg start off the chart", [&] { leg.Lat = 51.5f; }},
        {"a DriftCount past the positions held is cut to them", [&] { leg.DriftCount = 500; leg.DriftTrack.resize(1); }},
    };
    for (const Off& o : offs) {
        const RouteLeg kept = leg;
        const FixedChartState keptChart = chart;
        const int16_t keptKind = results.ResultsKind;
        o.change();
        EXPECT_EQ(countColour(render(layer), QRect(0, 0, Width, Height), Red), 0) << o.what;
        leg = kept;
        chart.marks = keptChart.marks;
        results.ResultsKind = keptKind;
    }
}

} // namespace
