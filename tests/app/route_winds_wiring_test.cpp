// The winds drawn at the route points are those of the inputs in force: the working time (each
// point at its arrival), the route, the wind source, the manual wind the file's gaps fall back
// on, and the wind file. The sample forecast is imported through Wind > "Import from GRIB File",
// the working time set to 15 June 2026 10:00, the sample route loaded, Wind > "Use GRIB Wind
// Speed and Direction" chosen and the wind over the route points shown; then each row changes
// one input the way a person does, in one state of the clock. The chart is drawn, and the wind
// arrows at the route points read off it; the program is then closed and started again on the
// same folders with the working time the row left set by hand, the route loaded and the imported
// wind chosen, and its chart gives the same arrows (and, where nothing else moves on the chart,
// the same pixels).
#include "app/sample_program_fixture.h"
#include "chart_drawing.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "foundation/windows/frm_timdat.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "polars/windows/frm_wind.h"
#include "pty_pair.h"
#include "weather/wind_file.h"
#include "weather/windows/frm_grib_import.h"
#include "menu_items.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineF>
#include <QListWidget>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace corvane;

namespace {

const QString kCoverage = QStringLiteral("GRIB Wind file data coverage incorrect - using last good wind values");

// The computer clock the program reads; a row moves it to take the running clock along.
QDateTime g_computerClock;
QDateTime computerClock() { return g_computerClock; }

class RouteWindsWiring : public test::SampleProgramTest {
protected:
    void beforeProgramStarts() override
    {
        g_computerClock = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        SetComputerClock(&computerClock);
    }
    void TearDown() override
    {
        if (fresh)
            fresh->parts.programAnimation.TimerAnimate.stop();
        fresh.reset();
        window.reset();
        far.reset();
        link.reset();
        parts.programAnimation.TimerAnimate.stop();
        SetComputerClock({});
        test::SampleProgramTest::TearDown();
    }

public:
    void holdTheClock() { w().clockTimer()->stop(); }

