// A setting the tides and streams are worked out with, changed while the program runs, reaches
// every reader as a fresh start with that setting gives it. Each row changes one setting the way
// a person does (summer time in the tide window's Tide Display Options, summer time in General
// Settings, the working date in Select > Date and Time, a diamond in Tools > Edit Tidal
// Diamonds) after the sample route has been calculated on the setting before; then every reader
// of streams and tides is read: the chart's arrows, the diamond data window, Streams to CSV,
// Calculate Course for Route (caption, result lines and the Tidal Data rows), the animation,
// Tides >>, Calculate Course Over Ground, the man-overboard drift and the departure
// optimisation. The program is then closed and started again on the same folders (what the
// change saved is in force from the start, a working date chosen first), with nothing kept in
// the process from the first run, the same calculation made (but for the working date, which a
// calculation moves to its departure), and the readers read in the same order: each gives what
// it gave after the change.
#include "app/sample_program_fixture.h"
#include "app/shell_state.h"
#include "foundation/config.h"
#include "foundation/config_field_places.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "foundation/windows/frm_timdat.h"
#include "app/dialogs/frm_configure.h"
#include "streams/diamonds.h"
#include "streams/stream_export.h"
#include "streams/stream_service.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/tide_graph.h"
#include "tidewindow/windows/frm_tide_options.h"

#include "instruments/windows/frm_ais_gps_config.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "chart/dialogs/frm_load_chart.h"
#include "polars/windows/frm_wind.h"
#include "streams/diamond_record.h"
#include "tides/port_file.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "weather/windows/frm_grib_import.h"
#include "app/shell_text.h"
#include "overlays/overlay_pass.h"
#include "pty_pair.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCryptographicHash>
#include <QImage>
#include <QMouseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace corvane;

namespace {

class ProgramReaders;

// A field of the settings record, named as its member, and where it lies in a ConfigRecord.
struct ConfigField {
    const char* name;
    std::ptrdiff_t offset;
    size_t size;
};
template <class T>
ConfigField configField(const char* name, T ConfigRecord::*member)
{
    static const ConfigRecord record;
    return {name, reinterpret_cast<const char*>(&(record.*member)) - reinterpret_cast<const char*>(&record),
            sizeof(T)};
}
#define CONFIG_FIELD(f) configField(#f, &ConfigRecord::f)

// One way a setting changes while the program runs, and what a fresh start does first so that it
// runs with that setting (the rest is in the files the change saved).
struct SettingRow {
    const char* name;
    std::function<void(ProgramReaders&)> change;      // in the running program, after a calculation
    std::function<void(ProgramReaders&)> freshStart;  // right after the fresh start
    // The fresh start makes the first run's calculation too (with the setting in force); not
    // for the working date, which the calculation itself moves to its departure.
    bool calculateAfterStart = true;
    // The fields of the settings record the change sets (none for a program-wide value that is
    // no setting, such as the working date or a diamond).
    std::vector<ConfigField> fields = {};
    // The readers of the setting, when only a few read it (the rest give the same whatever it
    // holds); empty: every reader.
    std::vector<std::string> readers = {};
    // A calculation reads the setting: the calculation made before the change is no result after
    // it. False: the change keeps that calculation, which it does not touch.
    bool readByTheCalculations = true;
    // The change made with the rows before it in force (the states of the clock make the rows'
    // changes one after another); empty: `change`.
    std::function<void(ProgramReaders&)> changeAfterTheRowsBefore = {};
};

struct ReaderRow {
    const char* name;
    std::function<QStringList(ProgramReaders&)> read;
    // Read for a row that reads every reader; false: only for the rows that name it.
    bool everyRow = true;
    const char* shows = "";                // what a person sees in it
    const char* how = "";                  // how the test reads it
    std::vector<std::string> standsFor = {}; // the menu items, chart layers and readouts it reads
    // Read for every row of the inputs' table too (a reader that only they change).
    bool readForTheInputs = false;
};

// The running program read by every reader: the helpers of the properties below.
class ProgramReaders : public test::SampleProgramTest {
protected:
    // The computer clock standing (computerClockAt) in both runs: a reader that shows the
    // clock's time (the tide window's cursor stands at it) shows the same in the first run and in
    // the fresh start, however long the readers between them take on a loaded machine.
    void beforeProgramStarts() override { SetComputerClock(&ProgramReaders::computerClockAt); }
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
    }
    void TearDown() override
    {
        if (fresh)
            fresh->parts.programAnimation.TimerAnimate.stop();
        fresh.reset();
        window.reset();
        far.reset();
        link.reset();
        SetComputerClock({});
        parts.programAnimation.TimerAnimate.stop();
        MOBActive = 0;
        resetStreamsDialogs();
        test::SampleProgramTest::TearDown();
    }

public:
    // The documents folder both runs share, and the file the next file window answers with.
    QString documents() const { return folders->documents(); }
    void answerFileWindowWith(const QString& path) { nextFile = path; }

    // ---- The states of the clock.

    // The computer clock the program reads, standing at 10:00 on 16 December 2026, so that a
    // working time taken from it is the same in every run.
    static QDateTime computerClockAt() { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }

    // The clock's tick stopped, and a live link's instrument timer with it (its clock work takes
    // the working time to the computer clock, and a time set by hand with it): whatever a reader
    // shows, it shows without either, however long the readers before it took.
    void holdTheClock()
    {
        w().clockTimer()->stop();
        p().instruments.CommsTimer.stop();
    }

    // Select > Realtime Mode: the working time is the computer clock's again.
    void realtimeMode() { test::chooseMenuItem(w(), "mnuselrealtime"); }

