/*
 * Runs a drift as a course-over-ground calculation with the object standing in for the boat. Input
 * is checked first, then the stream files are looked at, the store is stamped and its track
 * cleared, and the run leaves its steps in the store. The end position is read back from the last
 * of those steps, and the text made from it goes to the store together with the track as one
 * result.
 */
#include "passage/mob_drift.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "routes/route_leg.h"

#include <cmath>

namespace corvane {

// Speed over ground and water distance come as separate arguments because the outcome has no field
// for them. From the outcome it reads only the end position, end time, drift distance and bearing,
// so these must be filled in before the call.
std::vector<QString> MobDriftResultLines(const MobDriftInput& input, const MobDriftOutcome& outcome,
                                         float speedOverGround, float waterDistance)
{
    int16_t day = 0, month = 0;
    QString monthName;
    // The heading uses the month's number: start day 32 of 2026 reads 1/2/2026.
    DayOfYearToDate(input.startDay, input.startYear, day, monthName, month);
    const QString tab = QStringLiteral("\t");
    return {
        QStringLiteral("Man Overboard Drift Calculation for %1/%2/%3").arg(day).arg(month).arg(input.startYear),
        QString(),
        QStringLiteral("From ") + tab + FormatLatitude(input.startLat) + QStringLiteral(" , ")
            + FormatLongitude(input.startLon) + QStringLiteral("   Start"),
        QStringLiteral("To ") + tab + FormatLatitude(outcome.endLat) + QStringLiteral(" , ")
            + FormatLongitude(outcome.endLon) + QStringLiteral("   End of drift"),
        QStringLiteral("Starting at ") + HoursToHHMM(input.startHours) + QStringLiteral(" Completion Time ")
            + HoursToHHMM(outcome.endHours),
        QStringLiteral("Drift between start and end : ") + numtext::formatLocale(outcome.driftDistance, QStringLiteral("0.0"))
            + QStringLiteral("nm @ ") + numtext::formatLocale(outcome.driftBearing, QStringLiteral("000")) + QStringLiteral("\u00B0T "),
        QStringLiteral("Speed Over Ground = ") + numtext::formatLocale(speedOverGround, QStringLiteral("0.0"))
            + QStringLiteral("kt. Water Track Distance ") + numtext::formatLocale(waterDistance, QStringLiteral("0.0"))
            + QStringLiteral("nm."),
        QStringLiteral("Target Speed = ") + numtext::formatLocale(input.speed, QStringLiteral("0.0"))
            + QStringLiteral("kt. Target Heading = ") + numtext::formatLocale(input.heading, QStringLiteral("000"))
            + QStringLiteral("\u00B0T"),
    };
}

MobDriftOutcome RunMobDrift(const MobDriftInput& input, const PassageSettings& settings, PassageStreams& streams,
                            PassageService& store)
{
    MobDriftOutcome out;
    // The finite tests are needed beside the range tests: a NaN compares false with 90 and 180 and
    // would pass them. The limits themselves, 90 and 180, are accepted.
    if (!std::isfinite(input.startLat) || !std::isfinite(input.startLon) || std::fabs(input.startLat) > 90
        || std::fabs(input.startLon) > 180) {
        out.error = QStringLiteral("Error in start and destination coordinates");
        return out;
    }
    if (!std::isfinite(input.speed) || input.speed < 0 || !std::isfinite(input.heading)) {
        out.error = QStringLiteral("The target speed and heading must be numbers, the speed 0 or more.");
        return out;
    }
    // A negative count marks a duration that cannot be used, so it is tested before the upper
    // limit. Up to here the store is untouched, and a refusal leaves the earlier result held.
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
    // The stream files looked at before the result is stamped with the inputs they give.
    streams.lookAtFiles();
    store.MarkCalculationRunning(settings);
    store.ClearComputedTrack();
    const CourseOverGroundResult r =
        CalculateCourseOverGround(leg, input.startHours, input.startDay, input.startYear, input.durationHours,
                                  input.heading, 0, settings, streams, store);
    if (!r.ok) {
        out.error = r.error;
        return out;
    }
    // A run past midnight can leave the reference ports' tides on a later day.
    streams.restoreTides(input.startHours, input.startDay, input.startYear);

    // Relies on a successful run leaving at least one step, as back() on an empty vector is
    // undefined.
    const CogPoint& end = store.LegSteps.back();
    out.ok = true;
    out.stepCount = r.stepCount;
    out.groundDistance = r.groundDistance;
    out.endLat = end.Lat;
    out.endLon = end.Lon;
    // A time of day, not elapsed hours: 6 hours from 22.0 ends at 4.0, with endDay one later.
    out.endHours = end.Hours;
    out.endDay = end.DayOfYear;
    out.endYear = end.Year;
    // Measured straight between the two positions, so an object carried out and back to its start
    // gives about 0.
    DistanceAndBearing(input.startLat, input.startLon, end.Lat, end.Lon, out.driftDistance, out.driftBearing);
    // The steps and streams are copied into the result, so LegSteps keeps its own and `end` stays
    // valid.
    store.HoldResult({ResultsCourseOverGround, MobDriftResultLines(input, out, r.speedOverGround, r.waterDistance),
                      store.LegSteps, store.CogStepStreams});
    return out;
}

} // namespace corvane
