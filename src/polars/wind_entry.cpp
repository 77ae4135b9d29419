/*
 * Puts a wind on the points of a route and derives leg speeds from it. The wind is either the one
 * entered by hand or the one a wind file gives for a point's position and arrival time, and it is
 * stored through setPointWind. Points count from 1, and leg i runs from point i to point i + 1.
 * CalcRouteSpeedsFromPolar must go through the legs in order, because each speed it sets moves the
 * time at which the next point is reached, and so the wind looked up there.
 */
#include "polars/wind_entry.h"

#include "routes/route_leg_text.h"

#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "polars/polar_service.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Point k's wind, in both places the program keeps it. The winds table grows with the route, so
// a point of a long route always has its entry.
void setPointWind(RouteService& routes, int k, const RoutePointWind& wind)
{
    // A point outside the route is ignored without a word, so callers need not check the range.
    if (k < 1 || k > routes.pointCount())
        return;
    if (routes.RoutePointWinds.size() < routes.CurrentRoute.size())
        routes.RoutePointWinds.resize(routes.CurrentRoute.size());
    // k is the index itself, without a shift, so entry 0 is never written here.
    routes.RoutePointWinds[size_t(k)] = wind;
    routes.point(k).WindSpeed = wind.speed;
    routes.point(k).WindDirection = wind.direction;
}

} // namespace

// A value that was not valid in the configuration leaves the one in `state` as it was, and the
// points are filled from `state` in either case.
void ApplyStartUpWind(const ConfigLoadResult& loaded, WindEntryState& state, RouteService& routes)
{
    if (loaded.trueWindSpeedValid)
        state.TrueWindSpeed = loaded.trueWindSpeed;
    if (loaded.trueWindDirectionValid)
        state.TrueWindDirection = loaded.trueWindDirection;
    // A short route has fewer points than kStartUpWindPoints, so the smaller number ends the loop.
    const int last = std::min(kStartUpWindPoints, routes.pointCount());
    for (int k = 1; k <= last; ++k)
        setPointWind(routes, k, {state.TrueWindSpeed, state.TrueWindDirection});
}

const std::array<WindOption, 17>& CompassPointOptions()
{
    static const std::array<WindOption, 17> options = {{
        {"Index 0 unused", false},
        {"North", true},
        {"NNE", false},
        {"North East", true},
        {"ENE", false},
        {"EAST", true},
        {"ESE", false},
        {"South East", true},
        {"SSE", false},
        {"South", true},
        {"SSW", false},
        {"South West", true},
        {"WSW", false},
        {"WEST", true},
        {"WNW", false},
        {"North West", true},
        {"NNW", false},
    }};
    return options;
}

// The index is the force number itself, so Force 0 needs no unused entry before it.
const std::array<WindOption, 8>& ForceOptions()
{
    static const std::array<WindOption, 8> options = {{
        {"Force 0", false},
        {"Force 1", false},
        {"Force 2", false},
        {"Force 3", false},
        {"Force 4", false},
        {"Force 5", false},
        {"Force 6", false},
        {"Force 7", false},
    }};
    return options;
}

QStringList WindRouteListLines(const RouteService& routes)
{
    QStringList lines;
    // A route of n points has n - 1 legs; with one point or none the list stays empty.
    for (int i = 1; i < routes.pointCount(); ++i)
        lines << RouteLegLines(RouteLegTextOf(routes.point(i), routes.point(i + 1)), RouteLegStyle::WindEntry);
    return lines;
}

// The wind depends on the arrival time at point n, so that is worked out first; without one the
// route is left unchanged and `out` keeps its defaults. Otherwise `out.kind` tells where the
// stored wind came from.
LegWindOutcome SetLegWind(RouteService& routes, int n, int16_t useManualWind, float trueWindSpeed,
                          float trueWindDirection, const RouteWorkingTime& start)
{
    LegWindOutcome out;
    const std::optional<RouteWorkingTime> arrival = routes.arrivalAt(n, start);
    if (!arrival)
        return out;
    const RouteWorkingTime& at = *arrival;
    out.arrival = at;
    if (!GribWindInUse(useManualWind)) {
        out.kind = LegWindOutcome::Manual;
        out.wind = {trueWindSpeed, trueWindDirection};
    } else {
        float speed = 0, direction = 0;
        RouteWindSource* file = routes.windSource();
        if (file)
            file->lookAtFile();
        const RouteLeg& p = routes.point(n);
        // A missing wind source and a failed lookup end in the same branch, which falls back on
        // the route's manual wind.
        if (file && file->LookupGribWind(p.Lat, p.Lon, at.dayOfYear, at.year, at.hours, speed, direction)) {
            out.kind = LegWindOutcome::FromFile;
            out.wind = {speed, direction};
        } else {
            // Nothing within reach: never a far-off record or the file's "missing" marker.
            out.kind = LegWindOutcome::NotInFile;
            out.wind = routes.manualWind();
        }
    }
    setPointWind(routes, n, out.wind);
    return out;
}

