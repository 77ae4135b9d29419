/*
 * Copies cells of the polar store, or of a table already loaded, into the plain rows and points
 * that the drawing code takes. Records, wind columns and table elements are all counted from 1.
 * Missing cells stay missing in the result rather than turning into zeros.
 */
#include "polars/windows/polar_table_rows.h"

#include "polars/polar_store.h"

#include <algorithm>

namespace corvane {

namespace {

void readSpeeds(const PolarStore& store, int record, std::array<std::optional<float>, kPolarWindColumns + 1>& speed)
{
    for (int i = 1; i <= kPolarWindColumns; ++i) {
        // Column i is looked up under 2 * i: column 1 under 2, column 3 under 6. Element 0 of
        // `speed` is left untouched.
        const std::optional<double> v = store.cellNumber(record, PolarWindField(2 * i));
        speed[size_t(i)] = v ? std::optional<float>(float(*v)) : std::nullopt;
    }
}

} // namespace

std::vector<PolarPlotRow> ReadPolarPlotRows(const PolarStore& store)
{
    std::vector<PolarPlotRow> rows;
    const int n = store.recordCount();
    rows.reserve(size_t(std::max(n, 0)));
    for (int record = 1; record <= n; ++record) {
        const std::optional<double> angle = store.cellNumber(record, QString::fromLatin1(kWindAngleField));
        if (!angle)
            continue;
        PolarPlotRow row;
        row.angle = *angle;
        readSpeeds(store, record, row.speed);
        rows.push_back(row);
    }
    return rows;
}

SpeedVsWindGraph ReadSpeedVsWindRow(const PolarStore& store, int wholeAngle)
{
    SpeedVsWindGraph graph;
    int record = store.findRecord(wholeAngle, true);
    // In an empty table this fallback exceeds the record count of 0, so no speed is read and the
    // axis top is worked out from 0.
    if (record == 0)
        record = 1;
    if (record <= store.recordCount())
        readSpeeds(store, record, graph.speed);
    float largest = 0;
    for (int i = 1; i <= kPolarWindColumns; ++i)
        if (graph.speed[size_t(i)] && *graph.speed[size_t(i)] > largest)
            largest = *graph.speed[size_t(i)];
    graph.top = SpeedAxisTopForRow(largest);
    return graph;
}

std::vector<PolarColumnPoint> PolarColumnPoints(const PolarRowTable& rows, int records)
{
    std::vector<PolarColumnPoint> points;
    // Three limits hold together: the table's fixed rows, the records it really has, and the
    // array's size.
    for (int i = 1; i <= kPolarTableRows && i <= records && i < kPolarRowsSize; ++i)
        points.push_back({rows[size_t(i)].Angle, rows[size_t(i)].Speed});
    return points;
}

} // namespace corvane
