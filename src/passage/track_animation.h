#pragma once
// Playing the computed track on the chart: each tick of the animation moves three track points
// on (or back), takes the working time to the point reached, marks it and words its label and
// status text (the time, the date and the cross-track error from the nearest leg). The chart's
// T key marks the track point nearest the mouse the same way.
//
// The state is the results store's (AnimationOn, AnimationDirection, AnimationIndex,
// HighlightedTrackPoint, HighlightedTrackLabel); the working time is the program clock's. The
// timer, the status bar and the redraw belong to the main window. Every index is held inside
// the track as it is now, so a track rebuilt shorter while the animation runs is never read
// past its end.

#include "passage/passage_service.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

class RouteService;

// Track points moved per tick, and the time between ticks.
constexpr int kAnimationStride = 3;
constexpr int kAnimationIntervalMs = 500;

enum : int16_t {
    AnimationNoDirection = 0,
    AnimationForwardDirection = 1,
    AnimationBackwardDirection = 2,
};

// "Forward": active, forward; an index before the start or at (or past) the track's end starts
// again from the beginning, otherwise play goes on from the point shown last.
void AnimationForward(PassageService& store);
// "Reverse": active, backward; from rest (index 0) play starts at the track's end, and an index
// past the end of a track rebuilt shorter starts at its end too.
void AnimationReverse(PassageService& store);
// Back to rest (inactive, no direction, index 0); the mark and the working time stay.
void StopAnimation(PassageService& store);
// "Exit Animation": back to rest, the mark gone and the working time put back to the copy kept
// when stepping began (RestoreProgramTime).
void ExitAnimation(PassageService& store);

// The cross-track error of a position: for each leg of the route, the distance of the position
// from the line through the leg (|d x sin(bearing difference)| from the leg's start); the
// smallest, the first of equals. Each leg's bearing is written into its start point's Bearing.
// None for a route without legs.
std::optional<float> CrossTrackError(RouteService& routes, float lat, float lon);
// "0.00 nm"
QString CrossTrackErrorText(float nauticalMiles);

// What a tick did.
struct AnimationFrame {
    enum class Kind {
        Idle,     // the animation is not active or has no direction: nothing happened
        AtEnd,    // the track's end (or start) was reached: stop the timer; nothing else changes
        Shown,    // the working time moved to the track point `index`, which is marked
    };
    Kind kind = Kind::Idle;
    int16_t index = 0;
    int16_t previousYear = 0;  // the working year before the tick (the tide window's year)
    QString label;             // also in the store's HighlightedTrackLabel
    QString statusText;        // the status bar's third panel
};

// One tick of the animation timer.
AnimationFrame AnimationTick(PassageService& store, RouteService& routes);

// What the T key did.
struct TrackPointMark {
    bool marked = false;       // false: there is no computed track; nothing changed
    int16_t index = 0;
    int16_t previousYear = 0;  // the working year before the key
    QString label;             // also in the store's HighlightedTrackLabel
    // The status bar's third panel; none when the key leaves it as it is (no cross-track error).
    std::optional<QString> statusText;
};

// The T key: the computed-track point nearest the position is marked and becomes the
// animation's position, the working time is taken there (its copy kept first, unless one is
// held) and its label says its time, its date and, when the route of two legs or more gives
// one above 0, the cross-track error. Without a computed track (only the blank start of the store) nothing
// changes: the working time is never taken to a point that has no time.
TrackPointMark MarkNearestTrackPoint(PassageService& store, RouteService& routes, float lat, float lon);

} // namespace corvane
