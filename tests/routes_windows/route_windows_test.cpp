// The route windows driven as a person would: file dialogs, lists, buttons and the questions.
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "routes/windows/frm_delete_route.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_load.h"
#include "routes/windows/frm_route_save.h"
#include "routes/windows/frm_route_way_points.h"
#include "waypoint_windows_fixture.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <functional>

using namespace corvane;
using corvane::test::pt;

namespace {

// Drives the route windows with real clicks and keys against one RouteService and checks what a
// person would see or be asked. A test puts the next file name in nextFile and the next replies in
// answers, acts on a window, then reads back the lists, the messages in shown and asked, the
// clipboard and the route. The file dialogs are replaced by a function that answers at once, so no
// test waits for a person. Lists such as shown keep growing within a test, which is why tests
// clear them before a step whose messages they compare whole.
struct RouteWindows : test::WaypointWindowsFixture {
    WindConfigRecord wind;
    // Members are built in the order they are declared, so wind has to stand above route, whose
    // initializer uses it. config comes from the base and exists by then.
    RouteService route{config, wind};
    QString routes;
    QStringList openedIn; // the folders the file dialogs opened in
    void SetUp() override
    {
        // The base goes first: the lines below use its config and folders, and the dialog hooks
        // set here must be the last ones set.
        WaypointWindowsFixture::SetUp();
        config.BoatSpeed = 5;
        routes = routesFolderIn(folders.documents());
        QDir().mkpath(routes);
        // Held by reference, so the assignments below change the hooks the windows call and not a
        // local copy.
        WaypointsDialogs& d = waypointsDialogs();
        // nextFile is read when the dialog is called, not when the hook is set, so a test may
        // choose the file after it has built the window.
        d.openFile = [this](QWidget*, const QString& f, const QString&) {
            openedIn << f;
            return nextFile;
        };
        // The save hook is a copy that works on the same fixture: it also notes its folder in
        // openedIn and answers nextFile. An empty openedIn therefore means that neither kind of
        // dialog was opened.
        d.saveFile = d.openFile;
    }
    QString routeFile(const QString& name) const { return routes + QLatin1Char('/') + name; }
    // Gives the texts from top to bottom, so a comparison with the result checks the order as well
    // as the content.
    QStringList lines(QListWidget* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

} // namespace

TEST_F(RouteWindows, LoadRouteOpensItsDialogAtOnceAndOkMakesTheRoute)
{
    // One point has a description and one has none, so both forms of the list line and of the
    // copied line are covered.
    ASSERT_TRUE(writeRouteFile(routeFile("Passage.gpx"), {pt(50.5f, -1.25f, "NAB", "tower"), pt(50.6f, -1.0f, "Owers")}));
    nextFile = routeFile("Passage.gpx");
    FrmRouteLoad w(route);
    w.show();
    // No button is pressed to open the file. Showing the window is enough, and the wait keeps
    // events running until the read is done.
    QTRY_VERIFY(w.PointsRead);
    EXPECT_EQ(openedIn, QStringList{routes});
    EXPECT_EQ(w.Frame1->title(), "Route Contents for : Passage.gpx");
    // The name is padded so that the colons line up, and an empty description leaves its two
    // surrounding spaces. Positions are turned into degrees and minutes: 50.5 becomes 50.30 N and
    // -1.25 becomes 001.15 W.
    EXPECT_EQ(lines(w.lstNewPoints),
              (QStringList{"NAB                 : tower (50.30.00N,001.15.00W)", "Owers               :  (50.36.00N,001.00.00W)"}));
    QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
    // The button copies comma separated fields, not the lines as listed: a missing description
    // leaves two commas together, and each line, the last one too, ends in CR LF. value(0) gives
    // an empty string if nothing was copied, so the check fails without reading past the list.
    EXPECT_EQ(clipboard.value(0), "NAB,tower,50.30.00N,001.15.00W\r\nOwers,,50.36.00N,001.00.00W\r\n");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // An ASSERT, because the checks below ask for a point by number. Points count from 1, so
    // point(1) is the first one in the file.
    ASSERT_EQ(route.pointCount(), 2);
    EXPECT_EQ(route.point(1).Name, "NAB");
    EXPECT_EQ(route.point(1).NextName, "Owers");
}

TEST_F(RouteWindows, LoadRouteCancelledOrEmptyLeavesTheRoute)
{
    // Two points, so the pointCount of 2 checked further down shows that the route was left alone.
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B")});
    // An empty name is what the dialog hook gives back for a cancelled choice.
    nextFile.clear();
    {
        FrmRouteLoad w(route);
        w.show();
        // Nothing gets read after a cancel, so the wait is for the dialog having been called and
        // not for PointsRead.
        QTRY_COMPARE(openedIn.size(), 1);
        EXPECT_EQ(w.Frame1->title(), "Route contents");
        EXPECT_EQ(w.lstNewPoints->count(), 0);
        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        EXPECT_TRUE(clipboard.isEmpty());
        EXPECT_EQ(shown, QStringList{"Nothing to copy"});
        shown.clear();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton); // nothing read: closes without change
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    // A file with no point (or not GPX at all) lists nothing, and OK keeps the route: no point
    // at 0N 0E. OK says there is nothing to load, and the window stays for another choice.
    const struct {
        const char* what;
        QByteArray bytes;
        // What the read itself says, before OK is pressed. Text that is not GPX is reported at
        // once, while a proper file without points is read in silence.
        QStringList readSays;
    } files[] = {
        {"not a gpx file", "not a gpx file", {"Bad GPX file"}},
        {"a gpx file without points", emptyGpxText(), {}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        shown.clear();
        ASSERT_TRUE(test::writeFile(routeFile("Empty.gpx"), f.bytes));
        nextFile = routeFile("Empty.gpx");
        FrmRouteLoad w(route);
        w.show();
        // PointsRead means that the read has finished, not that points were found: it turns true
        // for both of these files.
        QTRY_VERIFY(w.PointsRead);
        EXPECT_EQ(shown, f.readSays);
        EXPECT_EQ(w.lstNewPoints->count(), 0);
        // Drops the message of the read, so that the next comparison holds only what OK says.
        shown.clear();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(shown, QStringList{"Empty.gpx holds no route point: there is nothing to load.\nChoose another route file."});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(route.pointCount(), 2);
        // Another choice, with points: OK makes them the route.
        ASSERT_TRUE(writeRouteFile(routeFile("Passage.gpx"), {pt(50.5f, -1.25f, "NAB"), pt(50.6f, -1.0f, "Owers"), pt(50.7f, -0.9f, "Selsey")}));
        nextFile = routeFile("Passage.gpx");
        // The click returns after the file has been read, so OK can follow without a wait. The
        // same window is used again, which shows that the refusal before did not leave it stuck.
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(route.pointCount(), 3);
        // Back to two points: the three just loaded would make the pointCount check of the next
        // file fail.
        route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B")});
    }
}

TEST_F(RouteWindows, LoadRouteReadsTheChosenFileItself)
{
    // A dot in the name is part of the name: Solent.2010.gpx is read, never Solent.gpx.
    ASSERT_TRUE(writeRouteFile(routeFile("Solent.gpx"), {pt(50, -1, "Wrong")}));
    // Both files exist and differ in the name of their point, so the first list line tells which
    // one was read. Cutting the name at its first dot would show Wrong.
    ASSERT_TRUE(writeRouteFile(routeFile("Solent.2010.gpx"), {pt(50, -1, "Right")}));
    nextFile = routeFile("Solent.2010.gpx");
    FrmRouteLoad w(route);
    w.show();
    QTRY_VERIFY(w.PointsRead);
    EXPECT_TRUE(w.lstNewPoints->item(0)->text().startsWith("Right"));
}

TEST_F(RouteWindows, SaveRouteWritesTheRouteAndOkNamesItsPoints)
{
    // No snapped waypoint, so this point gets no name. The next one takes the name Owers from the
    // waypoint it is snapped to.
    route.AddRoutePoint(50.5f, -1.25f, std::nullopt, {});
    route.AddRoutePoint(50.6f, -1.0f, SnappedWaypoint{50.6f, -1.0f, "Owers"}, {});
    FrmRouteSave w(route);
    // The unnamed first point is listed as WAYPT001, a name made for the list. The route takes it
    // over only when OK has saved, as the last check shows.
    EXPECT_EQ(lines(w.lstRoutePoints), (QStringList{"WAYPT001:  (50.30.00N,001.15.00W)", "Owers:  (50.36.00N,001.00.00W)"}));
    EXPECT_EQ(route.point(1).Name, ""); // opening the window renames nothing
    // Given without an extension. The file is looked for below as Trip.gpx, so the window has to
    // add the .gpx.
    nextFile = routeFile("Trip");
    // Save was not pressed before, so OK has to ask for the file, write it and then close.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QByteArray text = test::readFile(routeFile("Trip.gpx"));
    EXPECT_TRUE(text.contains("<rte>"));
    EXPECT_TRUE(text.contains("<name>WAYPT001</name>"));
    EXPECT_EQ(route.point(1).Name, "WAYPT001");
}

TEST_F(RouteWindows, SaveRouteAsksBeforeOverwritingAndReportsAFailedWrite)
{
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B")});
    // Not route text on purpose: a single byte written to the file despite the No would show in
    // the comparison.
    ASSERT_TRUE(test::writeFile(routeFile("Old.gpx"), "keep me"));
    {
        FrmRouteSave w(route);
        w.show();
        nextFile = routeFile("Old.gpx");
        answers = {false};
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(asked, QStringList{"File exist - Overwrite?"});
        EXPECT_EQ(test::readFile(routeFile("Old.gpx")), "keep me");
    }
    // A folder that does not exist: the failure is said and the window stays open.
    FrmRouteSave w(route);
    w.show();
    nextFile = routes + "/missing folder/Trip.gpx";
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    // Exactly one message, and an ASSERT because shown[0] is read next.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The route could not be saved to Trip.gpx"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.RouteFileSaved);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton); // OK tries again and fails again: still open
    EXPECT_TRUE(w.isVisible());
}

// A route file with no route point, and a route window with no point: every copy and print
// says so and leaves the clipboard and the printer as they were.
TEST_F(RouteWindows, CopiesAndPrintsOfNoPointSaySoAndDoNothing)
{
    // Four ways for a route file to give no point: valid but empty, a bare element, refused text
    // and no file at all. Each has to leave the list empty and lead to the same four messages.
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes; // null: no such file
    } files[] = {
        {"an empty file", "Empty.gpx", emptyGpxText()},
        {"a gpx element with nothing inside", "Bare.gpx", "<gpx/>"},
        {"a refused file", "Refused.gpx", "this is no GPX file"},
        {"a file that is not there", "Gone.gpx", QByteArray()},
    };
    // The copy and print buttons and the Copy All and Print menu items, then what was said.
    const auto copyAndPrint = [this](auto& w, const QStringList& said) {
        // The steps run in the order copy button, copy menu, print button, print menu, and the
        // list passed in said must follow that order. The window is taken as auto& because the
        // windows share these member names but are different types.
        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        w.mnuCopyAll->trigger();
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        w.mnuPrint->trigger();
        EXPECT_EQ(shown, said);
        EXPECT_TRUE(clipboard.isEmpty()) << clipboard.join('|').toStdString();
        EXPECT_TRUE(printed.isEmpty()) << printed.join('|').toStdString();
        // Everything is emptied again so that the next file or window starts from nothing.
        shown.clear();
        clipboard.clear();
        printed.clear();
    };
    // One message for each of the four steps, in the order copyAndPrint takes them: two for
    // copying, then two for printing.
    const QStringList nothing{"Nothing to copy", "Nothing to copy", "There is nothing to print: the list holds no points.", "There is nothing to print: the list holds no points."};
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        // Asks isNull and not isEmpty, since only the null array stands for a file that must not
        // be written.
        if (!f.bytes.isNull()) {
            ASSERT_TRUE(test::writeFile(routeFile(f.name), f.bytes));
        }
        FrmRouteLoad w(route);
        nextFile = routeFile(f.name);
        // The window is not shown here. The Open button starts the read, which is over when the
        // click returns, so no wait is needed.
        QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
        EXPECT_EQ(w.lstNewPoints->count(), 0);
        shown.clear(); // what the read said
        copyAndPrint(w, nothing);
    }
    {
        SCOPED_TRACE("Save Route without a current route");
        route.ClearRoute();
        FrmRouteSave w(route);
        copyAndPrint(w, nothing);
    }
    {
        SCOPED_TRACE("Route from an empty waypoint file");
        // file() names a file in the waypoint folder, not in the routes folder: this window takes
        // its points from waypoint files.
        ASSERT_TRUE(test::writeFile(file("Harbour.gpx"), emptyGpxText()));
        FrmRouteWayPoints w(route, folder, "Harbour.gpx", nullptr, routes);
        // Ctrl+C in the source list is one more copy with nothing in it, hence the extra message
        // put before the usual four below.
        QTest::keyClick(w.List1, Qt::Key_C, Qt::ControlModifier);
        copyAndPrint(w, QStringList{"Nothing to copy"} + nothing);
    }
}

TEST_F(RouteWindows, SaveRouteWithoutPoints)
{
    FrmRouteSave w(route);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Nothing to save!"});
    // The save hook also writes to openedIn, so this shows that the window refused before it asked
    // for a file name.
    EXPECT_TRUE(openedIn.isEmpty());
}

TEST_F(RouteWindows, DeleteRouteDeletesExactlyTheClickedFileAndNamesIt)
{
    ASSERT_TRUE(writeRouteFile(routeFile("Solent.gpx"), {pt(50, -1, "A")}));
    // The names are equal up to the first dot and the point counts differ, so both the list and
    // the deletion tell the two files apart.
    ASSERT_TRUE(writeRouteFile(routeFile("Solent.2010.gpx"), {pt(50, -1, "A"), pt(50.1f, -1, "B")}));
    route.SetCurrentRoute({pt(50, -1, "A")});
    FrmDeleteRoute w(nullptr, routes);
    // In name order the one with the year comes first, because the digit 2 sorts before the letter
    // g. Row 0, clicked next, is therefore Solent.2010.gpx.
    EXPECT_EQ(lines(w.File1), (QStringList{"Solent.2010.gpx", "Solent.gpx"}));
    // The click goes to the viewport because that is the widget which draws the lines, and
    // visualItemRect gives its rectangle in viewport coordinates.
    QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(w.File1->item(0)).center());
    EXPECT_EQ(w.List1->count(), 2);
    answers = {false};
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    // The question leaves off only the last extension, so .2010 stays and the person sees which of
    // the two files is meant.
    EXPECT_EQ(asked, QStringList{"Are you sure that you want to delete Route File ** Solent.2010 **"});
    EXPECT_TRUE(QFile::exists(routeFile("Solent.2010.gpx")));
    answers = {true};
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(routeFile("Solent.2010.gpx")));
    EXPECT_TRUE(QFile::exists(routeFile("Solent.gpx")));
    EXPECT_EQ(route.pointCount(), 1); // the current route is not touched
}

