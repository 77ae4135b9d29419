#pragma once
// The calls the chart's handlers make into parts of the program that are not built yet:
// routes, the passage calculation and AIS targets, one group each.
// Each is a std::function; an empty one does nothing (or answers "none"), which is what the
// chart does while that part is missing. When a part lands, its group becomes a seam in
// chart/windows/chart_seams.h and goes from here (docs/architecture.md, "How a subsystem
// plugs in").

#include <QString>
#include <functional>
#include <vector>

namespace corvane {

struct ChartPoint {
    float lat = 0;
    float lon = 0;
    QString name;
};

struct ChartHooks {
    struct Routes {
        // The current route's points 1..n as elements 0..n-1
        std::function<std::vector<ChartPoint>()> routePoints;
        // Lays the next route point as a Shift+click in route creation does (the snapped waypoint
        // when SnappedWaypointFound is -1, else this position): winds, leg, caption, route menus
        // and route list included. Answers false when the point is refused.
        std::function<bool(float lat, float lon)> addRoutePoint;
        // Moves route point `index` (from 1) to the position, clears its name, drops the computed
        // track and every point's course-to-steer construction.
        std::function<void(int index, float lat, float lon)> dragRoutePoint;
        // After a drag: the winds of every point looked up again for its arrival time (imported
        // wind only; failures fall back silently).
        std::function<void()> refreshRouteWindsAfterDrag;
        // Each leg's next position from the point after it.
        std::function<void()> relinkRouteLegs;
        // The last route point laid (LastPointLat, LastPointLon), also the start of a course-over-
        // ground calculation; the right press sets it to the cursor.
        std::function<ChartPoint()> lastPoint;
        std::function<void(float lat, float lon)> setLastPoint;
        // The route's length (nm) by plane sailing; also kept as RouteDistance.
        std::function<float()> routeTotalDistance;
        // Backspace: drops the last route point and the computed track.
        std::function<void()> undoLastRoutePoint;
        // Insert and Delete at a position.
        std::function<void(float lat, float lon)> insertMarkInRoute;
        std::function<void(float lat, float lon)> deleteNearestRoutePoint;
        // The route winds from the wind file for each point's arrival time (imported wind), with
        // the one-time coverage message.
        std::function<void()> refreshRouteWinds;
    } routes;

    struct Passage {
        // A calculation has reported progress (RouteCalcRunning = 1).
        std::function<bool()> routeCalcRunning;
        // Escape while a calculation ran: computed track and course-to-steer constructions cleared,
        // RouteCalcRunning 0; the route is kept.
        std::function<void()> clearComputedResults;
        // Escape otherwise: the route, its winds, names, counts, the leg being laid, the computed
        // results, the marked track point and the calculation kind emptied.
        std::function<void()> resetRouteAndPassage;
        // Escape otherwise, later: the working time back to now and the reference ports' tides and
        // summaries for it. Unset, the chart does this itself with the program clock and the tides.
        std::function<void()> resetWorkingTime;
        // The computed track is drawn (ShowComputedTrack = -1).
        std::function<bool()> computedTrackShown;
        // T: the working time of the computed-track point nearest the position, its label and the
        // cross-track error.
        std::function<void(float lat, float lon)> markNearestTrackPoint;
    } passage;

    struct Ais {
        // Entries 1.. of AISTargets as elements 0..
        std::function<std::vector<ChartPoint>()> aisTargets;
        // The modal "AIS Target Details" window for target `index` (from 1).
        std::function<void(int index)> showAisDetails;
        // Flips one display flag of target `index`: 0 details, 1 historical track, 2 predicted
        // track, 3 heading vector.
        std::function<void(int index, int flag)> flipAisFlag;
    } ais;
};

} // namespace corvane
