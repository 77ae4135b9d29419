#include "passage/mob_drift.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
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
    store.RouteCalcRunning = 1;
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

    const float elapsed = static_cast<float>(double(r.stepCount) * double(r.step));
    int16_t dayOfMonth = 0, month = 0;
    QString monthName;
    DayOfYearToDate(end.DayOfYear, end.Year, dayOfMonth, monthName, month);
    out.resultLines = {
        QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"),
        QStringLiteral("   "),
        QStringLiteral("Object drift from ") + FormatLatitude(input.startLat) + QStringLiteral(" , ")
            + FormatLongitude(input.startLon) + QStringLiteral(" at ") + HoursToHHMM(input.startHours),
        input.speed > 0 ? QStringLiteral("Object moving at ") + numtext::formatLocale(input.speed, QStringLiteral("0.0"))
                + QStringLiteral("kt. heading ") + numtext::format(input.heading, QStringLiteral("000")) + QStringLiteral("°T")
                        : QStringLiteral("Object carried by the tidal stream only"),
        QStringLiteral("Time taken=") + HoursToDurationText(elapsed) + QStringLiteral(" (") + QString::number(r.stepCount)
            + QStringLiteral(" steps)"),
        QStringLiteral("Predicted position at ") + HoursToHHMM(end.Hours) + QStringLiteral(" (")
            + QString::number(dayOfMonth) + QLatin1Char(' ') + monthName + QStringLiteral(") : ")
            + FormatLatitude(end.Lat) + QStringLiteral(" , ") + FormatLongitude(end.Lon),
        QStringLiteral("Drift from start = ") + numtext::formatLocale(out.driftDistance, QStringLiteral("0.0"))
            + QStringLiteral("nm @ ") + numtext::format(out.driftBearing, QStringLiteral("000")) + QStringLiteral("°T "),
        QStringLiteral("Distance over ground = ") + numtext::formatLocale(r.groundDistance, QStringLiteral("0.0"))
            + QStringLiteral("nm."),
        QStringLiteral(" "),
        QStringLiteral("CAUTION THIS FUNCTION IS OF RESTRICTED ACCURACY AND THE RESULTS ARE A BACKUP TO MANUAL "
                       "CALCULATIONS, THIS IS ESPECIALLY SO IN LIFE THREATENING SITUATIONS."),
    };
    return out;
}

} // namespace corvane
