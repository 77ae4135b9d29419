#pragma once
// The calls the chart's handlers make into parts of the program that are built on their own:
// waypoints, routes, the passage calculation, the tide window, tidal streams, AIS targets.
// Each is a std::function; an empty one does nothing (or answers "none"), so the chart works
// alone and each part plugs its own operation in when it is there.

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
    // ---- Waypoints: the current waypoint file's points, in list order (index from 0)
    std::function<std::vector<ChartPoint>()> waypoints;
    // Moves waypoint `index` of the current list (in memory; the file is not rewritten).
    std::function<void(int index, float lat, float lon)> moveWaypoint;
    // The modal "Mouse Input" window for a new waypoint at CursorLat/CursorLon.
    std::function<void()> showMouseInput;
    // Removes the waypoint nearest the position from the current file, rewrites the file.
    std::function<void(float lat, float lon)> deleteNearestWaypoint;
    std::function<void()> loadCurrentWaypoints;

    // ---- Routes: the current route's points 1..n as elements 0..n-1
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

    // ---- Passage calculation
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

    // ---- Tide window and tidal streams
    // The modal tide window for PickedPortIndex.
    std::function<void()> showTideWindow;
    // Positions of the area's tidal diamonds (entries 1.. of Diamond as elements 0..).
    std::function<std::vector<ChartPoint>()> diamonds;
    // The modal "Tidal Diamond Data" window (takes the diamond nearest CursorLat/CursorLon).
    std::function<void()> showDiamondInfo;
    // F8: choose a second diamond file and load it, setting SecondDiamondFileName and
    // SecondDiamondIndex 0 only when a file was loaded (nothing changes when the choice is
    // cancelled); F11 reads its positions (entries 1..n as elements 0..n-1); F12 appends entry
    // `index` (from 1) to Diamond.
    std::function<void()> chooseSecondDiamondFile;
    std::function<std::vector<ChartPoint>()> secondDiamonds;
    std::function<void(int index)> appendSecondDiamond;

    // ---- AIS targets (entries 1.. of AISTargets as elements 0..)
    std::function<std::vector<ChartPoint>()> aisTargets;
    // The modal "AIS Target Details" window for target `index` (from 1).
    std::function<void(int index)> showAisDetails;
    // Flips one display flag of target `index`: 0 details, 1 historical track, 2 predicted
    // track, 3 heading vector.
    std::function<void(int index, int flag)> flipAisFlag;
};

} // namespace corvane
