#pragma once
// One leg sailed through the tidal stream: the course to steer that brings the boat, carried
// by a stream that changes along the way and with time, closest to the leg's end; the track
// over ground, the time taken, the closest approach and whether the end is reached within the
// error circle.
//
// The navigator's course-to-steer triangle made iterative: a pass sails the leg on a fixed
// heading, step by step, and notes where the stream alone would have carried the start by the
// time the boat is nearest the destination; the next heading is the bearing from that drifted
// point to the destination. Eight passes are run; the course to steer is the heading the
// eighth pass proposes. (A pass that proposes the heading it sailed has settled: the passes
// after it would repeat it step for step, so they are skipped.)
//
// Nothing here pumps events or shows messages; the stream comes through PassageStreams.

#include "passage/passage_service.h"
#include "passage/passage_streams.h"
#include "routes/route_leg.h"

#include <cstdint>

namespace corvane {

// A pass holds at most this many steps. A pass that is still within twice the leg's length of
// its start when it reaches the cap (a long leg at low speed, or a stream that holds the boat
// back) stops there, and the leg is reported as not achieved.
constexpr int kMaxLegPassSteps = 1500;
// A route point keeps the drift of its leg's start up to this index (RouteLeg::DriftTrack has
// entries 0 to this).
constexpr int kMaxDriftTrackIndex = 1000;
// Passes run for every leg.
constexpr int kLegPasses = 8;

// One pass on a fixed heading.
struct LegPassResult {
    float groundDistance = 0;  // nm over ground from the start to the closest approach
    float nextHeading = 0;     // degrees true: bearing from the drifted start to the destination
    int16_t closestIndex = 0;  // step of the closest approach (the earliest of equal distances)
    float closestDistance = 0; // nm from that step's position to the destination
    float arrivalTime = 0;     // hours after the start
    int16_t stepsRun = 0;      // steps sailed
    bool stepCapReached = false; // the pass stopped at kMaxLegPassSteps
};

// The result of one leg.
struct LegCourseResult {
    float courseToSteer = 0;   // degrees true
    float legTime = 0;         // hours from the start to the arrival
    float groundDistance = 0;  // nm over ground from the start to the closest approach
    bool zeroLength = false;   // start and destination are the same position
    float closestDistance = 0; // nm from the closest approach to the destination
    int16_t closestIndex = 0;  // step of the closest approach in the last pass
    float effectiveSpeed = 0;  // leg distance / leg time, knots
    bool achieved = false;     // the closest approach lies within the error circle
    bool stepCapReached = false; // a pass ended at the step cap (the leg is then not achieved)
    float step = 0;            // hours a step in this leg
    // Of the steps 1 to closestIndex of the last pass (the track kept), those no diamond within
    // reach gave a stream (sailed as in still water).
    int stepsWithoutDiamond = 0;
};

// What a caller keeps of the working records. The route calculation keeps everything; the
// departure sweep runs thousands of legs and keeps only the numbers.
struct LegSimulationOptions {
    bool keepLabels = true;       // diamond labels in LegStepStreams (and so in CogStepStreams)
    bool appendTrack = true;      // the leg's steps appended to CogPoints / CogStepStreams
    // SimulateLegPass: PassageStreams::restoreTides after the pass; CalculateLegCourseToSteer:
    // once after its passes.
    bool restoreTidesEachPass = true;
};

// Sails the leg once on `heading` (degrees true) with a step of `step` hours. Fills
// store.LegSteps (elements 0 to the closest index: position where each step ends, time at
// which it began; 0 and 1 both carry the start time), store.LegStepStreams (element 0 blank,
// element i the stream of step i, NoDiamond where the streams in use gave none) and store.DriftPoints (0 the start, i moved by the stream of
// step i). The day and year roll over at midnight and at the year's end.
LegPassResult SimulateLegPass(float startLat, float startLon, float destLat, float destLon, float startHours,
                              int16_t startDay, int16_t startYear, float boatSpeed, float step, float heading,
                              PassageStreams& streams, PassageService& store,
                              const LegSimulationOptions& options = {});

// The leg from the start to the destination at `boatSpeed` knots through the water (above 0),
// starting at `startHours` of day `startDay` of `startYear`.
// - Start and destination equal: course 0, time 0, zeroLength, effective speed = boat speed,
//   currentLeg.Achieved -1; nothing else changes.
// - Otherwise currentLeg gets the start (Lat, Lon), the destination (NextLat, NextLon), the
//   boat speed and Achieved (-1 / 0); with options.appendTrack the leg's steps 0 to the closest
//   index are appended to store.CogPoints (the first taking the place of the last element
//   there) and the streams of steps 1 to the closest index to store.CogStepStreams.
// - The reference ports' tides are put back for the leg's start after the passes
//   (streams.restoreTides), whatever day the passes ran into.
// A boat speed of 0 or less (or not a number) is not sailed: the result is a leg not achieved
// with time 0.
LegCourseResult CalculateLegCourseToSteer(float startLat, float startLon, float destLat, float destLon,
                                          float boatSpeed, float startHours, int16_t startDay,
                                          int16_t startYear, const PassageSettings& settings,
                                          PassageStreams& streams, PassageService& store, RouteLeg& currentLeg,
                                          const LegSimulationOptions& options = {});

} // namespace corvane
