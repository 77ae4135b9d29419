#pragma once
// The stream at a place and time: the service the passage calculation and the AIS positions
// ahead call at every time step.
//
// CalculateStreamAtPosition keeps the program's observable effects: when asked for another
// day it recomputes the reference port tides (InitialiseTides) and on every call it leaves
// PortTideSummaries describing the moment asked for. It does this without recomputing them per
// call: each reference port's high water, range and hour slots are worked out once per 10-minute
// sample of the day and kept with the curves they came from (the curves of the last few days
// asked for, with what their full summary fill left, restored on coming back to a day), and the
// nearest diamond of the last position asked is kept with the diamond table, so a look-up costs
// table reads, and the search for the nearest diamond when the position is a new one.

#include "streams/diamond_record.h"
#include "streams/stream_engine.h"

#include <QString>
#include <cstdint>

namespace corvane {

// Stream of the nearest diamond within 30 miles at `hours` of day `dayOfYear` of `year`.
// - Diamond holds no diamond: returns at once, outputs and tide state untouched.
// - nearest diamond beyond 30 miles, or its reference port has no tide summary: rate 0,
//   direction 0, slot 0, label "NONE".
// - otherwise its stream; label "chart, diamond" ("5, 3").
// Returns true only in the last case: the zeros of the others are "no stream", not slack water,
// and a caller that shows the stream says it is not available.
bool CalculateStreamAtPosition(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate,
                               float& direction, int16_t& slot, QString& label);

// Stream of one given diamond at a moment (no search, no reach limit, no empty-slot
// direction rules). A reference port without a summary gives rate 0, direction 0, slot 0 and
// label "NONE", and false is returned; true when the stream was worked out.
bool CalcDaysStream(const DiamondRecord& diamond, float hours, int16_t dayOfYear, int16_t year, float& rate,
                    float& direction, int16_t& slot, QString& label);

// The tide moment of every reference port (index like RefPortNumbers) for the time asked,
// with the same side effects as CalculateStreamAtPosition's tide steps. Returns the table's
// size; moments stay valid until the next call. Exposed for the diamond windows' day tables.
int PrepareStreamMoments(float hours, int16_t dayOfYear, int16_t year, const PortMoment** moments);

// Index in Diamond (1..) of the diamond nearest to a position, the first of equal distances,
// whatever its distance; 0 when Diamond holds none. Uses the prepared look-up table of the
// stream calculation.
int NearestDiamond(float lat, float lon);

// Forgets the cached per-minute moments, the kept summaries, the prepared diamond table and
// the last position's nearest diamond (tests, or after changing the tides in a way the
// fingerprint cannot see).
void ResetStreamService();

} // namespace corvane
