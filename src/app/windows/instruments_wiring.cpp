#include "app/windows/instruments_wiring.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/cursor_readout.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "platform/gui/window_keys.h"
#include "instruments/windows/frm_comms_info.h"
#include "instruments/windows/frm_gps_comment.h"
#include "instruments/windows/frm_gps_detail.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "instruments/windows/frm_ais_gps_config.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "instruments/windows/frm_track_delete.h"
#include "instruments/windows/frm_track_select.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <QLabel>
#include <QListWidget>

namespace corvane {

using instruments::FrmGPSLog;
using instruments::InstrumentService;
using instruments::LinkDialogResult;

namespace {

bool writeSettings(const ConfigRecord& c, QString* error)
{
    // The settings record whole, as the instruments hold it (an enable window's choice once its
    // link has started).
    return writeConfigFile(ConfigFilePath(), c, error);
}

// The main window's side of the instruments: clock, chart, readout and settings. A child of
// the window; when the window goes, the service is told it has no host.
class MainWindowInstrumentHost final : public QObject, public instruments::InstrumentHost {
public:
    MainWindowInstrumentHost(FrmChart& window, InstrumentService& service) : QObject(&window), m_window(window), m_service(service)
    {
        m_service.setHost(this);
    }
    ~MainWindowInstrumentHost() override
    {
        if (m_service.host() == this)
            m_service.setHost(nullptr);
    }
    void clockWork(const QDateTime& now) override
    {
        const float hours = ProgramHours;
        const int16_t day = ProgramDayOfYear, year = ProgramYear;
        SetProgramClockFromPC(now);
        // The working time the link's clock has moved is shown at once (the caption, the tides
        // at it), not at the main clock's next refresh.
        if (ProgramHours != hours || ProgramDayOfYear != day || ProgramYear != year)
            m_window.Timer1Routine();
    }
    void timer1Routine() override { m_window.Timer1Routine(); }
    void workingTimeOnPcClock(const QDateTime& now) override
    {
        UserTimeSet = 0;
        SetProgramClockFromPC(now);
        m_window.Timer1Routine();
    }
    void clockTimer(bool on, int intervalMs) override
    {
        if (intervalMs > 0)
            m_window.clockTimer()->setInterval(intervalMs);
        m_window.SetClockTimerEnabled(on);
    }
    void refreshReadout() override
    {
        m_window.chartPane()->MouseReadout();
    }
    void clearGpsReadout() override { m_window.gpsLabel()->clear(); }
    void locateGps(float lat, float lon) override { m_window.chartPane()->LocateGPS(lat, lon); }
    void locatePoint(float lat, float lon) override { m_window.chartPane()->LocatePoint(lat, lon); }
    void redraw() override { m_window.RedrawViewer(); }
    bool minimised() const override { return m_window.isMinimized(); }
    bool chartShown() const override { return m_window.chartPane()->AreaRestored == -1; }
    bool writeConfig(const ConfigRecord& c) override
    {
        QString error;
        if (writeSettings(c, &error))
            return true;
        ShowMessage(QStringLiteral("The settings could not be saved: ") + error, QStringLiteral("Corvane"));
        return false;
    }

private:
    FrmChart& m_window;
    InstrumentService& m_service;
};

// The GPS monitor's side of the waypoints: the destination saved into the current waypoint
// file; on Close the file read again and the chart redrawn.
class MonitorWaypoints final : public QObject, public instruments::GpsMonitorWaypoints {
public:
    MonitorWaypoints(ProgramParts& parts, FrmChart& window) : QObject(&window), m_parts(parts), m_window(&window) {}
    bool saveWaypoint(const QString& name, float lat, float lon, QString* error) override
    {
        GpxPoint point;
        point.Name = name.trimmed().left(20);
        point.Lat = lat;
        point.Lon = lon;
        return m_parts.waypoints.AppendWaypoint(point, error);
    }
    void monitorClosed() override
    {
        m_parts.waypoints.LoadCurrentWaypoints();
        if (m_window)
            m_window->RedrawViewer();
    }

private:
    ProgramParts& m_parts;
    QPointer<FrmChart> m_window;
};

// The enable and recording windows: shown modal; what the user left in them.
LinkDialogResult askLink(FrmChart* window, ProgramParts& parts, FrmGPSLog::Receiver receiver)
{
    FrmGPSLog dialog(receiver, Config, parts.serial, parts.instruments, window);
    dialog.exec();
    LinkDialogResult r;
    r.ok = dialog.bOKClicked == -1;
    r.fileName = dialog.txtFileName->text();
    r.dataLogging = dialog.chkNmeaLogOn->isChecked();
    // The settings chosen go into use with the command's success, never before.
    r.settings = dialog.Chosen;
    return r;
}

void applyMenuItem(FrmChart& w, const InstrumentService& service, const QString& name)
{
    const instruments::MenuItemState m = service.menuItem(name);
    if (name.startsWith(QLatin1String("tb:"))) {
        const QString key = name.mid(3);
        w.setButtonEnabled(FrmChart::ToolbarId::View, key, m.enabled);
        if (key == QLatin1String("BOATSNAP"))
            w.setButtonPressed(FrmChart::ToolbarId::View, key, m.checked);
        return;
    }
    w.setItemEnabled(name, m.enabled);
    if (name == QLatin1String("mnuGPSCentre"))
        w.setItemChecked(name, m.checked);
    if (!m.caption.isEmpty())
        w.setItemCaption(name, m.caption);
}

} // namespace

void FillInstrumentReadout(CursorReadoutInputs& in, const ProgramParts& parts)
{
    const InstrumentService& s = parts.instruments;
    in.GpsOn = s.GpsOn;
    in.AisOn = s.AisOn;
    in.LogReplayRunning = s.LogReplayRunning;
    in.OwnBoatFix = s.ownFixCurrent();
    in.OwnBoatLatitude = s.OwnBoatLatitude;
    in.OwnBoatLongitude = s.OwnBoatLongitude;
    in.OwnBoatSpeed = s.OwnBoatSpeed;
    // The lines as they stand now: "No fix" once the fix has aged, whether or not a timer has
    // run since (a replay at its log's end runs none).
    const InstrumentService::GpsTexts texts = s.gpsTexts();
    in.GpsPositionText = texts.position;
    in.GpsHeadingText = texts.heading;
    in.GpsWaypointText = texts.waypoint;
}

void WireInstruments(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    InstrumentService& svc = parts.instruments;
    w.seams.instruments = &parts.programInstruments;

    // ---- the main window's side of the instrument timer and the replay
    new MainWindowInstrumentHost(w, svc);

    // ---- the instruments' menu items and view toolbar buttons follow the service
    QObject::connect(&svc, &InstrumentService::menuItemChanged, window,
                     [window, &svc](const QString& name) { applyMenuItem(*window, svc, name); });

    // ---- the GPS menu
    ProgramParts* p = &parts;
    w.setCommand(QStringLiteral("mnuGPSattach"), [window, p] {
        if (!p->instruments.MayEnableLink(QStringLiteral("GPS")))
            return;
        const LinkDialogResult r = askLink(window, *p, FrmGPSLog::Receiver::Gps);
        p->instruments.GpsEnable(r);
    });
    w.setCommand(QStringLiteral("mnuGPSCentre"), [p] { p->instruments.GpsFindPositionOnChart(); });
    w.setCommand(QStringLiteral("mnugpscomment"), [window, p] {
        instruments::FrmGPSComment dialog(p->instruments, Config.LogIntervalSeconds, window);
        dialog.exec();
    });
    w.setCommand(QStringLiteral("mnuLogGPS"), [window, p] {
        p->instruments.StartDataRecording(askLink(window, *p, FrmGPSLog::Receiver::Gps));
    });
    w.setCommand(QStringLiteral("mnuStopGPSDataLog"), [p] { p->instruments.StopDataRecording(); });

    // ---- GPS > GPS Upload: a waypoint file or a route file sent to the set on the GPS port
    w.setCommand(QStringLiteral("mnugpswaypointupload"), [window, p] {
        instruments::FrmWayFileUpload dialog(p->serial, Config.GPSPortIndex, Config.ReceiverType, documentsFolder(),
                                             window);
        dialog.exec();
    });
    w.setCommand(QStringLiteral("mnurtegpsupload"), [window, p] {
        instruments::FrmRouteFileUpload dialog(p->serial, Config.GPSPortIndex, Config.ReceiverType, documentsFolder(),
                                               window);
        dialog.exec();
    });

    // ---- Configuration > Instruments (and the view toolbar's CONFIGGPS button): the window
    // reads the settings file; while AIS runs the targets show the tracks and vectors the
    // settings ask for at once, and after the window every target takes the display settings.
    w.setCommand(QStringLiteral("mnuGPSAISConfig"), [window, p] {
        auto& targets = p->ais.AISTargets();
        if (p->instruments.AisOn == -1)
            for (auto& t : targets) {
                if (Config.ShowAISHistoricalTracks == -1)
                    t.ShowHistoryTrack = -1;
                if (Config.ShowAISPredictedTrack == -1)
                    t.ShowPredictedTrack = -1;
                if (Config.ShowAISHeadingVector == -1)
                    t.ShowHeadingVector = -1;
            }
        instruments::FrmAISGPSConfig dialog(
            Config, p->serial, ConfigFilePath(), [p](int port) { return p->serial.isOpen(port); }, {}, window);
        if (dialog.exec() == QDialog::Accepted) {
            // One port for GPS and AIS: the GPS menu goes and the AIS menu takes both names.
            const bool shared = Config.CombinedGPSAISPort == -1;
            window->setItemVisible(QStringLiteral("mnuGPS"), !shared);
            window->setItemCaption(QStringLiteral("mnuAIS"), shared ? QStringLiteral("AIS/GPS") : QStringLiteral("AIS"));
            if (const FrmChart::ToolButton* b = window->button(FrmChart::ToolbarId::View, QStringLiteral("AIS")))
                b->action->setToolTip(shared ? QStringLiteral("Enable GPS/AIS reception") : QStringLiteral("Enable AIS"));
        }
        for (auto& t : p->ais.AISTargets()) {
            t.ShowHistoryTrack = Config.ShowAISHistoricalTracks;
            t.ShowDetails = Config.ShowAISDetails;
            t.ShowPredictedTrack = Config.ShowAISPredictedTrack;
            t.ShowHeadingVector = Config.ShowAISHeadingVector;
        }
        // However the window was closed, the switches it holds show the settings in force.
        window->ShowAisDisplaySwitches();
        p->instruments.ShowCentreOnBoat();
        window->RedrawViewer();
    });

    // ---- AIS > the display toggles: each flips its check mark, writes its settings field and
    // sets its flag on every target. A settings file that cannot be written is reported.
    struct DisplayToggle {
        const char* item;
        int16_t ConfigRecord::*field;
        int16_t ais::AISTarget::*flag;
    };
    static const DisplayToggle toggles[] = {
        {"mnuShowAISDetails", &ConfigRecord::ShowAISDetails, &ais::AISTarget::ShowDetails},
        {"mnuShowHistorical", &ConfigRecord::ShowAISHistoricalTracks, &ais::AISTarget::ShowHistoryTrack},
        {"mnuAISDisplayPredicted", &ConfigRecord::ShowAISPredictedTrack, &ais::AISTarget::ShowPredictedTrack},
        {"mnuAISShowHeadVect", &ConfigRecord::ShowAISHeadingVector, &ais::AISTarget::ShowHeadingVector},
    };
    for (const DisplayToggle& t : toggles) {
        const QString name = QString::fromLatin1(t.item);
        const bool details = t.field == &ConfigRecord::ShowAISDetails;
        w.setCommand(name, [window, p, t, details] {
            // Each switch turns its setting in force over (the instrument settings window sets
            // it too); its tick, and the AISDETAILS button that runs the details' item, show it.
            const bool on = Config.*(t.field) != -1;
            const int16_t value = on ? -1 : 0;
            ChangeConfig([&](ConfigRecord& c) { c.*(t.field) = value; });
            window->ShowAisDisplaySwitches();
            if (details) {
                // The targets change only while AIS data comes in; otherwise the setting alone
                // changes, for the targets still to come.
                p->programAis.SetAllAISDetails(on);
            } else {
                for (auto& target : p->ais.AISTargets())
                    target.*(t.flag) = value;
            }
            window->RedrawViewer();
        });
    }

    // ---- the AIS menu
    w.setCommand(QStringLiteral("mnuAISEnable"), [window, p] {
        if (!p->instruments.MayEnableLink(Config.CombinedGPSAISPort == -1 ? QStringLiteral("AIS/GPS")
                                                                          : QStringLiteral("AIS")))
            return;
        p->instruments.AisEnable(askLink(window, *p, FrmGPSLog::Receiver::Ais));
    });
    w.setCommand(QStringLiteral("mnuAISDisable"), [p] { p->instruments.AisDisable(); });
    w.setCommand(QStringLiteral("mnuLogAIS"), [window, p] {
        p->instruments.StartAISDataRecording(askLink(window, *p, FrmGPSLog::Receiver::Ais));
    });
    w.setCommand(QStringLiteral("mnuStopAISDataLog"), [p] { p->instruments.StopAISDataRecording(); });

    // ---- log replay, from either menu
    using Menu = InstrumentService::ReplayMenu;
    auto replay = [window, p](Menu menu) {
        // Refused, naming the link, while a live link runs: replayed and live fixes never mix.
        if (!p->instruments.MayStartReplay())
            return;
        window->SetClockTimerEnabled(false);
        instruments::FrmNMEAReplay dialog(p->instruments.tracksFolder(), window);
        dialog.exec();
        const QString name = dialog.txtFileName->text();
        if (dialog.bOKClicked != -1 || name.trimmed().isEmpty()) {
            window->SetClockTimerEnabled(true);
            return;
        }
        p->instruments.StartReplay(menu, name, dialog.replayInterval());
    };
    w.setCommand(QStringLiteral("mnuGPSReplay"), [replay] { replay(Menu::Gps); });
    w.setCommand(QStringLiteral("mnuAISReplay"), [replay] { replay(Menu::Ais); });
    w.setCommand(QStringLiteral("mnuGPSReplayPause"), [p] { p->instruments.PauseReplay(Menu::Gps); });
    w.setCommand(QStringLiteral("mnuAISReplayPause"), [p] { p->instruments.PauseReplay(Menu::Ais); });
    w.setCommand(QStringLiteral("mnuGPSReplayHalt"), [p] { p->instruments.HaltReplay(Menu::Gps); });
    w.setCommand(QStringLiteral("mnuAISReplayHalt"), [p] { p->instruments.HaltReplay(Menu::Ais); });

    // ---- the GPS monitor: written by the sentence road whether it is shown or not
    auto* monitor = new instruments::FrmGpsDetail(*new MonitorWaypoints(parts, w), window);
    monitor->hide();
    svc.setMonitor(monitor);
    QObject::connect(monitor, &QObject::destroyed, &svc, [&svc, monitor] {
        if (svc.monitor() == static_cast<instruments::GpsMonitorSeam*>(monitor))
            svc.setMonitor(nullptr);
    });
    w.setCommand(QStringLiteral("mnugpsdisplay"), [monitor] { showWithKeyboard(monitor); });
    // The GPS going off (Disable, a lost port, the diagnostics, the shared AIS/GPS link off)
    // unloads the monitor through its seam: shown again, it opens as new.
    w.setCommand(QStringLiteral("mnuPosGpsDisconnect"), [p] { p->instruments.GpsDisable(); });

    // ---- the port diagnostics: the links released first (the user may decline), the clock
    // stopped while it is open and started again after
    auto commsState = std::make_shared<instruments::CommsLogState>();
    w.setCommand(QStringLiteral("mnuCommsMonitor"), [window, p, commsState] {
        if (!p->instruments.ReleaseLinksForDiagnostics())
            return;
        window->setItemCaption(QStringLiteral("mnuWayMouse"), QStringLiteral("Mouse Input of Waypoints"));
        window->SetClockTimerEnabled(false);
        instruments::FrmCommsInfo dialog(p->serial, p->instruments, *commsState, window);
        dialog.exec();
        window->SetClockTimerEnabled(true);
    });

    // ---- historical tracks: File > Historical Track, and the Position menu's plot off
    w.setCommand(QStringLiteral("mnuhistPlot"), [window, p] {
        instruments::FrmTrackSelect dialog(
            p->instruments, Config.ShowTrackLayer,
            [] {
                const Answer answer = AskYesNoCancel(
                    QStringLiteral("Track layer is currently set OFF,\r Do you want to turn it ON?"), QStringLiteral("Corvane"));
                if (answer == Answer::Yes)
                    ChangeConfig([](ConfigRecord& c) { c.ShowTrackLayer = 1; });
                return answer != Answer::Cancel;
            },
            [window, p](const QStringList& rows) {
                auto* table = new instruments::FrmHistTrack(p->instruments, p->instruments.HistoricTrackFile, window);
                table->List1->addItems(rows);
                // The chart is redrawn when the table is closed (its track goes with it), not when
                // it is destroyed: the main window destroys a table still open as it goes itself.
                QObject::connect(table, &QDialog::finished, window, [window] { window->RedrawViewer(); });
                showWithKeyboard(table);
            },
            window);
        dialog.exec();
        window->RedrawViewer();
    });
    // ---- File > Delete > Historical Track: one file of the Tracks folder
    w.setCommand(QStringLiteral("mnuFileDelTrack"), [window, p] {
        instruments::FrmTrackDelete dialog(p->instruments, window);
        dialog.exec();
    });
    w.setCommand(QStringLiteral("mnuremovehistplot"), [window, p] {
        p->instruments.HistoricTrackMode = 0;
        p->instruments.OwnBoatPlotOn = 0;
        p->instruments.HistoricTrackFile.clear();
        window->RedrawViewer();
    });
    w.setCommand(QStringLiteral("mnuposmanual"), [window, p] {
        instruments::InstrumentService& s = p->instruments;
        if (s.GpsOn == -1) {
            ShowMessage(QStringLiteral("GPS is configured to write data to file  - Disable GPS (from GPS menu) then "
                                       "use this option"),
                        QStringLiteral("Corvane"));
            return;
        }
        if (s.HistoricTrackMode == 1) {
            s.HistoricTrackMode = 0;
            s.HistoricTrackFile.clear();
        }
        if (s.HistoricTrackFile.isEmpty()) {
            instruments::FrmNewTrackName names(s, window);
            names.exec();
        }
        if (s.HistoricTrackFile.isEmpty())
            return;
        instruments::FrmManualPos positions(
            s, [window](float& lat, float& lon) { return window->seams.routes && window->seams.routes->routePoint1(lat, lon); },
            window);
        window->setItemEnabled(QStringLiteral("mnutrackoff"), true);
        positions.exec();
        window->RedrawViewer();
    });
    w.setCommand(QStringLiteral("mnutrackoff"), [window, p] {
        p->instruments.OwnBoatPlotOn = 0;
        p->instruments.HistoricTrackFile.clear();
        window->RedrawViewer();
    });
}

} // namespace corvane
