// The leg set-up windows driven as a person would: typing into their boxes, picking waypoints
// from a file, the GPS and wind buttons, and "Calculate" with its refusals and results.
#include "cog_windows_fixture.h"

#include "foundation/position_text.h"
#include "passage/course_over_ground.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_set_leg.h"
#include "waypoints/legacy_files.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::test::cog;

namespace {

using LegSetupWindows = CogWindowsFixture;

int rowOf(QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start))
            return i;
    return -1;
}

void pick(QListWidget* list, int row)
{
    ASSERT_GE(row, 0);
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}

} // namespace

TEST_F(LegSetupWindows, CourseOverGroundOpensOnTheRoutesFirstLeg)
{
    twoPointRoute();
    FrmCalcCOG w(context());
    EXPECT_EQ(w.windowTitle(), "Leg Set-up");
    EXPECT_EQ(w.txtstartlat->text(), "50.00.00N");
    EXPECT_EQ(w.txtdestlat->text(), "50.06.00N");
    EXPECT_EQ(w.txtDuration->text(), "01:12"); // 6 nm at 5 kn
    EXPECT_EQ(w.txtBearing->text(), "000");
    EXPECT_EQ(w.Txtboatspeed->text(), "5");
    EXPECT_EQ(w.txtgpsn->text(), "No data"); // GPS on, no fix
    EXPECT_FALSE(w.Wind->isEnabled());       // no wind entry in this program

    // A first leg without a speed of its own proposes no duration.
    routes.point(1).BoatSpeed = 0;
    FrmCalcCOG still(context());
    EXPECT_EQ(still.txtDuration->text(), "");
}