    // GPS > Replay Log File, the sample passage at its slowest, GPS > Pause Log Replay at once,
    // and its first fixes read one line at a time: a replay running, its boat standing there.
    void replaySamplePassage()
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), "mnuGPSReplay"); }, [&](QWidget* d) {
            if (auto* replay = qobject_cast<instruments::FrmNMEAReplay*>(d)) {
                opened = true;
                replay->txtFileName->setText(QStringLiteral("Sample Passage"));
                replay->HScroll1->setValue(replay->HScroll1->maximum());
                QTest::mouseClick(replay->cmdOk, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        ASSERT_TRUE(opened);
        instruments::InstrumentService& s = p().instruments;
        ASSERT_TRUE(w().LogReplayRunning()) << said();
        test::chooseMenuItem(w(), "mnuGPSReplayPause");
        ASSERT_EQ(w().item("mnuGPSReplayPause")->text(), QStringLiteral("Resume Log Replay"));
        ASSERT_FALSE(s.ReplayTimer.isActive());
        for (int line = 0; line < 2000 && s.TrackPoints.size() < 4; ++line)
            s.ReplayTick();
        ASSERT_GE(s.TrackPoints.size(), 4u) << "the replay gave no fixes: " << said();
    }

    // GPS > GPS Enable on the near end of a pseudo-terminal pair, and a fix sent from the far end
    // as a set sends it: a live link running.
    void linkLive()
    {
        if (!link) {
            ASSERT_TRUE(instruments::test::PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
            link = std::make_unique<instruments::test::PtyPair>(QStringLiteral("clockgps"));
            ASSERT_TRUE(link->ready());
            far = std::make_unique<QSerialPort>(link->peer);
            ASSERT_TRUE(far->open(QIODevice::ReadWrite));
            far->setBaudRate(4800);
        }
        p().serial.setPortPath(3, link->link);
        Config.GPSPortIndex = 3;
        Config.GPSBaudCode = 4;
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), "mnuGPSattach"); }, [&](QWidget* d) {
            if (auto* log = qobject_cast<instruments::FrmGPSLog*>(d)) {
                opened = true;
                log->txtFileName->setText(QStringLiteral("Clock"));
                QTest::mouseClick(log->cmdOk, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        ASSERT_TRUE(opened && w().GpsOn()) << said();
        far->write((nmea("GPRMC,095900,A,5107.000,N,00125.000,E,5.5,135.0,161226,,") + QLatin1Char('\n')).toLatin1());
        far->waitForBytesWritten(1000);
        QElapsedTimer waited;
        waited.start();
        while (p().instruments.OwnBoatFixFlags[0] != -1 && waited.elapsed() < 4000)
            QTest::qWait(10);
        ASSERT_EQ(p().instruments.OwnBoatFixFlags[0], -1) << "no fix came over the link: " << said();
    }

    // The sample route calculated, Animate > Forward, Pause, three steps taken: the animation
    // standing at its third step, the working time the track's.
    void animateThreeSteps()
    {
        ASSERT_NO_FATAL_FAILURE(loadRoute());
        calculateRoute();
        test::chooseMenuItem(w(), "mnuAnimateStart");
        test::chooseMenuItem(w(), "mnuAnimatePause");
        ASSERT_FALSE(p().programAnimation.TimerAnimate.isActive());
        for (int step = 0; step < 3; ++step)
            p().programAnimation.Tick();
        ASSERT_TRUE(w().item("mnuAnimateStop")->isEnabled());
    }

    // The route calculated, and the chart's T key on a point of its track (from its middle on,
    // the first the key marks): the working time is that point's, its step in the status bar.
    void markATrackPointByTheTKey()
    {
        ASSERT_NO_FATAL_FAILURE(loadRoute());
        calculateRoute();
        const std::vector<CogPoint> track = p().passage.CogPoints;
        ASSERT_GT(track.size(), 4u) << said();
        ChartViewer* viewer = w().chartPane()->oGdViewer();
        QWidget* vp = viewer->viewport();
        for (size_t k = track.size() / 2; k < track.size() && !w().statusPanel(3)->text().startsWith("ETA"); ++k) {
            int x = 0, y = 0;
            viewer->ImageToViewerPoint(LonToPixelX(track[k].Lon), LatToPixelY(track[k].Lat), x, y);
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), vp->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
            QTest::keyClick(viewer, Qt::Key_T);
        }
        ASSERT_TRUE(w().statusPanel(3)->text().startsWith(QStringLiteral("ETA : ")))
            << w().statusPanel(3)->text().toStdString();
        ASSERT_EQ(UserTimeSet, -1);
    }

    // What the caption says the working time is against the working time.
    QString captionTimeFault()
    {
        const QString time = QStringLiteral("Selected Time = %1  %2/%3/%4")
                                 .arg(HoursToHHMM(ProgramHours))
                                 .arg(ProgramDay)
                                 .arg(ProgramMonth)
                                 .arg(ProgramYear);
        return w().windowTitle().contains(time) ? QString()
                                                : QStringLiteral("the caption \"%1\" is not the working time \"%2\"")
                                                      .arg(w().windowTitle(), time);
    }

    std::unique_ptr<instruments::test::PtyPair> link;
    std::unique_ptr<QSerialPort> far;

    // Every program is read with the stream arrows drawn and the Tools menu shown.
    void showArrowsAndTools()
    {
        Config.ShowTidalStreams = 1;
        w().setItemVisible(QStringLiteral("mnuTools"), true);
    }

    // Select > Date and Time: the day of December 2026 at 10:00, OK.
    void selectDate(int day)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), "mnudate"); }, [&](QWidget* d) {
            if (auto* entry = qobject_cast<FrmTimDat*>(d)) {
                opened = true;
                test::retype(entry->SelectedDay, QString::number(day));
                test::retype(entry->SelectedMonth, QStringLiteral("December"));
                test::retype(entry->SelectedYear, QStringLiteral("2026"));
                test::retype(entry->txtSelTime, QStringLiteral("10:00"));
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
            }
        });
        ASSERT_TRUE(opened);
        ASSERT_EQ(ProgramDayOfYear, QDate(2026, 12, day).dayOfYear()) << messages.join(" | ").toStdString();
        ASSERT_FLOAT_EQ(ProgramHours, 10.0f);
    }

    // File > Route > Load Existing Route, the sample route.
    void loadRoute()
    {
        nextFile = routesFolderIn(folders->documents()) + "/" + sampleRouteFile;
        withModals([&] { test::chooseMenuItem(w(), "mnuLoadExistRoute"); }, [](QWidget* d) {
            if (auto* load = qobject_cast<FrmRouteLoad*>(d)) {
                QTRY_VERIFY(load->PointsRead);
                QTest::mouseClick(load->cmdOK, Qt::LeftButton);
            }
        });
        ASSERT_EQ(p().routes.pointCount(), 11) << messages.join(" | ").toStdString();
    }

    // Route > Calculate Course for Route, departure 09:40, Calculate; the result lines as shown.
    QStringList calculateRoute()
    {
        QStringList shown;
        withModals([&] { test::chooseMenuItem(w(), "mnucalcrte"); }, [&](QWidget* d) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(d)) {
                test::retype(calc->rtedeptime, QStringLiteral("09:40"));
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
                if (calc->isVisible())
                    shut(calc);
            } else if (auto* results = qobject_cast<FrmResults*>(d)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    shown << results->lstResults->item(i)->text();
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        EXPECT_FALSE(shown.isEmpty()) << messages.join(" | ").toStdString();
        return shown;
    }

    // ---- The readers.

    // The chart drawn: every diamond's arrow as the chart worked it out for the drawing.
    QStringList chartArrows()
    {
        // What this drawing works out, not what an earlier one left.
        StreamResults.clear();
        w().RedrawViewer();
        w().chartPane()->oGdViewer()->viewport()->grab();
        if (StreamResults.empty())
            return {QStringLiteral("no stream arrows worked out")};
        QStringList arrows;
        for (size_t i = 1; i < StreamResults.size(); ++i) {
            const StreamResult& r = StreamResults[i];
            arrows << (r.Valid ? QStringLiteral("%1: %2@%3").arg(i).arg(double(r.Rate), 0, 'f', 2).arg(double(r.Direction), 0, 'f', 0)
                               : QStringLiteral("%1: n/a").arg(i));
        }
        return arrows;
    }

    // Every panel of the status bar, whole.
    QStringList statusBar()
    {
        QStringList panels;
        for (int n = 1; w().statusPanel(n); ++n)
            panels << w().statusPanel(n)->wholeText();
        return panels;
    }

    // The chart as drawn: its picture, every layer on it.
    QStringList chartPicture()
    {
        // The same size of chart window in both runs, whatever the toolbars took of the frame,
        // and the whole chart in it (a chart chosen while the program runs is fitted to the window
        // as it is then, one read at the start to the window as it was at the start).
        w().chartPane()->oGdViewer()->resize(900, 560);
        w().chartPane()->oGdViewer()->SetZoomMode(ChartViewer::ZoomFitPicture);
        w().RedrawViewer();
        const QImage picture = w().chartPane()->oGdViewer()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QByteArray bytes;
        for (int y = 0; y < picture.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width() * 4);
        return {QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()),
                QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())};
    }

    // Tide Heights > Calculate: the day's tides and heights as the tide window shows them, its
    // graph drawn, then the window closed.
    QStringList tideWindow()
    {
        QStringList got;
        QPointer<FrmCorvaneTides> read;
        withModals([&] { test::chooseMenuItem(w(), "mnuTidesCalculate"); }, [&](QWidget* d) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(d);
            if (!tides) {
                shut(d);
                return;
            }
            if (read == tides)
                return;
            read = tides;
            got << tides->portbox->text() << tides->tidedatebox->text() << tides->daystide1->text();
            for (int i = 0; i < tides->monthspredictions->count(); ++i)
                got << tides->monthspredictions->item(i)->text();
            const QImage graph = tides->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QByteArray bytes;
            for (int y = 0; y < graph.height(); ++y)
                bytes.append(reinterpret_cast<const char*>(graph.constScanLine(y)), graph.width() * 4);
            got << QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
            QTest::keyClick(tides, Qt::Key_Escape);
        });
        return got;
    }

    // The own boat at a fix from the receiver and a ship in sight, as the instruments show them:
    // the boat's positions ahead, the target's closest approach, and the chart drawn with both.
    QStringList ownBoatAndTargets()
    {
        p().instruments.ProcessGPSPortSentence(nmea("GPRMC,101500,A,5107.000,N,00125.000,E,5.5,135.0,161226,,"));
        p().instruments.ProcessAISPortSentence(QStringLiteral("!AIVDM,1,1,,A,13P7@hPP1T0766PM=PL:S8Mp0000,0*59\r"));
        // What this drawing works out, not what an earlier one left.
        p().ais.OwnBoatAheadPositions = {};
        const QStringList picture = chartPicture();
        QStringList got;
        for (const auto& ahead : p().ais.OwnBoatAheadPositions)
            got << QStringLiteral("%1 %2").arg(double(ahead.Lat), 0, 'f', 5).arg(double(ahead.Lon), 0, 'f', 5);
        return got + picture;
    }

    static QString nmea(const char* body)
    {
        int sum = 0;
        for (const char* c = body; *c; ++c)
            sum ^= static_cast<unsigned char>(*c);
        return QStringLiteral("$%1*%2\r").arg(QString::fromLatin1(body)).arg(sum, 2, 16, QLatin1Char('0')).toUpper();
    }

    // The chart's Tidal Stream window over the area's first diamond: its data and its times.
    QStringList diamondWindow()
    {
        w().chartPane()->state.CursorLat = Diamond[1].Lat;
        w().chartPane()->state.CursorLon = Diamond[1].Lon;
        FrmDiaInfo::resetFormVariables();
        QStringList lines;
        withModals([&] { p().chartStreams.showDiamondInfo(); }, [&](QWidget* d) {
            if (auto* dia = qobject_cast<FrmDiaInfo*>(d); dia && lines.isEmpty()) {
                lines << dia->dataLines() << dia->tidesLines();
                QTest::keyClick(dia, Qt::Key_Escape);
            } else if (d->isVisible()) {
                shut(d);
            }
        });
        return lines;
    }

    // Tools > Streams to CSV: every file's lines.
    QStringList streamsToCsv()
    {
        const QString folder = TidalComponentsFolder();
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder));
        test::chooseMenuItem(w(), QStringLiteral("mnuStreamstoCSV"));
        QStringList lines;
        for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name))
            lines << QString::fromLatin1(test::readFile(folder + QLatin1Char('/') + file)).split(QLatin1Char('\n'));
        return lines;
    }

    // The route calculated: the caption, the result lines, and Show Last Results' Tidal Data
    // with every step and its streams.
    QStringList routeCalculation()
    {
        QStringList got = calculateRoute();
        got.prepend(w().windowTitle());
        return got + lastResults(true);
    }

    // Route > Results > Show Last Results: the lines listed; with the Tidal Data, every step and
    // its streams.
    QStringList lastResults(bool tidalData)
    {
        QStringList got;
        withModals([&] { test::chooseMenuItem(w(), "mnuLastRouteResults"); }, [&](QWidget* d) {
            if (auto* shown = qobject_cast<FrmResults*>(d)) {
                if (tidalData) {
                    QTest::mouseClick(shown->optTidalDetails, Qt::LeftButton);
                    QTest::mouseClick(shown->chkDisplayAll, Qt::LeftButton);
                    QTest::mouseClick(shown->chKTidalStreams, Qt::LeftButton);
                }
                for (int i = 0; i < shown->lstResults->count(); ++i)
                    got << shown->lstResults->item(i)->text();
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        return got;
    }

    // Animate > Forward over the route just calculated, a few of its steps: the marked track
    // point and the status bar.
    QStringList animation()
    {
        calculateRoute();
        QStringList got;
        test::chooseMenuItem(w(), "mnuAnimateStart");
        for (int step = 0; step < 4 && p().programAnimation.TimerAnimate.isActive(); ++step) {
            p().programAnimation.Tick();
            got << p().passage.HighlightedTrackLabel << w().statusPanel(3)->text() << w().windowTitle();
        }
        test::chooseMenuItem(w(), "mnuAnimateStop");
        return got;
    }

    // Tides >>: the route sailed again half an hour on, its passage and track; then << Tides.
    QStringList tidesForward()
    {
        calculateRoute();
        // Greyed (the streams not used in calculations): there is no step to take.
        if (!test::menuItemClickable(w(), "mnuTideRollVexa"))
            return {QStringLiteral("Tides >> greyed")};
        test::chooseMenuItem(w(), "mnuTideRollVexa");
        QStringList got{w().windowTitle()};
        for (const QString& line : p().passage.ResultLines)
            got << line;
        for (const CogPoint& c : p().passage.CogPoints)
            got << QStringLiteral("%1 %2 %3").arg(double(c.Lat), 0, 'f', 5).arg(double(c.Lon), 0, 'f', 5).arg(double(c.Hours), 0, 'f', 4);
        test::chooseMenuItem(w(), "mnuTideRollMinus");
        return got;
    }

    // Route > Calculate Course Over Ground on the first leg as proposed: the results shown.
    QStringList courseOverGround()
    {
        QStringList got;
        withModals([&] { test::chooseMenuItem(w(), "mnuCalcCOG"); }, [&](QWidget* d) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(d)) {
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
            } else if (auto* shown = qobject_cast<FrmResults*>(d)) {
                for (int i = 0; i < shown->lstResults->count(); ++i)
                    got << shown->lstResults->item(i)->text();
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        return got;
    }

    // The man-overboard drift from a mark off Dover: the drift's track as plotted.
    QStringList mobDrift()
    {
        MOBActive = -1;
        MOBLat = 51.0f;
        MOBLon = 1.25f;
        withModals([&] { test::chooseMenuItem(w(), "mnuCalcMOB"); }, [&](QWidget* d) {
            if (auto* mob = qobject_cast<FrmCalcMOB*>(d))
                QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
            else
                shut(d);
        });
        MOBActive = 0;
        QStringList got;
        for (const CogPoint& c : p().passage.CogPoints)
            got << QStringLiteral("%1 %2 %3").arg(double(c.Lat), 0, 'f', 5).arg(double(c.Lon), 0, 'f', 5).arg(double(c.Hours), 0, 'f', 4);
        return got;
    }

    // Wind > Wind Conditions: each leg's lines as listed, the wind at its points among them; Exit.
    QStringList windWindow()
    {
        // The window writes the wind its boxes show into the wind settings at every close, Exit
        // included: reading it would change the typed-in wind the other readers and the fresh
        // start stand on, so the settings go back as they were once it is read.
        const WindConfigRecord windBefore = WindSettings;
        const QByteArray windFileBefore = test::readFile(WindConfigFilePath());
        const auto putBack = qScopeGuard([&] {
            WindSettings = windBefore;
            test::writeFile(WindConfigFilePath(), windFileBefore);
        });
        QStringList got;
        QPointer<FrmWind> read;
        withModals([&] { test::chooseMenuItem(w(), "mnuWindEnter"); }, [&](QWidget* d) {
            auto* wind = qobject_cast<FrmWind*>(d);
            if (!wind) {
                shut(d);
                return;
            }
            if (read == wind)
                return;
            read = wind;
            for (int i = 0; i < wind->List1->count(); ++i)
                got << wind->List1->item(i)->text();
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
            if (wind->isVisible())
                shut(wind);
        });
        return got;
    }

    // Route > Optimise Departure, Optimise: the departures listed.
    QStringList departureOptimisation()
    {
        QStringList got;
        withModals([&] { test::chooseMenuItem(w(), "mnuRouteOptimise"); }, [&](QWidget* d) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(d)) {
                QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
            } else if (auto* results = qobject_cast<FrmOptResults*>(d)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    got << results->lstResults->item(i)->text();
                shut(results);
            } else {
                shut(d);
            }
        });
        return got;
    }
};

// The readers: every window, caption, chart layer and readout that shows a figure worked out
// from a setting, a file or the working time, each with what it shows, how the test reads it,
// and what of the program it stands for (menu items, chart layers, readouts: the register below
// finds each of the program's there, or in the list of what shows no such figure).
const ReaderRow kReaders[] = {
    {"the chart's arrows", [](ProgramReaders& t) { return t.chartArrows(); }, true,
     "each diamond's stream at the working time, as an arrow on the chart",
     "the streams one drawing of the chart works out, every diamond's rate and direction",
     {"mnuShowTidalStreams", "layer: tidal streams"}},
    {"the diamond data window", [](ProgramReaders& t) { return t.diamondWindow(); }, true,
     "a diamond's streams hour by hour and the tides of its port, at the working time",
     "the window over the area's first diamond, as Tools shown and a double-click open it: its lines",
     {"readout: the diamond data window"}},
    {"Streams to CSV", [](ProgramReaders& t) { return t.streamsToCsv(); }, true,
     "every diamond's stream components over the working day, in files",
     "Tools > Streams to CSV: every file's lines", {"mnuStreamstoCSV"}},
    {"Calculate Course for Route", [](ProgramReaders& t) { return t.routeCalculation(); }, true,
     "the passage: caption, result lines, each step's streams",
     "Route > Calculate Course for Route, departure 09:40: the caption, the results, Show Last Results' Tidal Data",
     {"mnucalcrte"}},
    {"the animation", [](ProgramReaders& t) { return t.animation(); }, true,
     "the boat along the calculated track, its time and place in the status bar and caption",
     "the route calculated, Animate > Forward, four steps: the marked point, status bar and caption; Exit Animation",
     {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop"}},
    {"Tides >>", [](ProgramReaders& t) { return t.tidesForward(); }, true,
     "the passage sailed half an hour later: caption, result lines, track",
     "the route calculated, Tides >>: the caption, the result lines and the track points; << Tides",
     {"mnuTideRollVexa", "mnuTideRollMinus"}},
    {"Calculate Course Over Ground", [](ProgramReaders& t) { return t.courseOverGround(); }, true,
     "the first leg's course over ground in the streams", "Route > Calculate Course Over Ground, OK: the results",
     {"mnuCalcCOG"}},
    {"MOB drift", [](ProgramReaders& t) { return t.mobDrift(); }, true,
     "the drift of a man overboard in the streams", "a mark off Dover, Route > MOB Course Over Ground: the track",
     {"mnuCalcMOB"}},
    {"the departure optimisation", [](ProgramReaders& t) { return t.departureOptimisation(); }, true,
     "the passage at each departure of the day", "Route > Calculate Optimum Route Time, Optimise: the lines listed",
     {"mnuRouteOptimise"}},
    {"the chart as drawn", [](ProgramReaders& t) { return t.chartPicture(); }, true,
     "every layer over the chart picture in its colours, sizes and places",
     "the chart window's picture, grabbed at one size: its fingerprint",
     {"layer: dividers", "layer: route", "layer: waypoints", "layer: computed track", "layer: position marks",
      "layer: chart boundaries", "layer: tide ports", "layer: wind", "layer: replayed boat", "layer: GPS track",
      "layer: historical track", "layer: course to steer", "mnushowTideHeights", "mnuShowWaypoints", "mnuWindDisplay",
      "mnuDisplayWindOverRoute", "mnuViewVectors", "mnuViewChartBoundaries", "mnuViewNormal", "mnuViewNight",
      "mnuIncreaseIntensity"}},
    {"the tide window", [](ProgramReaders& t) { return t.tideWindow(); }, true,
     "the working day's tides and heights at the home port, its graph",
     "Tide Heights > Calculate: the port, the date, the day's and month's lines, the graph's fingerprint",
     {"mnuTidesCalculate"}},
    {"the own boat and targets", [](ProgramReaders& t) { return t.ownBoatAndTargets(); }, false,
     "the boat's positions ahead in the streams, a target's symbol and closest approach",
     "a fix and a ship sent to the instruments: the positions ahead and the chart's picture",
     {"layer: own boat", "layer: AIS targets", "mnuShowAISDetails", "mnuShowHistorical", "mnuAISDisplayPredicted",
      "mnuAISShowHeadVect"}},
    {"the wind window", [](ProgramReaders& t) { return t.windWindow(); }, false,
     "each leg of the route with the wind at its points, as the wind source gives it at the working time",
     "Wind > Wind Conditions: the lines listed; Exit", {"mnuWindEnter"}, true},
    {"the caption", [](ProgramReaders& t) { return QStringList{t.w().windowTitle()}; }, true,
     "the working time and date, and what the route or its calculation says", "the main window's title",
     {"readout: the caption"}},
    {"the status bar", [](ProgramReaders& t) { return t.statusBar(); }, true,
     "the mode, the chart, the waypoint file, the route's length or the animation's step, the chart's issue",
     "every panel's whole text", {"readout: status panel 1", "readout: status panel 2", "readout: status panel 3",
                                  "readout: status panel 4", "readout: status panel 5"}},
};

// The readers of the passage calculations.
const std::vector<std::string> kCalculationReaders{"Calculate Course for Route", "the animation", "Tides >>",
                                                   "Calculate Course Over Ground", "MOB drift",
                                                   "the departure optimisation"};

// Tide Heights > Calculate, Configure > Tide Display Options, "Results Adjusted for Summer
// Time", O.K., and the tide window closed.
void summerTimeInTheTideWindow(ProgramReaders& t)
{
    bool set = false;
    QPointer<FrmCorvaneTides> used;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuTidesCalculate"); }, [&](QWidget* d) {
        if (auto* options = qobject_cast<FrmTideOptions*>(d)) {
            options->optDaylightSavings->setChecked(true);
            QTest::mouseClick(options->optionsok, Qt::LeftButton);
            set = true;
            return;
        }
        auto* tides = qobject_cast<FrmCorvaneTides*>(d);
        if (!tides) {
            test::shutWindow(d);
            return;
        }
        if (used == tides)
            return;
        used = tides;
        tides->action(QStringLiteral("mnuoutputoptions"))->trigger();
        QTest::keyClick(tides, Qt::Key_Escape);
    });
    ASSERT_TRUE(set);
    ASSERT_EQ(Config.PCClockSummerTime, -1);
}

// Configure > General Settings, "PC Clock set to Summer Time", OK.
void summerTimeInGeneralSettings(ProgramReaders& t)
{
    bool set = false;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuConfigProgram"); }, [&](QWidget* d) {
        auto* settings = qobject_cast<FrmConfigure*>(d);
        if (!settings) {
            test::shutWindow(d);
            return;
        }
        settings->findChild<QRadioButton*>(QStringLiteral("optSummerTime"))->setChecked(true);
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
        set = !settings->isVisible();
        if (!set)
            test::shutWindow(settings);
    });
    ASSERT_TRUE(set);
    ASSERT_EQ(Config.PCClockSummerTime, -1);
}

