#pragma once
// The main window: menus, the two toolbars, the information strip, the status bar, the caption,
// the clock and the loading chain, around the chart pane in the middle.
//
// Menu items and toolbar buttons are addressed by their control names and keys
// ("mnuSelectChartVisually", "OPENCHART"). An item runs the command registered for it with
// setCommand(); an item whose command belongs to a part of the program that is not there is
// shown disabled whatever its state says.

#include "app/shell_text.h"
#include "app/windows/route_details_box.h"
#include "app/windows/shell_seams.h"
#include "app/windows/status_panel.h"
#include "chart/windows/chart_host.h"
#include "foundation/messages.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QComboBox;
class QPrinter;

namespace corvane {

class LoadingChain;
class AreaData;
class ChartPane;

// The area steps of the program's loading (app/program_loading.h) over these seams.
std::unique_ptr<AreaData> makeSeamsAreaData(const ShellSeams& seams);

class FrmChart : public QMainWindow, public ChartHost {
    Q_OBJECT
public:
    explicit FrmChart(QWidget* parent = nullptr);
    ~FrmChart() override;

    // The parts of the program, given when the program is wired (not owned).
    ShellSeams seams;

    // The seams not given to this window or its chart pane, empty when the window is fully
    // wired.
    QStringList missingSeams() const;

    // The loading chain (runs once). The step names, in order, as the chain ran them, and those
    // that failed, for whoever wants to look. A window whose seams are not all given says so
    // and loads nothing.
    void load();
    const LoadingChain& loadingChain() const { return *m_chain; }

    // ---- Public operations other windows call ----
    void UpdateCaption() override;
    void UpdateStatusBar() override;
    void UpdateRouteCombo() override;
    void AnimateMenusEnable() override;
    void AnimateMenusDisable() override;
    void EnableRouteMenus() override;
    void DisableRouteMenus() override;
    void Timer1Routine();
    // The one clearing of a calculation's results, whatever drops them (Esc, a change of the
    // route, Reset All, real time, a new working time, a tide step that cannot sail, the
    // departure sweep): the stored track, its marked point and result lines, the legs' drift
    // constructions, then ShowRouteWithoutResults.
    void DropCalculationResults();
    // What the main window shows of the route alone, with nothing of a calculation: the Animate
    // menu and button taken away, the status bar (the waypoint file again where a track point's
    // time stood), the caption's route length in place of the passage figures, the route list's
    // legs under the route's start in place of a calculation's lines and heading, the route
    // menus, the chart redrawn. Also run when a calculation of another kind takes the track.
    void ShowRouteWithoutResults();
    // The end of every calculation command (route, optimisation, course over ground, man
    // overboard, tide step, animation): the reference ports' tides for the working date, their
    // summaries (and so the stream arrows) at the working time in the mode the user has set, the
    // caption, and the chart redrawn. A calculation tries other times and days on its way.
    void ShowTidesAtWorkingTime();
    void RedrawViewer();
    // The chart chain: ReadChartSettings, FindRefPorts, InitialiseTides, FillPortTideSummaries,
    // LoadDiamonds; each reports its own failure and the next runs. True when all went well.
    bool RunChartChain();
    // File > "Change Chart" (false) and Tools > "Edit Chart Parameters" (true).
    void ChangeChart(bool editParameters);
    // Deletes the files a path or a pattern ("*", "?" in the file name) names; says nothing.
    static void DeleteFileQuiet(const QString& path);
    // The one setter of everything that needs the tidal streams in use ("Use Tidal Streams in
    // Calculations"), for the loading and the settings dialog alike: "   Tides >> ",
    // "   << Tides   ", the course over ground and optimum departure items, the streams and
    // construction vectors switches, and the toolbar buttons that run them (ST, OPT, VC), are
    // offered with the streams in use and hidden without; the vectors are drawn only with them.
    void SetStreamMenusVisible(bool streamsAvailable);
    // The AIS display switches (target details, historical tracks, predicted tracks, heading
    // vectors): each menu tick, and the AISDETAILS button, show its setting in force, whichever
    // window or key changed it.
    void ShowAisDisplaySwitches();
    // The construction vectors' button (VC): offered while a route's course to steer is held
    // (`held`), pressed as the layer's View item is ticked. After the results are cleared it is
    // greyed again and waits for the next calculation, as at start.
    void ShowVectorsButton(bool held);
    // A setting the tides are worked out with has changed (the summer time of the PC clock, from
    // the settings dialog or the tide window's display options): the reference ports' tides of
    // the working day are made again and shown at the working time, streams and caption too.
    void TideSettingsChanged();

    // ---- What the chart's handlers ask of the main window
    void SetCaptionStatusText(const QString& text) override;
    // The command behind the item, whether the item is enabled or not (the G key flips the
    // centre-on-boat setting while the GPS menu is disabled); nothing when its part is missing.
    void RunMenuItem(const QString& name) override;
    bool IsMenuChecked(const QString& name) const override;
    void SetMenuChecked(const QString& name, bool checked) override { setItemChecked(name, checked); }
    void SetMenuEnabled(const QString& name, bool enabled) override { setItemEnabled(name, enabled); }
    bool ToolsMenuVisible() const override;
    void ShowChartCalibration() override;
    void SetToolbarButtonPressed(bool viewToolbar, const QString& key, bool pressed) override;
    void SetToolbarsVisible(bool visible) override;
    void CursorReadout(float lat, float lon) override;
    void CursorReadoutUncalibrated() override;
    void CursorReadoutNoPosition() override;
    void SetStripColours(const QColor& background, const QColor& text) override;
    void HideRouteList() override;
    void SetStatusPanelText(int panel, const QString& text) override;
    bool InstrumentTimerEnabled() const override;
    void SetInstrumentTimerEnabled(bool on) override;
    void SetAnimationTimerEnabled(bool on) override;
    bool ClockTimerEnabled() const override;
    void SetClockTimerEnabled(bool on) override;
    bool LogReplayRunning() const override;
    bool GpsOn() const override;
    bool AisOn() const override;

