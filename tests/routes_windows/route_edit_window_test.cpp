// The route editor driven as a person would: pick, type, click, and read the route back.
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "routes/windows/frm_route_edit.h"
#include "waypoint_windows_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QLabel>
#include <QAction>
#include <QDir>
#include <functional>
#include <QTest>

using namespace corvane;
using corvane::test::pt;

namespace {

// Opens the editor on a known route of four points and a waypoint file of two. Tests put the file
// and the answers a user would choose in nextFile and answers, then read what the window said,
// asked, copied, printed or opened from shown, asked, clipboard, printed and edited.
struct RouteEditor : test::WaypointWindowsFixture {
    WindConfigRecord wind;
    // The config record belongs to the base fixture, which is built first, so the service can
    // refer to it here.
    RouteService route{config, wind};
    QString routes;
    std::vector<RouteLeg> before; // the route as it was when the editor opened

    void SetUp() override
    {
        // The base comes first because the folders used below are ready only after it.
        WaypointWindowsFixture::SetUp();
        config.BoatSpeed = 5;
        routes = routesFolderIn(folders.documents());
        // Tests write route files here directly, so the folder has to exist.
        QDir().mkpath(routes);
        // Owers is both a waypoint and a route point. Cowes is only a waypoint and Selsey only a
        // route point, which lets a test tell the two lists apart.
        writePoints("Harbour.gpx", {pt(50.7f, -1.3f, "Cowes", "club"), pt(50.6f, -1.0f, "Owers")});
        route.SetCurrentRoute({pt(50.5f, -1.25f, "NAB"), pt(50.55f, -1.1f, "Mid"), pt(50.6f, -1.0f, "Owers"),
                               pt(50.7f, -0.9f, "Selsey")});
        // Cleared on the finished route, so the point keeps its place and position. The editor
        // shows it as Waypt2 and must not write that name back.
        route.point(2).Name.clear(); // laid on the chart, no waypoint
        // Copied after the name is cleared, so the empty name is part of what must not change.
        before = route.CurrentRoute;
    }
    QString routeFile(const QString& name) const { return routes + QLatin1Char('/') + name; }
    static QStringList lines(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Sends keys instead of setting the text, so what a box does to each typed letter happens as
    // it would for a person.
    static void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    QStringList routeNames() const
    {
        QStringList out;
        for (int k = 1; k <= route.pointCount(); ++k)
            out << route.point(k).Name;
        return out;
    }
    // Compares names, positions and speeds exactly, with the element ahead of the first point
    // included. The size is asserted first because the loop indexes both tables; a failure there
    // ends this helper, not the test that called it.
    void expectRouteAsBefore() const
    {
        ASSERT_EQ(route.CurrentRoute.size(), before.size());
        for (size_t k = 0; k < before.size(); ++k) {
            EXPECT_EQ(route.CurrentRoute[k].Name, before[k].Name) << k;
            EXPECT_EQ(route.CurrentRoute[k].Lat, before[k].Lat) << k;
            EXPECT_EQ(route.CurrentRoute[k].Lon, before[k].Lon) << k;
            EXPECT_EQ(route.CurrentRoute[k].BoatSpeed, before[k].BoatSpeed) << k;
        }
    }
};

} // namespace

TEST_F(RouteEditor, EditsTheCopyAndOkMakesItTheRoute)
{
    // The waypoint file is named without its extension here and with it in the other tests; both
    // open the same file.
    FrmRouteEdit w(route, folder, "Harbour", nullptr, routes);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Edit Current Route or Open a Route to Edit");
    // Positions read degrees, minutes and hundredths of a minute: 50.55 is 50 degrees and 0.55 *
    // 60 = 33 minutes, shown as 50.33.00N.
    EXPECT_EQ(lines(w.lstRoutePoints),
              (QStringList{"NAB:  (50.30.00N,001.15.00W)", "Waypt2:  (50.33.00N,001.06.00W)",
                           "Owers:  (50.36.00N,001.00.00W)", "Selsey:  (50.42.00N,000.54.00W)"}));
    // Waypoint lines pad the name to a fixed width and add the description, so they differ from
    // route lines for the same mark.
    EXPECT_EQ(lines(w.List1), (QStringList{"Cowes               : club (50.42.00N,001.18.00W)",
                                           "Owers               :  (50.36.00N,001.00.00W)"}));
    EXPECT_TRUE(route.point(2).Name.isEmpty()); // opening changed nothing

    // Rename the second point, move it and give its leg a speed of its own.
    w.lstRoutePoints->setCurrentRow(1);
    // Selecting a row fills the boxes, so a person edits the point's present values.
    EXPECT_EQ(w.txtWayName->text(), "Waypt2");
    EXPECT_EQ(w.txtLat->text(), "50.33.00N");
    type(w.txtWayName, "Bembridge");
    // A small n and one decimal are accepted: 40.5 minutes become 40.50 in the list, and 50 + 40.5
    // / 60 = 50.675 in the route.
    type(w.txtLat, "50.40.5n");
    type(w.txtSpeed, "6.5");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    EXPECT_EQ(w.lstRoutePoints->item(1)->text(), "Bembridge:  (50.40.50N,001.06.00W)");

    // Cowes from the waypoint list, before Bembridge.
    w.optAddBefore->setChecked(true);
    // Bembridge is still selected in the route list, so Cowes goes in at row 1 and moves the rest
    // down.
    w.List1->setCurrentRow(0);
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    // A typed point at the end, whatever is selected.
    type(w.txtLat, "50.45N");
    // Two groups are degrees and whole minutes, so 0.45w is 45 / 60 = 0.75 degrees west.
    type(w.txtLong, "0.45w");
    type(w.txtWayName, "Outer");
    // An empty speed box is accepted, while a text that is no number is refused, as a later test
    // shows.
    w.txtSpeed->clear();
    // With this option the Change button adds the boxes as a new point instead of replacing the
    // selected one.
    w.optAppend->setChecked(true);
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    // Selsey goes.
    w.lstRoutePoints->setCurrentRow(4);
    // The rows are now NAB, Cowes, Bembridge, Owers, Selsey and Outer, so row 4 is Selsey.
    QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
    // The boxes are emptied with the point, so they no longer show one that is gone.
    EXPECT_TRUE(w.txtWayName->text().isEmpty());
    // Four points, plus Cowes and Outer, less Selsey.
    EXPECT_EQ(w.lstRoutePoints->count(), 5);

    expectRouteAsBefore(); // nothing reaches the route before OK
    // OK is the one step that carries the edited copy into the route.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.RouteChanged);
    EXPECT_EQ(routeNames(), (QStringList{"NAB", "Cowes", "Bembridge", "Owers", "Outer"}));
    EXPECT_EQ(route.point(1).NextName, "Cowes");
    EXPECT_FLOAT_EQ(route.point(3).Lat, 50.675f);
    EXPECT_FLOAT_EQ(route.point(3).Lon, -1.1f); // the untouched longitude keeps its exact value
    EXPECT_FLOAT_EQ(route.point(3).BoatSpeed, 6.5f);
    // A point added from the waypoint list has no speed of its own and takes the 5 kn of the
    // settings.
    EXPECT_FLOAT_EQ(route.point(2).BoatSpeed, 5);
    EXPECT_FLOAT_EQ(route.point(5).Lat, 50.75f);
    EXPECT_FLOAT_EQ(route.point(5).Lon, -0.75f);
    EXPECT_EQ(route.RoutePointCount, 5);
    // The distance kept with the route must match the new legs, not the four points it had before.
    EXPECT_FLOAT_EQ(route.RouteDistance, route.TotalDistance());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(RouteEditor, CancelLeavesTheRouteAsItWas)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    w.lstRoutePoints->setCurrentRow(0);
    type(w.txtWayName, "Renamed");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    w.lstRoutePoints->setCurrentRow(3);
    QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
    // The removal is seen in the editor's list alone; the route still has its four points
    // afterwards.
    EXPECT_EQ(w.lstRoutePoints->count(), 3);
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.RouteChanged);
    expectRouteAsBefore();
}

