#include "weather/wind_source.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"

#include <cmath>

namespace corvane {

int16_t WindSourceAfterGribToggle(int16_t useManualWind)
{
    return GribWindInUse(useManualWind) ? ManualWindSource : GribWindSource;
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
