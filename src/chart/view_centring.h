#pragma once
// Where the chart view goes when it is centred on a point of the picture: the one rule every
// command that brings a position into view follows (the waypoint locator, the zoom keys at the
// mouse, the chart-stepping keys, stepping through a diamond file, following the boat in a
// replay or from a live fix).
//
// All values are picture pixels. The area keeps its size; the point goes to the area's centre
// (its left edge the point's column less half the width, rounded to the nearest pixel, halves
// to even), and near a picture edge the area is held at that edge with the point inside it.
// An area as wide (or as tall) as the picture, or wider, stands at column (row) 0.

#include <QPoint>
#include <QSize>
#include <optional>

namespace corvane {

// The top-left corner of an area of `area` size centred on `point` in a picture of `picture`
// size. None when the point lies outside the picture (no place on it to show): the view stays.
std::optional<QPoint> centredAreaOrigin(QPoint point, QSize area, QSize picture);

} // namespace corvane
