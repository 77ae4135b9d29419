// The instruments as the running program reaches them: the GPS and AIS menus, a real link over a
// socat pseudo-terminal, log replay of the sample passage, the own boat on the chart and the
// man-overboard mark from the live fix.
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/loading_chain.h"
#include "ais/windows/frm_ais_summary.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/nmea_checksum.h"
#include "instruments/windows/frm_gps_comment.h"
#include "instruments/windows/frm_gps_detail.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_ais_gps_config.h"
#include "instruments/windows/frm_track_delete.h"
#include "instruments/windows/frm_comms_info.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "instruments/windows/frm_track_select.h"
#include "instruments/windows/frm_new_gps_track_name.h"
#include "kml/windows/frm_google_track_select.h"
#include "foundation/position_text.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_calc_mob.h"
#include "platform/gui/drawing.h"
#include "platform/gui/printer_choice.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "chart_drawing.h"
#include "pty_pair.h"
#include "support/loads.h"
#include "support/message_catcher.h"
#include "support/modal_windows.h"
#include "support/test_support.h"
#include "support/window_gallery.h"
#include "waypoints/legacy_files.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "support/view_centring_checks.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <tuple>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <QRadioButton>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <map>
#include <cmath>
#include <unistd.h>

using namespace corvane;
using corvane::instruments::test::PtyPair;

namespace {

QByteArray nmea(const char* body)
{
    const QString b = QString::fromLatin1(body);
    return (QLatin1Char('$') + b + QLatin1Char('*') + NMEAChecksum(b) + QStringLiteral("\r\n")).toLatin1();
}

class InstrumentsWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = setQuestionHandler([this](const QString& text, const QString&) {
            questions << text;
            return answer;
        });
        SetStartupFolders();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        ASSERT_TRUE(test::programLoads(*window));
        messages.clear();
    }
    void TearDown() override
    {
        window.reset();
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
        folders.reset();
    }

    // Runs a menu item whose command opens a modal window; `answer` fills and closes it.
    template <class Dialog>
    bool runWithDialog(const char* item, const std::function<void(Dialog&)>& fill)
    {
        bool seen = false;
        // Whenever the window comes; another window the item opens fails the test at once.
        test::withModals([&] { window->item(QString::fromLatin1(item))->trigger(); }, [&](QWidget* w) {
            auto* d = qobject_cast<Dialog*>(w);
            if (!d)
                return;
            seen = true;
            fill(*d);
            if (d->isVisible())
                d->reject();
        });
        QTest::qWait(20);
        return seen;
    }
    // The GPS link takes COM3, the near end of `pair`, at the baud of code 4; the test sends from the far end.
    void receiveGpsFrom(const PtyPair& pair)
    {
        parts.serial.setPortPath(3, pair.link);
        Config.GPSPortIndex = 3;
        Config.GPSBaudCode = 4;
    }
    bool enabled(const char* item) const { return window->item(QString::fromLatin1(item))->isEnabled(); }
    bool waitFor(const std::function<bool()>& done, int ms = test::kEventDeadlineMs)
    {
        return test::waitForEvent(done, ms);
    }
    // Pixels of the own boat's colour on the chart as it is shown.
    // Pixels of the own boat's symbol (its outline colour) round the boat's place on the chart.
    int boatPixels() const
    {
        const ChartViewer* viewer = window->chartPane()->oGdViewer();
        const QImage shot = viewer->viewport()->grab().toImage();
        const instruments::InstrumentService& s = parts.instruments;
        int bx = 0, by = 0;
        viewer->ImageToViewerPoint(LonToPixelX(s.OwnBoatLongitude), LatToPixelY(s.OwnBoatLatitude), bx, by);
        const QColor outline(Config.BoatColour & 0xFF, (Config.BoatColour >> 8) & 0xFF, (Config.BoatColour >> 16) & 0xFF);
        int n = 0;
        for (int y = std::max(0, by - 40); y < std::min(shot.height(), by + 40); ++y)
            for (int x = std::max(0, bx - 40); x < std::min(shot.width(), bx + 40); ++x)
                if (shot.pixelColor(x, y) == outline)
                    ++n;
        return n;
    }
    void enableGps(const QString& logName)
    {
        ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuGPSattach", [&](instruments::FrmGPSLog& d) {
            d.txtFileName->setText(logName);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
    }

    // A GPS set of `receiverType` on the pseudo-terminal's link end, GPS switched on.
    void linkGpsSet(const QString& link, const char* receiverType)
    {
        parts.serial.setPortPath(4, link);
        Config.GPSPortIndex = 4;
        Config.GPSBaudCode = 4;
        Config.ReceiverType = QString::fromLatin1(receiverType);
        enableGps("Upload");
        ASSERT_TRUE(window->GpsOn());
    }
    // The current route through `points` (latitude, longitude, name), for the windows that need one.
    void setRoute(std::initializer_list<std::tuple<float, float, const char*>> points)
    {
        PointList route;
        for (const auto& [lat, lon, name] : points) {
            GpxPoint p;
            p.Lat = lat;
            p.Lon = lon;
            p.Name = QString::fromLatin1(name);
            route.push_back(p);
        }
        ASSERT_TRUE(parts.routes.SetCurrentRoute(route));
    }
    // A click on the line of `list` that reads `text`.
    static void clickLine(QListWidget* list, const char* text)
    {
        const auto found = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    // "Names" ticked and Upload pressed; the upload runs to its end, complete.
    void uploadByName(instruments::GpsUploadWindow& d)
    {
        d.optnames->click();
        QTest::mouseClick(d.cmdupload, Qt::LeftButton);
        waitFor([&] { return d.outcome() != instruments::GpsUploadWindow::Outcome::Open; }, 30000);
        EXPECT_EQ(d.outcome(), instruments::GpsUploadWindow::Outcome::Complete);
    }
    // The files and devices this program holds open now, as /proc/self/fd links name them.
    static QStringList heldOpen()
    {
        QStringList held;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[4096];
            const ssize_t n = ::readlink(fds.filePath(fd).toLocal8Bit().constData(), target, sizeof target - 1);
            if (n > 0)
                held << QString::fromLocal8Bit(target, n);
        }
        return held;
    }
    // Everything the set has been sent, once the line falls quiet.
    static QByteArray received(QSerialPort& set)
    {
        QByteArray got = set.readAll();
        while (set.waitForReadyRead(300))
            got += set.readAll();
        return got;
    }

    std::unique_ptr<test::TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
    QStringList messages, questions;
    bool answer = true;
};

TEST_F(InstrumentsWiringTest, StartsFullyWiredWithTheSampleLogsInstalled)
{
    EXPECT_TRUE(parts.instruments.missingWiring().isEmpty()) << parts.instruments.missingWiring().join(", ").toStdString();
    EXPECT_TRUE(window->missingSeams().isEmpty());
    EXPECT_TRUE(window->loadingChain().ranSteps().contains("InstallSampleLogs"));
    EXPECT_TRUE(QFile::exists(parts.instruments.tracksFolder() + "/Sample Passage.nmea"));
    for (const char* on : {"mnuGPSattach", "mnuAISEnable", "mnuGPSReplay", "mnuAISReplay"})
        EXPECT_TRUE(enabled(on)) << on;
    for (const char* off : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSCentre", "mnuAISDisable",
                            "mnuGPSReplayPause", "mnuGPSReplayHalt", "mnuStopGPSDataLog"})
        EXPECT_FALSE(enabled(off)) << off;
    // The chart asks the main window, which answers from the instruments.
    EXPECT_FALSE(window->GpsOn());
    EXPECT_FALSE(window->AisOn());
    EXPECT_FALSE(window->LogReplayRunning());
}

TEST_F(InstrumentsWiringTest, GpsEnableOverAPseudoTerminalMovesTheOwnBoatAndFeedsTheMobMark)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = -1;
    Config.CentreOnBoat = 0;
    window->resize(1200, 800);

    EXPECT_EQ(boatPixels(), 0);
    enableGps("Crossing");
    EXPECT_TRUE(window->GpsOn());
    EXPECT_TRUE(window->InstrumentTimerEnabled());
    EXPECT_FALSE(enabled("mnuGPSattach"));
    for (const char* on : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSCentre", "mnuStopGPSDataLog"})
        EXPECT_TRUE(enabled(on)) << on;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();

    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.setBaudRate(4800);
    far.write(nmea("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }));
    EXPECT_NEAR(parts.instruments.OwnBoatLatitude, 51.02, 1e-4);
    EXPECT_NEAR(parts.instruments.OwnBoatLongitude, 1.421667, 1e-4);
    EXPECT_TRUE(waitFor([&] { return parts.instruments.TrackPoints.size() > 1; }));
    EXPECT_TRUE(window->gpsLabel()->text().contains(parts.instruments.GpsPositionText));
    EXPECT_GT(boatPixels(), 0);

    // The receiver loses its fix: the panel says so, and the boat is no longer drawn as current.
    far.write(nmea("GPRMC,101501,V,5101.210,N,00125.300,E,22.4,084.4,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == 0; }));
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("No fix"); }))
        << window->gpsLabel()->text().toStdString();
    EXPECT_FALSE(window->gpsLabel()->text().contains("22.4"));
    window->RedrawViewer();
    QTest::qWait(20);
    EXPECT_EQ(boatPixels(), 0);
    far.write(nmea("GPRMC,101502,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }));

    // Man overboard takes the live fix.
    MOBActive = 0;
    MOBLat = MOBLon = 0;
    QTest::qWait(1);
    window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "MOB")->index);
    EXPECT_EQ(MOBActive, -1);
    EXPECT_NEAR(MOBLat, 51.02, 1e-4);
    EXPECT_NEAR(MOBLon, 1.421667, 1e-4);

    // G flips the chart's following of the boat, written to the settings and shown on the button.
    window->item("mnuGPSCentre")->trigger();
    EXPECT_EQ(Config.CentreOnBoat, -1);
    EXPECT_TRUE(window->buttonPressed(FrmChart::ToolbarId::View, "BOATSNAP"));

    window->item("mnuPosGpsDisconnect")->trigger();
    EXPECT_FALSE(window->GpsOn());
    EXPECT_TRUE(enabled("mnuGPSattach"));
    EXPECT_FALSE(enabled("mnuPosGpsDisconnect"));
    // The log written while the link ran is in the Tracks folder.
    EXPECT_TRUE(QFile::exists(parts.instruments.tracksFolder() + "/Crossing.nmea"));
}

TEST_F(InstrumentsWiringTest, ALinkLostMidStreamIsReportedAndTheProgramRunsOn)
{
    ASSERT_TRUE(PtyPair::available());
    auto pair = std::make_unique<PtyPair>();
    ASSERT_TRUE(pair->ready());
    parts.serial.setPortPath(3, pair->link);
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    enableGps("Lost");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair->peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(nmea("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }));
    window->item("mnugpsdisplay")->trigger();
    auto* monitor = window->findChild<QDialog*>("frmgpsdetail");
    ASSERT_TRUE(monitor);
    EXPECT_TRUE(monitor->isVisible());
    far.close();
    pair.reset(); // the far end goes away
    ASSERT_TRUE(waitFor([&] { return !window->GpsOn(); }));
    QTest::qWait(300);
    // One message, and everything as after GPS Disable: menus, panel, monitor, boat.
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.last().contains("has stopped")) << messages.last().toStdString();
    for (const char* on : {"mnuGPSattach", "mnuGPSReplay", "mnuCommsMonitor"})
        EXPECT_TRUE(enabled(on)) << on;
    for (const char* off : {"mnuPosGpsDisconnect", "mnuGPSUpload", "mnugpsdisplay", "mnugpscomment", "mnuGPSCentre",
                            "mnuStopGPSDataLog"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_FALSE(window->gpsLabel()->text().contains("51.01")) << window->gpsLabel()->text().toStdString();
    EXPECT_EQ(parts.instruments.OwnBoatPlotOn, 0);
    EXPECT_EQ(boatPixels(), 0);
    EXPECT_FALSE(window->InstrumentTimerEnabled());
    EXPECT_TRUE(window->clockTimer()->isActive()); // the main clock runs again
}

TEST_F(InstrumentsWiringTest, AnEnableCancelledOpensNothingAndAPortInUseIsNamed)
{
    Config.GPSPortIndex = 200; // no device there
    enableGps("Nowhere");
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains("The Comm Port 201 requested for the GPS does not exist or is in use"));
    EXPECT_FALSE(window->GpsOn());
    EXPECT_TRUE(enabled("mnuGPSattach"));

    messages.clear();
    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [](instruments::FrmGPSLog& d) {
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    }));
    EXPECT_EQ(messages, QStringList{"AIS connection cancelled."});
    EXPECT_FALSE(window->AisOn());
}

TEST_F(InstrumentsWiringTest, ReplayingTheSampleLogMovesTheOwnBoatAlongTheRoute)
{
    window->resize(1200, 800);
    ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
        d.txtFileName->setText("Sample Passage");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    EXPECT_TRUE(window->LogReplayRunning());
    EXPECT_FALSE(enabled("mnuGPSReplay"));
    EXPECT_TRUE(enabled("mnuGPSReplayHalt"));
    ASSERT_TRUE(waitFor([&] { return parts.instruments.TrackPoints.size() > 5; }));
    // The sample passage leaves the Dover strait heading east-south-east.
    EXPECT_NEAR(parts.instruments.OwnBoatLatitude, 51.115, 0.02);
    EXPECT_NEAR(parts.instruments.OwnBoatLongitude, 1.345, 0.02);
    EXPECT_GT(boatPixels(), 0);

    window->item("mnuGPSReplayPause")->trigger();
    EXPECT_EQ(window->item("mnuGPSReplayPause")->text(), QString("Resume Log Replay"));
    const size_t points = parts.instruments.TrackPoints.size();
    QTest::qWait(100);
    EXPECT_EQ(parts.instruments.TrackPoints.size(), points);
    window->item("mnuGPSReplayPause")->trigger();
    EXPECT_EQ(window->item("mnuGPSReplayPause")->text(), QString("Pause Log Replay"));

    window->item("mnuGPSReplayHalt")->trigger();
    EXPECT_FALSE(window->LogReplayRunning());
    EXPECT_TRUE(enabled("mnuGPSReplay"));
    EXPECT_FALSE(enabled("mnuGPSReplayHalt"));
    EXPECT_EQ(window->clockTimer()->interval(), 30000);
}

TEST_F(InstrumentsWiringTest, AReplayOfAMissingLogSaysSoAndStartsNothing)
{
    ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuAISReplay", [](instruments::FrmNMEAReplay& d) {
        d.txtFileName->setText("No Such Passage");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith("Unable to open the Log file for replaying"));
    EXPECT_FALSE(window->LogReplayRunning());
    EXPECT_TRUE(enabled("mnuAISReplay"));
}

// A line no sentence can be (a receiver's garbage, a damaged copy) is dropped, and the replay
// goes on with the sentences after it to the log's end.
TEST_F(InstrumentsWiringTest, AReplayGoesOnPastALineLongerThanAnySentence)
{
    instruments::InstrumentService& s = parts.instruments;
    QDir().mkpath(s.tracksFolder());
    QByteArray log;
    auto fix = [](int i) {
        return nmea(QStringLiteral("GPRMC,1015%1,A,5101.%2,N,00125.300,E,5.5,045.0,140626,,")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(100 + 10 * i, 3, 10, QLatin1Char('0'))
                        .toLatin1()
                        .constData());
    };
    for (int i = 0; i < 3; ++i)
        log += fix(i);
    log += "$GPRMC," + QByteArray(5000, '7') + "\r\n";
    for (int i = 3; i < 33; ++i)
        log += fix(i);
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/long line.nmea", log));
    const size_t before = s.TrackPoints.size();
    ASSERT_EQ(before, 1u); // the empty track

    ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
        d.txtFileName->setText("long line");
        d.HScroll1->setValue(d.HScroll1->minimum());
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
    // Every fix is on the track, the 30 after the long line too.
    std::set<int> seconds;
    for (size_t i = before; i < s.TrackPoints.size(); ++i)
        seconds.insert(s.TrackPoints[i].second);
    EXPECT_EQ(seconds.size(), 33u);
    EXPECT_EQ(s.TrackPoints.back().second, 32);
    EXPECT_NEAR(s.OwnBoatLatitude, 51 + 1.42 / 60, 1e-5); // the last sentence's position
    window->item("mnuGPSReplayHalt")->trigger();
}

// Every replay start, from either menu, begins a new track: the track points read back after it
// are the log's own fixes, from its first, with nothing of the log replayed before it or of the
// live link that ran before it, so no line joins the two on the chart.
TEST_F(InstrumentsWiringTest, EveryReplayBeginsANewTrack)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    auto writeLog = [&](const QString& name, const char* degrees) {
        QByteArray text;
        for (const char* minutes : {"00.000", "00.500", "01.000"})
            text += nmea(qPrintable(QStringLiteral("GPRMC,1000%1,A,%2%3,N,00130.000,E,5.0,045.0,140626,,")
                                        .arg(QLatin1String(minutes).left(2))
                                        .arg(QLatin1String(degrees), QLatin1String(minutes))));
        ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/" + name + ".nmea", text));
    };
    writeLog("Off Dover", "50");
    writeLog("Off Calais", "52");

    enum class Before { GpsReplay, AisReplay, LiveLink };
    struct Case {
        const char* why;
        Before before;
        bool gpsMenu; // the second replay from the GPS menu, else the AIS menu
    };
    const Case cases[] = {
        {"a GPS replay after a GPS replay", Before::GpsReplay, true},
        {"an AIS replay after a GPS replay", Before::GpsReplay, false},
        {"a GPS replay after an AIS replay", Before::AisReplay, true},
        {"an AIS replay after an AIS replay", Before::AisReplay, false},
        {"a GPS replay after the live link", Before::LiveLink, true},
        {"an AIS replay after the live link", Before::LiveLink, false},
    };
    // A replay from the GPS or AIS menu run to the log's end, and halted: the track it drew.
    auto replay = [&](bool gpsMenu, const char* log) {
        QStringList track;
        EXPECT_TRUE(runWithDialog<instruments::FrmNMEAReplay>(gpsMenu ? "mnuGPSReplay" : "mnuAISReplay",
                                                              [&](instruments::FrmNMEAReplay& d) {
                                                                  d.txtFileName->setText(log);
                                                                  QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                                                              }));
        EXPECT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
        for (size_t i = 1; i < s.TrackPoints.size(); ++i)
            track << FormatLatitude(s.TrackPoints[i].lat).trimmed();
        track.removeDuplicates(); // the first fix both starts the track and is appended
        window->item(gpsMenu ? "mnuGPSReplayHalt" : "mnuAISReplayHalt")->trigger();
        messages.clear();
        return track;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.before == Before::LiveLink) {
            PtyPair pair;
            ASSERT_TRUE(pair.ready());
            receiveGpsFrom(pair);
            Config.DataLogging = 0;
            enableGps("Live Before");
            ASSERT_TRUE(window->GpsOn());
            QSerialPort far(pair.peer);
            ASSERT_TRUE(far.open(QIODevice::ReadWrite));
            far.write(nmea("GPRMC,090000,A,4900.000,N,00130.000,E,5.0,045.0,140626,,"));
            far.waitForBytesWritten(1000);
            ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 1; })) << "the track before is drawn";
            window->item("mnuPosGpsDisconnect")->trigger();
        } else {
            ASSERT_FALSE(replay(c.before == Before::GpsReplay, "Off Dover").isEmpty()) << "the track before is drawn";
        }
        EXPECT_EQ(replay(c.gpsMenu, "Off Calais"), (QStringList{"52.00.00N", "52.00.50N", "52.01.00N"}));
    }
}

// A passage of the own boat, a replay from its start to its halt or a live link from its Enable
// to its Disable, leaves nothing behind when it ends, whichever way it ends and whatever
// sentences its receiver sent: the device it held (a link's serial port, a replay's log) is
// released, the chart holds none of its boat and track, and the GPS and AIS menus offer again
// what they offered at the start. The live link enabled next shows neither
// before its first fix, and its boat and the first point of its track are the live ones.
TEST_F(InstrumentsWiringTest, APassageEndedLeavesNothingForTheNextOne)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    Config.ShowTrackLayer = 1;
    Config.CentreOnBoat = 0; // the chart stays where it is put
    Config.ShowTidalStreams = 0;
    Config.ShowTidePorts = 0;
    Config.TrackColour = RGBColour(0, 201, 93);  // colours nothing else on the chart has
    Config.BoatColour = RGBColour(203, 0, 171);
    window->resize(1200, 800);
    window->chartPane()->LocatePoint(51.0f, 1.55f);
    QTest::qWait(20);

    // The old passage off Dover, a fix every tenth of a minute north and every fifth east.
    const int oldFixes = 40;
    auto oldPlace = [](int i) {
        return std::make_pair(QStringLiteral("51%1").arg(5.0 + 0.1 * i, 6, 'f', 3, QLatin1Char('0')),
                              QStringLiteral("001%1").arg(20.0 + 0.2 * i, 6, 'f', 3, QLatin1Char('0')));
    };
    auto oldSentence = [&](const char* kind, int i) {
        const auto [lat, lon] = oldPlace(i);
        const QString time = QStringLiteral("0900%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        return nmea(qPrintable(QLatin1String(kind) == QLatin1String("GLL")
                                   ? QStringLiteral("GPGLL,%1,N,%2,E,%3,A").arg(lat, lon, time)
                                   : QStringLiteral("GPRMC,%3,A,%1,N,%2,E,6.0,060.0,140626,,").arg(lat, lon, time)));
    };
    // A comment as a log holds it, off Dover.
    const QString remark = QStringLiteral("Reefed off Dover");
    QByteArray commentLines = nmea("PCVLOG,6,1,5105.50,N,00121.00,E,140626,090030");
    commentLines += nmea(qPrintable(QStringLiteral("PCVLOG,6,2,") + remark));
    for (int k = 3; k <= 6; ++k)
        commentLines += nmea(qPrintable(QStringLiteral("PCVLOG,6,%1,").arg(k)));
    QByteArray log = commentLines;
    for (int i = 0; i < oldFixes; ++i)
        log += oldSentence("RMC", i);
    QDir().mkpath(s.tracksFolder());
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Old Passage.nmea", log));
    auto remarkDrawn = [&] { return test::chartTexts(window->chartPane()->oGdViewer()).contains(remark); };
    const float oldLat = 51 + 5.0f / 60, oldLon = 1 + 20.0f / 60;

    // Pixels of `colour` within 30 pixels of a place on the chart as it is drawn now (or as it
    // was drawn in `before`), or on the whole chart (no place).
    const ChartViewer* viewer = window->chartPane()->oGdViewer();
    auto pixels = [&](int32_t colour, std::optional<std::pair<float, float>> place = {}, const QImage* before = nullptr) {
        const QImage shot = before ? *before : viewer->viewport()->grab().toImage();
        QRect area = shot.rect();
        if (place) {
            int x = 0, y = 0;
            viewer->ImageToViewerPoint(LonToPixelX(place->second), LatToPixelY(place->first), x, y);
            area = QRect(x - 30, y - 30, 61, 61).intersected(shot.rect());
        }
        const QColor wanted = colourFromRGB(colour);
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixelColor(x, y) == wanted)
                    ++n;
        return n;
    };
    // The grey of a boat whose fix is not current, against the chart as it was drawn at first.
    const int32_t staleGrey = RGBColour(160, 160, 160);
    const QImage atFirst = viewer->viewport()->grab().toImage();
    auto noGreyBoatAt = [&](std::pair<float, float> place) {
        return pixels(staleGrey, place) <= pixels(staleGrey, place, &atFirst);
    };
    const std::pair<float, float> oldStart{oldLat, oldLon};
    // The items of the GPS and AIS menus offered now.
    auto offered = [&] {
        QStringList on;
        for (const QString& name : window->itemNames())
            for (const char* menu : {"mnuGPS", "mnuAIS"})
                if (window->menu(menu)->actions().contains(window->item(name)) && window->item(name)->isEnabled())
                    on << name;
        return on;
    };
    const QStringList offeredAtStart = offered();
    ASSERT_TRUE(offeredAtStart.contains("mnuGPSattach"));
    // GPS, or AIS on its own port or the one it shares with the GPS, enabled on the pseudo-
    // terminal's `link` end with the log name `log`.
    auto enableLink = [&](bool ais, const QString& link, const QString& log) {
        if (!ais) {
            parts.serial.setPortPath(3, link);
            Config.GPSPortIndex = 3;
            Config.GPSBaudCode = 4;
            enableGps(log);
            return window->GpsOn();
        }
        parts.serial.setPortPath(5, link);
        Config.AISPortIndex = 5;
        Config.AISBaudCode = 7;
        EXPECT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [log](instruments::FrmGPSLog& d) {
            d.txtFileName->setText(log);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        return window->AisOn();
    };

    enum class Run { GpsReplay, AisReplay, ReplayToItsEnd, GpsLink, SharedLink, AisLink };
    enum class End { Halt, Disable, AisDisable, Unplugged, Diagnostics, CloseProgram };
    // What the passage held, released as it ends: the link's serial device, or the replayed log.
    enum class Held { Port, Log };
    // A comment on the chart before the passage ends: typed at its live fix, read from the log
    // the link goes on with, or a log's plotted (File > Historical Track) before a replay.
    enum class Comment { None, Typed, FromLog, Plotted };
    const struct Case {
        const char* why;
        Run run;
        const char* sent;  // the receiver's sentences: "RMC", "GLL" or none
        bool recording;
        End end;
        const char* next;  // the receiver of the GPS link enabled next
        bool nextShared;   // enabled next: AIS on the port it shares with the GPS
        Comment comment = Comment::None;
        Held held = Held::Port;
    } cases[] = {
        {"GPS > Replay, halted from the GPS menu", Run::GpsReplay, "RMC", false, End::Halt, "RMC", false,
         Comment::None, Held::Log},
        {"AIS > Replay, halted from the AIS menu; AIS/GPS next", Run::AisReplay, "RMC", false, End::Halt, "RMC", true,
         Comment::None, Held::Log},
        {"a replay to the log's end, then Halt; a GLL-only set next", Run::ReplayToItsEnd, "RMC", false, End::Halt,
         "GLL", false, Comment::None, Held::Log},
        {"GPS Disable, an RMC set recording", Run::GpsLink, "RMC", true, End::Disable, "RMC", false},
        {"GPS Disable, a GLL-only set", Run::GpsLink, "GLL", false, End::Disable, "GLL", false},
        {"GPS Disable, a set that sent nothing", Run::GpsLink, "", true, End::Disable, "RMC", false},
        {"the GPS set unplugged while recording", Run::GpsLink, "GLL", true, End::Unplugged, "RMC", false},
        {"the diagnostics releasing the GPS link, recording", Run::GpsLink, "RMC", true, End::Diagnostics, "RMC",
         false},
        {"the diagnostics releasing the shared AIS/GPS link", Run::SharedLink, "RMC", true, End::Diagnostics, "RMC",
         false},
        {"AIS Disable, the shared AIS/GPS port", Run::SharedLink, "RMC", true, End::AisDisable, "RMC", false},
        {"AIS Disable, the AIS port of its own, recording", Run::AisLink, "", true, End::AisDisable, "RMC", false},
        {"GPS Disable after a comment at the live fix", Run::GpsLink, "RMC", true, End::Disable, "RMC", false,
         Comment::Typed},
        {"the GPS set unplugged after a comment at the live fix", Run::GpsLink, "RMC", false, End::Unplugged, "RMC",
         false, Comment::Typed},
        {"AIS Disable, the shared AIS/GPS link going on with a log's comment", Run::SharedLink, "RMC", true,
         End::AisDisable, "RMC", true, Comment::FromLog},
        {"a GPS replay started over a plotted log's comment, halted", Run::GpsReplay, "RMC", false, End::Halt, "RMC",
         false, Comment::Plotted, Held::Log},
        // Last: the program is gone, nothing comes next.
        {"File > Exit while the GPS set sends", Run::GpsLink, "RMC", true, End::CloseProgram, "", false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        messages.clear();
        answer = true;
        // Each row's links log to files of their own: a row never continues another's log.
        ++row;
        const QString oldLog = QStringLiteral("Old Live %1").arg(row), nextLog = QStringLiteral("Next Live %1").arg(row);
        const bool replay = c.run == Run::GpsReplay || c.run == Run::AisReplay || c.run == Run::ReplayToItsEnd;
        auto pair = std::make_unique<PtyPair>(QStringLiteral("old"));
        ASSERT_TRUE(pair->ready());
        const QString device = c.held == Held::Port ? QFileInfo(pair->link).canonicalFilePath()
                                                    : QFileInfo(s.tracksFolder() + "/Old Passage.nmea").canonicalFilePath();
        ASSERT_FALSE(device.isEmpty());
        Config.CombinedGPSAISPort = c.run == Run::SharedLink ? -1 : 0;
        Config.DataLogging = c.recording ? -1 : 0;
        QSerialPort far(pair->peer);
        if (c.comment == Comment::FromLog) {
            ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/" + oldLog + ".nmea", commentLines));
        }
        if (c.comment == Comment::Plotted) {
            ASSERT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [](instruments::FrmTrackSelect& d) {
                clickLine(d.trackFileBox, "Old Passage.nmea");
                d.OptTrack->setChecked(true);
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            window->chartPane()->RedrawViewer();
            ASSERT_TRUE(remarkDrawn()) << "the plotted log's comment is drawn";
        }
        if (replay) {
            const bool gpsMenu = c.run != Run::AisReplay;
            ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>(gpsMenu ? "mnuGPSReplay" : "mnuAISReplay",
                                                                  [&](instruments::FrmNMEAReplay& d) {
                d.txtFileName->setText("Old Passage");
                d.HScroll1->setValue(c.run == Run::ReplayToItsEnd ? d.HScroll1->minimum() : d.HScroll1->maximum());
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            if (c.run == Run::ReplayToItsEnd) {
                ASSERT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
            } else {
                ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 4; }));
            }
        } else {
            ASSERT_TRUE(enableLink(c.run != Run::GpsLink, pair->link, oldLog));
            ASSERT_TRUE(far.open(QIODevice::ReadWrite));
            if (*c.sent) {
                for (int i = 0; i < 4; ++i)
                    far.write(oldSentence(c.sent, i));
                far.waitForBytesWritten(1000);
                // The set's last fix taken, not only a track read back from a log being continued.
                const float lastLon = 1 + (20.0f + 0.2f * 3) / 60;
                ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 2 && std::abs(s.OwnBoatLongitude - lastLon) < 1e-4; }))
                    << s.TrackPoints.size() << " " << s.OwnBoatLongitude;
            } else {
                QTest::qWait(300);
            }
        }
        const std::pair<float, float> oldLast{s.OwnBoatLatitude, s.OwnBoatLongitude};
        if (c.comment == Comment::Typed) {
            ASSERT_TRUE(runWithDialog<instruments::FrmGPSComment>("mnugpscomment", [&](instruments::FrmGPSComment& d) {
                QTest::keyClicks(d.Text1[0], remark);
                QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
            }));
        }
        if (*c.sent) {
            // The passage as it runs: its boat and its track on the chart (drawn now, not at the
            // timer's next turn, which a loaded machine may hold back), and its own comment.
            window->chartPane()->RedrawViewer();
            EXPECT_GT(pixels(Config.BoatColour, oldLast), 0);
            EXPECT_GT(pixels(Config.TrackColour, oldStart), 0);
            EXPECT_EQ(remarkDrawn(), c.comment == Comment::Typed || c.comment == Comment::FromLog)
                << "a comment is drawn with its own passage only";
        }

        switch (c.end) {
        case End::Halt:
            window->item(c.run == Run::AisReplay ? "mnuAISReplayHalt" : "mnuGPSReplayHalt")->trigger();
            break;
        case End::Disable:
            window->item("mnuPosGpsDisconnect")->trigger();
            break;
        case End::AisDisable:
            window->item("mnuAISDisable")->trigger();
            break;
        case End::Unplugged:
            far.close();
            pair.reset();
            ASSERT_TRUE(waitFor([&] { return !window->GpsOn(); }));
            break;
        case End::Diagnostics:
            EXPECT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [](instruments::FrmCommsInfo& d) {
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            }));
            break;
        case End::CloseProgram:
            window->item("mnuexit")->trigger();
            break;
        }
        // The device is free for the next link, the diagnostics or another program.
        const QStringList held = heldOpen();
        EXPECT_FALSE(held.contains(device) || held.contains(device + " (deleted)")) << "still held: " << device.toStdString();
        if (c.end == End::CloseProgram)
            continue;
        ASSERT_FALSE(window->GpsOn() || window->AisOn() || window->LogReplayRunning());
        far.close();
        pair.reset();
        // Nothing of it on the chart; the menus as at the start.
        EXPECT_EQ(pixels(Config.TrackColour), 0);
        EXPECT_EQ(pixels(Config.BoatColour), 0);
        EXPECT_TRUE(noGreyBoatAt(oldLast));
        EXPECT_FALSE(remarkDrawn());
        EXPECT_EQ(offered().join(" ").toStdString(), offeredAtStart.join(" ").toStdString());
        if (c.comment != Comment::None) {
            // A replay begun next draws its own track, and no comment of the passage before it.
            ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [&](instruments::FrmNMEAReplay& d) {
                d.txtFileName->setText("Old Passage");
                d.HScroll1->setValue(d.HScroll1->maximum());
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 4; }));
            window->chartPane()->RedrawViewer();
            EXPECT_GT(pixels(Config.TrackColour, oldStart), 0);
            EXPECT_FALSE(remarkDrawn()) << "while the next replay runs";
            window->item("mnuGPSReplayHalt")->trigger();
            EXPECT_FALSE(remarkDrawn()) << "after its halt";
        }

        // The next link: before its first fix, nothing of the old passage; then its own.
        PtyPair next(QStringLiteral("next"));
        ASSERT_TRUE(next.ready());
        Config.CombinedGPSAISPort = c.nextShared ? -1 : 0;
        ASSERT_TRUE(enableLink(c.nextShared, next.link, nextLog));
        EXPECT_EQ(pixels(Config.TrackColour), 0) << "no track before the first live fix";
        EXPECT_EQ(pixels(Config.BoatColour), 0);
        EXPECT_TRUE(noGreyBoatAt(oldLast)) << "no grey boat where the old one stood";
        EXPECT_FALSE(remarkDrawn());

        QSerialPort set(next.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
        const bool gll = QLatin1String(c.next) == QLatin1String("GLL");
        const char* const rmc[] = {"GPRMC,101500,A,5057.000,N,00151.000,E,5.0,060.0,140626,,",
                                   "GPRMC,101510,A,5057.100,N,00151.200,E,5.0,060.0,140626,,"};
        const char* const gllOnly[] = {"GPGLL,5057.000,N,00151.000,E,101500,A", "GPGLL,5057.100,N,00151.200,E,101510,A"};
        for (int k = 0; k < 2; ++k) {
            set.write(nmea(gll ? gllOnly[k] : rmc[k]));
            set.waitForBytesWritten(1000);
            QTest::qWait(200);
        }
        ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 2 && std::abs(s.OwnBoatLongitude - (1 + 51.2f / 60)) < 1e-4; }))
            << s.TrackPoints.size() << " " << s.OwnBoatLongitude;
        window->chartPane()->RedrawViewer();
        EXPECT_EQ(FormatLatitude(s.TrackPoints[1].lat).trimmed() + ',' + FormatLongitude(s.TrackPoints[1].lon).trimmed(),
                  QString("50.57.00N,001.51.00E"));
        EXPECT_GT(pixels(Config.BoatColour, std::make_pair(s.OwnBoatLatitude, s.OwnBoatLongitude)), 0);
        EXPECT_EQ(pixels(Config.TrackColour, oldStart), 0) << "no line from the old passage";
        EXPECT_EQ(pixels(Config.TrackColour, oldLast), 0);
        EXPECT_EQ(pixels(Config.BoatColour, oldLast), 0);
        set.close();
        window->item(c.nextShared ? "mnuAISDisable" : "mnuPosGpsDisconnect")->trigger();
        ASSERT_FALSE(window->GpsOn() || window->AisOn());
    }
}