TEST_F(RouteWindows, DeleteRouteListsOnlyTheRoutePointsOfAFileThatAlsoHoldsWaypoints)
{
    // A waypoint stands before the route and another after it. A reader that took every point
    // would list four lines, and one that took the first two would show Anchorage.
    ASSERT_TRUE(test::writeFile(routeFile("Mixed.gpx"),
                                "<?xml version=\"1.0\"?>\r\n<gpx version=\"1.1\" creator=\"test\">\r\n"
                                "<wpt lat=\"50.7\" lon=\"-1.3\"><name>Anchorage</name></wpt>\r\n"
                                "<rte><name>Mixed</name>\r\n"
                                "<rtept lat=\"50.5\" lon=\"-1.25\"><name>NAB</name></rtept>\r\n"
                                "<rtept lat=\"50.6\" lon=\"-1.0\"><name>Owers</name></rtept>\r\n"
                                "</rte>\r\n<wpt lat=\"50.8\" lon=\"-1.2\"><name>Buoy</name></wpt>\r\n</gpx>\r\n"));
    FrmDeleteRoute w(nullptr, routes);
    QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(w.File1->item(0)).center());
    ASSERT_EQ(w.List1->count(), 2) << lines(w.List1).join('|').toStdString();
    EXPECT_TRUE(w.List1->item(0)->text().startsWith("NAB"));
    EXPECT_TRUE(w.List1->item(1)->text().startsWith("Owers"));
    // The points held behind the list are filtered in the same way as its lines: two, without the
    // waypoints.
    EXPECT_EQ(w.FilePoints.size(), 2u);
}

