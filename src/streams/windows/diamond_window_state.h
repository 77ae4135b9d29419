#pragma once
// Program-wide state of the diamond data window that the stream-rate window reads: the diamond
// shown, its stream over the chosen day and the chosen day line; and the working state the data
// window keeps while it is open and puts back when it closes.

#include "foundation/config.h"
#include "streams/diamond_record.h"
#include "streams/stream_times.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace corvane {

extern DiamondRecord SelectedDiamond;
extern DayStreamRows DayStreamTable;
extern QString DayStreamDayLine;

// The point marked on the chart (the chart's MarkedPointState / MarkedPointLat / MarkedPointLon).
struct MarkedPoint {
    int16_t state = 0; // -1 shown
    float lat = 0;
    float lon = 0;
};

// What the data window needs of the main window and the chart.
struct DiamondWindowContext {
    float cursorLat = 0;      // position under the mouse (CursorLat, CursorLon)
    float cursorLon = 0;
    bool toolsMode = false;   // the main window's Tools menu is visible
    std::function<MarkedPoint()> markedPoint;            // reads the chart's marked point
    std::function<void(const MarkedPoint&)> setMarkedPoint;
    std::function<void()> findRefPorts;                  // the main window's FindRefPorts
    std::function<void()> repaintChart;                  // asks the chart viewer to redraw
    std::function<void(double hours)> setTideTime;       // the tide window's time of day (TideTime)
};

// The working variables the data window changes while open (program clock, the day of the
// reference port tides, the marked point, its own day table) and the settings record.
struct WorkingState {
    int16_t ProgramYear = 0, ProgramMonth = 0, ProgramDay = 0, ProgramDayOfYear = 0;
    float ProgramHours = 0;
    int16_t UserTimeSet = 0;
    double ProgramJulianDate = 0;
    int16_t RefTidesDayOfYear = 0, RefTidesYear = 0;
    MarkedPoint marked;
    DiamondRecord selectedDiamond;
    DayStreamRows dayStreamTable{};
    QString dayStreamDayLine;
    ConfigRecord config;
};

WorkingState captureWorkingState(const DiamondWindowContext& ctx);
void restoreWorkingState(const WorkingState& s, const DiamondWindowContext& ctx);

} // namespace corvane