// GPS Enable (or AIS/GPS on the shared port) with the name of a log that already holds a passage:
// the log's recorded track is shown, and the live track starts at the first live fix, never
// joined to the recorded one by a line across the sea between them. The live track itself
// breaks where its recording broke (the set's fixes stopping for three minutes), and only there:
// a set whose fixes carry no date (GLL only, or an RMC with its date empty) going on past
// midnight draws one line.
TEST_F(InstrumentsWiringTest, ALogGoneOnWithShowsItsTrackApartFromTheLiveOne)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    Config.ShowTrackLayer = 1;
    Config.CentreOnBoat = 0;
    Config.ShowTidalStreams = 0;
    Config.ShowTidePorts = 0;
    Config.TrackColour = RGBColour(0, 201, 93);
    window->resize(1200, 800);
    window->chartPane()->LocatePoint(51.08f, 1.45f);
    QTest::qWait(20);

    // The recorded passage off Dover, from 51 07.0N 001 19.0E east-south-east to 51 06.0N 001 23.0E.
    const int recorded = 11;
    QByteArray log;
    for (int i = 0; i < recorded; ++i)
        log += nmea(qPrintable(QStringLiteral("GPRMC,0900%1,A,51%2,N,001%3,E,5.0,110.0,140626,,")
                                   .arg(i, 2, 10, QLatin1Char('0'))
                                   .arg(7.0 - 0.1 * i, 6, 'f', 3, QLatin1Char('0'))
                                   .arg(19.0 + 0.4 * i, 6, 'f', 3, QLatin1Char('0'))));
    QDir().mkpath(s.tracksFolder());
    const ChartViewer* viewer = window->chartPane()->oGdViewer();
    auto clientOf = [&](float lat, float lon) {
        int x = 0, y = 0;
        viewer->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), x, y);
        return QPoint(x, y);
    };
    // Pixels of the track's colour within 12 pixels of a point on the chart as it is drawn now.
    auto trackAround = [&](QPoint c) {
        const QImage shot = viewer->viewport()->grab().toImage();
        const QColor wanted = colourFromRGB(Config.TrackColour);
        int n = 0;
        for (int y = std::max(0, c.y() - 12); y <= std::min(shot.height() - 1, c.y() + 12); ++y)
            for (int x = std::max(0, c.x() - 12); x <= std::min(shot.width() - 1, c.x() + 12); ++x)
                if (shot.pixelColor(x, y) == wanted)
                    ++n;
        return n;
    };
    const QPoint recordedMiddle = clientOf(51 + 6.5f / 60, 1 + 21.0f / 60);
    const QPoint recordedLast = clientOf(51 + 6.0f / 60, 1 + 23.0f / 60);
    const QPoint liveFirst = clientOf(51 + 5.0f / 60, 1 + 35.0f / 60);
    const QPoint liveMiddle = clientOf(51 + 5.1f / 60, 1 + 35.2f / 60);
    const QPoint between = (recordedLast + liveFirst) / 2;
    ASSERT_GT(QLineF(between, recordedLast).length(), 40) << "the gap is wide enough to see a line across it";
    ASSERT_TRUE(viewer->viewport()->rect().contains(recordedMiddle) && viewer->viewport()->rect().contains(liveMiddle));

    // The set's live fixes from 51 05.0N 001 35.0E eastward, 1.5' of longitude apart (some
    // pixels on the chart): the first two "before", the others "after" (east of 001 37.25E); each
    // sentence is made from its fix's time and place.
    using Sentence = QByteArray (*)(const QString& time, const QString& lat, const QString& lon);
    const Sentence rmc = [](const QString& time, const QString& lat, const QString& lon) {
        return nmea(qPrintable(QStringLiteral("GPRMC,%1,A,%2,N,%3,E,6.0,060.0,140626,,").arg(time, lat, lon)));
    };
    const Sentence rmcWithoutDate = [](const QString& time, const QString& lat, const QString& lon) {
        return nmea(qPrintable(QStringLiteral("GPRMC,%1,A,%2,N,%3,E,6.0,060.0,,,").arg(time, lat, lon)));
    };
    const Sentence gll = [](const QString& time, const QString& lat, const QString& lon) {
        return nmea(qPrintable(QStringLiteral("GPGLL,%1,N,%2,E,%3,A").arg(lat, lon, time)));
    };
    const QStringList steady{"101500", "101510", "101520"};
    const QStringList stopping{"101500", "101510", "101820", "101830"};
    const QStringList pastMidnight{"235940", "235950", "000000", "000010"};

    const struct Case {
        const char* why;
        bool shared; // AIS/GPS on one port, else GPS on its own
        bool recording;
        Sentence sentence;
        QStringList times; // of the live fixes
        const char* drawn; // the track's lines on the chart, each named by its fixes
    } cases[] = {
        {"GPS Enable, recording off", false, false, rmc, steady, "log | before+after"},
        {"GPS Enable, recording into the log", false, true, rmc, steady, "log | before+after"},
        {"AIS/GPS on the shared port", true, true, rmc, steady, "log | before+after"},
        {"GPS Enable, the set's fixes stopping for three minutes", false, true, rmc, stopping, "log | before | after"},
        {"GPS Enable, a set sending GLL only, on past midnight", false, true, gll, pastMidnight, "log | before+after"},
        {"GPS Enable, RMC without its date, on past midnight", false, false, rmcWithoutDate, pastMidnight,
         "log | before+after"},
    };
    // The track's lines drawn on the chart now, each named by the fixes it joins.
    const float liveHalf = 1 + 37.25f / 60, liveFrom = 1 + 27.0f / 60;
    const int halfX = clientOf(51.08f, liveHalf).x(), fromX = clientOf(51.08f, liveFrom).x();
    auto trackLines = [&] {
        window->chartPane()->RedrawViewer();
        QStringList lines;
        for (const test::DrawnShape& line : test::chartDrawing(window->chartPane()->oGdViewer())->of(test::DrawnShape::Line)) {
            if (line.pen != colourFromRGB(Config.TrackColour))
                continue;
            QStringList points;
            for (const QPointF& p : line.points)
                points << (p.x() < fromX ? QStringLiteral("log") : p.x() < halfX ? QStringLiteral("before") : QStringLiteral("after"));
            points.removeDuplicates();
            lines << points.join('+');
        }
        return lines.join(" | ").toStdString();
    };
    ASSERT_TRUE(viewer->viewport()->rect().contains(clientOf(51 + 7.0f / 60, 1 + 19.0f / 60)));
    ASSERT_TRUE(viewer->viewport()->rect().contains(clientOf(51 + 5.3f / 60, 1 + 39.5f / 60)));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = QStringLiteral("Dover %1").arg(++row);
        ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/" + name + ".nmea", log));
        PtyPair pair(QStringLiteral("goneon"));
        ASSERT_TRUE(pair.ready());
        Config.DataLogging = c.recording ? -1 : 0;
        Config.CombinedGPSAISPort = c.shared ? -1 : 0;
        if (c.shared) {
            parts.serial.setPortPath(5, pair.link);
            Config.AISPortIndex = 5;
            ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [&](instruments::FrmGPSLog& d) {
                d.txtFileName->setText(name);
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
        } else {
            receiveGpsFrom(pair);
            enableGps(name);
        }
        ASSERT_TRUE(window->GpsOn());
        window->chartPane()->RedrawViewer();
        EXPECT_GT(trackAround(recordedMiddle), 0) << "the recorded track is shown";

        QSerialPort set(pair.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
        for (int i = 0; i < c.times.size(); ++i) {
            const double east = 35.0 + 1.5 * i;
            set.write(c.sentence(c.times[i], QStringLiteral("51%1").arg(5.0 + 0.1 * i, 6, 'f', 3, QLatin1Char('0')),
                                 QStringLiteral("001%1").arg(east, 6, 'f', 3, QLatin1Char('0'))));
            set.waitForBytesWritten(1000);
            // The track takes the fix at the instrument timer's next clock work.
            ASSERT_TRUE(waitFor([&] { return std::abs(s.TrackPoints.back().lon - float(1 + east / 60)) < 1e-4; }, 8000))
                << "fix " << i << ", " << s.TrackPoints.size() << " points";
        }
        window->chartPane()->RedrawViewer();
        EXPECT_GT(trackAround(recordedMiddle), 0) << "the recorded track stays shown";
        EXPECT_GT(trackAround(liveMiddle), 0) << "the live track";
        EXPECT_EQ(trackAround(between), 0) << "no line joins the recorded track to the live one";
        // The live track's first point is the first live fix, whatever the log held.
        ASSERT_LT(s.LiveTrackStart, s.TrackPoints.size());
        EXPECT_EQ(FormatLongitude(s.TrackPoints[s.LiveTrackStart].lon).trimmed(), "001.35.00E");
        EXPECT_EQ(FormatLongitude(s.TrackPoints[s.LiveTrackStart - 1].lon).trimmed(), "001.23.00E");
        EXPECT_EQ(trackLines(), c.drawn);
        set.close();
        window->item(c.shared ? "mnuAISDisable" : "mnuPosGpsDisconnect")->trigger();
        ASSERT_FALSE(window->GpsOn() || window->AisOn());
    }
}

// A log holds two recordings: GPS Enable went on with it later, 20 nm away, or its second
// recording's times run back before the first's, or it began three hours after the first ended.
// Every reader that draws or exports its track breaks it where the recording broke, and draws
// nothing across the sea between: File > Historical Track > Plot, GPS > Replay Log File and the
// Google Earth track export. Each line drawn or written is named by the recordings its points
// belong to ("A", "B"; "A+B" joins them). A log whose fixes carry no date and go on past
// midnight is one recording, drawn and written as one line. The export begins each run as it
// begins the log: the run's first fix is its line's first point and has a time mark, whatever
// number of fixes the run before it held.
TEST_F(InstrumentsWiringTest, ALogOfTwoRecordingsIsDrawnAndExportedInTwoRuns)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    Config.ShowTrackLayer = 1;
    Config.CentreOnBoat = 0;
    Config.ShowTidalStreams = 0;
    Config.ShowTidePorts = 0;
    Config.TrackColour = RGBColour(0, 201, 93);
    window->resize(1200, 800);
    window->chartPane()->LocatePoint(51.1f, 1.6f);
    QTest::qWait(20);
    QDir().mkpath(s.tracksFolder());

    // Recording A off Dover, eastward from 51 07.0N 001 19.0E, a fix every 10 s; recording B
    // 32' of longitude (20 nm) further east.
    auto fix = [](const QString& time, double minutesEast, const char* date = "140626") {
        return nmea(qPrintable(QStringLiteral("GPRMC,%1,A,5107.000,N,%2,E,6.0,090.0,%3,,")
                                   .arg(time)
                                   .arg(QStringLiteral("001%1").arg(minutesEast, 6, 'f', 3, QLatin1Char('0')))
                                   .arg(QLatin1String(date))));
    };
    auto run = [&](int fixes, int startSecond, double startEast, const char* date = "140626") {
        QByteArray lines;
        for (int i = 0; i < fixes; ++i) {
            const int t = (startSecond + 10 * i) % 86400;
            lines += fix(QStringLiteral("%1%2%3")
                             .arg(t / 3600, 2, 10, QLatin1Char('0'))
                             .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(t % 60, 2, 10, QLatin1Char('0')),
                         startEast + 0.2 * i, date);
        }
        return lines;
    };
    const double eastA = 19.0, eastB = 51.0;
    const QByteArray recordingA = run(18, 9 * 3600, eastA);
    // Recording B's times before A's, the same day.
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Back In Time.nmea", run(18, 10 * 3600, eastA) + run(12, 9 * 3600, eastB)));
    // 13 fixes, and 7 begun three hours after them: neither a whole number of the export's steps
    // between its line's points (9 fixes) or its time marks (11).
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Thirteen And Seven.nmea", run(13, 9 * 3600, eastA) + run(7, 12 * 3600, eastB)));
    // RMC sentences with their date empty, from 23:59:00 to 00:01:50.
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Past Midnight.nmea", run(18, 23 * 3600 + 59 * 60, eastA, "")));

    // The log gone on with through the menus: GPS Enable naming it, recording, the set 20 nm
    // east, GPS Disable.
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Two Runs.nmea", recordingA));
    {
        PtyPair pair(QStringLiteral("tworuns"));
        ASSERT_TRUE(pair.ready());
        receiveGpsFrom(pair);
        Config.DataLogging = -1;
        Config.LogIntervalSeconds = 1;
        enableGps("Two Runs");
        ASSERT_TRUE(window->GpsOn());
        QSerialPort set(pair.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
        auto recordedB = [&] { return test::readFile(s.tracksFolder() + "/Two Runs.nmea").count(",5107.000,N,0015"); };
        for (int k = 0; k < 60 && recordedB() < 3; ++k) {
            set.write(fix(QStringLiteral("1015%1").arg(k, 2, 10, QLatin1Char('0')), eastB + 0.05 * k));
            set.waitForBytesWritten(1000);
            QTest::qWait(300);
        }
        window->item("mnuPosGpsDisconnect")->trigger();
        ASSERT_GE(recordedB(), 3) << "the live fixes recorded into the log";
        ASSERT_FALSE(window->GpsOn());
    }

    // "A" or "B" for a point, by the recording whose side of the gap it lies on.
    const float dividing = 1 + float(eastA + 3.6 + eastB) / 2 / 60;
    auto recordingOf = [&](float lon) { return lon < dividing ? QStringLiteral("A") : QStringLiteral("B"); };
    auto named = [](const QStringList& points) {
        QStringList kinds = points;
        kinds.removeDuplicates();
        return kinds.join('+');
    };
    // The track lines drawn on the chart now, each named by its points.
    const ChartViewer* viewer = window->chartPane()->oGdViewer();
    int dividingX = 0, y = 0;
    viewer->ImageToViewerPoint(LonToPixelX(dividing), LatToPixelY(51 + 7.0f / 60), dividingX, y);
    ASSERT_TRUE(viewer->viewport()->rect().contains(dividingX, y));
    auto chartLines = [&] {
        window->chartPane()->RedrawViewer();
        QStringList lines;
        for (const test::DrawnShape& line : test::chartDrawing(window->chartPane()->oGdViewer())->of(test::DrawnShape::Line)) {
            if (line.pen != colourFromRGB(Config.TrackColour))
                continue;
            QStringList points;
            for (const QPointF& p : line.points)
                points << (p.x() < dividingX ? QStringLiteral("A") : QStringLiteral("B"));
            lines << named(points);
        }
        return lines;
    };
    auto plot = [&](const char* log) {
        EXPECT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [&](instruments::FrmTrackSelect& d) {
            clickLine(d.trackFileBox, log);
            d.OptTrack->setChecked(true);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        const QStringList lines = chartLines();
        window->item("mnuremovehistplot")->trigger();
        return lines;
    };
    auto replay = [&](const char* log) {
        messages.clear();
        EXPECT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [&](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText(QString::fromLatin1(log).chopped(5));
            d.HScroll1->setValue(d.HScroll1->minimum());
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        EXPECT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }, 20000));
        const QStringList lines = chartLines();
        window->item("mnuGPSReplayHalt")->trigger();
        return lines;
    };
    const QString earth = folders->documents() + "/CorvaneVexa/Google Earth";
    // How the file's lines begin: each named by its recording, the minutes east of its first
    // point and the time mark standing on that point ("A from 19.0 marked 09:00").
    QStringList exportedBeginnings;
    auto exported = [&](const char* log) {
        exportedBeginnings.clear();
        QFile::remove(earth + "/Runs.kml");
        test::withModals([&] { window->item("mnuGoogleTrackExport")->trigger(); }, [&](QWidget* w) {
            auto* d = qobject_cast<FrmGoogleTrackSelect*>(w);
            if (!d)
                return;
            clickLine(d->fillist, log);
            d->txtFileName->setText("Runs");
            QTest::mouseClick(d->Save, Qt::LeftButton);
            d->reject();
        });
        QFile kml(earth + "/Runs.kml");
        if (!kml.open(QIODevice::ReadOnly))
            return QStringList{"(no file)"};
        QStringList lines;
        QXmlStreamReader xml(&kml);
        bool inLine = false;
        QString markName;
        QStringList lineNames;
        std::vector<QPointF> lineFirsts;
        std::vector<std::pair<QPointF, QString>> marks;
        auto placeOf = [](const QString& text) {
            const QStringList f = text.split(',');
            return QPointF(f.value(0).toDouble(), f.value(1).toDouble());
        };
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("LineString")) {
                inLine = true;
                lineNames << markName;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("LineString"))
                inLine = false;
            else if (inLine && xml.isStartElement() && xml.name() == QLatin1String("coordinates")) {
                QStringList points;
                const QStringList places = xml.readElementText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
                for (const QString& place : places)
                    points << recordingOf(place.split(',').value(0).toFloat());
                lines << named(points);
                lineFirsts.push_back(placeOf(places.value(0)));
            } else if (!inLine && xml.isStartElement() && xml.name() == QLatin1String("name"))
                markName = xml.readElementText();
            else if (!inLine && xml.isStartElement() && xml.name() == QLatin1String("coordinates")) {
                const QString place = xml.readElementText().trimmed();
                if (lineNames.contains(markName)) {
                    // A part of one sampled fix stands as a point named as the track's lines are.
                    lines << recordingOf(place.split(',').value(0).toFloat());
                    lineFirsts.push_back(placeOf(place));
                } else {
                    marks.emplace_back(placeOf(place), markName);
                }
            }
        }
        for (const QPointF& first : lineFirsts) {
            QString marked = QStringLiteral("no mark");
            for (const auto& [at, name] : marks)
                if ((at - first).manhattanLength() < 1e-6 && !name.startsWith(QLatin1String("Finish")))
                    marked = QStringLiteral("marked ") + name;
            exportedBeginnings << QStringLiteral("%1 from %2 %3")
                                      .arg(recordingOf(float(first.x())))
                                      .arg((first.x() - 1) * 60, 0, 'f', 1)
                                      .arg(marked);
        }
        return lines;
    };

    const struct Row {
        const char* reader;
        std::function<QStringList(const char*)> lines;
    } readers[] = {
        {"File > Historical Track > Plot or Table, Display as a Track Plot", plot},
        {"GPS > Replay Log File, run to the log's end", replay},
        {"File > Google Earth Export > Historical Tracks, the file", exported},
    };
    const struct Log {
        const char* name;
        const char* lines;      // drawn and written
        const char* beginnings; // of the exported lines; nullptr: not read (where the live
                                // fixes recorded first is the timer's)
    } logs[] = {
        {"Two Runs.nmea", "A | B", nullptr},
        {"Back In Time.nmea", "A | B", "A from 19.0 marked 10:00 | B from 51.0 marked 09:00"},
        {"Thirteen And Seven.nmea", "A | B", "A from 19.0 marked 09:00 | B from 51.0 marked 12:00"},
        {"Past Midnight.nmea", "A", "A from 19.0 marked 23:59"},
    };
    for (const Log& log : logs) {
        for (const Row& r : readers) {
            SCOPED_TRACE(std::string(log.name) + ", " + r.reader);
            EXPECT_EQ(r.lines(log.name).join(" | ").toStdString(), log.lines)
                << "messages: " << messages.join(" | ").toStdString();
        }
        if (log.beginnings) {
            EXPECT_EQ(exportedBeginnings.join(" | ").toStdString(), log.beginnings) << log.name << ", the exported file";
        }
    }
}

// However a link or a replay ends, the GPS and AIS menus and the view toolbar's instrument
// buttons offer only what can run: after a link goes off (Disable, its set unplugged, the
// diagnostics) or a replay is halted, what they offered at the start; a replay that has reached
// its log's end stands until it is halted, its Pause/Resume no longer offered.
TEST_F(InstrumentsWiringTest, AnEndedLinkOrReplayOffersOnlyWhatCanRun)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    QByteArray log;
    for (int i = 0; i < 12; ++i)
        log += nmea(qPrintable(QStringLiteral("GPRMC,1000%1,A,5105.%2,N,00130.000,E,5.0,000.0,140626,,")
                                   .arg(i, 2, 10, QLatin1Char('0'))
                                   .arg(i * 10, 3, 10, QLatin1Char('0'))));
    QDir().mkpath(s.tracksFolder());
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Short Passage.nmea", log));

    // Every item of the GPS and AIS menus and every instrument button of the view toolbar that
    // is enabled now.
    auto offered = [&] {
        QStringList on;
        for (const QString& name : window->itemNames())
            for (const char* menu : {"mnuGPS", "mnuAIS"})
                if (window->menu(menu)->actions().contains(window->item(name)) && window->item(name)->isEnabled())
                    on << name;
        for (const char* key : {"GPS", "AIS", "BOATSNAP", "SHOWAIS", "AISDETAILS"})
            if (window->button(FrmChart::ToolbarId::View, QLatin1String(key))->action->isEnabled())
                on << QStringLiteral("tb:") + QLatin1String(key);
        return on.join(' ').toStdString();
    };
    const std::string atStart = offered();

    enum class Run { GpsLink, AisLink, SharedLink, GpsReplay, AisReplay };
    enum class End { Disable, Unplugged, Diagnostics, Halt, LogsEnd };
    const struct Case {
        const char* why;
        Run run;
        End end;
        // AIS > Show AIS Target List opened (and closed) while the replay runs: it pauses the
        // replay, and both menus' pause items say "Resume Log Replay".
        bool pausedByTargetList = false;
    } cases[] = {
        {"GPS Disable", Run::GpsLink, End::Disable},
        {"the GPS set unplugged", Run::GpsLink, End::Unplugged},
        {"AIS Disable, its own port", Run::AisLink, End::Disable},
        {"the AIS set on its own port unplugged", Run::AisLink, End::Unplugged},
        {"the diagnostics releasing AIS on its own port", Run::AisLink, End::Diagnostics},
        {"AIS Disable, the shared AIS/GPS port", Run::SharedLink, End::Disable},
        {"the shared AIS/GPS set unplugged", Run::SharedLink, End::Unplugged},
        {"a GPS replay halted", Run::GpsReplay, End::Halt},
        {"an AIS replay halted", Run::AisReplay, End::Halt},
        {"an AIS replay paused by the target list, then halted", Run::AisReplay, End::Halt, true},
        {"a GPS replay at its log's end, then halted", Run::GpsReplay, End::LogsEnd},
        {"an AIS replay at its log's end, then halted", Run::AisReplay, End::LogsEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        messages.clear();
        answer = true;
        Config.DataLogging = 0;
        Config.CombinedGPSAISPort = c.run == Run::SharedLink ? -1 : 0;
        auto pair = std::make_unique<PtyPair>(QStringLiteral("ends"));
        ASSERT_TRUE(pair->ready());
        const bool replay = c.run == Run::GpsReplay || c.run == Run::AisReplay;
        const bool gpsMenu = c.run == Run::GpsReplay;
        if (c.run == Run::GpsLink) {
            receiveGpsFrom(*pair);
            enableGps("Ends");
            ASSERT_TRUE(window->GpsOn());
        } else if (!replay) {
            parts.serial.setPortPath(5, pair->link);
            Config.AISPortIndex = 5;
            ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [](instruments::FrmGPSLog& d) {
                d.txtFileName->setText("Ends");
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            ASSERT_TRUE(window->AisOn());
        } else {
            ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>(gpsMenu ? "mnuGPSReplay" : "mnuAISReplay",
                                                                  [](instruments::FrmNMEAReplay& d) {
                d.txtFileName->setText("Short Passage");
                d.HScroll1->setValue(d.HScroll1->maximum()); // 150 ms a line
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            ASSERT_TRUE(window->LogReplayRunning());
        }
        const std::string whileRunning = offered();
        const char* pause = gpsMenu ? "mnuGPSReplayPause" : "mnuAISReplayPause";
        const QString pauseCaption = window->item(QLatin1String(pause))->text();
        if (c.pausedByTargetList) {
            ASSERT_TRUE(runWithDialog<ais::FrmAISSummary>("mnuAISTargetList", [](ais::FrmAISSummary& d) {
                QTest::keyClick(&d, Qt::Key_Escape);
            }));
            for (const char* item : {"mnuGPSReplayPause", "mnuAISReplayPause"})
                ASSERT_EQ(window->item(QLatin1String(item))->text(), QStringLiteral("Resume Log Replay")) << item;
        }
        if (replay) {
            ASSERT_TRUE(enabled(pause));
            ASSERT_TRUE(enabled(gpsMenu ? "mnuGPSReplayHalt" : "mnuAISReplayHalt"));
        }

        switch (c.end) {
        case End::Disable:
            window->item(c.run == Run::GpsLink ? "mnuPosGpsDisconnect" : "mnuAISDisable")->trigger();
            break;
        case End::Unplugged:
            pair.reset();
            ASSERT_TRUE(waitFor([&] { return !window->GpsOn() && !window->AisOn(); }));
            break;
        case End::Diagnostics:
            ASSERT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [](instruments::FrmCommsInfo& d) {
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            }));
            break;
        case End::Halt:
            window->item(gpsMenu ? "mnuGPSReplayHalt" : "mnuAISReplayHalt")->trigger();
            break;
        case End::LogsEnd: {
            ASSERT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }, 8000));
            // The replay stands at its end: Pause/Resume has nothing to run, Halt ends it.
            QStringList expected = QString::fromStdString(whileRunning).split(QLatin1Char(' '));
            expected.removeAll(QLatin1String(pause));
            EXPECT_EQ(offered(), expected.join(QLatin1Char(' ')).toStdString());
            EXPECT_TRUE(window->LogReplayRunning());
            // Greyed: a person cannot ask it to read past the end again, and it does not by itself.
            EXPECT_FALSE(test::menuItemClickable(*window, QLatin1String(pause)));
            QTest::qWait(400);
            EXPECT_EQ(messages.count("End of Log file reached"), 1) << "the replay read past its end again";
            window->item(gpsMenu ? "mnuGPSReplayHalt" : "mnuAISReplayHalt")->trigger();
            break;
        }
        }
        ASSERT_FALSE(window->GpsOn() || window->AisOn() || window->LogReplayRunning());
        EXPECT_EQ(offered(), atStart);
        // Both menus' pause items say what a replay started next will do first: pause.
        if (replay) {
            for (const char* item : {"mnuGPSReplayPause", "mnuAISReplayPause"})
                EXPECT_EQ(window->item(QLatin1String(item))->text(), pauseCaption) << item;
        }
    }
}

