// The main window's loading chain: each step named, guarded on its own and run in order.
#include "app/windows/frm_chart.h"

#include "app/loading_chain.h"
#include "app/sample_waypoints.h"
#include "app/shell_state.h"
#include "app/shell_text.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"
#include "chart/windows/chart_pane.h"
#include "foundation/user_folders.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace corvane {

namespace {
bool call(const std::function<bool()>& f) { return f ? f() : false; }
bool call(const std::function<void()>& f)
{
    if (!f)
        return false;
    f();
    return true;
}
} // namespace

void FrmChart::load()
{
    if (m_loaded)
        return;
    m_chain->run();
    m_loaded = true;
}

void FrmChart::buildChain()
{
    using T = ToolbarId;
    LoadingChain& c = *m_chain;

    c.add(QStringLiteral("EmptyWorkingLists"), [this] {
        if (services.setOverlayPaintEnabled)
            services.setOverlayPaintEnabled(true);
        return call(services.emptyWorkingLists);
    });
    c.add(QStringLiteral("OperatingSystem"), [] {
        WindowsVersionAbove4 = -1;   // the chart copy grabs our own widget on every system
        return true;
    });
    c.add(QStringLiteral("ToolbarBackground"), [this] {
        ApplyToolbarBackground();
        return true;
    });
    c.add(QStringLiteral("HideMenusAndStrip"), [this] {
        setItemVisible(QStringLiteral("mnuHazardEdit"), false);
        setItemVisible(QStringLiteral("mnuTools"), false);
        // Shown as "Instruments (GPS & AIS)": a lone "&" would only underline the blank after it.
        setItemCaption(QStringLiteral("mnuGPSAISConfig"), QStringLiteral("Instruments (GPS && AIS)"));
        if (services.showDividersLabel)
            services.showDividersLabel(false, QString());
        return true;
    });
    c.add(QStringLiteral("LoadConfiguration"), [] {
        LoadConfiguration([] {
            if (!CreateSampleWaypointFileIfMissing(DocumentsFolder.isEmpty() ? documentsFolder() : DocumentsFolder))
                ShowMessage(QStringLiteral("Unable to create a Sample Waypoint File."));
        });
        return true;
    });
    c.add(QStringLiteral("WindowSize"), [this] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return false;
        const QRect area = screen->availableGeometry();
        resize(area.width(), static_cast<int>(0.9 * (area.height() - 57)));
        return true;
    });
    c.add(QStringLiteral("ShowWindow"), [this] {
        showMaximized();
        return true;
    });
    c.add(QStringLiteral("Layout"), [this] {
        layoutFrame();
        return true;
    });
    c.add(QStringLiteral("Thumbnail"), [] { return true; });
    c.add(QStringLiteral("InstallPath"), [] {
        WriteRegistryString(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Software\\Corvane"),
                            QStringLiteral("InstallPath"), InstallPathParent(appFolder()));
        return true;
    });
    c.add(QStringLiteral("CutInstrumentLists"), [this] { return call(services.cutInstrumentLists); });
    c.add(QStringLiteral("ProgramClock"), [this] { return call(services.startProgramClock); });
    c.add(QStringLiteral("ViewToolbarStates"), [this] {
        setButtonEnabled(T::View, QStringLiteral("SHOWAIS"), false);
        setButtonVisible(T::Main, QStringLiteral("SAVEWAYPTS"), false);
        setButtonPressed(T::View, QStringLiteral("VIEWSTREAMS"), Config.ShowTidalStreams != 0.0f);
        setButtonPressed(T::View, QStringLiteral("VIEWPORTS"), Config.ShowTidePorts == -1);
        setButtonPressed(T::View, QStringLiteral("VIEWWAYPOINTS"), Config.ShowWaypoints == 1.0f);
        setButtonPressed(T::View, QStringLiteral("VIEWWIND"), Config.ShowWindGrid == -1);
        setButtonPressed(T::View, QStringLiteral("WINDOVER"), Config.ShowWindOverRoute == -1);
        setButtonPressed(T::View, QStringLiteral("VECTORS"), false);
        setButtonEnabled(T::View, QStringLiteral("VECTORS"), false);
        setButtonPressed(T::View, QStringLiteral("BOUNDARIES"), Config.ShowChartBoundaries == -1);
        setButtonPressed(T::View, QStringLiteral("THUMBNAIL"), true);
        setItemChecked(QStringLiteral("mnuViewChartBoundaries"), Config.ShowChartBoundaries == -1);
        ShowAISTargets = -1;
        return true;
    });
    c.add(QStringLiteral("AnimateMenusDisable"), [this] {
        AnimateMenusDisable();
        return true;
    });
    c.add(QStringLiteral("PositionMenuAndThumbnail"), [this] {
        setItemVisible(QStringLiteral("mnuPosition"), false);
        setItemChecked(QStringLiteral("mnuThumbShow"), true);
        return true;
    });
    c.add(QStringLiteral("LoadCurrentWaypoints"), [this] { return call(services.loadCurrentWaypoints); });
    c.add(QStringLiteral("StreamAndInstrumentMenus"), [this] {
        applyMenuStatesFromSettings();
        return true;
    });
    c.add(QStringLiteral("ReadChartSettings"), [this] { return call(services.readChartSettings); });
    c.add(QStringLiteral("FindRefPorts"), [this] { return call(services.findRefPorts); });
    c.add(QStringLiteral("InitialiseTides"), [this] { return call(services.initialiseTides); });
    c.add(QStringLiteral("FillPortTideSummaries"), [this] { return call(services.fillPortTideSummaries); });
    c.add(QStringLiteral("LoadDiamonds"), [this] { return call(services.loadDiamonds); });
    c.add(QStringLiteral("LoadPortsFile"), [this] { return call(services.loadPortsFile); });
    c.add(QStringLiteral("ReadChartPortfolio"), [this] { return call(services.readChartPortfolio); });
    c.add(QStringLiteral("ClickModeLoading"), [this] {
        if (!services.setClickMode)
            return false;
        services.setClickMode(1);
        return true;
    });
    c.add(QStringLiteral("MenuChecksAgain"), [this] {
        if (Config.ShowWindGrid == -1)
            setItemChecked(QStringLiteral("mnuWindDisplay"), true);
        else if (Config.ShowWindGrid == 0)
            setItemChecked(QStringLiteral("mnuWindDisplay"), false);
        setItemChecked(QStringLiteral("mnuDisplayWindOverRoute"), Config.ShowWindOverRoute == -1);
        setItemChecked(QStringLiteral("mnuShowWaypoints"), Config.ShowWaypoints == 1.0f);
        setItemChecked(QStringLiteral("mnushowTideHeights"), Config.ShowTidePorts == -1);
        setItemChecked(QStringLiteral("mnuShowTidalStreams"), Config.ShowTidalStreams == 1.0f);
        for (const char* n : {"mnuAISDisable", "mnuAISTargetList", "mnuShowHistorical", "mnuAISDisplayPredicted",
                              "mnuAISShowHeadVect", "mnuLogAIS", "mnuStopAISDataLog", "mnuAISReplayPause",
                              "mnuAISReplayHalt", "mnuPosGpsDisconnect", "mnuGPSCentre", "mnugpscomment",
                              "mnuGPSUpload", "mnugpsdisplay", "mnuLogGPS", "mnuStopGPSDataLog",
                              "mnuGPSReplayPause", "mnuGPSReplayHalt", "mnutrackoff", "mnuShowAISDetails"})
            setItemEnabled(QString::fromLatin1(n), false);
        setItemEnabled(QStringLiteral("mnuAISEnable"), true);
        setItemEnabled(QStringLiteral("mnuAISReplay"), true);
        return true;
    });
    c.add(QStringLiteral("InstrumentAndModeState"), [this] {
        DisableRouteMenus();
        if (services.setDividersOn)
            services.setDividersOn(0);
        if (services.setRouteBoatSpeed)
            services.setRouteBoatSpeed(Config.BoatSpeed);
        return true;
    });
    c.add(QStringLiteral("SavedProgramTime"), [this] {
        // A message box of an earlier step may have waited on the user: the time of day is
        // read again before the clock starts.
        call(services.programHoursFromPc);
        return call(services.fillSavedProgramTime);
    });
    c.add(QStringLiteral("StartClock"), [this] {
        Timer1Routine();
        m_timer1->setInterval(1000);
        m_timer1->start();
        UpdateCaption();
        return true;
    });
    c.add(QStringLiteral("RouteCreationMode"), [this] {
        if (!services.setClickMode)
            return false;
        services.setClickMode(3);
        return call(services.fillSavedProgramTime);
    });
    c.add(QStringLiteral("ClearComputedTrack"), [this] { return call(services.clearComputedTrack); });
    c.add(QStringLiteral("ChartPicture"), [this] { return call(services.drawStartupPicture); });
    c.add(QStringLiteral("StatusBar"), [this] {
        for (QLabel* p : m_panels)
            p->show();
        UpdateStatusBar();
        return true;
    });
    c.add(QStringLiteral("OverlayFont"), [this] { return call(services.selectOverlayFont); });
    c.add(QStringLiteral("RedrawViewer"), [this] {
        RedrawViewer();
        return true;
    });
    c.add(QStringLiteral("DisableRouteButtons"), [this] {
        for (const char* k : {"DRAGWAYPOINT", "CANCELROUTE", "CALC", "OPTIMISE", "ANIMATE"})
            setButtonEnabled(T::Main, QString::fromLatin1(k), false);
        return true;
    });
}

