#include "chart/view_centring.h"

#include "platform/number_text.h"

#include <algorithm>

namespace corvane {

namespace {

// The start of a span of `span` centred on `at` along a side of `side`, held inside the side.
int centredStart(int at, int span, int side)
{
    const int start = numtext::toInt32(at - span / 2.0);
    return std::clamp(start, 0, std::max(0, side - span));
}

} // namespace

std::optional<QPoint> centredAreaOrigin(QPoint point, QSize area, QSize picture)
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= picture.width() || point.y() >= picture.height())
        return std::nullopt;
    return QPoint(centredStart(point.x(), area.width(), picture.width()),
                  centredStart(point.y(), area.height(), picture.height()));
}

} // namespace corvane