TEST_F(LegSetupWindows, CourseOverGroundRefusesWhatCannotBeRun)
{
    twoPointRoute();
    const PassageSettings settings{Config.CalcInterval, Config.ErrorCircle, Config.MagneticVariation};
    const struct {
        QLineEdit* FrmCalcCOG::*box;
        const char* text;
        QString message;
    } cases[] = {
        {&FrmCalcCOG::txtDuration, "90", "Duration entry ambiguous"},
        {&FrmCalcCOG::txtDuration, ":30", "Duration entry ambiguous"},
        {&FrmCalcCOG::txtDuration, "", "Duration not set"},
        {&FrmCalcCOG::txtDuration, "0:00", "Duration not set"},
        {&FrmCalcCOG::txtDuration, "99:59", CourseOverGroundTooLongText(settings)},
        {&FrmCalcCOG::Txtboatspeed, "0", "Enter boat speed"},
        {&FrmCalcCOG::txtBearing, "", "Direction not set"},
        {&FrmCalcCOG::txtBearing, "x", "Direction not set"},
        {&FrmCalcCOG::txtstartlat, "", "Error in start and destination coordinates"},
        {&FrmCalcCOG::txtdestlon, "W", "Error in start and destination coordinates"},
        // The shared entry checks: the window's message, then the box and why.
        {&FrmCalcCOG::txtBearing, "999", "Direction not set\nBearing \"999\": the bearing must be from 0 to 360 degrees"},
        {&FrmCalcCOG::txtBearing, "361", "Direction not set\nBearing \"361\": the bearing must be from 0 to 360 degrees"},
        {&FrmCalcCOG::txtDuration, "1:60", "Duration entry ambiguous\nDuration \"1:60\": the minutes must be below 60"},
        {&FrmCalcCOG::txtstartlat, "99.00.00N",
         "Error in start and destination coordinates\nStart Latitude \"99.00.00N\": the degrees must be from 0 to 90"},
        {&FrmCalcCOG::txtdestlat, "50.60.00N",
         "Error in start and destination coordinates\nDestination Latitude \"50.60.00N\": the minutes must be below 60"},
        {&FrmCalcCOG::txtstartlon, "181.00.00W",
         "Error in start and destination coordinates\nStart Longitude \"181.00.00W\": the degrees must be from 0 to 180"},
    };
    const std::vector<QString> earlierLines{"earlier results"};
    for (const auto& c : cases) {
        passage.ResultLines = earlierLines;
        track(5);
        shown.clear();
        FrmCalcCOG w(context());
        w.show();
        retype(w.*(c.box), QString::fromLatin1(c.text));
        QTest::mouseClick(w.Cmdok, Qt::LeftButton);
        ASSERT_EQ(shown.size(), 1) << c.text;
        // A case without a second line checks the window's own message alone.
        EXPECT_EQ(c.message.contains('\n') ? shown.first() : shown.first().section('\n', 0, 0), c.message) << c.text;
        EXPECT_TRUE(w.isVisible()) << c.text; // the window stays open with what was typed
        EXPECT_EQ(passage.ResultLines, earlierLines) << c.text;
        EXPECT_EQ(passage.lastCogIndex(), 5) << c.text;
    }
    // Unreadable position texts pasted in are refused as well.
    FrmCalcCOG w(context());
    w.show();
    w.txtstartlat->setText("No data");
    shown.clear();
    QTest::mouseClick(w.Cmdok, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().section('\n', 0, 0), "Error in start and destination coordinates");
    // Without a route there is no leg to run.
    routes.ClearRoute();
    FrmCalcCOG empty(context());
    empty.show();
    shown.clear();
    QTest::mouseClick(empty.Cmdok, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Error in start and destination coordinates"});
}

TEST_F(LegSetupWindows, CourseOverGroundCalculatesAndKeepsTheTrack)
{
    twoPointRoute();
    SetProgramDate(156, 2026, 23.0f);
    FrmCalcCOG w(context());
    w.show();
    retype(w.txtDuration, "2:00");
    retype(w.txtBearing, "90");
    QTest::mouseClick(w.Cmdok, Qt::LeftButton);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The track is the run's own steps, every one of them.
    EXPECT_EQ(passage.CogPoints, passage.LegSteps);
    EXPECT_EQ(passage.lastCogIndex(), 24); // 2 h at 5 min
    EXPECT_EQ(passage.CogPoints.size(), passage.CogStepStreams.size());
    EXPECT_EQ(passage.ResultsKind, ResultsCourseOverGround);
    EXPECT_EQ(passage.RouteCalcRunning, 1);
    const std::vector<QString>& lines = passage.ResultLines;
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Course Over Ground Calculation for 5/6/2026");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "From \t50.00.00N , 001.00.00W   Alpha");
    EXPECT_EQ(lines[3], "To \t50.06.00N , 001.00.00W   Bravo");
    EXPECT_EQ(lines[4], "Starting at 23:00 Completion Time 01:00");
    EXPECT_EQ(lines[5], "Range and bearing between waypoints : 6.0nm @ 000\u00B0T ");
    // Slack water: over the ground as fast as through the water.
    EXPECT_TRUE(lines[6].startsWith("Speed Over Ground = 5.0kt. Water Track Distance ")) << lines[6].toStdString();
    // The main window's route details get the text without the tabs, then an empty line.
    EXPECT_EQ(mainWindow.routeList.value(0), "From 50.00.00N , 001.00.00W   Alpha");
    EXPECT_EQ(mainWindow.routeList.value(2), lines[4]);
    EXPECT_EQ(mainWindow.routeList.last(), "  ");
    EXPECT_FLOAT_EQ(routes.LastPointLat, 50.1f);
    // The tides go back to the working time afterwards.
    EXPECT_EQ(streams.restoredHours, 23.0f);
}

TEST_F(LegSetupWindows, CancelChangesNothing)
{
    twoPointRoute();
    track(5);
    const auto before = routes.CurrentRoute;
    FrmCalcCOG w(context());
    w.show();
    retype(w.txtDuration, "1:30");
    QTest::mouseClick(w.cmdcancel, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(routes.CurrentRoute, before);
    EXPECT_EQ(passage.lastCogIndex(), 5);
    EXPECT_EQ(passage.ResultsKind, ResultsNone);
}

TEST_F(LegSetupWindows, WaypointsFromGpxAndOlderFilesMakeTheLeg)
{
    ASSERT_TRUE(writeGpxFile(waypointFolder() + "/Harbour.gpx",
                             buildGpxText({at(50.5f, -1.25f, "Nab"), at(50.6f, -1.25f, "Owers")})));
    ASSERT_TRUE(writeLegacyWaypointFile(waypointFolder() + "/Old.way", {{"Zulu", 49.5f, -2.0f}, {"Alpha", 49.6f, -2.0f}}));
    routes.SetCurrentRoute({at(50.0f, -1.0f, "Start")});
    FrmCalcCOG w(context());
    w.show();
    QTest::mouseClick(w.chkShowWaypoints, Qt::LeftButton);
    EXPECT_TRUE(w.waylist->isVisible());
    ASSERT_EQ(w.fillist->count(), 2);
    // Nothing selected: the buttons do nothing.
    QTest::mouseClick(w.cmdcopytodest, Qt::LeftButton);
    EXPECT_EQ(routes.pointCount(), 1);

    pick(w.fillist, rowOf(w.fillist, "Harbour.gpx"));
    EXPECT_EQ(w.waylist->item(1)->text(), "Owers\t:  (50.36.00N,001.15.00W)");
    pick(w.waylist, 1);
    int routeChanges = 0;
    routes.setChangeListener([&](RouteChange) { ++routeChanges; });
    QTest::mouseClick(w.cmdcopytodest, Qt::LeftButton);
    ASSERT_EQ(routes.pointCount(), 2); // the route grows to hold the destination
    EXPECT_EQ(routes.point(2).Name, "Owers");
    EXPECT_FLOAT_EQ(routes.point(2).Lat, 50.6f);
    EXPECT_EQ(routes.point(1).NextName, "Owers");
    EXPECT_EQ(w.txtdestlat->text(), "50.36.00N");
    EXPECT_EQ(routeChanges, 1); // one change of the route, which the main window follows
    EXPECT_FALSE(w.txtDuration->text().isEmpty()); // proposed from the new leg
    EXPECT_FALSE(w.txtBearing->text().isEmpty());

    // An older file's points are its own, by the line's own point.
    pick(w.fillist, rowOf(w.fillist, "Old.way"));
    pick(w.waylist, rowOf(w.waylist, "Alpha"));
    QTest::mouseClick(w.cmdcopytostart, Qt::LeftButton);
    EXPECT_EQ(routes.point(1).Name, "Alpha");
    EXPECT_FLOAT_EQ(routes.point(1).Lat, 49.6f);
    EXPECT_EQ(w.txtstartlat->text(), "49.36.00N");
    EXPECT_EQ(routes.pointCount(), 2);
}

// The GPS boxes follow the fix while the window is open: a fix that comes is shown, and is what
// "Copy GPS to Start" and "Use GPS Speed" take; once it goes the boxes show none again and the
// two buttons take nothing and say why.
TEST_F(LegSetupWindows, TheGpsBoxesFollowTheFix)
{
    twoPointRoute();
    FrmCalcCOG w(context());
    w.show();
    EXPECT_EQ(w.txtgpsn->text(), "No data");
    gps.fix = true;
    gps.changed();
    EXPECT_EQ((QStringList{w.txtgpsn->text(), w.txtgpsE->text(), w.lblSOG->text()}),
              (QStringList{"50.45.00N", "001.30.00W", "6.2"}));
    QTest::mouseClick(w.cmdUseSOG, Qt::LeftButton);
    EXPECT_EQ(w.Txtboatspeed->text(), "6.2");

    gps.fix = false;
    gps.changed();
    EXPECT_EQ((QStringList{w.txtgpsn->text(), w.txtgpsE->text(), w.lblSOG->text()}),
              (QStringList{"No data", "No data", NotAvailableText()}));
    w.Txtboatspeed->setText("5");
    shown.clear();
    QTest::mouseClick(w.Cmdgpstostart, Qt::LeftButton);
    QTest::mouseClick(w.cmdUseSOG, Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{"No GPS position", "No GPS fix - the speed is unchanged."}));
    EXPECT_EQ(routes.point(1).Name, "Alpha");
    EXPECT_EQ(w.Txtboatspeed->text(), "5");
}

TEST_F(LegSetupWindows, GpsButtonsNeedAFixAndTheUploadTakesACheckedDestination)
{
    twoPointRoute();
    {
        FrmCalcCOG w(context());
        w.show();
        QTest::mouseClick(w.Cmdgpstostart, Qt::LeftButton);
        EXPECT_EQ(shown, QStringList{"No GPS position"});
        EXPECT_EQ(routes.point(1).Name, "Alpha"); // the route is left alone
        QTest::mouseClick(w.cmdUseSOG, Qt::LeftButton);
        EXPECT_EQ(w.Txtboatspeed->text(), "5");
        EXPECT_EQ(shown, (QStringList{"No GPS position", "No GPS fix - the speed is unchanged."}));
    }
    gps.fix = true;
    FrmCalcCOG w(context());
    w.show();
    EXPECT_EQ(w.txtgpsn->text(), "50.45.00N");
    EXPECT_EQ(w.lblSOG->text(), "6.2");
    QTest::mouseClick(w.Cmdgpstostart, Qt::LeftButton);
    EXPECT_EQ(routes.point(1).Name, "GPS Position");
    EXPECT_FLOAT_EQ(routes.point(1).Lat, 50.75f);
    EXPECT_EQ(w.txtstartlon->text(), "001.30.00W");
    QTest::mouseClick(w.cmdUseSOG, Qt::LeftButton);
    EXPECT_EQ(w.Txtboatspeed->text(), "6.2");

    answers = {false};
    QTest::mouseClick(w.CmdDesttogps, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{"Upload destination to GPS?"});
    EXPECT_TRUE(gps.uploads.isEmpty());
    answers = {true};
    QTest::mouseClick(w.CmdDesttogps, Qt::LeftButton);
    EXPECT_EQ(gps.uploads, QStringList{"50.06.00N 001.00.00W"});
    // The upload's OK takes the destination as it is then, not as it was when it opened.
    w.txtdestlon->setText("001.02.30W");
    ASSERT_TRUE(gps.uploadDestination);
    const UploadDestination then = gps.uploadDestination();
    EXPECT_EQ(then.lat, "50.06.00N");
    EXPECT_EQ(then.lon, "001.02.30W");
    EXPECT_FALSE(then.storedLon); // typed over: read as typed
    // A destination that is no position never goes to the GPS set.
    w.txtdestlat->setText("50.06.00N$GPWPL");
    answers = {true};
    shown.clear();
    QTest::mouseClick(w.CmdDesttogps, Qt::LeftButton);
    EXPECT_EQ(gps.uploads.size(), 1);
    EXPECT_EQ(shown, QStringList{"Error in start and destination coordinates"});
}

TEST_F(LegSetupWindows, WindEstimateStaysInTheSpeedBox)
{
    twoPointRoute();
    FakeWind windEntry;
    FrmCalcCOG w(context(&windEntry));
    w.show();
    EXPECT_TRUE(w.Wind->isEnabled());
    QTest::mouseClick(w.chkWindOptions, Qt::LeftButton);
    QTest::mouseClick(w.Wind, Qt::LeftButton);
    EXPECT_EQ(windEntry.calls, 1);
    EXPECT_EQ(w.Txtboatspeed->text(), "6.5");
    EXPECT_EQ(w.txtDuration->text(), HoursToClockText(routes.point(1).Range / 6.5f));
    EXPECT_EQ(passage.LastTackSide, 2);
}

TEST_F(LegSetupWindows, KeyRulesAndOptions)
{
    twoPointRoute();
    FrmCalcCOG w(context());
    w.show();
    retype(w.txtstartlat, "50.3s");
    EXPECT_EQ(w.txtstartlat->text(), "50.3S");
    retype(w.txtstartlon, "1x2w");
    EXPECT_EQ(w.txtstartlon->text(), "12W");
    EXPECT_EQ(beeps, 1);
    retype(w.Txtboatspeed, "5a.5");
    EXPECT_EQ(w.Txtboatspeed->text(), "5.5");
    EXPECT_EQ(beeps, 2);

    QTest::mouseClick(w.chkLeeway, Qt::LeftButton);
    EXPECT_EQ(passage.CalcUseLeeway, 1);
    // The wind options are remembered in the settings file.
    EXPECT_EQ(w.LayoutHeightTwips(), 3405);
    QTest::mouseClick(w.chkWindOptions, Qt::LeftButton);
    QTest::mouseClick(w.chkShowWaypoints, Qt::LeftButton);
    EXPECT_EQ(w.LayoutHeightTwips(), 7680);
    EXPECT_TRUE(w.frameWind->isVisible());
    EXPECT_EQ(Config.ShowWindOptions, -1);
    ConfigRecord onFile;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), onFile));
    EXPECT_EQ(onFile.ShowWindOptions, -1);
    FrmCalcCOG again(context());
    EXPECT_TRUE(again.chkWindOptions->isChecked());
    EXPECT_TRUE(again.chkLeeway->isChecked() == (passage.CalcUseLeeway == 1));
}