void FrmChart::applyMenuStatesFromSettings()
{
    const bool streams = Config.StreamDataAvailable != 0;
    setItemChecked(QStringLiteral("mnuShowTidalStreams"), Config.ShowTidalStreams == 1.0f);
    setItemChecked(QStringLiteral("mnuViewVectors"), Config.ShowCTSVectors == -1);
    // The construction vectors need stream data, whatever the menu's check says.
    m_pane->CTSVectorsOn = Config.ShowCTSVectors == -1 && streams ? -1 : 0;
    showStreamDependentMenus(streams);
    setItemVisible(QStringLiteral("mnuCalcCOG"), true);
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
    if (shared)
        if (const ToolButton* b = button(ToolbarId::View, QStringLiteral("AIS")))
            b->action->setToolTip(QStringLiteral("Enable GPS/AIS reception"));
    setItemEnabled(QStringLiteral("mnuShowAISDetails"), false);
    if (Config.ShowAISDetails == -1) {
        setItemChecked(QStringLiteral("mnuShowAISDetails"), true);
        if (const ToolButton* b = button(ToolbarId::View, QStringLiteral("AISDETAILS"))) {
            b->action->setCheckable(true);
            b->action->setChecked(true);
        }
        setButtonEnabled(ToolbarId::View, QStringLiteral("AISDETAILS"), false);
    }
    const bool manual = Config.UseManualWind == -1;
    setItemChecked(QStringLiteral("mnuUserEntered"), manual);
    setItemChecked(QStringLiteral("mnuSmartMet"), !manual);
    setItemEnabled(QStringLiteral("mnuGap"), false);
}

} // namespace corvane
