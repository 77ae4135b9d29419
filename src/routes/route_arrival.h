#pragma once
// When the boat reaches each route point in still water, counted from a working time: the one
// rule for every caller that needs a point's arrival (the wind of a point laid on the chart,
// the wind file's winds for the whole route, the wind entry's leg click, the route list).
// A leg is sailed at the boat speed of the point it starts from; the passage calculation sails
// each leg at that speed too, so with no stream the two agree.

#include "routes/route_leg.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// The working time the arrival times of the route points are counted from.
struct RouteWorkingTime {
    int16_t dayOfYear = 1;
    int16_t year = 2000;
    float hours = 0;
};

// Still-water hours of the leg from `from` to `to` at the boat speed of `from`. Missing when
// that speed is 0, negative or not a number: the leg never ends.
std::optional<double> LegSailingHours(const RouteLeg& from, const RouteLeg& to);

// Hours from leaving point 1 to reaching point k of `route` (element 0 holds no point), each leg
// by LegSailingHours. Missing when k is not a point of the route or a leg before it has no speed.
std::optional<double> SailingHoursToPoint(const std::vector<RouteLeg>& route, int k);

// The arrival time at point k, leaving point 1 at `start` (SailingHoursToPoint; the day and
// year roll over past midnight and the year's end).
std::optional<RouteWorkingTime> ArrivalAtPoint(const std::vector<RouteLeg>& route, int k,
                                               const RouteWorkingTime& start);

// The arrival times at points 1 to n, in order (entry k - 1 is point k), the same times as
// ArrivalAtPoint gives point by point. From a leg without speed on, the arrivals are missing.
std::vector<std::optional<RouteWorkingTime>> RouteArrivalTimes(const std::vector<RouteLeg>& route,
                                                               const RouteWorkingTime& start);

} // namespace corvane
