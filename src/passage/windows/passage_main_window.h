#pragma once
// What the passage windows ask of the main window while they work and when they close: its
// caption and status bar, its route-details list, the Results menu, the clock, the dividers,
// the Animate menu, the chart and the reference ports' tides. The program's answer is
// ProgramPassage (app/windows/program_passage.h); tests give a recording fake.

#include <QString>

namespace corvane {

class PassageMainWindow {
public:
    virtual ~PassageMainWindow() = default;
    virtual void UpdateStatusBar() = 0;
    virtual void UpdateCaption() = 0;
    // The route part of the caption (the calculation's summary), shown by the next UpdateCaption.
    virtual void SetCaptionStatusText(const QString& text) = 0;
    // The route-details list and its label shown, the list emptied and refilled from the route.
    virtual void UpdateRouteCombo() = 0;
    // The route-details list's own lines (positions from 0): emptied, added at the end,
    // inserted, removed, selected; its text set apart from its lines.
    virtual void ClearRouteList() = 0;
    virtual void AddRouteListLine(const QString& line) = 0;
    virtual void InsertRouteListLine(int position, const QString& line) = 0;
    virtual void RemoveRouteListLine(int position) = 0;
    virtual void SelectRouteListLine(int position) = 0;
    virtual void SetRouteListText(const QString& text) = 0;
    virtual int RouteListCount() const = 0;
    // Route > "Results".
    virtual void SetResultsMenuEnabled(bool enabled) = 0;
    // The main window's clock (Timer1).
    virtual void SetClockTimerEnabled(bool enabled) = 0;
    // "Dividers On" unticked and the dividers mode off.
    virtual void DividersOff() = 0;
    // A calculation that takes the computed track starts: the results of the one before go,
    // with all the main window shows of them. Nothing by default.
    virtual void DropCalculationResults() {}
    // The Animate menu and its toolbar button made available.
    virtual void AnimateMenusEnable() = 0;
    virtual void RedrawChart() = 0;
    // The reference ports' tides for the working date, their summaries at the working time in
    // the mode the user has set (a chosen time, or the computer clock's in real time), and the
    // caption.
    virtual void RefreshTides() = 0;
    // The cursor and GPS readout of the main window for the position under the mouse.
    virtual void RefreshCursorReadout() = 0;
};

} // namespace corvane
