#pragma once
// The current route and the state that goes with it, kept for the whole program: the chart
// lays, drags, inserts and deletes its points, the route windows replace it, the passage
// calculation writes its results into its legs, the overlays and exports read it.
//
// `CurrentRoute` keeps the layout the rest of the program knows: element 0 holds no point (its
// NextLat/NextLon hold the first point's position), points are elements 1 to n. Every table
// indexed by point (RoutePointWinds) grows and shrinks with the route, so a point's entry is
// always at the point's own index after an insert or a delete.
//
// The operations change only this state. Every one that changes the route's points (their
// number, order, positions, names or speeds) ends by calling the one change listener, so
// whatever shows the route (the main window's caption, status bar, route list and menus, the
// computed track of the old route) follows whichever command or window changed it. Fields of
// a point that only a calculation writes (its computed track, times, winds) are no change.

#include "foundation/config.h"
#include "routes/route_arrival.h"
#include "routes/route_leg.h"
#include "waypoints/gpx_point.h"
#include "waypoints/imported_route.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace corvane {

// The wind of the imported wind file at a place and time (the weather subsystem implements it).
class RouteWindSource {
public:
    virtual ~RouteWindSource() = default;
    // False when the file holds nothing within reach for that time. Asks the disk nothing.
    virtual bool LookupGribWind(float lat, float lon, int16_t dayOfYear, int16_t year, float hours, float& speed,
                                float& direction) = 0;
    // A number that moves on whenever the winds the source gives may have changed (another file
    // imported, the file written by another program): winds looked up before are stale then.
    // Asks the disk nothing: it says what the last lookAtFile() found.
    virtual uint64_t dataVersion() { return 0; }
    // Where a reader of the winds begins (the route winds' check, a leg's wind, the polar
    // speeds, the results' winds): the file looked at as it stands on the disk, once, and read
    // again when another program changed it. A source read from no file has nothing to look at.
    virtual void lookAtFile() {}
};

// How many route points took the file's wind, and how many the file does not cover (or whose
// arrival is unknown).
struct RouteWindCount {
    int found = 0;
    int missing = 0;
};

// A waypoint the chart snapped to.
struct SnappedWaypoint {
    float lat = 0;
    float lon = 0;
    QString name;
};

// The most points a route takes: beyond this a point is refused with a message, and a list of
// more points is refused whole (never cut).
constexpr int kMaxRoutePoints = 30000;
// "The route holds 50000 points; a route takes at most 30000. The current route is kept."
QString RouteTooLongText(size_t pointCount);

// What a change to the route touched: its points (number, order, position, speed), or only
// the names of unnamed points.
enum class RouteChange { Points, Names };

// "WAYPT" + the index with at least three digits: the name an unnamed point is saved under.
QString generatedPointName(int index);

class RouteService final : public ImportedRouteTarget {
public:
    RouteService(ConfigRecord& config, WindConfigRecord& wind);

    // ---- the state, under the names the whole program uses
    std::vector<RouteLeg> CurrentRoute = std::vector<RouteLeg>(1);
    RouteLeg CurrentLeg;
    int16_t RoutePointCount = 0;
    float RouteDistance = 0;
    float LastPointLat = 0;
    float LastPointLon = 0;
    // Entry k is the wind at point k; entry 0 belongs to no point.
    std::vector<RoutePointWind> RoutePointWinds = std::vector<RoutePointWind>(1);
    float LastGoodWindSpeed = 0;
    float LastGoodWindDirection = 0;
    int16_t GribWarningShown = 0;

    // The one listener told after every change to the route (after the outermost operation
    // when operations nest, once for a ChangeBatch).
    void setChangeListener(std::function<void(RouteChange)> listener) { m_listener = std::move(listener); }
    // A number that moves on with every change of the route's points told to the listener: a
    // result worked out over the route carries it, and is no result once it has moved on.
    uint64_t pointsGeneration() const { return m_pointsGeneration; }

    // Several operations that make one change: the listener is told once, when the outermost
    // batch ends, and only when something changed.
    class ChangeBatch {
    public:
        explicit ChangeBatch(RouteService& route) : m_route(route) { ++m_route.m_batchDepth; }
        ~ChangeBatch() { m_route.endBatch(); }
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        RouteService& m_route;
    };

