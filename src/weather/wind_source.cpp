/*
 * Fills the winds of a route from one of two sources and works out the setting that a switch
 * between them leads to. The manual path writes one wind to the route's table and to each point;
 * the file path hands the work to RouteService and passes back its counts.
 */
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
    // The table is grown to the length of CurrentRoute before k is used as an index, and never
    // shrunk here.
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
    routes.forgetRouteWindInputs();
}

GribRouteWindCount GiveRouteGribWind(RouteService& routes, const RouteWorkingTime& start)
{
    routes.GribWarningShown = 0;
    const RouteWindCount count = routes.WorkOutRouteWinds(start);
    return {count.found, count.missing};
}

} // namespace corvane