TEST_F(RouteEditor, ChangeRefusesWithoutASelectionOrWithBadBoxes)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    // Kept to show at the end that none of the six refusals altered a line.
    const QStringList start = lines(w.lstRoutePoints);
    type(w.txtLat, "50.30N");
    type(w.txtLong, "001.15W");
    type(w.txtWayName, "X");
    // The boxes hold a good name and position, so the missing selection is the only reason to
    // refuse.
    QTest::mouseClick(w.cmdChange, Qt::LeftButton); // change, nothing selected
    // Selecting a row fills all the boxes with good values again. From here each click has one
    // fault, put right before the next, so each message can be tied to its box.
    w.lstRoutePoints->setCurrentRow(0);
    type(w.txtLat, "50.");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    type(w.txtLat, "50.30N");
    // Spaces alone count as an empty name.
    type(w.txtWayName, "   ");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    type(w.txtWayName, "X");
    type(w.txtSpeed, "fast");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    type(w.txtSpeed, "5");
    type(w.txtLat, "50.75.00N"); // minutes of 60 or more: once read as 51.15N
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    type(w.txtLat, "50.30.00N");
    // Longitude goes up to 180 degrees, so 181 fails on the degrees although its form is right.
    type(w.txtLong, "181.00.00W");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    // The window's own message, with the box and why under it.
    EXPECT_EQ(shown, (QStringList{"Nothing selected in the list of route waypoints",
                                  "Error in Waypoint name, latitude or longitude\nLatitude: too short for a position",
                                  "Error in Waypoint name, latitude or longitude\nName: the box is empty",
                                  "Error in boat speed",
                                  "Error in Waypoint name, latitude or longitude\nLatitude \"50.75.00N\": the minutes must be below 60",
                                  "Error in Waypoint name, latitude or longitude\nLongitude \"181.00.00W\": the degrees must be from 0 to 180"}));
    EXPECT_EQ(lines(w.lstRoutePoints), start);
}

