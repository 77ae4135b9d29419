#pragma once
// The records of a computed passage: one step of a track over ground and the tidal stream
// used for one step.

#include <QString>

#include <cstdint>

namespace corvane {

// One step of a computed track. In a route calculation a step's position is where the step
// ends and its time is when the step began.
struct CogPoint {
    float Lat = 0;          // decimal degrees, north positive
    float Lon = 0;          // east positive
    float Hours = 0;        // time of day, decimal hours of the working time, 0 to below 24
    int16_t DayOfYear = 0;
    int16_t Year = 0;
    bool operator==(const CogPoint&) const = default;
};

// The tidal stream used for one step.
struct StepStreamInfo {
    float Rate = 0;         // knots
    float Direction = 0;    // degrees true, the way the stream runs
    float Hours = 0;        // time of day the stream was taken (the start of the step)
    QString DiamondLabel;   // the diamond used ("5, 3"), "NONE" beyond reach, empty with no diamonds
    // No diamond within reach gave the step a stream (or the area has none): the stream is not
    // available, Rate and Direction 0 are no figures, and the step was sailed as in still water.
    // Never set for a calculation made with the streams not in use.
    bool NoDiamond = false;
    bool operator==(const StepStreamInfo&) const = default;
};

// A pair of the drift table: the leg's start moved by the stream alone.
struct DriftPoint {
    float Lat = 0;
    float Lon = 0;
    bool operator==(const DriftPoint&) const = default;
};

} // namespace corvane
