#pragma once
// What a layer needs of the view it draws into: the chart transform (position <-> picture
// pixel), where the picture lies in the painter's target (zoom and scroll), the displayed part
// of the picture, the target's size and the pass's flags. The same view serves the screen, a
// print and a screen copy: whoever owns the painter fills it in.

#include "chart/chart_transform.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace corvane {

struct OverlayView {
    // Position <-> chart picture pixel of the chart shown.
    ChartTransform transform;
    // Picture pixel -> target pixel: target = picture * scale + origin.
    double scale = 1.0;
    QPointF origin;
    // The part of the picture shown, in picture pixels (Left, Top, Width, Height).
    QRect area;
    // The painter's target size in pixels (W, H).
    QSize target;
    // Width of the whole chart picture in pixels.
    int pictureWidth = 0;
    // Height of the screen in pixels: the own boat's symbol is a fixed fraction of it, the same
    // at every zoom.
    int screenHeightPixels = 768;
    // A mouse button is held on the chart: the heavy layers (boundaries, streams, ports, wind,
    // AIS, tracks) are left out until it is released.
    bool mouseDown = false;

    // A view of `area` of a picture drawn to fill `target` (the benchmark, prints and tests).
    static OverlayView forPicture(const ChartTransform& transform, QSize picture, QRect area, QSize target);

    // Picture pixel -> target pixel, unrounded.
    QPointF pictureToTarget(QPointF picturePoint) const { return picturePoint * scale + origin; }
    // Position -> target pixel, whole numbers: picture column and row through the transform,
    // then the picture-to-target conversion rounded to the nearest pixel (halves to even).
    QPoint toClient(float lat, float lon) const;
    // Strictly inside the calibrated rectangle of the chart (on an edge is off the chart).
    bool onChart(float lat, float lon) const;
    // Strictly inside the target: 0 < x < W and 0 < y < H.
    bool insideTarget(QPoint p) const;
    // The target pixels the chart picture is drawn on: the displayed area's place in the target,
    // within the target (the whole target when no area is known).
    QRect drawnArea() const;
    // The size of the pass's own marks and the route circles: 0.3 % of the target's width at a
    // zoom showing the picture's whole width, growing as the view zooms in.
    int circleSize() const;

    // The displayed area's limits in degrees.
    float visibleNorthLat() const;
    float visibleSouthLat() const;
    float visibleWestLon() const;
    float visibleEastLon() const;
};

} // namespace corvane
