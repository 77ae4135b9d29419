// The main window's loading chain: each step named, guarded on its own and run in order.
#include "app/windows/frm_chart.h"

#include "app/loading_chain.h"
#include "app/program_loading.h"
#include "app/shell_state.h"
#include "app/shell_text.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "platform/gui/drawing.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/user_folders.h"

#include <QComboBox>
#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace corvane {

namespace {

// The area steps over the main window's seams: the program's parts, or a test's fakes.
class SeamsAreaData final : public AreaData {
public:
    // Only the reference is stored, so the ShellSeams object must outlive this adapter.
    explicit SeamsAreaData(const ShellSeams& seams) : m_seams(seams) {}
    // The bool goes back unchanged to whoever runs the step, so a failed read stays visible there.
    // The forwards that return nothing have no result to report.
    bool ReadChartSettings() override { return m_seams.charts->ReadChartSettings(); }
    void FindRefPorts() override { m_seams.streams->FindRefPorts(); }
    bool InitialiseTides() override { return m_seams.tides->InitialiseTides(); }
    void FillPortTideSummariesAtWorkingTime() override { m_seams.tides->FillPortTideSummariesAtWorkingTime(); }
    void LoadDiamonds() override { m_seams.streams->LoadDiamonds(); }

private:
    // Being a reference and not a copy, it is followed at each call: a part put into the seams
    // after construction is the one that gets used. The pointers are not tested here, so each part
    // must be set before its step runs.
    const ShellSeams& m_seams;
};

} // namespace

// Hands out the adapter as a plain AreaData, which lets the class stay private to this file. The
// caller owns the result and must keep the seams alive as long as it.
std::unique_ptr<AreaData> makeSeamsAreaData(const ShellSeams& seams)
{
    return std::make_unique<SeamsAreaData>(seams);
}

// The order is check, build, run, mark as loaded, then focus. Nothing is added to the chain until
// the wiring check has passed.
void FrmChart::load()
{
    // A second call after a finished load does nothing, so the steps are not added to the chain
    // twice.
    if (m_loaded)
        return;
    // A window wired without one of the parts it needs would run a chain that cannot work.
    const QStringList missing = missingSeams();
    // Leaving here keeps m_loaded false and the chain unbuilt, so load() can be called again once
    // the parts are in place. The text goes both to the log and to a message box, naming every
    // entry of the list.
    if (!missing.isEmpty()) {
        const QString text = QStringLiteral("The main window is not wired: no %1.").arg(missing.join(QStringLiteral(", ")));
        qWarning().noquote() << text;
        showMessage(text, QStringLiteral("Corvane"));
        return;
    }
    buildChain();
    m_chain->run();
    // Set once run() has returned, whatever became of single steps: the result of the run is not
    // looked at here.
    m_loaded = true;
    focusChart();
}