TEST_F(InstrumentsWiringTest, DiagnosticsAskFirstAndStopTheClockWhileOpen)
{
    answer = false;
    EXPECT_FALSE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [](instruments::FrmCommsInfo&) {}));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("This action will release any instruments you have connected to the PC"));

    answer = true;
    bool clockDuring = true;
    EXPECT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [&](instruments::FrmCommsInfo& d) {
        clockDuring = window->ClockTimerEnabled();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));
    EXPECT_FALSE(clockDuring);
    EXPECT_TRUE(window->ClockTimerEnabled());
}

// Help > Comms Ports Diagnostics, File > Log Received Data, Test Port and a set sending: the log
// file takes what arrives. Done while logging, and the window opened again: it shows the log
// running (Log Received Data greyed, Finish Data Logging and "Finish Logging" offered), and the
// log runs, into the same file, until Finish Logging. Opened after that, nothing shows running.
TEST_F(InstrumentsWiringTest, ADiagnosticsLogLeftRunningShowsAndRunsWhenTheWindowOpensAgain)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("diag"));
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(9, pair.link);
    QSerialPort set(pair.peer);
    ASSERT_TRUE(set.open(QIODevice::ReadWrite));
    const QString log = instruments::FrmCommsInfo::receivedLogPath(QStringLiteral("Passage"));
    ASSERT_FALSE(log.isEmpty());
    const QByteArray first = nmea("GPRMC,101500,A,5101.200,N,00118.000,E,5.0,090.0,170826,,");
    const QByteArray second = nmea("GPRMC,101530,A,5101.240,N,00118.060,E,5.0,090.0,170826,,");

    // What the window shows of the log: Log Received Data, Finish Data Logging, "Finish Logging".
    using Shown = std::tuple<bool, bool, bool>;
    const Shown running{false, true, true}, stopped{true, false, false};
    auto shown = [](const instruments::FrmCommsInfo& d) {
        return Shown{d.mnuLog->isEnabled(), d.mnuCancelLogging->isEnabled(), d.cmdCancelLog->isVisible()};
    };
    // Test Port on COM10 at 38400 and the set sends `line`: shown in the received data, and in
    // the log file (written every two seconds) when `logged`.
    auto receive = [&](instruments::FrmCommsInfo& d, const QByteArray& line, const QByteArray& logged) {
        d.cmbPort->setCurrentIndex(d.cmbPort->findText(QStringLiteral("10")));
        d.cmbBaud->setCurrentIndex(d.cmbBaud->findText(QStringLiteral("38400")));
        QTest::mouseClick(d.cmdTest, Qt::LeftButton);
        set.write(line);
        ASSERT_TRUE(set.waitForBytesWritten(test::kEventDeadlineMs));
        ASSERT_TRUE(waitFor([&] { return d.txtNMEA->toPlainText().contains(QString::fromLatin1(line.trimmed())); }))
            << "the window shows what arrives";
        EXPECT_TRUE(waitFor([&] { return test::readFile(log) == logged; }))
            << "the log holds:\n" << test::readFile(log).toStdString();
    };

    ASSERT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [&](instruments::FrmCommsInfo& d) {
        EXPECT_EQ(shown(d), stopped);
        ASSERT_TRUE(d.mnuLog->isEnabled());
        test::withModals([&] { d.mnuLog->trigger(); }, [](QWidget* w) {
            if (auto* name = qobject_cast<QInputDialog*>(w)) {
                name->setTextValue(QStringLiteral("Passage"));
                name->accept();
            }
        });
        EXPECT_EQ(shown(d), running);
        receive(d, first, first);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));
    ASSERT_EQ(test::readFile(log), first);

    ASSERT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [&](instruments::FrmCommsInfo& d) {
        EXPECT_EQ(shown(d), running) << "the log left running is shown as running";
        receive(d, second, first + second);
        QTest::mouseClick(d.cmdCancelLog, Qt::LeftButton);
        EXPECT_EQ(shown(d), stopped);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));

    ASSERT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [&](instruments::FrmCommsInfo& d) {
        EXPECT_EQ(shown(d), stopped);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));
    EXPECT_EQ(test::readFile(log), first + second);
}

// The questions that release a link ask in the program's own box with OK and Cancel and the
// question icon: Cancel leaves the link as it was, OK releases it.
TEST_F(InstrumentsWiringTest, TheLinkQuestionsAskOkOrCancel)
{
    ASSERT_TRUE(PtyPair::available());
    struct Case {
        const char* item;
        const char* question;
        bool opensDiagnostics;
    } const cases[] = {
        {"mnuCommsMonitor", "This action will release any instruments you have connected to the PC and will enable you "
                            "to analyse the PC Comm Ports\r\nDo you wish to continue?", true},
        {"mnuAISDisable", "Disable AIS link?", false},
    };
    for (const Case& c : cases) {
        for (const QMessageBox::StandardButton press : {QMessageBox::Cancel, QMessageBox::Ok}) {
            SCOPED_TRACE(std::string(c.item) + (press == QMessageBox::Ok ? " OK" : " Cancel"));
            // AIS reception on, from a receiver on its own port.
            PtyPair aisPair(QStringLiteral("ais"));
            ASSERT_TRUE(aisPair.ready());
            parts.serial.setPortPath(5, aisPair.link);
            Config.AISPortIndex = 5;
            Config.AISBaudCode = 7;
            Config.CombinedGPSAISPort = 0;
            ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [](instruments::FrmGPSLog& d) {
                d.chkNmeaLogOn->setChecked(false);
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            ASSERT_TRUE(window->AisOn());

            QString title, text;
            QList<QMessageBox::StandardButton> buttons;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            bool diagnosticsOpened = false;
            {
                test::RealMessageBoxes boxes;
                // Each window the command opens, answered as a person does: the question with the
                // button of this case, the diagnostics window with its OK.
                test::withModals([&] { window->item(QString::fromLatin1(c.item))->trigger(); }, [&](QWidget* w) {
                    if (auto* box = qobject_cast<QMessageBox*>(w)) {
                        title = box->windowTitle();
                        text = box->text();
                        icon = box->icon();
                        for (QAbstractButton* b : box->buttons())
                            buttons << box->standardButton(b);
                        if (QAbstractButton* chosen = box->button(press))
                            QTest::mouseClick(chosen, Qt::LeftButton);
                        else
                            box->reject();
                    } else if (auto* monitor = qobject_cast<instruments::FrmCommsInfo*>(w)) {
                        diagnosticsOpened = true;
                        QTest::mouseClick(monitor->cmdOK, Qt::LeftButton);
                    } else {
                        QTest::keyClick(w, Qt::Key_Escape);
                    }
                });
            }
            EXPECT_EQ(title, QStringLiteral("Corvane"));
            EXPECT_EQ(text, QString::fromLatin1(c.question));
            EXPECT_EQ(icon, QMessageBox::Question);
            std::sort(buttons.begin(), buttons.end());
            EXPECT_EQ(buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Cancel}));
            const bool ok = press == QMessageBox::Ok;
            EXPECT_EQ(window->AisOn(), !ok);
            EXPECT_EQ(diagnosticsOpened, ok && c.opensDiagnostics);
            answer = true;
            if (window->AisOn())
                window->item(QStringLiteral("mnuAISDisable"))->trigger();
            ASSERT_FALSE(window->AisOn());
        }
    }
}

TEST_F(InstrumentsWiringTest, AHistoricalTrackIsPlottedAndRemoved)
{
    Config.ShowTrackLayer = 1;
    ASSERT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [](instruments::FrmTrackSelect& d) {
        const auto found = d.trackFileBox->findItems("Sample Passage.nmea", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        emit d.trackFileBox->itemClicked(found[0]);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    EXPECT_GT(parts.instruments.TrackPoints.size(), 1000u);
    EXPECT_EQ(parts.instruments.OwnBoatPlotOn, -1);
    EXPECT_EQ(parts.instruments.HistoricTrackFile, QString("Sample Passage"));
    EXPECT_EQ(parts.instruments.OwnBoatFixFlags[0], 0); // history, not a live fix

    window->item("mnuremovehistplot")->trigger();
    EXPECT_EQ(parts.instruments.OwnBoatPlotOn, 0);
    EXPECT_TRUE(parts.instruments.HistoricTrackFile.isEmpty());
}

// Help > Comms Ports Diagnostics releases the instruments: a historical track plotted before it
// leaves the chart with it and is not drawn again by a later repaint; the GPS and AIS menus offer
// the links' Enable again and nothing of a link.
TEST_F(InstrumentsWiringTest, TheDiagnosticsTakeAPlottedTrackOffTheChart)
{
    Config.ShowTrackLayer = 1;
    Config.TrackColour = 0x03FE01; // a colour nothing else on the chart has
    const QColor trackColour(0x01, 0xFE, 0x03);
    auto trackPixels = [&] {
        window->RedrawViewer();
        QTest::qWait(20);
        const QImage shot = window->chartPane()->oGdViewer()->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == trackColour)
                    ++n;
        return n;
    };
    ASSERT_EQ(trackPixels(), 0);
    ASSERT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [](instruments::FrmTrackSelect& d) {
        clickLine(d.trackFileBox, "Sample Passage.nmea");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_GT(trackPixels(), 50);

    EXPECT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [](instruments::FrmCommsInfo& d) {
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));
    const instruments::InstrumentService& s = parts.instruments;
    EXPECT_EQ(trackPixels(), 0);
    EXPECT_EQ(trackPixels(), 0) << "drawn again by a later repaint";
    EXPECT_EQ(s.OwnBoatPlotOn, 0);
    EXPECT_TRUE(s.HistoricTrackFile.isEmpty());
    EXPECT_TRUE(window->ClockTimerEnabled());
    for (const char* on : {"mnuGPSattach", "mnuCommsMonitor", "mnuAISEnable", "mnuGPSReplay", "mnuAISReplay"})
        EXPECT_TRUE(enabled(on)) << on;
    for (const char* off : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre",
                            "mnuAISDisable", "mnuAISTargetList", "mnuLogAIS", "mnuStopAISDataLog"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_EQ(window->item("mnuWayMouse")->text(), QStringLiteral("Mouse Input of Waypoints"));
}

TEST_F(InstrumentsWiringTest, TheTrackTablePrintsAllOrTheSelectedRowsAndItsExitEndsTheTrack)
{
    ASSERT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [](instruments::FrmTrackSelect& d) {
        const auto found = d.trackFileBox->findItems("Sample Passage.nmea", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        emit d.trackFileBox->itemClicked(found[0]);
        d.optTable->setChecked(true);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    auto* table = window->findChild<instruments::FrmHistTrack*>("frmhisttrack");
    ASSERT_TRUE(table);
    ASSERT_GT(table->List1->count(), 10000);
    EXPECT_TRUE(table->Option1->isChecked());
    EXPECT_EQ(parts.instruments.HistoricTrackFile, QString("Sample Passage"));

    auto printed = [&](const char* name) {
        const QString pdf = folders->documents() + QLatin1Char('/') + name;
        printing::setPrintToFile(pdf);
        QTest::mouseClick(table->cmdhistprint, Qt::LeftButton);
        printing::setPrintToFile(QString());
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.waitForFinished(60000));
        // pdftotext gives the "fi" ligature the font draws as one character.
        return QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi"));
    };
    // "Print selected": the header and the rows chosen (the 3rd and the 1001st), nothing else.
    table->List1->item(2)->setSelected(true);
    table->List1->item(1000)->setSelected(true);
    table->Option2->setChecked(true);
    const QString selected = printed("selected.pdf");
    EXPECT_TRUE(selected.contains("Historical track file Sample Passage")) << selected.toStdString();
    EXPECT_TRUE(selected.contains(table->List1->item(2)->text()));
    EXPECT_TRUE(selected.contains(table->List1->item(1000)->text()));
    // A row not chosen, with a text of its own (the log holds fixes of the same minute).
    int other = 3;
    while (other < table->List1->count() && (table->List1->item(other)->text() == table->List1->item(2)->text() ||
                                             table->List1->item(other)->text() == table->List1->item(1000)->text()))
        ++other;
    ASSERT_LT(other, table->List1->count());
    EXPECT_FALSE(selected.contains(table->List1->item(other)->text()));
    EXPECT_TRUE(table->Option1->isChecked()); // back to "Print all" after printing
    // "Print selected" with none chosen: nothing is printed, and the message says so; the choice
    // stays as it was.
    for (QListWidgetItem* row : table->List1->selectedItems())
        row->setSelected(false);
    table->Option2->setChecked(true);
    EXPECT_TRUE(printed("none.pdf").isEmpty());
    EXPECT_FALSE(QFile::exists(folders->documents() + QStringLiteral("/none.pdf")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("There is nothing to print: no fix is selected.")});
    EXPECT_TRUE(table->Option2->isChecked());
    messages.clear();
    // "Print all": the first and the last row.
    table->Option1->setChecked(true);
    const QString all = printed("all.pdf");
    EXPECT_TRUE(all.contains(table->List1->item(0)->text()));
    EXPECT_TRUE(all.contains(table->List1->item(table->List1->count() - 1)->text()));

    // Exit: no track file in use, the mode of a historical track, nothing plotted.
    const QPointer<instruments::FrmHistTrack> guard(table);
    QTest::mouseClick(table->cmdExit, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(guard);
    EXPECT_TRUE(parts.instruments.HistoricTrackFile.isEmpty());
    EXPECT_EQ(parts.instruments.HistoricTrackMode, 1);
    EXPECT_EQ(parts.instruments.TrackPoints.size(), 1u);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// File > Historical Track > Plot or Table, "Display as a Table", on a recorded log: each row holds
// every field the log gave its fix (the time to the second, the date as the sentence carried it,
// "Not available" for a fix whose sentence carried none or a garbled one), on the screen and on paper.
TEST_F(InstrumentsWiringTest, TheTrackTableWritesEveryFieldOfEachFixOnScreenAndOnPaper)
{
    instruments::InstrumentService& s = parts.instruments;
    QDir().mkpath(s.tracksFolder());
    const struct {
        const char* what;
        const char* sentence;
        const char* row;
    } fixes[] = {
        {"a fix with its date", "GPRMC,061025,A,5106.500,N,00121.500,E,5.0,045.0,170311,,", "51.06.50N,001.21.50E,06:10:25,17/03/11"},
        {"the last second of a minute", "GPRMC,061059,A,5106.600,N,00121.600,E,5.0,045.0,170311,,", "51.06.60N,001.21.60E,06:10:59,17/03/11"},
        {"a fix whose sentence carried no date", "GPRMC,061110,A,5106.700,N,00121.700,E,5.0,045.0,,,", "51.06.70N,001.21.70E,06:11:10,Not available"},
        {"a fix whose date is garbled", "GPRMC,061120,A,5106.800,N,00121.800,E,5.0,045.0,2208-1,,", "51.06.80N,001.21.80E,06:11:20,Not available"},
        {"the next day", "GPRMC,000005,A,5106.900,N,00121.900,E,5.0,045.0,180311,,", "51.06.90N,001.21.90E,00:00:05,18/03/11"},
    };
    QByteArray log;
    for (const auto& f : fixes)
        log += nmea(f.sentence);
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Every Field.nmea", log));
    ASSERT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [](instruments::FrmTrackSelect& d) {
        clickLine(d.trackFileBox, "Every Field.nmea");
        d.optTable->setChecked(true);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    auto* table = window->findChild<instruments::FrmHistTrack*>("frmhisttrack");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->List1->count(), int(std::size(fixes)));

    const QString pdf = folders->documents() + QStringLiteral("/table.pdf");
    printing::setPrintToFile(pdf);
    QTest::mouseClick(table->cmdhistprint, Qt::LeftButton);
    printing::setPrintToFile(QString());
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList printed = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (int i = 0; i < int(std::size(fixes)); ++i) {
        SCOPED_TRACE(fixes[i].what);
        EXPECT_EQ(table->List1->item(i)->text(), QString::fromLatin1(fixes[i].row))
            << "the row does not give the fix as the log gave it (a missing or garbled date as \"Not available\")";
        EXPECT_EQ(printed.filter(QString::fromLatin1(fixes[i].row)).size(), 1)
            << "the printed table:\n" << printed.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    QTest::mouseClick(table->cmdExit, Qt::LeftButton);
}

// File > Google Earth Export > Historical Tracks on a log whose recording broke, its second part
// one fix an hour later: the file written is the kept document, valid KML (every line two
// positions or more), the lone fix a point of the track's name.
TEST_F(InstrumentsWiringTest, TheTrackExportWritesAPartOfOneFixAsAPoint)
{
    instruments::InstrumentService& s = parts.instruments;
    QDir().mkpath(s.tracksFolder());
    ASSERT_TRUE(QFile::copy(test::testDataFolder() + "/kml/one_fix_part.nmea", s.tracksFolder() + "/One Fix Part.nmea"));
    const QString earth = folders->documents() + "/CorvaneVexa/Google Earth/One Fix Part.kml";
    test::withModals([&] { window->item("mnuGoogleTrackExport")->trigger(); }, [&](QWidget* w) {
        auto* d = qobject_cast<FrmGoogleTrackSelect*>(w);
        if (!d)
            return;
        clickLine(d->fillist, "One Fix Part.nmea");
        ASSERT_EQ(d->txtFileName->text(), QStringLiteral("One Fix Part"));
        d->txtDescription->setText("Off Dover, then off Calais");
        QTest::mouseClick(d->Save, Qt::LeftButton);
        d->reject();
    });
    const QByteArray written = test::readFile(earth);
    ASSERT_FALSE(written.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(written.toStdString(), test::readFile(test::testDataFolder() + "/kml/track_one_fix_part.kml").toStdString());

    QXmlStreamReader xml(written);
    QStringList lineSizes, named;
    QString placemark;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            placemark = xml.readElementText();
        else if (xml.name() == QLatin1String("LineString"))
            placemark += " (line)";
        else if (xml.name() == QLatin1String("coordinates")) {
            const QStringList places = xml.readElementText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            if (placemark.endsWith(" (line)"))
                lineSizes << QString::number(places.size());
            else if (placemark == QLatin1String("One Fix Part"))
                named << places;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(lineSizes, QStringList{"3"}) << "the first part a line of its 1st, 10th and 19th fixes, no line of one position";
    EXPECT_EQ(named, QStringList{"1.7500000,51.3333321"}) << "the second part's one fix, a point of the track's name";
    EXPECT_EQ(messages, QStringList{"File saved to One Fix Part.kml\r\n"
                                    + QDir::toNativeSeparators(folders->documents() + "/CorvaneVexa/Google Earth/")});
}

TEST_F(InstrumentsWiringTest, ThePositionMenuHoldsManualEntryAndTrackPlotOffAndStaysHidden)
{
    QMenu* position = window->menu("mnuPosition");
    ASSERT_TRUE(position);
    QStringList rows;
    for (QAction* a : position->actions())
        rows << a->text();
    EXPECT_EQ(rows, QStringList({"&Manual Entry", "Track Plot &Off"}));
    EXPECT_FALSE(position->menuAction()->isVisible());
    EXPECT_FALSE(enabled("mnutrackoff"));
    // Track Plot Off: the boat and its track are no longer drawn; the track file goes.
    parts.instruments.OwnBoatPlotOn = -1;
    parts.instruments.HistoricTrackFile = "trak2613.dec";
    window->setItemEnabled("mnutrackoff", true); // as the manual position window leaves it
    window->item("mnutrackoff")->trigger();
    EXPECT_EQ(parts.instruments.OwnBoatPlotOn, 0);
    EXPECT_TRUE(parts.instruments.HistoricTrackFile.isEmpty());
}

// Position > Manual Entry: a typed position out of range is refused with a line naming the box
// and why, the window stays open and nothing is written to the track file.
TEST_F(InstrumentsWiringTest, ManualEntryRefusesAPositionOutOfRangeAndWritesNothing)
{
    instruments::InstrumentService& s = parts.instruments;
    s.HistoricTrackMode = 0;
    s.HistoricTrackFile = s.tracksFolder() + "/trak2613.dec";
    const struct {
        const char* lat;
        const char* lon;
        const char* message;
    } refused[] = {
        {"50.60.00N", "001.15.00W", "Latitude \"50.60.00N\": the minutes must be below 60"},
        {"91.00.00N", "001.15.00W", "Latitude \"91.00.00N\": the degrees must be from 0 to 90"},
        {"50.45.30N", "181.00.00E", "Longitude \"181.00.00E\": the degrees must be from 0 to 180"},
    };
    QStringList seen[3];
    bool stayedOpen[3] = {};
    ASSERT_TRUE(runWithDialog<instruments::FrmManualPos>("mnuposmanual", [&](instruments::FrmManualPos& d) {
        for (int i = 0; i < 3; ++i) {
            d.txtlat->clear();
            QTest::keyClicks(d.txtlat, refused[i].lat);
            d.txtlong->clear();
            QTest::keyClicks(d.txtlong, refused[i].lon);
            messages.clear();
            QTest::mouseClick(d.Cmdfrmmanok, Qt::LeftButton);
            seen[i] = messages;
            stayedOpen[i] = d.isVisible();
        }
    }));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(refused[i].lat + std::string(" ") + refused[i].lon);
        EXPECT_EQ(seen[i], QStringList{refused[i].message});
        EXPECT_TRUE(stayedOpen[i]);
    }
    EXPECT_FALSE(QFileInfo::exists(s.HistoricTrackFile));
}

TEST_F(InstrumentsWiringTest, TheAisDetailsButtonChangesNoTargetWhileNoAisDataComes)
{
    parts.ais.AISTargets().resize(3);
    for (auto& t : parts.ais.AISTargets())
        t.ShowDetails = 0;
    Config.ShowAISDetails = 0;
    window->setButtonEnabled(FrmChart::ToolbarId::View, "AISDETAILS", true); // as a link lost on its own port leaves it
    window->clickButton(FrmChart::ToolbarId::View, window->button(FrmChart::ToolbarId::View, "AISDETAILS")->index);
    EXPECT_EQ(Config.ShowAISDetails, -1); // the setting for targets still to come
    for (const auto& t : parts.ais.AISTargets())
        EXPECT_EQ(t.ShowDetails, 0);
    // During a replay it acts on every target.
    parts.instruments.LogReplayRunning = -1;
    window->clickButton(FrmChart::ToolbarId::View, window->button(FrmChart::ToolbarId::View, "AISDETAILS")->index);
    window->clickButton(FrmChart::ToolbarId::View, window->button(FrmChart::ToolbarId::View, "AISDETAILS")->index);
    parts.instruments.LogReplayRunning = 0;
    EXPECT_EQ(Config.ShowAISDetails, -1);
    for (const auto& t : parts.ais.AISTargets())
        EXPECT_EQ(t.ShowDetails, -1);
}

TEST_F(InstrumentsWiringTest, TheSampleRouteIsUploadedToASecondPseudoTerminal)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("plotter"));
    ASSERT_TRUE(pair.ready());
    EXPECT_FALSE(enabled("mnuGPSUpload"));
    linkGpsSet(pair.link, "2");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(enabled("mnuGPSUpload"));

    QSerialPort gpsSet(pair.peer);
    ASSERT_TRUE(gpsSet.open(QIODevice::ReadWrite));
    ASSERT_TRUE(runWithDialog<instruments::FrmRouteFileUpload>("mnurtegpsupload", [&](instruments::FrmRouteFileUpload& d) {
        clickLine(d.File1, "Sample Route.gpx");
        ASSERT_GT(d.List1->count(), 1);
        uploadByName(d);
    }));
    EXPECT_EQ(messages, QStringList{" Transfer complete "});

    const QList<QByteArray> lines = received(gpsSet).split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_TRUE(lines.last().isEmpty()); // every sentence ends with CR LF
    int waypoints = 0, routes = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray line = lines[i] + '\n';
        ASSERT_TRUE(line.endsWith("\r\n"));
        EXPECT_LE(line.size(), 82);
        const qsizetype star = line.indexOf('*');
        EXPECT_EQ(line, nmea(line.mid(1, star - 1).constData()));
        waypoints += line.startsWith("$GPWPL,");
        routes += line.startsWith("$GPRTE,");
    }
    EXPECT_TRUE(lines[0].startsWith("$GPWPL,5106.90,N,00120.70,E,DOVERE*")) << lines[0].toStdString();
    EXPECT_GT(waypoints, 1);
    EXPECT_GE(routes, 1);
    EXPECT_TRUE(lines[waypoints].startsWith(QByteArray("$GPRTE,") + QByteArray::number(routes) + ",1,c,1,DOVERE,SOUTHF,"))
        << lines[waypoints].toStdString();

    // The GPS set unplugged: the next upload says it failed, never that it is complete.
    pair.close();
    ASSERT_TRUE(waitFor([&] { return !window->GpsOn(); }));
    messages.clear();
    window->item("mnuGPSUpload")->setEnabled(true); // a stale menu must still not report success
    ASSERT_TRUE(runWithDialog<instruments::FrmWayFileUpload>("mnugpswaypointupload", [&](instruments::FrmWayFileUpload& d) {
        d.UploadPoints = {{50.5f, 1.0f, "Lost"}};
        d.Timer1Tick();
        EXPECT_EQ(d.outcome(), instruments::GpsUploadWindow::Outcome::Failed);
    }));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith("The upload to the GPS set stopped: ")) << messages.last().toStdString();
    EXPECT_FALSE(messages.join('|').contains("complete"));
}

// An older route file sends only the records that hold a point, under the names its GPX
// conversion gives them (an unnamed point is WAYPT and its record number); the records left out
// are named as the converter names them, and a file with no point leaves the list to send as it
// was.
TEST_F(InstrumentsWiringTest, AnOlderRouteFileUploadsOnlyItsSoundRecordsUnderTheConvertersNames)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("chartplotter"));
    ASSERT_TRUE(pair.ready());
    linkGpsSet(pair.link, "1"); // names sent as they are
    ASSERT_FALSE(HasFatalFailure());

    const QString routes = folders->documents() + "/CorvaneVexa/Routes";
    const float nan = std::nanf("");
    QByteArray rte = packLegacyRoutePoint({"Start", 50.5f, -1.25f, 5, {}});
    rte += QByteArray(LegacyRoutePointRecordLength, '\0');          // record 2: zeros, a point at 0,0
    rte += packLegacyRoutePoint({"", 50.6f, -1.3f, 5, {}});          // record 3: no name
    rte += packLegacyRoutePoint({"Far", 1e30f, -1.3f, 5, {}});       // record 4: off the globe
    rte += packLegacyRoutePoint({"", 50.65f, nan, 5, {}});           // record 5: no number
    rte += packLegacyRoutePoint({"End", 50.7f, -1.4f, 5, {}});
    rte += packLegacyRoutePoint({"Cut", 50.8f, -1.5f, 5, {}}).left(30); // record 7: the file ends inside it
    ASSERT_TRUE(test::writeFile(routes + "/passage.rte", rte));
    ASSERT_TRUE(test::writeFile(routes + "/zeros.rte", QByteArray(2 * LegacyRoutePointRecordLength, '\0')));
    const QStringList leftOut{"record 2: it holds only zero bytes",
                              "record 4 \"Far\": lat 1e+30 is not a number from -90 to 90",
                              "record 5 \"WAYPT005\": lon nan is not a number from -180 to 180",
                              // The file's cut end, in the words every record reader uses.
                              recordSizeFault(6 * LegacyRoutePointRecordLength + 30, LegacyRoutePointRecordLength)};

    // The converter's view of the same file: the names and the refusals the upload must agree with.
    QString gpxText;
    ASSERT_TRUE(runWithDialog<FrmConvertToGpx>("mnuConvertRouteToGPX", [&](FrmConvertToGpx& d) {
        const auto found = d.fillist->findItems("passage.rte", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(d.fillist->viewport(), Qt::LeftButton, {}, d.fillist->visualItemRect(found[0]).center());
        gpxText = d.txtgpx->toPlainText();
    }));
    EXPECT_TRUE(gpxText.contains("<name>WAYPT003</name>")) << gpxText.toStdString();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Records without a usable position were left out of the GPX text:\n" + routes + "/passage.rte:\n"
                               + leftOut.join('\n'));
    messages.clear();

    QSerialPort gpsSet(pair.peer);
    ASSERT_TRUE(gpsSet.open(QIODevice::ReadWrite));
    QStringList listed, listedAfterZeros, shownAtZeros;
    ASSERT_TRUE(runWithDialog<instruments::FrmRouteFileUpload>("mnurtegpsupload", [&](instruments::FrmRouteFileUpload& d) {
        d.optnames->click(); // the points' own names listed and sent
        const auto click = [&](const char* name) { clickLine(d.rtelist, name); };
        const auto rows = [&] {
            QStringList out;
            for (int i = 0; i < d.List1->count(); ++i)
                out << d.List1->item(i)->text();
            return out;
        };
        click("passage.rte");
        listed = rows();
        click("zeros.rte");
        shownAtZeros = messages.mid(1);
        listedAfterZeros = rows();
        ASSERT_TRUE(d.cmdupload->isVisible());
        uploadByName(d);
    }));
    const std::string sound = "50.30.00N,001.15.00W : Start|50.36.00N,001.18.00W : WAYPT003|50.42.00N,001.24.00W : End";
    EXPECT_EQ(listed.join('|').toStdString(), sound);
    EXPECT_EQ(listedAfterZeros.join('|').toStdString(), sound); // a file with no point changes nothing
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages[0], "Records without a usable position were left out of the upload:\n" + routes + "/passage.rte:\n"
                               + leftOut.join('\n'));
    EXPECT_EQ(shownAtZeros.value(0), "The route file holds no point to upload:\n" + routes
                                         + "/zeros.rte:\nrecord 1: it holds only zero bytes\nrecord 2: it holds only zero bytes");
    EXPECT_EQ(messages.last(), " Transfer complete ");

    EXPECT_EQ(received(gpsSet).toStdString(), (nmea("GPWPL,5030.00,N,00115.00,W,Start") + nmea("GPWPL,5036.00,N,00118.00,W,WAYPT003")
                                  + nmea("GPWPL,5042.00,N,00124.00,W,End") + nmea("GPRTE,1,1,c,1,Start,WAYPT003,End"))
                                     .toStdString());
}

// A set that keeps six-character identities (receiver type 2): names that cut to the same six
// characters, and the route's unnamed points (WAYPT003, WAYPT004), are still different waypoints
// on the set, and a point the route comes back to is the same waypoint again.
TEST_F(InstrumentsWiringTest, ARouteUploadedToASixCharacterSetKeepsItsPointsApart)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("sixchars"));
    ASSERT_TRUE(pair.ready());
    linkGpsSet(pair.link, "2");
    ASSERT_FALSE(HasFatalFailure());

    const QString routes = folders->documents() + "/CorvaneVexa/Routes";
    QByteArray rte = packLegacyRoutePoint({"Calais_Outer", 50.5f, 1.75f, 5, {}});
    rte += packLegacyRoutePoint({"Calais_Entrance", 50.75f, 1.8f, 5, {}});
    rte += packLegacyRoutePoint({"", 50.6f, 1.7f, 5, {}});
    rte += packLegacyRoutePoint({"", 50.65f, 1.6f, 5, {}});
    rte += packLegacyRoutePoint({"Calais_Outer", 50.5f, 1.75f, 5, {}}); // back where she started
    ASSERT_TRUE(test::writeFile(routes + "/round.rte", rte));

    QSerialPort gpsSet(pair.peer);
    ASSERT_TRUE(gpsSet.open(QIODevice::ReadWrite));
    ASSERT_TRUE(runWithDialog<instruments::FrmRouteFileUpload>("mnurtegpsupload", [&](instruments::FrmRouteFileUpload& d) {
        clickLine(d.rtelist, "round.rte");
        ASSERT_EQ(d.List1->count(), 5);
        uploadByName(d);
    }));
    EXPECT_EQ(received(gpsSet).toStdString(), (nmea("GPWPL,5030.00,N,00145.00,E,CALAIS") + nmea("GPWPL,5045.00,N,00148.00,E,CALAI1")
                                  + nmea("GPWPL,5036.00,N,00142.00,E,WAYPT0") + nmea("GPWPL,5039.00,N,00136.00,E,WAYPT1")
                                  + nmea("GPWPL,5030.00,N,00145.00,E,CALAIS")
                                  + nmea("GPRTE,1,1,c,1,CALAIS,CALAI1,WAYPT0,WAYPT1,CALAIS"))
                                     .toStdString());
}

