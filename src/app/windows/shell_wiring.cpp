#include "app/windows/shell_wiring.h"

#include "app/dialogs/frm_about.h"
#include "app/dialogs/frm_configure.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "app/dialogs/frm_quick_instructions.h"
#include "app/dialogs/printer_choice.h"
#include "app/sample_waypoints.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/frm_disclaimer.h"
#include "chart/chart_state.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "chart/dialogs/frm_load_chart.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/cursor_readout.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "foundation/windows/frm_timdat.h"
#include "platform/gui/drawing.h"
#include "streams/diamonds.h"
#include "streams/harmonic_streams.h"
#include "streams/stream_export.h"
#include "streams/windows/streams_windows.h"
#include "tides/ports_list.h"
#include "tides/reference_ports.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace corvane {

void WireStartupForm(FrmDisclaimer& form)
{
    form.resetChartHistory = [] { ResetChartHistory(); };
    form.openDiamondEditor = [](QWidget* parent) { ShowDiamondEditor(parent); };
}

namespace {

void wireHelp(FrmChart& w)
{
    struct Manual {
        const char* item;
        const char* file;
    };
    static const Manual manuals[] = {
        {"mnuHelpOverView", "Overview.pdf"},
        {"mnuMouseandKeyboard", "Mouse and Keyboard.pdf"},
        {"mnuHelpToolBar", "Toolbar.pdf"},
        {"mnuHelpWaypoints", "Waypoints.pdf"},
        {"mnuHelpRoutes", "Routes.pdf"},
        {"mnuHelpPassagePlanning", "Passage Planning.pdf"},
        {"mnuHelpPassagePlanDoc", "Creating a Passage Planning Document.pdf"},
        {"mnuHelGPSAISUseage", "Operation With GPS and AIS.pdf"},
        {"mnuHelpGPAAISInstall", "GPS and AIS Installation.pdf"},
        {"mnuHelpWindGribsPolars", "Wind and Polar Plots.pdf"},
        {"mnuHelpManual", "Corvane Vexa Manual.pdf"},
    };
    FrmChart* window = &w;
    for (const Manual& m : manuals) {
        const QString file = QString::fromLatin1(m.file);
        // Not modal: one viewer beside the minimised chart; a second entry only brings it forward.
        w.setCommand(QString::fromLatin1(m.item), [window, file] { OpenManual(window, file); });
    }
    w.setCommand(QStringLiteral("mnuQuickHelp"), [window] {
        FrmQuickInstructions dialog(window);
        dialog.exec();
    });
    w.setCommand(QStringLiteral("mnuAbout"), [window] {
        FrmAbout dialog(window);
        dialog.exec();
    });
    w.setCommand(QStringLiteral("mnuConfigProgram"), [window] {
        const ShellServices& services = window->services;
        ConfigureHooks hooks;
        hooks.setUseLeewayInCalc = services.setUseLeewayInCalc;
        hooks.setRouteBoatSpeed = services.setRouteBoatSpeed;
        hooks.setStreamMenus = [window](bool on) { window->SetStreamMenusVisible(on); };
        hooks.selectAnimationFont = [window](int) {
            if (window->services.selectOverlayFont)
                window->services.selectOverlayFont();
        };
        hooks.rerunTidePreparation = [window] {
            if (window->services.initialiseTides)
                window->services.initialiseTides();
            if (window->services.fillPortTideSummaries)
                window->services.fillPortTideSummaries();
        };
        FrmConfigure dialog(window, hooks);
        QObject::connect(&dialog, &FrmConfigure::toolsMenuRequested, window,
                         [window] { window->setItemVisible(QStringLiteral("mnuTools"), true); });
        dialog.exec();
        window->RedrawViewer();
    });
}

void wireView(FrmChart& w)
{
    ChartPane* pane = w.chartPane();
    struct ViewItem {
        const char* item;
        void (ChartPane::*click)();
    };
    static const ViewItem items[] = {
        {"mnuViewNormal", &ChartPane::mnuViewNormal_Click},
        {"mnuViewNight", &ChartPane::mnuViewNight_Click},
        {"mnuIncreaseIntensity", &ChartPane::mnuIncreaseIntensity_Click},
        {"mnuShowTidalStreams", &ChartPane::mnuShowTidalStreams_Click},
        {"mnushowTideHeights", &ChartPane::mnushowTideHeights_Click},
        {"mnuShowWaypoints", &ChartPane::mnuShowWaypoints_Click},
        {"mnuWindDisplay", &ChartPane::mnuWindDisplay_Click},
        {"mnuViewVectors", &ChartPane::mnuViewVectors_Click},
        {"mnuViewChartBoundaries", &ChartPane::mnuViewChartBoundaries_Click},
        {"mnuThumbShow", &ChartPane::mnuThumbShow_Click},
        {"mnuToolBarVisible", &ChartPane::mnuToolBarVisible_Click},
    };
    for (const ViewItem& v : items) {
        auto click = v.click;
        w.setCommand(QString::fromLatin1(v.item), [pane, click] { (pane->*click)(); });
    }
}

void wireChartCommands(FrmChart& w)
{
    FrmChart* window = &w;
    ChartPane* pane = w.chartPane();
    ShellServices& s = w.services;
    s.showChartChoice = [window] {
        FrmLoadChart dialog(window);
        dialog.exec();
    };
    s.showChartParameters = [window] {
        FrmEditChart dialog(window);
        dialog.exec();
    };
    s.drawChart = [pane] { return pane->DrawChart(); };
    s.crossHairAndFit = [pane](bool fitHeight) {
        pane->oGdViewer()->setCursor(Qt::CrossCursor);
        if (fitHeight) {
            pane->oGdViewer()->SetZoomMode(ChartViewer::ZoomFitHeight);
            ZoomFactor = static_cast<float>(pane->oGdViewer()->Zoom());
        }
    };
    w.setCommand(QStringLiteral("mnuSelectChartVisually"), [window] { window->ChangeChart(false); });
    w.setCommand(QStringLiteral("mnuChartEdit"), [window] { window->ChangeChart(true); });
    w.setCommand(QStringLiteral("mnuXrfEdit"), [window] {
        FrmEditXrf dialog(window);
        dialog.exec();
    });
    auto calibration = [window, pane] {
        FrmChartInfo dialog(Config.ChartPath.trimmed(), ClickImageColumn, ClickImageRow, window);
        dialog.exec();
        pane->DrawChart();
    };
    w.setCommand(QStringLiteral("mnuChartBoundaries"), calibration);
    pane->showChartCalibration = [window] {
        FrmChartInfo dialog(Config.ChartPath.trimmed(), ClickImageColumn, ClickImageRow, window);
        dialog.exec();
    };
}

void wireTimeAndStreams(FrmChart& w)
{
    FrmChart* window = &w;
    ChartPane* pane = w.chartPane();
    // Date and Time: the date entry window, then the chart and the caption for the new time.
    setDateEntryAfterClockSet([guard = QPointer<FrmChart>(window)] {
        if (guard) {
            if (guard->services.clearComputedTrack)
                guard->services.clearComputedTrack();
            if (guard->services.dropRouteComputedData)
                guard->services.dropRouteComputedData();
            guard->AnimateMenusDisable();
        }
        InitialiseTides(0, 0);
        FillPortTideSummaries(-1, ProgramHours);
    });
    w.setCommand(QStringLiteral("mnudate"), [window] {
        FrmTimDat dialog(window);
        dialog.exec();
        window->RedrawViewer();
        window->UpdateCaption();
    });

    // The tidal diamond tools of the Tools menu.
    w.setCommand(QStringLiteral("mnuDiamondsEdit"), [window] { ShowDiamondEditor(window); });
    w.setCommand(QStringLiteral("mnuSaveTidalDiamonds"), [window] { SaveTidalDiamonds(window); });
    w.setCommand(QStringLiteral("mnuMergeDiamondFiles"), [window] { ShowMergeTidalStreams(window); });
    w.setCommand(QStringLiteral("mnuStreamstoCSV"), [window] {
        window->clockTimer()->stop();
        ExportStreamComponents([window](const QString& text) { window->setWindowTitle(text); },
                               [window] { window->RedrawViewer(); });
        window->clockTimer()->start();
    });

    // The chart's diamond picks: the data window for the nearest diamond, the second file keys.
    ChartHooks& hooks = pane->hooks;
    hooks.diamonds = [] {
        std::vector<ChartPoint> points;
        for (size_t i = 1; i < Diamond.size(); ++i)
            points.push_back({Diamond[i].Lat, Diamond[i].Lon, QString()});
        return points;
    };
    hooks.showDiamondInfo = [window] {
        DiamondWindowContext ctx;
        ctx.cursorLat = CursorLat;
        ctx.cursorLon = CursorLon;
        ctx.toolsMode = window->ToolsMenuVisible();
        ctx.markedPoint = [] { return MarkedPoint{MarkedPointState, MarkedPointLat, MarkedPointLon}; };
        ctx.setMarkedPoint = [](const MarkedPoint& m) {
            MarkedPointState = m.state;
            MarkedPointLat = m.lat;
            MarkedPointLon = m.lon;
        };
        ctx.findRefPorts = [] { FindRefPorts(); };
        ctx.repaintChart = [window] { window->RedrawViewer(); };
        ShowDiamondInfo(window, ctx);
    };
    hooks.chooseSecondDiamondFile = [window] {
        // The working time must not move while the second file is picked from; the clock stays
        // off until another command of the main window starts it.
        window->SetClockTimerEnabled(false);
        ChooseSecondDiamondFile(window, SecondDiamondFileName, SecondDiamondIndex);
    };
    hooks.secondDiamonds = [] {
        std::vector<ChartPoint> points;
        for (size_t i = 1; i < SecondDiamonds.size(); ++i)
            points.push_back({SecondDiamonds[i].Lat, SecondDiamonds[i].Lon, QString()});
        return points;
    };
    hooks.appendSecondDiamond = [](int index) { AppendSecondDiamond(static_cast<int16_t>(index)); };
}

} // namespace