    // Select > Date and Time: the date and time typed, OK.
    void selectTime(const QDate& day, const QString& time)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), "mnudate"); }, [&](QWidget* d) {
            if (auto* entry = qobject_cast<FrmTimDat*>(d)) {
                opened = true;
                test::retype(entry->SelectedDay, QString::number(day.day()));
                test::retype(entry->SelectedMonth, QLocale::c().monthName(day.month()));
                test::retype(entry->SelectedYear, QString::number(day.year()));
                test::retype(entry->txtSelTime, time);
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        ASSERT_TRUE(opened);
        ASSERT_EQ(ProgramDayOfYear, day.dayOfYear()) << said();
        holdTheClock();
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
        ASSERT_EQ(p().routes.pointCount(), 11) << said();
    }

    // Wind > "Import from GRIB File": the sample forecast opened, the wind file source left
    // unticked, Close.
    void importSample()
    {
        const QString folder = folders->documents() + "/Grib Data";
        QDir().mkpath(folder);
        const QString path = folder + "/Sample.grb";
        if (!QFile::exists(path)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/Grib/Sample.grb"), path));
        }
        const MessagePresenter before = setMessagePresenter({});
        MessagePresenter yes = before;
        yes.askYesNoCancel = [](const QString&, const QString&, QObject*) { return Answer::Yes; };
        setMessagePresenter(yes);
        const auto restore = qScopeGuard([&] { setMessagePresenter(before); });
        nextFile = path;
        bool imported = false;
        withModals([&] { test::chooseMenuItem(w(), "mnuWindGribImport"); }, [&](QWidget* d) {
            auto* import = qobject_cast<FrmGribImport*>(d);
            if (!import)
                return;
            QTest::mouseClick(import->cmdOpen, Qt::LeftButton);
            imported = import->List1->count() > 0;
            QTest::mouseClick(import->cmdExit, Qt::LeftButton);
        });
        ASSERT_TRUE(imported) << said();
        ASSERT_GT(ReadWindFile(WindFilePath()).size(), 1u);
    }

    // Wind > "Use Manually Entered Wind Speed & Direction", then "Use GRIB Wind Speed and
    // Direction": the imported wind chosen, every route point given its wind.
    void chooseImportedWind()
    {
        test::chooseMenuItem(w(), "mnuUserEntered");
        test::chooseMenuItem(w(), "mnuSmartMet");
        ASSERT_TRUE(w().item("mnuSmartMet")->isChecked());
    }

    void showWindOverRoute()
    {
        if (!w().item("mnuDisplayWindOverRoute")->isChecked())
            test::chooseMenuItem(w(), "mnuDisplayWindOverRoute");
        ASSERT_TRUE(w().item("mnuDisplayWindOverRoute")->isChecked());
    }

    // The start every row makes: the forecast imported, 15 June 2026 10:00, the sample route,
    // the imported wind, the wind over the route points shown.
    void setUpTheIssueStart()
    {
        holdTheClock();
        ASSERT_NO_FATAL_FAILURE(importSample());
        ASSERT_NO_FATAL_FAILURE(selectTime(QDate(2026, 6, 15), QStringLiteral("10:00")));
        ASSERT_NO_FATAL_FAILURE(loadRoute());
        ASSERT_NO_FATAL_FAILURE(chooseImportedWind());
        ASSERT_NO_FATAL_FAILURE(showWindOverRoute());
        messages.clear();
    }

    // The lines the chart draws, each as its two ends and its pen.
    std::vector<std::pair<QLineF, QString>> chartLines()
    {
        w().chartPane()->oGdViewer()->resize(900, 560);
        std::vector<std::pair<QLineF, QString>> lines;
        for (const test::DrawnShape& s : test::chartDrawing(w().chartPane()->oGdViewer())->of(test::DrawnShape::Line))
            lines.push_back({QLineF(s.points.value(0), s.points.value(1)), s.pen.name()});
        return lines;
    }

    // The wind arrows at the route points as the chart draws them: the lines drawn with the wind
    // over the route shown and not with it hidden (its menu item twice, as N twice), each taken
    // from the first one's start, so a chart that follows a boat elsewhere draws the same arrows.
    QStringList routeWindArrows()
    {
        const auto with = chartLines();
        test::chooseMenuItem(w(), "mnuDisplayWindOverRoute");
        const auto without = chartLines();
        test::chooseMenuItem(w(), "mnuDisplayWindOverRoute");
        QStringList arrows;
        QPointF origin;
        for (const auto& l : with) {
            if (std::find(without.begin(), without.end(), l) != without.end())
                continue;
            if (arrows.isEmpty())
                origin = l.first.p1();
            const QLineF at = l.first.translated(-origin);
            arrows << QStringLiteral("%1,%2 %3,%4 %5").arg(at.x1()).arg(at.y1()).arg(at.x2()).arg(at.y2()).arg(l.second);
        }
        return arrows;
    }

    QImage chartPixels()
    {
        w().chartPane()->oGdViewer()->resize(900, 560);
        w().RedrawViewer();
        return w().chartPane()->oGdViewer()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // GPS > Replay Log File, the sample passage, paused after its first fixes.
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
        ASSERT_TRUE(w().LogReplayRunning()) << said();
        test::chooseMenuItem(w(), "mnuGPSReplayPause");
        instruments::InstrumentService& s = p().instruments;
        for (int line = 0; line < 2000 && s.TrackPoints.size() < 4; ++line)
            s.ReplayTick();
        ASSERT_GE(s.TrackPoints.size(), 4u) << "the replay gave no fixes: " << said();
    }

    // GPS > GPS Enable on one end of a pseudo-terminal pair, a fix sent from the other end.
    void linkLive()
    {
        ASSERT_TRUE(instruments::test::PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
        link = std::make_unique<instruments::test::PtyPair>(QStringLiteral("windgps"));
        ASSERT_TRUE(link->ready());
        far = std::make_unique<QSerialPort>(link->peer);
        ASSERT_TRUE(far->open(QIODevice::ReadWrite));
        far->setBaudRate(4800);
        p().serial.setPortPath(3, link->link);
        Config.GPSPortIndex = 3;
        Config.GPSBaudCode = 4;
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), "mnuGPSattach"); }, [&](QWidget* d) {
            if (auto* log = qobject_cast<instruments::FrmGPSLog*>(d)) {
                opened = true;
                log->txtFileName->setText(QStringLiteral("Winds"));
                QTest::mouseClick(log->cmdOk, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        ASSERT_TRUE(opened && w().GpsOn()) << said();
        const char* body = "GPRMC,175900,A,5107.000,N,00125.000,E,5.5,135.0,160626,,";
        int sum = 0;
        for (const char* c = body; *c; ++c)
            sum ^= static_cast<unsigned char>(*c);
        const QString sentence =
            QStringLiteral("$%1*%2\r\n").arg(QString::fromLatin1(body)).arg(sum, 2, 16, QLatin1Char('0')).toUpper();
        far->write(sentence.toLatin1());
        far->waitForBytesWritten(1000);
        QElapsedTimer waited;
        waited.start();
        while (p().instruments.OwnBoatFixFlags[0] != -1 && waited.elapsed() < 4000)
            QTest::qWait(10);
        ASSERT_EQ(p().instruments.OwnBoatFixFlags[0], -1) << "no fix came over the link: " << said();
    }

    // Route > Calculate Course for Route from 09:40, Animate > Forward, Pause, three steps.
    void animateThreeSteps()
    {
        withModals([&] { test::chooseMenuItem(w(), "mnucalcrte"); }, [&](QWidget* d) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(d)) {
                test::retype(calc->rtedeptime, QStringLiteral("09:40"));
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
                if (calc->isVisible())
                    shut(calc);
            } else if (auto* results = qobject_cast<FrmResults*>(d)) {
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        ASSERT_FALSE(p().passage.LegSteps.empty()) << said();
        test::chooseMenuItem(w(), "mnuAnimateStart");
        test::chooseMenuItem(w(), "mnuAnimatePause");
        for (int step = 0; step < 3; ++step)
            p().programAnimation.Tick();
        ASSERT_TRUE(w().item("mnuAnimateStop")->isEnabled());
    }

    // Wind > "Wind Conditions": another manual wind typed, OK.
    void typeManualWind(const QString& speed, const QString& direction)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), "mnuWindEnter"); }, [&](QWidget* d) {
            auto* wind = qobject_cast<FrmWind*>(d);
            if (!wind)
                return;
            opened = true;
            test::retype(wind->txtWindSpeed, speed);
            test::retype(wind->txtWindDir, direction);
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
        });
        ASSERT_TRUE(opened);
        ASSERT_EQ(WindSettings.TrueWindSpeedText.trimmed(), speed) << said();
    }

    // The wind file written anew by another program: one steady wind over the sample waters for
    // every three-hour step of 15 to 17 June 2026.
    void windFileWrittenOutside()
    {
        const int first = int(QDate(2000, 1, 1).daysTo(QDate(2026, 6, 15)));
        std::vector<WindFileRecord> records{{0, 0, 1, 0, 0}};
        for (int day = first; day <= first + 2; ++day)
            for (int slot = 0; slot < 8; ++slot)
                for (float lon = -3.0f; lon <= 3.0f; lon += 0.25f)
                    for (float lat = 49.0f; lat <= 52.0f; lat += 0.25f)
                        records.push_back({float(day) + float(slot) / 8.0f, lat, lon, 23, 135});
        ASSERT_TRUE(test::writeFile(WindFilePath(), PackWindFile(records)));
    }

    // The wind file rewritten in place by another program with a new forecast of the same area:
    // as many records at the same places and times, so the file keeps its size; every wind
    // veered and freshened. Its time of change a minute on from the import's.
    void windFileRewrittenAtTheSameSize()
    {
        const QString path = WindFilePath();
        const QByteArray before = test::readFile(path);
        std::vector<WindFileRecord> records = UnpackWindFile(before);
        ASSERT_GT(records.size(), 1u);
        for (size_t k = 1; k < records.size(); ++k) {
            records[k].Speed = records[k].Speed + 7;
            records[k].Direction = float((int(records[k].Direction) + 90) % 360);
        }
        const QByteArray after = PackWindFile(records);
        ASSERT_EQ(after.size(), before.size());
        ASSERT_NE(after, before);
        const QDateTime imported = QFileInfo(path).lastModified();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(after), after.size());
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(imported.addSecs(60), QFileDevice::FileModificationTime));
    }

    std::unique_ptr<instruments::test::PtyPair> link;
    std::unique_ptr<QSerialPort> far;
};