// What a GPS set receives is the position, the same in every locale: the minutes rounded to the
// sentence's hundredths (00.198 is .20; 59.998 carries into the degree), south and west kept,
// whatever the lists show (in a comma locale their form cuts the hundredths). Every receiver type
// of the upload windows, through the waypoint file, route file and single waypoint uploads as
// a person runs them, the bytes read at the set's end of the line.
TEST_F(InstrumentsWiringTest, APositionIsSentToTheSetTheSameInEveryLocale)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("anyLocale"));
    ASSERT_TRUE(pair.ready());
    linkGpsSet(pair.link, "1");
    ASSERT_FALSE(HasFatalFailure());
    QSerialPort gpsSet(pair.peer);
    ASSERT_TRUE(gpsSet.open(QIODevice::ReadWrite));

    // 51 00.198N 001 00.198E; 50 59.998N 001 59.998W; 33 51.246S 070 05.406W.
    const char* points[][3] = {{"51.0033", "1.0033", "Dover"},
                               {"50.9999667", "-1.9999667", "Rounds up"},
                               {"-33.8541", "-70.0901", "South"}};
    const QByteArray fields[] = {"5100.20,N,00100.20,E", "5100.00,N,00200.00,W", "3351.25,S,07005.41,W"};
    auto file = [&](const char* tag) {
        QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
        for (const auto& p : points)
            gpx += QByteArray("<") + tag + " lat=\"" + p[0] + "\" lon=\"" + p[1] + "\"><name>" + p[2] + "</name></" + tag + ">\n";
        return gpx + "</gpx>\n";
    };
    const QString documents = folders->documents() + "/CorvaneVexa/";
    ASSERT_TRUE(test::writeFile(documents + "Waypoints/marks.gpx", file("wpt")));
    ASSERT_TRUE(test::writeFile(documents + "Routes/passage.gpx", file("rtept")));

    const struct Locale {
        const char* name;
        QStringList rows; // the upload list's positions, in the shown form
    } locales[] = {
        {"en_GB", {"51.00.20N,001.00.20E", "51.00.00N,002.00.00W", "33.51.25S,070.05.41W"}},
        {"de_DE", {"51.00.19N,001.00.19E", "50.59.99N,001.59.99W", "33.51.24S,070.05.40W"}},
    };
    const struct Receiver {
        const char* type;
        const char* tag;      // the waypoint sentence
        const char* between;  // after the longitude, before the identity
        const char* after;    // after the identity
        QByteArrayList names; // the identities the set keeps
        QByteArray opening;   // sent as an upload window opens
    } receivers[] = {
        {"1", "GPWPL", ",", "", {"Dover", "Rounds up", "South"}, {}},
        {"2", "GPWPL", ",", "", {"DOVER", "ROUNDS", "SOUTH"}, {}},
        {"3", "PMGNWPL", ",W,0,", ",,", {"DOVER", "ROUNDS", "SOUTH"}, "$PMGNCMD,HANDON*70\r\n"},
        {"7", "GPWPL", ",", "", {"Dover", "Rounds up", "South"}, {}},
    };
    for (const Locale& locale : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale.name)));
        for (const Receiver& r : receivers) {
            const std::string row = std::string(locale.name) + " receiver type " + r.type;
            Config.ReceiverType = QString::fromLatin1(r.type);
            QByteArray waypoints;
            for (int i = 0; i < 3; ++i)
                waypoints += nmea((QByteArray(r.tag) + "," + fields[i] + r.between + r.names[i] + r.after).constData());
            auto upload = [&](instruments::GpsUploadWindow& d, const char* fileName) {
                d.Timer1.setInterval(10); // the set's pace shortened: the bytes are the same
                d.optnames->click();
                clickLine(d.File1, fileName);
                QStringList rows, expected;
                for (int i = 0; i < d.List1->count(); ++i)
                    rows << d.List1->item(i)->text();
                // Each row's name as the set gets it.
                for (int i = 0; i < 3; ++i)
                    expected << locale.rows[i] + " : " + QString::fromLatin1(r.names[i]);
                EXPECT_EQ(rows, expected) << row;
                uploadByName(d);
            };
            messages.clear();
            ASSERT_TRUE(runWithDialog<instruments::FrmWayFileUpload>(
                "mnugpswaypointupload", [&](instruments::FrmWayFileUpload& d) { upload(d, "marks.gpx"); }));
            EXPECT_EQ(received(gpsSet).toStdString(), (r.opening + waypoints).toStdString()) << row << ": waypoint file";
            ASSERT_TRUE(runWithDialog<instruments::FrmRouteFileUpload>("mnurtegpsupload", [&](instruments::FrmRouteFileUpload& d) {
                d.Timer2.setInterval(10);
                upload(d, "passage.gpx");
            }));
            EXPECT_EQ(received(gpsSet).toStdString(),
                      (r.opening + waypoints + nmea(("GPRTE,1,1,c,1," + r.names.join(',')).constData())).toStdString())
                << row << ": route file";
            EXPECT_EQ(messages, (QStringList{" Waypoint transfer complete ", " Transfer complete "})) << row;

            // Route > Course Over Ground, the destination typed, Copy Dest to GPS, Yes, then OK.
            bool sent = false;
            test::withModals([&] { window->item("mnuCalcCOG")->trigger(); }, [&](QWidget* w) {
                auto* cog = qobject_cast<FrmCalcCOG*>(w);
                if (!cog)
                    return;
                for (auto [box, text] : {std::pair{cog->txtdestlat, "50.59.998N"}, {cog->txtdestlon, "001.59.998W"}}) {
                    box->selectAll();
                    QTest::keyClicks(box, QString::fromLatin1(text));
                }
                QTest::mouseClick(cog->CmdDesttogps, Qt::LeftButton);
                if (auto* single = cog->findChild<instruments::FrmSingwayup*>()) {
                    sent = true;
                    QTest::mouseClick(single->Command1, Qt::LeftButton);
                }
                QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
            });
            ASSERT_TRUE(sent) << row << ": " << messages.join(" | ").toStdString();
            const QByteArray single = QByteArray(r.tag) + "," + fields[1] + r.between + "0099" + r.after;
            EXPECT_EQ(received(gpsSet).toStdString(), (r.opening + nmea(single.constData())).toStdString()) << row << ": single";

            // The same with the destination chosen from the waypoint list (Use for Dest): its
            // boxes show the shown form, the set gets the waypoint's own position.
            sent = false;
            test::withModals([&] { window->item("mnuCalcCOG")->trigger(); }, [&](QWidget* w) {
                auto* cog = qobject_cast<FrmCalcCOG*>(w);
                if (!cog)
                    return;
                cog->chkShowWaypoints->setChecked(true);
                clickLine(cog->fillist, "marks.gpx");
                const auto found = cog->waylist->findItems(QStringLiteral("Rounds up"), Qt::MatchStartsWith);
                ASSERT_EQ(found.size(), 1) << row;
                QTest::mouseClick(cog->waylist->viewport(), Qt::LeftButton, {}, cog->waylist->visualItemRect(found[0]).center());
                QTest::mouseClick(cog->cmdcopytodest, Qt::LeftButton);
                EXPECT_EQ(cog->txtdestlat->text() + ',' + cog->txtdestlon->text(), locale.rows[1]) << row;
                QTest::mouseClick(cog->CmdDesttogps, Qt::LeftButton);
                if (auto* single = cog->findChild<instruments::FrmSingwayup*>()) {
                    sent = true;
                    QTest::mouseClick(single->Command1, Qt::LeftButton);
                }
                QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
            });
            ASSERT_TRUE(sent) << row << ": " << messages.join(" | ").toStdString();
            EXPECT_EQ(received(gpsSet).toStdString(), (r.opening + nmea(single.constData())).toStdString())
                << row << ": single, chosen from the list";
        }
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST_F(InstrumentsWiringTest, TheConfigurationWindowLeavesTheLiveLinkRunningAndSetsTheMenus)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    enableGps("Configured");
    ASSERT_TRUE(window->GpsOn());

    ASSERT_TRUE(runWithDialog<instruments::FrmAISGPSConfig>("mnuGPSAISConfig", [](instruments::FrmAISGPSConfig& d) {
        EXPECT_GE(d.cmbGPSPort->findText("4"), 0); // the link's port is listed
        d.chkGPSThroAIS->setChecked(true);
        QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
    }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(Config.CombinedGPSAISPort, -1);
    EXPECT_FALSE(window->item("mnuGPS")->isVisible());
    EXPECT_EQ(window->item("mnuAIS")->text(), QString("AIS/GPS"));
    // The link's port was neither reset nor closed: reception goes on.
    EXPECT_TRUE(parts.serial.isOpen(3));
    EXPECT_TRUE(window->GpsOn());

    ASSERT_TRUE(runWithDialog<instruments::FrmAISGPSConfig>("mnuGPSAISConfig", [](instruments::FrmAISGPSConfig& d) {
        d.chkGPSThroAIS->setChecked(false);
        QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
    }));
    EXPECT_TRUE(window->item("mnuGPS")->isVisible());
    EXPECT_EQ(window->item("mnuAIS")->text(), QString("AIS"));
    window->item("mnuPosGpsDisconnect")->trigger();
}

TEST_F(InstrumentsWiringTest, TheAisDisplayTogglesWriteTheirSettingAndSetEveryTarget)
{
    parts.ais.AISTargets().resize(3); // element 0 and two targets
    parts.instruments.AisOn = -1;     // the targets are being received
    for (const char* n : {"mnuShowAISDetails", "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect"})
        window->item(n)->setEnabled(true); // as AIS Enable leaves them
    ConfigRecord before;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), before));

    struct Case {
        const char* item;
        int16_t ConfigRecord::*field;
        int16_t ais::AISTarget::*flag;
    } cases[] = {
        {"mnuShowHistorical", &ConfigRecord::ShowAISHistoricalTracks, &ais::AISTarget::ShowHistoryTrack},
        {"mnuAISDisplayPredicted", &ConfigRecord::ShowAISPredictedTrack, &ais::AISTarget::ShowPredictedTrack},
        {"mnuAISShowHeadVect", &ConfigRecord::ShowAISHeadingVector, &ais::AISTarget::ShowHeadingVector},
        {"mnuShowAISDetails", &ConfigRecord::ShowAISDetails, &ais::AISTarget::ShowDetails},
    };
    for (const Case& c : cases) {
        const bool wasOn = window->item(c.item)->isChecked();
        for (int16_t expected : {int16_t(wasOn ? 0 : -1), int16_t(wasOn ? -1 : 0)}) {
            window->item(c.item)->trigger();
            EXPECT_EQ(window->item(c.item)->isChecked(), expected == -1) << c.item;
            ConfigRecord file;
            ASSERT_TRUE(readConfigFile(ConfigFilePath(), file));
            ConfigRecord other = file;
            other.*(c.field) = before.*(c.field);
            EXPECT_EQ(file.*(c.field), expected) << c.item;
            const QByteArray a = packConfig(other), b = packConfig(before);
            for (qsizetype k = 0; k < a.size(); ++k)
                if (a[k] != b[k]) {
                    ADD_FAILURE() << c.item << ": the setting at byte " << k << " changed too";
                    break;
                }
            for (const auto& t : parts.ais.AISTargets())
                EXPECT_EQ(t.*(c.flag), expected) << c.item;
        }
        // The check mark starts off whatever the file holds, so two flips may leave the field
        // changed; the next item is compared with the file as this one left it.
        ASSERT_TRUE(readConfigFile(ConfigFilePath(), before));
    }
    // The details item and the view toolbar's details button show the same state.
    window->item("mnuShowAISDetails")->trigger();
    EXPECT_EQ(window->buttonPressed(FrmChart::ToolbarId::View, "AISDETAILS"), window->item("mnuShowAISDetails")->isChecked());
    parts.instruments.AisOn = 0;
}

// Recorded to a log, both links disabled, the log replayed: the log stays as recording left it.
// Recording ends with the last link, a flush with nothing to write leaves no file, and neither
// the replay, the port diagnostics nor the halt write a line.
TEST_F(InstrumentsWiringTest, AReplayNeverWritesIntoALogAndRecordingEndsWithTheLinks)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair gpsPair, aisPair(QStringLiteral("ais"));
    ASSERT_TRUE(gpsPair.ready());
    ASSERT_TRUE(aisPair.ready());
    parts.serial.setPortPath(3, gpsPair.link);
    parts.serial.setPortPath(5, aisPair.link);
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    Config.AISPortIndex = 5;
    Config.AISBaudCode = 7;
    Config.CombinedGPSAISPort = 0;
    Config.DataLogging = -1;
    instruments::InstrumentService& s = parts.instruments;
    const QString logFile = s.tracksFolder() + "/audit1x.nmea";

    enableGps("audit1x");
    ASSERT_TRUE(window->GpsOn());
    ASSERT_EQ(s.DataLoggingOn, -1);
    // The timer's first ticks flush with nothing captured yet: no file.
    ASSERT_TRUE(waitFor([&] { return s.ClockJulianDate != 0; }));
    EXPECT_FALSE(QFile::exists(logFile));

    QSerialPort gps(gpsPair.peer);
    ASSERT_TRUE(gps.open(QIODevice::ReadWrite));
    gps.write(nmea("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    gps.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 1; })); // read, captured and a track point

    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [](instruments::FrmGPSLog& d) {
        d.txtFileName->setText("audit1x");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(window->AisOn());

    // GPS off: recording goes on for the AIS link.
    window->item("mnuPosGpsDisconnect")->trigger();
    EXPECT_EQ(s.DataLoggingOn, -1);
    EXPECT_TRUE(enabled("mnuStopAISDataLog"));
    // AIS off as well: recording has ended, as every recording item shows.
    answer = true;
    window->item("mnuAISDisable")->trigger();
    EXPECT_FALSE(window->AisOn());
    EXPECT_EQ(s.DataLoggingOn, 0);
    for (const char* off : {"mnuLogGPS", "mnuStopGPSDataLog", "mnuLogAIS", "mnuStopAISDataLog"})
        EXPECT_FALSE(enabled(off)) << off;
    // Its last write holds what it captured.
    const QByteArray recorded = test::readFile(logFile);
    EXPECT_TRUE(recorded.contains("$GPRMC,101500")) << recorded.toStdString();
    const QStringList tracksBefore = QDir(s.tracksFolder()).entryList(QDir::Files);

    messages.clear();
    ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
        d.txtFileName->setText("audit1x");
        d.HScroll1->setValue(d.HScroll1->minimum()); // the fastest replay
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
    EXPECT_NEAR(s.OwnBoatLatitude, 51.02, 1e-4); // the replay went through the sentence road
    const size_t replayTrack = s.TrackPoints.size();
    EXPECT_TRUE(runWithDialog<instruments::FrmCommsInfo>("mnuCommsMonitor", [](instruments::FrmCommsInfo& d) {
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }));
    // The diagnostics release the ports; the replay uses none, and its boat and track stay up to
    // its halt.
    EXPECT_EQ(s.OwnBoatPlotOn, -1);
    EXPECT_EQ(s.TrackPoints.size(), replayTrack);
    EXPECT_NEAR(s.OwnBoatLatitude, 51.02, 1e-4);
    window->item("mnuGPSReplayHalt")->trigger();
    EXPECT_FALSE(window->LogReplayRunning());

    EXPECT_EQ(test::readFile(logFile), recorded);
    EXPECT_EQ(QDir(s.tracksFolder()).entryList(QDir::Files), tracksBefore);
}

// Real receivers' RMC sentences over a GPS link: a fix whose position, status and time are sound
// shows the boat, whatever the fields after the course hold; a checksum wrong in one digit does not.
TEST_F(InstrumentsWiringTest, AReceiversFixShowsTheBoatWhateverItsTrailingFieldsHold)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = 0;
    enableGps("Receivers");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    instruments::InstrumentService& s = parts.instruments;

    QByteArray lowerCase = nmea("GPRMC,064951.000,A,5045.1234,N,00107.5678,W,0.03,165.48,260406,3.05,W,A");
    lowerCase.replace(lowerCase.size() - 4, 2, lowerCase.mid(lowerCase.size() - 4, 2).toLower());
    ASSERT_NE(lowerCase, lowerCase.toUpper()); // its checksum holds a letter
    const struct {
        const char* name;
        QByteArray line;
        double lat, lon;
        const char* shown;
    } fixes[] = {
        // A receiver's "not available" variation, 999.9.
        {"variation 999.9", "$GPRMC,113938.50,A,3842.86006889,N,11705.43645510,W,0.011,46.405,231122,999.9000,E,D*2E\r\n",
         38.714334, -117.090607, "38.42.86006889N  117.05.4364551W"},
        // The variation's side left out: the mode letter stands in its place.
        {"one field short", "$GPRMC,130711.00,A,5012.790800,N,00806.879600,W,0.5,3.0,010611,,A*6A\r\n", 50.213180,
         -8.114660, "50.12.790800N  008.06.87960W"},
        {"lower-case checksum", lowerCase, 50.752057, -1.126130, "50.45.1234N  001.07.567W"},
    };
    for (const auto& f : fixes) {
        SCOPED_TRACE(f.name);
        far.write(f.line);
        far.waitForBytesWritten(1000);
        ASSERT_TRUE(waitFor([&] { return std::abs(s.OwnBoatLatitude - f.lat) < 1e-4 && s.OwnBoatFixFlags[0] == -1; }))
            << s.OwnBoatLatitude;
        EXPECT_NEAR(s.OwnBoatLongitude, f.lon, 1e-4);
        ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains(f.shown); }))
            << window->gpsLabel()->text().toStdString();
    }
    // The variation the first receiver could not give is missing, never 999.9.
    far.write(fixes[0].line);
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains(fixes[0].shown); }));
    EXPECT_FALSE(s.OwnBoatMagVariation.contains("999")) << s.OwnBoatMagVariation.toStdString();

    // A checksum wrong in one digit (6A is right): refused. A waypoint sentence behind it shows
    // when the port's text has been read.
    far.write("$GPRMC,130711.00,A,5012.790800,N,00806.879600,W,0.5,3.0,010611,,A*6B\r\n");
    far.write(nmea("GPRMB,A,0.66,L,003,SENTNL,4917.24,N,12309.57,W,001.3,052.5,000.5,V"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return s.GpsWaypointText.contains("SENTNL"); }));
    EXPECT_NEAR(s.OwnBoatLatitude, fixes[0].lat, 1e-4);
    EXPECT_TRUE(window->gpsLabel()->text().contains(fixes[0].shown)) << window->gpsLabel()->text().toStdString();
    window->item("mnuPosGpsDisconnect")->trigger();
}

// Every reader of a fix: the commands through which a fix sentence reaches a person, each a
// reader of the table below.
const char* const kFixReaders[] = {
    "GPS > GPS Enable, recording",
    "AIS > AIS Enable on a combined GPS/AIS port, recording",
    "GPS > Replay Log File",
    "AIS > Replay Log File",
    "File > Historical Track, Display as a Track Plot",
    "File > Historical Track, Display as a Table",
    "File > Google Earth Export > Historical Tracks, the details",
    "File > Google Earth Export > Historical Tracks, the file",
};
// The sentence table's decoder (the benchmark's and the fuzz target's view) is tested on its own.
const char* const kSentenceTableReader = "decodeSentence (tests/instruments/nmea_parsers_test.cpp)";

// The register of the fix parsers' calls: every call of ParseRMCSentence and ParseGLLSentence in
// the program's code, by its source file and the function it stands in, with the readers that
// reach a person through it. A call added anywhere fails here until its readers are in the table.
struct FixParserCall {
    const char* source;
    const char* in;
    const char* call;
    int calls;
    std::vector<const char*> readers;
};
const std::vector<FixParserCall>& fixParserCalls()
{
    static const std::vector<const char*> road{kFixReaders[0], kFixReaders[1], kFixReaders[2], kFixReaders[3]};
    static const std::vector<FixParserCall> calls{
        {"src/instruments/instrument_service.cpp", "InstrumentService::ProcessGPSSentence", "ParseRMCSentence", 1, road},
        {"src/instruments/instrument_service.cpp", "InstrumentService::ProcessGPSSentence", "ParseGLLSentence", 1, road},
        {"src/instruments/instrument_log_replay.cpp", "InstrumentService::ReadNMEATrack", "ParseRMCSentence", 1,
         {kFixReaders[4], kFixReaders[5]}},
        {"src/kml/track_details.cpp", "ReadTrackLogFix", "ParseRMCSentence", 1, {kFixReaders[6], kFixReaders[7]}},
        {"src/instruments/nmea_parsers.cpp", "decodeRMC", "ParseRMCSentence", 1, {kSentenceTableReader}},
        {"src/instruments/nmea_parsers.cpp", "decodeGLL", "ParseGLLSentence", 1, {kSentenceTableReader}},
    };
    return calls;
}

TEST(FixReaderRegister, EveryCallOfAFixParserHasItsReaders)
{
    const QString root = QStringLiteral(CORVANE_SOURCE_DIR);
    static const QRegularExpression call(QStringLiteral(R"(\b(Parse(?:RMC|GLL)Sentence)\()"));
    // A line that opens a function's definition: at the left margin, a name before its "(".
    static const QRegularExpression definition(
        QStringLiteral(R"(^(?!\s)(?!#)(?!//)(?!\})[^;]*?([A-Za-z_~][A-Za-z_0-9:~]*)\s*\()"));
    using Key = std::tuple<QString, QString, QString>;
    std::map<Key, int> found;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString in = QStringLiteral("?");
        for (const QString& line : QString::fromUtf8(test::readFile(path)).split(QLatin1Char('\n'))) {
            const auto def = definition.match(line);
            if (def.hasMatch() && !line.trimmed().endsWith(QLatin1Char(';')))
                in = def.captured(1);
            for (auto m = call.globalMatch(line); m.hasNext();) {
                const QString name = m.next().captured(1);
                if (def.hasMatch() && def.captured(1) == name)
                    continue; // the parser's own definition
                ++found[{path.mid(root.size() + 1), in, name}];
            }
        }
    }
    ASSERT_FALSE(found.empty()) << "no source read under " << root.toStdString();
    std::map<Key, const FixParserCall*> listed;
    for (const FixParserCall& c : fixParserCalls()) {
        listed[{QString::fromLatin1(c.source), QString::fromLatin1(c.in), QString::fromLatin1(c.call)}] = &c;
        for (const char* reader : c.readers)
            EXPECT_TRUE(std::string(reader) == kSentenceTableReader ||
                        std::any_of(std::begin(kFixReaders), std::end(kFixReaders),
                                    [reader](const char* name) { return std::string(name) == reader; }))
                << c.source << ", in " << c.in << ": " << reader << " is in no table";
    }
    for (const auto& [key, calls] : found) {
        const std::string where = std::get<0>(key).toStdString() + ", in " + std::get<1>(key).toStdString() + ": " +
                                  std::get<2>(key).toStdString();
        const auto at = listed.find(key);
        if (at == listed.end()) {
            ADD_FAILURE() << where << " (" << calls << " calls) is in no row: name the readers that reach a person "
                          << "through it and put them in the table of AFixStandsOnItsPositionStatusAndTimeInEveryReader";
            continue;
        }
        EXPECT_EQ(at->second->calls, calls) << where << ": another call of it; give the new one its own row";
    }
    for (const auto& [key, c] : listed)
        EXPECT_TRUE(found.count(key)) << c->source << ", in " << c->in << ": " << c->call
                                      << " is called there no more: take its row off";
}

