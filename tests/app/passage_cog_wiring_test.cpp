// The course over ground, the man-overboard drift and the track exports in the running program:
// the sample route's first leg run from Route > "Calculate Course Over Ground", the drift from
// the MOBPLOT button, and both exports from the File menu.
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/loading_chain.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/nmea_checksum.h"
#include "foundation/program_clock.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "passage/windows/frm_results.h"
#include "foundation/plane_sailing.h"
#include "platform/number_text.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "app/sample_program_fixture.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

class PassageCogWiringTest : public test::SampleProgramTest {
protected:
    void TearDown() override
    {
        test::SampleProgramTest::TearDown();
        MOBActive = 0;
    }
    int mainButton(const QString& key) const
    {
        const FrmChart::ToolButton* b = window->button(FrmChart::ToolbarId::Main, key);
        return b ? b->index : -1;
    }
    // Route > "Calculate Course Over Ground" as proposed, OK, and its results closed.
    void calculateCourseOverGround()
    {
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(w))
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
            else if (auto* shown = qobject_cast<FrmResults*>(w))
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        });
        ASSERT_GT(parts.passage.lastCogIndex(), 1) << messages.join(" | ").toStdString();
    }
};

} // namespace

TEST_F(PassageCogWiringTest, CourseOverGroundOfTheFirstLegShowsItsResults)
{
    for (const char* item : {"mnuCalcCOG", "mnuCalcMOB", "mnuFileCOGExport", "mnuSaveCOG"})
        EXPECT_TRUE(window->hasCommand(item)) << item;
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    const int points = parts.routes.pointCount();
    QStringList results;
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
            EXPECT_FALSE(cog->txtDuration->text().isEmpty()); // proposed from the first leg
            QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                results << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    ASSERT_FALSE(results.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(results.join('\n').contains("Course Over Ground Calculation for ")) << results.join('\n').toStdString();
    EXPECT_EQ(parts.passage.ResultsKind, ResultsCourseOverGround);
    EXPECT_GT(parts.passage.lastCogIndex(), 1);
    EXPECT_EQ(parts.routes.pointCount(), points); // the route keeps its points
    EXPECT_TRUE(window->item("mnuRouteResults")->isEnabled());

    // The text export of that track, into the Tracks folder.
    withModals([&] { test::chooseMenuItem(*window, "mnuFileCOGExport"); }, [&](QWidget* w) {
        if (auto* e = qobject_cast<FrmCOGexport*>(w))
            QTest::mouseClick(e->cmdSaveAsRoute, Qt::LeftButton);
    });
    const QByteArray text = test::readFile(folders->documents() + "/CorvaneVexa/Tracks/CorvaneCOG.txt");
    EXPECT_TRUE(text.startsWith("0001, ")) << text.left(40).toStdString();

    // The waypoint export: cancelled, nothing written.
    bool opened = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuSaveCOG"); }, [&](QWidget* w) {
        if (auto* e = qobject_cast<FrmCOGToWayExport*>(w)) {
            opened = true;
            EXPECT_FALSE(e->Points.empty());
            QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(opened);
}

// The leg set-up's waypoint list takes an older waypoint file by the same rule as its GPX
// conversion: records of zeros, cut short by the file's end or off the globe are left out and
// named, the lines listed are the file's sound points, and a file with none lists nothing.
TEST_F(PassageCogWiringTest, TheLegSetUpListsOnlyTheSoundRecordsOfAnOlderWaypointFile)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    const QString folder = QDir::cleanPath(Config.WaypointFolder.trimmed().isEmpty() ? folders->documents() + "/CorvaneVexa/Waypoints"
                                                                                      : Config.WaypointFolder.trimmed());
    QByteArray way = packLegacyWaypoint({"Nab", 50.5f, -1.25f, {}});
    way += QByteArray(LegacyWaypointRecordLength, '\0');           // record 2: a point at 0,0
    way += packLegacyWaypoint({"Far", 95.0f, -1.0f, {}});           // record 3: off the globe
    way += packLegacyWaypoint({"Owers", 50.6f, -0.75f, {}});
    way += packLegacyWaypoint({"Cut", 51.0f, 1.0f, {}}).left(22);   // record 5: the file ends inside it
    ASSERT_TRUE(test::writeFile(folder + "/damaged.way", way));
    ASSERT_TRUE(test::writeFile(folder + "/zeros.way", QByteArray(2 * LegacyWaypointRecordLength, '\0')));

    QStringList listed, listedForZeros, shownForDamaged, shownForZeros;
    QString startLat;
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
        auto* cog = qobject_cast<FrmCalcCOG*>(w);
        if (!cog)
            return;
        QTest::mouseClick(cog->chkShowWaypoints, Qt::LeftButton);
        const auto rows = [&] {
            QStringList out;
            for (int i = 0; i < cog->waylist->count(); ++i)
                out << cog->waylist->item(i)->text();
            return out;
        };
        messages.clear();
        clickItem(cog->fillist, "damaged.way");
        listed = rows();
        shownForDamaged = messages;
        // The listed line is the point it reads.
        const auto owers = cog->waylist->findItems("Owers", Qt::MatchStartsWith);
        if (owers.size() == 1) {
            QTest::mouseClick(cog->waylist->viewport(), Qt::LeftButton, {}, cog->waylist->visualItemRect(owers[0]).center());
            QTest::mouseClick(cog->cmdcopytostart, Qt::LeftButton);
            startLat = cog->txtstartlat->text();
        }
        messages.clear();
        clickItem(cog->fillist, "zeros.way");
        listedForZeros = rows();
        shownForZeros = messages;
        QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
    });
    EXPECT_EQ(listed.join("|").toStdString(), "Nab\t:  (50.30.00N,001.15.00W)|Owers\t:  (50.36.00N,000.45.00W)");
    EXPECT_EQ(startLat, "50.36.00N");
    EXPECT_EQ(shownForDamaged.join("|").toStdString(),
              QStringList{"Records without a usable position were left out of the waypoint list:\n" + folder
                          + "/damaged.way:\nrecord 2: it holds only zero bytes\nrecord 3 \"Far\": lat 95 is not a number from -90 "
                            "to 90\n" + recordSizeFault(4 * LegacyWaypointRecordLength + 22, LegacyWaypointRecordLength)}
                  .join("|")
                  .toStdString());
    EXPECT_TRUE(listedForZeros.isEmpty()) << listedForZeros.join('|').toStdString();
    EXPECT_EQ(shownForZeros.join("|").toStdString(),
              ("The waypoint file holds no point:\n" + folder + "/zeros.way:\nrecord 1: it holds only zero bytes\nrecord 2: it holds only zero bytes")
                  .toStdString());
}