// Nothing is executed here; the lambdas are stored and do their work when load() runs the chain.
// They read Config and the seams at that moment, so steps placed after the settings step see the
// loaded values. A step added with add returns true or false for its outcome, one added with
// addAction has none. Since the lambdas hold this, the chain must not run once the window is gone.
void FrmChart::buildChain()
{
    using T = ToolbarId;
    LoadingChain& c = *m_chain;

    c.addAction(QStringLiteral("EmptyWorkingLists"), [this] {
        m_pane->state.OverlayPaintEnabled = -1;
        seams.charts->EmptyWorkingLists();
        seams.tides->EmptyWorkingLists();
        seams.streams->EmptyWorkingLists();
    });
    c.addAction(QStringLiteral("ToolbarBackground"), [this] { ApplyToolbarBackground(); });
    c.addAction(QStringLiteral("HideMenusAndStrip"), [this] {
        setItemVisible(QStringLiteral("mnuHazardEdit"), false);
        setItemVisible(QStringLiteral("mnuTools"), false);
        // Shown as "Instruments (GPS & AIS)": a lone "&" would only underline the blank after it.
        setItemCaption(QStringLiteral("mnuGPSAISConfig"), QStringLiteral("Instruments (GPS && AIS)"));
        m_pane->ShowDividersLabel(false, QString());
    });
    // The first lambda creates the sample waypoint file, the second receives the outcome of
    // loading the settings. Steps that read Config belong after this one.
    addSettingsStep(c, [this] { seams.waypoints->CreateSampleWaypointFile(); }, [this](const ConfigLoadResult& loaded) {
        // The typed-in wind goes where the wind entry, the polars and the passage read it.
        if (seams.wind)
            seams.wind->StartUpWind(loaded);
    });
    // Fails when there is no primary screen, as there is then no area to measure. With 1920 by
    // 1040 available, the height is 0.9 * (1040 - 57) = 884.7, cut to 884, and the width is 1920.
    // Because ShowWindow then maximises, this is the size for the window's normal, restored state.
    c.add(QStringLiteral("WindowSize"), [this] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return false;
        const QRect area = screen->availableGeometry();
        resize(area.width(), static_cast<int>(0.9 * (area.height() - 57)));
        return true;
    });
    c.addAction(QStringLiteral("ShowWindow"), [this] { showMaximized(); });
    c.addAction(QStringLiteral("Layout"), [this] { layoutFrame(); });
    c.addAction(QStringLiteral("InstallPath"), [] {
        WriteRegistryString(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Software\\Corvane"),
                            QStringLiteral("InstallPath"), InstallPathParent(appFolder()));
    });
    c.addAction(QStringLiteral("CutInstrumentLists"), [this] { seams.instruments->CutInstrumentLists(); });
    c.add(QStringLiteral("InstallSampleLogs"), [this] { return seams.instruments->InstallSampleLogs(); });
    c.addAction(QStringLiteral("ProgramClock"), [] { StartProgramClock(); });
    c.addAction(QStringLiteral("ViewToolbarStates"), [this] {
        // The button is greyed here and pressed further down: the two states are independent, so
        // it shows as on while it cannot be clicked.
        setButtonEnabled(T::View, QStringLiteral("SHOWAIS"), false);
        setButtonVisible(T::Main, QStringLiteral("SAVEWAYPTS"), false);
        // The layer buttons show their View menu items' checks, set from the settings here and
        // in the steps after (setItemChecked); the vectors' button waits for a calculation.
        ShowVectorsButton(false);
        setItemChecked(QStringLiteral("mnuViewChartBoundaries"), Config.ShowChartBoundaries == -1);
        // SHOWAIS has no menu item behind it in the toolbar table, so no item's check can carry
        // its state; the flag and the button are set side by side to agree.
        ShowAISTargets = -1;
        setButtonPressed(T::View, QStringLiteral("SHOWAIS"), true);   // the targets are drawn
    });
    c.addAction(QStringLiteral("AnimateMenusDisable"), [this] { AnimateMenusDisable(); });
    c.addAction(QStringLiteral("PositionMenuAndThumbnail"), [this] {
        setItemVisible(QStringLiteral("mnuPosition"), false);
        setItemChecked(QStringLiteral("mnuThumbShow"), true);
    });
    c.add(QStringLiteral("LoadCurrentWaypoints"), [this] { return seams.waypoints->LoadCurrentWaypoints(); });
    c.add(QStringLiteral("InstallSampleRoute"), [this] { return seams.routes->InstallSampleRoute(); });
    c.addAction(QStringLiteral("StreamAndInstrumentMenus"), [this] { applyMenuStatesFromSettings(); });
    // The area steps are inserted at this point of the order, before the ports file and the chart
    // portfolio are read. The chain works on the object behind m_areaData, which must therefore
    // live until the run is over.
    addAreaSteps(c, *m_areaData);
    c.add(QStringLiteral("LoadPortsFile"), [this] { return seams.tides->LoadPortsFile(); });
    c.add(QStringLiteral("ReadChartPortfolio"), [this] { return seams.charts->ReadChartPortfolio(); });
    // The pane stays in this mode until RouteCreationMode switches it to ClickModeRoute, so steps
    // added between the two run with loading clicks.
    c.addAction(QStringLiteral("ClickModeLoading"), [this] { m_pane->SetClickMode(ClickModeLoading); });
    c.addAction(QStringLiteral("MenuChecksAgain"), [this] {
        // Only -1 and 0 touch the mark; with another value the item keeps the one it has. The
        // comparisons below differ: whatever is not the tested value clears the mark.
        if (Config.ShowWindGrid == -1)
            setItemChecked(QStringLiteral("mnuWindDisplay"), true);
        else if (Config.ShowWindGrid == 0)
            setItemChecked(QStringLiteral("mnuWindDisplay"), false);
        setItemChecked(QStringLiteral("mnuDisplayWindOverRoute"), Config.ShowWindOverRoute == -1);
        setItemChecked(QStringLiteral("mnuShowWaypoints"), Config.ShowWaypoints == 1.0f);
        setItemChecked(QStringLiteral("mnushowTideHeights"), Config.ShowTidePorts == -1);
        setItemChecked(QStringLiteral("mnuShowTidalStreams"), Config.tidalStreamsShown());
        // Disabling leaves check marks alone, so mnuGPSCentre keeps the mark it got from the
        // settings in StreamAndInstrumentMenus.
        for (const char* n : {"mnuAISDisable", "mnuAISTargetList", "mnuShowHistorical", "mnuAISDisplayPredicted",
                              "mnuAISShowHeadVect", "mnuLogAIS", "mnuStopAISDataLog", "mnuAISReplayPause",
                              "mnuAISReplayHalt", "mnuPosGpsDisconnect", "mnuGPSCentre", "mnugpscomment",
                              "mnuGPSUpload", "mnugpsdisplay", "mnuLogGPS", "mnuStopGPSDataLog",
                              "mnuGPSReplayPause", "mnuGPSReplayHalt", "mnutrackoff", "mnuShowAISDetails"})
            setItemEnabled(QString::fromLatin1(n), false);
        setItemEnabled(QStringLiteral("mnuAISEnable"), true);
        setItemEnabled(QStringLiteral("mnuAISReplay"), true);
    });
    c.addAction(QStringLiteral("InstrumentAndModeState"), [this] {
        DisableRouteMenus();
        m_pane->SetDividersOn(0);
        seams.routes->SetRouteBoatSpeed(Config.BoatSpeed);
    });
    c.addAction(QStringLiteral("SavedProgramTime"), [] {
        // A message box of an earlier step may have waited on the user: the time of day is
        // read again before the clock starts.
        ProgramHours = clockReadingOf(ComputerClockNow()).hours;
        RefreshSavedProgramTime();
    });
    c.addAction(QStringLiteral("StartClock"), [this] {
        // A QTimer first fires after a full interval, so the routine is called once by hand;
        // otherwise its first run would come 1000 ms later.
        Timer1Routine();
        m_timer1->setInterval(1000);
        m_timer1->start();
        UpdateCaption();
    });
    c.addAction(QStringLiteral("RouteCreationMode"), [this] {
        m_pane->SetClickMode(ClickModeRoute);
        RefreshSavedProgramTime();
    });
    c.addAction(QStringLiteral("ClearComputedTrack"), [this] { seams.passage->ClearComputedTrack(); });
    c.add(QStringLiteral("ChartPicture"), [this] { return m_pane->DrawStartupPicture(); });
    c.addAction(QStringLiteral("StatusBar"), [this] {
        for (QLabel* p : m_panels)
            p->show();
        UpdateStatusBar();
    });
    c.addAction(QStringLiteral("RedrawViewer"), [this] { RedrawViewer(); });
    // Added last, so no later step of the chain can switch these buttons on again.
    c.addAction(QStringLiteral("DisableRouteButtons"), [this] {
        for (const char* k : {"DRAGWAYPOINT", "CANCELROUTE", "CALC", "OPTIMISE", "ANIMATE"})
            setButtonEnabled(T::Main, QString::fromLatin1(k), false);
    });
}