// A fix stands on its position, its status and its time. A speed or a course that a receiver
// garbled, sent negative or out of range is not known: every reader of the fix takes the position
// and shows that figure as not available (never 0), draws no heading line without a course and no
// positions ahead without both, and the recorded log keeps the sentence as it came. A fix whose
// date or variation is garbled stands too; a warning or a garbled latitude is no fix anywhere.
TEST_F(InstrumentsWiringTest, AFixStandsOnItsPositionStatusAndTimeInEveryReader)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    const QString na = NotAvailableText();
    Config.HeadingVectorLength = 2;
    Config.PlotAheadWithTides = -1;
    Config.ShowTrackLayer = 1;
    // One log interval for the whole test: each recording's log holds the first sentence of each
    // kind it received, whatever the recording before it captured.
    Config.LogIntervalSeconds = 900;
    const struct Row {
        const char* name;
        const char* body;
        bool fix;
        const char* speed;  // as the GPS panel shows it; empty: not available
        const char* course;
        bool gll = false;
    } rows[] = {
        {"speed abc", "GPRMC,101500,A,5102.0000,N,00115.0000,E,abc,45.0,140626,,", true, "", "45"},
        {"speed -1.0", "GPRMC,101500,A,5102.0000,N,00115.0000,E,-1.0,45.0,140626,,", true, "", "45"},
        {"speed 99999", "GPRMC,101500,A,5102.0000,N,00115.0000,E,99999,45.0,140626,,", true, "", "45"},
        // A course in the western half of the compass is as much a course as one in the eastern.
        {"course 200.0", "GPRMC,101500,A,5102.0000,N,00115.0000,E,5.5,200.0,140626,,", true, "5.5", "200"},
        {"course 999.0", "GPRMC,101500,A,5102.0000,N,00115.0000,E,5.5,999.0,140626,,", true, "5.5", ""},
        {"course 400.0", "GPRMC,101500,A,5102.0000,N,00115.0000,E,5.5,400.0,140626,,", true, "5.5", ""},
        {"course xyz", "GPRMC,101500,A,5102.0000,N,00115.0000,E,5.5,xyz,140626,,", true, "5.5", ""},
        {"both garbled", "GPRMC,101500,A,5102.0000,N,00115.0000,E,abc,xyz,140626,,", true, "", ""},
        {"date 2208-1", "GPRMC,101500,A,5102.0000,N,00115.0000,E,5.5,45.0,2208-1,,", true, "5.5", "45"},
        {"variation 999.9", "GPRMC,101500,A,5102.0000,N,00115.0000,E,5.5,45.0,140626,999.9,E", true, "5.5", "45"},
        // A GLL's mode letter garbled: the fix stands on its position, status and time.
        {"GLL mode Z", "GPGLL,5102.0000,N,00115.0000,E,101500,A,Z", true, "", "", true},
        {"status V", "GPRMC,101500,V,5102.0000,N,00115.0000,E,5.5,45.0,140626,,", false, "", ""},
        {"latitude 51a2.0000", "GPRMC,101500,A,51a2.0000,N,00115.0000,E,5.5,45.0,140626,,", false, "", ""},
    };
    const QString panelPlace = QStringLiteral("51.02.0000N  001.15.000E"), gllPanelPlace = QStringLiteral("51.02.000N  001.15.000E");
    auto at = [](float lat, float lon) { return FormatLatitude(lat).trimmed() + ',' + FormatLongitude(lon).trimmed(); };
    const QString place = at(51 + 2 / 60.0f, 1.25f);
    const QString gpsDate = QStringLiteral("14/06/26");

    // ---- What a person sees of the fix: the GPS panel's position and heading, the heading line
    // and the positions ahead on the chart.
    const QRegularExpression headingLine(QStringLiteral("Heading [^\\r\\n]*"));
    auto panel = [&](const Row& r) {
        const QString text = window->gpsLabel()->text();
        const QString heading = headingLine.match(text).captured(0);
        return QStringList{text.contains(r.gll ? gllPanelPlace : panelPlace) ? "at the fix" : "no position",
                           heading.isEmpty() ? QStringLiteral("no heading") : heading};
    };
    auto chart = [&] {
        ChartViewer* viewer = window->chartPane()->oGdViewer();
        window->chartPane()->LocatePoint(51.034f, 1.25f);
        window->chartPane()->RedrawViewer();
        int x = 0, y = 0;
        viewer->ImageToViewerPoint(LonToPixelX(s.OwnBoatLongitude), LatToPixelY(s.OwnBoatLatitude), x, y);
        const QPointF boat(x, y);
        const auto drawn = test::chartDrawing(viewer);
        int heading = 0, ahead = 0;
        for (const test::DrawnShape& d : drawn->shapes) {
            if (d.kind == test::DrawnShape::Line && d.pen == QColor(Qt::black) && QLineF(d.points.value(0), boat).length() < 3)
                ++heading;
            if (d.pen == colourFromRGB(Config.PredictedCOGColour))
                ++ahead;
        }
        return QStringList{heading ? "heading line" : "no heading line", ahead ? "positions ahead" : "none ahead"};
    };
    auto heading = [&](const Row& r) {
        if (!r.fix || r.gll)
            return QStringLiteral("no heading");
        return QStringLiteral("Heading %1 @ %2")
            .arg(*r.course ? QString::fromLatin1(r.course) + QString::fromUtf8("°T") : na,
                 *r.speed ? QString::fromLatin1(r.speed) + " Kn" : na);
    };
    auto drawnAsSeen = [&](const Row& r) {
        return QStringList{r.fix && *r.course ? "heading line" : "no heading line",
                           r.fix && *r.course && *r.speed ? "positions ahead" : "none ahead"};
    };

    // ---- A live link, on the GPS port or on an AIS port that brings the GPS too, recording:
    // the row's sentence and a waypoint sentence behind it, which shows when the port's text has
    // been read.
    auto monitor = [&] { return window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail"); };
    int session = 0;
    auto live = [&](const Row& r, bool shared) {
        PtyPair pair(shared ? QStringLiteral("shared") : QStringLiteral("gps"));
        EXPECT_TRUE(pair.ready());
        const QString logName = QStringLiteral("Live %1").arg(++session);
        Config.CombinedGPSAISPort = shared ? -1 : 0;
        parts.serial.setPortPath(shared ? 5 : 3, pair.link);
        Config.GPSPortIndex = 3;
        Config.AISPortIndex = 5;
        EXPECT_TRUE(runWithDialog<instruments::FrmGPSLog>(shared ? "mnuAISEnable" : "mnuGPSattach", [&](instruments::FrmGPSLog& d) {
            d.txtFileName->setText(logName);
            d.chkNmeaLogOn->setChecked(true);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        EXPECT_TRUE(window->GpsOn());
        QSerialPort set(pair.peer);
        EXPECT_TRUE(set.open(QIODevice::ReadWrite));
        const QByteArray marker = nmea(qPrintable(QStringLiteral("GPRMB,A,0.66,L,003,ROW%1,4917.24,N,12309.57,W,001.3,052.5,000.5,V").arg(session)));
        set.write(nmea(r.body) + marker);
        set.waitForBytesWritten(1000);
        EXPECT_TRUE(waitFor([&] { return monitor() && monitor()->lblwayname->text() == QStringLiteral("ROW%1").arg(session); }));
        QStringList shown = panel(r) + chart();
        if (!shared) {
            window->item("mnugpsdisplay")->trigger();
            shown << "monitor " + monitor()->lblspeed->text() + " kn " + monitor()->lblcourse->text();
        }
        set.close();
        answer = true;
        window->item(shared ? "mnuAISDisable" : "mnuPosGpsDisconnect")->trigger();
        EXPECT_FALSE(window->GpsOn() || window->AisOn());
        const QByteArray log = test::readFile(s.logPath(logName));
        shown << (log.contains(nmea(r.body)) ? "the log keeps the sentence" : "the log lost the sentence: " + QString::fromLatin1(log));
        return shown;
    };
    auto liveExpected = [&](const Row& r, bool shared) {
        QStringList e{r.fix ? "at the fix" : "no position", heading(r)};
        e << drawnAsSeen(r);
        if (!shared) {
            // The monitor's rows: dashes while there is no fix.
            const QString speed = !r.fix ? QStringLiteral("-.-") : *r.speed ? QString::fromLatin1(r.speed) : na;
            const QString course = !r.fix ? QStringLiteral("---") : *r.course ? QStringLiteral("%1").arg(r.course, 3, QLatin1Char('0')) : na;
            e << "monitor " + speed + " kn " + course;
        }
        e << "the log keeps the sentence";
        return e;
    };

    // ---- A log holding the row's sentence alone, read by every reader of a log.
    QStringList boat;
    QObject::connect(&s, &instruments::InstrumentService::fixChanged, window.get(), [&] {
        if (s.OwnBoatFixFlags[0] == -1 && (boat.isEmpty() || boat.last() != at(s.OwnBoatLatitude, s.OwnBoatLongitude)))
            boat << at(s.OwnBoatLatitude, s.OwnBoatLongitude);
    });
    auto track = [&] {
        QStringList out;
        for (size_t i = 1; i < s.TrackPoints.size(); ++i)
            out << "track " + at(s.TrackPoints[i].lat, s.TrackPoints[i].lon);
        out.removeDuplicates(); // a replay's first fix both starts the track and is appended
        return out;
    };
    auto replay = [&](const Row& r, bool ais) {
        boat.clear();
        messages.clear();
        EXPECT_TRUE(runWithDialog<instruments::FrmNMEAReplay>(ais ? "mnuAISReplay" : "mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText("Row");
            d.HScroll1->setValue(d.HScroll1->minimum());
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        EXPECT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
        QStringList shown;
        for (const QString& b : boat)
            shown << "boat " + b;
        shown << track() << panel(r)[1] << chart();
        window->item(ais ? "mnuAISReplayHalt" : "mnuGPSReplayHalt")->trigger();
        return shown;
    };
    auto replayExpected = [&](const Row& r) {
        QStringList e;
        if (r.fix)
            e << "boat " + place << "track " + place;
        return e << heading(r) << drawnAsSeen(r);
    };
    auto trackSelect = [&](bool table) {
        QStringList shown;
        EXPECT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [&](instruments::FrmTrackSelect& d) {
            clickLine(d.trackFileBox, "Row.nmea");
            (table ? d.optTable : d.OptTrack)->setChecked(true);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        if (!table)
            return track();
        if (auto* rows = window->findChild<instruments::FrmHistTrack*>("frmhisttrack")) {
            for (int i = 0; i < rows->List1->count(); ++i)
                shown << rows->List1->item(i)->text();
            QTest::mouseClick(rows->cmdExit, Qt::LeftButton);
        }
        return shown;
    };
    const QString earth = folders->documents() + "/CorvaneVexa/Google Earth";
    auto exported = [&](bool pane) {
        QFile::remove(earth + "/Row.kml");
        QStringList shown;
        test::withModals([&] { window->item("mnuGoogleTrackExport")->trigger(); }, [&](QWidget* w) {
            auto* d = qobject_cast<FrmGoogleTrackSelect*>(w);
            if (!d)
                return;
            clickLine(d->fillist, "Row.nmea");
            shown = d->paneRows();
            d->txtFileName->setText("Row");
            QTest::mouseClick(d->Save, Qt::LeftButton);
            d->reject();
        });
        if (pane)
            return shown;
        shown.clear();
        QFile kml(earth + "/Row.kml");
        if (!kml.open(QIODevice::ReadOnly))
            return shown;
        QXmlStreamReader xml(&kml);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("coordinates"))
                for (const QString& p : xml.readElementText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                    shown << at(p.split(',').value(1).toFloat(), p.split(',').value(0).toFloat());
        return shown;
    };
    // The readers of a log read RMC; a log of GLL alone is a track only to the replay.
    auto rmcFix = [](const Row& r) { return r.fix && !r.gll; };
    auto sentDate = [&](const Row& r) { return QString(r.body).contains("2208-1") ? QString() : gpsDate; };

    const struct Reader {
        const char* name;
        std::function<QStringList(const Row&)> shown, expected;
    } readers[] = {
        {kFixReaders[0], [&](const Row& r) { return live(r, false); },
         [&](const Row& r) { return liveExpected(r, false); }},
        {kFixReaders[1], [&](const Row& r) { return live(r, true); },
         [&](const Row& r) { return liveExpected(r, true); }},
        {kFixReaders[2], [&](const Row& r) { return replay(r, false); }, replayExpected},
        {kFixReaders[3], [&](const Row& r) { return replay(r, true); }, replayExpected},
        {kFixReaders[4], [&](const Row&) { return trackSelect(false); },
         [&](const Row& r) { return rmcFix(r) ? QStringList{"track " + place} : QStringList{}; }},
        {kFixReaders[5], [&](const Row&) { return trackSelect(true); },
         [&](const Row& r) {
             const QString date = sentDate(r).isEmpty() ? QStringLiteral("Not available") : sentDate(r);
             return rmcFix(r) ? QStringList{place + ",10:15:00," + date} : QStringList{};
         }},
        {kFixReaders[6], [&](const Row&) { return exported(true); },
         [&](const Row& r) {
             return rmcFix(r) ? QStringList{"51.02.0000N ,001.15.000E ,10:15 ," + sentDate(r)} : QStringList{};
         }},
        {kFixReaders[7], [&](const Row&) { return exported(false); },
         [&](const Row& r) { return rmcFix(r) ? QStringList{place, place, place} : QStringList{}; }},
    };
    // Every reader the register names (each reader above takes its own).
    ASSERT_EQ(std::size(readers), std::size(kFixReaders));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Row.nmea", nmea(r.body)));
        for (const Reader& reader : readers) {
            SCOPED_TRACE(reader.name);
            messages.clear();
            const QStringList shown = reader.shown(r);
            EXPECT_EQ(shown.join(" | ").toStdString(), reader.expected(r).join(" | ").toStdString())
                << "messages: " << messages.join(" | ").toStdString();
        }
    }
    Config.CombinedGPSAISPort = 0;
}

// A damaged settings file (cut to 100 bytes while the program runs) is reported when the
// instrument settings are saved, and what is saved is the settings in use, not defaults.
TEST_F(InstrumentsWiringTest, ADamagedSettingsFileIsReportedAndTheSettingsInUseAreSaved)
{
    ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) {
        c.BoatSpeed = 6.5f;
        c.HomePortIndex = 12;
    }));
    {
        QFile cfg(ConfigFilePath());
        ASSERT_TRUE(cfg.resize(100));
    }
    messages.clear();
    ASSERT_TRUE(runWithDialog<instruments::FrmAISGPSConfig>("mnuGPSAISConfig", [](instruments::FrmAISGPSConfig& d) {
        d.chkGPSThroAIS->setChecked(false);
        QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
    }));
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(ConfigFilePath()))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("damaged")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("100 bytes")) << messages[0].toStdString();
    EXPECT_EQ(Config.BoatSpeed, 6.5f);
    EXPECT_EQ(Config.HomePortIndex, 12);
    EXPECT_EQ(QFileInfo(ConfigFilePath()).size(), 3380);
    ConfigRecord saved;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), saved));
    EXPECT_EQ(saved.BoatSpeed, 6.5f);
    EXPECT_EQ(saved.HomePortIndex, 12);
}

// The track name window, which no command shows, opened on the program's instruments: its keys,
// its refusals, and the GPS menu it readies on OK and turns off on Cancel.
TEST_F(InstrumentsWiringTest, TheTrackNameWindowReadiesTheGpsMenuOnOkAndTurnsItOffOnCancel)
{
    instruments::InstrumentService& s = parts.instruments;
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/trak2612.dec", QByteArray(64, '\0')));
    const QStringList gpsItems = {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay",
                                  "mnuGPSCentre"};
    auto open = [&] {
        auto* d = new instruments::FrmNewGPSTrackName(s, window.get());
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        return QPointer<instruments::FrmNewGPSTrackName>(d);
    };

    QPointer<instruments::FrmNewGPSTrackName> d = open();
    EXPECT_EQ(d->windowTitle(), QString("Select track name"));
    EXPECT_EQ(d->txtNewTrackName->text(), DefaultTrackFileName());
    QStringList listed;
    for (int i = 0; i < d->trackFileBox->count(); ++i)
        listed << d->trackFileBox->item(i)->text();
    EXPECT_TRUE(listed.contains("trak2612.dec")) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains("Sample Passage.nmea")) << listed.join(", ").toStdString(); // "*.*": every file

    // Typed keys: a point, a slash and the other dropped keys never reach the box.
    d->txtNewTrackName->clear();
    QTest::keyClicks(d->txtNewTrackName, "dover.trk/*?");
    EXPECT_EQ(d->txtNewTrackName->text(), QString("dovertrk"));
    const struct {
        const char* text; // as pasted
        const char* message;
    } refused[] = {
        {"  ", "Enter a name and then click the OK button"},
        {"dovertrk", "Track name invalid"},
        {".trk", "Track name invalid"},
        {"../dover.trk", "Track name invalid"},
        {"abc.tr", "Track name must end with '.jan, feb, mar' etc or '.trk' \r\nplease correct and press OK or Cancel"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        messages.clear();
        d->txtNewTrackName->setText(r.text);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{r.message});
        ASSERT_TRUE(d && d->isVisible());
    }
    EXPECT_FALSE(enabled("mnuPosGpsDisconnect"));

    // A picked file, OK: the track file named, the GPS items on and GPS Enable off.
    messages.clear();
    const auto picked = d->trackFileBox->findItems("trak2612.dec", Qt::MatchExactly);
    ASSERT_EQ(picked.size(), 1);
    QTest::mouseClick(d->trackFileBox->viewport(), Qt::LeftButton, {},
                      d->trackFileBox->visualItemRect(picked[0]).center());
    EXPECT_EQ(d->txtNewTrackName->text(), QString("trak2612.dec"));
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(d);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(s.HistoricTrackFile, s.tracksFolder() + "/trak2612.dec");
    for (const QString& item : gpsItems)
        EXPECT_TRUE(window->item(item)->isEnabled()) << item.toStdString();
    EXPECT_FALSE(enabled("mnuGPSattach"));

    // Ending in ".xtrk" passes: only the last three characters count.
    d = open();
    d->txtNewTrackName->setText("abc.xtrk");
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(d);
    EXPECT_EQ(s.HistoricTrackFile, s.tracksFolder() + "/abc.xtrk");

    // Cancel turns the five items off.
    d = open();
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(d);
    for (const QString& item : gpsItems)
        EXPECT_FALSE(window->item(item)->isEnabled()) << item.toStdString();
}

} // namespace

TEST_F(InstrumentsWiringTest, DeleteHistoricalTrackListsTheTracksFolder)
{
    EXPECT_TRUE(enabled("mnuFileDelTrack"));
    QStringList listed;
    ASSERT_TRUE(runWithDialog<instruments::FrmTrackDelete>("mnuFileDelTrack", [&](instruments::FrmTrackDelete& d) {
        for (int i = 0; i < d.chtFileBox->count(); ++i)
            listed << d.chtFileBox->item(i)->text();
    }));
    EXPECT_TRUE(listed.contains(QStringLiteral("Sample Passage.nmea"))) << listed.join(", ").toStdString();
}

namespace {

// Typed into an editable box as a person types: the box has the keyboard, the old text is
// selected and deleted first.
void typeIntoBox(QComboBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

} // namespace

// Configuration > Instruments: every number the window stores, typed into its box. A value just
// outside its field's range is refused with a line naming the box and the settings file keeps
// its bytes; a value at either end is stored and shows again when the window is opened anew
// (what the settings reader takes back).
TEST_F(InstrumentsWiringTest, TheInstrumentSettingsStoreOnlyValuesTheirReaderTakesBack)
{
    using instruments::FrmAISGPSConfig;
    struct Row {
        const char* box; // its label, as the refusal names it
        QComboBox* FrmAISGPSConfig::*combo;
        std::function<double(const ConfigRecord&)> field;
        std::vector<const char*> outside;
        const char* low;
        double lowStored;
        const char* high;
        double highStored;
    };
    const Row rows[] = {
        {"GPS Port No", &FrmAISGPSConfig::cmbGPSPort, [](const ConfigRecord& c) { return double(c.GPSPortIndex); },
         {"0", "258"}, "1", 0, "257", 256},
        {"AIS Port No", &FrmAISGPSConfig::cmbAISPort, [](const ConfigRecord& c) { return double(c.AISPortIndex); },
         {"0", "258"}, "1", 0, "257", 256},
        {"CPA Alarm Range(nm)", &FrmAISGPSConfig::cmbCPAAlarm,
         [](const ConfigRecord& c) { return double(c.CPAAlarmRange); }, {"-0.01", "1000.01", "abc"}, "0", 0, "1000",
         1000},
        {"Only show vessels speed exceeding (kn)", &FrmAISGPSConfig::cmbAISSpeed,
         [](const ConfigRecord& c) { return double(c.MinAISSpeed); }, {"100.1"}, "0", 0, "100", 100},
        {"Boat Icon Outline Line Width", &FrmAISGPSConfig::cmbBoatLineWidth,
         [](const ConfigRecord& c) { return double(c.BoatLineWidth); }, {"-1", "51", "2.5"}, "0", 0, "50", 50},
        {"Boat Heading Vector Length (nm)", &FrmAISGPSConfig::cmbAheadVector,
         [](const ConfigRecord& c) { return double(c.HeadingVectorLength); }, {"1000.5"}, "0", 0, "1000", 1000},
        {"Boat Ahead Plot Interval (Six intervals are plotted)", &FrmAISGPSConfig::cmbAheadIntervals,
         [](const ConfigRecord& c) { return double(c.AheadIntervalMinutes); }, {"1441", "2000"}, "0", 0, "1440",
         1440},
        {"Horizon", &FrmAISGPSConfig::cmbHorizion, [](const ConfigRecord& c) { return double(c.HorizonRange); },
         {"-1", "1000.1"}, "0", 0, "1000", 1000},
        {"Vhf Range", &FrmAISGPSConfig::cmbVHFRange, [](const ConfigRecord& c) { return double(c.VHFRange); },
         {"1e9", "1000.1"}, "0", 0, "1000", 1000},
        {"Radar Range", &FrmAISGPSConfig::cmbRadarRange, [](const ConfigRecord& c) { return double(c.RadarRange); },
         {"-0.5", "1001"}, "0", 0, "1000", 1000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        for (const char* value : r.outside) {
            SCOPED_TRACE(value);
            const QByteArray before = test::readFile(ConfigFilePath());
            const ConfigRecord liveBefore = Config;
            QString shown;
            QStringList said;
            bool stayedOpen = false;
            ASSERT_TRUE(runWithDialog<FrmAISGPSConfig>("mnuGPSAISConfig", [&](FrmAISGPSConfig& d) {
                typeIntoBox(d.*r.combo, value);
                shown = (d.*r.combo)->currentText();
                messages.clear();
                QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
                said = messages;
                stayedOpen = d.isVisible();
            }));
            ASSERT_EQ(shown, QString(value));
            ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
            EXPECT_TRUE(said[0].startsWith("Nothing has been changed. Please correct:\n")) << said[0].toStdString();
            EXPECT_TRUE(said[0].contains(QStringLiteral("\n%1 \"%2\": ").arg(r.box, value))) << said[0].toStdString();
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(test::readFile(ConfigFilePath()), before);
            EXPECT_EQ(packConfig(Config), packConfig(liveBefore));
        }
        for (const auto& [value, stored] : {std::pair{r.low, r.lowStored}, std::pair{r.high, r.highStored}}) {
            SCOPED_TRACE(value);
            bool closed = false;
            ASSERT_TRUE(runWithDialog<FrmAISGPSConfig>("mnuGPSAISConfig", [&](FrmAISGPSConfig& d) {
                typeIntoBox(d.*r.combo, value);
                messages.clear();
                QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
                closed = !d.isVisible();
            }));
            EXPECT_TRUE(closed);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            ConfigRecord file;
            ASSERT_TRUE(readConfigFile(ConfigFilePath(), file));
            EXPECT_EQ(r.field(file), stored);
            EXPECT_EQ(r.field(Config), stored);
            QString again;
            ASSERT_TRUE(runWithDialog<FrmAISGPSConfig>("mnuGPSAISConfig", [&](FrmAISGPSConfig& d) {
                again = (d.*r.combo)->currentText();
            }));
            EXPECT_EQ(again, QString(value));
        }
    }
}

// The boxes that take digits only (and a point where a fraction makes sense) drop any other key
// with a beep as it is typed: "1.x5" becomes 1.5, never the 1 in front of the x.
TEST_F(InstrumentsWiringTest, TheInstrumentSettingsBoxesDropKeysThatMakeNoNumber)
{
    using instruments::FrmAISGPSConfig;
    int beeps = 0;
    const BeepHandler oldBeep = setBeepHandler([&] { ++beeps; });
    const struct {
        QComboBox* FrmAISGPSConfig::*combo;
        const char* typed;
        const char* kept;
        int dropped;
    } cases[] = {
        {&FrmAISGPSConfig::cmbAISSpeed, "1.x5", "1.5", 1},
        // (A "," reaches the box in every locale, for OK to refuse by name: CommaTypedBoxes.)
        {&FrmAISGPSConfig::cmbAheadVector, "2x5e1", "251", 2},
        {&FrmAISGPSConfig::cmbAheadIntervals, "3.0", "30", 1},
        {&FrmAISGPSConfig::cmbGPSPort, "-4", "4", 1},
        {&FrmAISGPSConfig::cmbAISPort, "6a", "6", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        QString shown;
        ASSERT_TRUE(runWithDialog<FrmAISGPSConfig>("mnuGPSAISConfig", [&](FrmAISGPSConfig& d) {
            typeIntoBox(d.*c.combo, c.typed);
            shown = (d.*c.combo)->currentText();
            QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
        }));
        EXPECT_EQ(shown, QString(c.kept));
        EXPECT_EQ(beeps, c.dropped);
    }
    EXPECT_FLOAT_EQ(Config.MinAISSpeed, 1.5f);
    EXPECT_FLOAT_EQ(Config.HeadingVectorLength, 251.0f);
    EXPECT_FLOAT_EQ(Config.AheadIntervalMinutes, 30.0f);
    setBeepHandler(oldBeep);
}

// GPS Enable with recording ticked and a log name of blanks only: refused with a message, the
// window stays open; nothing is recorded and the link does not start.
TEST_F(InstrumentsWiringTest, ABlankLogNameIsRefusedAndNothingIsRecorded)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = -1;
    const QStringList tracksBefore = QDir(parts.instruments.tracksFolder()).entryList(QDir::Files);
    QStringList said;
    bool stayedOpen = false, recordingTicked = false;
    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuGPSattach", [&](instruments::FrmGPSLog& d) {
        recordingTicked = d.chkNmeaLogOn->isChecked();
        d.txtFileName->selectAll();
        QTest::keyClick(d.txtFileName, Qt::Key_Backspace);
        QTest::keyClicks(d.txtFileName, "   ");
        messages.clear();
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        said = messages;
        stayedOpen = d.isVisible();
    }));
    EXPECT_TRUE(recordingTicked);
    EXPECT_EQ(said, QStringList{"Enter a name for the log file, or click on an existing file."});
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(window->GpsOn());
    EXPECT_EQ(parts.instruments.DataLoggingOn, 0);
    EXPECT_TRUE(enabled("mnuGPSattach"));
    EXPECT_FALSE(enabled("mnuStopGPSDataLog"));
    EXPECT_FALSE(parts.serial.isOpen(3));
    EXPECT_EQ(QDir(parts.instruments.tracksFolder()).entryList(QDir::Files), tracksBefore);
}

// With the GPS on, recording stopped: Start Data Recording, then Cancel. Opening the window
// resumes nothing, Cancel leaves Start enabled and Stop disabled, and no log grows.
TEST_F(InstrumentsWiringTest, ACancelledStartOfRecordingRecordsNothing)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = -1;
    Config.LogIntervalSeconds = 1;
    instruments::InstrumentService& s = parts.instruments;
    enableGps("FirstLeg");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    int second = 0;
    auto sendFix = [&] {
        far.write(nmea(QStringLiteral("GPRMC,1015%1,A,5101.200,N,00125.300,E,5.5,045.0,140626,,")
                           .arg(second++ % 60, 2, 10, QLatin1Char('0'))
                           .toLatin1()
                           .constData()));
        far.waitForBytesWritten(1000);
    };
    const QString firstLog = s.tracksFolder() + "/FirstLeg.nmea";
    sendFix();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(firstLog); }, 5000));
    messages.clear();
    window->item("mnuStopGPSDataLog")->trigger();
    EXPECT_EQ(messages, QStringList{"Data logging stopped"});
    const QByteArray recorded = test::readFile(firstLog);

    bool recordingWhileOpen = true;
    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuLogGPS", [&](instruments::FrmGPSLog& d) {
        EXPECT_TRUE(d.chkNmeaLogOn->isChecked()); // the setting, shown
        d.txtFileName->setText("SecondLeg");
        // Fixes arrive and the recording interval passes while the window is open.
        for (int i = 0; i < 4; ++i) {
            sendFix();
            QTest::qWait(400);
        }
        recordingWhileOpen = s.DataLoggingOn == -1;
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    }));
    EXPECT_FALSE(recordingWhileOpen);
    EXPECT_EQ(s.DataLoggingOn, 0);
    EXPECT_TRUE(enabled("mnuLogGPS"));
    EXPECT_FALSE(enabled("mnuStopGPSDataLog"));
    for (int i = 0; i < 4; ++i) {
        sendFix();
        QTest::qWait(400);
    }
    EXPECT_EQ(test::readFile(firstLog), recorded);
    EXPECT_FALSE(QFile::exists(s.tracksFolder() + "/SecondLeg.nmea"));
    window->item("mnuPosGpsDisconnect")->trigger();
}

// A replay is refused while a live link runs, naming the link, and its items are disabled; a
// link is refused while a replay runs. Replayed and live fixes never mix.
TEST_F(InstrumentsWiringTest, AReplayAndALiveLinkNeverRunTogether)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair gpsPair, aisPair(QStringLiteral("ais"));
    ASSERT_TRUE(gpsPair.ready() && aisPair.ready());
    parts.serial.setPortPath(3, gpsPair.link);
    parts.serial.setPortPath(5, aisPair.link);
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    Config.AISPortIndex = 5;
    Config.AISBaudCode = 7;
    Config.CombinedGPSAISPort = 0;
    Config.DataLogging = 0;
    instruments::InstrumentService& s = parts.instruments;

    auto replayRefused = [&](const char* item, const char* link) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(enabled(item));
        // Reached all the same (a stale menu): refused before the replay window opens.
        window->item(item)->setEnabled(true);
        messages.clear();
        EXPECT_FALSE(runWithDialog<instruments::FrmNMEAReplay>(item, [](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText("Sample Passage");
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        EXPECT_FALSE(window->LogReplayRunning());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("A log cannot be replayed while %1 reception is on").arg(link)))
            << messages[0].toStdString();
    };

    enableGps("LiveGps");
    ASSERT_TRUE(window->GpsOn());
    replayRefused("mnuAISReplay", "GPS");
    replayRefused("mnuGPSReplay", "GPS");
    window->item("mnuPosGpsDisconnect")->trigger();
    EXPECT_TRUE(enabled("mnuGPSReplay"));
    EXPECT_TRUE(enabled("mnuAISReplay"));

    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [](instruments::FrmGPSLog& d) {
        d.txtFileName->setText("LiveAis");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(window->AisOn());
    replayRefused("mnuGPSReplay", "AIS");
    replayRefused("mnuAISReplay", "AIS");
    answer = true;
    window->item("mnuAISDisable")->trigger();
    EXPECT_TRUE(enabled("mnuGPSReplay"));
    EXPECT_TRUE(enabled("mnuAISReplay"));

    // A replay runs: neither link starts, and its window does not open.
    ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuAISReplay", [](instruments::FrmNMEAReplay& d) {
        d.txtFileName->setText("Sample Passage");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(window->LogReplayRunning());
    EXPECT_FALSE(enabled("mnuGPSReplay"));
    for (const char* item : {"mnuGPSattach", "mnuAISEnable"}) {
        SCOPED_TRACE(item);
        messages.clear();
        EXPECT_FALSE(runWithDialog<instruments::FrmGPSLog>(item, [](instruments::FrmGPSLog& d) {
            d.txtFileName->setText("Mixed");
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains("cannot start while a log replay runs")) << messages[0].toStdString();
    }
    EXPECT_FALSE(window->GpsOn());
    EXPECT_FALSE(window->AisOn());
    EXPECT_FALSE(parts.serial.isOpen(5)); // (GPS Disable leaves the GPS port open, as ever)
    window->item("mnuAISReplayHalt")->trigger();
    EXPECT_TRUE(enabled("mnuGPSReplay"));
    EXPECT_TRUE(enabled("mnuAISReplay"));
    // The halted replay's last fix is not shown as current.
    EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
    EXPECT_TRUE(window->gpsLabel()->text().isEmpty()) << window->gpsLabel()->text().toStdString();
}

// GPS Disable empties what the GPS fed: the GPS panel and every row of the monitor, the steering
// rows of an RMB among them. Enabled again with RMC only, the monitor shows no old destination.
// A fix without speed and course says they are not available, never 0.
TEST_F(InstrumentsWiringTest, GpsDisableEmptiesWhatItFedAndMissingFiguresAreNotAvailable)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = 0;
    instruments::InstrumentService& s = parts.instruments;
    enableGps("Monitor");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(nmea("GPRMC,101500,A,5103.000,N,00130.000,E,5.5,120.0,140626,,"));
    far.write(nmea("GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V"));
    far.waitForBytesWritten(1000);
    window->item("mnugpsdisplay")->trigger();
    auto* monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
    ASSERT_TRUE(monitor);
    ASSERT_TRUE(waitFor([&] { return monitor->lblxte->text() == "0.66" && !monitor->lbllat->text().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("Heading 120"); }))
        << window->gpsLabel()->text().toStdString();
    EXPECT_EQ(monitor->lblsteerdir->text(), QString("Port"));
    EXPECT_EQ(monitor->lblwaydist->text(), QString("001.3"));

    window->item("mnuPosGpsDisconnect")->trigger();
    EXPECT_TRUE(window->gpsLabel()->text().isEmpty()) << window->gpsLabel()->text().toStdString();
    EXPECT_FALSE(monitor->isVisible());
    for (QLabel* l : std::initializer_list<QLabel*>{monitor->lbllat, monitor->lbllong, monitor->lblcourse, monitor->lblspeed,
                                                     monitor->lblxte, monitor->lblsteerdir, monitor->lblwaydist,
                                                     monitor->lblwayname})
        EXPECT_TRUE(l->text().isEmpty()) << l->text().toStdString();
    EXPECT_TRUE(monitor->txtNMEA->toPlainText().isEmpty());

    // On again, with RMC only, and a fix that sends neither speed nor course.
    enableGps("Monitor");
    ASSERT_TRUE(window->GpsOn());
    far.write(nmea("GPRMC,101600,A,5103.100,N,00130.100,E,,,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return s.OwnBoatFixFlags[0] == -1 && !monitor->lbllat->text().isEmpty(); }));
    window->item("mnugpsdisplay")->trigger();
    QTest::qWait(20);
    EXPECT_FALSE(monitor->waypointBlockShown());
    for (QLabel* l : std::initializer_list<QLabel*>{monitor->lblxte, monitor->lblsteerdir, monitor->lblwaydist, monitor->lblwayname})
        EXPECT_TRUE(l->text().isEmpty()) << l->text().toStdString();
    EXPECT_EQ(monitor->lblcourse->text(), NotAvailableText());
    EXPECT_EQ(monitor->lblspeed->text(), NotAvailableText());
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("Heading"); }))
        << window->gpsLabel()->text().toStdString();
    EXPECT_TRUE(window->gpsLabel()->text().contains(
        QStringLiteral("Heading %1 @ %1").arg(NotAvailableText())))
        << window->gpsLabel()->text().toStdString();
    EXPECT_FALSE(window->gpsLabel()->text().contains("0 Kn")) << window->gpsLabel()->text().toStdString();
    window->item("mnuPosGpsDisconnect")->trigger();
}