// ---- the single leg

TEST_F(LegSetupWindows, SingleLegSpeedChecks)
{
    twoPointRoute();
    const struct {
        const char* speed;
        QStringList shown;
        QStringList asked;
        bool yes;
        bool calculated;
    } cases[] = {
        {"0", {"Enter boat speed"}, {}, false, false},
        {".5", {"Boat below 0.5kn, Cannot continue - please correct."}, {}, false, false},
        {".75", {}, {"Boat speed very low\r\nDo you wish to continue?\r\n(To continue may cause problems)"}, false, false},
        {".75", {}, {"Boat speed very low\r\nDo you wish to continue?\r\n(To continue may cause problems)"}, true, true},
        {"1.0", {}, {}, false, true},
    };
    for (const auto& c : cases) {
        shown.clear();
        asked.clear();
        answers = {c.yes};
        passage.ResultLines = {"earlier"};
        FrmSetLeg w(context(), 0);
        w.show();
        retype(w.Txtboatspeed, c.speed);
        QTest::mouseClick(w.Cmdok, Qt::LeftButton);
        EXPECT_EQ(shown, c.shown) << c.speed;
        EXPECT_EQ(asked, c.asked) << c.speed;
        EXPECT_EQ(w.result() == QDialog::Accepted, c.calculated) << c.speed;
        EXPECT_EQ(passage.ResultLines.size(), c.calculated ? 10u : 1u) << c.speed;
    }
}

