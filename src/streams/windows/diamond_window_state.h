#pragma once
// Program-wide state of the diamond data window that the stream-rate window reads: the diamond
// shown, its stream over the chosen day and the chosen day line; and the working state the data
// window keeps while it is open and puts back when it closes.

#include "foundation/config.h"
#include "streams/diamond_record.h"
#include "streams/stream_times.h"

#include <QString>
#include <cstdint>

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

// Where the data window was opened: the position under the mouse and the main window's mode.
struct DiamondWindowContext {
    float cursorLat = 0;      // position under the mouse (CursorLat, CursorLon)
    float cursorLon = 0;
    bool toolsMode = false;   // the main window's Tools menu is visible
};

// What the data window asks of the chart and the main window while it is open; the program
// implements it where it is wired, tests give a fake. Every operation is required.
class DiamondChart {
public:
    virtual ~DiamondChart() = default;
    // The chart's marked point, read and set (the window marks the diamond it shows).
    virtual MarkedPoint markedPoint() const = 0;
    virtual void setMarkedPoint(const MarkedPoint& point) = 0;
    // The main window's FindRefPorts, after "OK".
    virtual void findRefPorts() = 0;
    // The chart viewer redraws.
    virtual void repaintChart() = 0;
    // The tide window's time of day (TideTime) follows the month tides.
    virtual void setTideTime(double hours) = 0;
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

WorkingState captureWorkingState(const DiamondChart& chart);
void restoreWorkingState(const WorkingState& s, DiamondChart& chart);

} // namespace corvane