    // The imported wind; null while there is none (every lookup then finds nothing).
    void setWindSource(RouteWindSource* source) { m_wind = source; }
    RouteWindSource* windSource() const { return m_wind; }

    // ---- reading the route (the passage calculation, overlays, exports and uploads)
    int pointCount() const { return int(CurrentRoute.size()) - 1; }
    int legCount() const { return pointCount() > 1 ? pointCount() - 1 : 0; }
    // Point k, 1 <= k <= pointCount().
    const RouteLeg& point(int k) const { return CurrentRoute.at(size_t(k)); }
    RouteLeg& point(int k) { return CurrentRoute.at(size_t(k)); }
    // The route's length by plane sailing, nautical miles.
    float TotalDistance() const;
    // The points as a point list (names as they are; unnamed points keep an empty name).
    PointList routePoints() const;
    // The points as a file keeps them: an unnamed point named by generatedPointName(k).
    PointList routePointsForSaving() const;
    // The manual wind of the settings as numbers (a text without a leading number reads 0).
    RoutePointWind manualWind() const;

    // ---- replacing the route
    // The points of `points` from `first` on become the route. Elements without a name (the
    // placeholder of an empty list) are no points and are left out. Every point gets the
    // settings' boat speed and the manual wind. More than kMaxRoutePoints points are refused
    // with RouteTooLongText and the route stays as it was (false).
    bool SetCurrentRoute(const PointList& points, size_t first = 0);
    // The text import's "Make This Route Current": each point's own name, position and speed
    // (a speed of 0 or less takes the settings' boat speed), no wind. Too many points are
    // refused as by SetCurrentRoute.
    void MakeImportedRouteCurrent(const std::vector<ImportedRoutePoint>& points) override;

    // ---- laying the route on the chart
    struct AddResult {
        bool added = false;      // false: refused (the message has been shown)
        bool first = false;      // the route's first point
        bool warnedGrib = false; // the wind file's coverage message was shown now
    };
    // The next point at the position, or at the snapped waypoint when there is one. The wind is
    // the manual wind, or with imported wind the file's wind at the arrival time (the last good
    // wind when it has none, with the coverage message once until the route is cleared).
    AddResult AddRoutePoint(float lat, float lon, const std::optional<SnappedWaypoint>& snapped,
                            const RouteWorkingTime& time);
    // A point at the position between the two points nearest it ("Points are anomalous - best
    // guess inserted" when those two are not neighbours). Computed data are dropped.
    void InsertMarkInRoute(float lat, float lon);
    // Removes the point nearest the position (the lower index on a tie); computed data dropped.
    void DeleteNearestRoutePoint(float lat, float lon);
    // Backspace: the last point is dropped, the point before it becomes the last point laid.
    void UndoLastRoutePoint();
    // Moves point `index` (from 1) to the position; its name goes (it is no longer the
    // waypoint it was), computed data are dropped. False for an index outside the route.
    bool DragRoutePoint(int index, float lat, float lon);
    // Point `index` (from 1) at the position under `name`, the point before it ending its leg
    // at that name; computed data dropped. False for an index outside the route.
    bool SetRoutePoint(int index, float lat, float lon, const QString& name);
    // The name of point `index`, the point before it ending its leg at that name (a change of
    // names only). False outside the route.
    bool SetPointName(int index, const QString& name);
    // The boat speed of point `index` (the leg starting there). False outside the route.
    bool SetPointBoatSpeed(int index, float boatSpeed);
    // Each leg's next position, range and bearing from the point after it.
    void RelinkRouteLegs();
    // The calculation window's leg edit: leg k (point k to point k + 1) takes the names and
    // positions of its two ends and the boat speed of its start; the leg before it ends at the
    // new start's name; the legs are linked again and the route's length worked out. False (and
    // nothing changed) for a k that starts no leg.
    struct LegEdit {
        QString startName, endName;
        float startLat = 0, startLon = 0, endLat = 0, endLon = 0;
        float boatSpeed = 0;
    };
    bool EditLeg(int k, const LegEdit& edit);
    // The points in reverse order; computed data dropped; with imported wind each point's wind
    // for its new arrival time (no message).
    void ReverseRoute(const RouteWorkingTime& time);
    // With imported wind: every point's wind from the file for its arrival time. The last good
    // wind starts as the manual wind, so the winds depend on the inputs alone (the time, the
    // points, the file, the manual wind), never on what was worked out before. A point the file
    // does not cover gets the manual wind in the winds table and the last good wind in its own
    // fields. When `warnOnce`, a point without wind shows the coverage message once until the
    // next clear or choice of the imported wind. False when some point had no wind in the file.
    bool RefreshRouteWinds(const RouteWorkingTime& time, bool warnOnce);
    // The same for every point whatever the source setting, the count of points found and
    // missing; no message.
    RouteWindCount WorkOutRouteWinds(const RouteWorkingTime& time);
    // The one check that keeps the winds at the route points right, run where they are read
    // (the chart's paint) and by the commands that change an input (the chart's redraw after
    // each): with imported wind, the winds are worked out again for `time` when any of their
    // inputs differs from the ones they were last worked out from (the working time, the route's
    // points, the wind file's data, the manual wind), and left alone otherwise, so a repaint
    // with nothing changed looks nothing up. `warnOnce` as for RefreshRouteWinds. True when
    // they were worked out now.
    bool FollowRouteWinds(const RouteWorkingTime& time, bool warnOnce);
    // The winds at the points are no longer the file's (the manual wind given): the next check
    // with imported wind works them out.
    void forgetRouteWindInputs() { m_windInputs.reset(); }
    // "Clear": the route, its winds and the leg being laid emptied; the last good wind back to
    // the manual wind.
    void ClearRoute();
    // Reset All: as Clear, and the last point laid forgotten.
    void ResetRouteAndPassageState();

