#pragma once
// The stream at every diamond of the area for the chart's stream arrows.

#include "streams/diamond_record.h"
#include "streams/stream_engine.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace corvane {

struct StreamResult {
    QString Label;               // "chart-diamond", 10 characters; "NONE" padded when no stream
    double Lat = 0;              // the diamond's position, decimal degrees
    double Lon = 0;
    float Direction = 0;         // whole degrees true, towards which the stream sets
    float DirectionRadians = 0;  // Direction x 0.017453293
    float Rate = 0;              // knots, one decimal
    // Not stored in the results file: false when the entry holds no stream (unused entry, or a
    // diamond whose reference port has no tide summary). Exports skip such entries.
    bool Valid = false;
};

// Element i is diamond i (element 0 unused). Holds at least 701 elements (0..700) and grows
// with the area, so every diamond has its entry; entries above the number of diamonds are
// cleared by each calculation (never stale).
extern std::vector<StreamResult> StreamResults;
constexpr int kStreamResultsMinimum = 701;

// Engine: the table for diamonds 1..n of `table` with one PortMoment per reference port.
// results is resized to at least max(701, n + 1) elements.
void computeStreamTable(const StreamLookup& table, const PortMoment* moments, int momentCount,
                        std::vector<StreamResult>& results);

// Fills StreamResults from Diamond, RefPortNumbers and PortTideSummaries as they stand (it
// recomputes no tide). intNoDiamonds = the number of diamonds (0 when none: table untouched).
// Asks the disk nothing: its reader (a paint, an export) looks at the stream files first
// (LookAtStreamFiles).
void CalculateTidalStreams(int16_t& intNoDiamonds);

} // namespace corvane
