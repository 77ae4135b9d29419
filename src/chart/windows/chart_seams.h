#pragma once
// What the chart pane needs of the subsystems it draws and picks, one small interface each.
// The program's implementations are made where the program is wired (app/windows/
// program_parts.h); tests give fakes.

#include "chart/windows/chart_hooks.h"

#include <cstdint>
#include <vector>

namespace corvane {

// A diamond of the second diamond file: its place and its record's number in the file (the
// records the file's reader refused are not among them, so the numbers can skip).
struct SecondDiamondPoint {
    float lat = 0;
    float lon = 0;
    int recordNo = 0;
};

// The tidal streams: the area's diamonds, their data window and the second diamond file the
// Tools keys look through.
class ChartStreams {
public:
    virtual ~ChartStreams() = default;
    // Positions of the area's tidal diamonds (entries 1.. of Diamond as elements 0..).
    virtual std::vector<ChartPoint> diamonds() const = 0;
    // The modal "Tidal Diamond Data" window for the diamond nearest CursorLat/CursorLon.
    virtual void showDiamondInfo() = 0;
    // F8: choose a second diamond file and load it; SecondDiamondFileName and
    // SecondDiamondIndex change only when a file was loaded.
    virtual void chooseSecondDiamondFile() = 0;
    // F11: the second file's diamonds (entries 1..n as elements 0..n-1).
    virtual std::vector<SecondDiamondPoint> secondDiamonds() const = 0;
    // F12: entry `index` (from 1) of the second file appended to Diamond.
    virtual void appendSecondDiamond(int index) = 0;
};

// The waypoints: the current waypoint file's points the chart draws, snaps to and picks.
class ChartWaypoints {
public:
    virtual ~ChartWaypoints() = default;
    // The current waypoint file's points, in list order (index from 0).
    virtual std::vector<ChartPoint> waypoints() const = 0;
    // Moves waypoint `index` of the current list (in memory; the file is not rewritten).
    virtual void MoveWaypoint(int index, float lat, float lon) = 0;
    // The modal "Mouse Input" window for a new waypoint at the position.
    virtual void showMouseInput(float lat, float lon) = 0;
    // Removes the waypoint nearest the position from the current file, rewrites the file.
    virtual void DeleteNearestWaypoint(float lat, float lon) = 0;
    // Reads the current waypoint file again; false (after its message) when it could not be read
    // whole.
    virtual bool LoadCurrentWaypoints() = 0;
};

// The tide window: a tide port picked on the chart ("Tidal Height Prediction", a double-click
// near a port) opens it on that port.
class ChartTideWindow {
public:
    virtual ~ChartTideWindow() = default;
    // The modal tide window for port record `pickedPortIndex` (from 1) of the area's ports
    // file; returns when the window has closed.
    virtual void showTideWindow(int16_t pickedPortIndex) = 0;
};

// The AIS targets: what the chart picks from the target table and opens for a target.
class ChartAis {
public:
    virtual ~ChartAis() = default;
    // Positions of the targets (entries 1.. of AISTargets as elements 0..).
    virtual std::vector<ChartPoint> aisTargets() const = 0;
    // The modal "AIS Target Details" window for target `index` (from 1): SelectedAISTarget.
    virtual void showAisDetails(int index) = 0;
    // Flips one display flag of target `index`: 0 details, 1 historical track, 2 predicted
    // track, 3 heading vector.
    virtual void flipAisFlag(int index, int flag) = 0;
};

// The routes: the current route the chart lays, drags, inserts into and deletes from.
class ChartRoutes {
public:
    virtual ~ChartRoutes() = default;
    // The current route's points 1..n as elements 0..n-1.
    virtual std::vector<ChartPoint> routePoints() const = 0;
    // Lays the next route point as a Shift+click in route creation does (the snapped waypoint
    // when SnappedWaypointFound is -1, else this position): winds, leg, caption, route menus
    // and route list included. False when the point is refused.
    virtual bool AddRoutePoint(float lat, float lon) = 0;
    // Moves route point `index` (from 1) to the position, clears its name, drops the computed
    // track and every point's course-to-steer construction. The route's change notification
    // redraws the chart (the pane does not redraw after it).
    virtual void DragRoutePoint(int index, float lat, float lon) = 0;
    // After a drag: the winds of every point looked up again for its arrival time (imported
    // wind only; failures fall back silently).
    virtual void RefreshRouteWindsAfterDrag() = 0;
    // Each leg's next position from the point after it.
    virtual void RelinkRouteLegs() = 0;
    // The last route point laid (LastPointLat, LastPointLon); the right press sets it.
    virtual ChartPoint lastPoint() const = 0;
    virtual void setLastPoint(float lat, float lon) = 0;
    // The route's length (nm) by plane sailing; also kept as RouteDistance.
    virtual float RouteTotalDistance() = 0;
    // Backspace: drops the last route point and the computed track.
    virtual void UndoLastRoutePoint() = 0;
    // Insert and Delete at a position; the counts, length and tables follow.
    virtual void InsertMarkInRoute(float lat, float lon) = 0;
    virtual void DeleteNearestRoutePoint(float lat, float lon) = 0;
    // The route winds from the wind file for each point's arrival time (imported wind), with
    // the one-time coverage message.
    virtual void RefreshRouteWinds() = 0;
    // The chart's full reset (Esc): the route, its winds and the leg being laid emptied.
    virtual void ResetRouteAndPassageState() = 0;
};

// The passage calculation: what the chart's Escape and T keys ask of its results.
class ChartPassage {
public:
    virtual ~ChartPassage() = default;
    // A calculation has run and its drift display is live (RouteCalcRunning = 1).
    virtual bool RouteCalcRunning() const = 0;
    // Escape while a calculation ran: the computed track and every point's course-to-steer
    // construction cleared, RouteCalcRunning 0; the route is kept.
    virtual void ClearComputedResults() = 0;
    // Escape otherwise: the computed results and the calculation kind emptied (the route's own
    // part is the routes' ResetRouteAndPassageState).
    virtual void ResetPassageState() = 0;
    // Escape otherwise, later: the working time back to now and the reference ports' tides and
    // summaries for it.
    virtual void ResetWorkingTime() = 0;
    // The computed track is drawn (ShowComputedTrack = -1).
    virtual bool ComputedTrackShown() const = 0;
};

// The track animation: the T key marks a point of the computed track.
class ChartAnimation {
public:
    virtual ~ChartAnimation() = default;
    // T: the computed-track point nearest the position is marked with its time, its date and
    // the cross-track error, the working time goes there, and the animation goes on from it.
    virtual void MarkNearestTrackPoint(float lat, float lon) = 0;
};

} // namespace corvane
