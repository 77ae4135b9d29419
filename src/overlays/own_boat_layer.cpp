/*
 * Each paint takes one of three paths in draw: a replay pass, a greyed boat when the fix is not
 * current, or the full drawing of boat, range rings and positions ahead. The boat and ring helpers
 * get position and heading as arguments, and each gives up by itself when the position is off the
 * chart. The current and the greyed boat share drawHull, which strokes with whatever pen its
 * caller has selected. Work is done in positions and turned into target pixels through the view
 * only at the end.
 */
#include "overlays/own_boat_layer.h"

#include "ais/ais_service.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "instruments/instrument_service.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvane {

namespace {
int whole(double v) { return numtext::toInt32(v); }
// 160 in each of the three colour bytes, so red, green and blue are equal.
constexpr int32_t OverlayStaleGrey = 160 + 256 * 160 + 65536 * 160; // what is no longer current
} // namespace

// Forward is (sin h, -cos h) because y grows downwards on the target. For c (100, 100), heading 0
// and s 10 the corners run (100, 100), (90, 100), (90, 80), (100, 60), (110, 80), (110, 100):
// stern centre, up the port side, over the bow and down to starboard.
QPolygon boatSymbolPoints(QPoint c, double heading, double s)
{
    const double h = heading * Pi / 180.0;
    const double fx = std::sin(h), fy = -std::cos(h);  // forward
    const double rx = std::cos(h), ry = std::sin(h);   // starboard
    const QPoint p0 = c;
    const QPoint p1(whole(c.x() - s * rx), whole(c.y() - s * ry));
    // Built on the whole-pixel p1 rather than on c, so each side starts exactly at its drawn stern
    // corner.
    const QPoint p2(whole(p1.x() + 2 * s * fx), whole(p1.y() + 2 * s * fy));
    // Turns a compass angle (0 is up, clockwise) into a screen angle (0 is right), which gives the
    // same forward direction as fx and fy.
    const double b = h - HalfPi;
    const QPoint p3(whole(c.x() + 4 * s * std::cos(b)), whole(c.y() + 4 * s * std::sin(b)));
    const QPoint p5(whole(c.x() + s * rx), whole(c.y() + s * ry));
    const QPoint p4(whole(p5.x() + 2 * s * fx), whole(p5.y() + 2 * s * fy));
    return QPolygon(QList<QPoint>{p0, p1, p2, p3, p4, p5});
}

void OwnBoatLayer::drawStaleBoat(QPainter& dc, const OverlayView& view, float lat, float lon,
                                 std::optional<float> heading)
{
    if (!view.onChart(lat, lon))
        return;
    const QPoint c = view.toClient(lat, lon);
    // The same divisor as in drawBoat, so the grey outline matches the size of the current boat: a
    // screen 1080 pixels high gives s 9 and a bow 36 pixels ahead.
    const double s = view.screenHeightPixels / 120.0;
    dc.setBrush(Qt::NoBrush);
    const QPen kept = SelectPen(dc, 1, OverlayStaleGrey);
    drawHull(dc, c, heading, s);
    RestorePen(dc, kept);
    DrawCircleAt(dc, c, 4, 1, OverlayStaleGrey);
}

void OwnBoatLayer::drawHull(QPainter& dc, QPoint c, std::optional<float> heading, double s)
{
    if (heading) {
        // One turn is taken off, so 360 becomes 0 and 365 becomes 5.
        float h = *heading;
        if (h >= 360.0f)
            h -= 360.0f;
        dc.drawPolygon(boatSymbolPoints(c, h, s));
    } else {
        // Her course is not known: a round mark, pointing nowhere.
        const int r = std::max(whole(2 * s), 5);
        // With s 9 the radius is 18; on a very low screen, say s 2, the minimum of 5 applies, so
        // the mark stays larger than the radius 4 circle the callers draw at the same centre.
        dc.drawEllipse(c, r, r);
    }
}