TEST_F(RouteWindows, RouteFromWaypointsAddsRemovesAndMakesTheRoute)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB"), pt(50.6f, -1.0f, "Owers"), pt(50.7f, -1.1f, "Cowes")});
    FrmRouteWayPoints w(route, folder, "Harbour.gpx", nullptr, routes);
    EXPECT_EQ(w.lblFileName->text(), "Harbour.gpx");
    EXPECT_EQ(w.lblNumPoints->text(), "3 Waypoints");
    // The search looks inside names and stops at the first match in list order: "we" is in Owers
    // (row 1) and in Cowes (row 2), so row 1 is chosen.
    QTest::keyClicks(w.txtSearch, "we");
    EXPECT_EQ(w.List1->currentRow(), 1); // Owers
    EXPECT_EQ(w.txtWayName->text(), "Owers");
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    // Adds all three behind the Owers already there. The same point may stand in a route twice, so
    // the list is now Owers, NAB, Owers, Cowes.
    QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
    ASSERT_EQ(w.lstNewPoints->count(), 4);
    // Row 2 is the second Owers. Without it the list is Owers, NAB, Cowes, the order checked in
    // the route at the end.
    w.lstNewPoints->setCurrentRow(2);
    QTest::mouseClick(w.cmdRemoveRoutePoint, Qt::LeftButton);
    EXPECT_EQ(w.lstNewPoints->count(), 3);
    // The selection stays on the same row, which now holds Cowes, so it does not jump back to the
    // top after a removal.
    EXPECT_EQ(w.lstNewPoints->currentRow(), 2);
    // Save As and Load Route give the same points back.
    nextFile = routeFile("Built");
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    PointList back = readRouteFile(routeFile("Built.gpx")).points;
    for (GpxPoint& p : back)
        p.Kind = GpxPointKind::Wpt; // read back as route points, taken in as waypoints
    // Compares whole points, kind included, which is why the kind was changed above.
    EXPECT_EQ(back, w.RoutePointList);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    ASSERT_EQ(route.pointCount(), 3);
    EXPECT_EQ(route.point(1).Name, "Owers");
    EXPECT_EQ(route.point(2).Name, "NAB");
    EXPECT_EQ(route.point(3).Name, "Cowes");
}

