#pragma once
// Stepping the working time through the tide by half hours ("Tides >>" and "<< Tides"), and
// sailing the stored calculation again from the stepped time, so the computed track, the
// course-to-steer constructions and the result lines show the passage as it would go from the
// new departure.
//
// The half-hour rules and the day and year rollover are plain arithmetic; PlanTideStep works
// out where a step takes the working time and the main window sets the program clock to it;
// RerunStoredCalculation sails the route (or the course over ground) again through the same
// engine the calculation windows use, with the route as it stands: a step moves no route point
// and writes none of the fields the user's own calculation keeps. Nothing here pumps events,
// writes the program clock or shows a message: questions go through the caller's `confirm`,
// texts come back in the outcome.

#include "passage/passage_service.h"
#include "passage/passage_streams.h"

#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>
#include <vector>

namespace corvane {

class RouteService;

enum class TideStepDirection { Forward, Backward };

// A time of day on a day of a year, as the working time and every calculation keep it.
struct WorkingTime {
    float hours = 0;        // decimal hours of the day, 0 to below 24
    int16_t dayOfYear = 1;  // 1 .. 365 (366 in a leap year)
    int16_t year = 2000;
    bool operator==(const WorkingTime&) const = default;
};

// One half-hour move of a time of day: the new time and the days it crossed (-1, 0 or +1).
struct HalfHourStep {
    float hours = 0;
    int dayShift = 0;
};

// Forward: the next whole or half hour after `hours` (10:00 and 10:15 give 10:30; 10:30 and
// 10:45 give 11:00); from 23:30 on it is 00:00 of the next day.
HalfHourStep NextHalfHour(float hours);
// Backward: the whole or half hour at or before the time half an hour earlier (10:00 and
// 10:29 give 09:30; 10:30 and 10:59 give 10:00; 00:30 gives 00:00 of the same day, anything
// earlier 23:30 of the day before). A time up to 0.001 hour short of a whole or half hour counts
// as that whole or half hour.
HalfHourStep PreviousHalfHour(float hours);

// A day of the year moved by `days`, across the ends of the year (after day 365, or 366 in a
// leap year, comes day 1 of the next year; before day 1 the last day of the year before).
void ShiftDayOfYear(int16_t& dayOfYear, int16_t& year, int days);

// The working time one step on or back.
WorkingTime StepWorkingTime(const WorkingTime& from, TideStepDirection direction);

// A step as the program clock is to take it.
struct TideStepPlan {
    // The working time the step starts from: the program's, or in real time the computer
    // clock's hours and minutes (seconds dropped) on the working date. It is the time to keep for
    // leaving an animation, unless a copy is held already.
    WorkingTime from;
    WorkingTime to;           // the working time after the step (UserTimeSet becomes -1)
    bool dayChanged = false;  // the reference ports' tides must be made for the new day
};
// `working` is the program's working time, `userTimeSet` its UserTimeSet (0 real time).
TideStepPlan PlanTideStep(const WorkingTime& working, int16_t userTimeSet, const QTime& clockNow,
                          TideStepDirection direction);

// What a rerun did.
struct TideStepRerun {
    enum class Kind { None, Route, CourseOverGround };
    Kind kind = Kind::None;     // the calculation the stored results asked for
    bool ran = false;           // the calculation ran and the store holds its results
    // Why it did not run: a boat speed the calculation refuses, or a course over ground longer
    // than a run may be. Empty when it ran or when the user answered "No" to a question.
    QString refusal;
    bool declined = false;      // the user answered "No" to the low-speed question
    // The legs the route could not make from this departure (from 1); the route points stay
    // where the user laid them.
    std::vector<int> notAchievedLegs;
    // One text for all of them (empty when every leg was made), to show once per step.
    QString notAchievedMessage;
};

// "Unable to achieve the destination of leg 2 from this departure time." (legs 2 and 4: "of legs
// 2 and 4", three or more "of legs 2, 3 and 4"), the closest approach of each, and that the route
// is unchanged. Empty for no legs.
QString StepNotAchievedText(const std::vector<int>& legs, const std::vector<float>& closestDistances);

struct TideStepRerunInput {
    WorkingTime departure;      // the stepped working time
    PassageSettings settings;
    // Asked for each leg whose boat speed is very low; false stops the rerun. Unset: yes.
    std::function<bool(const QString& question)> confirm;
};

// Sails the stored calculation again from `input.departure` (the route must have two or more
// points; otherwise nothing runs):
// - ResultsKind 1, a route: the route calculation with the same checks as the first run (a boat
//   speed of 0.5 kn or less refuses, below 1 kn asks), without leeway and without a history
//   entry, with the route as it stands: no point moves, and the points' LegTime, CourseToSteer
//   and names are not written (each leg's drift track is). A leg that cannot be made is sailed
//   to its closest approach and the next leg starts from its own point; the legs not made are
//   listed in the outcome and the result lines carry the warning. The leeway choice of the
//   calculation windows (CalcUseLeeway, CalcLeeway) is left as it was.
// - ResultsKind 2, a course over ground: route point 1 sails the bearing to point 2 at its
//   boat speed for the time the distance takes at that speed (at 5 kn when the speed is
//   0.1 kn or less); CogPoints becomes that run's steps and the result lines its own (From
//   point 1 To point 2, starting at the departure). The route is not changed. A run longer than
//   the course over ground allows is refused with its message.
// - any other kind: nothing.
// RouteCalcRunning is 1 after a run. A run refused or declined leaves no track of the run
// before (the computed track and the legs' drift tracks emptied, RouteCalcRunning 0): it was
// sailed from another time. Its result lines stay, under their own departure time. The tides
// are left for the caller to put back at the working time.
TideStepRerun RerunStoredCalculation(RouteService& routes, PassageService& store, PassageStreams& streams,
                                     const TideStepRerunInput& input);

} // namespace corvane
