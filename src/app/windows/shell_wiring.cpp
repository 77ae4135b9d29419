#include "app/windows/shell_wiring.h"
#include "app/windows/routes_wiring.h"
#include "app/windows/passage_wiring.h"
#include "app/windows/passage_opt_wiring.h"
#include "app/windows/passage_steps_wiring.h"
#include "app/windows/passage_cog_wiring.h"
#include "app/windows/overlays_wiring.h"
#include "app/windows/chart_file_follow.h"
#include "app/windows/weather_wiring.h"
#include "app/windows/program_wind.h"
#include "app/windows/kml_wiring.h"

#include "app/dialogs/frm_about.h"
#include "app/dialogs/frm_configure.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "app/dialogs/frm_quick_instructions.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/frm_disclaimer.h"
#include "app/windows/instruments_wiring.h"
#include "app/windows/program_parts.h"
#include "app/windows/ais_wiring.h"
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

namespace {

// What the settings dialog's "OK" asks of the program, over the main window's seams (checked
// before the window loads, so each is there).
class ProgramConfigure final : public ConfigureProgram {
public:
    explicit ProgramConfigure(FrmChart& window) : m_window(window) {}
    void SetUseLeewayInCalc(int16_t useLeeway) override { m_window.seams.passage->SetUseLeewayInCalc(useLeeway); }
    void SetRouteBoatSpeed(float boatSpeed) override { m_window.seams.routes->SetRouteBoatSpeed(boatSpeed); }
    void SetStreamMenusVisible(bool streamsAvailable) override { m_window.SetStreamMenusVisible(streamsAvailable); }
    void RerunTidePreparation() override { m_window.TideSettingsChanged(); }

private:
    FrmChart& m_window;
};

// A new working time from the date entry window: the results computed for the old one go with
// all the main window showed of them, the reference tides are worked out again (the main
// window's seams are checked before it loads, so each is there).
class ProgramDateEntry final : public DateEntryFollowUp {
public:
    explicit ProgramDateEntry(FrmChart& window) : m_window(window) {}
    void AfterClockSet() override
    {
        // The time just set is the person's: leaving an animation never goes back over it.
        RefreshSavedProgramTime();
        m_window.DropCalculationResults();
        InitialiseTides(0, 0);
        FillPortTideSummaries(-1, ProgramHours);
    }

private:
    FrmChart& m_window;
};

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
        ProgramConfigure program(*window);
        FrmConfigure dialog(program, window);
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
    w.setCommand(QStringLiteral("mnuSelectChartVisually"), [window] { window->ChangeChart(false); });
    w.setCommand(QStringLiteral("mnuChartEdit"), [window] { window->ChangeChart(true); });
    w.setCommand(QStringLiteral("mnuXrfEdit"), [window] {
        FrmEditXrf dialog(window);
        dialog.exec();
    });
    w.setCommand(QStringLiteral("mnuChartBoundaries"), [window, pane] {
        window->ShowChartCalibration();
        pane->DrawChart();
    });
}

void wireTimeAndStreams(FrmChart& w)
{
    FrmChart* window = &w;
    // Date and Time: the date entry window, then the chart and the caption for the new time.
    w.setCommand(QStringLiteral("mnudate"), [window] {
        ProgramDateEntry followUp(*window);
        FrmTimDat dialog(followUp, window);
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
                               [window] { window->RedrawViewer(); },
                               [window] {
                                   window->UpdateCaption();
                                   window->RedrawViewer();
                               });
        window->clockTimer()->start();
    });
}