TEST_F(RouteWindows, RouteFromAnEmptyWaypointFileOffersNoPoint)
{
    ASSERT_TRUE(test::writeFile(file("Harbour.gpx"), "<gpx></gpx>"));
    FrmRouteWayPoints w(route, folder, "Harbour.gpx", nullptr, routes);
    EXPECT_EQ(w.List1->count(), 0);
    // Add All over an empty source must add nothing, not a blank point.
    QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
    EXPECT_EQ(w.lstNewPoints->count(), 0);
}

TEST_F(RouteWindows, RouteFromWaypointsKeysInTheWaypointList)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB", "tower"), pt(50.6f, -1.0f, "Owers")});
    FrmRouteWayPoints w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    w.List1->setFocus();
    // Starts on NAB, so the Down key that follows lands on Owers in row 1.
    w.List1->setCurrentRow(0);
    QTest::keyClick(w.List1, Qt::Key_Down); // the arrows show the point they land on
    EXPECT_EQ(w.txtWayName->text(), "Owers");
    EXPECT_EQ(w.txtLat->text(), "50.36.00N");
    QTest::keyClick(w.List1, Qt::Key_Return); // adds, and does not press OK
    EXPECT_TRUE(w.isVisible());
    // Adding fills only the new list. The route stays empty until OK is pressed.
    EXPECT_FALSE(w.RouteChanged);
    EXPECT_EQ(route.pointCount(), 0);
    EXPECT_EQ(lines(w.lstNewPoints), QStringList{"Owers               :  (50.36.00N,001.00.00W)"});
    // Copies the whole list as it is shown, although only Owers is selected, and not in the comma
    // separated form of the copy button on the load window.
    QTest::keyClick(w.List1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard, QStringList{"NAB                 : tower (50.30.00N,001.15.00W)\r\n"
                                     "Owers               :  (50.36.00N,001.00.00W)\r\n"});
}