// Configure > General Settings, summer time switched the other way, OK (after the tide window's
// row has put summer time in force).
void summerTimeSwitchedInGeneralSettings(ProgramReaders& t)
{
    const int16_t before = Config.PCClockSummerTime;
    bool set = false;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuConfigProgram"); }, [&](QWidget* d) {
        auto* settings = qobject_cast<FrmConfigure*>(d);
        if (!settings) {
            test::shutWindow(d);
            return;
        }
        auto* summer = settings->findChild<QRadioButton*>(QStringLiteral("optSummerTime"));
        auto* standard = settings->findChild<QRadioButton*>(QStringLiteral("optStandardTime"));
        (summer->isChecked() ? standard : summer)->setChecked(true);
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
        set = !settings->isVisible();
        if (!set)
            test::shutWindow(settings);
    });
    ASSERT_TRUE(set) << t.said();
    ASSERT_NE(Config.PCClockSummerTime, before);
}

// Tools > Edit Tidal Diamonds, File > Open (the area's file), its first diamond's directions
// turned about at every hour, Change Selected.
void diamondChangedInTheEditor(ProgramReaders& t)
{
    const QByteArray before = test::readFile(AreaDiamondFilePath());
    test::withModals([&] { test::chooseMenuItem(t.w(), QStringLiteral("mnuDiamondsEdit")); }, [&](QWidget* d) {
        auto* editor = qobject_cast<FrmEditDiamond*>(d);
        if (!editor) {
            test::shutWindow(d);
            return;
        }
        editor->openAction()->trigger();
        QListWidget* list = editor->diamondList();
        ASSERT_GT(list->count(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        for (int h = 0; h <= 12; ++h) {
            const int dir = editor->dirBox(h)->text().toInt();
            test::retype(editor->dirBox(h), QString::number((dir + 180) % 360));
        }
        QTest::mouseClick(editor->changeButton(), Qt::LeftButton);
        editor->done(QDialog::Accepted);
    });
    ASSERT_NE(test::readFile(AreaDiamondFilePath()), before) << "the editor wrote nothing";
}

// Configure > General Settings, `change` made in it as a person makes it, OK.
void inGeneralSettings(ProgramReaders& t, const std::function<void(FrmConfigure&)>& change)
{
    bool set = false;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuConfigProgram"); }, [&](QWidget* d) {
        auto* settings = qobject_cast<FrmConfigure*>(d);
        if (!settings) {
            test::shutWindow(d);
            return;
        }
        change(*settings);
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
        set = !settings->isVisible();
        if (!set)
            test::shutWindow(settings);
    });
    ASSERT_TRUE(set) << t.said();
}

template <class Control>
Control* control(QWidget& window, const char* name)
{
    auto* c = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A list's last choice, as a person picks it.
void pickLast(QComboBox* box)
{
    box->setCurrentIndex(box->count() - 1);
}

// General Settings: "Use Tidal Streams in Calculations" unticked.
void streamsNotUsed(ProgramReaders& t)
{
    inGeneralSettings(t, [](FrmConfigure& s) {
        QCheckBox* use = control<QCheckBox>(s, "chkUseTides");
        ASSERT_TRUE(use->isChecked());
        use->click();
    });
    ASSERT_EQ(Config.StreamDataAvailable, 0);
}

// General Settings: "Use Tidal Streams in Calculations" ticked again, as the program started.
void streamsUsedAgain(ProgramReaders& t)
{
    inGeneralSettings(t, [](FrmConfigure& s) {
        QCheckBox* use = control<QCheckBox>(s, "chkUseTides");
        ASSERT_FALSE(use->isChecked());
        use->click();
    });
    ASSERT_EQ(Config.StreamDataAvailable, -1);
}

// General Settings: the variation, the calculation interval, the range alarm and the leeway.
void calculationSettings(ProgramReaders& t)
{
    inGeneralSettings(t, [](FrmConfigure& s) {
        test::retype(control<QLineEdit>(s, "Txtvariation"), QStringLiteral("4E"));
        test::retype(control<QLineEdit>(s, "txtCalcInterval"), QStringLiteral("3"));
        test::retype(control<QLineEdit>(s, "txtErrorCircle"), QStringLiteral("0.2"));
        test::retype(control<QLineEdit>(s, "txtLeeway"), QStringLiteral("6"));
        QCheckBox* leeway = control<QCheckBox>(s, "chkLeeway");
        if (!leeway->isChecked())
            leeway->click();
    });
    ASSERT_EQ(Config.CalcInterval, 3.0f);
    ASSERT_EQ(Config.MagneticVariation, 4.0f);
}

// General Settings: how the chart draws (every colour, size, width and style the window sets,
// the wind and the slack water threshold), and the View menu's layers switched.
void drawingSettings(ProgramReaders& t)
{
    inGeneralSettings(t, [](FrmConfigure& s) {
        s.chooseColour = [](QWidget*, const QColor&) -> std::optional<QColor> { return QColor(200, 40, 160); };
        for (const char* button : {"cmdSetCOGCol", "cmdSetWindFontCol", "cmdSetWindCol", "cmdSetStreamFontColour",
                                   "cmdSetTidalStreamCol", "cmdWayTextCol", "cmdWayCol"})
            control<QPushButton>(s, button)->click();
        for (const char* list : {"cmbTextSize", "cmbLineSize", "cmbWindFontSize", "cmbBarbWeight", "cmbBarbSpacing",
                                 "cmbBarbLength", "cmbThreshold", "cmbStreamFontSize", "cmbStreamLineWidth",
                                 "cmbStreamLength", "cmbWaySize", "cmbWayLineSize", "cmbTextWaySize"})
            pickLast(control<QComboBox>(s, list));
        test::retype(control<QLineEdit>(s, "txtCPAWind"), QStringLiteral("50"));
        for (const char* box : {"chkShowwind", "chkBarbDisplayText", "chkHideStreamId", "chkStreamAsShape",
                                "chkStreamFilled", "chkWayFill", "chkUseSmartMet"})
            control<QCheckBox>(s, box)->click();
        control<QRadioButton>(s, control<QRadioButton>(s, "optWayPointIcon")->isChecked() ? "optWayPtCircle"
                                                                                         : "optWayPointIcon")
            ->click();
    });
    for (const char* layer : {"mnuViewChartBoundaries", "mnushowTideHeights", "mnuShowWaypoints",
                              "mnuDisplayWindOverRoute", "mnuViewVectors"})
        // The vectors' switch is offered only while a course to steer is held: in a state
        // with none (the calculation dropped as the state was entered) a person cannot turn it.
        if (QString::fromLatin1(layer) != QLatin1String("mnuViewVectors") || test::menuItemClickable(t.w(), QStringLiteral("mnuViewVectors")))
            test::chooseMenuItem(t.w(), QString::fromLatin1(layer));
}

// GPS > Configure GPS and AIS: the own boat's symbol, circles, positions ahead (with the
// tides), the targets' alarm, speed filter, symbols, tracks and data lines.
void instrumentSettings(ProgramReaders& t)
{
    bool set = false;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuGPSAISConfig"); }, [&](QWidget* d) {
        if (auto* colours = qobject_cast<QColorDialog*>(d)) {
            colours->setCurrentColor(QColor(20, 180, 60));
            colours->accept();
            return;
        }
        auto* config = qobject_cast<instruments::FrmAISGPSConfig*>(d);
        if (!config) {
            test::shutWindow(d);
            return;
        }
        for (QPushButton* button : {config->cmdSetClassCol, config->cmdSetClassBCol, config->cmdSetBoatCol})
            button->click();
        for (QComboBox* list : {config->cmbCPAAlarm, config->cmbAISSpeed, config->cmbAISLineWidth,
                                config->cmbBoatLineWidth, config->cmbAheadVector, config->cmbAheadIntervals,
                                config->cmbHorizion, config->cmbVHFRange, config->cmbRadarRange})
            pickLast(list);
        for (QComboBox* line : config->Combo1)
            pickLast(line);
        for (QCheckBox* box : {config->chkAISPredTrack, config->chkDisplayAISAsBoat, config->chkAISHeadingVector,
                               config->chkAISHistTrack, config->chkBoatFutureTidePlot, config->chktracklayer,
                               config->chkEnableRings})
            box->click();
        QTest::mouseClick(config->cmdconfigok, Qt::LeftButton);
        set = !config->isVisible();
        if (!set)
            test::shutWindow(config);
    });
    ASSERT_TRUE(set) << t.said();
    // AIS > the targets' details shown or hidden.
    test::runItemPastGreyedMenu(t.w(), "mnuShowAISDetails", "the AIS details are offered while AIS runs; the test has no link");
}

// Tide Heights > Calculate, Configure > Tide Display Options: heights allowing for a draught and
// an under-keel clearance typed in, O.K., and the tide window closed.
void tideDisplayOptions(ProgramReaders& t)
{
    bool set = false;
    QPointer<FrmCorvaneTides> used;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuTidesCalculate"); }, [&](QWidget* d) {
        if (auto* options = qobject_cast<FrmTideOptions*>(d)) {
            options->Option3->click();
            test::retype(options->draughttext, QStringLiteral("2.1"));
            test::retype(options->ukctext, QStringLiteral("0.8"));
            QTest::mouseClick(options->optionsok, Qt::LeftButton);
            set = !options->isVisible();
            return;
        }
        auto* tides = qobject_cast<FrmCorvaneTides*>(d);
        if (!tides) {
            test::shutWindow(d);
            return;
        }
        if (used == tides)
            return;
        used = tides;
        tides->action(QStringLiteral("mnuoutputoptions"))->trigger();
        QTest::keyClick(tides, Qt::Key_Escape);
    });
    ASSERT_TRUE(set) << t.said();
}