TEST_F(LegSetupWindows, SingleLegCourseInTheCaption)
{
    // No stream: the course to steer is the leg's bearing, 359 true here.
    routes.SetCurrentRoute({at(50.0f, -1.0f, "A"), at(50.1f, -1.003f, "B")});
    const auto before = routes.CurrentRoute;
    {
        FrmSetLeg w(context(), -1);
        EXPECT_EQ(w.windowTitle(), "Single Leg Set-up");
        EXPECT_TRUE(w.chkVectorsOn->isChecked());
        w.show();
        QTest::mouseClick(w.Cmdok, Qt::LeftButton);
        ASSERT_EQ(w.result(), QDialog::Accepted) << shown.join('|').toStdString();
        EXPECT_EQ(passage.RouteCaptionText, " CTS = 001\u00B0M"); // variation 2 west
        EXPECT_EQ(passage.ResultsKind, ResultsRouteCourse);
        ASSERT_EQ(passage.ResultLines.size(), 10u);
        EXPECT_TRUE(passage.ResultLines[4].startsWith("From\t50.00.00N,  001.00.00W\tRange  = 6.0nm\t"));
        EXPECT_EQ(mainWindow.dividersOff, 1);
    }
    // The route keeps its points; only point 1 gets its leg's drift.
    EXPECT_EQ(routes.pointCount(), 2);
    EXPECT_EQ(routes.point(2).Name, before[2].Name);
    EXPECT_FALSE(routes.point(1).DriftTrack.empty());

    // Leeway on the port tack takes the leeway off.
    Config.MagneticVariation = 0;
    routes.SetCurrentRoute({at(50.0f, -1.0f, "A"), at(50.1f, -0.9955f, "B")}); // about 002 true
    passage.CalcUseLeeway = 1;
    FrmSetLeg w(context(), 0);
    w.show();
    shown.clear();
    QTest::mouseClick(w.Cmdok, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Select windside for Leeway"});
    w.optPort->setChecked(true);
    w.txtLeeWay->clear();
    shown.clear();
    QTest::mouseClick(w.Cmdok, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"You have selected to use Leeway but have not entered a value"});
    EXPECT_EQ(w.result(), QDialog::Accepted); // leeway 0, the calculation went on
    FrmSetLeg again(context(), 0);
    again.show();
    again.optPort->setChecked(true);
    retype(again.txtLeeWay, "5");
    QTest::mouseClick(again.Cmdok, Qt::LeftButton);
    ASSERT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(passage.LastTackSide, 1);
    EXPECT_EQ(passage.RouteCaptionText, " CTS = 357\u00B0M");
}

