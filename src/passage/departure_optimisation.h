#pragma once
// The search for the best time to leave on the current route, apart from the sailing itself
// (departure_sweep.h): the departure windows the user picks from and every text a run leaves
// behind (the leg lines, the header, one line per departure, the route details and the
// reference ports' tides).
//
// Plain functions over values. The boat-speed check before a run is CheckLegSpeeds
// (route_calculation.h).

#include "routes/route_leg.h"
#include "passage/passage_streams.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

// One departure window: whole hours from `firstHour` to `lastHour`, both included.
struct DepartureSlot {
    QString control;   // the option button's name
    QString caption;
    int firstHour = 0;
    int lastHour = 0;
    int departures() const { return lastHour - firstHour + 1; }
};

// The five windows in the order of their buttons. The third starts at 12:00 although its
// caption reads 13:00, so neighbouring windows overlap by two hours.
const std::array<DepartureSlot, 5>& DepartureSlots();
// The window (0 to 3) offered for a working time of day: up to 07:00 the first, up to 14:00
// the second, up to 19:00 the third, later the fourth. The full day is never offered.
int PreselectedDepartureSlot(float hours);

// The four lines of leg i (from point i to point i + 1) as the window lists them and the
// route details repeat them: from, to, speed with range and bearing, and an empty line.
QStringList OptimiseLegLines(const RouteLeg& from, const RouteLeg& to);

// The lines a run starts its results with; `dateLine` is the third of them.
QString OptimiseDateLine(int16_t dayOfYear, int16_t year);
QStringList OptimiseHeaderLines(const QString& dateLine);

// The warning that replaces the second line of the results when some departure cannot reach
// one of its waypoints (its line says which leg, DepartureResultLine).
QString DeparturesNotAchievedWarning();

// The lines after the departures: the route's length, the leg lines of every leg, and each
// reference port's high and low waters.
QStringList OptimiseRouteDetailLines(const std::vector<RouteLeg>& route, float routeDistance,
                                     const std::vector<ReferencePortTides>& ports);

// The lines of the optimisation text window that its "Exit" hands to the main window's route
// list: the first, second, fourth and fifth are dropped (those of them there are), the third
// and the lines from the sixth on stay in order.
QStringList RouteListHandOver(const QStringList& lines);

} // namespace corvane
