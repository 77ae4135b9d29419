/*
 * Each paint has the streams worked out anew, then goes through the numbered diamonds and draws
 * those inside the displayed area. A diamond gets a ring with "n/a", an arrow-shaped polygon or a
 * line arrow, and its label last. The free functions hold the sizes, geometry and texts and keep
 * no state; the layer holds only references to the configuration and results, which must outlive
 * it. The switches differ: ShowTidalStreams and StreamFilled are on at 1, the others tested here
 * at -1.
 */
#include "overlays/stream_arrow_layer.h"

#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "overlays/ais_symbols.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"
#include "streams/diamonds.h"

#include <QPainter>
#include <cmath>

namespace corvane {

// Each upper limit belongs to its class except the first: exactly 1.0 is already in the second and
// 2.0 still is. On a viewer 1200 wide, rates 0.5, 1.5, 3 and 9 give lengths 24, 40, 60 and 80.
StreamArrowClass streamArrowClass(float rate, int viewerWidth)
{
    const double w = viewerWidth;
    if (rate < 1.0f)
        return {w / 50.0, 1};
    if (rate <= 2.0f)
        return {w / 30.0, 2};
    if (rate <= 4.0f)
        return {w / 20.0, 3};
    if (rate <= 8.0f)
        return {w / 15.0, 3};
    return {w / 15.0, 4};
}

QString streamLabel(float rate, float direction, bool hideDetails)
{
    if (hideDetails)
        return QString();
    // Only an exact 0 is slack; a rate of 0.04 is still written as a rounded rate with its
    // direction.
    if (rate == 0.0f)
        return QStringLiteral(" SLACK");
    return numtext::formatLocale(rate, QStringLiteral("0.0")) + QLatin1Char('@') + numtext::formatLocale(direction, QStringLiteral("000"))
           + QChar(0x00B0);
}

QString streamNotAvailableLabel() { return QStringLiteral("n/a"); }

QPoint streamArrowTip(int x, int y, double length, float radians)
{
    // Turns a compass angle into a screen angle: from (100, 100) with length 40 and 0 radians the
    // tip is (100, 60).
    const double theta = double(radians) - HalfPi;
    return roundedPoint(x + length * std::cos(theta), y + length * std::sin(theta));
}

StreamShape streamShapePoints(QPointF c, float rate, float headingDegrees, int lengthFactor)
{
    StreamShape shape;
    // Factor 10 and rate 1.3 give s 13, so the shaft is 13 wide, the tail 14 and the tip 52 pixels
    // ahead. Slack water comes out as 0 and is raised to 4, so it still has a visible shape.
    int s = static_cast<int>(numtext::roundHalfEven(double(float(lengthFactor) * rate)));
    if (s < 4)
        s = 4;
    shape.size = s;
    const ClientDirections d = ClientDirections::of(headingDegrees);
    const double half = s / 2.0;
    const double tail = (s + 1) / 2.0;
    std::array<QPoint, 8>& p = shape.points;
    const QPoint q1 = roundedPoint(c.x() - half * d.rx, c.y() - half * d.ry);
    const QPoint q7 = roundedPoint(c.x() + half * d.rx, c.y() + half * d.ry);
    // The shaft's far corners start from the rounded near ones and the barbs from the rounded far
    // ones, so rounding adds no gaps between them.
    p[2] = roundedPoint(q1.x() + 2 * s * d.fx, q1.y() + 2 * s * d.fy);
    p[3] = roundedPoint(p[2].x() - half * d.rx, p[2].y() - half * d.ry);
    p[6] = roundedPoint(q7.x() + 2 * s * d.fx, q7.y() + 2 * s * d.fy);
    p[5] = roundedPoint(p[6].x() + half * d.rx, p[6].y() + half * d.ry);
    p[4] = roundedPoint(c.x() + 4 * s * d.fx, c.y() + 4 * s * d.fy);
    // DrawStreamPoly centres its ring on this point, so it has to stay the diamond itself.
    p[0] = roundedPoint(c.x(), c.y());
    p[1] = roundedPoint(c.x() - tail * d.rx, c.y() - tail * d.ry);
    p[7] = roundedPoint(c.x() + tail * d.rx, c.y() + tail * d.ry);
    return shape;
}

void DrawStreamPoly(QPainter& painter, const ConfigRecord& config, const StreamShape& shape)
{
    const QColor colour = colourFromRGB(config.StreamFillColour);
    if (config.StreamFilled == 1) {
        painter.setBrush(colour);
        // The fill is edged in its own colour first; the black outline is a second pass with the
        // brush off.
        painter.setPen(QPen(colour, 1));
        painter.drawPolygon(shape.points.data(), 8);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolygon(shape.points.data(), 8);
    } else {
        painter.setBrush(Qt::NoBrush);
        // A configured width of 0 or less is drawn as 1.
        painter.setPen(QPen(colour, std::max<int>(1, config.StreamOutlineWidth)));
        painter.drawPolygon(shape.points.data(), 8);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    const QPoint c = shape.points[0];
    painter.drawEllipse(QRect(c.x() - 2, c.y() - 2, 4, 4));
}

StreamArrowLayer::StreamArrowLayer(const ConfigRecord& config)
    : StreamArrowLayer(config, StreamResults, [] {
          // The results go into StreamResults, which the layer reads by reference; only the count
          // comes back through n.
          int16_t n = 0;
          // A paint is a reader: the stream files looked at once, before its arrows.
          LookAtStreamFiles();
          CalculateTidalStreams(n);
          return int(n);
      })
{
}

void StreamArrowLayer::draw(QPainter& painter, const OverlayView& view)
{
    // An empty m_calculate is caught here, because calling an empty std::function throws.
    if (m_config.ShowTidalStreams != 1.0f || m_config.StreamDataAvailable != -1 || view.mouseDown || !m_calculate)
        return;
    // Element 0 is not a diamond, so the last usable index is size - 1: with 5 elements a count of
    // 6 is cut to 4. Empty results give -1 and nothing is drawn.
    const int n = std::min<int>(m_calculate(), int(m_results.size()) - 1);
    if (n < 1)
        return;
    const int W = view.target.width();
    const int H = view.target.height();
    const float south = view.visibleSouthLat();
    const float north = view.visibleNorthLat();
    const float west = view.visibleWestLon();
    const float east = view.visibleEastLon();
    const bool asShape = m_config.StreamAsShape == -1;
    const bool hideDetails = m_config.HideStreamDetails == -1;
    // Paired with the restore after the loop, so the font, pens and brushes set on the way do not
    // reach the next layer; the early returns all come before it.
    painter.save();
    // One label font for the whole pass: the same face and size for every diamond.
    if (!hideDetails)
        SelectBoldFont(painter, QStringLiteral("Arial"), int16_t(m_config.StreamTextSize));
    for (int i = 1; i <= n; ++i) {
        const StreamResult& r = m_results[size_t(i)];
        const float lat = float(r.Lat);
        const float lon = float(r.Lon);
        // Strict on all four sides; written as a negation, it also skips a position that is not a
        // number.
        if (!(south < lat && lat < north && west < lon && lon < east))
            continue;
        const QPoint c = view.toClient(lat, lon);
        if (!r.Valid) {
            // No tides for its reference port: the diamond's ring and "n/a", no arrow; slack
            // water is a stream of its own and is never shown for want of one.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawEllipse(QRect(c.x() - 2, c.y() - 2, 4, 4));
            if (!hideDetails && view.insideTarget(c))
                DrawLabel(painter, view, streamNotAvailableLabel(), c.x(), c.y(), m_config.StreamTextColour, 0, 0);
            continue;
        }
        // The polygon is drawn for slack water too, while a line arrow needs a rate above 0;
        // otherwise only the label is left. A line arrow may also start up to 19 pixels beyond the
        // left or top edge.
        if (asShape) {
            DrawStreamPoly(painter, m_config, streamShapePoints(c, r.Rate, r.Direction, m_config.StreamArrowLength));
        } else if (r.Rate > 0 && c.x() >= -19 && c.x() < W && c.y() >= -19 && c.y() < H) {
            const StreamArrowClass k = streamArrowClass(r.Rate, W);
            const QPoint tip = streamArrowTip(c.x(), c.y(), k.length, r.DirectionRadians);
            DrawArrow(painter, view, c.x(), c.y(), tip.x(), tip.y(), 768.0 / 150.0, -1, 0, 0,
                      m_config.StreamFillColour, k.width);
        }
        if (hideDetails || !view.insideTarget(c))
            continue;
        // Trimming removes the leading blank of " SLACK", so the text starts at the same place as
        // the other labels.
        const QString label = streamLabel(r.Rate, r.Direction, false).trimmed();
        DrawLabel(painter, view, label, c.x(), c.y(), m_config.StreamTextColour, 0, 0);
    }
    painter.restore();
}

} // namespace corvane