TEST_F(PassageCogWiringTest, TheMobPlotButtonDriftsFromTheMark)
{
    MOBActive = -1;
    MOBLat = 51.0f;
    MOBLon = 1.25f;
    const int index = mainButton("MOBPLOT");
    ASSERT_GT(index, 0);
    window->setButtonEnabled(FrmChart::ToolbarId::Main, "MOBPLOT", true);
    QString start;
    withModals([&] { window->clickButton(FrmChart::ToolbarId::Main, index); }, [&](QWidget* w) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
            start = mob->txtstartlat->text();
            QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
        }
    });
    EXPECT_EQ(start, "51.00.00N");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(parts.passage.lastCogIndex(), 72); // 6 hours at the sample settings' 5 minutes
    EXPECT_EQ(parts.passage.ResultsKind, ResultsCourseOverGround);
}

// With a working time of 12:00 chosen on a day of the sample area: the course over ground and the
// man-overboard drift each end with the tides of 12:00, and the drift leaves the route results
// as "Show Last Results" showed them.
TEST_F(PassageCogWiringTest, CourseOverGroundAndTheDriftLeaveTheTidesAtTheWorkingTime)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    chooseWorkingTime(172, 2026, 12.0f);
    calculateCourseOverGround();
    ASSERT_FALSE(HasFatalFailure());
    expectTidesAtWorkingTime("the course over ground");

    // Later in the evening, so the six hours' drift runs into the next day.
    chooseWorkingTime(172, 2026, 21.25f);
    const std::vector<QString> routeResults = parts.passage.ResultLines;
    ASSERT_GE(routeResults.size(), 7u);
    MOBActive = -1;
    MOBLat = 51.0f;
    MOBLon = 1.25f;
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(w))
            QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
    });
    ASSERT_EQ(parts.passage.lastCogIndex(), 72) << messages.join(" | ").toStdString();
    EXPECT_EQ(parts.passage.CogPoints.back().DayOfYear, 173);
    // The drift's own summary replaces the course over ground's: its rows are the drift's.
    ASSERT_FALSE(parts.passage.ResultLines.empty());
    EXPECT_TRUE(parts.passage.ResultLines[0].startsWith(QStringLiteral("Man Overboard Drift Calculation for ")))
        << parts.passage.ResultLines[0].toStdString();
    EXPECT_NE(parts.passage.ResultLines, routeResults);
    expectTidesAtWorkingTime("the man-overboard drift");
}

