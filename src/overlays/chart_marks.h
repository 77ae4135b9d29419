#pragma once
// What the chart view itself contributes to the overlays: the dividers, the man-overboard
// mark, the point marked with the M key and whether the course-to-steer vectors are shown. The
// chart's window implements it over its view state; tests give a plain struct.

#include <cstdint>

namespace corvane {

struct ChartMarks {
    // Dividers (latitude exactly 0 = that point not set).
    int16_t DividersOn = 0;
    float DividersRefLat = 0, DividersRefLon = 0;
    float DividersLat = 0, DividersLon = 0;
    // Man overboard.
    int16_t MOBActive = 0;
    float MOBLat = 0, MOBLon = 0;
    // The marked point (M key, the diamond windows).
    int16_t MarkedPointState = 0;
    float MarkedPointLat = 0, MarkedPointLon = 0;
    // The View menu's course-to-steer vectors (0 hidden).
    int16_t CTSVectorsOn = -1;
};

class OverlayChartState {
public:
    virtual ~OverlayChartState() = default;
    virtual ChartMarks chartMarks() const = 0;
};

// A fixed set of marks (the benchmark, tests).
class FixedChartState final : public OverlayChartState {
public:
    ChartMarks marks;
    ChartMarks chartMarks() const override { return marks; }
};

} // namespace corvane
