#pragma once
// The main window: menus, the two toolbars, the information strip, the status bar, the caption,
// the clock and the loading chain, around the chart pane in the middle.
//
// Menu items and toolbar buttons are addressed by their control names and keys
// ("mnuSelectChartVisually", "OPENCHART"). An item runs the command registered for it with
// setCommand(); an item whose command belongs to a part of the program that is not there is
// shown disabled whatever its state says.

#include "app/shell_text.h"
#include "chart/windows/chart_host.h"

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
class ChartPane;

// What the main window asks of the rest of the program: the chart chain, the windows of other
// parts and their state. The wiring (app/windows/shell_wiring.cpp) fills it from the parts that
// exist; tests fill it with their own.
struct ShellServices {
    // Chart chain, in its order. Each returns false when it failed (it shows its own message).
    std::function<bool()> readChartSettings, findRefPorts, initialiseTides, fillPortTideSummaries, loadDiamonds;
    std::function<bool()> loadPortsFile, readChartPortfolio;
    // The working time from the PC clock; the refresh of the tide summaries at the working time.
    std::function<void()> setProgramClockFromPc;
    std::function<void()> fillPortTideSummariesAtWorkingTime;
    // "HH:MM" of the working time and its date.
    std::function<QString()> workingTimeText;
    std::function<int()> programDay, programMonth, programYear;
    std::function<bool()> userTimeSet;
    std::function<void(bool)> setUserTimeSet;
    // The chart's file title list and names of the current portfolio, and its issue date.
    std::function<std::vector<QString>()> portfolioChartNumbers;
    std::function<std::vector<QString>()> portfolioChartNames;
    std::function<float()> chartIssueDate;
    // The chart's mouse modes.
    std::function<int()> clickMode;
    std::function<void(int)> setClickMode;
    std::function<int()> dividersOn;
    std::function<int()> routeDragMode;
    std::function<void(int)> setDividersOn;
    std::function<void(int)> setRouteDragMode;
    // The route: its length, its points (1 to count) as the route list shows them.
    std::function<float()> routeDistance;
    std::function<int()> routePointCount;
    std::function<RouteLegText(int leg)> routeLeg;          // leg from point leg to leg + 1
    std::function<std::pair<QString, QString>()> routeStart; // formatted lat, lon of point 1
    // Instruments.
    std::function<bool()> logReplayRunning;
    std::function<bool()> commsTimerEnabled;
    // Chart view.
    std::function<float()> viewerZoom;
    std::function<void(float)> setViewerZoom;               // zoom factor, 1.0 = 100 %
    std::function<void()> redrawViewer;
    std::function<bool()> drawStartupPicture;               // the loading chain's picture step
    std::function<void(int direction)> panChart;            // 0 left, 1 right, 2 up, 3 down (edge flag 0)
    std::function<void(bool on)> setZoomRectangleMode;
    std::function<void(bool visible, const QString& caption)> showDividersLabel;
    std::function<void()> selectOverlayFont;
    std::function<void(bool)> setOverlayPaintEnabled;
    std::function<void()> resetChartHistory;
    // Lists and state of other parts, emptied or reset by the loading chain and Reset All.
    std::function<void()> emptyWorkingLists;         // route, results, waypoints, ports, tracks, chart history
    std::function<void()> cutInstrumentLists;        // AIS targets, NMEA log buffer, track points
    std::function<void()> clearComputedTrack;        // CogPoints, CogStepStreams
    std::function<void()> dropRouteComputedData;     // every route point's drift data
    std::function<void()> resetRouteAndPassageState; // Reset All: route, names, winds, leg, counters
    std::function<bool()> loadCurrentWaypoints;
    std::function<void()> stopAnimation;             // animation off, its timer stopped, index 0
    std::function<void()> fillSavedProgramTime;      // SavedProgramTime from the working time
    std::function<void()> programHoursFromPc;        // ProgramHours read from the PC clock again
    std::function<void()> workingTimeFromPcKeepingSavedUserTime; // Reset All's step 10
    // The passage calculation's leeway switch, and the boat speed of the leg being laid and of
    // every point of the current route (at load and after the settings dialog).
    std::function<void(int16_t useLeeway)> setUseLeewayInCalc;
    std::function<void(float boatSpeed)> setRouteBoatSpeed;
    // Man overboard.
    std::function<bool()> gpsOn;
    std::function<std::pair<float, float>()> ownBoatPosition;
    std::function<bool(float& lat, float& lon)> routePoint1;
    // Calculation results (number of result lines) and the AIS target flags.
    std::function<int()> resultLineCount;
    std::function<void(bool on)> setAllAISDetails;
    // Exit: closes the serial ports this program opened, and only those.
    std::function<void()> closeOwnSerialPorts;
    // Change Chart and Edit Chart Parameters: the chart choice / chart parameters window (modal),
    // and the chart picture of Config.ChartPath shown with the cross-hair (fitted to its height
    // after a chart choice).
    std::function<void()> showChartChoice;
    std::function<void()> showChartParameters;
    std::function<bool()> drawChart;
    std::function<void(bool fitHeight)> crossHairAndFit;
    // File > "Select Printer": the printer dialog; the choice stays the program's own.
    std::function<bool(QWidget* parent)> choosePrinter;
    // Working time for Realtime Mode (steps 1 to 4, UserTimeSet 0) and for the start of loading.
    std::function<void()> resetClockToRealTime;
    std::function<void()> startProgramClock;
};