// One change of an input, in one state of the clock.
struct InputRow {
    const char* name;
    std::function<void(RouteWindsWiring&)> change;
    // Nothing but the route winds differs from the fresh start's chart: compare every pixel.
    bool pixels = false;
    // How many times the coverage message is said by the change; -1: not counted.
    int coverageSaid = 0;
};

const InputRow kInputs[] = {
    {"TheWorkingTimeSetByHandInsideTheForecast",
     [](RouteWindsWiring& t) { t.selectTime(QDate(2026, 6, 16), QStringLiteral("18:00")); }, true},
    {"TheWorkingTimeSetByHandOutsideTheForecastTwice",
     [](RouteWindsWiring& t) {
         ASSERT_NO_FATAL_FAILURE(t.selectTime(QDate(2026, 6, 20), QStringLiteral("10:00")));
         ASSERT_NO_FATAL_FAILURE(t.selectTime(QDate(2026, 6, 21), QStringLiteral("10:00")));
     },
     true, 1},
    {"TheClockRunning",
     [](RouteWindsWiring& t) {
         g_computerClock = QDateTime(QDate(2026, 6, 16), QTime(18, 0));
         test::chooseMenuItem(t.w(), "mnuselrealtime");
         t.holdTheClock();
     }},
    {"TheWorkingTimeSetDuringAReplay",
     [](RouteWindsWiring& t) {
         ASSERT_NO_FATAL_FAILURE(t.replaySamplePassage());
         ASSERT_NO_FATAL_FAILURE(t.selectTime(QDate(2026, 6, 16), QStringLiteral("18:00")));
     }},
    {"ALiveLinkTakingTheComputerClock",
     [](RouteWindsWiring& t) {
         g_computerClock = QDateTime(QDate(2026, 6, 16), QTime(18, 0));
         ASSERT_NO_FATAL_FAILURE(t.linkLive());
         // The instrument timer brings the working time up to the computer clock.
         QElapsedTimer waited;
         waited.start();
         while (ProgramDayOfYear != QDate(2026, 6, 16).dayOfYear() && waited.elapsed() < 5000)
             QTest::qWait(10);
         ASSERT_EQ(ProgramDayOfYear, QDate(2026, 6, 16).dayOfYear()) << t.said();
         ASSERT_FLOAT_EQ(ProgramHours, 18.0f);
         t.holdTheClock();
     }},
    {"AnAnimationStepping",
     [](RouteWindsWiring& t) {
         ASSERT_NO_FATAL_FAILURE(t.selectTime(QDate(2026, 6, 16), QStringLiteral("09:00")));
         ASSERT_NO_FATAL_FAILURE(t.animateThreeSteps());
     }},
    {"TheRouteLoadedAgainWhileTheImportedWindIsInUse",
     [](RouteWindsWiring& t) {
         test::chooseMenuItem(t.w(), "mnurouteclear");
         ASSERT_EQ(t.p().routes.pointCount(), 0);
         ASSERT_NO_FATAL_FAILURE(t.loadRoute());
     },
     true},
    {"TheManualWindTheFilesGapsTakeChangedOutsideTheForecast",
     [](RouteWindsWiring& t) {
         ASSERT_NO_FATAL_FAILURE(t.selectTime(QDate(2026, 6, 20), QStringLiteral("10:00")));
         ASSERT_NO_FATAL_FAILURE(t.typeManualWind(QStringLiteral("20"), QStringLiteral("45")));
     },
     true, 1},
    {"TheWindFileWrittenAnewByAnotherProgram",
     [](RouteWindsWiring& t) { t.windFileWrittenOutside(); }, true},
    {"TheWindFileRewrittenAtTheSameSizeByAnotherProgram",
     [](RouteWindsWiring& t) { t.windFileRewrittenAtTheSameSize(); }, true},
};