TEST_F(RouteEditor, SaveRouteWritesNewAndAskedFilesAndReportsAFailure)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    // A new name is written (nothing is silently dropped) and reads back as the list.
    nextFile = routeFile("leg.one.txt");
    // Only the last extension is replaced: leg.one.txt is written as leg.one.gpx, and the dot
    // inside the name stays.
    w.mnuSaveRoute->trigger();
    const PointList saved = readRouteFile(routeFile("leg.one.gpx")).points;
    ASSERT_EQ(saved.size(), 4u);
    // The file gets the name shown in the list, while the route's own point stays unnamed.
    EXPECT_EQ(saved[1].Name, "Waypt2");
    // A file that does not exist yet is written without a question.
    EXPECT_TRUE(asked.isEmpty());

    // An existing file only after Yes.
    ASSERT_TRUE(test::writeFile(routeFile("Old.gpx"), "keep me"));
    nextFile = routeFile("Old.gpx");
    answers = {false};
    // After No the caller is told that nothing was saved, and the old file keeps its bytes.
    EXPECT_FALSE(w.saveRoute());
    EXPECT_EQ(test::readFile(routeFile("Old.gpx")), "keep me");
    answers = {true};
    EXPECT_TRUE(w.saveRoute());
    EXPECT_EQ(readRouteFile(routeFile("Old.gpx")).points.size(), 4u);
    // The question comes each time, so an earlier answer is not remembered.
    EXPECT_EQ(asked, (QStringList{"File exist - Overwrite?", "File exist - Overwrite?"}));

    // A folder that does not exist: said, and the window stays open with its list.
    nextFile = routes + "/missing folder/Trip.gpx";
    w.mnuSaveRoute->trigger();
    // One message in all: the saves that worked, and the one refused by No, said nothing.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The route could not be saved to Trip.gpx"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lstRoutePoints->count(), 4);
    expectRouteAsBefore();
}

