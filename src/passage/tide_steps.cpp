#include "passage/tide_steps.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "passage/course_over_ground.h"
#include "passage/leg_setup_text.h"
#include "passage/route_calculation.h"
#include "platform/number_text.h"
#include "routes/route_service.h"

#include <cmath>

namespace corvane {

namespace {

// A course over ground of a route laid but never given a sensible speed runs at this speed.
constexpr float kFallbackCourseSpeed = 5.0f;
// Speeds at or below this are no speed for the course over ground's duration.
constexpr float kLeastCourseSpeed = 0.1f;
// Any step of a rerun's course over ground counts as nearer than this to its reference point.
constexpr float kNoNearestYet = 9999.0f;

int daysInYear(int16_t year)
{
    return IsLeapYear(year) ? 366 : 365;
}

// A step whose calculation cannot run leaves nothing of the run before drawn, as if it had been
// sailed from the new time: neither the computed track nor the legs' drift tracks.
void dropSailedTracks(RouteService& routes, PassageService& store)
{
    store.ClearComputedTrack();
    store.RouteCalcRunning = 0;
    for (int k = 1; k <= routes.pointCount(); ++k)
        routes.point(k).DriftCount = 0;
}

} // namespace

HalfHourStep NextHalfHour(float hours)
{
    const float whole = std::floor(hours);
    const float fraction = hours - whole;  // single precision, as the working time is kept
    HalfHourStep s;
    s.hours = fraction < 0.5f ? whole + 0.5f : whole + 1.0f;
    if (s.hours >= 24.0f) {
        s.hours = 0;
        s.dayShift = 1;
    }
    return s;
}

HalfHourStep PreviousHalfHour(float hours)
{
    const double earlier = double(hours) - 0.5;
    HalfHourStep s;
    if (earlier < 0) {
        s.hours = 23.5f;
        s.dayShift = -1;
        return s;
    }
    // A whisker short of a whole or half hour is that hour: the tolerance moves the time before
    // its whole hours are taken, so a time just short of the next whole hour lands on it.
    const double nudged = earlier + 0.001;
    const double whole = std::floor(nudged);
    s.hours = float(nudged - whole >= 0.5 ? whole + 0.5 : whole);
    return s;
}

void ShiftDayOfYear(int16_t& dayOfYear, int16_t& year, int days)
{
    int d = dayOfYear + days;
    int y = year;
    while (d > daysInYear(int16_t(y))) {
        d -= daysInYear(int16_t(y));
        ++y;
    }
    while (d < 1) {
        --y;
        d += daysInYear(int16_t(y));
    }
    dayOfYear = int16_t(d);
    year = int16_t(y);
}

WorkingTime StepWorkingTime(const WorkingTime& from, TideStepDirection direction)
{
    const HalfHourStep s = direction == TideStepDirection::Forward ? NextHalfHour(from.hours)
                                                                   : PreviousHalfHour(from.hours);
    WorkingTime to = from;
    to.hours = s.hours;
    if (s.dayShift != 0)
        ShiftDayOfYear(to.dayOfYear, to.year, s.dayShift);
    return to;
}

TideStepPlan PlanTideStep(const WorkingTime& working, int16_t userTimeSet, const QTime& clockNow,
                          TideStepDirection direction)
{
    TideStepPlan plan;
    plan.from = working;
    if (userTimeSet == 0 && clockNow.isValid())
        plan.from.hours = float(clockNow.hour() + clockNow.minute() / 60.0);
    plan.to = StepWorkingTime(plan.from, direction);
    plan.dayChanged = plan.to.dayOfYear != plan.from.dayOfYear || plan.to.year != plan.from.year;
    return plan;
}

QString StepNotAchievedText(const std::vector<int>& legs, const std::vector<float>& closestDistances)
{
    if (legs.empty())
        return {};
    QString which;
    for (size_t i = 0; i < legs.size(); ++i) {
        if (i > 0)
            which += i + 1 == legs.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        which += QString::number(legs[i]);
    }
    QString text = QStringLiteral("Unable to achieve the destination of ")
        + (legs.size() == 1 ? QStringLiteral("leg ") : QStringLiteral("legs ")) + which
        + QStringLiteral(" from this departure time.");
    for (size_t i = 0; i < legs.size() && i < closestDistances.size(); ++i)
        text += QStringLiteral("\r\nLeg ") + QString::number(legs[i]) + QStringLiteral(": CPA = ")
            + numtext::formatLocale(closestDistances[i], QStringLiteral("0.00")) + QStringLiteral("nm");
    text += QStringLiteral("\r\nThe route is unchanged; the results show each leg to its closest approach.");
    return text;
}

namespace {

TideStepRerun rerunRoute(RouteService& routes, PassageService& store, PassageStreams& streams,
                         const TideStepRerunInput& input)
{
    TideStepRerun out;
    out.kind = TideStepRerun::Kind::Route;
    // The checks of the first run: a speed the leg simulation cannot sail is refused, a very low
    // one is the user's call.
    for (const LegSpeedFinding& f : CheckLegSpeeds(routes.CurrentRoute)) {
        if (f.refused) {
            out.refusal = f.message;
            dropSailedTracks(routes, store);
            return out;
        }
        if (input.confirm && !input.confirm(f.message)) {
            out.declined = true;
            dropSailedTracks(routes, store);
            return out;
        }
    }

    // A step is not a new calculation: the leeway the calculation windows were given stays theirs.
    const int16_t useLeeway = store.CalcUseLeeway;
    const float leeway = store.CalcLeeway;

    RouteCalculationInput in;
    in.departureHours = input.departure.hours;
    in.dayOfYear = input.departure.dayOfYear;
    in.year = input.departure.year;
    in.useLeeway = false;
    in.keepRoute = true;
    const RouteCalculationOutcome outcome = CalculateRoute(routes, store, streams, input.settings, in);

    store.CalcUseLeeway = useLeeway;
    store.CalcLeeway = leeway;

    out.ran = outcome.ran;
    out.notAchievedLegs = outcome.notAchievedLegs;
    std::vector<float> closest;
    for (int leg : outcome.notAchievedLegs)
        closest.push_back(outcome.legs[size_t(leg - 1)].result.closestDistance);
    out.notAchievedMessage = StepNotAchievedText(outcome.notAchievedLegs, closest);
    if (outcome.ran)
        store.MarkCalculationRunning(input.settings);
    return out;
}

TideStepRerun rerunCourseOverGround(RouteService& routes, PassageService& store, PassageStreams& streams,
                                    const TideStepRerunInput& input)
{
    TideStepRerun out;
    out.kind = TideStepRerun::Kind::CourseOverGround;
    // A working copy of the first point is the leg; the route itself is not touched.
    RouteLeg leg = routes.point(1);
    const RouteLeg& next = routes.point(2);
    float distance = 0, bearing = 0;
    DistanceAndBearing(leg.Lat, leg.Lon, next.Lat, next.Lon, distance, bearing);
    leg.NextLat = next.Lat;
    leg.NextLon = next.Lon;
    const bool hasSpeed = leg.BoatSpeed > kLeastCourseSpeed;
    const float duration = distance / (hasSpeed ? leg.BoatSpeed : kFallbackCourseSpeed);

    const int steps = CourseOverGroundStepCount(duration, input.settings);
    if (steps < 0 || steps > kMaxCourseOverGroundSteps) {
        out.refusal = CourseOverGroundTooLongText(input.settings);
        dropSailedTracks(routes, store);
        return out;
    }

    store.ClearComputedTrack();
    const CourseOverGroundResult r =
        CalculateCourseOverGround(leg, input.departure.hours, input.departure.dayOfYear, input.departure.year,
                                  duration, bearing, kNoNearestYet, input.settings, streams, store);
    if (!r.ok) {
        out.refusal = r.error;
        dropSailedTracks(routes, store);
        return out;
    }
    store.MarkCalculationRunning(input.settings);
    // The rerun's own summary beside its own rows: the lines say the departure it was sailed from.
    CourseOverGroundText text;
    int16_t month = 0;
    QString monthName;
    DayOfYearToDate(input.departure.dayOfYear, input.departure.year, text.day, monthName, month);
    text.month = month;
    text.year = input.departure.year;
    text.dayOfYear = input.departure.dayOfYear;
    text.startHours = input.departure.hours;
    text.durationHours = duration;
    text.startLat = leg.Lat;
    text.startLon = leg.Lon;
    text.destLat = next.Lat;
    text.destLon = next.Lon;
    text.startName = leg.Name;
    text.destName = next.Name;
    text.speedOverGround = r.speedOverGround;
    text.waterDistance = r.waterDistance;
    store.HoldResult({ResultsCourseOverGround, CourseOverGroundResultLines(text), store.LegSteps, store.CogStepStreams});
    out.ran = true;
    return out;
}

} // namespace

TideStepRerun RerunStoredCalculation(RouteService& routes, PassageService& store, PassageStreams& streams,
                                     const TideStepRerunInput& input)
{
    if (routes.pointCount() < 2)
        return {};
    switch (store.ResultsKind) {
    case ResultsRouteCourse:
        return rerunRoute(routes, store, streams, input);
    case ResultsCourseOverGround:
        return rerunCourseOverGround(routes, store, streams, input);
    default:
        return {};
    }
}

} // namespace corvane
