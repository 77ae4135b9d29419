/*
 * Adds up the sailing time of the legs and turns the sum into a day, year and hour counted from
 * the start. LegSailingHours is the single source of a leg's time, for one point and for the whole
 * route alike. A leg without a usable speed makes the result missing for every point after it,
 * while the points before it keep their times.
 */
#include "routes/route_arrival.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"

#include <cmath>

namespace corvane {

namespace {

RouteWorkingTime after(const RouteWorkingTime& start, double hours)
{
    // Point 1 has zero hours and so gets the start time back exactly as given.
    if (hours <= 0)
        return start;
    const DayRollover r = FormatTimeWithDayRollover(start.dayOfYear, start.year, start.hours, float(hours));
    return {r.dayOfYear, r.year, r.hours};
}

} // namespace

std::optional<double> LegSailingHours(const RouteLeg& from, const RouteLeg& to)
{
    // Written as a negation so that a NaN speed is refused too; infinity needs the second test, or
    // the leg would take no time.
    if (!(from.BoatSpeed > 0.0f) || !std::isfinite(from.BoatSpeed))
        return std::nullopt;
    float distance = 0, bearing = 0;
    DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, distance, bearing);
    return double(distance) / double(from.BoatSpeed);
}

std::optional<double> SailingHoursToPoint(const std::vector<RouteLeg>& route, int k)
{
    const int n = route.empty() ? 0 : int(route.size()) - 1;
    if (k < 1 || k > n)
        return std::nullopt;
    double total = 0;
    // Leg i runs from point i to i + 1, so k = 3 adds legs 1 and 2, and k = 1 adds none and gives
    // 0.
    for (int i = 1; i < k; ++i) {
        const std::optional<double> leg = LegSailingHours(route[size_t(i)], route[size_t(i) + 1]);
        if (!leg)
            return std::nullopt;
        total += *leg;
    }
    return total;
}

std::optional<RouteWorkingTime> ArrivalAtPoint(const std::vector<RouteLeg>& route, int k,
                                               const RouteWorkingTime& start)
{
    const std::optional<double> hours = SailingHoursToPoint(route, k);
    if (!hours)
        return std::nullopt;
    return after(start, *hours);
}

std::vector<std::optional<RouteWorkingTime>> RouteArrivalTimes(const std::vector<RouteLeg>& route,
                                                               const RouteWorkingTime& start)
{
    // The running sum of SailingHoursToPoint, so a long route is not summed again per point.
    std::vector<std::optional<RouteWorkingTime>> times;
    // size() is unsigned: without the empty test, 0 - 1 would wrap to a huge count.
    const size_t n = route.empty() ? 0 : route.size() - 1;
    times.reserve(n);
    std::optional<double> total = 0.0;
    for (size_t k = 1; k <= n; ++k) {
        // Point 1 has no leg before it. Once `total` is missing it is never set again, so the
        // later points still get an entry, but an empty one.
        if (k >= 2 && total) {
            const std::optional<double> leg = LegSailingHours(route[k - 1], route[k]);
            total = leg ? std::optional<double>(*total + *leg) : std::nullopt;
        }
        times.push_back(total ? std::optional<RouteWorkingTime>(after(start, *total)) : std::nullopt);
    }
    return times;
}

} // namespace corvane