const SettingRow kSettings[] = {
    {"SummerTimeFromTheTideWindow", summerTimeInTheTideWindow, [](ProgramReaders& t) { t.selectDate(16); }, true,
     {CONFIG_FIELD(PCClockSummerTime)}},
    {"SummerTimeFromGeneralSettings", summerTimeInGeneralSettings, [](ProgramReaders& t) { t.selectDate(16); }, true,
     {CONFIG_FIELD(PCClockSummerTime)}, {}, true, summerTimeSwitchedInGeneralSettings},
    {"TheWorkingDate", [](ProgramReaders& t) { t.selectDate(18); }, [](ProgramReaders& t) { t.selectDate(18); },
     false},
    {"ADiamondInTheDiamondEditor", diamondChangedInTheEditor, [](ProgramReaders& t) { t.selectDate(16); }},
    // Every reader but the two commands hidden while the streams are not in use.
    {"TidalStreamsNotUsed", streamsNotUsed, [](ProgramReaders& t) { t.selectDate(16); }, true,
     {CONFIG_FIELD(StreamDataAvailable)},
     {"the chart's arrows", "the diamond data window", "Streams to CSV", "Calculate Course for Route", "the animation",
      "Tides >>", "MOB drift", "the chart as drawn", "the tide window"}},
    {"TheCalculationSettings", calculationSettings, [](ProgramReaders& t) { t.selectDate(16); }, true,
     {CONFIG_FIELD(MagneticVariation), CONFIG_FIELD(CalcInterval), CONFIG_FIELD(ErrorCircle), CONFIG_FIELD(LeewayOn),
      CONFIG_FIELD(LeewayAngle)},
     kCalculationReaders},
    {"TheChartDrawingSettings", drawingSettings, [](ProgramReaders& t) { t.selectDate(16); }, true,
     {CONFIG_FIELD(PredictedCOGColour), CONFIG_FIELD(WindTextColour), CONFIG_FIELD(WindBarbColour),
      CONFIG_FIELD(StreamTextColour), CONFIG_FIELD(StreamFillColour), CONFIG_FIELD(WaypointTextColour),
      CONFIG_FIELD(WaypointColour), CONFIG_FIELD(AnimationTextSize), CONFIG_FIELD(TrackLineWidth),
      CONFIG_FIELD(WindTextSize), CONFIG_FIELD(BarbLineWidth), CONFIG_FIELD(BarbSpacing), CONFIG_FIELD(WindArrowLength),
      CONFIG_FIELD(SlackWaterThreshold), CONFIG_FIELD(StreamTextSize), CONFIG_FIELD(StreamOutlineWidth),
      CONFIG_FIELD(StreamArrowLength), CONFIG_FIELD(WaypointSize), CONFIG_FIELD(WaypointLineWidth),
      CONFIG_FIELD(WaypointTextSize), CONFIG_FIELD(ClosestSailingAngle), CONFIG_FIELD(ShowWindGrid),
      CONFIG_FIELD(WindAsText), CONFIG_FIELD(HideStreamDetails), CONFIG_FIELD(StreamAsShape),
      CONFIG_FIELD(StreamFilled), CONFIG_FIELD(SolidWaypoint), CONFIG_FIELD(WaypointAsIcon),
      CONFIG_FIELD(UseManualWind), CONFIG_FIELD(ShowChartBoundaries), CONFIG_FIELD(ShowTidePorts),
      CONFIG_FIELD(ShowWaypoints), CONFIG_FIELD(ShowWindOverRoute), CONFIG_FIELD(ShowCTSVectors)},
     {"the chart as drawn", "the diamond data window"}, false},
    {"TheInstrumentSettings", instrumentSettings, [](ProgramReaders& t) { t.selectDate(16); }, true,
     {CONFIG_FIELD(CPAAlarmRange), CONFIG_FIELD(MinAISSpeed), CONFIG_FIELD(AISLineWidth), CONFIG_FIELD(BoatLineWidth),
      CONFIG_FIELD(HeadingVectorLength), CONFIG_FIELD(AheadIntervalMinutes), CONFIG_FIELD(HorizonRange),
      CONFIG_FIELD(VHFRange), CONFIG_FIELD(RadarRange), CONFIG_FIELD(AISLabelLines), CONFIG_FIELD(ShowAISPredictedTrack),
      CONFIG_FIELD(AISAsBoatIcon), CONFIG_FIELD(ShowAISHeadingVector), CONFIG_FIELD(ShowAISHistoricalTracks),
      CONFIG_FIELD(PlotAheadWithTides), CONFIG_FIELD(ShowTrackLayer), CONFIG_FIELD(ShowRangeCircles),
      CONFIG_FIELD(ClassAColour), CONFIG_FIELD(ClassBColour), CONFIG_FIELD(BoatColour), CONFIG_FIELD(TrackColour),
      CONFIG_FIELD(ShowAISDetails)},
     {"the own boat and targets"}, false},
    {"TheTideDisplayOptions", tideDisplayOptions, [](ProgramReaders& t) { t.selectDate(16); }, true,
     {CONFIG_FIELD(TideDisplayOption), CONFIG_FIELD(Draught), CONFIG_FIELD(UnderKeelClearance)},
     {"the tide window"}, false},
};

// The fields of the settings record that no calculation, drawing or readout reads: what a
// command opens, how the instruments talk to their devices, what a window lays out. Each with
// the reason; every other field is set by a row of the property above.
struct UnreadField {
    ConfigField field;
    const char* reason;
};
const char* const kReserved = "reserved: nothing reads or writes it but the record itself";
const char* const kFileChoice = "names a file or folder a command opens; what is read from it is keyed by its own "
                                "table (the diamond table's generation, the ports' tide inputs, the chart shown)";
const char* const kDevice = "how the instruments reach their devices and record: no figure or drawing comes from it";
const UnreadField kUnreadFields[] = {
    {CONFIG_FIELD(PortfolioName), kFileChoice},
    {CONFIG_FIELD(ChartPath), kFileChoice},
    {CONFIG_FIELD(TidalAreaName), kFileChoice},
    {CONFIG_FIELD(WaypointFileName), kFileChoice},
    {CONFIG_FIELD(WaypointFolder), kFileChoice},
    {CONFIG_FIELD(LastExportFolder), kFileChoice},
    {CONFIG_FIELD(GribFolder), kFileChoice},
    {CONFIG_FIELD(PortsFileName), kFileChoice},
    {CONFIG_FIELD(ChartFileName), kFileChoice},
    {CONFIG_FIELD(ChartsFolder), kFileChoice},
    {CONFIG_FIELD(ChartScaleFilter), "which charts Select Chart lists; the chart chosen is the chart's own file"},
    {CONFIG_FIELD(HomePortName), "the port the tide window opens on, the window's own choice, named in its heading"},
    {CONFIG_FIELD(HomePortIndex), "the port the tide window opens on, the window's own choice, named in its heading"},
    {CONFIG_FIELD(ReceiverType), kDevice},
    {CONFIG_FIELD(DataLogging), kDevice},
    {CONFIG_FIELD(CombinedGPSAISPort), kDevice},
    {CONFIG_FIELD(AISPortIndex), kDevice},
    {CONFIG_FIELD(AISBaudCode), kDevice},
    {CONFIG_FIELD(GPSPortIndex), kDevice},
    {CONFIG_FIELD(GPSBaudCode), kDevice},
    {CONFIG_FIELD(LogIntervalSeconds), kDevice},
    {CONFIG_FIELD(ShowTrackComments), "a box of the instrument window that nothing else reads"},
    {CONFIG_FIELD(CentreOnBoat), "scrolls the chart to keep the boat in view; it draws and computes nothing"},
    {CONFIG_FIELD(ToolbarsVisible), "shows or hides the toolbars"},
    {CONFIG_FIELD(ShowWindOptions), "which boxes the leg set-up windows show"},
    {CONFIG_FIELD(SearchRadius), "how far from a click the chart looks for a point; it keeps no figure"},
    {CONFIG_FIELD(BoatSpeed), "copied into route points as they are laid or loaded (General Settings' OK sets the "
                              "route's points to it, a change of the route that drops its results); the calculations "
                              "read the points' speeds"},
    {CONFIG_FIELD(ShowTidalStreams), "every reader of the property is read with the stream arrows shown; its switch "
                                     "is the toggles' own (one setter)"},
    {CONFIG_FIELD(OverlayTextColour), "no window changes it: the default stays"},
    {CONFIG_FIELD(Reserved1920), kReserved},
    {CONFIG_FIELD(Reserved2304), kReserved},
    {CONFIG_FIELD(Reserved2856), kReserved},
    {CONFIG_FIELD(Reserved2910), kReserved},
    {CONFIG_FIELD(Reserved2950), kReserved},
    {CONFIG_FIELD(Reserved2960), kReserved},
    {CONFIG_FIELD(Reserved2964), kReserved},
    {CONFIG_FIELD(Reserved2978), kReserved},
    {CONFIG_FIELD(Reserved2986), kReserved},
    {CONFIG_FIELD(Reserved3256), kReserved},
    {CONFIG_FIELD(Reserved3260), kReserved},
    {CONFIG_FIELD(Reserved3264), kReserved},
    {CONFIG_FIELD(Reserved3268), kReserved},
    {CONFIG_FIELD(Reserved3272), kReserved},
    {CONFIG_FIELD(Reserved3274), kReserved},
    {CONFIG_FIELD(Reserved3326), kReserved},
    {CONFIG_FIELD(Reserved3376), kReserved},
    {CONFIG_FIELD(Reserved3378), kReserved},
};

bool covers(const ConfigField& f, std::ptrdiff_t memoryOffset)
{
    return memoryOffset >= f.offset && memoryOffset < f.offset + std::ptrdiff_t(f.size);
}

// Whether a row reads a reader: the readers it names, or every reader read for every row.
bool readsIt(const SettingRow& row, const ReaderRow& reader)
{
    if (row.readers.empty())
        return reader.everyRow;
    return std::find(row.readers.begin(), row.readers.end(), std::string(reader.name)) != row.readers.end();
}

class SettingsReachReaders : public ProgramReaders, public ::testing::WithParamInterface<SettingRow> {};

// ---- The property in every state of the clock.

// A state of the program's clock, and how a person puts the program in it. Each state starts
// from the computer clock standing at 10:00 on 16 December 2026 (computerClockAt) and the
// sample route loaded; `enter` brings the program to the state's start whatever it did before.
struct ClockState {
    const char* name;
    const char* clock; // what the working time does in it
    std::function<void(ProgramReaders&)> enter;
    // The rows of the settings table that mean nothing in this state, each with the reason.
    std::vector<std::pair<std::string, const char*>> notInIt = {};
};

const char* const kTheWorkingDate = "TheWorkingDate";

// The calculation an animation sails was made on the settings before the change: a change
// that a calculation reads leaves no animation to read in.
const char* const kAnimationsCalculation =
    "the animation sails the calculation made before the change, which the change makes no result: there is no "
    "animation left to read in (the held-result table reads what it leaves)";

// Likewise the track the T key marks a point of.
const char* const kTKeysCalculation =
    "the T key marks a point of the calculation made before the change, which the change makes no result: there "
    "is no track point left to read at (the held-result table reads what it leaves)";

const ClockState kClockStates[] = {
    {"TheClockRunning", "the computer clock's time, brought up to it by the clock's tick",
     [](ProgramReaders& t) { t.realtimeMode(); },
     {{kTheWorkingDate, "a working time set by hand leaves the running clock: the state of the working time set "
                        "by hand reads it"}}},
    {"TheWorkingTimeSetByHand", "the time set in Select > Date and Time; the clock's tick leaves it alone",
     [](ProgramReaders& t) {
         t.realtimeMode();
         t.selectDate(16);
     }},
    {"AReplay", "stands where it was when the replay began; the fixes are the log's (Sample Passage, paused "
                "after its first fixes)",
     [](ProgramReaders& t) {
         if (t.w().LogReplayRunning())
             test::chooseMenuItem(t.w(), "mnuGPSReplayHalt");
         t.realtimeMode();
         t.replaySamplePassage();
     },
     {{"TheComputerClockMovesOn", "a replay holds the working time where it began, whatever the computer clock "
                                  "does: a fresh start would begin its replay at the later time, which is no "
                                  "change made in the replay"}}},
    {"ALiveLink", "the computer clock's time, brought up to it by the instrument timer while the link runs "
                  "(a GPS set on a pseudo-terminal pair)",
     [](ProgramReaders& t) {
         if (!t.w().GpsOn())
             t.linkLive();
         t.realtimeMode();
     },
     {{kTheWorkingDate, "while a link runs the working time is the computer clock's: the link's next tick takes a "
                        "time set by hand back to it"}}},
    {"AnAnimation", "the time of the track point the animation stands at (paused after three steps)",
     [](ProgramReaders& t) {
         if (t.w().item("mnuAnimateStop")->isEnabled())
             test::chooseMenuItem(t.w(), "mnuAnimateStop");
         t.realtimeMode();
         t.selectDate(16);
         t.animateThreeSteps();
     },
     {{kTheWorkingDate, "the animation takes the working time along its track, and a day set by hand is one its "
                        "calculation was not made for: there is no animation of that day to read in"},
      {"SummerTimeFromTheTideWindow", kAnimationsCalculation},
      {"SummerTimeFromGeneralSettings", kAnimationsCalculation},
      {"ADiamondInTheDiamondEditor", kAnimationsCalculation},
      {"TidalStreamsNotUsed", kAnimationsCalculation},
      {"TheCalculationSettings", kAnimationsCalculation}}},
    {"TheTKeyOnATrackPoint", "the time of the point of the calculated track the chart's T key marked",
     [](ProgramReaders& t) {
         if (t.w().item("mnuAnimateStop")->isEnabled())
             test::chooseMenuItem(t.w(), "mnuAnimateStop");
         t.realtimeMode();
         t.selectDate(16);
         t.markATrackPointByTheTKey();
     },
     {{kTheWorkingDate, "the T key takes the working time to a point of the track, and a day set by hand is one its "
                        "calculation was not made for: there is no track of that day to mark"},
      {"SummerTimeFromTheTideWindow", kTKeysCalculation},
      {"SummerTimeFromGeneralSettings", kTKeysCalculation},
      {"ADiamondInTheDiamondEditor", kTKeysCalculation},
      {"TidalStreamsNotUsed", kTKeysCalculation},
      {"TheCalculationSettings", kTKeysCalculation}}},
};

// The readers the states of the clock do not read, each with the reason: what they give is the
// same whatever the state, and the property above reads them.
const char* const kACalculation = "a calculation takes its departure as typed and makes it the working time set by "
                                  "hand, so it gives the same whatever the state of the clock it was started in";
const std::pair<const char*, const char*> kNotReadInEachClockState[] = {
    {"Calculate Course for Route", kACalculation},
    {"the animation", kACalculation},
    {"Tides >>", kACalculation},
    {"Calculate Course Over Ground", kACalculation},
    {"MOB drift", kACalculation},
    {"the departure optimisation", kACalculation},
    {"Streams to CSV", "works out the working day hour by hour from 00:00, stepping the working time itself: only "
                       "the working day enters it, never the state of the clock"},
};

