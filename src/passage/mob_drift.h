#pragma once
// The drift of an object in the water (a person overboard, a liferaft, a drifting boat): from
// a start position at a time it moves with the tidal stream and, when it has a speed of its
// own through the water, on a true heading at that speed, for a number of hours. The track
// becomes the computed track the chart draws and the animation plays.

#include "passage/course_over_ground.h"
#include "passage/passage_service.h"
#include "passage/passage_streams.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

struct MobDriftInput {
    float startLat = 0;       // decimal degrees
    float startLon = 0;
    float startHours = 0;     // time of day the drift starts (the working time)
    int16_t startDay = 1;
    int16_t startYear = 2026;
    float durationHours = 6;  // how long to follow the object
    float speed = 0;          // knots through the water, 0 for an object carried by the stream alone
    float heading = 0;        // degrees true, used when speed is above 0
};

struct MobDriftOutcome {
    bool ok = false;          // false: refused (nothing changed); `error` is the message to show
    QString error;
    int16_t stepCount = 0;    // n: positions 0 to n
    float groundDistance = 0; // nm the object is carried over ground
    float endLat = 0, endLon = 0; // where it is at the end of the duration
    float endHours = 0;       // time of day at the end
    int16_t endDay = 0, endYear = 0;
    float driftBearing = 0, driftDistance = 0; // from the start to the end position
};

// The drift as CalculateCourseOverGround runs it (no reference position). Effects on success:
// store.CogPoints = the positions 0 to n with their times, store.CogStepStreams = a blank
// element and the streams of steps 1 to n (the two run in parallel), ResultsKind 2 (course over
// ground), RouteCalcRunning 1, and store.ResultLines the drift's own (MobDriftResultLines): the
// whole result is the drift's, held through PassageService::HoldResult. The tides are put back
// for the working date afterwards (streams.restoreTides at the start time).
// A duration needing more than kMaxCourseOverGroundSteps steps, a negative or unreadable
// duration or speed, or a start position off the globe is refused with a message.
// The drift's result lines: a heading with the date, an empty line, where the object starts and
// where it is at the end, the start and end times, the drift from start to end, and the speed
// over ground with the distance through the water; then the object's own speed and heading.
std::vector<QString> MobDriftResultLines(const MobDriftInput& input, const MobDriftOutcome& outcome,
                                         float speedOverGround, float waterDistance);

MobDriftOutcome RunMobDrift(const MobDriftInput& input, const PassageSettings& settings, PassageStreams& streams,
                            PassageService& store);

} // namespace corvane