// Stops at the first leg that fails and names it in `out`. Winds and speeds already set on earlier
// legs are not taken back here, so a failed call can leave the route partly changed.
PolarRouteSpeeds CalcRouteSpeedsFromPolar(RouteService& routes, PolarService& polars, float closestSailingAngle,
                                          int16_t useManualWind, float trueWindSpeed, float trueWindDirection,
                                          const RouteWorkingTime& start, const std::function<void(int leg)>& notCovered)
{
    RouteService::ChangeBatch batch(routes); // the route list follows once, when every leg has its speed
    PolarRouteSpeeds out;
    // Fills in the failure and returns a copy of `out`, so each error exit is a single return.
    auto fail = [&out](int leg, const QString& why) {
        out.ok = false;
        out.failedLeg = leg;
        out.why = why;
        return out;
    };
    // The wind file as it stands, once for every leg.
    if (RouteWindSource* file = routes.windSource(); file && GribWindInUse(useManualWind))
        file->lookAtFile();
    for (int i = 1; i < routes.pointCount(); ++i) {
        // When the boat leaves point i: after the legs before it at the speeds just set.
        const std::optional<RouteWorkingTime> at = routes.arrivalAt(i, start);
        if (!at)
            return fail(i, QStringLiteral("no time at the start of the leg"));
        RoutePointWind wind{trueWindSpeed, trueWindDirection};
        if (GribWindInUse(useManualWind)) {
            float speed = 0, direction = 0;
            RouteWindSource* file = routes.windSource();
            const RouteLeg& p = routes.point(i);
            if (file && file->LookupGribWind(p.Lat, p.Lon, at->dayOfYear, at->year, at->hours, speed, direction)) {
                wind = {speed, direction};
            } else {
                // A point outside the file does not stop the calculation; the caller only hears of
                // the leg through `notCovered`, if it gave one.
                wind = routes.manualWind();
                if (notCovered)
                    notCovered(i);
            }
        }
        // Stored before the speed is known, so the point has its wind even when the polar then
        // fails for this leg.
        setPointWind(routes, i, wind);

        const RouteLeg& from = routes.point(i);
        const RouteLeg& to = routes.point(i + 1);
        float distance = 0, bearing = 0;
        DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, distance, bearing);
        const BoatSpeedEstimate e = polars.CalcRouteElement(wind.speed, wind.direction, bearing, closestSailingAngle);
        if (!e.ok())
            return fail(i, e.error);
        // The speed as the list shows it; a leg the polar gives no way on cannot be sailed.
        const float v = float(numtext::roundHalfAway(e.speed, 1));
        // Tested after rounding: 0.04 kn becomes 0.0 and is refused. Writing !(v > 0) also catches
        // NaN, which v <= 0 would let through.
        if (!(v > 0) || !std::isfinite(v))
            return fail(i, QStringLiteral("the polar gives no boat speed for %1 kn from %2°T on a heading of %3°T")
                               .arg(numtext::singleLocaleText(wind.speed), numtext::singleLocaleText(wind.direction),
                                    numtext::formatLocale(numtext::roundHalfEven(bearing), QStringLiteral("000"))));
        // Has to happen inside the loop, since the next call of arrivalAt counts on this leg's
        // speed.
        routes.SetPointBoatSpeed(i, v);
    }
    return out;
}

// The last point has no leg leaving it, so its speed is not touched. The batch groups the changes
// as in CalcRouteSpeedsFromPolar.
void ResetLegSpeeds(RouteService& routes, float boatSpeed)
{
    RouteService::ChangeBatch batch(routes);
    for (int i = 1; i < routes.pointCount(); ++i)
        routes.SetPointBoatSpeed(i, boatSpeed);
}

// `bearing` is written only when the result is true, so a caller must test the result before using
// it.
bool CurrentLegBearing(const RouteLeg& currentLeg, float& bearing)
{
    if (currentLeg.Lon == 0.0f)
        return false;
    // A start without a destination has no heading (it would point at 0N 0E).
    if (currentLeg.NextLat == 0.0f && currentLeg.NextLon == 0.0f)
        return false;
    // Needed only because DistanceAndBearing returns both values; the distance is dropped.
    float distance = 0;
    DistanceAndBearing(currentLeg.Lat, currentLeg.Lon, currentLeg.NextLat, currentLeg.NextLon, distance, bearing);
    return true;
}

} // namespace corvane