// The single leg's results in the person's number form: the speed typed with their decimal
// separator comes back in the "Range = ... Speed = ..." line as the range beside it does, and
// every other figure of every line alike (the positions keep their own form), in en_GB and de_DE.
TEST_F(LegSetupWindows, SingleLegResultsShowEveryFigureInThePersonsNumberForm)
{
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    static const QRegularExpression position(QStringLiteral("\\d{2,3}\\.\\d{2}\\.\\d{2}[NSEW]"));
    static const QRegularExpression separator(QStringLiteral("\\d([.,])(?=\\d)"));
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        const QString point = locale.decimalPoint();
        twoPointRoute();
        passage = PassageService{};
        shown.clear();
        FrmSetLeg w(context(), 0);
        w.show();
        retype(w.Txtboatspeed, "7" + point + "5");
        QTest::mouseClick(w.Cmdok, Qt::LeftButton);
        ASSERT_EQ(w.result(), QDialog::Accepted) << shown.join('|').toStdString();
        ASSERT_EQ(passage.ResultLines.size(), 10u);
        EXPECT_TRUE(passage.ResultLines[4].endsWith("Range  = 6" + point + "0nm\tSpeed = 7" + point + "5kt"))
            << passage.ResultLines[4].toStdString();
        for (const QString& line : passage.ResultLines) {
            QString figures = line;
            figures.remove(position);
            for (auto it = separator.globalMatch(figures); it.hasNext();)
                EXPECT_EQ(it.next().captured(1), point) << line.toStdString();
        }
    }
}

