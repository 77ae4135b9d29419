// A field holding a comma or a double quote keeps its line whole. Every command that puts
// comma-separated point text on the clipboard or in a file, worked as a person works it in its
// window on a waypoint file (and a route) whose first mark is named  Le "Four", W  and described
// Tower, "Racon": the text read back from the system clipboard or from the file's bytes gives
// that field in double quotes, each double quote in it doubled, as the text export writes it,
// so a sheet or another program reads the line with its own number of fields. The export read
// back by the Waypoint Manager's Import from Text gives the name whole.
#include "app/sample_program_fixture.h"
#include "platform/gui/clipboard.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_load.h"
#include "routes/windows/frm_route_save.h"
#include "routes/windows/frm_route_way_points.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

const QString kCommaPersonsText = QStringLiteral("person's own text");

// The marks, as a plotter or a person in the Waypoint Manager wrote them.
const QByteArray kMarksGpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<gpx version=\"1.1\" creator=\"Plotter\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                             "  <wpt lat=\"50.500000\" lon=\"-1.250000\"><name>Le \"Four\", W</name>"
                             "<desc>Tower, \"Racon\"</desc><sym>W</sym></wpt>\n"
                             "  <wpt lat=\"50.750000\" lon=\"-1.100000\"><name>NAB</name><desc>Tower</desc><sym>R</sym></wpt>\n"
                             "</gpx>\n";
// The same two as a route.
const QByteArray kRouteGpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<gpx version=\"1.1\" creator=\"Plotter\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                             "  <rte><name>Four</name>\n"
                             "    <rtept lat=\"50.500000\" lon=\"-1.250000\"><name>Le \"Four\", W</name>"
                             "<desc>Tower, \"Racon\"</desc></rtept>\n"
                             "    <rtept lat=\"50.750000\" lon=\"-1.100000\"><name>NAB</name><desc>Tower</desc></rtept>\n"
                             "  </rte>\n"
                             "</gpx>\n";

// The first mark's name, and its name and description, as a comma-separated line holds them.
#define FOUR "\"Le \"\"Four\"\", W\""
#define FOUR_TOWER FOUR ",\"Tower, \"\"Racon\"\"\""

class CommaFieldsTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        WaypointsDialogs& d = waypointsDialogs();
        d.clipboard = putTextOnClipboard; // the system clipboard, as in the program
        d.openInEditor = [](const QString&) { return true; };
        QGuiApplication::clipboard()->setText(kCommaPersonsText);
        // The marks are the current waypoint file.
        ASSERT_TRUE(test::writeFile(parts.waypoints.currentWaypointFilePath(), kMarksGpx));
        ASSERT_TRUE(parts.waypoints.LoadCurrentWaypoints());
        ASSERT_TRUE(test::writeFile(routeFile(), kRouteGpx));
    }