std::vector<const ReaderRow*> readersInEveryClockState()
{
    std::vector<const ReaderRow*> readers;
    for (const ReaderRow& r : kReaders)
        if (std::none_of(std::begin(kNotReadInEachClockState), std::end(kNotReadInEachClockState),
                         [&](const auto& n) { return std::string(n.first) == r.name; }))
            readers.push_back(&r);
    return readers;
}

class SettingsReachReadersInEveryClockState : public ProgramReaders,
                                              public ::testing::WithParamInterface<ClockState> {
protected:
    void beforeProgramStarts() override { SetComputerClock(&ProgramReaders::computerClockAt); }
};

// Each reader, read right after what it shows was changed, against the same reader of the
// program started afresh with the change in force.
void expectTheSame(const std::string& what, const QStringList& got, const QStringList& genuine, const std::string& said)
{
    SCOPED_TRACE(what);
    EXPECT_FALSE(genuine.isEmpty()) << "the fresh start's reader gave nothing: " << said;
    if (got == genuine)
        return;
    QStringList differ;
    for (qsizetype i = 0; i < std::max(got.size(), genuine.size()) && differ.size() < 6; ++i)
        if (got.value(i) != genuine.value(i))
            differ << QStringLiteral("line %1: \"%2\", fresh \"%3\"").arg(i).arg(got.value(i), genuine.value(i));
    ADD_FAILURE() << got.size() << " lines after the change, " << genuine.size()
                  << " from a fresh start; the first that differ:\n  " << differ.join("\n  ").toStdString();
}

} // namespace

// In each state of the clock, every setting of the table is changed as a person changes it,
// one after another, and every reader of it is read at once (no tick of the clock, no move of
// the mouse; the readers kNotReadInEachClockState names give the same in every state): it gives
// what the program started afresh on the same folders and put in the same state gives, and the
// caption names the working time. The fresh program is the next row's running one, so a state
// costs one program start a row.
TEST_P(SettingsReachReadersInEveryClockState, EveryReaderGivesAtOnceWhatAFreshStartInTheStateGives)
{
    const ClockState& state = GetParam();
    answer = true;
    const std::vector<const ReaderRow*> readers = readersInEveryClockState();
    showArrowsAndTools();
    holdTheClock();
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    for (const SettingRow& row : kSettings) {
        if (std::any_of(state.notInIt.begin(), state.notInIt.end(), [&](const auto& n) { return n.first == row.name; }))
            continue;
        SCOPED_TRACE(std::string(state.name) + ", " + row.name);
        ASSERT_NO_FATAL_FAILURE(state.enter(*this));
        holdTheClock();
        // What put the program in the state changed the working time too (the animation's step
        // among it): the caption follows it.
        {
            const QString captionFault = captionTimeFault();
            EXPECT_TRUE(captionFault.isEmpty()) << "once in the state: " << captionFault.toStdString();
        }
        ASSERT_NO_FATAL_FAILURE((row.changeAfterTheRowsBefore ? row.changeAfterTheRowsBefore : row.change)(*this));
        showArrowsAndTools();
        {
            const QString captionFault = captionTimeFault();
            EXPECT_TRUE(captionFault.isEmpty()) << captionFault.toStdString();
        }
        std::map<std::string, QStringList> changed;
        for (const ReaderRow* r : readers)
            if (readsIt(row, *r))
                changed[r->name] = r->read(*this);

        ASSERT_NO_FATAL_FAILURE(startAgain());
        showArrowsAndTools();
        holdTheClock();
        ASSERT_NO_FATAL_FAILURE(loadRoute());
        ASSERT_NO_FATAL_FAILURE(state.enter(*this));
        holdTheClock();
        if (row.name == std::string(kTheWorkingDate)) {
            ASSERT_NO_FATAL_FAILURE(row.freshStart(*this));
        }
        std::map<std::string, QStringList> started;
        for (const ReaderRow* r : readers)
            if (readsIt(row, *r))
                started[r->name] = r->read(*this);
        for (const ReaderRow* r : readers)
            if (readsIt(row, *r))
                expectTheSame(std::string("read by ") + r->name, changed[r->name], started[r->name], said());
    }
}

INSTANTIATE_TEST_SUITE_P(ClockStates, SettingsReachReadersInEveryClockState, ::testing::ValuesIn(kClockStates),
                         [](const ::testing::TestParamInfo<ClockState>& info) { return std::string(info.param.name); });

// ---- Every input, not only the settings.

namespace {

// One input of the program other than a setting of the settings record, changed as a person
// changes it (or as another program changes a file the program reads).
struct InputRow {
    const char* name;
    const char* input; // what of the program it is
    std::function<void(ProgramReaders&)> change;
    // What a fresh start does once in the state so that it has the input (a time set, a route
    // turned about); empty: the files the change wrote carry it from the start.
    std::function<void(ProgramReaders&)> inTheFreshState = {};
    // Made with the forecast imported before the route is loaded (every row but the import).
    bool forecastFirst = true;
};

// The program's files as another program rewrites them: the bytes written in place, the file's
// time a minute on from what it was (an edit made after the program read it).
void rewrittenByAnotherProgram(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    const QDateTime before = QFileInfo(path).lastModified();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.resize(bytes.size());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(before.addSecs(60), QFileDevice::FileModificationTime));
}

// A number in the base-16 floating form of a GRIB edition 1 reference value, and back.
double fromIbmFloat(const char* o)
{
    const auto u = [&](int i) { return uint32_t(uint8_t(o[i])); };
    const double mantissa = double((u(1) << 16) | (u(2) << 8) | u(3)) / double(1 << 24);
    const double value = mantissa * std::pow(16.0, int(u(0) & 0x7f) - 64);
    return (u(0) & 0x80) ? -value : value;
}
void toIbmFloat(double value, char* o)
{
    const bool negative = value < 0;
    value = std::fabs(value);
    int exponent = 64;
    if (value != 0) {
        while (value >= 1) {
            value /= 16;
            ++exponent;
        }
        while (value < 1.0 / 16) {
            value *= 16;
            --exponent;
        }
    }
    uint32_t mantissa = uint32_t(std::lround(value * double(1 << 24)));
    if (mantissa >= (1u << 24)) {
        mantissa >>= 4;
        ++exponent;
    }
    o[0] = char((negative ? 0x80 : 0) | (exponent & 0x7f));
    o[1] = char(mantissa >> 16);
    o[2] = char(mantissa >> 8);
    o[3] = char(mantissa);
}

// The sample forecast made a forecast for 16 December 2026 whose wind turns through the day:
// each message's reference date moved to the day after its own in December, and the wind's
// north component a knot more for every hour of its forecast time (the west-north-west wind of
// the sample backs to the south-west through the day), the rest of its bytes as they were.
QString decemberForecast(ProgramReaders& t)
{
    const QString folder = t.documents() + QStringLiteral("/Grib Data");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/December.grb");
    QByteArray bytes = test::readFile(QStringLiteral(CORVANE_SOURCE_DIR "/data/Grib/Sample.grb"));
    for (qsizetype o = 0; o + 8 + 28 <= bytes.size();) {
        const qsizetype length = (qsizetype(uint8_t(bytes[o + 4])) << 16) | (qsizetype(uint8_t(bytes[o + 5])) << 8)
                               | uint8_t(bytes[o + 6]);
        if (length <= 0)
            break;
        // The product section follows the 8 octets of the indicator: its 14th and 15th octets are
        // the month and the day.
        const qsizetype pds = o + 8;
        bytes[pds + 13] = char(12);
        bytes[pds + 14] = char(uint8_t(bytes[pds + 14]) + 1);
        const auto sectionLength = [&](qsizetype at) {
            return (qsizetype(uint8_t(bytes[at])) << 16) | (qsizetype(uint8_t(bytes[at + 1])) << 8) | uint8_t(bytes[at + 2]);
        };
        const int flags = uint8_t(bytes[pds + 7]);
        qsizetype next = pds + sectionLength(pds);
        if (flags & 0x80)
            next += sectionLength(next); // the grid
        if (flags & 0x40)
            next += sectionLength(next); // the bit map
        // The data section's reference value, the least value of the grid, in metres a second.
        if (uint8_t(bytes[pds + 8]) == 34 && next + 10 <= o + length) {
            const int hours = uint8_t(bytes[pds + 18]);
            // The values are stored times ten to the decimal scale.
            const int d = ((uint8_t(bytes[pds + 26]) & 0x7f) << 8) | uint8_t(bytes[pds + 27]);
            const double scale = std::pow(10.0, (uint8_t(bytes[pds + 26]) & 0x80) ? -d : d);
            toIbmFloat(fromIbmFloat(bytes.constData() + next + 6) + 0.5144 * hours * scale, bytes.data() + next + 6);
        }
        o += length;
    }
    EXPECT_TRUE(test::writeFile(path, bytes));
    return path;
}

// Wind > Import from GRIB File: the December forecast opened, "Use GRIB Wind" and the wind
// shown ticked, Close (its question answered Yes).
void gribForecastImported(ProgramReaders& t)
{
    const MessagePresenter before = setMessagePresenter({});
    MessagePresenter yes = before;
    yes.askYesNoCancel = [](const QString&, const QString&, QObject*) { return Answer::Yes; };
    setMessagePresenter(yes);
    const auto restore = qScopeGuard([&] { setMessagePresenter(before); });
    t.answerFileWindowWith(decemberForecast(t));
    int listed = 0;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuWindGribImport"); }, [&](QWidget* d) {
        auto* import = qobject_cast<FrmGribImport*>(d);
        if (!import) {
            test::shutWindow(d);
            return;
        }
        QTest::mouseClick(import->cmdOpen, Qt::LeftButton);
        listed = import->List1->count();
        for (QCheckBox* box : {import->chkUseGrib, import->chkShowwind})
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
        QTest::mouseClick(import->cmdExit, Qt::LeftButton);
    });
    ASSERT_GT(listed, 0) << t.said();
    ASSERT_EQ(Config.UseManualWind, 0) << t.said();
}

// View > the wind at the route points, on.
void windAtTheRoutePointsShown(ProgramReaders& t)
{
    if (!t.w().item("mnuDisplayWindOverRoute")->isChecked())
        test::chooseMenuItem(t.w(), "mnuDisplayWindOverRoute");
    ASSERT_NE(Config.ShowWindOverRoute, 0);
}

// The computer clock moves on to 12:30, and the program's clocks take their next turn: the
// chart window's clock at its minute's refresh, and the instruments' timer while a link runs.
QDateTime computerClockMovedOn() { return QDateTime(QDate(2026, 12, 16), QTime(12, 30)); }
void computerClockMovesOn(ProgramReaders& t)
{
    SetComputerClock(&computerClockMovedOn);
    QTimer* clock = t.w().clockTimer();
    ClockTickCount = 60;
    QSignalSpy ticked(clock, &QTimer::timeout);
    clock->start(0);
    ASSERT_TRUE(ticked.wait(5000));
    clock->stop();
    for (int tick = 0; t.w().GpsOn() && tick < 40 && ProgramHours != 12.5f; ++tick)
        t.p().instruments.CommsTick();
}

// Select > Date and Time: 16 December 2026 at 14:30, OK.
void workingTimeOfDay(ProgramReaders& t)
{
    bool opened = false;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnudate"); }, [&](QWidget* d) {
        if (auto* entry = qobject_cast<FrmTimDat*>(d)) {
            opened = true;
            test::retype(entry->SelectedDay, QStringLiteral("16"));
            test::retype(entry->SelectedMonth, QStringLiteral("December"));
            test::retype(entry->SelectedYear, QStringLiteral("2026"));
            test::retype(entry->txtSelTime, QStringLiteral("14:30"));
            QTest::mouseClick(entry->date1ok, Qt::LeftButton);
        }
    });
    ASSERT_TRUE(opened);
    ASSERT_FLOAT_EQ(ProgramHours, 14.5f) << t.said();
}

// Route > Reverse Route.
void routeReversed(ProgramReaders& t)
{
    const RouteLeg first = t.p().routes.point(1);
    test::chooseMenuItem(t.w(), "mnuRouteReverse");
    ASSERT_NE(t.p().routes.point(1).Lat, first.Lat);
}

// Wind > Use Manually Entered Wind Speed & Direction.
void windTypedIn(ProgramReaders& t)
{
    test::chooseMenuItem(t.w(), "mnuUserEntered");
    ASSERT_EQ(Config.UseManualWind, -1);
}

// File > Change Chart: the area's second chart, OK.
void anotherChart(ProgramReaders& t)
{
    const QString before = Config.ChartPath;
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuSelectChartVisually"); }, [&](QWidget* d) {
        auto* choice = qobject_cast<FrmLoadChart*>(d);
        if (!choice) {
            test::shutWindow(d);
            return;
        }
        QListWidget* list = choice->List1;
        ASSERT_GT(list->count(), 1);
        const QRect row = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseClick(choice->cmdOK, Qt::LeftButton);
        if (choice->isVisible())
            test::shutWindow(choice);
    });
    ASSERT_NE(Config.ChartPath, before) << t.said();
}

// The current waypoint file's bytes with the first point's latitude `by` degrees on.
QByteArray waypointsMoved(ProgramReaders& t, double by)
{
    QString text = QString::fromUtf8(test::readFile(t.p().waypoints.currentWaypointFilePath()));
    static const QRegularExpression lat(QStringLiteral("lat=\"(-?[0-9.]+)\""));
    const QRegularExpressionMatch m = lat.match(text);
    EXPECT_TRUE(m.hasMatch()) << "no point in the waypoint file";
    if (m.hasMatch())
        text.replace(m.capturedStart(1), m.capturedLength(1), QString::number(m.captured(1).toDouble() + by, 'f', 6));
    return text.toUtf8();
}

