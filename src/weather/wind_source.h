#pragma once
// Where the winds at the route points come from: the manual wind (the typed-in true wind of
// the wind settings) or the wind file, looked up at each point's position and estimated
// arrival time. `Config.UseManualWind` holds the choice, read by `GribWindInUse` (foundation/config.h): 0 the
// wind file, any other value manual.

#include "foundation/config.h"
#include "routes/route_service.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

constexpr int16_t ManualWindSource = -1;
constexpr int16_t GribWindSource = 0;

// The setting after "&Use GRIB Wind Speed and Direction", which switches between the two: from
// the wind file back to the manual wind, from anything else to the wind file. It is decided on
// the setting itself, so it flips the right way even when another window changed the setting.
int16_t WindSourceAfterGribToggle(int16_t useManualWind);

// Every route point, in the route's wind table and in its own wind fields, takes the manual wind.
void GiveRouteManualWind(RouteService& routes);

struct GribRouteWindCount {
    int found = 0;   // points that took the file's wind
    int missing = 0; // points the file does not cover (or whose arrival is unknown)
};
// Every route point takes the wind file's wind at its arrival time. The last good wind starts
// as the manual wind and the coverage message is allowed again. A point the file does not cover
// gets the manual wind in the route's wind table and the last good wind in its own wind fields;
// no message is shown.
GribRouteWindCount GiveRouteGribWind(RouteService& routes, const RouteWorkingTime& start);

} // namespace corvane