class RouteWindsFollowTheirInputs : public RouteWindsWiring, public ::testing::WithParamInterface<InputRow> {};

} // namespace

// After each change the chart draws at the route points the winds of the inputs now in force,
// as a program started afresh with those inputs draws them; a working time outside the
// forecast gives the last good wind, said once.
TEST_P(RouteWindsFollowTheirInputs, TheChartDrawsTheWindsAFreshStartDraws)
{
    const InputRow& row = GetParam();
    answer = true;
    ASSERT_NO_FATAL_FAILURE(setUpTheIssueStart());
    const QStringList before = routeWindArrows();
    ASSERT_FALSE(before.isEmpty()) << "no wind arrow at the route points: " << said();

    ASSERT_NO_FATAL_FAILURE(row.change(*this));
    const QStringList changed = routeWindArrows();
    const QImage changedPixels = row.pixels ? chartPixels() : QImage();
    // Read now, said at the end: a failure said while the fresh start opens its windows would
    // end the test there.
    const qsizetype coverageSaid = messages.count(kCoverage);
    const std::string saidInTheChange = said();
    const int16_t day = ProgramDayOfYear, year = ProgramYear;
    const float hours = ProgramHours;

    ASSERT_NO_FATAL_FAILURE(startAgain());
    holdTheClock();
    const QDate date = QDate(year, 1, 1).addDays(day - 1);
    const int minutes = int(hours * 60.0f + 0.5f);
    ASSERT_NO_FATAL_FAILURE(selectTime(date, QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                                 .arg(minutes % 60, 2, 10, QLatin1Char('0'))));
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    ASSERT_NO_FATAL_FAILURE(chooseImportedWind());
    ASSERT_NO_FATAL_FAILURE(showWindOverRoute());
    const QStringList genuine = routeWindArrows();
    ASSERT_FALSE(genuine.isEmpty());
    EXPECT_EQ(changed, genuine) << "the winds at the route points are not those of the inputs now";
    if (row.pixels) {
        const QImage freshPixels = chartPixels();
        ASSERT_EQ(changedPixels.size(), freshPixels.size());
        int differ = 0;
        for (int y = 0; y < freshPixels.height(); ++y)
            for (int x = 0; x < freshPixels.width(); ++x)
                differ += changedPixels.pixel(x, y) != freshPixels.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << "pixels of the chart differ from a fresh start's";
    }
    if (row.coverageSaid >= 0) {
        EXPECT_EQ(coverageSaid, row.coverageSaid) << "the coverage message, said " << saidInTheChange;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, RouteWindsFollowTheirInputs, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<InputRow>& info) { return std::string(info.param.name); });