// Waypoints > Choose Current File: a copy of the current file beside it, its first point moved.
void anotherWaypointFile(ProgramReaders& t)
{
    const QString current = t.p().waypoints.currentWaypointFilePath();
    const QString copy = QFileInfo(current).absolutePath() + QStringLiteral("/Moorings.gpx");
    ASSERT_TRUE(test::writeFile(copy, waypointsMoved(t, 0.05)));
    t.answerFileWindowWith(copy);
    test::withModals([&] { test::chooseMenuItem(t.w(), "mnuwaychoose"); }, [](QWidget* d) {
        if (qobject_cast<FrmLoadWay*>(d))
            QTRY_VERIFY(!d->isVisible());
    });
    ASSERT_EQ(t.p().waypoints.currentWaypointFilePath(), copy) << t.said();
}

// Another program moves the current waypoint file's first point.
void waypointFileEditedOutside(ProgramReaders& t)
{
    rewrittenByAnotherProgram(t.p().waypoints.currentWaypointFilePath(), waypointsMoved(t, -0.03));
}

// Another program turns the area's first diamond's streams about at every hour.
void diamondFileEditedOutside(ProgramReaders&)
{
    const QString path = AreaDiamondFilePath();
    QByteArray bytes = test::readFile(path);
    ASSERT_GE(bytes.size(), kDiamondRecordLength);
    DiamondRecord d = unpackDiamondRecord(bytes.left(kDiamondRecordLength), 1);
    for (int h = 1; h <= 13; ++h)
        d.Dir[h] = float((int(d.Dir[h]) + 180) % 360);
    bytes.replace(0, kDiamondRecordLength, packDiamondRecord(d));
    rewrittenByAnotherProgram(path, bytes);
}

// Another program moves the M2 phase of a port's constants on by 25 degrees: record `number` of
// a ports file of the reference form (`reference`) or the area's form.
void portConstantsEditedOutside(const QString& path, int number, bool reference)
{
    QByteArray bytes = test::readFile(path);
    const qsizetype at = qsizetype(number - 1) * kPortRecordLength;
    ASSERT_GE(bytes.size(), at + kPortRecordLength) << path.toStdString() << " record " << number;
    const QByteArray record = bytes.mid(at, kPortRecordLength);
    if (reference) {
        RefPortRecord r = unpackRefPortRecord(record);
        r.M2g = std::fmod(r.M2g + 25.0f, 360.0f);
        bytes.replace(at, kPortRecordLength, packRefPortRecord(r));
    } else {
        PortRecord r = unpackPortRecord(record);
        r.M2g = std::fmod(r.M2g + 25.0f, 360.0f);
        bytes.replace(at, kPortRecordLength, packPortRecord(r));
    }
    rewrittenByAnotherProgram(path, bytes);
}

// The inputs, each changed in each state of the clock.
const InputRow kInputs[] = {
    {"TheGribForecastImported", "the wind source and the imported GRIB file", gribForecastImported, {}, false},
    {"TheComputerClockMovesOn", "the working time as the computer clock gives it", computerClockMovesOn},
    {"TheWorkingTimeOfDay", "the working time set by hand", workingTimeOfDay, workingTimeOfDay},
    {"TheRouteReversed", "the route and its points", routeReversed, routeReversed},
    {"TheWindTypedIn", "the wind source", windTypedIn},
    {"AnotherChart", "the chart", anotherChart},
    {"AnotherWaypointFile", "the current waypoint file", anotherWaypointFile},
    {"TheWaypointFileEditedByAnotherProgram", "a file changed by another program: the current waypoint file",
     waypointFileEditedOutside},
    {"TheDiamondFileEditedByAnotherProgram", "the diamonds, their file changed by another program",
     diamondFileEditedOutside},
    {"TheHomePortEditedByAnotherProgram", "the port constants of the tide window's port, their file changed by "
                                          "another program",
     [](ProgramReaders&) { portConstantsEditedOutside(areaPortsFilePath(Config.PortsFileName), Config.HomePortIndex, false); }},
    {"AReferencePortEditedByAnotherProgram", "the port constants the streams are worked from, their file changed by "
                                             "another program",
     [](ProgramReaders&) { portConstantsEditedOutside(refPortsFilePath(), int(Diamond.at(1).RefPortNo), true); }},
};

// The readers of the inputs in a state: every reader the settings are read by in it, and in the
// state of the working time set by hand the calculations too (a calculation makes its departure
// the working time set by hand: that state is where a calculation stands).
std::vector<const ReaderRow*> inputReadersIn(const ClockState& state)
{
    std::vector<const ReaderRow*> readers;
    const bool byHand = state.name == std::string("TheWorkingTimeSetByHand");
    for (const ReaderRow* r : byHand ? std::vector<const ReaderRow*>{} : readersInEveryClockState())
        if (r->everyRow || r->readForTheInputs)
            readers.push_back(r);
    if (byHand)
        for (const ReaderRow& r : kReaders)
            if (r.everyRow || r.readForTheInputs)
                readers.push_back(&r);
    return readers;
}

// A state of the clock and an input changed in it.
struct StateAndInput {
    const ClockState* state;
    const InputRow* input;
};

// Every input in every state of the clock, but for the inputs a state says mean nothing in it.
std::vector<StateAndInput> inputsInEveryClockState()
{
    std::vector<StateAndInput> all;
    for (const ClockState& state : kClockStates)
        for (const InputRow& row : kInputs)
            if (std::none_of(state.notInIt.begin(), state.notInIt.end(), [&](const auto& n) { return n.first == row.name; }))
                all.push_back({&state, &row});
    return all;
}

void PrintTo(const StateAndInput& p, std::ostream* os)
{
    *os << p.state->name << ", " << p.input->name;
}

class InputsReachReadersInEveryClockState : public ProgramReaders, public ::testing::WithParamInterface<StateAndInput> {
protected:
    void beforeProgramStarts() override { SetComputerClock(&ProgramReaders::computerClockAt); }
};

} // namespace

// In each state of the clock, an input is changed as a person (or another program) changes it,
// and every reader is read at once, with no tick of the clock: it gives what the program started
// afresh on the same folders, put in the same state and given the same input gives. Every row
// but the import itself is made with the forecast imported first, so that every reader is read
// with the wind drawn at the route points. The caption names the working time.
TEST_P(InputsReachReadersInEveryClockState, EveryReaderGivesAtOnceWhatAFreshStartWithTheInputGives)
{
    const ClockState& state = *GetParam().state;
    const InputRow& row = *GetParam().input;
    answer = true;
    const std::vector<const ReaderRow*> readers = inputReadersIn(state);
    showArrowsAndTools();
    holdTheClock();
    if (row.forecastFirst) {
        ASSERT_NO_FATAL_FAILURE(gribForecastImported(*this));
    }
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    ASSERT_NO_FATAL_FAILURE(windAtTheRoutePointsShown(*this));
    ASSERT_NO_FATAL_FAILURE(state.enter(*this));
    holdTheClock();
    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    showArrowsAndTools();
    holdTheClock();
    {
        const QString captionFault = captionTimeFault();
        EXPECT_TRUE(captionFault.isEmpty()) << captionFault.toStdString();
    }
    std::map<std::string, QStringList> changed;
    for (const ReaderRow* r : readers)
        changed[r->name] = r->read(*this);

    ASSERT_NO_FATAL_FAILURE(startAgain());
    showArrowsAndTools();
    holdTheClock();
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    ASSERT_NO_FATAL_FAILURE(windAtTheRoutePointsShown(*this));
    ASSERT_NO_FATAL_FAILURE(state.enter(*this));
    holdTheClock();
    if (row.inTheFreshState) {
        ASSERT_NO_FATAL_FAILURE(row.inTheFreshState(*this));
    }
    showArrowsAndTools();
    std::map<std::string, QStringList> started;
    for (const ReaderRow* r : readers)
        started[r->name] = r->read(*this);
    for (const ReaderRow* r : readers)
        expectTheSame(std::string("read by ") + r->name, changed[r->name], started[r->name], said());
}

INSTANTIATE_TEST_SUITE_P(ClockStates, InputsReachReadersInEveryClockState, ::testing::ValuesIn(inputsInEveryClockState()),
                         [](const ::testing::TestParamInfo<StateAndInput>& info) {
                             return std::string(info.param.state->name) + "_" + info.param.input->name;
                         });


namespace {

} // namespace

TEST_P(SettingsReachReaders, EveryReaderGivesWhatAFreshStartWithTheSettingGives)
{
    const SettingRow& row = GetParam();
    answer = true;
    // The first run: 16 December 2026, 10:00, standard time, the sample route calculated.
    ASSERT_EQ(Config.PCClockSummerTime, 0);
    showArrowsAndTools();
    ASSERT_NO_FATAL_FAILURE(selectDate(16));
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    calculateRoute();
    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    showArrowsAndTools();
    std::map<std::string, QStringList> changed;
    for (const ReaderRow& r : kReaders)
        if (readsIt(row, r))
            changed[r.name] = r.read(*this);

    // The fresh start with the setting in force.
    ASSERT_NO_FATAL_FAILURE(startAgain());
    showArrowsAndTools();
    ASSERT_NO_FATAL_FAILURE(row.freshStart(*this));
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    // The same calculation as the first run's, now made with the setting (it sets the working
    // time to its departure).
    if (row.calculateAfterStart)
        calculateRoute();
    const int16_t summerTime = Config.PCClockSummerTime;
    // Every reader read before any is compared (a failure shuts the windows a reader opens).
    std::map<std::string, QStringList> started;
    for (const ReaderRow& r : kReaders)
        if (readsIt(row, r))
            started[r.name] = r.read(*this);
    for (const ReaderRow& r : kReaders) {
        if (!readsIt(row, r))
            continue;
        const QStringList& genuine = started[r.name];
        const QStringList& got = changed[r.name];
        SCOPED_TRACE(std::string(row.name) + ", read by " + r.name + (summerTime ? " (summer time)" : " (standard time)"));
        EXPECT_FALSE(genuine.isEmpty()) << "the fresh start's reader gave nothing: " << messages.join(" | ").toStdString();
        if (got == genuine)
            continue;
        QStringList differ;
        for (qsizetype i = 0; i < std::max(got.size(), genuine.size()) && differ.size() < 6; ++i)
            if (got.value(i) != genuine.value(i))
                differ << QStringLiteral("line %1: \"%2\", fresh \"%3\"").arg(i).arg(got.value(i), genuine.value(i));
        ADD_FAILURE() << got.size() << " lines after the change, " << genuine.size()
                      << " from a fresh start; the first that differ:\n  " << differ.join("\n  ").toStdString();
    }
}

// The calculation held from before the change was worked out on the old setting: by the
// clock's next tick it is no result anywhere it showed (the caption's passage figures, Show Last
// Results, the drawn track and its Animate), whichever window changed the setting. A fresh
// start with the setting has no such calculation either.
TEST_P(SettingsReachReaders, TheCalculationMadeBeforeTheChangeIsNoResultAfterIt)
{
    const SettingRow& row = GetParam();
    answer = true;
    showArrowsAndTools();
    ASSERT_NO_FATAL_FAILURE(selectDate(16));
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    calculateRoute();
    ASSERT_TRUE(w().windowTitle().contains(QLatin1String("Time Taken"))) << w().windowTitle().toStdString();
    ASSERT_GT(p().passage.lastCogIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    w().Timer1Routine(); // what the clock does every second

    SCOPED_TRACE(row.name);
    if (!row.readByTheCalculations) {
        // No calculation reads it: the calculation stands.
        EXPECT_TRUE(w().windowTitle().contains(QLatin1String("Time Taken"))) << w().windowTitle().toStdString();
        EXPECT_GT(p().passage.lastCogIndex(), 0);
        return;
    }
    EXPECT_FALSE(w().windowTitle().contains(QLatin1String("Time Taken"))) << w().windowTitle().toStdString();
    EXPECT_EQ(p().passage.lastCogIndex(), 0) << "the old track is still drawn";
    EXPECT_FALSE(w().item("mnuAnimateStart")->isEnabled());
    messages.clear();
    const QStringList shown = lastResults(false);
    EXPECT_TRUE(shown.isEmpty()) << shown.mid(0, 3).join(" | ").toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("No Results to display"))) << messages.join(" | ").toStdString();
}

// Every way a calculation is made records the inputs it was made with: made once the setting has
// changed (Tides >> and the drift on a result made before it included), its result stands at
// the clock's next tick, and the next change of a setting takes it (here summer time switched in
// General Settings).
struct CalculationWay {
    const char* name;
    std::function<void(ProgramReaders&)> before; // made before the change (none: nothing)
    std::function<void(ProgramReaders&)> after;  // made once the setting has changed
    // The menu item that makes it: a way the program no longer offers once the setting has
    // changed (Tides >> and Course Over Ground while the streams are not used) is not made.
    const char* item;
};

void tidesForwardStep(ProgramReaders& t) { test::chooseMenuItem(t.w(), "mnuTideRollVexa"); }

const CalculationWay kCalculationWays[] = {
    {"Calculate Course for Route", {}, [](ProgramReaders& t) { t.calculateRoute(); }, "mnucalcrte"},
    {"Leg Set-up (Calculate Course Over Ground)", {}, [](ProgramReaders& t) { t.courseOverGround(); }, "mnuCalcCOG"},
    {"the MOB drift", {}, [](ProgramReaders& t) { t.mobDrift(); }, "mnuCalcMOB"},
    {"the MOB drift over a route calculated before", [](ProgramReaders& t) { t.calculateRoute(); },
     [](ProgramReaders& t) { t.mobDrift(); }, "mnuCalcMOB"},
    {"Tides >> on a route", [](ProgramReaders& t) { t.calculateRoute(); }, tidesForwardStep, "mnuTideRollVexa"},
    {"Tides >> on a Course Over Ground", [](ProgramReaders& t) { t.courseOverGround(); }, tidesForwardStep, "mnuTideRollVexa"},
    {"Tides >> after a MOB drift", [](ProgramReaders& t) { t.mobDrift(); }, tidesForwardStep, "mnuTideRollVexa"},
};