// Once a waypoint is clicked its whole position and name show, and the source list shows its
// lines without scrolling sideways. CORVANE_LAYOUT_PNG=<folder> keeps a picture of the window.
TEST_F(RouteWindows, RouteFromWaypointsShowsAClickedPointWhole)
{
    // The texts are long on purpose: the last point has a name and a description of 20 characters
    // each. Its longitude is east, where the others are west.
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB Tower", "Solent east entrance"),
                                pt(50.0f + 35.94f / 60, -(1.0f + 57.85f / 60), "Anvil Point", "Lighthouse off head"),
                                pt(51.0f + 6.90f / 60, 1.0f + 20.70f / 60, "Dover Strait Buoy 20", "Twenty characters !!")});
    FrmRouteWayPoints w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    // The widths and line rectangles measured below depend on the finished layout, so the window
    // has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int row = 0; row < w.List1->count(); ++row) {
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->item(row)).center());
        SCOPED_TRACE(w.txtWayName->text().toStdString());
        for (QLineEdit* box : {w.txtLat, w.txtLong, w.txtWayName, w.txtDescription}) {
            EXPECT_FALSE(box->text().isEmpty());
            // The text is measured in the font of the box itself and has to fit its inner width
            // less 4 pixels. A wider text would be partly hidden.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width() - 4)
                << box->text().toStdString();
        }
    }
    // A scroll bar whose maximum is 0 has nothing to scroll, so no line is wider than the list.
    EXPECT_EQ(w.List1->horizontalScrollBar()->maximum(), 0);
    // Room for at least eight lines, taking the height of the first line as the measure.
    EXPECT_GE(w.List1->viewport()->height(), 8 * w.List1->sizeHintForRow(0));
    if (const QByteArray dir = qgetenv("CORVANE_LAYOUT_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + "/FrmRouteWayPoints-clicked.png");
}

// A route list built in "Create Routes From Waypoints" and neither made the route nor saved is
// not dropped without a question, whichever way the window is closed: No keeps the window and
// the list, Yes closes it and the route stays as it was. With nothing built, or the list saved,
// every way out closes at once.
TEST_F(RouteWindows, RouteFromWaypointsAsksBeforeDroppingItsList)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB"), pt(50.6f, -1.0f, "Owers"), pt(50.7f, -1.1f, "Cowes")});
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B")});
    // A copy of the legs taken before any window opens. Every way of closing is compared with it,
    // so a change in any leg shows and not only one in the count.
    const std::vector<RouteLeg> kept = route.CurrentRoute;
    struct Way {
        const char* what;
        std::function<void(FrmRouteWayPoints&)> close;
    };
    // Each entry closes the window by another path. The Esc key is sent to the new list and not to
    // the window, so the list must let it through to the dialog.
    const Way ways[] = {
        {"Cancel", [](FrmRouteWayPoints& w) { QTest::mouseClick(w.cmdcancel, Qt::LeftButton); }},
        {"Exit", [](FrmRouteWayPoints& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); }},
        {"File > Exit", [](FrmRouteWayPoints& w) { w.mnuExit->trigger(); }},
        {"Esc", [](FrmRouteWayPoints& w) { QTest::keyClick(w.lstNewPoints, Qt::Key_Escape); }},
        {"the close box", [](FrmRouteWayPoints& w) { w.close(); }},
    };
    enum class Work { Built, Nothing, Saved };
    int saves = 0;
    // Five ways out, three states of the list and both replies: 30 windows, each built new so that
    // nothing carries over from the one before.
    for (const Way& way : ways)
        for (const Work work : {Work::Built, Work::Nothing, Work::Saved})
            for (const bool yes : {false, true}) {
                SCOPED_TRACE(std::string(way.what) + (work == Work::Built ? ", list built" : work == Work::Nothing ? ", nothing built" : ", list saved")
                             + (yes ? ", Yes" : ", No"));
                FrmRouteWayPoints w(route, folder, "Harbour.gpx", nullptr, routes);
                w.show();
                if (work != Work::Nothing)
                    QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
                if (work == Work::Saved) {
                    nextFile = routeFile(QString("Kept%1").arg(++saves)); // a new file: no overwrite question
                    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
                }
                // Forgets whatever was asked while the list was built or saved, so that only a
                // question about closing counts.
                asked.clear();
                // Set for the silent cases too. If a question came up there it would be answered
                // and noted in asked, and the check below would fail.
                answers = {yes};
                way.close(w);
                if (work == Work::Built) {
                    ASSERT_EQ(asked.size(), 1);
                    EXPECT_TRUE(asked[0].contains("not been made the current route")) << asked[0].toStdString();
                    // Yes hides the window and No leaves it open. The three lines are still in the
                    // list either way, since closing does not clear it.
                    EXPECT_EQ(w.isVisible(), !yes);
                    EXPECT_EQ(w.lstNewPoints->count(), 3);
                } else {
                    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
                    EXPECT_FALSE(w.isVisible());
                }
                // Holds for a saved list as well: writing it to a file does not make it the
                // current route.
                EXPECT_FALSE(w.RouteChanged);
                EXPECT_EQ(route.CurrentRoute, kept);
            }
}