// "Use for Start" is how a chosen waypoint becomes the leg's start, so it moves the route's first
// point; the route's length in the status bar and the caption follow at once, and the track
// sailed over the route as it stood is no longer drawn.
TEST_F(PassageCogWiringTest, UseForStartMovesTheRouteStartAndWhatIsShownFollows)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    calculateCourseOverGround();
    ASSERT_FALSE(HasFatalFailure());
    const QString before = window->statusPanel(4)->text();
    ASSERT_TRUE(before.startsWith(QStringLiteral("Route= "))) << before.toStdString();

    const QString file = QFileInfo(sampleWaypointFilePath(folders->documents())).fileName();
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
        auto* cog = qobject_cast<FrmCalcCOG*>(w);
        if (!cog)
            return;
        QTest::mouseClick(cog->chkShowWaypoints, Qt::LeftButton);
        clickItem(cog->fillist, file);
        const QList<QListWidgetItem*> anvil = cog->waylist->findItems(QStringLiteral("Anvil Point\t"), Qt::MatchStartsWith);
        if (anvil.size() == 1) {
            QTest::mouseClick(cog->waylist->viewport(), Qt::LeftButton, {}, cog->waylist->visualItemRect(anvil[0]).center());
            QTest::mouseClick(cog->cmdcopytostart, Qt::LeftButton);
        }
        QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(parts.routes.point(1).Name, QStringLiteral("Anvil Point"));
    EXPECT_NEAR(parts.routes.point(1).Lon, -1.930833f, 1e-5);
    const QString length = numtext::formatLocale(RouteTotalDistance(parts.routes.CurrentRoute), QStringLiteral("0.0"));
    EXPECT_EQ(window->statusPanel(4)->text(), QStringLiteral("Route= ") + length + QStringLiteral("nm"));
    EXPECT_NE(window->statusPanel(4)->text(), before);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":  Route = ") + length + QStringLiteral("nm")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(parts.passage.lastCogIndex(), 0);
}

// Through the water the boat runs the time asked for at its speed, whatever steps the track is
// worked in: in open water with no stream a run of 1:00 at 5 kn is 5.0 nm through the water,
// one of 0:58 is 4.8 nm, not one step more.
TEST_F(PassageCogWiringTest, WaterTrackDistanceIsTheDurationAtTheBoatSpeed)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    struct Case {
        const char* duration;
        const char* speed;
        const char* water;
    };
    const Case cases[] = {{"1:00", "5", "5.0nm."}, {"0:58", "5", "4.8nm."}, {"2:30", "4.5", "11.3nm."}};
    for (const Case& c : cases) {
        QStringList results;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
                // Far out in the Bay of Biscay, beyond every diamond of the sample area.
                test::retype(cog->txtstartlat, QStringLiteral("45.00.00N"));
                test::retype(cog->txtstartlon, QStringLiteral("010.00.00W"));
                test::retype(cog->txtdestlat, QStringLiteral("45.10.00N"));
                test::retype(cog->txtdestlon, QStringLiteral("010.00.00W"));
                test::retype(cog->Txtboatspeed, QString::fromLatin1(c.speed));
                test::retype(cog->txtDuration, QString::fromLatin1(c.duration));
                test::retype(cog->txtBearing, QStringLiteral("0"));
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
            } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
                for (int i = 0; i < shown->lstResults->count(); ++i)
                    results << shown->lstResults->item(i)->text();
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            }
        });
        ASSERT_FALSE(results.isEmpty()) << c.duration << ": " << messages.join(" | ").toStdString();
        const QStringList speedLine = results.filter(QStringLiteral("Water Track Distance"));
        ASSERT_EQ(speedLine.size(), 1) << results.join('\n').toStdString();
        EXPECT_TRUE(speedLine[0].endsWith(QStringLiteral("Water Track Distance ") + QString::fromLatin1(c.water)))
            << c.duration << ": " << speedLine[0].toStdString();
        // No stream: over the ground as fast as through the water.
        EXPECT_TRUE(speedLine[0].startsWith(QStringLiteral("Speed Over Ground = ") + QString::number(QString::fromLatin1(c.speed).toDouble(), 'f', 1)))
            << speedLine[0].toStdString();
    }
}