class FrmChart : public QMainWindow, public ChartHost {
    Q_OBJECT
public:
    explicit FrmChart(QWidget* parent = nullptr);
    ~FrmChart() override;

    ShellServices services;

    // The loading chain (runs once). The step names, in order, as the chain ran them, and those
    // that failed, for whoever wants to look.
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
    void RedrawViewer();
    // The chart chain: ReadChartSettings, FindRefPorts, InitialiseTides, FillPortTideSummaries,
    // LoadDiamonds; each reports its own failure and the next runs. True when all went well.
    bool RunChartChain();
    // File > "Change Chart" (false) and Tools > "Edit Chart Parameters" (true).
    void ChangeChart(bool editParameters);
    // Deletes the files a path or a pattern ("*", "?" in the file name) names; says nothing.
    static void DeleteFileQuiet(const QString& path);
    // The settings dialog's rule for the menus that need tidal stream data: "   Tides >> ",
    // "   << Tides   ", the course over ground and optimum departure items and the streams
    // toggle are shown with stream data and hidden without it; without it the course-to-steer
    // construction vectors are no longer drawn either.
    void SetStreamMenusVisible(bool streamsAvailable);

    // ---- What the chart's handlers ask of the main window
    void SetCaptionStatusText(const QString& text) override;
    void RunMenuItem(const QString& name) override { runItem(name); }
    bool IsMenuChecked(const QString& name) const override;
    void SetMenuChecked(const QString& name, bool checked) override { setItemChecked(name, checked); }
    void SetMenuEnabled(const QString& name, bool enabled) override { setItemEnabled(name, enabled); }
    bool ToolsMenuVisible() const override;
    void SetToolbarButtonPressed(bool viewToolbar, const QString& key, bool pressed) override;
    void SetToolbarsVisible(bool visible) override;
    void CursorReadout(float lat, float lon) override;
    void SetStripColours(const QColor& background, const QColor& text) override;
    void HideRouteList() override;
    void SetStatusPanelText(int panel, const QString& text) override;
    bool InstrumentTimerEnabled() const override;
    void SetInstrumentTimerEnabled(bool on) override;
    bool ClockTimerEnabled() const override;
    void SetClockTimerEnabled(bool on) override;
    bool LogReplayRunning() const override;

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
    QLabel* statusPanel(int n) const;                   // panels 1 to 5, and the empty sixth
    QComboBox* routeCombo() const { return m_cmbRoute; }
    QLabel* routeDetailsLabel() const { return m_lblRouteDetails; }
    QWidget* chartWidget() const;
    QTimer* clockTimer() const { return m_timer1; }
    // After a log replay halt, or an AIS change on a shared port: one long wait, then every second.
    void SlowClockOnce();

    // Yes/No questions and messages go through these; tests replace them.
    std::function<bool(const QString& text, const QString& title)> askYesNo;
    std::function<void(const QString& text, const QString& title)> showMessage;

signals:
    void closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildFrame();
    void buildChain();
    void applyItem(const QString& name);
    void applyButton(ToolButton& b);
    void dispatchButton(ToolbarId id, int index);
    void dispatchMain(const ToolButton& b);
    void dispatchView(const ToolButton& b);
    void layoutFrame();
    void Timer1_Timer();
    void ApplyToolbarBackground();
    void applyMenuStatesFromSettings();
    void showStreamDependentMenus(bool on);   // the four that the loading chain also hides

    // Commands of this window.
    void mnuExit_Click();
    void mnuSelectPrinter_Click();
    void mnuselrealtime_Click();
    void mnuDividersOn_Click();
    void mnuLastRouteResults_Click();
    void mnurouteresultsclear_Click();
    void mnuDisplayWindOverRoute_Click();
    void copyChart();
    void manOverboard();
    void resetAll();
    void zoomStep(bool zoomIn);
    void resetTime();

    std::unique_ptr<LoadingChain> m_chain;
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
    QComboBox* m_cmbRoute = nullptr;
    QLabel* m_lblGPS = nullptr;
    QLabel* m_lblMOB = nullptr;
    QLabel* m_lblCursor = nullptr;
    ChartPane* m_pane = nullptr;
    bool m_instrumentTimer = false;
    QLabel* m_panels[6] = {};
    QTimer* m_timer1 = nullptr;
    bool m_loaded = false;
};

} // namespace corvane
