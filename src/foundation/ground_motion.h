#pragma once
// A boat's motion over ground as a fix gives it: speed in knots and course in degrees true, each
// empty when the fix did not carry it (a receiver leaves them out, typically the course of a boat
// that is not moving). A value not known is never taken as 0: whatever reckons with the motion
// (closest approaches, positions ahead, times of arrival) asks `reckonable()` first.

#include <optional>

namespace corvane {

struct GroundMotion {
    std::optional<float> speed;
    std::optional<float> course;

    // Enough to reckon ahead with: a speed, and a course unless the boat is known to be stopped
    // (a boat that is not moving goes nowhere, whichever way she points).
    bool reckonable() const { return speed.has_value() && (course.has_value() || *speed == 0.0f); }
    // The course to reckon with once reckonable(): the course, or any (0) for a stopped boat.
    float reckonCourse() const { return course.value_or(0.0f); }
};

} // namespace corvane
