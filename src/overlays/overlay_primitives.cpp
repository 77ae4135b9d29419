/*
 * Turns layer coordinates into clipped, whole-pixel painter calls. Lines go through ClipBox and
 * ClipSegment: DrawSegment handles one line, DrawPolyline gathers the unclipped stretches into
 * runs, and DrawArrow builds its shaft, head and feathers from DrawSegment. Circles and arrows
 * select their own pen and restore it, while DrawSegment and DrawPolyline use whatever pen the
 * caller has selected. DrawLabelInside chooses a corner that fits the drawn area and passes it to
 * DrawLabel, which drops far-off text.
 */
#include "overlays/overlay_primitives.h"

#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include <cmath>

namespace corvane {

namespace {
int whole(double v) { return numtext::toInt32(v); }
// Wide enough for the widest pen and the largest label the layers draw.
constexpr double ClipMargin = 64.0;
} // namespace

// Points on the segment are a + t * (dx, dy), and each box side narrows the range t0 to t1 that is
// inside. For a = (-164, 10), b = (36, 10) and a left edge at -64, the first side gives t = -100 /
// -200 = 0.5, so a moves to (-64, 10) and b stays. On a false return both points are left
// unchanged.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box)
{
    // Liang-Barsky.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so there is no crossing to compute and the
        // division below would be by zero. It is either wholly outside, with q negative, or not
        // limited by this side.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment is entering across this side and can only raise t0; a
        // positive p means it is leaving and can only lower t1. Once the two would pass each
        // other, nothing is inside.
        if (p[i] < 0.0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    const QPointF start = a;
    if (t1 < 1.0)
        b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    if (t0 > 0.0)
        a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    return true;
}

QRectF ClipBox(const OverlayView& view)
{
    return QRectF(-ClipMargin, -ClipMargin, view.target.width() + 2 * ClipMargin,
                  view.target.height() + 2 * ClipMargin);
}

void DrawSegment(QPainter& dc, const OverlayView& view, QPointF a, QPointF b)
{
    const QRectF box = ClipBox(view);
    const bool inside = box.contains(a) && box.contains(b);
    // ClipSegment changes a and b, which are copies here, so the caller's points are kept.
    // Rounding to whole pixels comes after clipping.
    if (!inside && !ClipSegment(a, b, box))
        return;
    DrawLine(whole(a.x()), whole(a.y()), whole(b.x()), whole(b.y()), dc);
}

void DrawPolyline(QPainter& dc, const OverlayView& view, const std::vector<QPoint>& points)
{
    if (points.size() < 2)
        return;
    const QRectF box = ClipBox(view);
    QPolygon run;
    auto flush = [&] {
        if (run.size() >= 2)
            dc.drawPolyline(run);
        run.clear();
    };
    for (size_t i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1], b = points[i];
        if (box.contains(a) && box.contains(b)) {
            // A run that starts after a flush needs the segment's first point too; later segments
            // share it with the end of the one before.
            if (run.isEmpty())
                run << points[i - 1];
            run << points[i];
            continue;
        }
        // A segment leaving or crossing the view ends the run; its clipped part is drawn alone.
        flush();
        if (ClipSegment(a, b, box))
            dc.drawLine(QPoint(whole(a.x()), whole(a.y())), QPoint(whole(b.x()), whole(b.y())));
    }
    // The loop flushes only when a segment is not wholly inside, so a run that reaches the last
    // point is still waiting here.
    flush();
}

void DrawCircleAt(QPainter& dc, QPoint centre, int radius, int width, int32_t colour)
{
    QPen keptPen = SelectPen(dc, int16_t(width), colour);
    const QBrush kept = dc.brush();
    dc.setBrush(Qt::NoBrush);
    dc.drawEllipse(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
    dc.setBrush(kept);
    RestorePen(dc, keptPen);
}

void DrawCircle(QPainter& dc, const OverlayView& view, float lat, float lon, int radius, int32_t colour)
{
    DrawCircleAt(dc, view.toClient(lat, lon), radius, 1, colour);
}

void DrawArrow(QPainter& dc, const OverlayView& view, double x1, double y1, double x2, double y2,
               double headLength, int headFlag, int featherCount, double featherSpacing, int32_t colour,
               int width)
{
    // Equal ends would make len zero and the divisions below meaningless.
    if (x1 == x2 && y1 == y2)
        return;
    const int penWidth = (width >= 2 && width <= 5) ? width : 1;
    QPen keptPen = SelectPen(dc, int16_t(penWidth), colour);
    const double X1 = whole(x1), Y1 = whole(y1), X2 = whole(x2), Y2 = whole(y2);
    DrawSegment(dc, view, QPointF(X1, Y1), QPointF(X2, Y2));
    // Direction comes from the unrounded ends, so rounding the shaft to pixels does not turn the
    // head or feathers.
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double ux = (x2 - x1) / len;
    const double uy = (y2 - y1) / len;
    double fx = 0, fy = 0;
    if (featherCount >= 2) {
        fx = featherSpacing * ux;
        fy = featherSpacing * uy;
    }
    // The two sides are the backward direction turned 45 degrees each way. For an arrow pointing
    // right, with ux = 1, uy = 0 and headLength 6, they are (-6, 6) and (-6, -6).
    const QPointF sides[2] = {{headLength * (-ux - uy), headLength * (ux - uy)},
                              {headLength * (uy - ux), headLength * (-ux - uy)}};
    for (const QPointF& side : sides) {
        if (headFlag != 0)
            DrawSegment(dc, view, QPointF(X2, Y2), QPointF(whole(X2 + side.x()), whole(Y2 + side.y())));
        // Feathers start at the tail itself, whatever headFlag says: three of them 5 apart on a
        // rightward arrow begin at X1, X1 + 5 and X1 + 10.
        for (int k = 0; k < featherCount; ++k) {
            const double bx = X1 + k * fx;
            const double by = Y1 + k * fy;
            DrawSegment(dc, view, QPointF(whole(bx), whole(by)), QPointF(whole(bx + side.x()), whole(by + side.y())));
        }
    }
    RestorePen(dc, keptPen);
}

// Only -1 gives a solid brush; 0 and 1 are both hatched. A hatch outside 0 to 5 falls back to
// horizontal lines.
QBrush SetFillBrush(int solid, int hatch, int32_t colour)
{
    if (solid == -1)
        return QBrush(colourFromRGB(colour), Qt::SolidPattern);
    static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const Qt::BrushStyle style = (hatch >= 0 && hatch <= 5) ? hatches[hatch] : Qt::HorPattern;
    return QBrush(colourFromRGB(colour), style);
}

void DrawLabel(QPainter& dc, const OverlayView& view, const QString& text, int x, int y, int32_t textColour,
               int32_t backColour, int opaque)
{
    // Far enough out that no label could reach into the target; also keeps the corner inside
    // the 16-bit range the text wrapper takes.
    constexpr int reach = 4096;
    if (x < -reach || y < -reach || x > view.target.width() + reach || y > view.target.height() + reach)
        return;
    DrawOverlayText(text, int16_t(x), int16_t(y), dc, textColour, backColour, int16_t(opaque));
}

// The text is measured in the painter's current font, so the caller must select the label's font
// first.
QRect DrawLabelInside(QPainter& dc, const OverlayView& view, const QString& text, QPoint at, QPoint offset,
                      int32_t textColour)
{
    // The text's box beside its corner as DrawLabel draws it: the baseline a whole font ascent
    // below the corner, the glyphs' full ascent above it and their descent below.
    const QFontMetricsF fm(dc.font(), dc.device());
    const int baseline = QFontMetrics(dc.font(), dc.device()).ascent();
    // What the rounded-up ascent has beyond the whole-pixel one: an ascent of 11.3 over a baseline
    // of 11 leaves 1 pixel above the corner.
    const int above = std::max(0, int(std::ceil(fm.ascent())) - baseline);
    const int width = int(std::ceil(fm.horizontalAdvance(text)));
    const int below = int(std::ceil(baseline + fm.descent()));
    const QRect inside = view.drawnArea();
    QPoint corner = at + offset;
    // QRect::right() is the last pixel inside, hence the + 1. With an area 800 wide from 0, a
    // point at x = 780, offset 6 and width 50, the text would end at 836, so the corner goes to
    // 780 - 6 - 50 = 724.
    if (corner.x() + width > inside.right() + 1)
        corner.setX(at.x() - offset.x() - width); // on the point's other side
    corner.setX(std::max(std::min(corner.x(), inside.right() + 1 - width), inside.left()));
    corner.setY(std::max(std::min(corner.y(), inside.bottom() + 1 - below), inside.top() + above));
    // Moved in from the edges, a long label can land on its own point: then it stands wholly
    // above the point's circle, or below it where there is no room above.
    const QRectF box(QPointF(corner.x(), corner.y() - above), QSizeF(width, above + below));
    const QRectF circle(QPointF(at) - QPointF(6, 6), QSizeF(12, 12));
    // Boxes that merely touch do not intersect, so a label starting exactly 6 pixels right of its
    // point stays put. If neither place below has room, the label keeps its clamped position.
    if (box.intersects(circle)) {
        const int overIt = at.y() - 6 - below;
        const int underIt = at.y() + 6 + above;
        if (overIt - above >= inside.top())
            corner.setY(overIt);
        else if (underIt + below <= inside.bottom() + 1)
            corner.setY(underIt);
    }
    DrawLabel(dc, view, text, corner.x(), corner.y(), textColour);
    return {QPoint(corner.x(), corner.y() - above), QSize(width, above + below)};
}

} // namespace corvane