// The waypoint export's text view: a line whose latitude or longitude the typed position check
// refuses (minutes of 60, no position at all, beyond 90 or 180 degrees), or that has no name or
// only one comma, is named with its number and why; the GPX view is not made of it, and "Save
// and Exit" writes no file while it stands. Put right, every line is saved where it was typed.
TEST_F(PassageCogWiringTest, TheWaypointTextRefusesLinesThatAreNoWaypointAndSavesNothingOfThem)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    calculateCourseOverGround();
    ASSERT_FALSE(HasFatalFailure());
    const QString folder = Config.WaypointFolder.trimmed();
    const QString target = QDir(folder).filePath(QStringLiteral("edited.gpx"));
    nextFile = target;

    struct Case {
        QString line;
        QString why;
    };
    const Case cases[] = {
        {"51.60.00N, 001.20.00E, MIN60", "Latitude \"51.60.00N\": the minutes must be below 60"},
        {"garbage, garbage, JUNKPOS", "Latitude \"garbage\": it is not a position"},
        {"95.00.00N, 001.20.00E, LAT95", "Latitude \"95.00.00N\": the degrees must be from 0 to 90"},
        {"51.00.00N, 181.00.00E, LON181", "Longitude \"181.00.00E\": the degrees must be from 0 to 180"},
        {"51.00.00N, 001.75.00W, LONMIN", "Longitude \"001.75.00W\": the minutes must be below 60"},
        {"51.00.00N 001.20.00E, ONECOMMA", "a waypoint is a latitude, a longitude and a name, separated by commas"},
        {"51.00.00N, 001.20.00E, ", "the waypoint has no name"},
    };
    for (const Case& c : cases) {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuSaveCOG"); }, [&](QWidget* w) {
            auto* e = qobject_cast<FrmCOGToWayExport*>(w);
            if (!e)
                return;
            opened = true;
            // The window is left whatever the checks find, so a failing case cannot hold the run.
            const auto leave = qScopeGuard([e] {
                if (e->isVisible())
                    e->reject();
            });
            const QString gpxBefore = e->txtgpx->toPlainText();
            QTest::mouseClick(e->chkAsGPX, Qt::LeftButton); // to the text view
            e->txtResults->moveCursor(QTextCursor::End);
            QTest::keyClicks(e->txtResults, c.line);
            const int number = int(e->txtResults->toPlainText().split(QLatin1Char('\n')).indexOf(c.line)) + 1;
            ASSERT_GT(number, 1) << c.line.toStdString();
            const QString named = QStringLiteral("Line %1 \"%2\": ").arg(number).arg(c.line.trimmed()) + c.why;

            // Back to the GPX view: refused, the text view stays to be put right.
            messages.clear();
            QTest::mouseClick(e->chkAsGPX, Qt::LeftButton);
            ASSERT_EQ(messages.size(), 1) << c.line.toStdString();
            EXPECT_TRUE(messages[0].split(QLatin1Char('\n')).contains(named)) << messages[0].toStdString();
            EXPECT_FALSE(e->chkAsGPX->isChecked());
            EXPECT_TRUE(e->txtResults->isVisible());
            EXPECT_EQ(e->txtgpx->toPlainText(), gpxBefore);

            // Save and Exit: the same refusal, no file, the window stays.
            messages.clear();
            QTest::mouseClick(e->cmdExit, Qt::LeftButton);
            ASSERT_EQ(messages.size(), 1) << c.line.toStdString();
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Nothing saved"))) << messages[0].toStdString();
            EXPECT_TRUE(messages[0].split(QLatin1Char('\n')).contains(named)) << messages[0].toStdString();
            EXPECT_TRUE(e->isVisible());
            EXPECT_FALSE(QFileInfo::exists(target)) << c.line.toStdString();
        });
        EXPECT_TRUE(opened);
    }
    EXPECT_FALSE(QFileInfo::exists(target));

    // A line put right is saved with all the others, where it was typed.
    int lines = 0;
    withModals([&] { test::chooseMenuItem(*window, "mnuSaveCOG"); }, [&](QWidget* w) {
        auto* e = qobject_cast<FrmCOGToWayExport*>(w);
        if (!e)
            return;
        const auto leave = qScopeGuard([e] {
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(e->chkAsGPX, Qt::LeftButton);
        e->txtResults->moveCursor(QTextCursor::End);
        QTest::keyClicks(e->txtResults, QStringLiteral("51.59.99N, 001.20.00W, GOOD"));
        lines = int(e->txtResults->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
        messages.clear();
        QTest::mouseClick(e->cmdExit, Qt::LeftButton);
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const GpxReadResult read = readGpxFile(target, waypointWindowReadOptions());
    ASSERT_TRUE(read.complete()) << read.detail.toStdString();
    ASSERT_EQ(int(read.points.size()), lines);
    EXPECT_EQ(read.points.front().Name, QStringLiteral("STARTWPT"));
    EXPECT_EQ(read.points.back().Name, QStringLiteral("GOOD"));
    EXPECT_NEAR(read.points.back().Lat, 51.0 + 59.99 / 60.0, 1e-5);
    EXPECT_NEAR(read.points.back().Lon, -(1.0 + 20.0 / 60.0), 1e-5);
}

// With no computed track there is nothing to save: "Save and Exit" says so, asks for no file and
// writes none.
TEST_F(PassageCogWiringTest, TheWaypointExportWithNoTrackSaysSoAndWritesNoFile)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    ASSERT_LE(parts.passage.lastCogIndex(), 0);
    const QString folder = Config.WaypointFolder.trimmed();
    const QStringList before = QDir(folder).entryList(QDir::Files);
    nextFile = QDir(folder).filePath(QStringLiteral("empty.gpx"));
    bool opened = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuSaveCOG"); }, [&](QWidget* w) {
        auto* e = qobject_cast<FrmCOGToWayExport*>(w);
        if (!e)
            return;
        opened = true;
        EXPECT_TRUE(e->Points.empty());
        messages.clear();
        QTest::mouseClick(e->cmdExit, Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("No computed track to save"))) << messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(nextFile));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
}

// The passage windows that take the boat's speed and course from the GPS, opened from their menus
// while the receiver's fix leaves them out: their GPS boxes say "Not available" and "Use GPS
// speed" leaves the boat speed as it was, saying so, and the route's "Use GPS" moves the start
// but lays no speed of 0 on the legs, saying so. With both sent, they are used.
TEST_F(PassageCogWiringTest, PassageWindowsTakeNoSpeedOrCourseTheGpsDidNotSend)
{
    auto sentence = [](const char* body) {
        const QString b = QString::fromLatin1(body);
        return QLatin1Char('$') + b + QLatin1Char('*') + NMEAChecksum(b) + QStringLiteral("\r\n");
    };
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    parts.instruments.GpsOn = -1;
    int beeps = 0;
    const BeepHandler oldBeep = setBeepHandler([&] { ++beeps; });
    const auto restore = qScopeGuard([&] {
        parts.instruments.GpsOn = 0;
        setBeepHandler(oldBeep);
    });
    const QString notAvailable = NotAvailableText();
    const struct Case {
        const char* what;
        const char* rmcBody;
        bool sent;
    } cases[] = {
        {"speed and course sent", "GPRMC,101500,A,5035.000,N,00155.000,W,5.5,045.0,140626,,", true},
        {"neither sent", "GPRMC,101510,A,5035.000,N,00155.000,W,,,140626,,", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parts.instruments.ProcessGPSPortSentence(sentence(c.rmcBody));
        ASSERT_EQ(parts.instruments.OwnBoatFixFlags[0], -1);
        messages.clear();
        const int beepsBefore = beeps;

        QString mobSog, mobHeading, mobSpeedBefore, mobSpeedAfter;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
            if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
                mobSog = mob->lblSOG->text();
                mobHeading = mob->txtHeading->text();
                mobSpeedBefore = mob->Txtboatspeed->text();
                QTest::mouseClick(mob->cmdUseSOG, Qt::LeftButton);
                mobSpeedAfter = mob->Txtboatspeed->text();
                QTest::mouseClick(mob->cmdCancel, Qt::LeftButton);
            }
        });
        QString cogSog, cogSpeedBefore, cogSpeedAfter;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
                cogSog = cog->lblSOG->text();
                cogSpeedBefore = cog->Txtboatspeed->text();
                QTest::mouseClick(cog->cmdUseSOG, Qt::LeftButton);
                cogSpeedAfter = cog->Txtboatspeed->text();
                QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
            }
        });
        std::vector<float> speedsBefore;
        for (int i = 1; i <= parts.routes.pointCount(); ++i)
            speedsBefore.push_back(parts.routes.point(i).BoatSpeed);
        ASSERT_GE(speedsBefore.size(), 2u);
        QString routeSog;
        std::vector<float> speedsAfter;
        float startLat = 0;
        withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                routeSog = calc->lblSOG->text();
                calc->chkUseSOG->setChecked(true);
                QTest::mouseClick(calc->cmdUseGPS, Qt::LeftButton);
                for (int i = 1; i <= parts.routes.pointCount(); ++i)
                    speedsAfter.push_back(parts.routes.point(i).BoatSpeed);
                startLat = parts.routes.point(1).Lat;
                QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
            }
        });
        EXPECT_NEAR(startLat, 50.583333, 1e-4) << "the start moves to the fix either way";
        if (c.sent) {
            EXPECT_EQ(mobSog, "5.5");
            EXPECT_EQ(mobHeading, "45");
            EXPECT_EQ(mobSpeedAfter, "5.5");
            EXPECT_EQ(cogSog, "5.5");
            EXPECT_EQ(cogSpeedAfter, "5.5");
            EXPECT_EQ(routeSog, "SOG = 5.5 kt.");
            for (float s : speedsAfter)
                EXPECT_FLOAT_EQ(s, 5.5f);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        } else {
            EXPECT_EQ(mobSog, notAvailable);
            EXPECT_EQ(mobHeading, notAvailable);
            EXPECT_EQ(mobSpeedAfter, mobSpeedBefore) << "the boat speed box keeps what it held";
            EXPECT_EQ(cogSog, notAvailable);
            EXPECT_EQ(cogSpeedAfter, cogSpeedBefore);
            EXPECT_EQ(beeps, beepsBefore);
            EXPECT_EQ(routeSog, QStringLiteral("SOG = ") + notAvailable);
            EXPECT_EQ(speedsAfter, speedsBefore) << "no speed of 0 laid on the legs";
            // Each refusal says why.
            EXPECT_EQ(messages, (QStringList{"The GPS sends no speed over ground - the speed is unchanged.",
                                             "The GPS sends no speed over ground - the speed is unchanged.",
                                             "The GPS sends no speed over ground - the route's speeds are unchanged."}));
        }
    }
}