void OwnBoatLayer::drawBoat(QPainter& dc, const OverlayView& view, float lat, float lon, std::optional<float> heading)
{
    if (!view.onChart(lat, lon))
        return;
    const QPoint c = view.toClient(lat, lon);
    if (heading) {
        // Heading line, shortened so that it ends on the chart.
        const float h = *heading >= 360.0f ? *heading - 360.0f : *heading;
        // The wrapped heading serves both the clipping and the components below, so the distance
        // allowed is the one for the direction drawn. The end is worked out as a position and only
        // then converted to pixels.
        const float d = view.transform.clipDistanceToChartEdge(lat, lon, h, Config.HeadingVectorLength);
        float east = 0, north = 0, endLat = 0, endLon = 0;
        VectorComponentsByQuadrant(h, d, east, north);
        OffsetPosition(lat, lon, east, north, endLat, endLon);
        const QPen keptPen = SelectPen(dc, 1, OverlayBlack);
        DrawSegment(dc, view, c, view.toClient(endLat, endLon));
        RestorePen(dc, keptPen);
    }

    const double s = view.screenHeightPixels / 120.0;
    dc.setBrush(Qt::NoBrush);
    // The hull has its own configured pen and is stroked after the heading line, so it lies over
    // the line's start.
    const QPen keptPen = SelectPen(dc, Config.BoatLineWidth, Config.BoatColour);
    drawHull(dc, c, heading, s);
    RestorePen(dc, keptPen);
    DrawCircleAt(dc, c, 4, 1, OverlayBlack);
}

void OwnBoatLayer::drawRangeRings(QPainter& dc, const OverlayView& view, float lat, float lon)
{
    if (!view.onChart(lat, lon) || Config.ShowRangeCircles != -1)
        return;
    const struct {
        float range;
        int32_t colour;
    } rings[] = {{Config.HorizonRange, OverlayRed}, {Config.VHFRange, OverlayBlack}, {Config.RadarRange, OverlayBlue}};
    const QPoint c = view.toClient(lat, lon);
    for (const auto& ring : rings) {
        float nLat = 0, nLon = 0;
        OffsetPosition(lat, lon, 0, ring.range, nLat, nLon);
        // The radius is measured, not scaled: a point one range due north is converted and its
        // height above the boat taken. With the boat at y 400 and that point at y 250 the radius
        // is 150. Only y counts, so the ring is a true circle on the target.
        const int r = std::abs(c.y() - view.toClient(nLat, nLon).y());
        DrawCircleAt(dc, c, r, 1, ring.colour);
    }
}

void OwnBoatLayer::drawPositionsAhead(QPainter& dc, const OverlayView& view)
{
    const instruments::InstrumentService& s = m_instruments;
    // A latitude of exactly 0 counts as no position, both here and in the chain below.
    if (!m_ais || s.OwnBoatLatitude == 0 || Config.PlotAheadWithTides != -1)
        return;
    // No positions ahead from a speed or course the receiver did not send.
    if (!m_ais->CalculateBoatAheadPositions(s.OwnBoatLatitude, s.OwnBoatLongitude, s.ownBoatMotion()))
        return;
    const auto& ahead = m_ais->OwnBoatAheadPositions;
    QPoint prev = view.toClient(s.OwnBoatLatitude, s.OwnBoatLongitude);
    const int width = whole(Config.TrackLineWidth);
    // Element 0 is passed over, since the chain starts from the boat's own pixel. The first
    // element with latitude 0 ends it, and nothing after that is drawn.
    for (size_t k = 1; k < ahead.size(); ++k) {
        if (ahead[k].Lat == 0)
            break;
        const QPoint cur = view.toClient(ahead[k].Lat, ahead[k].Lon);
        QPen keptPen = SelectPen(dc, int16_t(width), Config.PredictedCOGColour);
        DrawSegment(dc, view, prev, cur);
        RestorePen(dc, keptPen);
        DrawCircleAt(dc, cur, 4, width, Config.PredictedCOGColour);
        prev = cur;
    }
}

void OwnBoatLayer::draw(QPainter& dc, const OverlayView& view)
{
    const instruments::InstrumentService& s = m_instruments;
    // This mode returns before OwnBoatPlotOn is looked at, so it depends only on the replay and
    // the fix, and it adds no rings or positions ahead.
    if (m_mode == ReplayOnly) {
        // During a replay the boat is drawn again over the AIS targets.
        if (s.LogReplayRunning == -1 && s.fixCurrent())
            drawBoat(dc, view, s.OwnBoatLatitude, s.OwnBoatLongitude, s.OwnBoatCourse);
        return;
    }
    if (s.OwnBoatPlotOn != -1)
        return;
    if (!s.fixCurrent()) {
        // No current fix (the receiver says it has none, has fallen silent, or a replay has
        // given none for as long as a fix lives, its log's end reached or paused): where the boat
        // was last known, greyed, with no heading line, rings or positions ahead.
        drawStaleBoat(dc, view, s.OwnBoatLatitude, s.OwnBoatLongitude, s.OwnBoatCourse);
        return;
    }
    drawBoat(dc, view, s.OwnBoatLatitude, s.OwnBoatLongitude, s.OwnBoatCourse);
    drawRangeRings(dc, view, s.OwnBoatLatitude, s.OwnBoatLongitude);
    drawPositionsAhead(dc, view);
}

} // namespace corvane
