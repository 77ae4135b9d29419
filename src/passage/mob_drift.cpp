#include "passage/mob_drift.h"

#include "foundation/plane_sailing.h"
#include "routes/route_leg.h"

#include <cmath>

namespace corvane {

MobDriftOutcome RunMobDrift(const MobDriftInput& input, const PassageSettings& settings, PassageStreams& streams,
                            PassageService& store)
{
    MobDriftOutcome out;
    if (!std::isfinite(input.startLat) || !std::isfinite(input.startLon) || std::fabs(input.startLat) > 90
        || std::fabs(input.startLon) > 180) {
        out.error = QStringLiteral("Error in start and destination coordinates");
        return out;
    }
    if (!std::isfinite(input.speed) || input.speed < 0 || !std::isfinite(input.heading)) {
        out.error = QStringLiteral("The target speed and heading must be numbers, the speed 0 or more.");
        return out;
    }
    const int n = CourseOverGroundStepCount(input.durationHours, settings);
    if (n < 0) {
        out.error = CourseOverGroundBadDurationText();
        return out;
    }
    if (n > kMaxCourseOverGroundSteps) {
        out.error = CourseOverGroundTooLongText(settings);
        return out;
    }

    // A record of its own for the one run; no reference position to come near.
    RouteLeg leg;
    leg.Lat = input.startLat;
    leg.Lon = input.startLon;
    leg.BoatSpeed = input.speed;
    store.MarkCalculationRunning(settings);
    store.ClearComputedTrack();
    const CourseOverGroundResult r =
        CalculateCourseOverGround(leg, input.startHours, input.startDay, input.startYear, input.durationHours,
                                  input.heading, 0, settings, streams, store);
    if (!r.ok) {
        out.error = r.error;
        return out;
    }
    store.CogPoints = store.LegSteps;
    store.ResultsKind = ResultsCourseOverGround;
    streams.restoreTides(input.startHours, input.startDay, input.startYear);

    const CogPoint& end = store.CogPoints.back();
    out.ok = true;
    out.stepCount = r.stepCount;
    out.groundDistance = r.groundDistance;
    out.endLat = end.Lat;
    out.endLon = end.Lon;
    out.endHours = end.Hours;
    out.endDay = end.DayOfYear;
    out.endYear = end.Year;
    DistanceAndBearing(input.startLat, input.startLon, end.Lat, end.Lon, out.driftDistance, out.driftBearing);
    return out;
}

} // namespace corvane