namespace {

// Wind > Wind Conditions left open while an input of its legs' winds changes: the imported
// forecast of 16 June 2026 in use at 02:58, then the working time moving on across a forecast step
// to 03:01, or the wind file rewritten by another program.
struct WhileOpen {
    const char* name;
    // Puts the program at 02:58, the way the row runs it.
    std::function<void(RouteWindsWiring&)> enter;
    // The change: the computer clock taken to 03:01 and the program's clock let take its turn, or
    // the file rewritten.
    std::function<void(RouteWindsWiring&)> moveOn;
    float hoursAfter;    // the working time the change leaves
    const char* fault;   // what a leg click giving the wind the window opened on has not followed
};

const QDate kForecastDay(2026, 6, 16);
const float kMovedOn = 3.0f + 1.0f / 60.0f;

const WhileOpen kWhileOpen[] = {
    {"TheClockRunning",
     [](RouteWindsWiring& t) {
         g_computerClock = QDateTime(kForecastDay, QTime(2, 58));
         test::chooseMenuItem(t.w(), "mnuselrealtime");
         t.holdTheClock();
     },
     [](RouteWindsWiring& t) {
         g_computerClock = QDateTime(kForecastDay, QTime(3, 1));
         // The clock's minute refresh.
         ClockTickCount = 60;
         QMetaObject::invokeMethod(t.w().clockTimer(), "timeout");
     },
     kMovedOn, "the working time moving on"},
    {"ALiveLink",
     [](RouteWindsWiring& t) {
         g_computerClock = QDateTime(kForecastDay, QTime(2, 58));
         test::chooseMenuItem(t.w(), "mnuselrealtime");
         t.holdTheClock();
         ASSERT_NO_FATAL_FAILURE(t.linkLive());
     },
     [](RouteWindsWiring& t) {
         g_computerClock = QDateTime(kForecastDay, QTime(3, 1));
         // The link's instrument timer brings the working time up to the computer clock.
         for (int tick = 0; tick < 40 && ProgramHours < 3.0f; ++tick)
             t.p().instruments.CommsTick();
     },
     kMovedOn, "the working time moving on"},
    {"TheWindFileRewrittenByAnotherProgram",
     [](RouteWindsWiring& t) { ASSERT_NO_FATAL_FAILURE(t.selectTime(kForecastDay, QStringLiteral("02:58"))); },
     [](RouteWindsWiring& t) { t.windFileRewrittenAtTheSameSize(); }, 2.0f + 58.0f / 60.0f,
     "the wind file another program rewrote"},
};

class WindWindowLeftOpen : public RouteWindsWiring, public ::testing::WithParamInterface<WhileOpen> {
public:
    // The first leg's line clicked: the wind boxes as they then show.
    static QString legClicked(FrmWind* wind)
    {
        QListWidgetItem* line = wind->List1->item(0);
        if (!line)
            return QStringLiteral("no leg listed");
        QTest::mouseClick(wind->List1->viewport(), Qt::LeftButton, {}, wind->List1->visualItemRect(line).center());
        return wind->txtWindDir->text() + QStringLiteral("/") + wind->txtWindSpeed->text();
    }
};

} // namespace

