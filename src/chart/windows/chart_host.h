#pragma once
// What the chart's handlers ask of the main window. The main window (FrmChart) implements it;
// ChartPane calls it. Every operation is pure virtual: whoever hosts a chart answers all of
// them (a test's host records them; a pane shown without a main window has a host of its own
// where nothing runs).
//
// Menu items and toolbar buttons are named by their control names and keys, as the main
// window knows them ("mnuShowTidalStreams", "VIEWSTREAMS").

#include <QColor>
#include <QString>

namespace corvane {

class ChartHost {
public:
    virtual ~ChartHost() = default;

    // ---- The main window's public operations
    virtual void UpdateStatusBar() = 0;
    virtual void UpdateCaption() = 0;
    virtual void UpdateRouteCombo() = 0;
    virtual void EnableRouteMenus() = 0;
    virtual void DisableRouteMenus() = 0;
    virtual void AnimateMenusEnable() = 0;
    virtual void AnimateMenusDisable() = 0;
    // The text UpdateCaption appends to the caption (CaptionStatusText).
    virtual void SetCaptionStatusText(const QString& text) = 0;

    // ---- Menus and toolbars
    // Runs a menu item's command, as the item's click handler does, whether the item is
    // enabled or not (the G and N keys run "mnuGPSCentre" and "mnuDisplayWindOverRoute").
    virtual void RunMenuItem(const QString& name) = 0;
    virtual bool IsMenuChecked(const QString& name) const = 0;
    // A check item's mark; a toolbar check button that runs the item shows the same state.
    virtual void SetMenuChecked(const QString& name, bool checked) = 0;
    virtual void SetMenuEnabled(const QString& name, bool enabled) = 0;
    // The hidden Tools menu is shown (C, F8, F11, F12 and the "=" key's clipboard list).
    virtual bool ToolsMenuVisible() const = 0;
    // A check button of the main toolbar (viewToolbar false) or the view toolbar, by key.
    virtual void SetToolbarButtonPressed(bool viewToolbar, const QString& key, bool pressed) = 0;
    // Shows or hides both toolbars and lays the window out again.
    virtual void SetToolbarsVisible(bool visible) = 0;
    // The modal chart calibration window over the main window (the C key while the Tools menu
    // shows); the chart draws again when it closes.
    virtual void ShowChartCalibration() = 0;

    // ---- The information strip above the chart
    // The cursor readout: clears the strip and prints the position (and what else applies).
    virtual void CursorReadout(float lat, float lon) = 0;
    // The readout over a picture without a usable calibration: no position, only a note that
    // the chart has no calibration (a position worked out from it would be wrong).
    virtual void CursorReadoutUncalibrated() = 0;
    // The readout before the mouse has been over the chart: no position, and it says so.
    virtual void CursorReadoutNoPosition() = 0;
    // Day or night colours of the strip and its controls (Picture1, cmbRoute, lblRouteDetails,
    // lblGPS, lblMOB).
    virtual void SetStripColours(const QColor& background, const QColor& text) = 0;
    // Empties the route list (text "RouteDetails") and hides it and its label.
    virtual void HideRouteList() = 0;
    // Status bar panel 1 to 5.
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;

    // ---- Timers of the main window
    // The instrument timer: the main window answers from the instruments.
    virtual bool InstrumentTimerEnabled() const = 0;
    virtual void SetInstrumentTimerEnabled(bool on) = 0;
    virtual void SetAnimationTimerEnabled(bool on) = 0;
    virtual bool ClockTimerEnabled() const = 0;
    virtual void SetClockTimerEnabled(bool on) = 0;

    // ---- Instrument state the chart reads (GpsOn, AisOn, LogReplayRunning); the main window
    // answers from the instruments' seam.
    virtual bool GpsOn() const = 0;
    virtual bool AisOn() const = 0;
    virtual bool LogReplayRunning() const = 0;
};

} // namespace corvane