TEST_F(RouteEditor, AnEmptyListIsNotSavedAndOpenRouteReplacesTheList)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    for (int i = 0; i < 4; ++i) {
        // Each removal moves the rest up, so row 0 is the next point every time.
        w.lstRoutePoints->setCurrentRow(0);
        QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
    }
    EXPECT_EQ(w.lstRoutePoints->count(), 0);
    // A file name is ready, so a save that went ahead would leave a file to be found.
    nextFile = routeFile("Empty.gpx");
    w.mnuSaveRoute->trigger();
    EXPECT_EQ(shown, QStringList{"Nothing to save!"});
    EXPECT_FALSE(QFile::exists(routeFile("Empty.gpx")));

    ASSERT_TRUE(writeRouteFile(routeFile("Passage.gpx"), {pt(50.5f, -1.25f, "NAB"), pt(50.6f, -1.0f, "Owers")}));
    nextFile = routeFile("Passage.gpx");
    answers = {true}; // the emptied route, not made current, is let go
    w.mnuOpenRoute->trigger();
    // The opened file replaces the list, and the route in use still waits for OK.
    EXPECT_EQ(lines(w.lstRoutePoints), (QStringList{"NAB:  (50.30.00N,001.15.00W)", "Owers:  (50.36.00N,001.00.00W)"}));
    expectRouteAsBefore();
}

TEST_F(RouteEditor, EnterNeverAppliesTheRouteAndCtrlCCopiesTheWaypointLines)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    w.lstRoutePoints->setCurrentRow(0);
    type(w.txtWayName, "Typed");
    // In a dialog Return can press a default button. Here that must not be OK, or a half-typed
    // point could end the editing.
    QTest::keyClick(w.txtWayName, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.RouteChanged);
    expectRouteAsBefore();
    // No waypoint has been selected, yet both lines are copied, as the list shows them and each
    // with a line end.
    QTest::keyClick(w.List1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard, QStringList{"Cowes               : club (50.42.00N,001.18.00W)\r\n"
                                     "Owers               :  (50.36.00N,001.00.00W)\r\n"});
}

TEST_F(RouteEditor, TextExportImportAndTheWaypointListSavedAsARoute)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    // The same file is written by the export and read back by the import below, so the two formats
    // must agree.
    nextFile = routeFile("route.txt");
    w.mnuExportDecimal->trigger();
    EXPECT_EQ(edited, QStringList{routeFile("route.txt")}); // offered in the text editor
    // The route's own columns, not the waypoint manager's.
    EXPECT_TRUE(test::readFile(routeFile("route.txt")).startsWith("Name,Latitude,Longitude\r\nNAB,50.500000,-1.250000\r\n"))
        << test::readFile(routeFile("route.txt")).constData();
    // The list is emptied so that the points seen afterwards can only come from the text file.
    for (int i = 0; i < 4; ++i) {
        w.lstRoutePoints->setCurrentRow(0);
        QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
    }
    answers = {true}; // the emptied route, not made current, is let go
    w.mnuImportText->trigger();
    // Waypt2 comes back as an ordinary name, because the export wrote what the list showed.
    EXPECT_EQ(lines(w.lstRoutePoints),
              (QStringList{"NAB:  (50.30.00N,001.15.00W)", "Waypt2:  (50.33.00N,001.06.00W)",
                           "Owers:  (50.36.00N,001.00.00W)", "Selsey:  (50.42.00N,000.54.00W)"}));

    // A text that does not import leaves the list as it was.
    ASSERT_TRUE(test::writeFile(routeFile("bad.txt"), "no points in this file\r\n"));
    nextFile = routeFile("bad.txt");
    // The failed import is told through a question, so it is looked for in asked; the earlier
    // questions are cleared first.
    asked.clear();
    w.mnuImportText->trigger();
    EXPECT_EQ(asked.value(0).section('\n', 0, 0), "The file did not import correctly");
    EXPECT_EQ(w.lstRoutePoints->count(), 4);

    // "Save as " writes the waypoint list as a route of names and positions.
    nextFile = routeFile("Marks");
    // A name without an extension gets .gpx.
    w.mnuSaveAs->trigger();
    const PointList marks = readRouteFile(routeFile("Marks.gpx")).points;
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Name, "Cowes");
    // Cowes has the description club in the waypoint file; a route saved from the list leaves it
    // out.
    EXPECT_TRUE(marks[0].Desc.isEmpty());
    expectRouteAsBefore();
}

