/*
 * Turns one AIS target's position, course and speed into a painted symbol. The geometry functions
 * work out corner points without a painter; the two draw functions feed them and paint the result
 * with the pens and brushes of one shared kit. Both draw functions refuse a position off the
 * chart, project it, find the heading vector's end, skip what is out of view, then draw a ring or
 * a figure. They do not put back the painter's pen and brush.
 */
#include "overlays/ais_symbols.h"

#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QPainter>
#include <cmath>

namespace corvane {

ClientDirections ClientDirections::of(double headingDegrees)
{
    // Client y grows downwards, which is why the cosine is negated for forward. Heading 90 gives
    // forward (1, 0) and starboard (0, 1): right and down the screen.
    const double h = headingDegrees * DegToRadFull;
    const double sn = std::sin(h);
    const double cs = std::cos(h);
    return {sn, -cs, cs, sn};
}

QPoint roundedPoint(double x, double y)
{
    return QPoint(static_cast<int>(numtext::roundHalfEven(x)), static_cast<int>(numtext::roundHalfEven(y)));
}

std::array<QPoint, 6> aisHullPoints(QPointF c, double s, double headingDegrees)
{
    const ClientDirections d = ClientDirections::of(headingDegrees);
    std::array<QPoint, 6> p;
    // The indices run round the outline, as drawPolygon needs, but p[1] and p[5] are worked out
    // early because the shoulders build on their rounded values. With c (100, 100), s 5 and
    // heading 0 the quarters are (95, 100) and (105, 100), the shoulders (95, 90) and (105, 90),
    // the bow (100, 80).
    p[0] = roundedPoint(c.x(), c.y());
    p[1] = roundedPoint(c.x() - s * d.rx, c.y() - s * d.ry);
    p[5] = roundedPoint(c.x() + s * d.rx, c.y() + s * d.ry);
    p[2] = roundedPoint(p[1].x() + 2 * s * d.fx, p[1].y() + 2 * s * d.fy);
    p[4] = roundedPoint(p[5].x() + 2 * s * d.fx, p[5].y() + 2 * s * d.fy);
    p[3] = roundedPoint(c.x() + 4 * s * d.fx, c.y() + 4 * s * d.fy);
    return p;
}

std::array<QPoint, 4> aisNoCoursePoints(QPointF c, double s)
{
    return {roundedPoint(c.x(), c.y() - 2 * s), roundedPoint(c.x() + 2 * s, c.y()), roundedPoint(c.x(), c.y() + 2 * s),
            roundedPoint(c.x() - 2 * s, c.y())};
}

SarFigure aisSarPoints(QPointF c, double s, double headingDegrees)
{
    const ClientDirections d = ClientDirections::of(headingDegrees);
    // Forward and starboard are unit vectors at right angles, so their sum and difference are root
    // 2 long; dividing by it makes each arm 3s before rounding.
    const double root = std::sqrt(2.0);
    // Ahead and to starboard, and astern and to starboard, each at 45 degrees.
    const double d1x = (d.fx + d.rx) / root, d1y = (d.fy + d.ry) / root;
    const double d2x = (d.rx - d.fx) / root, d2y = (d.ry - d.fy) / root;
    SarFigure f;
    f.C = roundedPoint(c.x(), c.y());
    f.T = roundedPoint(c.x() - 4 * s * d.fx, c.y() - 4 * s * d.fy);
    // U needs T, and V1 and V2 need U, so this order must stay. The bar lies parallel to the
    // fuselage.
    f.U = roundedPoint(f.T.x() + s * d.rx, f.T.y() + s * d.ry);
    f.V1 = roundedPoint(f.U.x() + s * d.fx, f.U.y() + s * d.fy);
    f.V2 = roundedPoint(f.U.x() - s * d.fx, f.U.y() - s * d.fy);
    f.A1 = roundedPoint(c.x() - 3 * s * d1x, c.y() - 3 * s * d1y);
    f.A2 = roundedPoint(c.x() + 3 * s * d1x, c.y() + 3 * s * d1y);
    f.A3 = roundedPoint(c.x() - 3 * s * d2x, c.y() - 3 * s * d2y);
    f.A4 = roundedPoint(c.x() + 3 * s * d2x, c.y() + 3 * s * d2y);
    return f;
}

// Members are initialised in the order of their declaration, so width must stay declared ahead of
// the pens that read it. A screen 768 pixels high gives s = 5.12.
AisSymbolKit::AisSymbolKit(const ConfigRecord& config, int screenHeightPixels)
    : asIcons(config.AISAsBoatIcon == -1),
      width(std::max<int>(1, config.AISLineWidth)),
      s(screenHeightPixels / 150.0),
      classAColour(config.ClassAColour),
      classBColour(config.ClassBColour),
      classAPen(colourFromRGB(config.ClassAColour), width),
      classBPen(colourFromRGB(config.ClassBColour), width),
      ringPen(Qt::black, 1),
      iconPen(Qt::black, width),
      sarPen(QColor(255, 0, 0), width),
      classAFill(colourFromRGB(config.ClassAColour)),
      classBFill(colourFromRGB(config.ClassBColour))
{
}

QPen AisSymbolKit::hullPen(int32_t colour) const
{
    if (colour == classAColour)
        return classAPen;
    if (colour == classBColour)
        return classBPen;
    return QPen(colourFromRGB(colour), width);
}

QBrush AisSymbolKit::hullFill(int32_t colour) const
{
    if (colour == classAColour)
        return classAFill;
    if (colour == classBColour)
        return classBFill;
    return QBrush(colourFromRGB(colour));
}

namespace {

// Far enough beyond the view that no part of a symbol (at most 4s from its position, plus the
// pen) could show: such a symbol is not drawn at all.
bool symbolOutOfView(const OverlayView& view, QPoint c, double s)
{
    // For s = 5.12 the reach is 20 + 12 = 32 pixels, so a symbol at x = -32 is still drawn and one
    // at x = -33 is not.
    const int reach = int(4 * s) + 12;
    return c.x() < -reach || c.y() < -reach || c.x() > view.target.width() + reach
           || c.y() > view.target.height() + reach;
}

// The heading vector: from the position to where the target will be in half an hour at its
// speed and course. False when it has no length.
bool headingVectorEnd(const OverlayView& view, float lat, float lon, float heading, float speed, QPoint c,
                      QPoint& end)
{
    float east = 0, north = 0, newLat = 0, newLon = 0;
    // A speed in knots, halved, is the distance in nautical miles covered in half an hour: 12
    // knots gives 6.
    VectorComponentsByQuadrant(heading, speed / 2.0f, east, north);
    OffsetPosition(lat, lon, east, north, newLat, newLon);
    end = view.toClient(newLat, newLon);
    // Compared in whole client pixels, so a slow target on a small-scale view has no vector.
    return end != c;
}

void drawIconRing(QPainter& painter, const AisSymbolKit& kit, QPoint c)
{
    painter.setPen(kit.iconPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(c.x() - 5, c.y() - 5, 10, 10));
}

} // namespace

void DrawInAISBoat(QPainter& painter, const OverlayView& view, const AisSymbolKit& kit, int style, int32_t colour,
                   float lat, float lon, std::optional<float> course, float speed, int16_t headingVector)
{
    if (!view.onChart(lat, lon))
        return;
    const QPoint c = view.toClient(lat, lon);
    QPoint end;
    // The order of the tests matters: course is read only once it is known to hold a value, and
    // end is meaningful only when vector is true.
    const bool vector = kit.asIcons && course && headingVector == -1
                        && headingVectorEnd(view, lat, lon, *course, speed, c, end);
    // A target outside the view can still have a vector that crosses it, so with a vector this
    // test waits until the line is drawn.
    if (!vector && symbolOutOfView(view, c, kit.s))
        return;
    if (!kit.asIcons) {
        drawIconRing(painter, kit, c);
        return;
    }
    const QPen pen = kit.hullPen(colour);
    if (vector) {
        painter.setPen(pen);
        DrawSegment(painter, view, c, end);
        if (symbolOutOfView(view, c, kit.s))
            return;
    }
    painter.setBrush(style != 0 ? kit.hullFill(colour) : QBrush(Qt::NoBrush));
    painter.setPen(pen);
    if (course) {
        const std::array<QPoint, 6> hull = aisHullPoints(c, kit.s, *course);
        painter.drawPolygon(hull.data(), 6);
    } else {
        // "Not available" is no course: a hull pointing to 000 would say she steers north.
        const std::array<QPoint, 4> diamond = aisNoCoursePoints(c, kit.s);
        painter.drawPolygon(diamond.data(), 4);
    }
    // Without this reset the ring would be filled with the hull colour whenever style is not 0.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kit.ringPen);
    painter.drawEllipse(QRect(c.x() - 4, c.y() - 4, 8, 8));
}

void DrawInAIS_SAR(QPainter& painter, const OverlayView& view, const AisSymbolKit& kit, float lat, float lon,
                   std::optional<float> course, float speed, int16_t headingVector)
{
    if (!view.onChart(lat, lon))
        return;
    const QPoint c = view.toClient(lat, lon);
    QPoint end;
    const bool vector = kit.asIcons && course && headingVector == -1
                        && headingVectorEnd(view, lat, lon, *course, speed, c, end);
    if (!vector && symbolOutOfView(view, c, kit.s))
        return;
    if (!kit.asIcons) {
        drawIconRing(painter, kit, c);
        return;
    }
    painter.setPen(kit.sarPen);
    painter.setBrush(Qt::NoBrush);
    if (vector) {
        DrawSegment(painter, view, c, end);
        if (symbolOutOfView(view, c, kit.s))
            return;
    }
    const SarFigure f = aisSarPoints(c, kit.s, course.value_or(0));
    painter.drawEllipse(QRect(c.x() - 8, c.y() - 8, 16, 16));
    // The four arms must stay first, because without a course only the first four entries are
    // drawn.
    const QLine lines[] = {{f.C, f.A1}, {f.C, f.A2}, {f.C, f.A3}, {f.C, f.A4},
                           {f.C, f.T},  {f.T, f.U},  {f.U, f.V1}, {f.U, f.V2}};
    // The fuselage and its tail bar point along the course: none without one.
    painter.drawLines(lines, course ? 8 : 4);
}

} // namespace corvane