TEST_P(SettingsReachReaders, EveryWayOfCalculatingAfterTheChangeHoldsItsResultUntilTheNextChange)
{
    const SettingRow& row = GetParam();
    answer = true;
    showArrowsAndTools();
    for (const CalculationWay& way : kCalculationWays) {
        SCOPED_TRACE(std::string(row.name) + ", calculated by " + way.name);
        // Each way starts from the program as it started: the streams used.
        if (Config.StreamDataAvailable == 0) {
            ASSERT_NO_FATAL_FAILURE(streamsUsedAgain(*this));
        }
        ASSERT_NO_FATAL_FAILURE(selectDate(16));
        ASSERT_NO_FATAL_FAILURE(loadRoute());
        if (way.before)
            way.before(*this);
        ASSERT_NO_FATAL_FAILURE(row.change(*this));
        showArrowsAndTools();
        if (!w().item(way.item)->isVisible())
            continue; // not offered with the setting changed
        way.after(*this);
        ASSERT_GT(p().passage.lastCogIndex(), 0) << "the calculation made no track: " << messages.join(" | ").toStdString();
        w().Timer1Routine(); // the clock's next tick
        EXPECT_GT(p().passage.lastCogIndex(), 0)
            << way.name << ": the track made after the change was lost at the clock's next tick";
        messages.clear();
        const QStringList kept = lastResults(false);
        EXPECT_FALSE(kept.isEmpty()) << way.name << ": Show Last Results has nothing after the clock's next tick: "
                                     << messages.join(" | ").toStdString();

        // The next change of a setting takes it, whoever changes what.
        bool set = false;
        test::withModals([&] { test::chooseMenuItem(w(), "mnuConfigProgram"); }, [&](QWidget* d) {
            auto* settings = qobject_cast<FrmConfigure*>(d);
            if (!settings) {
                test::shutWindow(d);
                return;
            }
            auto* summer = settings->findChild<QRadioButton*>(QStringLiteral("optSummerTime"));
            auto* standard = settings->findChild<QRadioButton*>(QStringLiteral("optStandardTime"));
            (summer->isChecked() ? standard : summer)->setChecked(true);
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            set = !settings->isVisible();
            if (!set)
                test::shutWindow(settings);
        });
        ASSERT_TRUE(set);
        w().Timer1Routine();
        EXPECT_EQ(p().passage.lastCogIndex(), 0)
            << way.name << ": the track made before summer time was switched is still drawn";
        messages.clear();
        const QStringList gone = lastResults(false);
        EXPECT_TRUE(gone.isEmpty()) << way.name << ": " << gone.mid(0, 3).join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsChanged, SettingsReachReaders, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<SettingRow>& info) { return std::string(info.param.name); });

// Every field of the settings record is either set by a row of the property (and so read back
// by its readers against a fresh start) or listed as read by no calculation, drawing or readout,
// with the reason; a field added to the record without either fails here. No field is in both.
TEST(SettingsReachReadersRegister, EveryFieldOfTheSettingsRecordIsInThePropertyOrSaidUnread)
{
    const std::vector<ConfigFieldPlace> places = configFieldPlaces();
    ASSERT_GT(places.size(), 100u);
    for (const ConfigFieldPlace& place : places) {
        std::vector<std::string> rows;
        for (const SettingRow& row : kSettings)
            for (const ConfigField& f : row.fields)
                if (covers(f, place.memoryOffset))
                    rows.push_back(std::string(row.name) + " (" + f.name + ")");
        std::vector<std::string> unread;
        for (const UnreadField& u : kUnreadFields)
            if (covers(u.field, place.memoryOffset))
                unread.push_back(u.field.name);
        EXPECT_FALSE(rows.empty() && unread.empty())
            << "the settings field at offset " << place.fileOffset << " (" << place.size
            << " bytes) is in no row of the settings-reach-readers property and not listed as unread";
        EXPECT_FALSE(!rows.empty() && !unread.empty())
            << unread.front() << " is listed as unread and set by " << rows.front();
    }
    // Every listed field is a field of the record.
    for (const UnreadField& u : kUnreadFields)
        EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const ConfigFieldPlace& p) { return covers(u.field, p.memoryOffset); }))
            << u.field.name;
}

// ---- The register of readers.

namespace {

// What of the program shows something: every command of the main window's menus, every layer
// of the chart, every readout of the main window.
QString layerName(OverlayPlace place)
{
    switch (place) {
    case OverlayPlace::Dividers: return QStringLiteral("layer: dividers");
    case OverlayPlace::Route: return QStringLiteral("layer: route");
    case OverlayPlace::Waypoints: return QStringLiteral("layer: waypoints");
    case OverlayPlace::ComputedTrack: return QStringLiteral("layer: computed track");
    case OverlayPlace::OwnBoat: return QStringLiteral("layer: own boat");
    case OverlayPlace::PositionMarks: return QStringLiteral("layer: position marks");
    case OverlayPlace::ChartBoundaries: return QStringLiteral("layer: chart boundaries");
    case OverlayPlace::TidalStreams: return QStringLiteral("layer: tidal streams");
    case OverlayPlace::TidePorts: return QStringLiteral("layer: tide ports");
    case OverlayPlace::Wind: return QStringLiteral("layer: wind");
    case OverlayPlace::AisTargets: return QStringLiteral("layer: AIS targets");
    case OverlayPlace::ReplayBoat: return QStringLiteral("layer: replayed boat");
    case OverlayPlace::GpsTrack: return QStringLiteral("layer: GPS track");
    case OverlayPlace::HistoricTrack: return QStringLiteral("layer: historical track");
    case OverlayPlace::CourseToSteer: return QStringLiteral("layer: course to steer");
    case OverlayPlace::Count: break;
    }
    return QStringLiteral("layer %1 (no name)").arg(int(place));
}

// The main window's readouts besides its status panels (counted from the window), and the
// windows a command of the chart opens without a menu item.
const char* const kReadouts[] = {"readout: the caption", "readout: the GPS position", "readout: the MOB position",
                                 "readout: the route list", "readout: the route list heading",
                                 "readout: the diamond data window", "readout: the cursor position"};

struct UnreadReader {
    const char* name;
    const char* reason;
};
const char* const kChangesAnInput = "a command that changes an input (a setting, the working time, the route, the "
                                    "file in use, a link's state): the rows of the settings table and the states of "
                                    "the clock make such changes, and the readers read what they changed";
const char* const kHeldCalculation = "shows or writes the calculation held since it was made: the held-result table "
                                     "(TheCalculationMadeBeforeTheChangeIsNoResultAfterIt) reads it, and the "
                                     "calculation readers make each calculation afresh";
const char* const kFileAsRead = "shows or sends a file's records as the command reads them when it runs: no setting "
                                "or working time enters what it shows, and the held-file tables keep it to the file";
const char* const kWritesAFile = "writes, converts or deletes a file and shows no figure";
const char* const kAMode = "switches a mode of the mouse, the chart's following or the track, and shows no figure "
                           "of its own (what it draws, the chart as drawn reads)";
const char* const kALinkOrReplay = "starts, ends or records a link or a replay: the states of the clock enter them";
const char* const kAFixAsReceived = "shows a fix, a target or a port's traffic as received, refreshed by each "
                                    "sentence, live or replayed (the instruments' own tests read it); no setting of "
                                    "the table or the working time enters it";
const char* const kHelpText = "shows the program's manual or its own text";
const char* const kNoFigure = "shows no figure: it chooses a printer, shows or hides a toolbar or the thumbnail, "
                              "or ends the program";

const UnreadReader kUnreadReaders[] = {
    {"mnuSelectChartVisually", kChangesAnInput},
    {"mnuSelectPrinter", kNoFigure},
    {"mnuFilWayLoad", kChangesAnInput},
    {"mnuFileWayPoints", kWritesAFile},
    {"mnuSaveCOG", kHeldCalculation},
    {"mnuLoadExistRoute", kChangesAnInput},
    {"mnuRouteSave", kWritesAFile},
    {"mnuFileDelTrack", kWritesAFile},
    {"mnuFileWayDelete", kWritesAFile},
    {"mnuFileRouteDelete", kWritesAFile},
    {"mnuFileCOGExport", kHeldCalculation},
    {"mnuCOGToGoogle", kHeldCalculation},
    {"mnuRouteExportGoogle", kFileAsRead},
    {"mnuGoogleTrackExport", kFileAsRead},
    {"mnuWayPtsToGoogle", kFileAsRead},
    {"mnuhistPlot", kFileAsRead},
    {"mnuremovehistplot", kAMode},
    {"mnuexit", kNoFigure},
    {"mnudate", kChangesAnInput},
    {"mnuselrealtime", kChangesAnInput},
    {"mnuDividersOn", kAMode},
    {"mnuMouseWayPoint", kChangesAnInput},
    {"mnuRouteWaypoints", kChangesAnInput},
    {"mnuRouteReverse", kChangesAnInput},
    {"mnuLoadExistingRoute", kChangesAnInput},
    {"mnuSaveCurrentRoute", kWritesAFile},
    {"mnurouteclear", kChangesAnInput},
    {"mnuRouteDrag", kAMode},
    {"mnuLastRouteResults", kHeldCalculation},
    {"mnuRouteResultsReview", kHeldCalculation},
    {"mnurouteresultsclear", kHeldCalculation},
    {"mnuGPSattach", kALinkOrReplay},
    {"mnuPosGpsDisconnect", kALinkOrReplay},
    {"mnuGPSCentre", kAMode},
    {"mnugpscomment", kAFixAsReceived},
    {"mnurtegpsupload", kFileAsRead},
    {"mnugpswaypointupload", kFileAsRead},
    {"mnugpsdisplay", kAFixAsReceived},
    {"mnuLogGPS", kALinkOrReplay},
    {"mnuStopGPSDataLog", kALinkOrReplay},
    {"mnuGPSReplay", kALinkOrReplay},
    {"mnuGPSReplayPause", kALinkOrReplay},
    {"mnuGPSReplayHalt", kALinkOrReplay},
    {"mnuAISEnable", kALinkOrReplay},
    {"mnuAISDisable", kALinkOrReplay},
    {"mnuAISTargetList", kAFixAsReceived},
    {"mnuLogAIS", kALinkOrReplay},
    {"mnuStopAISDataLog", kALinkOrReplay},
    {"mnuAISReplay", kALinkOrReplay},
    {"mnuAISReplayPause", kALinkOrReplay},
    {"mnuAISReplayHalt", kALinkOrReplay},
    {"mnuposmanual", kChangesAnInput},
    {"mnutrackoff", kAMode},
    {"mnuUserEntered", kChangesAnInput},
    {"mnuSmartMet", kChangesAnInput},
    {"mnuSaildocs", "copies a request naming the chart's corners: no setting or working time enters it"},
    {"mnuWindGribImport", kChangesAnInput},
    {"mnuViewSmartMet", kFileAsRead},
    {"mnuWindTrueApp", "works out only from the wind typed in the wind window and the figures typed into it"},
    {"mnuwaychoose", kChangesAnInput},
    {"mnuGoToWaypoint", kFileAsRead},
    {"mnuwayedit", kFileAsRead},
    {"mnuwaycopy", kFileAsRead},
    {"mnuWayCreateNew", kChangesAnInput},
    {"mnuWayMouse", kAMode},
    {"mnuWaySave", kWritesAFile},
    {"mnuThumbShow", kNoFigure},
    {"mnuToolBarVisible", kNoFigure},
    {"mnuConfigProgram", kChangesAnInput},
    {"mnuGPSAISConfig", kChangesAnInput},
    {"mnuHelpOverView", kHelpText},
    {"mnuMouseandKeyboard", kHelpText},
    {"mnuHelpToolBar", kHelpText},
    {"mnuHelpWaypoints", kHelpText},
    {"mnuHelpRoutes", kHelpText},
    {"mnuHelpPassagePlanning", kHelpText},
    {"mnuHelpPassagePlanDoc", kHelpText},
    {"mnuHelGPSAISUseage", kHelpText},
    {"mnuHelpGPAAISInstall", kHelpText},
    {"mnuHelpWindGribsPolars", kHelpText},
    {"mnuHelpManual", kHelpText},
    {"mnuQuickHelp", kHelpText},
    {"mnuAbout", kHelpText},
    {"mnuCommsMonitor", kAFixAsReceived},
    {"mnuConverttoGPX", kWritesAFile},
    {"mnuConvertRouteToGPX", kWritesAFile},
    {"mnuDiamondsEdit", kChangesAnInput},
    {"mnuChartEdit", kChangesAnInput},
    {"mnuXrfEdit", kChangesAnInput},
    {"mnuSaveTidalDiamonds", kWritesAFile},
    {"mnuMergeDiamondFiles", kWritesAFile},
    {"mnuChartBoundaries", kFileAsRead},
    {"readout: the GPS position", kAFixAsReceived},
    {"readout: the MOB position", "the man-overboard mark's position as it was set: no setting or working time "
                                  "enters it"},
    {"readout: the route list", "the route's points and legs as laid: no setting or working time enters them"},
    {"readout: the route list heading", kHeldCalculation},
    {"readout: the cursor position", "worked out at each move of the mouse from where it points: it holds no figure "
                                     "between moves"},
};

// The program's menu items that only say something and run nothing.
const QStringList kHintItems = {"mnuMouseAdvice", "mnuGap", "mnuDecode21", "mnuHazardEdit"};

class SettingsReachReadersReaderRegister : public test::SampleProgramTest {};

} // namespace

