/*
 * Sails a fixed heading step by step through the tidal stream and sums up the run. The duration
 * becomes a step count, the boat's own movement per step is worked out once, and each step adds
 * the stream found at its start position and time. Positions, streams and times go into the leg
 * and the passage store as the loop runs; the totals go into the returned result. The input checks
 * come before the first change to either, so a refused run leaves them as they were.
 */
#include "passage/course_over_ground.h"

#include "foundation/plane_sailing.h"
#include "passage/passage_vectors.h"

#include <cfenv>
#include <cmath>

namespace corvane {

namespace {

// Hours in one step. An interval that is zero, negative or not finite falls back to 5 minutes. The
// step count, the too-long message and the run all take the step from here, so they agree on it.
float stepHours(const PassageSettings& settings)
{
    const float step = settings.CalcInterval / 60.0f;
    return (step > 0 && std::isfinite(step)) ? step : 5.0f / 60.0f;
}

} // namespace

int CourseOverGroundStepCount(float durationHours, const PassageSettings& settings)
{
    if (!std::isfinite(durationHours) || durationHours < 0)
        return -1;
    // With a 30 minute interval 1.25 hours is 2.5 steps and gives 2, while 1.75 hours is 3.5 steps
    // and gives 4. The upper limit keeps the cast to int within range.
    const float quotient = durationHours / stepHours(settings);
    if (!std::isfinite(quotient) || quotient > 1.0e9f)
        return -1;
    // Nearest whole number, halves to the even one (the default rounding mode).
    return static_cast<int>(std::nearbyint(quotient));
}

QString CourseOverGroundTooLongText(const PassageSettings& settings)
{
    // At 5 minutes a step this is 5000 minutes, shown as 83Hrs 20Min. Six significant digits hide
    // the single-precision remainder of the step, so it reads 5 and not 5.00000015.
    const double maxHours = double(kMaxCourseOverGroundSteps) * double(stepHours(settings));
    const long totalMinutes = std::lround(maxHours * 60.0);
    return QStringLiteral("Duration too long: at most %1 steps of %L2 minutes (%3Hrs %4Min) can be calculated.")
        .arg(kMaxCourseOverGroundSteps)
        .arg(double(stepHours(settings)) * 60.0, 0, 'g', 6)
        .arg(totalMinutes / 60)
        .arg(totalMinutes % 60, 2, 10, QLatin1Char('0'));
}

QString CourseOverGroundBadDurationText()
{
    return QStringLiteral("The duration must be a number of hours, 0 or more.");
}

CourseOverGroundResult CalculateCourseOverGround(RouteLeg& leg, float startHours, int16_t startDay,
                                                 int16_t startYear, float durationHours, float heading,
                                                 float nearestDistanceStart, const PassageSettings& settings,
                                                 PassageStreams& streams, PassageService& store)
{
    CourseOverGroundResult r;
    const float step = stepHours(settings);
    r.step = step;
    const int n = CourseOverGroundStepCount(durationHours, settings);
    if (n < 0) {
        r.error = CourseOverGroundBadDurationText();
        return r;
    }
    if (n > kMaxCourseOverGroundSteps) {
        r.error = CourseOverGroundTooLongText(settings);
        return r;
    }
    // One NaN here would spread through every later position, so it is refused before anything is
    // written.
    if (!std::isfinite(leg.BoatSpeed) || !std::isfinite(heading) || !std::isfinite(leg.Lat)
        || !std::isfinite(leg.Lon)) {
        r.error = QStringLiteral("The start, speed and heading must be numbers.");
        return r;
    }
    // The stream files as they stand, once for the whole run.
    streams.lookAtFiles();

    // Cut back to one fresh element first, so that the resize to n + 1 below cannot keep entries
    // of an earlier run.
    store.LegStepStreams.assign(1, StepStreamInfo{});
    store.LegSteps.assign(1, CogPoint{});
    float boatEast = 0, boatNorth = 0;
    // Heading and speed hold for the whole run, so this movement is the same in each step and
    // stays outside the loop.
    VectorToNorthEast(heading, step * leg.BoatSpeed, boatEast, boatNorth);
    if (store.CogPoints.empty())
        store.CogPoints.resize(1);
    store.CogPoints[0].Lat = leg.Lat;
    store.CogPoints[0].Lon = leg.Lon;
    // The track table keeps its 1001 entries (readers index it up to the step cap).
    leg.CogTrack.assign(size_t(kMaxCourseOverGroundSteps) + 1, RouteTrackPoint{});
    leg.CogTrack[0] = RouteTrackPoint{leg.Lat, leg.Lon};
    if (leg.DriftTrack.empty())
        leg.DriftTrack.resize(1);
    leg.DriftTrack[0] = RouteTrackPoint{leg.Lat, leg.Lon};

    // Through the tidal streams, or in still water when they are not in use.
    CalculationStreams sailedThrough(streams, settings);
    float lat = leg.Lat, lon = leg.Lon;
    float t = startHours;
    int16_t d = startDay, y = startYear;
    float nearest = nearestDistanceStart;
    int nearestIndex = 0;
    float ground = 0;
    store.LegSteps.resize(size_t(n) + 1);
    store.LegStepStreams.resize(size_t(n) + 1);
    // Both ends are included: 1 hour at 30 minutes gives n = 2 and runs three steps. A duration of
    // 0 still runs step 0.
    for (int idx = 0; idx <= n; ++idx) {
        float rate = 0, direction = 0;
        QString label;
        const bool found = sailedThrough.streamAt(lat, lon, t, d, y, rate, direction, &label);
        // Zeroed so that the movement and the stored record both show still water, whatever the
        // lookup left in them.
        if (!found) {
            rate = 0;
            direction = 0;
        }
        // Without a diamond within reach the stream is not available: the step goes as in
        // still water and says so.
        store.LegStepStreams[size_t(idx)] = StepStreamInfo{rate, direction, t, label, !found && sailedThrough.inUse()};
        float streamEast = 0, streamNorth = 0;
        VectorToNorthEast(direction, rate * step, streamEast, streamNorth);
        float nextLat = 0, nextLon = 0;
        AdvancePosition(lat, lon, boatEast + streamEast, boatNorth + streamNorth, nextLat, nextLon);
        // LegSteps holds where and when step idx begins, CogTrack where it ends, so CogTrack[idx]
        // is the same position as LegSteps[idx + 1].
        store.LegSteps[size_t(idx)] = CogPoint{lat, lon, t, d, y};
        float run = 0, b = 0;
        DistanceAndBearing(nextLat, nextLon, lat, lon, run, b);
        ground = ground + run;
        leg.CogTrack[size_t(idx)] = RouteTrackPoint{nextLat, nextLon};
        float toReference = 0;
        DistanceAndBearing(nextLat, nextLon, leg.NextLat, leg.NextLon, toReference, b);
        // The strict test keeps the earliest of equally near steps. Index 0 can mean step 0 or no
        // nearer step; only in the first case is `nearest` below its starting value.
        if (toReference < nearest) {
            nearest = toReference;
            nearestIndex = idx;
        }
        lat = nextLat;
        lon = nextLon;
        t = t + step;
        // From 23.75 a half-hour step gives 24.25, which becomes 0.25 on the next day; after day
        // 365 of a common year that is day 1 of the next. One subtraction is enough as long as a
        // step is shorter than a day and the start lies below 24.
        if (t >= 24) {
            t = t - 24;
            d = static_cast<int16_t>(d + 1);
            const int16_t length = IsLeapYear(y) ? 366 : 365;
            if (d > length) {
                d = static_cast<int16_t>(d - length);
                y = static_cast<int16_t>(y + 1);
            }
        }
    }

    // `w` is the last index in use, and step 0 is not appended. With 5 entries and n = 3 the list
    // grows to 8, and steps 1 to 3 land at 5 to 7. An empty list first gets a blank element 0, so
    // its steps start at 1 too.
    const size_t w = store.CogStepStreams.empty() ? 0 : store.CogStepStreams.size() - 1;
    if (store.CogStepStreams.empty())
        store.CogStepStreams.resize(1);
    store.CogStepStreams.resize(w + size_t(n) + 1);
    for (int v = 1; v <= n; ++v)
        store.CogStepStreams[w + size_t(v)] = store.LegStepStreams[size_t(v)];
    leg.DriftCount = static_cast<int16_t>(nearestIndex);

    r.ok = true;
    r.groundDistance = ground;
    r.stepCount = static_cast<int16_t>(n);
    r.nearestDistance = nearest;
    r.nearestIndex = static_cast<int16_t>(nearestIndex);
    // Counts the same n + 1 steps as `ground`, so that the speed over ground divides distance and
    // time of the same stretch.
    r.elapsedHours = static_cast<float>(double(n + 1) * double(step));
    r.speedOverGround = r.elapsedHours > 0 ? static_cast<float>(double(ground) / double(r.elapsedHours)) : 0.0f;
    // Through the water the boat runs the time asked for at its speed: the extra step that
    // finds where the last row ends is no part of the run.
    r.waterDistance = static_cast<float>(double(leg.BoatSpeed) * double(durationHours));
    r.endLat = lat;
    r.endLon = lon;
    return r;
}

} // namespace corvane
