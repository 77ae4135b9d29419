#include "weather/wind_source.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"

#include <cmath>

namespace corvane {

int16_t WindSourceAfterGribToggle(int16_t useManualWind)
{
    return GribWindInUse(useManualWind) ? ManualWindSource : GribWindSource;
}

std::vector<std::optional<RouteWorkingTime>> RouteArrivalTimes(const std::vector<RouteLeg>& route,
                                                               const RouteWorkingTime& start)
{
    std::vector<std::optional<RouteWorkingTime>> times;
    const size_t n = route.empty() ? 0 : route.size() - 1;
    times.reserve(n);
    double sailing = 0;
    bool known = true;
    for (size_t i = 1; i <= n; ++i) {
        if (i >= 2 && known) {
            const RouteLeg& from = route[i - 1];
            const RouteLeg& to = route[i];
            if (!(from.BoatSpeed > 0.0f) || !std::isfinite(from.BoatSpeed)) {
                known = false;
            } else {
                float d = 0, b = 0;
                DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, d, b);
                sailing += double(d) / double(from.BoatSpeed);
            }
        }
        if (!known) {
            times.emplace_back(std::nullopt);
        } else if (sailing <= 0) {
            times.emplace_back(start);
        } else {
            const DayRollover r = FormatTimeWithDayRollover(start.dayOfYear, start.year, start.hours, float(sailing));
            times.emplace_back(RouteWorkingTime{r.dayOfYear, r.year, r.hours});
        }
    }
    return times;
}

namespace {

void setWindTableEntry(RouteService& routes, int k, const RoutePointWind& w)
{
    if (routes.RoutePointWinds.size() < routes.CurrentRoute.size())
        routes.RoutePointWinds.resize(routes.CurrentRoute.size());
    routes.RoutePointWinds[size_t(k)] = w;
}

} // namespace

void GiveRouteManualWind(RouteService& routes)
{
    const RoutePointWind manual = routes.manualWind();
    for (int k = 1; k <= routes.pointCount(); ++k) {
        setWindTableEntry(routes, k, manual);
        routes.point(k).WindSpeed = manual.speed;
        routes.point(k).WindDirection = manual.direction;
    }
}

GribRouteWindCount GiveRouteGribWind(RouteService& routes, const RouteWorkingTime& start)
{
    GribRouteWindCount count;
    const RoutePointWind manual = routes.manualWind();
    routes.GribWarningShown = 0;
    routes.setLastGoodWind(manual.speed, manual.direction);
    const auto arrivals = RouteArrivalTimes(routes.CurrentRoute, start);
    RouteWindSource* source = routes.windSource();
    for (int k = 1; k <= routes.pointCount(); ++k) {
        const std::optional<RouteWorkingTime>& at = arrivals[size_t(k - 1)];
        RouteLeg& point = routes.point(k);
        float speed = 0, direction = 0;
        if (at && source && source->LookupGribWind(point.Lat, point.Lon, at->dayOfYear, at->year, at->hours, speed, direction)) {
            ++count.found;
            setWindTableEntry(routes, k, {speed, direction});
            point.WindSpeed = speed;
            point.WindDirection = direction;
            routes.setLastGoodWind(speed, direction);
        } else {
            ++count.missing;
            setWindTableEntry(routes, k, manual);
            point.WindSpeed = routes.LastGoodWindSpeed;
            point.WindDirection = routes.LastGoodWindDirection;
        }
    }
    return count;
}

} // namespace corvane
