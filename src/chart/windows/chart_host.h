#pragma once
// What the chart's handlers ask of the main window. The main window (FrmChart) implements it;
// ChartPane calls it. Most operations have a harmless default so a test can implement only
// what it looks at; the instrument state has none, so whoever hosts a chart answers it.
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
    virtual void UpdateStatusBar() {}
    virtual void UpdateCaption() {}
    virtual void UpdateRouteCombo() {}
    virtual void EnableRouteMenus() {}
    virtual void DisableRouteMenus() {}
    virtual void AnimateMenusEnable() {}
    virtual void AnimateMenusDisable() {}
    // The text UpdateCaption appends to the caption (CaptionStatusText).
    virtual void SetCaptionStatusText(const QString& text) { (void)text; }

    // ---- Menus and toolbars
    // Runs a menu item's command as a click would (the G and N keys run "mnuGPSCentre" and
    // "mnuDisplayWindOverRoute").
    virtual void RunMenuItem(const QString& name) { (void)name; }
    virtual bool IsMenuChecked(const QString& name) const { (void)name; return false; }
    virtual void SetMenuChecked(const QString& name, bool checked) { (void)name; (void)checked; }
    virtual void SetMenuEnabled(const QString& name, bool enabled) { (void)name; (void)enabled; }
    // The hidden Tools menu is shown (C, F8, F11, F12 and the "=" key's clipboard list).
    virtual bool ToolsMenuVisible() const { return false; }
    // A check button of the main toolbar (viewToolbar false) or the view toolbar, by key.
    virtual void SetToolbarButtonPressed(bool viewToolbar, const QString& key, bool pressed)
    {
        (void)viewToolbar; (void)key; (void)pressed;
    }
    // Shows or hides both toolbars and lays the window out again.
    virtual void SetToolbarsVisible(bool visible) { (void)visible; }

    // ---- The information strip above the chart
    // The cursor readout: clears the strip and prints the position (and what else applies).
    virtual void CursorReadout(float lat, float lon) { (void)lat; (void)lon; }
    // The readout over a picture without a usable calibration: no position, only a note that
    // the chart has no calibration (a position worked out from it would be wrong).
    virtual void CursorReadoutUncalibrated() {}
    // Day or night colours of the strip and its controls (Picture1, cmbRoute, lblRouteDetails,
    // lblGPS, lblMOB).
    virtual void SetStripColours(const QColor& background, const QColor& text)
    {
        (void)background; (void)text;
    }
    // Empties the route list (text "RouteDetails") and hides it and its label.
    virtual void HideRouteList() {}
    // Status bar panel 1 to 5.
    virtual void SetStatusPanelText(int panel, const QString& text) { (void)panel; (void)text; }

    // ---- Timers of the main window
    // The instrument timer: the main window answers from the instruments.
    virtual bool InstrumentTimerEnabled() const = 0;
    virtual void SetInstrumentTimerEnabled(bool on) = 0;
    virtual void SetAnimationTimerEnabled(bool on) { (void)on; }
    virtual bool ClockTimerEnabled() const { return true; }
    virtual void SetClockTimerEnabled(bool on) { (void)on; }

    // ---- Instrument state the chart reads (GpsOn, AisOn, LogReplayRunning); the main window
    // answers from the instruments' seam.
    virtual bool GpsOn() const = 0;
    virtual bool AisOn() const = 0;
    virtual bool LogReplayRunning() const = 0;
};

} // namespace corvane