public:
    using test::SampleProgramTest::clickItem;
    using test::SampleProgramTest::folders;
    using test::SampleProgramTest::nextFile;
    using test::SampleProgramTest::parts;
    using test::SampleProgramTest::window;
    using test::SampleProgramTest::withModals;

    QString routeFile() const { return routesFolderIn(folders->documents()) + QStringLiteral("/Four.gpx"); }
    QString textFile() const { return folders->documents() + QStringLiteral("/marks.txt"); }

    // Runs main-menu item `item` and works the window of class `Window` with `work`; the window
    // is shut afterwards. Fails when it did not open.
    template <typename Window>
    void inWindow(const char* item, const std::function<void(Window&)>& work)
    {
        EXPECT_TRUE(inMenuWindow<Window>(item, work)) << item;
    }

    // Route > Load Existing Route on the two marks' route: it is the current route.
    void loadRoute()
    {
        nextFile = routeFile();
        inWindow<FrmRouteLoad>("mnuLoadExistRoute", [](FrmRouteLoad& w) {
            QTRY_VERIFY(w.PointsRead);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        ASSERT_EQ(parts.routes.pointCount(), 2) << messages.join(" | ").toStdString();
    }

    // The route editor on the current route and the marks' file, as the program builds it.
    void inRouteEditor(const std::function<void(FrmRouteEdit&)>& work)
    {
        ASSERT_NO_FATAL_FAILURE(loadRoute());
        FrmRouteEdit editor(parts.routes, waypointsFolderIn(folders->documents()),
                            QFileInfo(parts.waypoints.currentWaypointFilePath()).fileName(), window.get());
        editor.show();
        work(editor);
        editor.hide();
    }
};

// Clicks line `row` of the list as a person does.
void clickPointRow(QListWidget* list, int row)
{
    ASSERT_GT(list->count(), row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    ASSERT_EQ(list->currentRow(), row);
}

QAction* pointMenuAction(QWidget& w, const char* text)
{
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == QLatin1String(text))
            return a;
    ADD_FAILURE() << "no action " << text;
    static QAction none;
    return &none;
}

// One place a comma-separated point text leaves the program: worked in its window, then what
// it gave read back (the clipboard, or the file named by `file`).
struct CommaCase {
    const char* name;
    std::function<void(CommaFieldsTest&)> run;
    const char* expected;
    bool toFile = false; // read the text file the command wrote, not the clipboard
};

const CommaCase kPlaces[] = {
    // Waypoints > Waypoint Manager.
    {"WaypointManagerCopy",
     [](CommaFieldsTest& t) {
         t.inWindow<FrmWayEdit>("mnuwayedit", [](FrmWayEdit& w) { QTest::mouseClick(w.cmdCopy, Qt::LeftButton); });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W\r\nNAB,Tower,50.45.00N,001.06.00W\r\n"},
    {"WaypointManagerCopySelected",
     [](CommaFieldsTest& t) {
         t.inWindow<FrmWayEdit>("mnuwayedit", [](FrmWayEdit& w) {
             clickPointRow(w.List1, 0);
             pointMenuAction(w, "Copy Selected")->trigger();
         });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W   W"},
    {"WaypointManagerCopyAll",
     [](CommaFieldsTest& t) {
         t.inWindow<FrmWayEdit>("mnuwayedit", [](FrmWayEdit& w) { pointMenuAction(w, "Copy All")->trigger(); });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W   W\r\nNAB,Tower,50.45.00N,001.06.00W   R\r\n"},
    {"WaypointManagerExportToText",
     [](CommaFieldsTest& t) {
         t.nextFile = t.textFile();
         t.inWindow<FrmWayEdit>("mnuwayedit", [](FrmWayEdit& w) { pointMenuAction(w, "Export To Text as Coordinates")->trigger(); });
     },
     "name,latitude,longitude,description,symbol\r\n" FOUR ",50.30.000N,001.15.000W,\"Tower, \"\"Racon\"\"\",W\r\n"
     "NAB,50.45.000N,001.06.000W,Tower,R\r\n\r\n",
     true},
    {"WaypointManagerExportToTextAsDecimal",
     [](CommaFieldsTest& t) {
         t.nextFile = t.textFile();
         t.inWindow<FrmWayEdit>("mnuwayedit", [](FrmWayEdit& w) { pointMenuAction(w, "Export To Text as Decimal")->trigger(); });
     },
     "name,latitude,longitude,description,symbol\r\n" FOUR ",50.500000,-1.250000,\"Tower, \"\"Racon\"\"\",W\r\n"
     "NAB,50.750000,-1.100000,Tower,R\r\n\r\n",
     true},
    // Waypoints > Copy Between Files, the marks' file chosen as the source.
    {"CopyBetweenFilesCopySelected",
     [](CommaFieldsTest& t) {
         t.inWindow<FrmWayPointCopy>("mnuwaycopy", [&](FrmWayPointCopy& w) {
             CommaFieldsTest::clickItem(w.File1, QFileInfo(t.parts.waypoints.currentWaypointFilePath()).fileName());
             clickPointRow(w.List1, 0);
             pointMenuAction(w, "Copy Selected")->trigger();
         });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W    W"},
    {"CopyBetweenFilesAddedThenCopy",
     [](CommaFieldsTest& t) {
         t.inWindow<FrmWayPointCopy>("mnuwaycopy", [&](FrmWayPointCopy& w) {
             CommaFieldsTest::clickItem(w.File1, QFileInfo(t.parts.waypoints.currentWaypointFilePath()).fileName());
             clickPointRow(w.List1, 0);
             QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
             QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
         });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W\r\n"},
    // Route > Create > By Waypoint List: the first mark added, then Copy.
    {"RouteByWaypointListCopy",
     [](CommaFieldsTest& t) {
         t.inWindow<FrmRouteWayPoints>("mnuRouteWaypoints", [](FrmRouteWayPoints& w) {
             clickPointRow(w.List1, 0);
             QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
             QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
         });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W\r\n"},
    // File > Route > Load Existing Route: the route read, then Copy.
    {"RouteLoadCopy",
     [](CommaFieldsTest& t) {
         t.nextFile = t.routeFile();
         t.inWindow<FrmRouteLoad>("mnuLoadExistRoute", [](FrmRouteLoad& w) {
             QTRY_VERIFY(w.PointsRead);
             QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
         });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W\r\nNAB,Tower,50.45.00N,001.06.00W\r\n"},
    // File > Route > Save Current Route, the route loaded: Copy.
    {"RouteSaveCopy",
     [](CommaFieldsTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.loadRoute());
         t.inWindow<FrmRouteSave>("mnuRouteSave", [](FrmRouteSave& w) { QTest::mouseClick(w.cmdCopy, Qt::LeftButton); });
     },
     FOUR ",50.30.00N,001.15.00W\r\nNAB,50.45.00N,001.06.00W\r\n"},
    // The route editor on the loaded route.
    {"RouteEditorCopyRoute",
     [](CommaFieldsTest& t) { t.inRouteEditor([](FrmRouteEdit& w) { QTest::mouseClick(w.cmdCopy, Qt::LeftButton); }); },
     FOUR ",50.30.00N,001.15.00W\r\nNAB,50.45.00N,001.06.00W\r\n"},
    {"RouteEditorCopySelectedWaypoint",
     [](CommaFieldsTest& t) {
         t.inRouteEditor([](FrmRouteEdit& w) {
             clickPointRow(w.List1, 0);
             w.mnuCopy->trigger();
         });
     },
     FOUR_TOWER ",50.30.00N,001.15.00W"},
    {"RouteEditorCopyAllWaypoints",
     [](CommaFieldsTest& t) { t.inRouteEditor([](FrmRouteEdit& w) { w.mnuCopyAll->trigger(); }); },
     FOUR_TOWER ",50.30.00N,001.15.00W\r\nNAB,Tower,50.45.00N,001.06.00W\r\n"},
    {"RouteEditorExportToText",
     [](CommaFieldsTest& t) {
         t.inRouteEditor([&](FrmRouteEdit& w) {
             t.nextFile = t.textFile();
             w.mnuExportCoordinates->trigger();
         });
     },
     "Name,Latitude,Longitude\r\n" FOUR ",50.30.000N,001.15.000W\r\nNAB,50.45.000N,001.06.000W\r\n\r\n", true},
};

class CommaFieldsPlaces : public CommaFieldsTest, public ::testing::WithParamInterface<CommaCase> {};

} // namespace

TEST_P(CommaFieldsPlaces, AFieldHoldingACommaOrAQuoteIsQuotedNeverCut)
{
    const CommaCase& c = GetParam();
    c.run(*this);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const QString given = c.toFile ? QString::fromUtf8(test::readFile(textFile())) : QGuiApplication::clipboard()->text();
    EXPECT_EQ(given.toStdString(), std::string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Places, CommaFieldsPlaces, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<CommaCase>& info) { return std::string(info.param.name); });

// A text read by the Waypoint Manager's Import from Text gives each field whole: the program's
// own export, its quoted fields holding commas and doubled quotes; and a line written by hand
// whose name holds a bare double quote, which opens a quoted field only at a field's start.
namespace {

struct ImportCase {
    const char* name;
    std::function<void(CommaFieldsTest&)> writeText; // makes textFile()
    QStringList names;
};

const ImportCase kImports[] = {
    {"TheWaypointManagersExport",
     [](CommaFieldsTest& t) {
         t.nextFile = t.textFile();
         t.inWindow<FrmWayEdit>("mnuwayedit", [](FrmWayEdit& w) { pointMenuAction(w, "Export To Text as Coordinates")->trigger(); });
     },
     {QStringLiteral("Le \"Four\", W"), QStringLiteral("NAB")}},
    {"ABareQuoteInsideAName",
     [](CommaFieldsTest& t) {
         ASSERT_TRUE(test::writeFile(t.textFile(), "Pier 6\" pipe,50.30.000N,001.15.000W,Outfall,Buoy\r\n"));
     },
     {QStringLiteral("Pier 6\" pipe")}},
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class CommaFieldsImports : public CommaFieldsTest, public ::testing::WithParamInterface<ImportCase> {};

} // namespace

TEST_P(CommaFieldsImports, ImportFromTextReadsEachFieldWhole)
{
    const ImportCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.writeText(*this));
    ASSERT_TRUE(QFileInfo::exists(textFile()));
    ASSERT_TRUE(test::writeFile(parts.waypoints.currentWaypointFilePath(), "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
                                                                           "creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n</gpx>\n"));
    ASSERT_TRUE(parts.waypoints.LoadCurrentWaypoints());
    nextFile = textFile();
    QStringList names;
    inWindow<FrmWayEdit>("mnuwayedit", [&](FrmWayEdit& w) {
        pointMenuAction(w, "Import from Text")->trigger();
        for (const GpxPoint& p : w.EditPoints)
            names << p.Name;
    });
    EXPECT_EQ(names, c.names) << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, CommaFieldsImports, ::testing::ValuesIn(kImports),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

#undef FOUR_TOWER
#undef FOUR