// Runs as a step of the chain after the settings step, because what it sets is taken from Config.
// It also sets fixed starting states that do not depend on a setting.
void FrmChart::applyMenuStatesFromSettings()
{
    SetStreamMenusVisible(Config.StreamDataAvailable != 0);
    setItemEnabled(QStringLiteral("mnuAISDisable"), false);
    setItemEnabled(QStringLiteral("mnuAISEnable"), true);
    setItemEnabled(QStringLiteral("mnuStopGPSDataLog"), false);
    setItemEnabled(QStringLiteral("mnuLogGPS"), false);
    setItemChecked(QStringLiteral("mnushowTideHeights"), Config.ShowTidePorts == -1);
    setButtonEnabled(ToolbarId::Main, QStringLiteral("MOB"), true);
    // One port for GPS and AIS: the GPS menu goes, the AIS menu takes both names.
    const bool shared = Config.CombinedGPSAISPort == -1;
    setItemVisible(QStringLiteral("mnuGPS"), !shared);
    setItemCaption(QStringLiteral("mnuAIS"), shared ? QStringLiteral("AIS/GPS") : QStringLiteral("AIS"));
    // The tip changes only for a shared port; otherwise "Enable AIS" from the button table stands.
    // The lookup can yield null, hence the test.
    if (shared)
        if (const ToolButton* b = button(ToolbarId::View, QStringLiteral("AIS")))
            b->action->setToolTip(QStringLiteral("Enable GPS/AIS reception"));
    setItemEnabled(QStringLiteral("mnuShowAISDetails"), false);
    // The AIS display switches as stored, before any target comes.
    ShowAisDisplaySwitches();
    if (Config.ShowAISDetails == -1)
        setButtonEnabled(ToolbarId::View, QStringLiteral("AISDETAILS"), false);
    // Follow the boat as stored, on its item and the CB button, before any link runs.
    setItemChecked(QStringLiteral("mnuGPSCentre"), Config.CentreOnBoat == -1);
    // The two wind sources exclude each other, but the menu has no action group to enforce it.
    // Both marks are set from one value, so exactly one is on: with GRIB wind in use,
    // mnuUserEntered is cleared and mnuSmartMet checked.
    const bool manual = !GribWindInUse(Config);
    setItemChecked(QStringLiteral("mnuUserEntered"), manual);
    setItemChecked(QStringLiteral("mnuSmartMet"), !manual);
    // This entry is a blank spacer on the menu bar; disabled, it cannot be chosen.
    setItemEnabled(QStringLiteral("mnuGap"), false);
}

} // namespace corvane