// Every figure that came from the fix says it is not current once the fix is gone, in the monitor
// and on the GPS panel: the fix rows, and the steering rows of the set's RMB (the set works them
// out from its own fix), also when its RMBs keep coming with new figures. The destination stays.
// A good fix and an RMB bring the figures back. The fix ages on the instruments' own clock, moved
// on here by the test, not by waiting.
TEST_F(InstrumentsWiringTest, TheMonitorShowsNoFigureOfAFixThatIsGone)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = 0;
    instruments::InstrumentService& s = parts.instruments;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 clockAhead = 0;
    s.setClock([] { return QDateTime::currentDateTime(); }, [&] { return sinceStart.elapsed() + clockAhead; });
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    auto send = [&](const QByteArray& text) {
        far.write(text);
        far.waitForBytesWritten(1000);
    };
    const QByteArray goodFix = nmea("GPRMC,101500,A,5103.000,N,00130.000,E,5.5,120.0,140626,,");
    const QByteArray steering = nmea("GPRMB,A,0.05,R,START,DEST,5030.000,N,00100.000,W,2.5,117.0,5.0,V");
    const char* warning = "GPRMC,101501,V,5103.010,N,00130.000,E,5.5,120.0,140626,,";
    // New steering figures from a set whose fix is gone.
    const char* laterSteering = "GPRMB,A,0.07,L,START,DEST,5030.000,N,00100.000,W,2.4,118.0,5.0,V";
    struct Case {
        const char* why;
        bool silent; // nothing good for longer than a fix lives
        std::vector<const char*> after;
    };
    const Case cases[] = {
        {"the receiver falls silent", true, {}},
        {"the receiver falls silent, the set's RMBs go on", true, {laterSteering}},
        {"a warning RMC", false, {warning}},
        {"a warning RMC, the set's RMB after it", false, {warning, laterSteering}},
    };
    auto* monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
    // Whether a label is drawn in a colour (the steer row's green or red) rather than in the
    // window's grey and black, as the monitor shows it.
    auto drawnInColour = [](QLabel* label) {
        QTest::qWait(20); // the rows just shown laid out
        const QImage shot = label->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                if (std::max({p.red(), p.green(), p.blue()}) - std::min({p.red(), p.green(), p.blue()}) > 100)
                    return true;
            }
        return false;
    };
    auto current = [&] {
        return monitor && monitor->lblxte->text() == "0.05" && monitor->lbllat->text() != "No fix"
               && !monitor->lbllat->text().isEmpty() && window->gpsLabel()->text().contains("Waypt (DEST)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        enableGps("Monitor");
        ASSERT_TRUE(window->GpsOn());
        send(goodFix + steering);
        monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
        ASSERT_TRUE(monitor);
        ASSERT_TRUE(waitFor(current, 10000)) << window->gpsLabel()->text().toStdString();
        // Opened once the set has named its destination: the steering rows are shown.
        window->item("mnugpsdisplay")->trigger();
        ASSERT_TRUE(monitor->isVisible());
        ASSERT_TRUE(monitor->waypointBlockShown());
        EXPECT_EQ(monitor->lblsteerdir->text(), QString("Stbd"));
        EXPECT_TRUE(drawnInColour(monitor->lblsteerdir)) << "Stbd in green";
        EXPECT_EQ(monitor->lblwaydist->text(), QString("2.5"));
        EXPECT_EQ(monitor->lblwaybearing->text(), QString("117.0"));

        if (c.silent)
            clockAhead += instruments::InstrumentService::kFixMaxAgeMs + 1000;
        QByteArray text;
        for (const char* body : c.after)
            text += nmea(body);
        send(text);
        const QString last = c.after.empty() ? QString() : QString::fromLatin1(c.after.back());
        ASSERT_TRUE(waitFor([&] {
            return monitor->lbllat->text() == "No fix" && monitor->txtNMEA->toPlainText().contains(last);
        }, 10000)) << monitor->lbllat->text().toStdString();
        const std::pair<QLabel*, const char*> rows[] = {
            {monitor->lbllat, "No fix"}, {monitor->lbllong, ""},        {monitor->lblcourse, "---"},
            {monitor->lblspeed, "-.-"},  {monitor->lblxte, "-.--"},     {monitor->lblsteerdir, "---"},
            {monitor->lblwaydist, "-.-"}, {monitor->lblwaybearing, "---.-"}, {monitor->lblwayname, "DEST"},
        };
        for (const auto& [label, text] : rows)
            EXPECT_EQ(label->text().toStdString(), std::string(text));
        // The dashes say nothing of a side to steer: not in the green or red of the fix that went.
        EXPECT_FALSE(drawnInColour(monitor->lblsteerdir));
        EXPECT_TRUE(monitor->isVisible());
        EXPECT_TRUE(monitor->waypointBlockShown());
        // The GPS panel as the pointer moving over the chart writes it again.
        QWidget* chart = window->chartPane()->oGdViewer()->viewport();
        QTest::mouseMove(chart, QPoint(chart->width() / 2, chart->height() / 2));
        QTest::mouseMove(chart, QPoint(chart->width() / 2 + 3, chart->height() / 2 + 3));
        const QString panel = window->gpsLabel()->text();
        EXPECT_TRUE(panel.contains("No fix")) << panel.toStdString();
        EXPECT_FALSE(panel.contains("Waypt")) << panel.toStdString();
        EXPECT_FALSE(panel.contains("Heading")) << panel.toStdString();

        // The receiver and the set are back.
        send(goodFix + steering);
        EXPECT_TRUE(waitFor(current, 10000)) << window->gpsLabel()->text().toStdString();
        EXPECT_EQ(monitor->lblsteerdir->text(), QString("Stbd"));
        window->item("mnuPosGpsDisconnect")->trigger();
    }
}

// One ageing for every fix, live or replayed, read by every reader. A fix is where the boat is
// for as long as a fix lives on the program's clock, whatever brought it: a live link, or a
// replay, also once the replay has reached its log's end and reads no more (no timer of its own
// runs then). Each row is a reader as a person reads it, with the fix just come and once it has
// aged (the clock moved on by the test, not by waiting): what showed the fix then shows it is
// not available, and a reader that never shows that source's fix (the calculation windows' GPS
// rows and the MOB mark take the live GPS only) shows none of it either way. The set's RMB comes
// before the fix ages, so the panel's waypoint line is one of the figures that must go.
//
// Each source is read twice: once at the moment the fix has aged, by the readers that ask as
// they read (the pointer moved, a window opened, the chart drawn again); once an ageing period
// later, by the readers that nobody prompts (the GPS panel with the pointer still, the chart as
// it last drew itself): those the program itself must have told, with no link running for a
// replay at its log's end.
TEST_F(InstrumentsWiringTest, AFixThatHasAgedIsNotAvailableInEveryReader)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 clockAhead = 0;
    s.setClock([] { return QDateTime::currentDateTime(); }, [&] { return sinceStart.elapsed() + clockAhead; });
    // A route, for Calculate Course for Route; its start is not where the fixes are.
    const float routeStartLat = 50.95f;
    ASSERT_NO_FATAL_FAILURE(setRoute({{routeStartLat, 1.35f, "Varne"}, {50.90f, 1.42f, "Ridge"}}));
    MOBActive = 0;
    MOBLat = MOBLon = 0;
    const auto noMark = qScopeGuard([] {
        MOBActive = 0;
        MOBLat = MOBLon = 0;
    });
    // Every fix is here, heading 090 at 6 knots.
    const float fixLat = 51.1f, fixLon = 1.407f;
    const QByteArray fix = nmea("GPRMC,101500,A,5106.00,N,00124.42,E,6.0,090.0,140626,,");
    // The set steering for Dover's harbour: "Waypt (DOVERH) 2.5M@123°T" on the GPS panel.
    const QByteArray steering = nmea("GPRMB,A,0.05,R,START,DOVERH,5107.000,N,00119.000,E,2.5,123,5.0,V");
    QByteArray log = fix + steering;
    for (const char* target : {"!AIVDM,1,1,,A,13P80v@027P7K2:M?alHIVkn07T1,0*14",
                               "!AIVDM,1,1,,B,13aDoVh01fP5tipM5ueiO1An077h,0*34"})
        log += QByteArray(target) + "\r\n";
    log += nmea("GPRMC,101501,A,5106.00,N,00124.42,E,6.0,090.0,140626,,");
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Aged.nmea", log));
    // The chart's own paints, counted as it draws itself (the window shown, as a person sees it).
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } chartPaints;
    window->chartPane()->oGdViewer()->viewport()->installEventFilter(&chartPaints);
    const auto unwatch = qScopeGuard([&] { window->chartPane()->oGdViewer()->viewport()->removeEventFilter(&chartPaints); });
    int paintsWhenAged = 0;

    enum class Shown { Current, NotAvailable, None };
    auto named = [](Shown v) {
        return v == Shown::Current ? "the fix as current" : v == Shown::NotAvailable ? "not available" : "nothing";
    };
    // A reader's verdict and the text it showed.
    using Read = std::pair<Shown, QString>;
    // The calculation window `item` opened and read by `frame` (null: another window, closed).
    auto inWindow = [&](const char* item, const std::function<std::optional<Read>(QWidget*)>& frame) {
        Read seen{Shown::None, QStringLiteral("not opened")};
        test::withModals([&] { test::chooseMenuItem(*window, item); }, [&](QWidget* w) {
            if (const std::optional<Read> r = frame(w))
                seen = *r;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        return seen;
    };
    const QRegularExpression rangeAndBearing(QString::fromUtf8("\t\\d+\\.\\d nm @\\d\\d\\d°T$"));
    const QRegularExpression position(QStringLiteral("\t\\d\\d\\.\\d\\d\\.\\d\\d[NS]  \\d\\d\\d\\.\\d\\d\\.\\d\\d[EW]$"));
    // A calculation window's GPS row: `row` gives, in the window `item` opens, the row's first box
    // and its text (no box: another window); the fix as current, `noFix` once it is gone, or
    // nothing where the row is not shown.
    using Row = std::pair<QWidget*, QString>;
    auto gpsRow = [&](const char* item, const std::function<Row(QWidget*)>& row, const char* noFix) {
        return inWindow(item, [&](QWidget* w) -> std::optional<Read> {
            const auto [box, t] = row(w);
            if (!box)
                return std::nullopt;
            if (!box->isVisible())
                return Read{Shown::None, t};
            return Read{t.startsWith("51.06.00N") ? Shown::Current
                        : t.startsWith(noFix)     ? Shown::NotAvailable
                                                  : Shown::None,
                        t};
        });
    };
    struct Reader {
        const char* name;
        std::function<Read()> read;
        Shown replayed, live; // with the fix just come from each source
        bool unprompted = false; // read as it stands: what the program itself has shown
    };
    // The GPS panel's lines: the fix, its heading and the set's waypoint line while current;
    // "No fix" and none of the three once it has gone.
    auto gpsPanel = [] (const QString& t) {
        const Shown v = t.contains("51.06.00N") && t.contains("Heading") && t.contains("Waypt (DOVERH)")
                            ? Shown::Current
                        : t.contains("No fix") && !t.contains("Heading") && !t.contains("Waypt") ? Shown::NotAvailable
                                                                                                : Shown::None;
        return Read{v, t};
    };
    const Reader readers[] = {
        // Read first: the readers below move the pointer and draw the chart again.
        {"the GPS panel with the pointer still, as the fixes and their ageing left it",
         [&] { return gpsPanel(window->gpsLabel()->text()); }, Shown::Current, Shown::Current, true},
        {"the boat as the chart last drew itself (it draws again when the fix ages)",
         [&] {
             const int paints = chartPaints.paints;
             const int n = boatPixels();
             if (paints == paintsWhenAged)
                 return Read{Shown::Current, "the chart not drawn since the fix aged"};
             return Read{n > 0 ? Shown::Current : Shown::NotAvailable, QString::number(n) + " pixels of the boat"};
         },
         Shown::Current, Shown::Current, true},
        {"the GPS readout, as the mouse moving over the chart writes it",
         [&] {
             QWidget* chart = window->chartPane()->oGdViewer()->viewport();
             QTest::mouseMove(chart, QPoint(chart->width() / 2, chart->height() / 2));
             QTest::mouseMove(chart, QPoint(chart->width() / 2 + 3, chart->height() / 2 + 3));
             return gpsPanel(window->gpsLabel()->text());
         },
         Shown::Current, Shown::Current},
        {"the AIS target list",
         [&] {
             QStringList lines;
             QAction* list = window->item("mnuAISTargetList");
             if (list->isEnabled())
                 test::withModals([&] { list->trigger(); }, [&](QWidget* w) {
                     if (auto* d = qobject_cast<ais::FrmAISSummary*>(w))
                         for (int i = 0; i < d->lstAISTargets()->count(); ++i)
                             lines << d->lstAISTargets()->item(i)->text();
                     if (auto* d = qobject_cast<QDialog*>(w))
                         d->reject();
                 });
             auto every = [&](const QRegularExpression& e) {
                 return !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [&](const QString& l) {
                     return e.match(l).hasMatch();
                 });
             };
             const Shown v = every(rangeAndBearing) ? Shown::Current
                             : every(position)      ? Shown::NotAvailable
                                                    : Shown::None;
             return Read{v, lines.join(" | ")};
         },
         Shown::Current, Shown::None},
        {"the boat on the chart",
         [&] {
             window->chartPane()->LocatePoint(fixLat, fixLon);
             window->chartPane()->RedrawViewer();
             QTest::qWait(30);
             const int n = boatPixels();
             return Read{n > 0 ? Shown::Current : Shown::NotAvailable, QString::number(n) + " pixels of the boat"};
         },
         Shown::Current, Shown::Current},
        {"Calculate Course for Route's GPS row",
         [&] {
             return gpsRow("mnucalcrte", [](QWidget* w) {
                 auto* calc = qobject_cast<FrmCalcRoute*>(w);
                 return calc ? Row{calc->lblGPSPos, calc->lblGPSPos->text() + " " + calc->lblSOG->text()} : Row{};
             }, "No fix");
         },
         Shown::None, Shown::Current},
        {"the MOB window's GPS frame",
         [&] {
             return gpsRow("mnuCalcMOB", [](QWidget* w) {
                 auto* mob = qobject_cast<FrmCalcMOB*>(w);
                 return mob ? Row{mob->frmGPS, mob->txtgpsn->text() + " " + mob->txtgpsE->text() + " " + mob->lblSOG->text()}
                            : Row{};
             }, "No data");
         },
         Shown::None, Shown::Current},
        {"the MOB mark, set with the toolbar's MOB (at the boat; under a live link with no fix now at its "
         "last fix, its age said; else at the route's start)",
         [&] {
             answer = true;
             const qsizetype said = messages.size();
             window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "MOB")->index);
             const bool lastFixSaid = !messages.mid(said).filter("at the last GPS fix").isEmpty();
             const QString t = window->mobLabel()->text() + " | " + messages.mid(said).join(" | ");
             const Shown v = MOBActive != -1                                       ? Shown::None
                             : std::abs(MOBLat - fixLat) < 1e-4 && !lastFixSaid     ? Shown::Current
                             : std::abs(MOBLat - fixLat) < 1e-4                     ? Shown::NotAvailable
                             : std::abs(MOBLat - routeStartLat) < 1e-4            ? Shown::NotAvailable
                                                                                      : Shown::None;
             if (MOBActive == -1)
                 window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "MOB")->index);
             return Read{v, t};
         },
         Shown::NotAvailable, Shown::Current},
    };
    // `aged`: the clock has moved past the fix's life; `waited`: an ageing period has passed
    // since, so the unprompted readers are read too (before any other, which would prompt them).
    auto readAll = [&](bool live, bool aged, bool waited) {
        for (const Reader& r : readers) {
            if (aged && r.unprompted != waited)
                continue;
            SCOPED_TRACE(r.name);
            const Shown fresh = live ? r.live : r.replayed;
            const Shown expected = aged && fresh == Shown::Current ? Shown::NotAvailable : fresh;
            const auto [shown, text] = r.read();
            EXPECT_EQ(named(shown), std::string(named(expected))) << text.toStdString();
        }
    };
    auto age = [&](bool wait) {
        QTest::qWait(50); // what the fix drew is drawn
        paintsWhenAged = chartPaints.paints;
        clockAhead += instruments::InstrumentService::kFixMaxAgeMs + 1000;
        if (wait)
            QTest::qWait(3 * instruments::InstrumentService::kFixAgeCheckMs);
    };

    for (const bool waited : {false, true}) {
        SCOPED_TRACE(waited ? "read an ageing period after the fix aged" : "read as the fix ages");
        {
            SCOPED_TRACE("a replay at its log's end");
            ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuAISReplay", [](instruments::FrmNMEAReplay& d) {
                d.txtFileName->setText("Aged");
                d.HScroll1->setValue(d.HScroll1->minimum());
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            ASSERT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
            messages.clear();
            ASSERT_TRUE(s.ownFixCurrent());
            readAll(false, false, false);
            age(waited);
            readAll(false, true, waited);
            window->item("mnuAISReplayHalt")->trigger();
        }
        {
            SCOPED_TRACE("a live GPS link fallen silent");
            PtyPair pair;
            ASSERT_TRUE(pair.ready());
            receiveGpsFrom(pair);
            Config.DataLogging = 0;
            enableGps("Aged live");
            ASSERT_TRUE(window->GpsOn());
            QSerialPort far(pair.peer);
            ASSERT_TRUE(far.open(QIODevice::ReadWrite));
            far.write(fix + steering);
            far.waitForBytesWritten(1000);
            ASSERT_TRUE(waitFor([&] { return s.ownFixCurrent() && !s.GpsWaypointText.isEmpty(); }));
            readAll(true, false, false);
            age(waited);
            readAll(true, true, waited);
            window->item("mnuPosGpsDisconnect")->trigger();
        }
    }
}

// Every fix writes the GPS panel again by itself, whatever brought it: a replay from either menu
// or a live link on its own port or on the AIS port. The pointer is moved over the chart once,
// after the first fix, and then left still: the panel shows each later fix, its position and its
// heading, as the boat moves on.
TEST_F(InstrumentsWiringTest, EveryFixWritesTheGpsPanelWhateverBroughtIt)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    const QByteArray first = nmea("GPRMC,101500,A,5106.2510,N,00122.906,E,6.7,113.7,140626,,");
    const QByteArray second = nmea("GPRMC,102100,A,5105.6000,N,00124.950,E,6.5,114.2,140626,,");
    auto near = [&](float lat) { return std::abs(s.OwnBoatLatitude - lat) < 1e-4; };
    const float firstLat = 51 + 6.251f / 60, secondLat = 51 + 5.6f / 60;
    // The log: the first fix, lines that bring none, the second fix.
    QByteArray log = first;
    for (int i = 0; i < 8; ++i)
        log += nmea("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
    log += second;
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Panel.nmea", log));
    QWidget* chart = window->chartPane()->oGdViewer()->viewport();
    auto pointerMovedOnce = [&] {
        QTest::mouseMove(chart, QPoint(chart->width() / 2, chart->height() / 2));
        QTest::mouseMove(chart, QPoint(chart->width() / 2 + 3, chart->height() / 2 + 3));
    };
    auto panelShowsSecond = [&] {
        const QString t = window->gpsLabel()->text();
        return t.contains("51.05.6000N") && t.contains(QString::fromUtf8("Heading 114.2°T @ 6.5 Kn"));
    };

    for (const char* menu : {"mnuGPSReplay", "mnuAISReplay"}) {
        SCOPED_TRACE(std::string("a replay from ") + menu);
        messages.clear();
        ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>(menu, [](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText("Panel");
            d.HScroll1->setValue(d.HScroll1->maximum()); // a line every 150 ms
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        ASSERT_TRUE(waitFor([&] { return near(firstLat); }, 8000));
        pointerMovedOnce();
        ASSERT_TRUE(window->gpsLabel()->text().contains("51.06.2510N")) << window->gpsLabel()->text().toStdString();
        ASSERT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }, 8000));
        ASSERT_TRUE(near(secondLat));
        EXPECT_TRUE(panelShowsSecond()) << window->gpsLabel()->text().toStdString();
        window->item(std::string(menu) == "mnuGPSReplay" ? "mnuGPSReplayHalt" : "mnuAISReplayHalt")->trigger();
    }
    // Each fix sentence the program takes, live: RMC, and GLL from a set that sends no RMC (no
    // heading then: the panel shows the position).
    const QByteArray firstGll = nmea("GPGLL,5106.2510,N,00122.906,E,101500,A");
    const QByteArray secondGll = nmea("GPGLL,5105.6000,N,00124.950,E,102100,A");
    for (const char* sentence : {"RMC", "GLL"})
    for (const bool shared : {false, true}) {
        const bool gll = std::string(sentence) == "GLL";
        SCOPED_TRACE(std::string(shared ? "a live AIS/GPS link on one port" : "a live GPS link") + ", " + sentence + " fixes");
        PtyPair pair(QStringLiteral("panel"));
        ASSERT_TRUE(pair.ready());
        Config.DataLogging = 0;
        Config.CombinedGPSAISPort = shared ? -1 : 0;
        if (shared) {
            parts.serial.setPortPath(5, pair.link);
            Config.AISPortIndex = 5;
            ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>("mnuAISEnable", [&](instruments::FrmGPSLog& d) {
                d.txtFileName->setText("Panel live");
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
        } else {
            receiveGpsFrom(pair);
            enableGps("Panel live");
        }
        ASSERT_TRUE(window->GpsOn());
        QSerialPort set(pair.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
        set.write(gll ? firstGll : first);
        set.waitForBytesWritten(1000);
        ASSERT_TRUE(waitFor([&] { return near(firstLat); }, 8000));
        pointerMovedOnce();
        set.write(gll ? secondGll : second);
        set.waitForBytesWritten(1000);
        ASSERT_TRUE(waitFor([&] { return near(secondLat); }, 8000));
        // Written by the fix itself, before the instrument timer's next track point.
        EXPECT_TRUE(gll ? window->gpsLabel()->text().contains("51.05.60") : panelShowsSecond())
            << "the second " << sentence << " fix did not write the GPS panel: " << window->gpsLabel()->text().toStdString();
        set.close();
        answer = true;
        window->item(shared ? "mnuAISDisable" : "mnuPosGpsDisconnect")->trigger();
        ASSERT_FALSE(window->GpsOn() || window->AisOn());
    }
    Config.CombinedGPSAISPort = 0;
}

// The GPS type picked in the instrument settings is the rate the GPS port really opens at.
TEST_F(InstrumentsWiringTest, TheGpsTypePickedIsTheRateThePortOpensAt)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(3, pair.link);
    Config.DataLogging = 0;
    const struct {
        const char* type;
        int rate;
    } types[] = {{"Garmin (NMEA 0183)", 4800}, {"USB 9600 Baud", 9600}, {"USB 38400 Baud", 38400}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        ASSERT_TRUE(runWithDialog<instruments::FrmAISGPSConfig>("mnuGPSAISConfig", [&](instruments::FrmAISGPSConfig& d) {
            typeIntoBox(d.cmbGPSPort, "4");
            d.cmbGPSType->setCurrentIndex(d.cmbGPSType->findText(t.type));
            QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
        }));
        ASSERT_EQ(Config.GPSPortIndex, 3);
        enableGps("Rates");
        ASSERT_TRUE(window->GpsOn()) << messages.join(" | ").toStdString();
        EXPECT_EQ(PtyPair::lineRate(pair.link), t.rate);
        window->item("mnuPosGpsDisconnect")->trigger();
    }
}

// GPS and AIS Enable on a port picked in the window, other than the one the settings hold: the
// window tests and the command opens the port picked, never the stored one. Picked and working,
// the stored one gone: Test Port shows what arrives there, the link starts there and the
// settings file holds it. Picked and unplugged before OK,
// the stored one working: refused naming the port picked, nothing opened, the file as it was.
// Each row from a freshly started program.
struct PortPickedCase {
    const char* name;
    const char* item;
    int16_t ConfigRecord::*port;
    const char* receiver; // as the refusal names it
    bool pickedWorks;     // else the stored one works and the picked one is unplugged
};

void PrintTo(const PortPickedCase& c, std::ostream* os) { *os << c.name; }

class EnableWindowPort : public InstrumentsWiringTest, public ::testing::WithParamInterface<PortPickedCase> {};

TEST_P(EnableWindowPort, IsThePortPickedInIt)
{
    const PortPickedCase& c = GetParam();
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const int stored = 3, picked = 5; // COM4 and COM6
    PtyPair storedDevice(QStringLiteral("stored")), pickedDevice(QStringLiteral("picked"));
    ASSERT_TRUE(storedDevice.ready() && pickedDevice.ready());
    parts.serial.setPortPath(stored, c.pickedWorks ? QStringLiteral("/nonexistent/stored") : storedDevice.link);
    parts.serial.setPortPath(picked, pickedDevice.link);
    Config.*c.port = stored;
    Config.DataLogging = 0;
    const QByteArray fileBefore = test::readFile(ConfigFilePath());
    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>(c.item, [&](instruments::FrmGPSLog& d) {
        const int row = d.cmbGPSPort->findText(QString::number(picked + 1));
        ASSERT_GE(row, 0) << "COM" << picked + 1 << " is not listed";
        d.cmbGPSPort->setCurrentIndex(row);
        emit d.cmbGPSPort->activated(row);
        if (c.pickedWorks) {
            // Test Port, a line sent by the set on the port picked, Stop Test.
            QTest::mouseClick(d.cmdTest, Qt::LeftButton);
            QSerialPort set(pickedDevice.peer);
            ASSERT_TRUE(set.open(QIODevice::ReadWrite));
            set.write("$GPTXT,01,01,02,ON THE PORT PICKED*00\r\n");
            set.waitForBytesWritten(1000);
            EXPECT_TRUE(waitFor([&d] { return d.txtNMEA->toPlainText().contains("ON THE PORT PICKED"); }, 3000))
                << "Test Port did not show what arrives on COM" << picked + 1 << ", the port picked";
            QTest::mouseClick(d.cmdCancelTest, Qt::LeftButton);
        } else {
            pickedDevice.close();
        }
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    const bool gps = c.item == std::string("mnuGPSattach");
    const bool on = gps ? window->GpsOn() : window->AisOn();
    ConfigRecord after;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), after));
    if (c.pickedWorks) {
        EXPECT_TRUE(on && parts.serial.isOpen(picked))
            << "the link did not start on COM" << picked + 1 << ", the port picked: " << messages.join(" | ").toStdString();
        EXPECT_EQ(after.*c.port, picked) << "the settings file does not hold the port picked";
    } else {
        EXPECT_FALSE(on) << "the link started on the stored port, not on COM" << picked + 1 << ", the port picked";
        EXPECT_FALSE(parts.serial.isOpen(stored)) << "the stored port was opened";
        const QString said = QStringLiteral("The Comm Port %1 requested for the %2 does not exist or is in use.")
                                 .arg(picked + 1)
                                 .arg(QString::fromLatin1(c.receiver));
        EXPECT_EQ(messages.filter(said).size(), 1) << "not refused for the port picked: " << messages.join(" | ").toStdString();
        EXPECT_TRUE(test::readFile(ConfigFilePath()) == fileBefore) << "the settings file was written";
    }
    if (on)
        window->item(gps ? "mnuPosGpsDisconnect" : "mnuAISDisable")->trigger();
}

const PortPickedCase kPortsPicked[] = {
    // The GPS window's OK on a port picked and gone is refused for it in the refused-settings
    // table (its stored port there is a working one).
    {"GpsPickedWorking", "mnuGPSattach", &ConfigRecord::GPSPortIndex, "GPS", true},
    {"AisPickedWorking", "mnuAISEnable", &ConfigRecord::AISPortIndex, "AIS", true},
    {"AisStoredWorking", "mnuAISEnable", &ConfigRecord::AISPortIndex, "AIS", false},
};

INSTANTIATE_TEST_SUITE_P(Links, EnableWindowPort, ::testing::ValuesIn(kPortsPicked),
                         [](const ::testing::TestParamInfo<PortPickedCase>& info) { return std::string(info.param.name); });

// Start Data Recording for the GPS and for the AIS, each over its live link, with recording
// off in the settings: the window shows it off; "Save data to disk" ticked there (and for the
// GPS another type picked), OK. Recording starts, the settings file on disk holds what the
// window chose, and the window opened again (recording stopped first) shows it. Each row from
// a freshly started program.
struct RecordingCase {
    const char* name;
    const char *enable, *disable, *start, *stop;
    const char* type; // the GPS type picked; none for the AIS window, which has no type
};

void PrintTo(const RecordingCase& c, std::ostream* os) { *os << c.name; }

class StartRecording : public InstrumentsWiringTest, public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(StartRecording, TakesAndWritesWhatItsWindowChose)
{
    const RecordingCase& c = GetParam();
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair device;
    ASSERT_TRUE(device.ready());
    parts.serial.setPortPath(3, device.link);
    Config.GPSPortIndex = 3;
    Config.AISPortIndex = 3;
    Config.ReceiverType = QStringLiteral("1");
    Config.DataLogging = 0;
    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>(c.enable, [&](instruments::FrmGPSLog& d) {
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(enabled(c.start)) << messages.join(" | ").toStdString();
    ASSERT_EQ(parts.instruments.DataLoggingOn, 0);

    // What the window shows of the settings it chooses.
    auto shown = [&c](instruments::FrmGPSLog& d) {
        return QStringLiteral("recording %1, type %2")
            .arg(d.chkNmeaLogOn->isChecked() ? "on" : "off", c.type ? d.cmbGPSType->currentText() : QStringLiteral("-"));
    };
    QString opened;
    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>(c.start, [&](instruments::FrmGPSLog& d) {
        opened = shown(d);
        d.chkNmeaLogOn->setFocus();
        QTest::keyClick(d.chkNmeaLogOn, Qt::Key_Space);
        if (c.type) {
            const int row = d.cmbGPSType->findText(QString::fromLatin1(c.type));
            ASSERT_GE(row, 0);
            d.cmbGPSType->setCurrentIndex(row);
            emit d.cmbGPSType->activated(row);
        }
        d.txtFileName->selectAll();
        QTest::keyClicks(d.txtFileName, QStringLiteral("NightWatch"));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    const QString chosen = QStringLiteral("recording on, type %1").arg(c.type ? QString::fromLatin1(c.type) : QStringLiteral("-"));
    ASSERT_NE(opened, chosen) << "the window opened on what the row chooses";
    const bool recording = parts.instruments.DataLoggingOn == -1;
    ConfigRecord file;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), file));
    // The window opened again, recording stopped first, and left by Cancel.
    window->item(c.stop)->trigger();
    QString again;
    ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>(c.start, [&](instruments::FrmGPSLog& d) {
        again = shown(d);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    }));
    window->item(c.disable)->trigger();

    EXPECT_TRUE(recording) << "recording did not start";
    EXPECT_EQ(file.DataLogging, -1) << "Start Recording's OK did not write \"Save data to disk\" into the settings file";
    if (c.type) {
        EXPECT_EQ(file.ReceiverType.trimmed().toStdString(), "5") << "Start Recording's OK did not write the GPS type picked";
    }
    EXPECT_EQ(again.toStdString(), chosen.toStdString()) << "Start Recording opened again does not show what its OK chose";
}