TEST_F(RouteEditor, CopyAndPrintPutTheirOwnListOnTheClipboardOrPrinter)
{
    struct Case {
        const char* command;
        std::function<void(FrmRouteEdit&)> run;
        QStringList clipboard;    // what the clipboard got
        QString firstPrintedPoint; // the first point line printed; empty: nothing printed
        QString notPrinted;        // a name of the other list, never on the printout
    };
    // The texts differ in form: copied route points have no description column, while printed ones
    // keep an empty one, as in NAB followed by two commas. Waypoints have the description in both.
    const std::vector<Case> cases = {
        {"copy button: the route points", [](FrmRouteEdit& w) { QTest::mouseClick(w.cmdCopy, Qt::LeftButton); },
         {"NAB,50.30.00N,001.15.00W\r\nWaypt2,50.33.00N,001.06.00W\r\nOwers,50.36.00N,001.00.00W\r\n"
          "Selsey,50.42.00N,000.54.00W\r\n"},
         {}, {}},
        {"Copy All: the waypoints", [](FrmRouteEdit& w) { w.mnuCopyAll->trigger(); },
         {"Cowes,club,50.42.00N,001.18.00W\r\nOwers,,50.36.00N,001.00.00W\r\n"}, {}, {}},
        {"Copy Selected: the selected waypoint, no line end",
         [](FrmRouteEdit& w) {
             // One selected line is copied without a line end, unlike the whole list.
             w.List1->setCurrentRow(0);
             w.mnuCopy->trigger();
         },
         {"Cowes,club,50.42.00N,001.18.00W"}, {}, {}},
        {"Copy Selected without a selection", [](FrmRouteEdit& w) {
             // Row -1 means no selection; the clipboard must then be left alone rather than given
             // an empty text.
             w.List1->setCurrentRow(-1);
             w.mnuCopy->trigger();
         },
         {}, {}, {}},
        {"print button: the route points", [](FrmRouteEdit& w) { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); }, {},
         "NAB,,50.30.00N,001.15.00W", "Cowes"},
        {"File > Print: the waypoints", [](FrmRouteEdit& w) { w.mnuPrint->trigger(); }, {},
         "Cowes,club,50.42.00N,001.18.00W", "Selsey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The fixture's lists go on growing through the test, so each case starts by emptying
        // them.
        clipboard.clear();
        printed.clear();
        FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
        w.show();
        c.run(w);
        EXPECT_EQ(clipboard, c.clipboard);
        // The copy cases end here, after showing that they sent nothing to the printer.
        if (c.firstPrintedPoint.isEmpty()) {
            EXPECT_TRUE(printed.isEmpty());
            continue;
        }
        // Blank lines are dropped, so spacing at the top of the page does not matter and the first
        // line left must be a point.
        const QStringList points = printed.filter(QRegularExpression(QStringLiteral("\\S")));
        EXPECT_EQ(points.value(0), c.firstPrintedPoint);
        // Cowes and Selsey each stand in one list only; Owers is in both and could not show a
        // mix-up.
        EXPECT_TRUE(printed.filter(c.notPrinted).isEmpty()) << printed.join('|').toStdString();
    }
    expectRouteAsBefore();
}

// With no route point and no waypoint, each command that works on a list says there is
// nothing, and copies, prints and writes nothing: the text export writes no file, not even its
// header line, and opens no editor.
TEST_F(RouteEditor, EmptyListsSaySoAndCopyAndPrintNothing)
{
    const QString nothingToPrint = QStringLiteral("There is nothing to print: the list holds no points.");
    struct Case {
        const char* command;
        std::function<void(FrmRouteEdit&)> run;
        QString said; // "" = says nothing
    };
    const Case cases[] = {
        {"Copy button: the route points", [](FrmRouteEdit& w) { QTest::mouseClick(w.cmdCopy, Qt::LeftButton); },
         "Nothing to copy"},
        {"print button: the route points", [](FrmRouteEdit& w) { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); },
         nothingToPrint},
        {"File > Print: the waypoints", [](FrmRouteEdit& w) { w.mnuPrint->trigger(); }, nothingToPrint},
        {"Copy Selected: the waypoints", [](FrmRouteEdit& w) { w.mnuCopy->trigger(); }, "Nothing to copy"},
        {"Delete Selected: the waypoints", [](FrmRouteEdit& w) { w.mnuDelete->trigger(); }, ""},
        {"Export to Text (Coordinates): the route points", [](FrmRouteEdit& w) { w.mnuExportCoordinates->trigger(); },
         "Nothing to export"},
        {"Export to Text (Decimal): the route points", [](FrmRouteEdit& w) { w.mnuExportDecimal->trigger(); },
         "Nothing to export"},
    };
    // An empty route, together with an empty waypoint file name below, leaves both lists without a
    // line.
    route.SetCurrentRoute({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FrmRouteEdit w(route, folder, QString(), nullptr, routes);
        w.show();
        // Both lists must be empty to start with, or the messages below would prove nothing.
        ASSERT_EQ(w.lstRoutePoints->count(), 0);
        ASSERT_EQ(w.List1->count(), 0);
        // Cleared after the window has opened, so only what the command itself does is counted.
        shown.clear();
        clipboard.clear();
        printed.clear();
        edited.clear();
        // A target is ready for the exports, so one that wrote just a header would be found on
        // disk.
        nextFile = routeFile("empty.txt");
        c.run(w);
        // An empty text stands for no message at all, not for one message without words.
        EXPECT_EQ(shown, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_TRUE(clipboard.isEmpty());
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(routeFile("empty.txt"))) << test::readFile(routeFile("empty.txt")).constData();
        EXPECT_TRUE(edited.isEmpty());
    }
}