// A leg click looks the wind up for the working time of the click, in the wind file as it stands:
// in the window left open while the clock crossed to the forecast's 03:00 step it gives that
// step's wind, and after another program rewrote the file the file's new wind, as the window
// opened afresh gives it, never the wind the window opened on.
TEST_P(WindWindowLeftOpen, ALegClickGivesTheWindOfTheInputsNow)
{
    const WhileOpen& row = GetParam();
    answer = true;
    holdTheClock();
    ASSERT_NO_FATAL_FAILURE(importSample());
    ASSERT_NO_FATAL_FAILURE(loadRoute());
    ASSERT_NO_FATAL_FAILURE(chooseImportedWind());
    ASSERT_NO_FATAL_FAILURE(row.enter(*this));
    ASSERT_EQ(ProgramDayOfYear, kForecastDay.dayOfYear()) << said();
    ASSERT_FLOAT_EQ(ProgramHours, 2.0f + 58.0f / 60.0f);

    QString opened, moved, reopened;
    withModals([&] { test::chooseMenuItem(w(), "mnuWindEnter"); }, [&](QWidget* d) {
        auto* wind = qobject_cast<FrmWind*>(d);
        if (!wind || !opened.isEmpty())
            return;
        opened = legClicked(wind);
        row.moveOn(*this);
        moved = legClicked(wind);
        QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
    });
    ASSERT_FLOAT_EQ(ProgramHours, row.hoursAfter) << "the working time is not the row's: " << said();
    withModals([&] { test::chooseMenuItem(w(), "mnuWindEnter"); }, [&](QWidget* d) {
        auto* wind = qobject_cast<FrmWind*>(d);
        if (!wind || !reopened.isEmpty())
            return;
        reopened = legClicked(wind);
        QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
    });
    ASSERT_NE(opened, reopened) << "the change gives the first leg the same wind: nothing to tell apart";
    EXPECT_EQ(moved.toStdString(), reopened.toStdString())
        << "the window opened at 02:58 gave " << opened.toStdString() << " after " << row.fault;
}

INSTANTIATE_TEST_SUITE_P(Changes, WindWindowLeftOpen, ::testing::ValuesIn(kWhileOpen),
                         [](const ::testing::TestParamInfo<WhileOpen>& info) { return std::string(info.param.name); });
