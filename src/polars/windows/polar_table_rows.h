#pragma once
// What the polar windows draw, read from the selected set-up's table: every record for the
// diagram, one record for the speed-against-wind-speed graph, the column last loaded for the
// speed-against-angle graph.

#include "polars/polar_geometry.h"
#include "polars/windows/polar_drawing.h"

#include <vector>

namespace corvane {

class PolarStore;

// Every record of the selected table in its order, each with its angle and its fifteen wind
// speeds (a cell without a value stays missing). A record without an angle is left out: it has
// no place on the diagram.
std::vector<PolarPlotRow> ReadPolarPlotRows(const PolarStore& store);

// MaxSpeedForAngle and the row DrawSpeedVsWindGraph draws: the last record whose angle, rounded
// down to whole degrees, is `wholeAngle` (the first record when none is), its fifteen speeds and
// the axis top from the largest of them (a speed that cannot be read counts as 0).
SpeedVsWindGraph ReadSpeedVsWindRow(const PolarStore& store, int wholeAngle);

// Elements 1 to 31 of PolarRows as the speed-against-angle graph takes them, only those of the
// `records` rows the table has: a short table's curve ends at its last row.
std::vector<PolarColumnPoint> PolarColumnPoints(const PolarRowTable& rows, int records);

} // namespace corvane