TEST_F(RouteEditor, DeleteSelectedEmptiesTheWindowsListButNeverTheFile)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    // The label shows the file name without its folder.
    EXPECT_EQ(w.lblFileName->text(), "Harbour.gpx");
    w.List1->setCurrentRow(0);
    w.mnuDelete->trigger();
    EXPECT_EQ(lines(w.List1), QStringList{"Owers               :  (50.36.00N,001.00.00W)"});
    // The list has closed up after the first deletion, so row 0 is now Owers.
    w.List1->setCurrentRow(0);
    w.mnuDelete->trigger();
    EXPECT_EQ(w.List1->count(), 0);
    w.mnuDelete->trigger(); // nothing left, nothing selected
    // The file is read again from disk: deleting works on the window's copy of the waypoints.
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 2u);
    // What is gone from the list is gone from every command that works on it.
    w.mnuCopyAll->trigger();
    EXPECT_TRUE(clipboard.isEmpty());
    // value gives an empty text for an index out of range, so a missing message fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(shown.value(shown.size() - 1), "Nothing to copy");
    expectRouteAsBefore();
}

TEST_F(RouteEditor, EditSelectedAndSearchAgainAddTheWaypointToTheRoute)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    // With no route point selected, an added waypoint goes to the end of the route.
    w.lstRoutePoints->setCurrentRow(-1);
    w.List1->setCurrentRow(0);
    w.mnuEditSelected->trigger();
    // Index 4 is the fifth line, just added after the four points of the route.
    EXPECT_EQ(lines(w.lstRoutePoints).value(4), "Cowes:  (50.42.00N,001.18.00W)");

    // Typing selects the first name holding the letters, in any case, and adds nothing.
    QTest::keyClicks(w.txtSearch, "eRs");
    // The letters are inside Owers, so a match need not be at the start of a name.
    EXPECT_EQ(w.List1->currentRow(), 1);
    EXPECT_EQ(w.lstRoutePoints->count(), 5);

    // "Search Again" starts after the last hit (the first waypoint at opening) and adds what it
    // finds; after a miss the next search starts at the top.
    w.txtSearch->clear();
    // Cowes holds an o too, so typing selects row 0 again; the steps below start their search
    // after it.
    QTest::keyClicks(w.txtSearch, "o");
    struct Step {
        int row;     // the waypoint selected afterwards
        int found;   // SearchPosition afterwards
        int points;  // route points afterwards
        QString last; // the last route line afterwards
    };
    // The first search passes Cowes and adds Owers. The second finds nothing more: the selection
    // and route stay, and the position becomes -1. The third therefore starts at the top and adds
    // Cowes.
    const std::vector<Step> steps = {
        {1, 1, 6, "Owers:  (50.36.00N,001.00.00W)"},
        {1, -1, 6, "Owers:  (50.36.00N,001.00.00W)"},
        {0, 0, 7, "Cowes:  (50.42.00N,001.18.00W)"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // The selection is removed before each search so that the added point is the last line,
        // where it is checked.
        w.lstRoutePoints->setCurrentRow(-1);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        EXPECT_EQ(w.List1->currentRow(), steps[i].row);
        EXPECT_EQ(w.SearchPosition, steps[i].found);
        EXPECT_EQ(w.lstRoutePoints->count(), steps[i].points);
        EXPECT_EQ(lines(w.lstRoutePoints).last(), steps[i].last);
    }
    expectRouteAsBefore();
}