// A route file of more points than a route takes is refused whole with a message naming the
// limit, and the current route is kept; a file of exactly the limit is taken whole.
TEST_F(RouteWindows, LoadRouteRefusesMorePointsThanARouteTakes)
{
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B")});
    const std::vector<RouteLeg> kept = route.CurrentRoute;
    // The file that is too long comes first, while the route is still the one in kept. The second
    // file is accepted and replaces that route.
    for (const int count : {kMaxRoutePoints + 1, kMaxRoutePoints}) {
        SCOPED_TRACE(count);
        PointList points;
        // Gives every point its own position: latitude grows by 0.001 for 600 points, then
        // longitude moves 0.001 west and latitude starts again. Point 599 is at 50.599, -1.000 and
        // point 600 at 50.000, -1.001.
        for (int k = 0; k < count; ++k)
            points.push_back(pt(50.0f + float(k % 600) / 1000.0f, -1.0f - float(k / 600) / 1000.0f, QString("P%1").arg(k)));
        const QString path = routeFile(QString("Long%1.gpx").arg(count));
        ASSERT_TRUE(writeRouteFile(path, points));
        nextFile = path;
        shown.clear();
        FrmRouteLoad w(route);
        w.show();
        // A refused file shows itself by its message, an accepted one by PointsRead. Waiting for
        // either keeps one loop good for both.
        QTRY_VERIFY(w.PointsRead || !shown.isEmpty());
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        if (count > kMaxRoutePoints) {
            // Said as the file is read, and again by OK, which leaves the window open for
            // another choice.
            ASSERT_EQ(shown.size(), 2);
            // OK repeats the very message of the read, so the person is told again why nothing can
            // be loaded.
            EXPECT_EQ(shown[1], shown[0]);
            EXPECT_TRUE(shown[0].contains(QString::number(count))) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QString::number(kMaxRoutePoints))) << shown[0].toStdString();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.lstNewPoints->count(), 0);
            EXPECT_FALSE(w.RouteChanged);
            EXPECT_EQ(route.CurrentRoute, kept);
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            EXPECT_TRUE(w.RouteChanged);
            ASSERT_EQ(route.pointCount(), kMaxRoutePoints);
            // Names count from P0 and route points from 1, so the last point carries the limit
            // less one. This shows that the end of the file was not cut off.
            EXPECT_EQ(route.point(kMaxRoutePoints).Name, QString("P%1").arg(kMaxRoutePoints - 1));
        }
    }
}

