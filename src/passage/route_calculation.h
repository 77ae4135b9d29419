#pragma once
// The route calculation: every leg of the current route sailed in turn through the tidal
// stream, each leg departing at the previous leg's arrival; the course to steer made magnetic
// with leeway; the route points, the results store, the result lines, the history and the
// caption text filled. The window checks the departure time and the speeds first (with the
// functions here), sets the working time, calls CalculateRoute and shows what it returns.
//
// Nothing here pumps events or shows a message: the texts come back in the outcome.

#include "passage/leg_simulation.h"
#include "passage/passage_service.h"
#include "passage/passage_streams.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace corvane {

class RouteService;

// ---- checks before a calculation

struct DepartureTimeParse {
    bool ok = false;
    float hours = 0;   // hours + minutes / 60 when ok
    bool beep = false; // the message goes with a beep
    QString message;   // empty when ok
};
// "HH:MM" (blanks around it ignored). No ":" or fewer than 4 characters: "Please enter a valid
// time i.e. 12:35". Hours above 23 or minutes 60 or more: a beep and "Please enter a valid
// time". The hours are the leading number before the ":", the minutes the leading number of
// the (at most) two characters after it; no number reads 0.
DepartureTimeParse ParseDepartureTime(const QString& text);
// Hours of the day for whole hours and minutes, as the working time stores them.
float DepartureHours(int hours, int minutes);

// One finding of the speed check, in route order.
struct LegSpeedFinding {
    int point = 0;        // the route point (from 1) whose speed it is
    bool refused = false; // true: the calculation cannot go on; false: ask `message` (Yes goes on)
    QString message;
};
// The boat speeds of the route's points 1 to n, the last included: a speed of 0.5 kn or less
// (or not a number) is a refusal ("Boat speed below 0.5kn between waypoints i and i+1 / Cannot continue - please
// correct.") and ends the list; below 1.0 kn a question ("Boat speed very low between
// waypoints i and i+1 / Do you wish to continue? / (This may cause problems)").
std::vector<LegSpeedFinding> CheckLegSpeeds(const std::vector<RouteLeg>& route);

// The course to steer in degrees magnetic: true course - variation (west negative), then with
// leeway on port tack (1) - leeway, starboard (2) + leeway, then brought into 0 to below 360.
float MagneticCourse(float trueCourse, float variation, bool useLeeway, float leeway, int16_t tack);

// The leeway box checked before a calculation: empty when it may be used (unticked, empty, which
// LeewayMissingText reports, or a number within config_fields::kLeewayAngle), else the refusal
// naming the box.
QString LeewayRefusal(bool useLeeway, const QString& text);
// "You have selected to use leeway but there is no value entered"
QString LeewayMissingText();
// "Unable to achieve leg i destination. / CPA = x.xxnm / ..." for leg i.
QString LegNotAchievedText(int leg, float closestDistance);

// ---- the calculation

struct RouteCalculationInput {
    float departureHours = 0;     // the working time of day the passage departs
    int16_t dayOfYear = 1;        // the working date
    int16_t year = 2026;
    bool useLeeway = false;       // "Use Leeway Setting of" ticked
    // The leeway box as typed (empty: the last leeway stays). The window has checked it against
    // config_fields::kLeewayAngle (LeewayRefusal); a text that check refuses leaves the last
    // leeway too.
    QString leewayText;
    // A rerun from another departure (the tide steps): the route points keep their positions,
    // LegTime and CourseToSteer, a leg not achieved moves nothing (the next leg starts from its
    // own point) and has no message of its own, and no history entry is made.
    bool keepRoute = false;
    // Percent done, 0 to 100, after each leg; may be empty. Called on the calculating thread;
    // it must not run the event loop.
    std::function<void(int percent)> progress;
};

struct RouteLegOutcome {
    int leg = 0;                  // from 1: point leg to point leg + 1
    LegCourseResult result;       // true course to steer, time, distances, achieved ...
    float magneticCourse = 0;     // RouteLeg::CourseToSteer of the point
    float boatSpeed = 0;
    float startLat = 0, startLon = 0; // as the leg started
    float destLat = 0, destLon = 0;   // the destination before any move
    QString fromName, toName;         // trimmed point names
    float range = 0, bearing = 0;     // start to destination, nm and degrees true
    float startHours = 0;
    int16_t startDay = 0, startYear = 0;
    float arrivalHours = 0;
    int16_t arrivalDay = 0, arrivalYear = 0;
    // Bearing (degrees true) and distance (nm) from the start to the closest approach: the course
    // and distance made good over ground.
    float courseMadeGood = 0;
    float distanceMadeGood = 0;
    bool sailed = false;          // false: a zero-length leg, or no speed to sail it
};

// The seven result lines of one leg: "", "Steer ...", "From ...", "To ...", "Starting at ...",
// "Range and bearing ...", "Speed Over Ground = ... Water Track Distance ...". The water track
// distance is the distance sailed through the water: leg time x boat speed.
std::vector<QString> LegResultLines(const RouteLegOutcome& leg);
// The same leg as the main window's route list shows it (no tabs, a closing "  " line).
std::vector<QString> LegRouteListLines(const RouteLegOutcome& leg);

struct RouteCalculationOutcome {
    bool ran = false;             // false: the route has no leg; nothing was changed
    std::vector<RouteLegOutcome> legs;
    // The legs not achieved (from 1) and, in the same order, the message the window shows for
    // each ("Unable to achieve leg ...").
    std::vector<int> notAchievedLegs;
    std::vector<QString> notAchievedMessages;
    bool leewayMissing = false;   // leeway ticked with an empty box: LeewayMissingText() to show
    float passageHours = 0;
    float routeDistance = 0;      // nm, the points as they stand after the calculation
    float speedOverGround = 0;    // routeDistance / passageHours, 0 for no passage time
    // The steps of the track (every leg's 1 to its closest approach) and those of them that no
    // diamond within reach gave a stream (sailed as in still water; the results say so).
    int steps = 0;
    int stepsWithoutDiamond = 0;
    // The main window's route list, in order (summary lines first), and its text.
    std::vector<QString> routeListLines;
    QString routeListText;
};

// Sails every leg of routes.CurrentRoute from input.departureHours of the given date (steps
// after the checks: leeway, the store made ready, the legs, the route points, the result
// lines, the history, the caption). Effects:
// - routes: each leg's point gets LegTime, CourseToSteer (magnetic), DriftTrack (entries 0 to
//   the closest index, at most kMaxDriftTrackIndex) and DriftCount; a leg not achieved moves its
//   end (the leg's NextLat/NextLon and the next point's Lat/Lon) to the closest approach, so the
//   next leg starts there; CurrentLeg as the last leg left it; RouteDistance. With keepRoute
//   only DriftTrack, DriftCount and CurrentLeg are written.
// - store: CogPoints / CogStepStreams the whole track, ResultLines (7 head lines, 7 per leg,
//   then the reference ports), five more CalculationHistory lines (none with keepRoute; under
//   the heading, a line for still water or for the steps without a diamond), ResultsKind 1,
//   RouteCalcRunning 1, RouteCaptionText (the route's distance, the departure with its date, the
//   time taken and the speed over ground), CalcUseLeeway / CalcLeeway from the leeway inputs.
//   The lines and the track are held together through PassageService::HoldResult.
// - streams: the tides put back for the working date (restoreWorkingDate).
// It does not touch the working time; the caller sets it to the departure first.
RouteCalculationOutcome CalculateRoute(RouteService& routes, PassageService& store, PassageStreams& streams,
                                       const PassageSettings& settings, const RouteCalculationInput& input);

} // namespace corvane
