#pragma once
// The drawing primitives every overlay layer shares, on top of the drawing wrappers
// (platform/gui/drawing.h: SelectPen/RestorePen, DrawLine, SelectBoldFont, DrawOverlayText).
// All coordinates are target pixels. Lines are clipped to the target (with a small margin)
// before they are drawn, so a point far off the view never reaches the painter as a huge
// coordinate and nothing is ever drawn from a made-up (0, 0).

#include <QBrush>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace corvane {

struct OverlayView;

// Colours as the settings store them: red + 256 * green + 65536 * blue.
constexpr int32_t OverlayRed = 255;
constexpr int32_t OverlayBlack = 0;
constexpr int32_t OverlayBlue = 0xFF0000;

// The part of the segment a-b inside `box`; false when none of it is.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box);
// The box lines are clipped to: the target grown by a margin wide enough for any pen.
QRectF ClipBox(const OverlayView& view);

// A line from a to b in the painter's current pen, clipped to the view.
void DrawSegment(QPainter& dc, const OverlayView& view, QPointF a, QPointF b);

// Lines joining the points in order, in the painter's current pen, clipped to the view: one
// polyline call for each run of segments that shows (much cheaper than a call per segment).
void DrawPolyline(QPainter& dc, const OverlayView& view, const std::vector<QPoint>& points);

// The outline of a circle of `radius` pixels round the target point, pen `width` in `colour`
// (selected and restored).
void DrawCircleAt(QPainter& dc, QPoint centre, int radius, int width, int32_t colour);
// The outline of a circle of `radius` pixels round a position, pen width 1 in `colour`.
void DrawCircle(QPainter& dc, const OverlayView& view, float lat, float lon, int radius, int32_t colour);

// An arrow from (x1, y1) to (x2, y2): the shaft, a head of two lines sqrt(2) * headLength long
// at 45 degrees at the end when headFlag is non-zero, and featherCount pairs of feathers
// parallel to the head from the start, featherSpacing apart. Pen widths 2 to 5 are used as
// given, any other as 1. Nothing is drawn when both ends are the same point.
void DrawArrow(QPainter& dc, const OverlayView& view, double x1, double y1, double x2, double y2,
               double headLength, int headFlag, int featherCount, double featherSpacing, int32_t colour,
               int width);

// A fill brush: solid in the colour when `solid` is -1, else hatched in the hatch style
// (0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross, 5 diagonal cross).
QBrush SetFillBrush(int solid, int hatch, int32_t colour);

// Text with its top-left corner at (x, y) in the colour, on a transparent background
// (opaque -1: on a box of backColour). Text whose corner lies far outside the target is not
// drawn: none of it could show.
void DrawLabel(QPainter& dc, const OverlayView& view, const QString& text, int x, int y, int32_t textColour,
               int32_t backColour = 0xFFFFFF, int opaque = 0);

// The same text, as a label that belongs beside the point `at` with its top-left corner at
// `at` + `offset`, kept inside the chart's drawn area: where it would run past the area's right
// edge it stands on the point's left instead (as far from it), and it is moved in from any edge
// it still crosses (a label wider or taller than the area keeps its left and top edges in).
// Returns the box the label's glyphs take (their advance, and the font's ascent and descent
// about the baseline DrawLabel gives them).
QRect DrawLabelInside(QPainter& dc, const OverlayView& view, const QString& text, QPoint at, QPoint offset,
                      int32_t textColour);

} // namespace corvane