// A leeway the window refuses stops "Calculate" before anything is worked: each row starts from no
// results at all, so a leg worked after the refusal would show. The last row is taken, to show
// what a calculation leaves.
TEST_F(LegSetupWindows, SingleLegRefusingItsLeewayCalculatesNothing)
{
    const struct {
        const char* label;
        QRadioButton* FrmSetLeg::*side; // null: no wind side chosen
        const char* leeway;
        QString refusal; // the message, or how it starts; empty: taken
    } cases[] = {
        {"no wind side", nullptr, "5", "Select windside for Leeway"},
        {"past the largest leeway", &FrmSetLeg::optPort, "99", "Leeway \"99\": "},
        {"no number", &FrmSetLeg::optStarboard, "..", "Leeway \"..\": "},
        {"taken", &FrmSetLeg::optPort, "5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The row's own known state: the leg, leeway in use, and no results of any kind.
        twoPointRoute();
        passage = PassageService{};
        passage.CalcUseLeeway = 1;
        const std::vector<QString> noResults = passage.ResultLines;
        const int dividersBefore = mainWindow.dividersOff;
        shown.clear();
        FrmSetLeg w(context(), 0);
        w.show();
        if (c.side)
            (w.*(c.side))->setChecked(true);
        retype(w.txtLeeWay, QString::fromLatin1(c.leeway));
        QTest::mouseClick(w.Cmdok, Qt::LeftButton);

        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            EXPECT_EQ(w.result(), QDialog::Accepted);
            EXPECT_EQ(passage.ResultLines.size(), 10u);
            EXPECT_EQ(passage.ResultsKind, ResultsRouteCourse);
            EXPECT_FALSE(routes.point(1).DriftTrack.empty());
            EXPECT_EQ(passage.CalcLeeway, 5.0f);
            continue;
        }
        ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.first().startsWith(c.refusal)) << shown.first().toStdString();
        EXPECT_TRUE(w.isVisible()); // open, with what was typed
        EXPECT_NE(w.result(), QDialog::Accepted);
        // Nothing worked: no result lines, track, drift, caption or tack.
        EXPECT_EQ(passage.ResultLines, noResults);
        EXPECT_EQ(passage.lastCogIndex(), 0);
        EXPECT_EQ(passage.ResultsKind, ResultsNone);
        EXPECT_EQ(passage.RouteCalcRunning, 0);
        EXPECT_TRUE(passage.RouteCaptionText.isEmpty()) << passage.RouteCaptionText.toStdString();
        ASSERT_EQ(routes.pointCount(), 2);
        EXPECT_TRUE(routes.point(1).DriftTrack.empty());
        EXPECT_EQ(passage.LastTackSide, 0);
        EXPECT_EQ(passage.CalcLeeway, 0.0f);
        EXPECT_EQ(mainWindow.dividersOff, dividersBefore);
    }
}