const RecordingCase kRecordings[] = {
    {"Gps", "mnuGPSattach", "mnuPosGpsDisconnect", "mnuLogGPS", "mnuStopGPSDataLog", "USB 9600 Baud"},
    {"Ais", "mnuAISEnable", "mnuAISDisable", "mnuLogAIS", "mnuStopAISDataLog", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Links, StartRecording, ::testing::ValuesIn(kRecordings),
                         [](const ::testing::TestParamInfo<RecordingCase>& info) { return std::string(info.param.name); });

// Recording started again after a Stop, within the log interval of the recording before it:
// the new log begins with the first fix it received, whatever the recording before captured in
// that interval. Over the GPS port and over a combined GPS/AIS port, each by its own Start and
// Stop Recording items, with the link itself left running throughout.
struct RecordingAgainCase {
    const char* name;
    bool shared; // the fixes come on the AIS port, shared with the GPS
    const char *enable, *disable, *start, *stop;
};

void PrintTo(const RecordingAgainCase& c, std::ostream* os) { *os << c.name; }

class RecordingAgain : public InstrumentsWiringTest, public ::testing::WithParamInterface<RecordingAgainCase> {};

TEST_P(RecordingAgain, WithinOneIntervalKeepsItsFirstFix)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    const RecordingAgainCase& row = GetParam();
    {
        PtyPair pair(row.shared ? QStringLiteral("shared") : QStringLiteral("gps"));
        ASSERT_TRUE(pair.ready());
        Config.LogIntervalSeconds = 900; // the whole row lies within one interval
        Config.DataLogging = 0;
        Config.CombinedGPSAISPort = row.shared ? -1 : 0;
        parts.serial.setPortPath(row.shared ? 5 : 3, pair.link);
        Config.GPSPortIndex = 3;
        Config.AISPortIndex = 5;
        // The link on, not recording.
        ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>(row.enable, [](instruments::FrmGPSLog& d) {
            d.chkNmeaLogOn->setChecked(false);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        ASSERT_TRUE(window->GpsOn());
        ASSERT_EQ(s.DataLoggingOn, 0);
        QSerialPort set(pair.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
        auto fixAt = [&](const char* time) {
            const QByteArray rmc =
                nmea(qPrintable(QStringLiteral("GPRMC,%1,A,5102.0000,N,00115.0000,E,5.5,45.0,140626,,").arg(time)));
            set.write(rmc);
            set.waitForBytesWritten(1000);
            EXPECT_TRUE(waitFor([&] { return s.OwnBoatFixTime == QLatin1String(time); })) << "no fix at " << time;
            return rmc;
        };
        fixAt("101500");
        ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 1; })); // the interval has begun

        // Start Recording into `name`, one fix, Stop Recording: the log's first line.
        auto record = [&](const QString& name, const char* time) {
            EXPECT_TRUE(runWithDialog<instruments::FrmGPSLog>(row.start, [&](instruments::FrmGPSLog& d) {
                d.txtFileName->setText(name);
                d.chkNmeaLogOn->setChecked(true);
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            EXPECT_EQ(s.DataLoggingOn, -1) << "recording did not start";
            const QByteArray sent = fixAt(time);
            window->item(row.stop)->trigger();
            EXPECT_EQ(s.DataLoggingOn, 0) << "recording did not stop";
            const QByteArray log = test::readFile(s.logPath(name));
            return std::pair{log.left(log.indexOf('\n') + 1), sent};
        };
        const auto [first, firstSent] = record(QStringLiteral("First watch"), "101600");
        EXPECT_EQ(first.toStdString(), firstSent.toStdString()) << "the first recording lost its first fix";
        const auto [second, secondSent] = record(QStringLiteral("Second watch"), "101700");
        EXPECT_EQ(second.toStdString(), secondSent.toStdString())
            << "a recording started again within the interval of the one before lost its first fix: the "
               "sentences the one before captured still counted as captured";
        set.close();
        answer = true;
        window->item(row.disable)->trigger();
        ASSERT_FALSE(window->GpsOn() || window->AisOn());
    }
    Config.CombinedGPSAISPort = 0;
}

const RecordingAgainCase kRecordingsAgain[] = {
    {"GpsPort", false, "mnuGPSattach", "mnuPosGpsDisconnect", "mnuLogGPS", "mnuStopGPSDataLog"},
    {"CombinedGpsAisPort", true, "mnuAISEnable", "mnuAISDisable", "mnuLogAIS", "mnuStopAISDataLog"},
};

INSTANTIATE_TEST_SUITE_P(Links, RecordingAgain, ::testing::ValuesIn(kRecordingsAgain),
                         [](const ::testing::TestParamInfo<RecordingAgainCase>& info) {
                             return std::string(info.param.name);
                         });

// The longest sentence a port passes on is the same live and replayed: a fix of up to 256
// characters from its "$" to its checksum (the line end not counted) moves the boat whether it
// comes over a live GPS port or from a replayed log; one of 257 does neither.
class TheLongestSentence : public InstrumentsWiringTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TheLongestSentence, IsTheSameOnALivePortAndInAReplay)
{
    const bool replayed = GetParam();
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    Config.DataLogging = 0;
    const struct {
        int length;
        const char* time;
        bool passes;
    } rows[] = {{255, "101501", true}, {256, "101502", true}, {257, "101503", false}};
    // An RMC at `time`, its variation padded with zeros to `length` characters.
    auto padded = [](const char* time, int length) {
        const QByteArray head = QByteArray("GPRMC,") + time + ",A,5102.0000,N,00115.0000,E,5.5,45.0,140626,";
        return nmea((head + QByteArray(length - 4 - head.size() - 2, '0') + ",E").constData());
    };
    QStringList fixTimes;
    QObject::connect(&s, &instruments::InstrumentService::fixChanged, window.get(), [&] {
        if (s.OwnBoatFixFlags[0] == -1 && !fixTimes.contains(s.OwnBoatFixTime))
            fixTimes << s.OwnBoatFixTime;
    });
    const auto verdict = [](bool passes, const char* road) {
        return passes ? std::string(road) + " dropped a sentence no longer than a port passes on"
                      : std::string(road) + " took a sentence longer than a port passes on";
    };

    // Live: the row's fix and a waypoint sentence behind it, which shows once the port's text
    // has been read. A short fix first, so the waypoint has a position to be shown from.
    if (!replayed) {
        PtyPair pair;
        ASSERT_TRUE(pair.ready());
        receiveGpsFrom(pair);
        enableGps(QStringLiteral("Long lines"));
        ASSERT_TRUE(window->GpsOn());
        QSerialPort set(pair.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
        set.write(nmea("GPRMC,101500,A,5102.0000,N,00115.0000,E,5.5,45.0,140626,,"));
        set.waitForBytesWritten(1000);
        ASSERT_TRUE(waitFor([&] { return s.OwnBoatFixTime == QLatin1String("101500"); }));
        for (const auto& row : rows) {
            SCOPED_TRACE(std::to_string(row.length) + " characters, on a live port");
            const QByteArray line = padded(row.time, row.length);
            ASSERT_EQ(line.size(), row.length + 2);
            const QString marker = QStringLiteral("LEN%1").arg(row.length);
            set.write(line + nmea(qPrintable(QStringLiteral("GPRMB,A,0.66,L,003,%1,4917.24,N,12309.57,W,001.3,052.5,000.5,V").arg(marker))));
            set.waitForBytesWritten(1000);
            ASSERT_TRUE(waitFor([&] { return s.GpsWaypointText.contains(marker); })) << s.GpsWaypointText.toStdString();
            EXPECT_EQ(fixTimes.contains(QLatin1String(row.time)), row.passes) << verdict(row.passes, "a live port");
        }
        set.close();
        answer = true;
        window->item("mnuPosGpsDisconnect")->trigger();
        ASSERT_FALSE(window->GpsOn());
    }

    // Replayed: a log of the row's fix alone.
    for (const auto& row : rows) {
        if (!replayed)
            break;
        SCOPED_TRACE(std::to_string(row.length) + " characters, replayed");
        const QString name = QStringLiteral("Long %1").arg(row.length);
        ASSERT_TRUE(test::writeFile(s.logPath(name), padded(row.time, row.length)));
        messages.clear();
        ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [&](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText(name);
            d.HScroll1->setValue(d.HScroll1->minimum());
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        ASSERT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
        window->item("mnuGPSReplayHalt")->trigger();
        EXPECT_EQ(fixTimes.contains(QLatin1String(row.time)), row.passes) << verdict(row.passes, "the replay");
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, TheLongestSentence, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Replayed" : "LivePort");
});

// Test Port in the GPS and AIS enable windows by the keyboard: Tab to it, Space starts the test
// and the focus stays where the pressed button stood, on Stop Test; Space there stops the test and
// the focus is on Test Port again. "Save data to disk" is never reached: it stays ticked, the
// log's name boxes enabled.
TEST_F(InstrumentsWiringTest, TestPortByTheKeyboardKeepsTheFocusOnTheButtonInItsPlace)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(3, pair.link);
    Config.GPSPortIndex = 3;
    Config.AISPortIndex = 3;
    Config.DataLogging = -1; // the window opens with "Save data to disk" ticked
    for (const char* item : {"mnuGPSattach", "mnuAISEnable"}) {
        SCOPED_TRACE(item);
        struct Seen {
            QString afterTest, afterStop;
            bool testing = false, stopped = false, ticked = false, namesEnabled = false;
        } seen;
        ASSERT_TRUE(runWithDialog<instruments::FrmGPSLog>(item, [&](instruments::FrmGPSLog& d) {
            auto focusName = [&d] { return d.focusWidget() ? d.focusWidget()->objectName() + "|" +
                                                                 d.focusWidget()->property("text").toString()
                                                           : QString(); };
            for (int i = 0; i < 10 && d.focusWidget() != d.cmdTest; ++i)
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Tab);
            ASSERT_EQ(d.focusWidget(), d.cmdTest) << focusName().toStdString();
            QTest::keyClick(d.focusWidget(), Qt::Key_Space);
            seen.testing = d.cmdCancelTest->isVisible() && d.txtNMEA->isVisible();
            seen.afterTest = focusName();
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Space);
            seen.stopped = d.cmdTest->isVisible() && !d.txtNMEA->isVisible();
            seen.afterStop = focusName();
            seen.ticked = d.chkNmeaLogOn->isChecked();
            seen.namesEnabled = d.fraName->isEnabled();
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        }));
        EXPECT_TRUE(seen.testing);
        EXPECT_EQ(seen.afterTest.toStdString(), "|Stop Test");
        EXPECT_TRUE(seen.stopped);
        EXPECT_EQ(seen.afterStop.toStdString(), "|Test Port");
        EXPECT_TRUE(seen.ticked) << "Space reached \"Save data to disk\"";
        EXPECT_TRUE(seen.namesEnabled);
    }
}

// GPS on and a fix coming in before the mouse has been over the chart: the cursor readout the
// instrument timer writes has no position to show and says so, never 00.00.00N 000.00.00E.
TEST_F(InstrumentsWiringTest, TheCursorReadoutShowsNoPositionBeforeTheMouseHasBeenOverTheChart)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = 0;
    enableGps("NoCursor");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.setBaudRate(4800);
    far.write(nmea("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains(parts.instruments.GpsPositionText); }));
    ASSERT_TRUE(waitFor([&] { return !window->cursorReadoutLabel()->text().isEmpty(); }));
    const QString readout = window->cursorReadoutLabel()->text();
    EXPECT_EQ(readout, QStringLiteral("Cursor\n") + NotAvailableText());
    EXPECT_FALSE(readout.contains(QStringLiteral("00.00.00"))) << readout.toStdString();
    window->item("mnuPosGpsDisconnect")->trigger();
}

// The man-overboard window's GPS frame follows the fix while the window is open, as the GPS
// monitor does: each new fix shows, and "Copy GPS to Start" and "Use GPS Speed" take what the
// frame shows. Once the fix is gone (the receiver silent for longer than a fix lives, or a
// warning) the frame says so, and the two buttons take nothing and say why. After a halted
// replay, with no live fix yet, the frame shows none of the replay's. The fix ages on the
// instruments' own clock, moved on by the test.
TEST_F(InstrumentsWiringTest, TheMobWindowsGpsFrameFollowsTheFix)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = 0;
    instruments::InstrumentService& s = parts.instruments;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 clockAhead = 0;
    s.setClock([] { return QDateTime::currentDateTime(); }, [&] { return sinceStart.elapsed() + clockAhead; });

    // A replay run and halted first: its last fix is history.
    ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
        d.txtFileName->setText("Sample Passage");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 3; }));
    window->item("mnuGPSReplayHalt")->trigger();
    enableGps("Mob");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    auto send = [&](const QByteArray& text) {
        far.write(text);
        far.waitForBytesWritten(1000);
    };

    // Reads the frame as a person sees it: position, speed, heading.
    auto frame = [](FrmCalcMOB& mob) {
        return QStringList{mob.txtgpsn->text(), mob.txtgpsE->text(), mob.lblSOG->text(), mob.txtHeading->text()};
    };
    const QString na = NotAvailableText();
    const QStringList noFix{"No data", "No data", na, na};
    QStringList beforeAnyFix;
    test::withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
            EXPECT_TRUE(mob->frmGPS->isVisible());
            beforeAnyFix = frame(*mob);
            QTest::mouseClick(mob->cmdCancel, Qt::LeftButton);
        }
    });
    EXPECT_EQ(beforeAnyFix, noFix);

    const QByteArray opening = nmea("GPRMC,101500,A,5103.000,N,00130.000,E,6.5,115.5,140626,,");
    const QByteArray later = nmea("GPRMC,101525,A,5104.000,N,00131.000,E,4.2,098.0,140626,,");
    struct Case {
        const char* why;
        bool silent; // nothing more from the receiver for longer than a fix lives
        const char* after;
    };
    const Case cases[] = {
        {"the receiver falls silent", true, nullptr},
        {"a warning RMC", false, "GPRMC,101530,V,5104.010,N,00131.000,E,4.2,098.0,140626,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        send(opening);
        ASSERT_TRUE(waitFor([&] { return s.OwnBoatFixFlags[0] == -1 && std::abs(s.OwnBoatLatitude - 51.05f) < 1e-4; }));
        QStringList atOpening, followed, startAfterCopy, gone, startAfterRefusal;
        QString speedAfterUse, speedAfterRefusal;
        QStringList refusals;
        test::withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
            auto* mob = qobject_cast<FrmCalcMOB*>(w);
            if (!mob)
                return;
            atOpening = frame(*mob);
            send(later);
            waitFor([&] { return mob->txtgpsn->text() == "51.04.00N"; });
            followed = frame(*mob);
            QTest::mouseClick(mob->Cmdgpstostart, Qt::LeftButton);
            startAfterCopy = QStringList{mob->txtstartlat->text(), mob->txtstartlon->text()};
            QTest::mouseClick(mob->cmdUseSOG, Qt::LeftButton);
            speedAfterUse = mob->Txtboatspeed->text();

            if (c.silent)
                clockAhead += instruments::InstrumentService::kFixMaxAgeMs + 1000;
            else
                send(nmea(c.after));
            waitFor([&] { return mob->txtgpsn->text() == "No data"; });
            gone = frame(*mob);
            mob->txtstartlat->setText("50.00.00N");
            mob->txtstartlon->setText("001.00.00E");
            mob->Txtboatspeed->setText("1.0");
            messages.clear();
            QTest::mouseClick(mob->Cmdgpstostart, Qt::LeftButton);
            QTest::mouseClick(mob->cmdUseSOG, Qt::LeftButton);
            refusals = messages;
            startAfterRefusal = QStringList{mob->txtstartlat->text(), mob->txtstartlon->text()};
            speedAfterRefusal = mob->Txtboatspeed->text();
            QTest::mouseClick(mob->cmdCancel, Qt::LeftButton);
        });
        EXPECT_EQ(atOpening, (QStringList{"51.03.00N", "001.30.00E", "6.5", "115.5"}));
        EXPECT_EQ(followed, (QStringList{"51.04.00N", "001.31.00E", "4.2", "98"}));
        EXPECT_EQ(startAfterCopy, (QStringList{"51.04.00N", "001.31.00E"}));
        EXPECT_EQ(speedAfterUse, "4.2");
        EXPECT_EQ(gone, noFix);
        EXPECT_EQ(refusals, (QStringList{"No GPS position", "No GPS fix - the speed is unchanged."}));
        EXPECT_EQ(startAfterRefusal, (QStringList{"50.00.00N", "001.00.00E"}));
        EXPECT_EQ(speedAfterRefusal, "1.0");
        EXPECT_TRUE(window->gpsLabel()->text().contains("No fix")) << window->gpsLabel()->text().toStdString();
    }
    window->item("mnuPosGpsDisconnect")->trigger();
}

// The GPS monitor is put away with the GPS: after GPS Disable or a lost link, GPS Enable and GPS
// Monitor open it as new: "Hide NMEA Details" clear, the raw text shown, at the size and in the
// place it first opened at, whole on a 1366x768 screen, and nothing of the link before in it.
TEST_F(InstrumentsWiringTest, TheGpsMonitorOpensAsNewAfterTheGpsGoesOff)
{
    ASSERT_TRUE(PtyPair::available());
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    Config.DataLogging = 0;
    struct Case {
        const char* why;
        bool lost; // the far end goes away, else GPS Disable
    };
    const Case cases[] = {{"GPS Disable", false}, {"the link lost", true}};
    QSize firstSize;
    QPoint firstPlace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto pair = std::make_unique<PtyPair>();
        ASSERT_TRUE(pair->ready());
        parts.serial.setPortPath(3, pair->link);
        enableGps("Monitor");
        ASSERT_TRUE(window->GpsOn());
        auto far = std::make_unique<QSerialPort>(pair->peer);
        ASSERT_TRUE(far->open(QIODevice::ReadWrite));
        far->write(nmea("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,045.0,140626,,"));
        far->waitForBytesWritten(1000);
        ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }));

        window->item("mnugpsdisplay")->trigger();
        auto* monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
        ASSERT_TRUE(monitor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor));
        QTest::qWait(20);
        EXPECT_FALSE(monitor->chkHideNmea->isChecked());
        EXPECT_TRUE(monitor->txtNMEA->isVisible());
        EXPECT_TRUE(test::outsideScreen(monitor).isEmpty()) << test::outsideScreen(monitor).toStdString();
        if (firstSize.isEmpty()) {
            firstSize = monitor->size();
            firstPlace = monitor->pos();
        }
        EXPECT_EQ(monitor->size(), firstSize);
        EXPECT_EQ(monitor->pos(), firstPlace);
        EXPECT_FALSE(monitor->lbllat->text().isEmpty());

        // The person hides the details and moves the window aside.
        QTest::mouseClick(monitor->chkHideNmea, Qt::LeftButton, {}, QPoint(8, monitor->chkHideNmea->height() / 2));
        ASSERT_TRUE(monitor->chkHideNmea->isChecked());
        EXPECT_LT(monitor->height(), firstSize.height());
        monitor->move(firstPlace + QPoint(40, 30));

        if (c.lost) {
            far.reset();
            pair.reset();
            ASSERT_TRUE(waitFor([&] { return !window->GpsOn(); }));
        } else {
            window->item("mnuPosGpsDisconnect")->trigger();
        }
        EXPECT_FALSE(monitor->isVisible());
        messages.clear();
    }
    // A last opening after the lost link: as new again, with only what this link has sent.
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(3, pair.link);
    enableGps("Monitor");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(nmea("GPRMC,102000,A,5201.200,N,00125.300,E,5.5,045.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return std::abs(parts.instruments.OwnBoatLatitude - 52.02f) < 1e-4; }));
    window->item("mnugpsdisplay")->trigger();
    auto* monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
    ASSERT_TRUE(monitor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor));
    QTest::qWait(20);
    EXPECT_FALSE(monitor->chkHideNmea->isChecked());
    EXPECT_TRUE(monitor->txtNMEA->isVisible());
    EXPECT_EQ(monitor->size(), firstSize);
    EXPECT_EQ(monitor->pos(), firstPlace);
    EXPECT_EQ(monitor->lbllat->text().trimmed(), "52.01.20N");
    EXPECT_FALSE(monitor->txtNMEA->toPlainText().contains("5101.200")) << monitor->txtNMEA->toPlainText().toStdString();
    window->item("mnuPosGpsDisconnect")->trigger();
}

// A receiver that sends GLL and no RMC: the GPS frames of the man-overboard window, of the leg
// set-up window (Course Over Ground) and of Calculate Course for Route follow its fixes as they
// come, as for an RMC receiver, and say the fix is gone once it gives a warning and once its fix
// has aged (the receiver silent for longer than a fix lives, on the instruments' own clock, moved
// on by the test). A GLL fix has no speed or course: not available.
TEST_F(InstrumentsWiringTest, TheGpsFramesFollowAReceiverThatSendsOnlyGll)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = 0;
    instruments::InstrumentService& s = parts.instruments;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 clockAhead = 0;
    s.setClock([] { return QDateTime::currentDateTime(); }, [&] { return sinceStart.elapsed() + clockAhead; });
    enableGps("GllOnly");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    auto send = [&](const QByteArray& text) {
        far.write(text);
        far.waitForBytesWritten(1000);
    };
    // Calculate Course for Route needs a route.
    ASSERT_NO_FATAL_FAILURE(setRoute({{51.10f, 1.35f, "Varne"}, {51.07f, 1.42f, "Ridge"}}));

    // The frame of the window `w` is, as a person reads it: position and speed (and the MOB
    // window's heading); empty while `w` is another window.
    using Frame = std::function<QStringList(QWidget*)>;
    const QString na = NotAvailableText();
    struct Case {
        const char* item;
        Frame frame;
        QStringList first, second, gone; // at 51 03N 1 30E, at 51 04N 1 31E, no fix
    };
    const Case cases[] = {
        {"mnuCalcMOB",
         [](QWidget* w) {
             auto* mob = qobject_cast<FrmCalcMOB*>(w);
             return mob ? QStringList{mob->txtgpsn->text(), mob->txtgpsE->text(), mob->lblSOG->text(),
                                      mob->txtHeading->text()}
                        : QStringList{};
         },
         {"51.03.00N", "001.30.00E", na, na}, {"51.04.00N", "001.31.00E", na, na}, {"No data", "No data", na, na}},
        {"mnuCalcCOG",
         [](QWidget* w) {
             auto* cog = qobject_cast<FrmCalcCOG*>(w);
             return cog ? QStringList{cog->txtgpsn->text(), cog->txtgpsE->text(), cog->lblSOG->text()} : QStringList{};
         },
         {"51.03.00N", "001.30.00E", na}, {"51.04.00N", "001.31.00E", na}, {"No data", "No data", na}},
        {"mnucalcrte",
         [](QWidget* w) {
             auto* calc = qobject_cast<FrmCalcRoute*>(w);
             return calc ? QStringList{calc->lblGPSPos->text(), calc->lblSOG->text()} : QStringList{};
         },
         {"51.03.00N, 001.30.00E", "SOG = " + na}, {"51.04.00N, 001.31.00E", "SOG = " + na}, {"No fix", "SOG = " + na}},
    };
    int minute = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto gll = [&](const char* lat, const char* lon, char status) {
            const QString time = QStringLiteral("10%1").arg(++minute, 2, 10, QLatin1Char('0')) + QStringLiteral("00");
            return nmea(qPrintable(QStringLiteral("GPGLL,%1,N,%2,E,%3,%4")
                                       .arg(QLatin1String(lat), QLatin1String(lon), time, QString(QLatin1Char(status)))));
        };
        send(gll("5103.000", "00130.000", 'A'));
        ASSERT_TRUE(waitFor([&] { return s.OwnBoatFixFlags[0] == -1 && std::abs(s.OwnBoatLatitude - 51.05f) < 1e-4; }));
        ASSERT_EQ(s.OwnBoatFixFlags[1], 0) << "no RMC seen";
        QStringList atOpening, followed, warned, back, aged;
        bool opened = false;
        test::withModals([&] { test::chooseMenuItem(*window, c.item); }, [&](QWidget* w) {
            const QStringList now = c.frame(w);
            if (now.isEmpty()) {
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                return;
            }
            opened = true;
            atOpening = now;
            send(gll("5104.000", "00131.000", 'A'));
            waitFor([&] { return c.frame(w) == c.second; });
            followed = c.frame(w);
            send(gll("5104.010", "00131.000", 'V'));
            waitFor([&] { return c.frame(w) == c.gone; });
            warned = c.frame(w);
            send(gll("5104.000", "00131.000", 'A'));
            waitFor([&] { return c.frame(w) == c.second; });
            back = c.frame(w);
            clockAhead += instruments::InstrumentService::kFixMaxAgeMs + 1000;
            waitFor([&] { return c.frame(w) == c.gone; });
            aged = c.frame(w);
            qobject_cast<QDialog*>(w)->reject();
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(atOpening, c.first);
        EXPECT_EQ(followed, c.second);
        EXPECT_EQ(warned, c.gone) << "after a warning";
        EXPECT_EQ(back, c.second) << "the fix back";
        EXPECT_EQ(aged, c.gone) << "the fix aged";
    }
    window->item("mnuPosGpsDisconnect")->trigger();
}

// A GPS comment is placed where the boat is: at the live link's current fix. Without one (no fix
// yet, also when a replay halted before left its last fix behind; a fix that has aged or given
// way to a warning) there is no position to place it at: the comment is refused, said so, the
// window stays open with the lines typed, nothing is drawn or logged, and Historical Tracks
// lists no comment for the log. A mark at 0,0 is never written.
TEST_F(InstrumentsWiringTest, AGpsCommentIsPlacedOnlyAtTheLiveFix)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = -1;
    instruments::InstrumentService& s = parts.instruments;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 clockAhead = 0;
    s.setClock([] { return QDateTime::currentDateTime(); }, [&] { return sinceStart.elapsed() + clockAhead; });
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    auto send = [&](const QByteArray& text) {
        far.write(text);
        far.waitForBytesWritten(1000);
    };
    const QByteArray fix = nmea("GPRMC,101500,A,5103.000,N,00130.000,E,6.5,115.5,140626,,");

    enum class Before { CurrentFix, AgedFix, Warning, NoFix, HaltedReplay };
    struct Case {
        const char* why;
        Before before;
        const char* logged; // the comment's position line in the log; null: refused
    };
    const Case cases[] = {
        {"a current fix", Before::CurrentFix, "$PCVLOG,6,1,5103.00,N,00130.00,E,140626,101500*"},
        {"the fix has aged", Before::AgedFix, nullptr},
        {"a warning after the fix", Before::Warning, nullptr},
        {"no fix yet", Before::NoFix, nullptr},
        {"no live fix after a halted replay", Before::HaltedReplay, nullptr},
    };
    // Each log already holds a fix of an earlier passage: the link opens onto it.
    const QByteArray earlier = nmea("GPRMC,090000,A,5059.000,N,00120.000,E,5.0,090.0,130626,,");
    int n = 0;
    QByteArray replayed = "(no replay)"; // the position of the replay's last fix, as a comment line writes it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString log = QStringLiteral("Comment%1").arg(++n);
        if (c.before == Before::HaltedReplay) {
            ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
                d.txtFileName->setText("Sample Passage");
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            }));
            ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > 3; }));
            replayed = instruments::InstrumentService::CommentPositionText(s.OwnBoatLatitude, s.OwnBoatLongitude).toLatin1();
            ASSERT_FALSE(replayed.startsWith("0000.00"));
            window->item("mnuGPSReplayHalt")->trigger();
        }
        const QString logFile = s.tracksFolder() + "/" + log + ".nmea";
        ASSERT_TRUE(test::writeFile(logFile, earlier));
        enableGps(log);
        ASSERT_TRUE(window->GpsOn());
        if (c.before == Before::CurrentFix || c.before == Before::AgedFix || c.before == Before::Warning) {
            send(fix);
            ASSERT_TRUE(waitFor([&] { return s.OwnBoatFixFlags[0] == -1; }));
        }
        if (c.before == Before::AgedFix)
            clockAhead += instruments::InstrumentService::kFixMaxAgeMs + 1000;
        if (c.before == Before::Warning)
            send(nmea("GPRMC,101501,V,5103.010,N,00130.000,E,6.5,115.5,140626,,"));
        if (c.before == Before::AgedFix || c.before == Before::Warning) {
            ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("No fix"); }));
        }

        const size_t commentsBefore = s.GpsComments.size();
        messages.clear();
        bool stayedOpen = false;
        QString kept;
        ASSERT_TRUE(enabled("mnugpscomment"));
        ASSERT_TRUE(runWithDialog<instruments::FrmGPSComment>("mnugpscomment", [&](instruments::FrmGPSComment& d) {
            QTest::keyClicks(d.Text1[0], "Reefed off the breakwater");
            QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
            stayedOpen = d.isVisible();
            kept = d.Text1[0]->text();
        }));
        const std::vector<instruments::GpsComment> placed = s.GpsComments; // on the track as it runs
        window->item("mnuPosGpsDisconnect")->trigger(); // recording ends: the log is written
        const QByteArray written = test::readFile(logFile);
        // File > Google Earth Export > Historical Tracks, the log clicked: its details pane.
        QStringList paneRows;
        test::withModals([&] { window->item("mnuGoogleTrackExport")->trigger(); }, [&](QWidget* w) {
            auto* d = qobject_cast<FrmGoogleTrackSelect*>(w);
            if (!d)
                return;
            clickLine(d->fillist, qPrintable(log + ".nmea"));
            paneRows = d->paneRows();
            d->reject();
        });
        ASSERT_FALSE(paneRows.isEmpty());
        if (c.logged) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            ASSERT_EQ(placed.size(), commentsBefore + 1);
            EXPECT_EQ(placed[commentsBefore - 1].lines[0], "Reefed off the breakwater");
            EXPECT_TRUE(written.contains(c.logged)) << written.toStdString();
            EXPECT_TRUE(written.contains("$PCVLOG,6,2,Reefed off the breakwater*")) << written.toStdString();
            EXPECT_FALSE(written.contains(replayed)) << "never the replay's last fix";
            EXPECT_TRUE(paneRows.contains("COMMENT IN FILE")) << paneRows.join(" | ").toStdString();
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(kept, "Reefed off the breakwater");
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith("No current GPS fix")) << messages[0].toStdString();
            EXPECT_EQ(placed.size(), commentsBefore);
            EXPECT_FALSE(written.contains("PCVLOG")) << written.toStdString();
            // Nothing came from the receiver: the log is as it was.
            if (c.before == Before::NoFix || c.before == Before::HaltedReplay) {
                EXPECT_EQ(written, earlier);
            }
            for (const QString& row : paneRows)
                EXPECT_FALSE(row.startsWith("COMMENT IN FILE") || row.startsWith("Added at")) << row.toStdString();
        }
    }
}

// File > Historical Track as a plot, with the track layer off: the question offers Yes, No and
// Cancel. Yes plots and switches the layer on, in memory and in the settings file; No plots with
// the layer left off; Cancel makes no plot and changes nothing: the track, the track's name and
// the layer stay as they were, and the window stays open for another choice.
TEST_F(InstrumentsWiringTest, TheTrackLayerQuestionOffersYesNoAndCancel)
{
    struct Case {
        QMessageBox::StandardButton press;
        bool plotted;
        float layerAfter;
    };
    const Case cases[] = {
        {QMessageBox::Yes, true, 1},
        {QMessageBox::No, true, 0},
        {QMessageBox::Cancel, false, 0},
    };
    instruments::InstrumentService& s = parts.instruments;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ASSERT_TRUE(ChangeConfig([](ConfigRecord& r) { r.ShowTrackLayer = 0; }));
        s.TrackPoints.assign(1, instruments::TrackPoint{});
        s.OwnBoatPlotOn = 0;
        s.HistoricTrackMode = 0;
        s.HistoricTrackFile.clear();
        QString text;
        QList<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton startsOn = QMessageBox::NoButton;
        bool stayedOpen = false;
        {
            test::RealMessageBoxes boxes;
            test::withModals([&] { window->item("mnuhistPlot")->trigger(); }, [&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    text = box->text();
                    for (QAbstractButton* b : box->buttons())
                        buttons << box->standardButton(b);
                    startsOn = box->standardButton(box->defaultButton());
                    QTest::mouseClick(box->button(c.press), Qt::LeftButton);
                } else if (auto* d = qobject_cast<instruments::FrmTrackSelect*>(w)) {
                    const auto found = d->trackFileBox->findItems("Sample Passage.nmea", Qt::MatchExactly);
                    ASSERT_EQ(found.size(), 1);
                    emit d->trackFileBox->itemClicked(found[0]);
                    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
                    stayedOpen = d->isVisible();
                    if (stayedOpen)
                        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
                } else {
                    QTest::keyClick(w, Qt::Key_Escape);
                }
            });
        }
        EXPECT_EQ(text, QStringLiteral("Track layer is currently set OFF,\r Do you want to turn it ON?"));
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
        EXPECT_EQ(startsOn, QMessageBox::Yes);
        EXPECT_EQ(stayedOpen, !c.plotted);
        EXPECT_EQ(s.OwnBoatPlotOn, c.plotted ? -1 : 0);
        EXPECT_EQ(s.HistoricTrackMode, c.plotted ? 1 : 0);
        EXPECT_EQ(s.HistoricTrackFile, c.plotted ? QString("Sample Passage") : QString());
        EXPECT_EQ(s.TrackPoints.size() > 1000, c.plotted);
        EXPECT_EQ(Config.ShowTrackLayer, c.layerAfter);
        ASSERT_TRUE(ReadConfig());
        EXPECT_EQ(Config.ShowTrackLayer, c.layerAfter) << "in the settings file";
    }
}

