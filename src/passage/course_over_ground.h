#pragma once
// A heading held for a time: where the tidal stream takes the boat (or an object in the water)
// that holds a heading at a speed through the water from a start position and time. The track
// over ground, the stream of every step, the distance run over ground and the step nearest to
// a reference position. The course-over-ground window, the man-overboard drift and the tide
// steps' rerun of a course-over-ground result use it.

#include "passage/passage_service.h"
#include "passage/passage_streams.h"
#include "routes/route_leg.h"

#include <QString>

#include <cstdint>

namespace corvane {

// The most steps one run may take (RouteLeg::CogTrack has entries 0 to this).
constexpr int kMaxCourseOverGroundSteps = 1000;

// The step count of a run: duration / (CalcInterval / 60), both in single precision, rounded to
// the nearest whole number with halves to the even one. A duration that is not a number, or a
// negative one, gives -1.
int CourseOverGroundStepCount(float durationHours, const PassageSettings& settings);

// The message for a run that needs more steps than kMaxCourseOverGroundSteps, naming the
// longest duration that fits at the settings' step.
QString CourseOverGroundTooLongText(const PassageSettings& settings);
// The message for a duration that is negative or not a number.
QString CourseOverGroundBadDurationText();

struct CourseOverGroundResult {
    bool ok = false;          // false: refused, nothing changed; `error` says why
    QString error;
    float step = 0;           // hours a step (CalcInterval / 60)
    float groundDistance = 0; // nm over ground, all n + 1 steps
    int16_t stepCount = 0;    // n: steps 0 to n are run
    float nearestDistance = 0; // smallest distance of a step's end to the reference position that
                               // was below the starting value (the starting value when none was)
    int16_t nearestIndex = 0;  // that step (0 when none was nearer)
    // The whole run (n + 1 steps) in the speed over ground; the distance through the water is
    // the time asked for at the boat's speed.
    float elapsedHours = 0;    // (n + 1) x step
    float speedOverGround = 0; // groundDistance / elapsedHours
    float waterDistance = 0;   // boat speed x the duration asked for
    float endLat = 0;          // where the last step ends
    float endLon = 0;
};

// Runs `heading` (degrees true) at leg.BoatSpeed from (leg.Lat, leg.Lon) for `durationHours`
// from `startHours` of `startDay` of `startYear`; the reference position is (leg.NextLat,
// leg.NextLon) and `nearestDistanceStart` the distance a step must beat to count as nearer.
// Effects on success: store.LegSteps holds the positions where steps 0 to n begin with the time
// each begins; store.LegStepStreams the stream of each step 0 to n (NoDiamond where no diamond
// within reach gave one: the step goes as in still water); store.CogStepStreams grows
// by the streams of steps 1 to n; element 0 of store.CogPoints gets the start position (its
// time fields untouched); leg.CogTrack (1001 entries, those past n zero) holds the position
// after each step (entry idx: after idx + 1 steps), leg.DriftTrack's entry 0 the start,
// leg.DriftCount the nearest index.
// The reference ports' tides are left at the run's last step (callers put them back).
// A run of more than kMaxCourseOverGroundSteps steps is refused with CourseOverGroundTooLongText,
// a duration that is not a number or negative with CourseOverGroundBadDurationText; either
// changes nothing.
CourseOverGroundResult CalculateCourseOverGround(RouteLeg& leg, float startHours, int16_t startDay,
                                                 int16_t startYear, float durationHours, float heading,
                                                 float nearestDistanceStart, const PassageSettings& settings,
                                                 PassageStreams& streams, PassageService& store);

} // namespace corvane