TEST_F(RouteEditor, DeleteARouteRemovesExactlyTheNamedFileOnYes)
{
    // One row for each way the deletion can go, with the files that must be left in the folder.
    struct Case {
        const char* what;
        QString chosen;     // "" = dialog cancelled
        QList<bool> answers;
        QStringList asked;
        QStringList left;   // route files afterwards
        bool reported;      // a failure was shown
    };
    // The two file names share their start and one has a dot inside, so cutting a name at its
    // first dot would delete or announce the wrong route.
    const QString question = QStringLiteral("Delete Route Solent.2010.gpx\nAre you sure?");
    const std::vector<Case> cases = {
        {"yes", "Solent.2010.gpx", {true}, {question}, {"Solent.gpx"}, false},
        {"no", "Solent.2010.gpx", {false}, {question}, {"Solent.2010.gpx", "Solent.gpx"}, false},
        {"cancelled", "", {}, {}, {"Solent.2010.gpx", "Solent.gpx"}, false},
        {"missing file", "Gone.gpx", {true}, {"Delete Route Gone.gpx\nAre you sure?"},
         {"Solent.2010.gpx", "Solent.gpx"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is made afresh for each case, so one deletion does not affect the next.
        // Harbour.gpx goes as well, which is why it is not among the files left, and opening the
        // editor without it says nothing.
        QDir(routes).removeRecursively();
        QDir().mkpath(routes);
        ASSERT_TRUE(writeRouteFile(routeFile("Solent.gpx"), {pt(50, -1, "A")}));
        ASSERT_TRUE(writeRouteFile(routeFile("Solent.2010.gpx"), {pt(50, -1, "B")}));
        shown.clear();
        asked.clear();
        answers = c.answers;
        nextFile = c.chosen.isEmpty() ? QString() : routeFile(c.chosen);
        FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
        w.mnuRouteDelete->trigger();
        EXPECT_EQ(asked, c.asked);
        // Sorted by name, Solent.2010.gpx stands before Solent.gpx, since 2 comes before g.
        EXPECT_EQ(QDir(routes).entryList(QDir::Files, QDir::Name), c.left);
        EXPECT_EQ(!shown.isEmpty(), c.reported);
        if (c.reported) {
            // Only the first line is compared; the rest of the message tells the details.
            EXPECT_EQ(shown.value(0).section('\n', 0, 0), "The action cannot be completed");
        }
    }
}

TEST_F(RouteEditor, ViewAFileOpensTheChosenGpxFileInTheViewer)
{
    ASSERT_TRUE(writeRouteFile(routeFile("Passage.gpx"), {pt(50, -1, "A")}));
    struct Case {
        const char* what;
        QString chosen;
        QStringList opened;
        bool reported;
    };
    // A cancelled choice is silent, while a chosen file that is missing is reported. Neither may
    // start the viewer.
    const std::vector<Case> cases = {
        {"a route file", routeFile("Passage.gpx"), {routeFile("Passage.gpx")}, false},
        {"cancelled", QString(), {}, false},
        {"a file that is not there", routeFile("Nowhere.gpx"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edited.clear();
        shown.clear();
        nextFile = c.chosen;
        FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
        w.show();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(edited, c.opened);
        EXPECT_EQ(!shown.isEmpty(), c.reported);
        if (c.reported) {
            // Only the fixed start is checked, since the reason follows it.
            EXPECT_TRUE(shown.value(0).startsWith("Nothing opened, there was an error: "));
        }
    }
}

TEST_F(RouteEditor, OpenDifferentWaypointFileChangesNothingAndTheBoxesFilterAndClear)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    nextFile = routeFile("Other.gpx");
    // No Other.gpx was ever written, and still there is no message, no question and no change to
    // either list.
    w.mnuOpenWayPoint->trigger();
    EXPECT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.lstRoutePoints->count(), 4);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(asked.isEmpty());

    struct Box {
        QLineEdit* box;
        QPushButton* clear;
        QString typed;
        QString shows;
    };
    // The position boxes drop letters that cannot belong there and turn the others into capitals.
    // The filter works letter by letter, so 001.15EW passes it although it is no position. The
    // name box keeps what is typed.
    const std::vector<Box> boxes = {
        {w.txtLat, w.cmdClearLat, "5a0.3x0,n!", "50.30N"},
        {w.txtLong, w.cmdClearLon, "001.1-5e w", "001.15EW"},
        {w.txtWayName, w.cmdClearName, "Bembridge", "Bembridge"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.typed.toStdString());
        // The helper empties the box first, so the text seen comes from these keys alone.
        type(b.box, b.typed);
        EXPECT_EQ(b.box->text(), b.shows);
        QTest::mouseClick(b.clear, Qt::LeftButton);
        EXPECT_TRUE(b.box->text().isEmpty());
    }
}

TEST_F(RouteEditor, ArrowsMoveThroughTheWaypointsAndReturnAddsOne)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    w.lstRoutePoints->setCurrentRow(-1);
    w.List1->setFocus();
    w.List1->setCurrentRow(0);
    // Down, up and down again end on row 1, passing both waypoints without choosing one.
    QTest::keyClick(w.List1, Qt::Key_Down);
    QTest::keyClick(w.List1, Qt::Key_Up);
    QTest::keyClick(w.List1, Qt::Key_Down);
    EXPECT_EQ(w.List1->currentRow(), 1);
    EXPECT_EQ(w.lstRoutePoints->count(), 4); // passing a waypoint adds nothing
    // Return on the list adds the waypoint and must not go on to close the dialog.
    QTest::keyClick(w.List1, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(lines(w.lstRoutePoints).value(4), "Owers:  (50.36.00N,001.00.00W)");
    expectRouteAsBefore();
}

// The route editor holding edits that are not the current route asks before it closes, however
// it is closed; No keeps the editor and its edits, Yes closes it with the route as it was. An
// editor without edits closes at once.
TEST_F(RouteEditor, EditsAreNotDroppedWithoutAQuestion)
{
    struct Way {
        const char* what;
        std::function<void(FrmRouteEdit&)> close;
    };
    // Four ways out, from a button to the window's own close box, which must all pass the same
    // question.
    const Way ways[] = {
        {"Exit", [](FrmRouteEdit& w) { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); }},
        {"File > Exit", [](FrmRouteEdit& w) { w.mnuExit->trigger(); }},
        {"Esc", [](FrmRouteEdit& w) { QTest::keyClick(w.lstRoutePoints, Qt::Key_Escape); }},
        {"the close box", [](FrmRouteEdit& w) { w.close(); }},
    };
    // Sixteen cases: four ways, with and without an edit, each with No and Yes. Inside the loop
    // edited is this flag and hides the fixture's list of opened files.
    for (const Way& way : ways)
        for (const bool edited : {true, false})
            for (const bool yes : {false, true}) {
                SCOPED_TRACE(std::string(way.what) + (edited ? ", a point removed" : ", no edit") + (yes ? ", Yes" : ", No"));
                FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
                w.show();
                if (edited) {
                    w.lstRoutePoints->setCurrentRow(1);
                    // One removed point is enough to count as an edit. The name Waypt2, filled in
                    // at opening, is not one, since the cases without an edit close unasked.
                    QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
                    ASSERT_EQ(w.lstRoutePoints->count(), 3);
                }
                asked.clear();
                // The answer is set even when no question is expected; it then goes unused and the
                // next case replaces it.
                answers = {yes};
                way.close(w);
                if (edited) {
                    ASSERT_EQ(asked.size(), 1);
                    EXPECT_TRUE(asked[0].contains("not been made the current route")) << asked[0].toStdString();
                    // Visible after No, closed after Yes.
                    EXPECT_EQ(w.isVisible(), !yes);
                    // Closing hides the window but does not destroy it, so its list can still be
                    // read after Yes.
                    EXPECT_EQ(w.lstRoutePoints->count(), 3);
                } else {
                    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
                    EXPECT_FALSE(w.isVisible());
                }
                EXPECT_FALSE(w.RouteChanged);
                expectRouteAsBefore();
            }
}