void WireMainWindow(FrmChart& w)
{
    ShellServices& s = w.services;
    ChartPane* pane = w.chartPane();
    FrmChart* window = &w;

    // ---- the chart chain and the start-up steps
    s.readChartSettings = [] { return ReadChartSettings(); };
    s.findRefPorts = [] {
        FindRefPorts();
        return true;
    };
    s.initialiseTides = [] { return InitialiseTides(0, 0); };
    s.fillPortTideSummaries = [] {
        FillPortTideSummaries(0, 0.0f);
        return true;
    };
    s.loadDiamonds = [] {
        LoadDiamonds();
        return true;
    };
    s.loadPortsFile = [] { return LoadPortsFile(); };
    s.readChartPortfolio = [] { return ReadChartPortfolio(); };
    s.emptyWorkingLists = [] {
        ResetChartHistory();
        PortList.assign(1, PortListEntry{});
        HarmonicStreamsLoaded = 0;
    };
    s.selectOverlayFont = [] {
        // The overlay font is kept by the drawing wrappers; any painter selects it.
        QImage scratch(1, 1, QImage::Format_ARGB32);
        QPainter painter(&scratch);
        SelectBoldFont(painter, QStringLiteral("Arial"), static_cast<int16_t>(Config.AnimationTextSize));
    };
    s.resetChartHistory = [] { ResetChartHistory(); };
    s.setOverlayPaintEnabled = [](bool on) { OverlayPaintEnabled = on ? -1 : 0; };
    s.drawStartupPicture = [pane] {
        pane->AreaRestored = 0;
        Config.ChartPath = Config.ChartPath.trimmed();
        return pane->DrawChart();
    };
    s.loadCurrentWaypoints = [] {
        QString folder = Config.WaypointFolder.trimmed();
        if (folder.isEmpty())
            folder = DocumentsFolder + QStringLiteral("/CorvaneVexa/Waypoints/");
        const QString name = Config.WaypointFileName.trimmed();
        const QString path = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
            + QFileInfo(name).completeBaseName() + QStringLiteral(".gpx");
        std::vector<GpxWaypointLite> points;
        QString error;
        if (!ReadGpxWaypoints(path, points, &error)) {
            ShowMessage(QStringLiteral("Error trying to load waypoints") + QLatin1Char('\n') + error);
            return false;
        }
        return true;
    };

    // ---- the program clock
    s.startProgramClock = [] { StartProgramClock(); };
    s.setProgramClockFromPc = [] { SetProgramClockFromPC(); };
    s.resetClockToRealTime = [] { ResetProgramClockToRealTime(); };
    s.fillSavedProgramTime = [] {
        SavedProgramTime.Saved = 0;
        SavedProgramTime.UserTimeSet = UserTimeSet;
        SavedProgramTime.DayOfYear = ProgramDayOfYear;
        SavedProgramTime.Year = ProgramYear;
        SavedProgramTime.Month = ProgramMonth;
        SavedProgramTime.Day = ProgramDay;
        SavedProgramTime.Hours = ProgramHours;
    };
    s.programHoursFromPc = [] { ProgramHours = clockReadingOf(QDateTime::currentDateTime()).hours; };
    s.workingTimeFromPcKeepingSavedUserTime = [] {
        const double julian = ProgramJulianDate, midnight = ProgramMidnightJulian, selected = SelectedJulianDate;
        SetProgramClockFromPC();
        ProgramJulianDate = julian;
        ProgramMidnightJulian = midnight;
        SelectedJulianDate = selected;
        UserTimeSet = SavedProgramTime.UserTimeSet;
    };
    s.fillPortTideSummariesAtWorkingTime = [] {
        // Past midnight in real time the reference ports' curves are made again for the new day,
        // so the summaries never read yesterday's curve.
        if (UserTimeSet == 0 && (RefTidesDayOfYear != ProgramDayOfYear || RefTidesYear != ProgramYear))
            InitialiseTides(0, 0);
        FillPortTideSummaries(UserTimeSet, ProgramHours);
    };
    s.workingTimeText = [] { return HoursToHHMM(ProgramHours); };
    s.programDay = [] { return int(ProgramDay); };
    s.programMonth = [] { return int(ProgramMonth); };
    s.programYear = [] { return int(ProgramYear); };
    s.userTimeSet = [] { return UserTimeSet == -1; };
    s.setUserTimeSet = [](bool on) { UserTimeSet = on ? -1 : 0; };

    // ---- the chart and its modes
    s.portfolioChartNumbers = [] {
        std::vector<QString> v;
        for (const auto& c : ChartPortfolio)
            v.push_back(c.chartNo);
        return v;
    };
    s.portfolioChartNames = [] {
        std::vector<QString> v;
        for (const auto& c : ChartPortfolio)
            v.push_back(c.chartName);
        return v;
    };
    s.chartIssueDate = [] { return ChartIssueDate; };
    s.clickMode = [] { return int(ClickMode); };
    s.setClickMode = [](int m) { ClickMode = static_cast<int16_t>(m); };
    s.dividersOn = [] { return int(DividersOn); };
    s.setDividersOn = [](int v) {
        DividersOn = static_cast<int16_t>(v);
        if (v == 0)
            DividersLat = 0;
        else
            DividersRefLat = DividersLat = 0;
    };
    s.routeDragMode = [] { return int(RouteDragMode); };
    s.setRouteDragMode = [](int v) { RouteDragMode = static_cast<int16_t>(v); };
    s.showDividersLabel = [pane](bool visible, const QString& caption) {
        if (!caption.isEmpty())
            pane->lbldividers()->setText(caption);
        pane->lbldividers()->setVisible(visible);
    };
    s.viewerZoom = [pane] { return static_cast<float>(pane->oGdViewer()->Zoom()); };
    s.setViewerZoom = [pane](float z) {
        ZoomFactor = z;
        pane->oGdViewer()->SetZoomPercent(z * 100.0f);
    };
    s.panChart = [pane](int direction) {
        switch (direction) {
        case 0: pane->PanChartLeft(0); break;
        case 1: pane->PanChartRight(0); break;
        case 2: pane->PanChartUp(0); break;
        default: pane->PanChartDown(0); break;
        }
    };
    s.setZoomRectangleMode = [pane](bool on) {
        ZoomRectangleMode = on ? -1 : 0;
        if (QAction* a = pane->popupItem(QStringLiteral("mnuPUZoomRect")))
            a->setChecked(on);
        pane->oGdViewer()->SetMouseMode(on ? ChartViewer::MouseAreaSelect : ChartViewer::MouseNormal);
        if (!on)
            pane->RefreshViewer();
    };
    s.redrawViewer = [pane] { pane->RedrawViewer(); };

    // ---- the cursor readout in the information strip
    setCursorReadoutTarget(
        [] {
            CursorReadoutInputs in;
            in.DividersOn = DividersOn;
            in.DividersRefLat = DividersRefLat;
            in.DividersRefLon = DividersRefLon;
            in.CursorLat = CursorLat;
            in.CursorLon = CursorLon;
            in.MoveCursorLat = CursorReadoutLat;
            in.MoveCursorLon = CursorReadoutLon;
            in.RouteDragMode = RouteDragMode;
            in.MarkedPointState = MarkedPointState;
            in.MarkedPointLat = MarkedPointLat;
            in.MarkedPointLon = MarkedPointLon;
            in.CombinedGPSAISPort = Config.CombinedGPSAISPort;
            in.CentreOnBoat = Config.CentreOnBoat;
            in.ClockDayOfYear = ClockDayOfYear;
            in.ClockYear = ClockYear;
            in.ClockHours = ProgramHours;
            return in;
        },
        [guard = QPointer<FrmChart>(window)](const CursorReadout& r) {
            if (!guard)
                return;
            guard->cursorReadoutLabel()->setText(r.strip.join(QLatin1Char('\n')));
            if (r.gpsLabel)
                guard->gpsLabel()->setText(*r.gpsLabel);
        });

    // ---- the man-overboard mark on the chart, until the chart's overlays draw it themselves
    pane->addOverlayLayer([](QPainter& painter, const ChartView& view) {
        if (MOBActive != -1)
            return;
        const QPointF at = view.positionToViewer(MOBLat, MOBLon);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 12, 12);
        painter.drawLine(at + QPointF(-18, 0), at + QPointF(18, 0));
        painter.drawLine(at + QPointF(0, -18), at + QPointF(0, 18));
        QFont f = painter.font();
        f.setBold(true);
        painter.setFont(f);
        painter.drawText(at + QPointF(16, -14), QStringLiteral("MOB"));
        painter.restore();
    });

    // ---- printing: the program's own printer
    s.choosePrinter = [](QWidget* parent) { return printing::selectPrinter(parent); };

    wireView(w);
    wireHelp(w);
    wireTimeAndStreams(w);
    wireChartCommands(w);
}

} // namespace corvane