void wireWaypoints(FrmChart& w)
{
    FrmChart* window = &w;
    ChartPane* pane = w.chartPane();
    auto way = [window] { return window->seams.waypoints; };
    w.setCommand(QStringLiteral("mnuwayedit"), [window, pane, way] {
        pane->SetClickMode(ClickModeRoute);
        way()->showWaypointManager(window);
        way()->LoadCurrentWaypoints(); // the chart and the status bar follow (its listener)
    });
    w.setCommand(QStringLiteral("mnuwaycopy"), [window, way] { way()->showCopyBetweenFiles(window); });
    // The chart and the status bar follow the file chosen or made through the waypoint
    // service's listener (ProgramWaypoints::attach).
    auto chooseFile = [window, way] { way()->showLoadWaypointFile(window); };
    w.setCommand(QStringLiteral("mnuFilWayLoad"), chooseFile);
    w.setCommand(QStringLiteral("mnuwaychoose"), chooseFile);
    w.setCommand(QStringLiteral("mnuWayCreateNew"), [window, way] { way()->showNewWaypointFile(window); });
    auto saveAs = [window, way] { way()->showSaveWaypointsAs(window); };
    w.setCommand(QStringLiteral("mnuFileWayPoints"), saveAs);
    w.setCommand(QStringLiteral("mnuWaySave"), saveAs);
    w.setCommand(QStringLiteral("mnuFileWayDelete"), [window, way] { way()->showDeleteWaypointFile(window); });
    w.setCommand(QStringLiteral("mnuConverttoGPX"), [window, way] { way()->showConvertToGpx(window, false); });
    w.setCommand(QStringLiteral("mnuConvertRouteToGPX"), [window, way] { way()->showConvertToGpx(window, true); });
    w.setCommand(QStringLiteral("mnuGoToWaypoint"), [window, pane, way] {
        float lat = 90, lon = 0;
        QString name;
        // A point off the chart shown cannot be brought into view: the view stays and says why.
        if (way()->showWaypointLocator(window, lat, lon, name) && !pane->LocatePoint(lat, lon))
            ShowMessage(QStringLiteral("The waypoint \"%1\" (%2 %3) is not on this chart.")
                            .arg(name, FormatLatitude(lat), FormatLongitude(lon)),
                        ApplicationTitle());
    });
}

} // namespace

void WireMainWindow(FrmChart& w, ProgramParts& parts)
{
    ChartPane* pane = w.chartPane();
    FrmChart* window = &w;

    // ---- the built parts, through their seams
    w.seams = parts.shellSeams();
    parts.chartStreams.attach(window);
    pane->setStreams(&parts.chartStreams);
    parts.programWaypoints.attach(window);
    pane->setWaypoints(&parts.programWaypoints);
    // The tide window: modal over the main window, from Tide Heights > "Calculate" on the home
    // port and from a tide port picked on the chart; the diamond window's month tides move its
    // time.
    parts.tideWindowSeam.attach(window);
    pane->setTideWindow(&parts.tideWindowSeam);
    w.setCommand(QStringLiteral("mnuTidesCalculate"),
                 [tides = &parts.tideWindowSeam] { tides->showTideWindow(-1); });

    // ---- the cursor readout in the information strip
    setCursorReadoutTarget(
        [guard = QPointer<ChartPane>(pane), &parts] {
            static const ChartViewState none;
            CursorReadoutInputs in = cursorReadoutInputs(guard ? guard->state : none, ComputerClockNow());
            FillRouteReadout(in, parts.routes);
            FillInstrumentReadout(in, parts);
            return in;
        },
        [guard = QPointer<FrmChart>(window)](const CursorReadout& r) {
            if (!guard)
                return;
            guard->cursorReadoutLabel()->setText(r.strip.join(QLatin1Char('\n')));
            if (r.gpsLabel) {
                // The readout's lines end in a line break; shown, it would be a fifth, empty
                // line below the waypoint's, asking the strip for a line it has no room for.
                QString shown = *r.gpsLabel;
                while (shown.endsWith(QLatin1Char('\n')) || shown.endsWith(QLatin1Char('\r')))
                    shown.chop(1);
                guard->gpsLabel()->setText(shown);
            }
        });

    wireView(w);
    wireHelp(w);
    wireTimeAndStreams(w);
    wireChartCommands(w);
    wireWaypoints(w);
    WireInstruments(w, parts);
    WireAis(w, parts);
    WireRoutes(w, parts);
    WireWind(w, parts);
    WirePassage(w, parts);
    WirePassageSteps(w, parts);
    WirePassageOptimisation(w, parts);
    WirePassageCourseOverGround(w, parts);
    WireOverlays(w, parts);
    WireChartFileFollow(w, parts);
    WireWeather(w, parts);
    WireKml(w, parts);
}

} // namespace corvane