    // The chart in the middle of the window.
    ChartPane* chartPane() const { return m_pane; }
    // The strip's cursor readout rows and the GPS label.
    QLabel* cursorReadoutLabel() const { return m_lblCursor; }
    QLabel* gpsLabel() const { return m_lblGPS; }
    QLabel* mobLabel() const { return m_lblMOB; }

    // ---- Menus and toolbars ----
    QAction* item(const QString& name) const;           // a menu item or top-level menu by control name
    QMenu* menu(const QString& name) const;             // a menu or sub-menu by control name
    QStringList itemNames() const;                      // every named item, in menu order
    // Registers the command behind an item; the item counts as present from then on.
    void setCommand(const QString& name, std::function<void()> command);
    bool hasCommand(const QString& name) const;
    // The state the program gives the item, apart from whether its part is there.
    void setItemEnabled(const QString& name, bool enabled);
    bool itemEnabledState(const QString& name) const;
    void setItemChecked(const QString& name, bool checked);
    void setItemVisible(const QString& name, bool visible);
    void setItemCaption(const QString& name, const QString& caption);
    // Runs the item's command as a click on it would (nothing when it has none or is disabled).
    void runItem(const QString& name);

    enum class ToolbarId { Main, View };
    enum class ButtonKind { Button, Check, Separator };
    struct ToolButton {
        int index = 0;          // from 1 at the left, separators counted
        QString key;
        ButtonKind kind = ButtonKind::Button;
        QString toolTip;
        QAction* action = nullptr;
        bool enabledState = true;
        QString command;        // the menu item whose command it runs, if any
    };
    QToolBar* toolbar(ToolbarId id) const;
    const ToolButton* button(ToolbarId id, int index) const;
    const ToolButton* button(ToolbarId id, const QString& key) const;
    int buttonCount(ToolbarId id) const;
    void setButtonEnabled(ToolbarId id, const QString& key, bool enabled);
    bool buttonEnabledState(ToolbarId id, const QString& key) const;
    void setButtonPressed(ToolbarId id, const QString& key, bool pressed);
    bool buttonPressed(ToolbarId id, const QString& key) const;
    void setButtonVisible(ToolbarId id, const QString& key, bool visible);
    // A click on button `index`: a check button changes its pressed state, then the button goes
    // to its toolbar's dispatcher. A disabled button, a separator or a missing index does nothing.
    void clickButton(ToolbarId id, int index);

    // ---- Frame ----
    StatusPanel* statusPanel(int n) const;                   // panels 1 to 5; null for any other n
    QComboBox* routeCombo() const { return m_cmbRoute; }
    QLabel* routeDetailsLabel() const { return m_lblRouteDetails; }
    QWidget* chartWidget() const;
    QTimer* clockTimer() const { return m_timer1; }
    // After a log replay halt, or an AIS change on a shared port: one long wait, then every second.
    void SlowClockOnce();

signals:
    void closing();

public:
    // No pop-up of the toolbars' own show/hide switches: the toolbars are shown and hidden by
    // View > "Show/Hide Toolbar" alone, whose tick is their one state.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Messages and questions go through the program's shared path (foundation/messages.h).
    void showMessage(const QString& text, const QString& title);
    bool askYesNo(const QString& text, const QString& title, DefaultButton defaultButton = DefaultButton::Yes);
    // The chart pane takes the keyboard focus, so the chart's keys work without a click.
    void focusChart();

    void buildMenus();
    void buildToolbars();
    void buildFrame();
    void buildChain();
    void applyItem(const QString& name);
    // The toolbar buttons that run menu item `name` (its twins on either toolbar).
    std::vector<QAction*> buttonsRunning(const QString& name) const;
    void applyButton(ToolButton& b);
    void dispatchButton(ToolbarId id, int index);
    void dispatchMain(const ToolButton& b);
    void dispatchView(const ToolButton& b);
    void showItemCheck(const ToolButton& b);
    void layoutFrame();
    // Status panel 3: the current waypoint file, or that there is none.
    void showWaypointPanel();
    void Timer1_Timer();
    void ApplyToolbarBackground();
    void applyMenuStatesFromSettings();

    // Commands of this window.
    void mnuExit_Click();
    void mnuSelectPrinter_Click();
    void mnuselrealtime_Click();
    void mnuDividersOn_Click();
    void mnuDisplayWindOverRoute_Click();
    void copyChart();
    void manOverboard();
    void resetAll();
    void zoomStep(bool zoomIn);
    void resetTime();

    std::unique_ptr<LoadingChain> m_chain;
    // The area steps the loading chain and the chart chain share with the program's other
    // loaders, over this window's seams.
    std::unique_ptr<AreaData> m_areaData;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QStringList m_itemOrder;
    QHash<QString, std::function<void()>> m_commands;
    QHash<QString, bool> m_enabledState;
    std::vector<ToolButton> m_mainButtons, m_viewButtons;
    QToolBar* m_tbMain = nullptr;
    QToolBar* m_tbView = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_lblRouteDetails = nullptr;
    RouteDetailsBox* m_cmbRoute = nullptr;
    QLabel* m_lblGPS = nullptr;
    QLabel* m_lblMOB = nullptr;
    QLabel* m_lblCursor = nullptr;
    ChartPane* m_pane = nullptr;
    StatusPanel* m_panels[5] = {};
    QTimer* m_timer1 = nullptr;
    bool m_loaded = false;
};

} // namespace corvane
