#pragma once
// The wind entry's program-wide state and the work behind the wind entry window ("Wind
// Calculation") that is no drawing: the typed-in true wind kept between openings, the options'
// tables, the route list's lines, the hours to a route point, the wind a leg click gives a point
// and the default leg speeds. The window (polars/windows/frm_wind.h) shows and reads boxes and
// calls these.

#include "foundation/config.h"
#include "routes/route_leg.h"
#include "routes/route_service.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <cstdint>

namespace corvane {

class PolarService;

// Which window opened the wind entry (WindCallerMode).
constexpr int16_t kWindCallerSingleLeg = 1;        // the single-leg set-up
constexpr int16_t kWindCallerCourseOverGround = 2; // the course-over-ground leg set-up
constexpr int16_t kWindCallerRouteCalculation = 3; // the route calculation

// What the wind entry window takes in its boxes: one range a box, used by its check and named by
// its refusal. The wind boxes' ranges lie within their wind settings fields' (kWind... beside the
// record), so what the window takes is always stored and read back.
inline constexpr FieldRange kWindEntrySpeed{"true wind speed", 0, 40, "knots"};
inline constexpr FieldRange kWindEntryDirection = kWindTrueDirectionText;
inline constexpr FieldRange kWindEntryHeading{"boat heading", 0, 359, "degrees true"};
static_assert(kWindEntrySpeed.lo >= kWindTrueSpeedText.lo && kWindEntrySpeed.hi <= kWindTrueSpeedText.hi);

// The wind entry's state, kept for the whole run (owned where the program is wired).
struct WindEntryState {
    float TrueWindSpeed = 0;     // knots: the typed-in true wind as a number
    float TrueWindDirection = 0; // degrees true
    int16_t LastTackSide = 0;    // tack of the last "Estimate Boat Speed": 1 port, 2 starboard, 0 none yet
    int16_t WindCallerMode = 0;  // the window that opened the wind entry last (1, 2, 3; 0 none yet)
};

// The route points the start-up load gives the typed-in wind (entries 1 to 25 of RoutePointWinds).
constexpr int kStartUpWindPoints = 25;

// The start-up load's typed-in wind: TrueWindSpeed and TrueWindDirection take the numbers the
// wind settings hold (a text holding no number leaves its value as it was), and so do the winds
// of route points 1 to 25 that the route has (RoutePointWinds and each point's wind fields).
void ApplyStartUpWind(const ConfigLoadResult& loaded, WindEntryState& state, RouteService& routes);

// One option of the wind entry's two option groups: its caption and whether it is captioned in
// bold (the eight principal compass points). The text an option puts into its box is the
// weather's (weather/wind_scale.h: CompassPointDirectionText, ForceSpeedText).
struct WindOption {
    const char* caption;
    bool principal;
};
// The compass points 0 to 16: 0 is the hidden option that names no point (it writes nothing).
const std::array<WindOption, 17>& CompassPointOptions();
// The Force options 0 to 7.
const std::array<WindOption, 8>& ForceOptions();

// The route list: four lines for each leg i = 1 to n - 1 ("From   :", "To      :", the speed, the
// range and the bearing, then an empty line); empty for a route of fewer than two points.
QStringList WindRouteListLines(const RouteService& routes);
// The leg (from 1) a list line (from 0) belongs to.
inline int WindLegOfListLine(int line) { return line / 4 + 1; }

// What a leg click did to point n's wind.
struct LegWindOutcome {
    enum Kind {
        Failed,    // no arrival time (a leg before n without speed) or no such point: nothing changed
        Manual,    // the typed-in wind
        FromFile,  // the wind file's wind at the arrival time
        NotInFile, // the wind file has no wind within reach then: the saved typed-in wind instead
    };
    Kind kind = Failed;
    RoutePointWind wind;
    RouteWorkingTime arrival;  // when point n is reached
};

// A leg click: gives route point n its wind. With the typed-in wind (useManualWind not 0) that is
// (trueWindSpeed, trueWindDirection); with the wind file (useManualWind 0) the file's wind at the
// point when the boat reaches it, leaving `start` (RouteService::arrivalAt), and when the file holds
// none within reach then (or there is no file) the typed-in wind the settings hold. The wind goes
// into RoutePointWinds(n) and the point's WindSpeed and WindDirection.
LegWindOutcome SetLegWind(RouteService& routes, int n, int16_t useManualWind, float trueWindSpeed,
                          float trueWindDirection, const RouteWorkingTime& start);

// "Calculate Boat Speed From Polar Plot": every leg i in turn, from the first, gets the wind at
// its start point when the boat gets there and the polar's boat speed for that wind on the leg's
// bearing. The time at point i comes from the speeds just worked out for the legs before it.
// The wind is the typed-in (trueWindSpeed, trueWindDirection) when useManualWind is not 0;
// with the wind file (0) it is the file's wind within reach, or else the saved typed-in wind,
// and `notCovered` is told the leg. The wind goes into RoutePointWinds(i) and the point's wind
// fields, the speed (to one decimal, as the list shows it) into point i's BoatSpeed.
struct PolarRouteSpeeds {
    bool ok = true;
    int failedLeg = 0; // the leg the calculation stopped at (the legs before it are set)
    QString why;       // the polar look-up's reason, or why its speed cannot sail the leg
};
PolarRouteSpeeds CalcRouteSpeedsFromPolar(RouteService& routes, PolarService& polars, float closestSailingAngle,
                                          int16_t useManualWind, float trueWindSpeed, float trueWindDirection,
                                          const RouteWorkingTime& start, const std::function<void(int leg)>& notCovered);

// "Reset Leg Speed to Default": every point that starts a leg gets `boatSpeed`; the last point
// keeps its own.
void ResetLegSpeeds(RouteService& routes, float boatSpeed);

// The heading box's bearing: from CurrentLeg's start to its destination, when there is a leg
// (a start longitude other than 0 and a destination). False when there is none.
bool CurrentLegBearing(const RouteLeg& currentLeg, float& bearing);

} // namespace corvane
