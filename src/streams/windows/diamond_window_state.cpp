/*
 * Holds the diamond, day table and day line shared by the data and stream-rate windows, and copies
 * the program's working variables out and back around the data window's life. A field added to
 * WorkingState must be handled in both functions.
 */
#include "streams/windows/diamond_window_state.h"

#include "foundation/program_clock.h"
#include "tides/reference_ports.h"

namespace corvane {

DiamondRecord SelectedDiamond;
DayStreamRows DayStreamTable{};
QString DayStreamDayLine;

WorkingState captureWorkingState(const DiamondChart& chart)
{
    WorkingState s;
    s.ProgramYear = ProgramYear;
    s.ProgramMonth = ProgramMonth;
    s.ProgramDay = ProgramDay;
    s.ProgramDayOfYear = ProgramDayOfYear;
    s.ProgramHours = ProgramHours;
    s.UserTimeSet = UserTimeSet;
    s.ProgramJulianDate = ProgramJulianDate;
    s.RefTidesDayOfYear = RefTidesDayOfYear;
    s.RefTidesYear = RefTidesYear;
    s.marked = chart.markedPoint();
    s.selectedDiamond = SelectedDiamond;
    s.dayStreamTable = DayStreamTable;
    s.dayStreamDayLine = DayStreamDayLine;
    // The whole settings record is copied, so restoring also undoes setting changes made in
    // between.
    s.config = Config;
    return s;
}

void restoreWorkingState(const WorkingState& s, DiamondChart& chart)
{
    ProgramYear = s.ProgramYear;
    ProgramMonth = s.ProgramMonth;
    ProgramDay = s.ProgramDay;
    ProgramDayOfYear = s.ProgramDayOfYear;
    ProgramHours = s.ProgramHours;
    UserTimeSet = s.UserTimeSet;
    ProgramJulianDate = s.ProgramJulianDate;
    // Only the day and year are put back, not the tides worked out for them; the window's closing
    // calls InitialiseTides and FillPortTideSummaries afterwards.
    RefTidesDayOfYear = s.RefTidesDayOfYear;
    RefTidesYear = s.RefTidesYear;
    chart.setMarkedPoint(s.marked);
    SelectedDiamond = s.selectedDiamond;
    DayStreamTable = s.dayStreamTable;
    DayStreamDayLine = s.dayStreamDayLine;
    Config = s.config;
}

} // namespace corvane