// Every operation that changes the route tells the one listener once, a batch of them once at
// its end; what only reads the route or touches computed data tells nothing.
TEST_F(RouteWindows, EveryRouteChangeTellsTheListenerOnce)
{
    // Set before the listener is attached, so this first change is not among those told.
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B"), pt(50.2f, -1.1f, "C")});
    std::vector<RouteChange> told;
    route.setChangeListener([&](RouteChange c) { told.push_back(c); });
    const RouteWorkingTime time{150, 2026, 10.0f};
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<RouteChange> expected;
    };
    const std::vector<RouteChange> points{RouteChange::Points};
    // The cases run in this order on one route, so each starts from what the earlier ones left.
    // The second SetPointBoatSpeed is silent only because the one before it has already set 7.5. A
    // case put in between or moved can change what the later ones expect.
    const Case cases[] = {
        {"SetCurrentRoute", [&] { route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B"), pt(50.2f, -1.1f, "C")}); }, points},
        {"AddRoutePoint", [&] { route.AddRoutePoint(50.3f, -1.2f, std::nullopt, time); }, points},
        {"InsertMarkInRoute", [&] { route.InsertMarkInRoute(50.05f, -1.0f); }, points},
        {"DeleteNearestRoutePoint", [&] { route.DeleteNearestRoutePoint(50.05f, -1.0f); }, points},
        {"UndoLastRoutePoint", [&] { route.UndoLastRoutePoint(); }, points},
        {"DragRoutePoint", [&] { route.DragRoutePoint(2, 50.12f, -1.02f); }, points},
        {"SetRoutePoint", [&] { route.SetRoutePoint(1, 49.0f, -4.0f, "Start"); }, points},
        {"SetPointBoatSpeed", [&] { route.SetPointBoatSpeed(1, 7.5f); }, points},
        {"SetPointBoatSpeed to the speed it has", [&] { route.SetPointBoatSpeed(1, 7.5f); }, {}},
        {"SetRouteBoatSpeed", [&] { route.SetRouteBoatSpeed(4.0f); }, points},
        {"EditLeg", [&] {
             RouteService::LegEdit e{"X", "Y", 50.0f, -1.0f, 50.1f, -1.0f, 5.0f};
             route.EditLeg(1, e);
         }, points},
        {"ReverseRoute", [&] { route.ReverseRoute(time); }, points},
        {"SetPointName", [&] { route.SetPointName(2, "Renamed"); }, {RouteChange::Names}},
        {"a batch of moves and names", [&] {
             // The batch ends with this block, and only then is the listener told. A rename alone
             // would be Names, but the batch also moves a point, so the single message is Points.
             RouteService::ChangeBatch batch(route);
             route.SetPointName(1, "One");
             route.SetRoutePoint(2, 50.15f, -1.05f, "Two");
         }, points},
        {"RelinkRouteLegs, DropRouteComputedData, reading", [&] {
             route.RelinkRouteLegs();
             route.DropRouteComputedData();
             (void)route.TotalDistance();
             (void)route.routePoints();
         }, {}},
        {"ClearRoute", [&] { route.ClearRoute(); }, points},
        {"SetCurrentRoute of more points than a route takes", [&] {
             // One point over the limit. The route is refused, so there is no change to tell.
             PointList many(size_t(kMaxRoutePoints) + 1, pt(50, -1, "M"));
             route.SetCurrentRoute(many);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is compared with its own messages alone, so a second message for one change
        // fails as surely as a missing one.
        told.clear();
        c.run();
        EXPECT_EQ(told, c.expected);
    }
}

// The detail boxes of a window show a point of the list beside them. Once that list holds
// another file's points, or the point shown has left it, the boxes show nothing of the old
// point. What a person typed into the waypoint editor's boxes is their entry, and stays.
namespace {

// Clicks the first line that begins with start, as a person would, so the click handling of the
// window runs too. The beginning is enough because padding, description and position follow the
// name. If no line fits, the test is marked as failed but goes on.
void clickLine(QListWidget* list, const QString& start)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(start)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    ADD_FAILURE() << "no line " << start.toStdString();
}

// Finds a menu item anywhere below the window by its whole text, for items that the tests do not
// reach through a member.
QAction* menuAction(QWidget* w, const QString& text)
{
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

// One window and one way of switching its list. The name becomes part of the test name, so it has
// to be unique and made of letters, digits or underscores.
struct DetailBoxesCase {
    const char* name;
    // Shows NAB of Harbour.gpx in the window's boxes, switches what the list holds, and gives
    // back the name and latitude boxes as they stand then.
    std::function<QStringList(RouteWindows&)> run;
    QStringList expected;
};

// The name and latitude boxes, both empty. It stands above the table because objects in one file
// are built from top to bottom and the table copies it.
const QStringList kEmptied{QString(), QString()};

const DetailBoxesCase kDetailBoxes[] = {
    {"CopyWindowAnotherSourceFile",
     [](RouteWindows& t) {
         FrmWayPointCopy w(t.service);
         w.show();
         clickLine(w.List1, "NAB");
         EXPECT_EQ(w.txtWayName->text(), "NAB");
         clickLine(w.File1, "Other.gpx");
         EXPECT_EQ(w.lblFileName->text(), "Other.gpx");
         return QStringList{w.txtWayName->text(), w.txtLat->text()};
     },
     kEmptied},
    {"CopyWindowPointShownDeleted",
     [](RouteWindows& t) {
         FrmWayPointCopy w(t.service);
         w.show();
         clickLine(w.List1, "NAB");
         EXPECT_EQ(w.txtWayName->text(), "NAB");
         // Deletes the point that the boxes show. Harbour.gpx holds two points, so one line is
         // left and the boxes must not go on showing NAB.
         menuAction(&w, "Delete Selected")->trigger();
         EXPECT_EQ(w.List1->count(), 1);
         return QStringList{w.txtWayName->text(), w.txtLat->text()};
     },
     kEmptied},
    // The editor's boxes are also where a new point is typed: a name typed stays through a
    // switch of file, with the rest of what the boxes hold.
    {"WaypointEditorAnotherFile",
     [](RouteWindows& t) {
         FrmWayEdit w(t.service);
         w.show();
         clickLine(w.List1, "NAB");
         // The editor takes a point into its boxes by a double click. clickLine has just made the
         // line current, so currentItem is the one to hit.
         QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->currentItem()).center());
         EXPECT_EQ(w.txtWayName->text(), "NAB");
         clickLine(w.File1, "Other.gpx");
         EXPECT_EQ(w.lblFileName->text(), "Other.gpx");
         // Kept now, because the boxes are filled again below to check the other half of the rule.
         // This is the value the case gives back.
         const QStringList afterSwitch{w.txtWayName->text(), w.txtLat->text()};
         clickLine(w.List1, "Owers");
         QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->currentItem()).center());
         test::retype(w.txtWayName, "Spit Sand");
         clickLine(w.File1, "Harbour.gpx");
         EXPECT_EQ(w.lblFileName->text(), "Harbour.gpx");
         EXPECT_EQ(w.txtWayName->text(), "Spit Sand");
         // This is still the latitude of Owers, a point that Harbour.gpx does not hold: once the
         // name has been typed over, the other boxes stay with it.
         EXPECT_EQ(w.txtLat->text(), "50.36.00N");
         return afterSwitch;
     },
     kEmptied},
    {"RouteFromWaypointsAnotherFile",
     [](RouteWindows& t) {
         FrmRouteWayPoints w(t.route, t.folder, "Harbour.gpx", nullptr, t.routes);
         w.show();
         clickLine(w.List1, "NAB");
         EXPECT_EQ(w.txtWayName->text(), "NAB");
         clickLine(w.File1, "Other.gpx");
         return QStringList{w.txtWayName->text(), w.txtLat->text()};
     },
     kEmptied},
    {"RouteEditorRouteFileOpened",
     [](RouteWindows& t) {
         t.route.SetCurrentRoute({pt(50.5f, -1.25f, "NAB"), pt(50.6f, -1.0f, "Owers")});
         // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
         // give back a list.
         EXPECT_TRUE(writeRouteFile(t.routeFile("Crossing.gpx"), {pt(50.7f, -0.9f, "Selsey"), pt(50.8f, -0.8f, "Nab Tower")}));
         FrmRouteEdit w(t.route, t.folder, "Harbour.gpx", nullptr, t.routes);
         w.show();
         clickLine(w.lstRoutePoints, "NAB");
         EXPECT_EQ(w.txtWayName->text(), "NAB");
         // Set before the menu item is triggered, since the dialog hook answers with it during
         // that call.
         t.nextFile = t.routeFile("Crossing.gpx");
         w.mnuOpenRoute->trigger();
         EXPECT_EQ(w.lstRoutePoints->count(), 2);
         return QStringList{w.txtWayName->text(), w.txtLat->text()};
     },
     kEmptied},
};

// Joins the route fixture with the parameter, so that each case can work on the service, folders
// and files of a fresh fixture.
struct DetailBoxes : RouteWindows, ::testing::WithParamInterface<DetailBoxesCase> {};

TEST_P(DetailBoxes, FollowTheListTheyDescribe)
{
    // Both files have to be there before run builds its window. Harbour.gpx holds NAB, which the
    // cases show first, and Other.gpx does not, so a NAB left in the boxes can only be an old one.
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB"), pt(50.7f, -1.3f, "Cowes")});
    writePoints("Other.gpx", {pt(50.6f, -1.0f, "Owers")});
    EXPECT_EQ(GetParam().run(*this), GetParam().expected);
}

// Makes one test from each table entry and names it after the entry, so a failure tells which
// window and which switch it was.
INSTANTIATE_TEST_SUITE_P(Windows, DetailBoxes, ::testing::ValuesIn(kDetailBoxes),
                         [](const ::testing::TestParamInfo<DetailBoxesCase>& info) { return std::string(info.param.name); });

} // namespace
