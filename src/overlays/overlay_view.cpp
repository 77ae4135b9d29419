/*
 * Maps positions on the chart to target pixels and back to the visible limits. forPicture fixes
 * the scale and origin for one picture area and target; toClient then goes from latitude and
 * longitude to a picture pixel, to a target pixel, and last to a bounded whole number. drawnArea
 * takes the same picture-to-target step for the area's corners, so labels and points agree.
 */
#include "overlays/overlay_view.h"

#include "platform/number_text.h"

#include <cmath>
#include <limits>

namespace corvane {

namespace {
// A target pixel as a whole number; far-off values are held well inside the int range so the
// arithmetic of a layer (adding a radius, a label offset) cannot overflow.
int wholePixel(double v)
{
    constexpr double limit = 1.0e8;
    // An infinity keeps its sign; a NaN fails v < 0 and becomes the positive limit.
    if (!std::isfinite(v))
        return v < 0 ? -int(limit) : int(limit);
    if (v > limit)
        v = limit;
    if (v < -limit)
        v = -limit;
    return numtext::toInt32(v);
}
} // namespace

OverlayView OverlayView::forPicture(const ChartTransform& transform, QSize picture, QRect area, QSize target)
{
    OverlayView v;
    v.transform = transform;
    v.area = area;
    v.target = target;
    v.pictureWidth = picture.width();
    // One scale, taken from the widths, serves both axes. An area 500 wide starting at 100, on a
    // target 1000 wide, gives scale 2 and an x origin of -200. An empty area falls back to 1
    // rather than dividing by zero.
    v.scale = area.width() > 0 ? double(target.width()) / area.width() : 1.0;
    v.origin = QPointF(-area.left() * v.scale, -area.top() * v.scale);
    return v;
}

QPoint OverlayView::toClient(float lat, float lon) const
{
    const QPointF p = pictureToTarget(QPointF(transform.lonToPixelX(lon), transform.latToPixelY(lat)));
    return {wholePixel(p.x()), wholePixel(p.y())};
}

// The comparisons are strict, so a position exactly on a chart edge counts as off the chart.
bool OverlayView::onChart(float lat, float lon) const
{
    return transform.ChartLeftLon < lon && lon < transform.ChartRightLon && transform.ChartLowerLat < lat
           && lat < transform.ChartUpperLat;
}

bool OverlayView::insideTarget(QPoint p) const
{
    return p.x() > 0 && p.x() < target.width() && p.y() > 0 && p.y() < target.height();
}

QRect OverlayView::drawnArea() const
{
    const QRect whole(QPoint(0, 0), target);
    if (area.width() <= 0 || area.height() <= 0)
        return whole;
    const QPointF from = pictureToTarget(QPointF(area.topLeft()));
    const QPointF to = pictureToTarget(QPointF(area.left() + area.width(), area.top() + area.height()));
    // Rounding inwards keeps only pixels wholly covered by the picture, and the - 1 is there
    // because QRect's second corner is inclusive: edges at 10.4 and 200.6 give pixels 11 to 199.
    const QRect drawn(QPoint(wholePixel(std::ceil(from.x())), wholePixel(std::ceil(from.y()))),
                      QPoint(wholePixel(std::floor(to.x())) - 1, wholePixel(std::floor(to.y())) - 1));
    return drawn.intersected(whole);
}

int OverlayView::circleSize() const
{
    const int s0 = numtext::toInt32(3.0 * target.width() / 1000.0);
    if (area.width() <= 0 || pictureWidth <= 0)
        return s0;
    // Grows as less of the picture is shown: a target 1000 wide gives 3, and showing half the
    // picture's width makes it 3 / 0.5 = 6.
    return numtext::toInt32(s0 / (double(area.width()) / pictureWidth));
}

float OverlayView::visibleNorthLat() const { return transform.pixelYToLat(area.top()); }
float OverlayView::visibleSouthLat() const { return transform.pixelYToLat(area.top() + area.height()); }
float OverlayView::visibleWestLon() const { return transform.pixelXToLon(area.left()); }
float OverlayView::visibleEastLon() const { return transform.pixelXToLon(area.left() + area.width()); }

} // namespace corvane