// Every command of the main window's menus, every layer of the chart and every readout of the
// main window is read by a reader of the property above (in every state of the clock) or
// listed as showing no figure worked out from a setting, a file or the working time, with the
// reason; one added without either fails here. None is in both, and every name listed is the
// program's.
TEST_F(SettingsReachReadersReaderRegister, EveryReaderOfTheProgramIsInThePropertyOrSaidUnread)
{
    QStringList shown;
    for (const QString& name : window->itemNames())
        if (!window->menu(name) && !kHintItems.contains(name))
            shown << name;
    for (int place = 0; place < int(OverlayPlace::Count); ++place)
        shown << layerName(OverlayPlace(place));
    for (int n = 1; window->statusPanel(n); ++n)
        shown << QStringLiteral("readout: status panel %1").arg(n);
    for (const char* readout : kReadouts)
        shown << QString::fromLatin1(readout);
    ASSERT_GT(shown.size(), 100);

    auto readBy = [](const QString& name) {
        QStringList readers;
        for (const ReaderRow& r : kReaders)
            if (std::find(r.standsFor.begin(), r.standsFor.end(), name.toStdString()) != r.standsFor.end())
                readers << QString::fromLatin1(r.name);
        return readers;
    };
    auto unread = [](const QString& name) {
        return std::any_of(std::begin(kUnreadReaders), std::end(kUnreadReaders),
                           [&](const UnreadReader& u) { return name == QLatin1String(u.name); });
    };
    for (const QString& name : shown) {
        const QStringList readers = readBy(name);
        EXPECT_FALSE(readers.isEmpty() && !unread(name))
            << name.toStdString() << " is read by no reader of the settings-reach-readers property and not listed as "
            << "showing no figure of a setting, a file or the working time";
        EXPECT_FALSE(!readers.isEmpty() && unread(name))
            << name.toStdString() << " is listed as unread and read by " << readers.join(", ").toStdString();
    }
    // Every name listed is one of the program's.
    for (const ReaderRow& r : kReaders)
        for (const std::string& name : r.standsFor)
            EXPECT_TRUE(shown.contains(QString::fromStdString(name))) << r.name << ": " << name;
    for (const UnreadReader& u : kUnreadReaders)
        EXPECT_TRUE(shown.contains(QString::fromLatin1(u.name))) << u.name;
}

// ---- The register of inputs.

namespace {

// A value the program keeps for the whole of its run, found in its code: a program-wide variable
// a header declares, or a part of the program's wiring (ProgramParts) that holds state. Each is
// changed by a row of the properties above (an input row, or a settings row for the settings
// record) or listed with the reason no reader needs a row of its own for it.
struct ProgramValue {
    const char* name;
    std::vector<std::string> rows; // the rows of kInputs or kSettings that change it
    const char* reason = nullptr;  // why it needs no row
};
const char* const kSettingsRecord = "the settings record: every field is a row of the settings table or said unread "
                                    "there (SettingsReachReadersRegister)";
const char* const kWorkedOut = "worked out by a reader from the inputs (a table a drawing, the tide window, the "
                               "streams or a calculation fills for itself): the readers read what it gives";
const char* const kWhereFilesLie = "where the program's files lie, settled at start: the same for every run on the "
                                   "same folders";
const char* const kClockWorking = "the clock's own working (its count of ticks, the Julian dates of its last "
                                  "reading, the time an animation or export puts back): the working time rows and "
                                  "the states of the clock read what it gives";
const char* const kAWindowsOwn = "a window's own state while it is open: the window's reader opens it afresh";
const char* const kASeam = "a seam the main window reaches another part through: it holds nothing of its own";
const char* const kReceived = "what a link or a replay receives (fixes, targets, the serial ports): the states of "
                              "the clock enter a replay and a live link";
const char* const kHeldResult = "the calculation held since it was made: the held-result table reads it, and the "
                                "calculation readers make each calculation afresh";
const char* const kMobMark = "the man-overboard mark: the MOB drift reader sets it, as a person does, each time";
const char* const kConstantText = "a text the program never changes while it runs";

const ProgramValue kProgramValues[] = {
    // The working time.
    {"ProgramYear", {"TheWorkingDate"}},
    {"ProgramMonth", {"TheWorkingDate"}},
    {"ProgramDay", {"TheWorkingDate"}},
    {"ProgramDayOfYear", {"TheWorkingDate"}},
    {"ProgramHours", {"TheComputerClockMovesOn", "TheWorkingTimeOfDay"}},
    {"UserTimeSet", {"TheWorkingTimeOfDay", "TheWorkingDate"}},
    {"SelectedJulianDate", {"TheWorkingTimeOfDay", "TheWorkingDate"}},
    {"SelectedDayText", {"TheWorkingTimeOfDay", "TheWorkingDate"}},
    {"SelectedTimeText", {"TheWorkingTimeOfDay"}},
    {"ProgramJulianDate", {}, kClockWorking},
    {"ProgramMidnightJulian", {}, kClockWorking},
    {"ClockDayOfYear", {}, kClockWorking},
    {"ClockYear", {}, kClockWorking},
    {"ClockTickCount", {}, kClockWorking},
    {"SavedProgramTime", {}, kClockWorking},
    // The settings.
    {"Config", {}, kSettingsRecord},
    {"WindSettings", {"TheWindTypedIn"}},
    // The route, the waypoints, the wind.
    {"routes", {"TheRouteReversed", "TheGribForecastImported", "TheWindTypedIn"}},
    {"waypoints", {"AnotherWaypointFile", "TheWaypointFileEditedByAnotherProgram"}},
    {"gribWind", {"TheGribForecastImported"}},
    {"windEntry", {"TheWindTypedIn"}},
    {"polars", {}, "the boat's polar table, changed only in the polar editor, whose wiring tests read the speeds it "
                   "gives; no reader of the properties sails by the polars (the sample route's legs keep their "
                   "speeds)"},
    // The chart.
    {"ChartPortfolio", {"AnotherChart"}},
    {"CurrentCalibration", {"AnotherChart"}},
    {"ChartScale", {"AnotherChart"}},
    {"ChartIssueDate", {"AnotherChart"}},
    {"CoveringCharts", {"AnotherChart"}},
    {"CurrentChartTransform", {"AnotherChart"}},
    {"ChartHistory", {}, "the charts chosen before, for the stepping keys' way back: nothing is drawn from it"},
    {"CurrentCalibrationAsRead", {}, "the calibration as read, kept only to write the fields a person changes"},
    // The tides and streams.
    {"Diamond", {"ADiamondInTheDiamondEditor", "TheDiamondFileEditedByAnotherProgram"}},
    {"RefPortRecords", {"AReferencePortEditedByAnotherProgram"}},
    {"PortList", {"TheHomePortEditedByAnotherProgram"}},
    {"SecondDiamonds", {}, "a second diamond file held for the merge and the diamond editor while they work"},
    {"HarmonicStations", {}, "the harmonic stream model, never loaded as the program stands (HarmonicStreamsLoaded "
                             "is always 0)"},
    {"HarmonicStreamsLoaded", {}, "always 0 as the program stands: no harmonic stream model is loaded"},
    {"HarmonicStreamResults", {}, kWorkedOut},
    {"StreamResults", {}, kWorkedOut},
    {"RefPortNumbers", {}, kWorkedOut},
    {"RefPortNames", {}, kWorkedOut},
    {"RefPortCurves", {}, kWorkedOut},
    {"RefPortWorkRows", {}, kWorkedOut},
    {"RefTidesDayOfYear", {}, kWorkedOut},
    {"RefTidesYear", {}, kWorkedOut},
    {"PortTideSummaries", {}, kWorkedOut},
    {"TurningPointValues", {}, kWorkedOut},
    {"TurningPointTexts", {}, kWorkedOut},
    {"HighLowTable", {}, kWorkedOut},
    {"HighLowCount", {}, kWorkedOut},
    {"DayRange", {}, kWorkedOut},
    {"MonthTable", {}, kWorkedOut},
    {"DayCurve", {}, kWorkedOut},
    {"LayerCurves", {}, kWorkedOut},
    {"DayCurvePointCount", {}, kWorkedOut},
    {"TideMeanLevel", {}, kWorkedOut},
    {"TidePortLat", {}, kWorkedOut},
    {"TidePortLon", {}, kWorkedOut},
    {"TidePortName", {}, kWorkedOut},
    {"ZoneOffsetHours", {}, kWorkedOut},
    {"SelectedDiamond", {}, kAWindowsOwn},
    {"DayStreamTable", {}, kAWindowsOwn},
    {"DayStreamDayLine", {}, kAWindowsOwn},
    {"tideWindow", {}, kAWindowsOwn},
    {"PdfDocumentName", {}, kAWindowsOwn},
    // The instruments.
    {"serial", {}, kReceived},
    {"instruments", {}, kReceived},
    {"ais", {}, kReceived},
    {"ShowAISTargets", {}, "switched with the AIS link, which the live-link state enters"},
    // What the program is run with.
    {"DocumentsFolder", {}, kWhereFilesLie},
    {"AppDataFolder", {}, kWhereFilesLie},
    {"ConfigFileRelPath", {}, kWhereFilesLie},
    {"WindConfigFileRelPath", {}, kWhereFilesLie},
    {"ScreenHeightPixels", {}, "the screen's height, the same for every run on one screen"},
    {"DateFormatPattern", {}, "the computer's date order, read once at start: the same for every run"},
    {"CaptionStatusText", {}, "what the last route, mouse or key command said, read by the caption reader"},
    {"MOBActive", {}, kMobMark},
    {"MOBLat", {}, kMobMark},
    {"MOBLon", {}, kMobMark},
    {"passage", {}, kHeldResult},
    // The parts that hold nothing of their own.
    {"programWaypoints", {}, kASeam},
    {"programRoutes", {}, kASeam},
    {"tides", {}, kASeam},
    {"streams", {}, kASeam},
    {"charts", {}, kASeam},
    {"tideWindowSeam", {}, kASeam},
    {"chartStreams", {}, kASeam},
    {"programAis", {}, kASeam},
    {"programInstruments", {}, kASeam},
    {"passageStreams", {}, "the passage's stream look-up, keyed by the diamond table and the reference ports it was "
                           "made from: the diamond and port rows read through it"},
    {"passageGps", {}, kASeam},
    {"programPassage", {}, kASeam},
    {"programAnimation", {}, "the animation's step and timer: the animation state enters it"},
    {"overlays", {}, "the chart's layers: the chart as drawn reads each of them"},
    {"programWind", {}, kASeam},
};

// The program-wide values the code declares: every variable a header of src/ declares extern
// (not the constant texts), and every member of ProgramParts.
QStringList programValuesInTheCode()
{
    QStringList names;
    static const QRegularExpression externVariable(QStringLiteral(R"(^extern\s+(?!const\b)[^;(]*?\b(\w+)\s*;)"),
                                                   QRegularExpression::MultilineOption);
    QDirIterator it(QStringLiteral(CORVANE_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = QString::fromUtf8(test::readFile(it.next()));
        for (auto m = externVariable.globalMatch(text); m.hasNext();)
            names << m.next().captured(1);
    }
    const QString parts = QString::fromUtf8(test::readFile(QStringLiteral(CORVANE_SOURCE_DIR "/src/app/windows/program_parts.h")));
    const qsizetype begin = parts.indexOf(QStringLiteral("class ProgramParts {"));
    const qsizetype end = parts.indexOf(QStringLiteral("\n};"), begin);
    EXPECT_GE(begin, 0);
    static const QRegularExpression member(QStringLiteral(R"(^\s+[\w:<>, ]+?\s(\w+)\s*(\{[^}]*\})?;)"),
                                           QRegularExpression::MultilineOption);
    for (auto m = member.globalMatch(parts.mid(begin, end - begin)); m.hasNext();)
        names << m.next().captured(1);
    names.removeDuplicates();
    return names;
}

} // namespace

// Every program-wide value the code keeps is changed by a row of the properties above (and so
// read back by every reader against a fresh start in each state of the clock) or listed with the
// reason it needs none; one added to the code without either fails here. None is in both, every
// value listed is the code's, and every row named is a row of the properties.
TEST(InputsReachReadersRegister, EveryProgramWideValueIsAnInputRowOrSaidUnread)
{
    const QStringList inTheCode = programValuesInTheCode();
    ASSERT_GT(inTheCode.size(), 60) << inTheCode.join(", ").toStdString();
    auto listed = [](const QString& name) -> const ProgramValue* {
        for (const ProgramValue& v : kProgramValues)
            if (name == QLatin1String(v.name))
                return &v;
        return nullptr;
    };
    for (const QString& name : inTheCode) {
        const ProgramValue* v = listed(name);
        EXPECT_NE(v, nullptr) << name.toStdString() << " is kept for the whole run and is changed by no row of the "
                              << "inputs' or settings' properties, nor listed with the reason it needs none";
        if (v) {
            EXPECT_NE(v->rows.empty(), v->reason == nullptr)
                << v->name << ": a value has rows or a reason, not both and not neither";
        }
    }
    for (const ProgramValue& v : kProgramValues) {
        EXPECT_TRUE(inTheCode.contains(QString::fromLatin1(v.name))) << v.name << " is not a program-wide value of the code";
        for (const std::string& row : v.rows) {
            const bool anInput = std::any_of(std::begin(kInputs), std::end(kInputs), [&](const InputRow& r) { return row == r.name; });
            const bool aSetting = std::any_of(std::begin(kSettings), std::end(kSettings), [&](const SettingRow& r) { return row == r.name; });
            EXPECT_TRUE(anInput || aSetting) << v.name << ": " << row << " is no row of the properties";
        }
    }
}