// The waypoint export holds lines the user typed: Esc asks before it drops them (No keeps the
// window and the lines), and a window holding only what it made closes on Esc without a question.
// "Copy to Clipboard" ends every line, the last included, with a carriage return and line feed,
// in either view.
TEST_F(PassageCogWiringTest, TheWaypointExportAsksBeforeDroppingTypedLinesAndCopiesWholeLines)
{
    loadSampleRoute();
    calculateCourseOverGround();
    ASSERT_FALSE(HasFatalFailure());
    QStringList copied;
    waypointsDialogs().clipboard = [&](const QString& text) { copied << text; };
    auto wholeLines = [](const QString& text) {
        return text.endsWith(QStringLiteral("\r\n")) && text.count(QLatin1Char('\n')) == text.count(QStringLiteral("\r\n"));
    };

    // Untouched: copies in both views, then Esc closes it without a question.
    bool closed = false;
    questions.clear();
    withModals([&] { test::chooseMenuItem(*window, "mnuSaveCOG"); }, [&](QWidget* w) {
        auto* e = qobject_cast<FrmCOGToWayExport*>(w);
        if (!e)
            return;
        QTest::mouseClick(e->cmdClipboardCopy, Qt::LeftButton);
        QTest::mouseClick(e->chkAsGPX, Qt::LeftButton); // to the text view
        QTest::mouseClick(e->cmdClipboardCopy, Qt::LeftButton);
        ASSERT_EQ(copied.size(), 2);
        EXPECT_TRUE(copied[0].startsWith(QStringLiteral("<?xml")));
        EXPECT_EQ(copied[1].split(QStringLiteral("\r\n")).mid(0, 1), e->txtResults->toPlainText().split(QLatin1Char('\n')).mid(0, 1));
        for (const QString& text : copied)
            EXPECT_TRUE(wholeLines(text)) << text.left(200).toStdString();
        QTest::keyClick(e->txtResults, Qt::Key_Escape);
        closed = !e->isVisible();
        if (!closed)
            e->reject();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();

    // A line typed: Esc asks; No keeps the window and the line, Yes lets it go.
    QString kept;
    int asked = 0;
    withModals([&] { test::chooseMenuItem(*window, "mnuSaveCOG"); }, [&](QWidget* w) {
        auto* e = qobject_cast<FrmCOGToWayExport*>(w);
        if (!e)
            return;
        QTest::mouseClick(e->chkAsGPX, Qt::LeftButton);
        e->txtResults->moveCursor(QTextCursor::End);
        QTest::keyClicks(e->txtResults, QStringLiteral("51.00.00N, 001.20.00E, TYPED"));
        answer = false;
        QTest::keyClick(e->txtResults, Qt::Key_Escape);
        asked = int(questions.size());
        EXPECT_TRUE(e->isVisible());
        kept = e->txtResults->toPlainText();
        answer = true;
        QTest::keyClick(e->txtResults, Qt::Key_Escape);
        EXPECT_FALSE(e->isVisible());
        if (e->isVisible())
            e->done(QDialog::Rejected);
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(kept.contains(QStringLiteral("TYPED")));
}

// In a comma locale the leg set-up shows a GPS fix at 001°40.2000'E as 001.40.20E, in its GPS box
// and in the start box the fix is copied into: the hundredths are cut from the position, not from
// the single's binary approximation of it.
TEST_F(PassageCogWiringTest, ACommaLocaleShowsTheFixsHundredthsWhole)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    loadSampleRoute();
    parts.instruments.GpsOn = -1;
    const auto restore = qScopeGuard([&] {
        parts.instruments.GpsOn = 0;
        QLocale::setDefault(before);
    });
    const QString body = QStringLiteral("GPRMC,101500,A,5106.9000,N,00140.2000,E,5.5,045.0,140626,,");
    parts.instruments.ProcessGPSPortSentence(QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body) + QStringLiteral("\r\n"));
    ASSERT_EQ(parts.instruments.OwnBoatFixFlags[0], -1);
    QString gpsBox, startBox;
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
            gpsBox = cog->txtgpsE->text();
            QTest::mouseClick(cog->Cmdgpstostart, Qt::LeftButton);
            startBox = cog->txtstartlon->text();
            QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
        }
    });
    EXPECT_EQ(gpsBox, QStringLiteral("001.40.20E"));
    EXPECT_EQ(startBox, QStringLiteral("001.40.20E"));
}

