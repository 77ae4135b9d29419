#pragma once
// The calls the chart's handlers make into parts of the program that are not built yet:
// routes and the passage calculation, one group each.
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
};

} // namespace corvane