// A log of a passage begun before the receiver had a fix: its first fix, and a comment made then,
// stand at 0,0. No reader of the log takes them for positions: each row is one reader, as a
// person reaches it, and what it shows is the passage's own fixes (and its comment off Dover),
// nothing at 0,0 and nothing of the comment made before the fix.
TEST_F(InstrumentsWiringTest, NoReaderOfALogTakesAPositionAtZeroForOne)
{
    ASSERT_TRUE(PtyPair::available());
    instruments::InstrumentService& s = parts.instruments;
    Config.ShowTrackLayer = 1;
    QDir().mkpath(s.tracksFolder());
    auto comment = [](const char* first, const char* text) {
        QByteArray lines = nmea(first) + nmea((QByteArray("PCVLOG,6,2,") + text).constData());
        for (int k = 3; k <= 6; ++k)
            lines += nmea(qPrintable(QStringLiteral("PCVLOG,6,%1,").arg(k)));
        return lines;
    };
    const QByteArray log = comment("PCVLOG,6,1,0000.00,N,00000.00,E,,", "Before the fix")
                           + nmea("GPRMC,095950,A,0000.0000,N,00000.0000,E,0.0,0.0,140626,,")
                           + nmea("GPRMC,100000,A,5100.000,N,00130.000,E,5.0,045.0,140626,,")
                           + nmea("GPRMC,100010,A,5100.100,N,00130.100,E,5.0,045.0,140626,,")
                           + comment("PCVLOG,6,1,5100.10,N,00130.10,E,140626,100010", "Off Dover")
                           + nmea("GPRMC,100020,A,5100.200,N,00130.200,E,5.0,045.0,140626,,");
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Early Start.nmea", log));
    // A receiver that sends only GLL, its 0,0 before its first fix among them.
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Only GLL.nmea",
                                nmea("GPGLL,0000.0000,N,00000.0000,E,095950,A")
                                    + nmea("GPGLL,5100.000,N,00130.000,E,100000,A")
                                    + nmea("GPGLL,5100.100,N,00130.100,E,100010,A")
                                    + nmea("GPGLL,5100.200,N,00130.200,E,100020,A")));
    ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/Only Zeros.nmea",
                                comment("PCVLOG,6,1,0000.00,N,00000.00,E,,", "Before the fix")
                                    + nmea("GPRMC,095950,A,0000.0000,N,00000.0000,E,0.0,0.0,140626,,")));

    auto at = [](float lat, float lon) { return FormatLatitude(lat).trimmed() + ',' + FormatLongitude(lon).trimmed(); };
    // The track held and the comments placed on it, as the chart draws them.
    auto drawn = [&](bool comments = true) {
        QStringList out;
        for (size_t i = 1; i < s.TrackPoints.size(); ++i)
            out << at(s.TrackPoints[i].lat, s.TrackPoints[i].lon);
        out.removeDuplicates(); // a replay's first fix both starts the track and is appended
        for (size_t i = 0; comments && i + 1 < s.GpsComments.size(); ++i)
            out << at(s.GpsComments[i].lat, s.GpsComments[i].lon) + ' ' + s.GpsComments[i].lines[0];
        return out;
    };
    const QStringList fixes{"51.00.00N,001.30.00E", "51.00.10N,001.30.10E", "51.00.20N,001.30.20E"};
    const QStringList fixesAndComment = fixes + QStringList{"51.00.10N,001.30.10E Off Dover"};

    // Every place the boat stood while a replay ran.
    QStringList boat;
    QObject::connect(&s, &instruments::InstrumentService::fixChanged, window.get(), [&] {
        if (s.OwnBoatFixFlags[0] == -1 && (boat.isEmpty() || boat.last() != at(s.OwnBoatLatitude, s.OwnBoatLongitude)))
            boat << at(s.OwnBoatLatitude, s.OwnBoatLongitude);
    });
    auto replay = [&](const char* item, const char* halt, const char* log = "Early Start") {
        boat.clear();
        EXPECT_TRUE(runWithDialog<instruments::FrmNMEAReplay>(item, [log](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText(log);
            d.HScroll1->setValue(d.HScroll1->minimum());
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        EXPECT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
        const QStringList shown = boat + QStringList{"track:"} + drawn(false);
        window->item(halt)->trigger();
        return shown;
    };
    auto trackSelect = [&](bool table) {
        QStringList shown;
        EXPECT_TRUE(runWithDialog<instruments::FrmTrackSelect>("mnuhistPlot", [&](instruments::FrmTrackSelect& d) {
            clickLine(d.trackFileBox, "Early Start.nmea");
            (table ? d.optTable : d.OptTrack)->setChecked(true);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        if (!table)
            return drawn();
        auto* rows = window->findChild<instruments::FrmHistTrack*>("frmhisttrack");
        if (!rows)
            return QStringList{"(no table)"};
        for (int i = 0; i < rows->List1->count(); ++i)
            shown << rows->List1->item(i)->text();
        QTest::mouseClick(rows->cmdExit, Qt::LeftButton);
        return shown;
    };
    // File > Google Earth Export > Historical Tracks: the log's details, then Export; the
    // positions of the file written.
    const QString earth = folders->documents() + "/CorvaneVexa/Google Earth";
    auto exported = [&](const char* logFile, bool pane) {
        QStringList shown;
        test::withModals([&] { window->item("mnuGoogleTrackExport")->trigger(); }, [&](QWidget* w) {
            auto* d = qobject_cast<FrmGoogleTrackSelect*>(w);
            if (!d)
                return;
            clickLine(d->fillist, logFile);
            shown = d->paneRows();
            d->txtFileName->setText("Early");
            QTest::mouseClick(d->Save, Qt::LeftButton);
            d->reject();
        });
        if (pane)
            return shown;
        shown.clear();
        QFile kml(earth + "/Early.kml");
        if (!kml.open(QIODevice::ReadOnly))
            return QStringList{"(no file)"};
        QXmlStreamReader xml(&kml);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("coordinates"))
                for (const QString& place : xml.readElementText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
                    const QStringList lonLat = place.split(',');
                    shown << at(lonLat.value(1).toFloat(), lonLat.value(0).toFloat());
                }
        return shown;
    };
    // GPS Enable going on with the log, Disable; then the next passage, a replay of a log of
    // its own, runs past the old log's length: its track starts at its first fix and is drawn
    // whole, one line through every fix.
    QByteArray nextLog;
    for (int k = 0; k < 8; ++k)
        nextLog += nmea(qPrintable(QStringLiteral("GPRMC,1100%1,A,51%2,N,001%3,E,5.0,045.0,140626,,")
                                       .arg(10 * k, 2, 10, QLatin1Char('0'))
                                       .arg(1.0 + k, 6, 'f', 3, QLatin1Char('0'))
                                       .arg(31.0 + k, 6, 'f', 3, QLatin1Char('0'))));
    EXPECT_TRUE(test::writeFile(s.tracksFolder() + "/Next Passage.nmea", nextLog));
    auto continued = [&] {
        PtyPair pair;
        EXPECT_TRUE(pair.ready());
        receiveGpsFrom(pair);
        Config.DataLogging = 0;
        enableGps("Early Start");
        QStringList shown = drawn();
        const size_t oldFixes = s.TrackPoints.size() - 1;
        window->item("mnuPosGpsDisconnect")->trigger();

        Config.TrackColour = RGBColour(0, 201, 93); // a colour nothing else on the chart has
        window->resize(1200, 800);
        window->chartPane()->LocatePoint(51.05f, 1.55f);
        messages.clear();
        EXPECT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText("Next Passage");
            d.HScroll1->setValue(d.HScroll1->minimum());
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        EXPECT_TRUE(waitFor([&] { return messages.contains("End of Log file reached"); }));
        const size_t points = s.TrackPoints.size() - 1;
        window->chartPane()->RedrawViewer();
        QStringList lines;
        for (const test::DrawnShape& line : test::chartDrawing(window->chartPane()->oGdViewer())->of(test::DrawnShape::Line))
            if (line.pen == colourFromRGB(Config.TrackColour))
                lines << QString::number(line.points.size());
        window->item("mnuGPSReplayHalt")->trigger();
        if (points <= oldFixes + 1)
            shown << QStringLiteral("the next passage stopped at %1 points").arg(points);
        else if (lines == QStringList{QString::number(points)})
            shown << QStringLiteral("the next passage's track drawn whole");
        else
            shown << QStringLiteral("the next passage's %1 points drawn as lines of %2 points").arg(points).arg(lines.join(", "));
        return shown;
    };

    const struct Reader {
        const char* name;
        std::function<QStringList()> shown;
        QStringList expected;
    } readers[] = {
        {"File > Historical Track, Display as a Table", [&] { return trackSelect(true); },
         {"51.00.00N,001.30.00E,10:00:00,14/06/26", "51.00.10N,001.30.10E,10:00:10,14/06/26",
          "51.00.20N,001.30.20E,10:00:20,14/06/26"}},
        {"File > Historical Track, Display as a Track Plot", [&] { return trackSelect(false); }, fixesAndComment},
        {"File > Google Earth Export > Historical Tracks, the details", [&] { return exported("Early Start.nmea", true); },
         {"51.00.000N ,001.30.000E ,10:00 ,14/06/26", "51.00.100N ,001.30.100E ,10:00 ,14/06/26", "COMMENT IN FILE",
          "Added at 51.00.10N ,001.30.10E ,10:00 ,14/06/26", "Off Dover", "COMMENT ENDS",
          "51.00.200N ,001.30.200E ,10:00 ,14/06/26"}},
        // The track line from the first fix to the last (a run of three fixes is a line), the
        // 10:00 mark and the finish.
        {"File > Google Earth Export > Historical Tracks, the file", [&] { return exported("Early Start.nmea", false); },
         {"51.00.00N,001.30.00E", "51.00.20N,001.30.20E", "51.00.00N,001.30.00E", "51.00.20N,001.30.20E"}},
        {"GPS > Replay Log File", [&] { return replay("mnuGPSReplay", "mnuGPSReplayHalt"); },
         fixes + QStringList{"track:"} + fixes},
        {"AIS > Replay Log File", [&] { return replay("mnuAISReplay", "mnuAISReplayHalt"); },
         fixes + QStringList{"track:"} + fixes},
        {"GPS > Replay Log File, a receiver that sends only GLL",
         [&] { return replay("mnuGPSReplay", "mnuGPSReplayHalt", "Only GLL"); }, fixes + QStringList{"track:"} + fixes},
        {"GPS > Enable, going on with the log; GPS Disable; a replay next", continued,
         fixesAndComment + QStringList{"the next passage's track drawn whole"}},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        messages.clear();
        const QStringList shown = r.shown();
        EXPECT_EQ(shown.join(" | ").toStdString(), r.expected.join(" | ").toStdString())
            << "messages: " << messages.join(" | ").toStdString() << "; questions: " << questions.join(" | ").toStdString();
    }

    // A log of nothing else has no fix to export: the export says so and writes nothing.
    QFile::remove(earth + "/Early.kml");
    messages.clear();
    EXPECT_TRUE(exported("Only Zeros.nmea", true).isEmpty());
    EXPECT_FALSE(QFile::exists(earth + "/Early.kml"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].contains("Only Zeros.nmea holds no good position fix")) << messages.join(" | ").toStdString();
}

// A name goes to a set shaped once: its accented and other non-ASCII letters written in plain
// letters, the characters a sentence cannot carry left out, cut to what the set keeps. Each row
// of every upload list names its point exactly as the sentence at the set's end of the line
// carries it: every receiver type, the waypoint file, the route file and an older route file.
TEST_F(InstrumentsWiringTest, EachUploadListRowNamesThePointAsItsSentenceCarriesIt)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("names"));
    ASSERT_TRUE(pair.ready());
    linkGpsSet(pair.link, "1");
    ASSERT_FALSE(HasFatalFailure());
    QSerialPort gpsSet(pair.peer);
    ASSERT_TRUE(gpsSet.open(QIODevice::ReadWrite));

    const struct Name {
        const char* name;  // as the file holds it (UTF-8 here)
        const char* whole; // sent to a set that keeps names as they are (at most 20 characters)
        const char* six;   // sent to a six-character set (Garmin, Magellan)
    } names[] = {
        {"Über Mark", "Uber Mark", "UBERMA"},
        {"Café Rocher", "Cafe Rocher", "CAFERO"},
        {"Große Bucht", "Grosse Bucht", "GROSSE"},
        {"Ærø Sund", "AEro Sund", "AEROSU"},
        {"Plain Mark", "Plain Mark", "PLAINM"},
        {"A name much longer than any set keeps", "A name much longer t", "ANAMEM"},
        {"Buoy, *Red* $2", "Buoy Red 2", "BUOYRE"},
    };
    const QString documents = folders->documents() + "/CorvaneVexa/";
    auto gpx = [&](const char* tag) {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
        int i = 0;
        for (const Name& n : names) {
            text += QByteArray("<") + tag + " lat=\"" + QByteArray::number(50.1 + 0.1 * i) + "\" lon=\""
                    + QByteArray::number(-1.1 - 0.1 * i) + "\"><name>" + n.name + "</name></" + tag + ">\n";
            ++i;
        }
        return text + "</gpx>\n";
    };
    ASSERT_TRUE(test::writeFile(documents + "Waypoints/names.gpx", gpx("wpt")));
    ASSERT_TRUE(test::writeFile(documents + "Routes/names.gpx", gpx("rtept")));
    QByteArray rte;
    for (int i = 0; i < int(std::size(names)); ++i)
        rte += packLegacyRoutePoint({QString::fromUtf8(names[i].name), float(50.1 + 0.1 * i), float(-1.1 - 0.1 * i), 5, {}});
    ASSERT_TRUE(test::writeFile(documents + "Routes/names.rte", rte));

    // The identity field of every waypoint sentence the set received.
    auto identitiesAtTheSet = [](const QByteArray& bytes) {
        QStringList out;
        for (const QByteArray& line : bytes.split('\n')) {
            const QList<QByteArray> f = line.left(line.indexOf('*')).split(',');
            if (f[0] == "$GPWPL" && f.size() == 6)
                out << QString::fromLatin1(f[5]);
            else if (f[0] == "$PMGNWPL" && f.size() == 10)
                out << QString::fromLatin1(f[7]);
        }
        return out;
    };
    enum class Kind { WaypointFile, RouteFile, OlderRouteFile };
    const struct Upload {
        const char* why;
        Kind kind;
        const char* item;
    } uploads[] = {
        {"Upload > Waypoint file", Kind::WaypointFile, "mnugpswaypointupload"},
        {"Upload > Waypoints from Route File, a GPX route", Kind::RouteFile, "mnurtegpsupload"},
        {"Upload > Waypoints from Route File, an older route file", Kind::OlderRouteFile, "mnurtegpsupload"},
    };
    for (const char* type : {"1", "2", "3", "7"}) {
        Config.ReceiverType = QString::fromLatin1(type);
        const bool six = QByteArray(type) == "2" || QByteArray(type) == "3";
        QStringList expected;
        for (const Name& n : names)
            expected << QString::fromUtf8(six ? n.six : n.whole);
        for (const Upload& u : uploads) {
            SCOPED_TRACE(std::string("receiver type ") + type + ", " + u.why);
            QStringList listed;
            auto run = [&](instruments::GpsUploadWindow& d) {
                d.Timer1.setInterval(10);
                d.optnames->click();
                if (u.kind == Kind::WaypointFile || u.kind == Kind::RouteFile)
                    clickLine(d.File1, "names.gpx");
                else
                    clickLine(static_cast<instruments::FrmRouteFileUpload&>(d).rtelist, "names.rte");
                for (int i = 0; i < d.List1->count(); ++i)
                    listed << d.List1->item(i)->text().section(" : ", 1);
                uploadByName(d);
            };
            if (u.kind == Kind::WaypointFile) {
                ASSERT_TRUE(runWithDialog<instruments::FrmWayFileUpload>(u.item, run));
            } else {
                ASSERT_TRUE(runWithDialog<instruments::FrmRouteFileUpload>(u.item, [&](instruments::FrmRouteFileUpload& d) {
                    d.Timer2.setInterval(10);
                    run(d);
                }));
            }
            const QByteArray bytes = received(gpsSet);
            EXPECT_EQ(listed.join(" | ").toStdString(), identitiesAtTheSet(bytes).join(" | ").toStdString());
            EXPECT_EQ(listed.join(" | ").toStdString(), expected.join(" | ").toStdString());
            if (u.kind != Kind::WaypointFile) { // the route lists the same names
                QStringList routed;
                for (const QByteArray& line : bytes.split('\n'))
                    if (line.startsWith("$GPRTE,"))
                        routed << QString::fromLatin1(line.left(line.indexOf('*'))).split(',').mid(5);
                EXPECT_EQ(routed.join(" | ").toStdString(), expected.join(" | ").toStdString());
            }
        }
    }
}

// A position brought into view stands in the middle of the chart, or, near an edge of the
// picture, the view is held at that edge with the position inside: Waypoints > Locate on each
// waypoint of the sample file at two zooms, and a log replay with following the boat ticked,
// fix after fix.
TEST_F(InstrumentsWiringTest, APositionBroughtIntoViewIsCentredOrHeldAtTheEdge)
{
    window->resize(1200, 800);
    Config.CentreOnBoat = 0;
    ChartPane* pane = window->chartPane();
    const ChartViewer* viewer = pane->oGdViewer();
    const auto onPicture = [&](QPoint p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() < viewer->PictureWidth() && p.y() < viewer->PictureHeight();
    };
    int located = 0;
    for (Qt::Key zoom : {Qt::Key_0, Qt::Key_5}) {
        for (int row = 0;; ++row) {
            QTest::keyClick(pane->oGdViewer(), zoom);
            std::optional<GpxPoint> chosen;
            ASSERT_TRUE(runWithDialog<FrmWayFileLocate>("mnuGoToWaypoint", [&](FrmWayFileLocate& d) {
                if (row >= d.List1->count())
                    return;
                d.List1->setCurrentRow(row);
                chosen = d.Points[size_t(row)];
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            }));
            if (!chosen)
                break;
            const QPoint p(LonToPixelX(chosen->Lon), LatToPixelY(chosen->Lat));
            if (!onPicture(p))
                continue;
            ++located;
            test::expectCentredOn(viewer, p, "Waypoints > Locate " + chosen->Name.toStdString() + " after key "
                                                 + (zoom == Qt::Key_0 ? "0" : "5"));
        }
    }
    ASSERT_GT(located, 0) << "a sample waypoint lies on the sample chart";

    // Following the boat ticked in the instrument settings, then the replay.
    QTest::keyClick(pane->oGdViewer(), Qt::Key_0);
    ASSERT_TRUE(runWithDialog<instruments::FrmAISGPSConfig>("mnuGPSAISConfig", [](instruments::FrmAISGPSConfig& d) {
        d.chkGPSCentre->setChecked(true);
        QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
    }));
    ASSERT_EQ(Config.CentreOnBoat, -1);
    ASSERT_TRUE(runWithDialog<instruments::FrmNMEAReplay>("mnuGPSReplay", [](instruments::FrmNMEAReplay& d) {
        d.txtFileName->setText("Sample Passage");
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(window->LogReplayRunning());
    const instruments::InstrumentService& s = parts.instruments;
    for (int fix = 0; fix < 4; ++fix) {
        const size_t before = s.TrackPoints.size();
        ASSERT_TRUE(waitFor([&] { return s.TrackPoints.size() > before; }));
        const QPoint boat(LonToPixelX(s.OwnBoatLongitude), LatToPixelY(s.OwnBoatLatitude));
        ASSERT_TRUE(onPicture(boat));
        test::expectCentredOn(viewer, boat, "the replayed boat, fix " + std::to_string(fix));
    }
    window->item("mnuGPSReplayHalt")->trigger();
}

// A receiver's course of 360 is north: the GPS readout and the man-overboard window show 0.
TEST_F(InstrumentsWiringTest, ACourseOf360IsShownAs0)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair(QStringLiteral("north"));
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    enableGps("North");
    ASSERT_TRUE(window->GpsOn());
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(nmea("GPRMC,101500,A,5101.200,N,00125.300,E,5.5,360.0,140626,,"));
    far.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixFlags[0] == -1; }));
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("Heading"); }));
    EXPECT_TRUE(window->gpsLabel()->text().contains(QString::fromUtf8("Heading 0°T @ 5.5 Kn")))
        << window->gpsLabel()->text().toStdString();
    QString mobHeading;
    test::withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
            mobHeading = mob->txtHeading->text();
            QTest::mouseClick(mob->cmdCancel, Qt::LeftButton);
        }
    });
    EXPECT_EQ(mobHeading, QStringLiteral("0"));
}

// Man overboard, MOB on the toolbar and Yes, with a route loaded whose first point is miles from
// the boat. While the GPS link is on the mark goes where the link last had the boat: its fix now;
// once the fix has gone (the set warns, or falls silent) its last fix, the message saying how old
// it is, in hours and minutes when it is an hour or more; with no fix since this link began (an
// earlier link's fix is not this one's, nor a cancelled mark's place) no mark, and
// "NO POSITION SET" asks for a Shift+Click. With the link off the mark goes to route point 1.
// Each row from a freshly started program; the fix ages on the test's clock, not by waiting.
struct MobMarkCase {
    const char* name;
    bool earlierLinkFix; // a link before this one had a fix, and was disabled
    bool linkOn;         // the link is on when MOB is pressed
    bool fixNow;         // this link has taken a fix
    bool warning;        // then the set said it has lost it (a V status RMC)
    qint64 aheadMs;      // the clock moved on after the last sentence
    enum class Mark { AtFix, AtRoutePoint1, None } mark;
    const char* said; // in the message shown, or none
    bool earlierMarkCancelled = false; // before the links, a mark set (link off) and cancelled
};

void PrintTo(const MobMarkCase& c, std::ostream* os) { *os << c.name; }

class ManOverboardMark : public InstrumentsWiringTest, public ::testing::WithParamInterface<MobMarkCase> {};

TEST_P(ManOverboardMark, GoesWhereTheBoatWasLastKnown)
{
    const MobMarkCase& c = GetParam();
    using Mark = MobMarkCase::Mark;
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    instruments::InstrumentService& s = parts.instruments;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 clockAhead = 0;
    s.setClock([] { return QDateTime::currentDateTime(); }, [&] { return sinceStart.elapsed() + clockAhead; });
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    receiveGpsFrom(pair);
    Config.DataLogging = 0;
    MOBActive = 0;
    MOBLat = MOBLon = 0;
    const auto noMark = qScopeGuard([] {
        MOBActive = 0;
        MOBLat = MOBLon = 0;
    });
    // Route point 1 off Folkestone; the boat in mid-Channel, miles away.
    const float routeLat = 51.05f, routeLon = 1.20f;
    ASSERT_NO_FATAL_FAILURE(setRoute({{routeLat, routeLon, "Start"}, {50.90f, 1.42f, "Ridge"}}));
    const float earlierLat = 51.0f, fixLat = 51.1f, fixLon = 1.407f;
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    auto send = [&](const char* body) {
        far.write(nmea(body));
        far.waitForBytesWritten(1000);
    };

    if (c.earlierMarkCancelled) {
        answer = true;
        window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "MOB")->index);
        ASSERT_EQ(MOBActive, -1) << "the earlier mark was not set";
        window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "MOB")->index);
        ASSERT_EQ(MOBActive, 0) << "the earlier mark was not cancelled";
    }
    if (c.earlierLinkFix) {
        enableGps("Earlier");
        ASSERT_TRUE(window->GpsOn());
        send("GPRMC,091500,A,5100.00,N,00124.42,E,6.0,090.0,140626,,");
        ASSERT_TRUE(waitFor([&] { return s.ownFixCurrent() && std::abs(s.OwnBoatLatitude - earlierLat) < 1e-4; }));
        window->item("mnuPosGpsDisconnect")->trigger();
        ASSERT_FALSE(window->GpsOn());
    }
    if (c.linkOn) {
        enableGps("Now");
        ASSERT_TRUE(window->GpsOn());
        if (c.fixNow) {
            send("GPRMC,101500,A,5106.00,N,00124.42,E,6.0,090.0,140626,,");
            ASSERT_TRUE(waitFor([&] { return s.ownFixCurrent() && std::abs(s.OwnBoatLatitude - fixLat) < 1e-4; }));
        }
        if (c.warning) {
            send("GPRMC,101501,V,5106.01,N,00124.42,E,6.0,090.0,140626,,");
            ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("No fix"); }))
                << window->gpsLabel()->text().toStdString();
        }
        if (!c.fixNow)
            send("GPRMC,101500,V,,,,,,,140626,,"); // a set still looking for its first fix
    }
    clockAhead += c.aheadMs;
    QTest::qWait(3 * instruments::InstrumentService::kFixAgeCheckMs);
    messages.clear();

    answer = true;
    window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "MOB")->index);
    const std::string shown = messages.join(" | ").toStdString();
    switch (c.mark) {
    case Mark::AtFix:
        EXPECT_EQ(MOBActive, -1) << "no mark was set: " << shown;
        EXPECT_NEAR(MOBLat, fixLat, 1e-4) << "the mark is not at the boat's last fix: " << shown;
        EXPECT_NEAR(MOBLon, fixLon, 1e-4) << "the mark is not at the boat's last fix: " << shown;
        break;
    case Mark::AtRoutePoint1:
        EXPECT_EQ(MOBActive, -1) << "no mark was set: " << shown;
        EXPECT_NEAR(MOBLat, routeLat, 1e-4) << "the mark is not at route point 1: " << shown;
        EXPECT_NEAR(MOBLon, routeLon, 1e-4) << "the mark is not at route point 1: " << shown;
        break;
    case Mark::None:
        EXPECT_EQ(MOBActive, 0) << "a mark was set at " << MOBLat << ", " << MOBLon
                                << (c.earlierMarkCancelled ? " (the cancelled mark's place taken again)" : "")
                                << " with no position from this link: " << shown;
        break;
    }
    if (c.said)
        EXPECT_EQ(messages.filter(QString::fromUtf8(c.said)).size(), 1) << "not said \"" << c.said << "\": " << shown;
    else
        EXPECT_TRUE(messages.isEmpty()) << shown;
    if (c.linkOn)
        window->item("mnuPosGpsDisconnect")->trigger();
}

const MobMarkCase kMobMarks[] = {
    {"LinkOnFixNow", false, true, true, false, 0, MobMarkCase::Mark::AtFix, nullptr},
    {"LinkOnTheSetWarns", false, true, true, true, 90 * 1000, MobMarkCase::Mark::AtFix,
     "Man overboard marked at the last GPS fix, received 1 min ago."},
    {"LinkOnTheFixAged", false, true, true, false, 5 * 60 * 1000, MobMarkCase::Mark::AtFix,
     "Man overboard marked at the last GPS fix, received 5 min ago."},
    {"LinkOnTheFixHoursOld", false, true, true, false, (2 * 60 + 5) * 60 * 1000, MobMarkCase::Mark::AtFix,
     "Man overboard marked at the last GPS fix, received 2 h 05 min ago."},
    {"LinkOnNoFixSinceItBegan", true, true, false, false, 0, MobMarkCase::Mark::None,
     "NO POSITION SET\nShift and Click on Chart to set MOB Position and reactivate MOB"},
    {"LinkOnNoFixAfterAMarkCancelled", false, true, false, false, 0, MobMarkCase::Mark::None,
     "NO POSITION SET\nShift and Click on Chart to set MOB Position and reactivate MOB", true},
    {"LinkOff", true, false, false, false, 0, MobMarkCase::Mark::AtRoutePoint1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Gps, ManOverboardMark, ::testing::ValuesIn(kMobMarks),
                         [](const ::testing::TestParamInfo<MobMarkCase>& info) { return std::string(info.param.name); });


// Every list of logs and track files, opened as a person opens it, lists the Tracks folder as a
// file manager does: without regard to case, a number by its value. (The recording commands,
// offered while a link runs, show the enable windows listed here.)
TEST_F(InstrumentsWiringTest, EveryListOfLogsSortsAsAFileManagerDoes)
{
    instruments::InstrumentService& s = parts.instruments;
    QDir().mkpath(s.tracksFolder());
    // The order a file manager shows them in.
    const QStringList inOrder = {"alpha.nmea", "beta.nmea",   "Log 9.nmea", "Log 10.nmea", "t9.dec",
                                 "t10.dec",    "talpha.dec", "tZeta.dec",  "Zeta.nmea"};
    for (const QString& name : inOrder)
        ASSERT_TRUE(test::writeFile(s.tracksFolder() + "/" + name, nmea("GPRMC,101500,A,5101.200,N,00118.000,E,5.0,090.0,170826,,")));
    const QStringList logs = inOrder.filter(".nmea"), trackFiles = inOrder.filter(QRegularExpression("^t.*\\.dec$"));
    // The lines of a window's list that name the files above.
    auto linesOf = [&](QListWidget* list) {
        QStringList lines;
        for (int i = 0; list && i < list->count(); ++i)
            if (inOrder.contains(list->item(i)->text()))
                lines << list->item(i)->text();
        return lines;
    };
    // The list of the first window of `Dialog` the menu item opens, the window then shut.
    auto listed = [&]<class Dialog>(const char* item, QListWidget* Dialog::*list) {
        QStringList lines{"the window did not open"};
        test::withModals([&] { window->item(QString::fromLatin1(item))->trigger(); }, [&](QWidget* w) {
            if (auto* d = qobject_cast<Dialog*>(w); d && lines.size() == 1 && lines[0] == "the window did not open")
                lines = linesOf(d->*list);
            test::shutWindow(w);
        });
        return lines;
    };
    const struct Row {
        const char* window;
        std::function<QStringList()> lines;
        QStringList expected;
    } rows[] = {
        {"GPS > GPS Enable", [&] { return listed("mnuGPSattach", &instruments::FrmGPSLog::trackFileBox); }, logs},
        {"AIS > AIS Enable", [&] { return listed("mnuAISEnable", &instruments::FrmGPSLog::trackFileBox); }, logs},
        {"the GPS log replay", [&] { return listed("mnuGPSReplay", &instruments::FrmNMEAReplay::trackFileBox); }, logs},
        {"the AIS log replay", [&] { return listed("mnuAISReplay", &instruments::FrmNMEAReplay::trackFileBox); }, logs},
        {"File > Historical Track > Plot or Table",
         [&] { return listed("mnuhistPlot", &instruments::FrmTrackSelect::trackFileBox); }, logs},
        {"File > Delete a Track File", [&] { return listed("mnuFileDelTrack", &instruments::FrmTrackDelete::chtFileBox); },
         inOrder},
        {"manual positions, the track name window",
         [&] { return listed("mnuposmanual", &instruments::FrmNewTrackName::trackFileBox); }, trackFiles},
        {"the GPS track name window",
         [&] {
             instruments::FrmNewGPSTrackName d(s, window.get());
             return linesOf(d.trackFileBox);
         },
         inOrder},
        {"Google Earth Export > Historical Tracks",
         [&] { return listed("mnuGoogleTrackExport", &FrmGoogleTrackSelect::fillist); }, logs},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.lines(), r.expected) << r.window << " lists the logs out of a file manager's order";
}