// A drift worked out along the equator from a start typed N: the track's text export writes
// each point on the line as 00.00.00N, never S for a point a hair's breadth south of it.
TEST_F(PassageCogWiringTest, TheTrackExportKeepsTheHemisphereOfAPointOnTheLine)
{
    const struct {
        const char* label;
        const char* lat;
        const char* lon;
        const char* heading;
        const char* line; // every line of the file, its index aside
    } rows[] = {
        {"east along the equator", "00.00.00N", "005.00.00E", "90", R"(00\.00\.00N, 005\.\d\d\.\d\dE)"},
    };
    const QString file = folders->documents() + "/CorvaneVexa/Tracks/CorvaneCOG.txt";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        MOBActive = -1;
        MOBLat = 51.0f;
        MOBLon = 1.25f;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
            if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
                test::retype(mob->txtstartlat, row.lat);
                test::retype(mob->txtstartlon, row.lon);
                test::retype(mob->txtDuration, "1");
                test::retype(mob->Txtboatspeed, "5");
                test::retype(mob->txtBearing, row.heading);
                QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
            }
        });
        ASSERT_GT(parts.passage.lastCogIndex(), 1) << messages.join(" | ").toStdString();
        withModals([&] { test::chooseMenuItem(*window, "mnuFileCOGExport"); }, [&](QWidget* w) {
            if (auto* e = qobject_cast<FrmCOGexport*>(w))
                QTest::mouseClick(e->cmdSaveAsRoute, Qt::LeftButton);
        });
        const QStringList lines = QString::fromLatin1(test::readFile(file)).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const QRegularExpression line(QStringLiteral(R"(^\d{4}, )") + QLatin1String(row.line) + QLatin1Char('$'));
        for (const QString& l : lines)
            EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
        ASSERT_TRUE(QFile::remove(file));
    }
}