    // Every leg's computed data forgotten (DriftCount 0, tracks emptied).
    void DropRouteComputedData();
    // The boat speed of the leg being laid and of every point.
    void SetRouteBoatSpeed(float boatSpeed);

    // The arrival time at point k counted from `time` (ArrivalAtPoint: each leg at the boat speed
    // of its start point). Missing when a leg before k has no speed.
    std::optional<RouteWorkingTime> arrivalAt(int k, const RouteWorkingTime& time) const;

    // Gives point k (1-based) wind `w`: its entry in the winds table and the point's own fields.
    void setPointWind(int k, const RoutePointWind& w);

private:
    void changed(RouteChange change);   // tells the listener now, or at the batch's end
    void endBatch();
    void notifyPending();
    std::function<void(RouteChange)> m_listener;
    int m_batchDepth = 0;
    std::optional<RouteChange> m_pending;
    uint64_t m_pointsGeneration = 0;

    void afterRebuild();                 // counts, length, links, winds table after a rebuild
    RouteLeg newPoint(float lat, float lon, const QString& name) const;

    ConfigRecord& m_config;
    WindConfigRecord& m_windSettings;
    RouteWindSource* m_wind = nullptr;
    // What the winds at the points were last worked out from; empty while they are not the
    // file's (the manual wind, a route just replaced).
    struct WindInputs {
        int16_t dayOfYear = 0;
        int16_t year = 0;
        float hours = 0;
        uint64_t points = 0;
        const RouteWindSource* source = nullptr;
        uint64_t data = 0;
        RoutePointWind manual;
        bool operator==(const WindInputs&) const = default;
    };
    std::optional<WindInputs> m_windInputs;
    WindInputs windInputs(const RouteWorkingTime& time) const;
    // No wind has been found in the file since the route was cleared: the last good wind is
    // the manual wind as the settings hold it now.
    bool m_lastGoodIsManual = true;
    RoutePointWind lastGoodWind();

public:
    // The wind a point without wind in the file takes from now on (the wind source commands
    // start it from the manual wind).
    void setLastGoodWind(float speed, float direction);

    // Every unnamed point (a name blank up to its first NUL) named "Waypt" + its number in the
    // route itself, the point before it taking the name as its NextName.
    void nameUnnamedPoints();
};

} // namespace corvane
