// Small helpers shared by the chart pane's mouse and key handlers (not part of its interface).
#pragma once

#include "chart/windows/chart_hooks.h"
#include "foundation/plane_sailing.h"
#include "platform/number_text.h"

#include <QString>
#include <vector>

namespace corvane::pane_detail {

inline float distanceNm(float lat1, float lon1, float lat2, float lon2)
{
    float d = 0, b = 0;
    DistanceAndBearing(lat1, lon1, lat2, lon2, d, b);
    return d;
}

// The positions a hook gives, none while the hook is not wired.
template <class T>
std::vector<ChartPoint> call(const T& fn)
{
    return fn ? fn() : std::vector<ChartPoint>{};
}

} // namespace corvane::pane_detail