TEST_F(LegSetupWindows, SingleLegNeedsBothEnds)
{
    FrmSetLeg w(context(), 0);
    w.show();
    QTest::mouseClick(w.Cmdok, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"No start position.\nStart Latitude: the box is empty"});
    // 50N 50W is a position like any other: zero is never "not set".
    retype(w.txtstartlat, "50.00.00N");
    retype(w.txtstartlon, "050.00.00W");
    shown.clear();
    QTest::mouseClick(w.Cmdok, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"No destination.\nDestination Latitude: the box is empty"});
    retype(w.txtdestlat, "00.00.00N");
    retype(w.txtdestlon, "000.00.00E");
    shown.clear();
    answers = {};
    QTest::mouseClick(w.Cmdok, Qt::LeftButton);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(LegSetupWindows, ADestinationChosenBeforeAStartWaitsForIt)
{
    ASSERT_TRUE(writeGpxFile(waypointFolder() + "/Harbour.gpx",
                             buildGpxText({at(50.5f, -1.25f, "Nab"), at(50.6f, -1.25f, "Owers")})));
    FrmCalcCOG w(context());
    w.show();
    QTest::mouseClick(w.chkShowWaypoints, Qt::LeftButton);
    pick(w.fillist, 0);
    pick(w.waylist, 1);
    QTest::mouseClick(w.cmdcopytodest, Qt::LeftButton);
    EXPECT_EQ(routes.pointCount(), 0); // no point at 0N 0E in front of it
    EXPECT_EQ(w.txtdestlat->text(), "50.36.00N");
    pick(w.waylist, 0);
    QTest::mouseClick(w.cmdcopytostart, Qt::LeftButton);
    ASSERT_EQ(routes.pointCount(), 2);
    EXPECT_EQ(routes.point(1).Name, "Nab");
    EXPECT_EQ(routes.point(2).Name, "Owers");
}
