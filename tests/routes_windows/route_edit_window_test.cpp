// The route editor driven as a person would: pick, type, click, and read the route back.
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "routes/windows/frm_route_edit.h"
#include "waypoint_windows_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace corvane;
using corvane::test::wp;

namespace {

struct RouteEditor : test::WaypointWindowsFixture {
    WindConfigRecord wind;
    RouteService route{config, wind};
    QString routes;
    std::vector<RouteLeg> before; // the route as it was when the editor opened

    void SetUp() override
    {
        WaypointWindowsFixture::SetUp();
        config.BoatSpeed = 5;
        routes = routesFolderIn(folders.documents());
        QDir().mkpath(routes);
        writePoints("Harbour.gpx", {wp(50.7f, -1.3f, "Cowes", "club"), wp(50.6f, -1.0f, "Owers")});
        route.SetCurrentRoute({wp(50.5f, -1.25f, "NAB"), wp(50.55f, -1.1f, "Mid"), wp(50.6f, -1.0f, "Owers"),
                               wp(50.7f, -0.9f, "Selsey")});
        route.point(2).Name.clear(); // laid on the chart, no waypoint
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
    FrmRouteEdit w(route, folder, "Harbour", nullptr, routes);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Edit Current Route or Open a Route to Edit");
    EXPECT_EQ(lines(w.lstRoutePoints),
              (QStringList{"NAB:  (50.30.00N,001.15.00W)", "Waypt2:  (50.33.00N,001.06.00W)",
                           "Owers:  (50.36.00N,001.00.00W)", "Selsey:  (50.42.00N,000.54.00W)"}));
    EXPECT_EQ(lines(w.List1), (QStringList{"Cowes               : club (50.42.00N,001.18.00W)",
                                           "Owers               :  (50.36.00N,001.00.00W)"}));
    EXPECT_TRUE(route.point(2).Name.isEmpty()); // opening changed nothing

    // Rename the second point, move it and give its leg a speed of its own.
    w.lstRoutePoints->setCurrentRow(1);
    EXPECT_EQ(w.txtWayName->text(), "Waypt2");
    EXPECT_EQ(w.txtLat->text(), "50.33.00N");
    type(w.txtWayName, "Bembridge");
    type(w.txtLat, "50.40.5n");
    type(w.txtSpeed, "6.5");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    EXPECT_EQ(w.lstRoutePoints->item(1)->text(), "Bembridge:  (50.40.50N,001.06.00W)");

    // Cowes from the waypoint list, before Bembridge.
    w.optAddBefore->setChecked(true);
    w.List1->setCurrentRow(0);
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    // A typed point at the end, whatever is selected.
    type(w.txtLat, "50.45N");
    type(w.txtLong, "0.45w");
    type(w.txtWayName, "Outer");
    w.txtSpeed->clear();
    w.optAppend->setChecked(true);
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    // Selsey goes.
    w.lstRoutePoints->setCurrentRow(4);
    QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
    EXPECT_TRUE(w.txtWayName->text().isEmpty());
    EXPECT_EQ(w.lstRoutePoints->count(), 5);

    expectRouteAsBefore(); // nothing reaches the route before OK
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.RouteChanged);
    EXPECT_EQ(routeNames(), (QStringList{"NAB", "Cowes", "Bembridge", "Owers", "Outer"}));
    EXPECT_EQ(route.point(1).NextName, "Cowes");
    EXPECT_FLOAT_EQ(route.point(3).Lat, 50.675f);
    EXPECT_FLOAT_EQ(route.point(3).Lon, -1.1f); // the untouched longitude keeps its exact value
    EXPECT_FLOAT_EQ(route.point(3).BoatSpeed, 6.5f);
    EXPECT_FLOAT_EQ(route.point(2).BoatSpeed, 5);
    EXPECT_FLOAT_EQ(route.point(5).Lat, 50.75f);
    EXPECT_FLOAT_EQ(route.point(5).Lon, -0.75f);
    EXPECT_EQ(route.RoutePointCount, 5);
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
    const QStringList start = lines(w.lstRoutePoints);
    type(w.txtLat, "50.30N");
    type(w.txtLong, "001.15W");
    type(w.txtWayName, "X");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton); // change, nothing selected
    w.lstRoutePoints->setCurrentRow(0);
    type(w.txtLat, "50.");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    type(w.txtLat, "50.30N");
    type(w.txtWayName, "   ");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    type(w.txtWayName, "X");
    type(w.txtSpeed, "fast");
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{"Nothing selected in the list of route waypoints",
                                  "Error in Waypoint name, latitude or longitude",
                                  "Error in Waypoint name, latitude or longitude", "Error in boat speed"}));
    EXPECT_EQ(lines(w.lstRoutePoints), start);
}

TEST_F(RouteEditor, SaveRouteWritesNewAndAskedFilesAndReportsAFailure)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    // A new name is written (nothing is silently dropped) and reads back as the list.
    nextFile = routeFile("leg.one.txt");
    w.mnuSaveRoute->trigger();
    const PointList saved = readRouteFile(routeFile("leg.one.gpx")).points;
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1].Name, "Waypt2");
    EXPECT_TRUE(asked.isEmpty());

    // An existing file only after Yes.
    ASSERT_TRUE(test::writeFile(routeFile("Old.gpx"), "keep me"));
    nextFile = routeFile("Old.gpx");
    answers = {false};
    EXPECT_FALSE(w.saveRoute());
    EXPECT_EQ(test::readFile(routeFile("Old.gpx")), "keep me");
    answers = {true};
    EXPECT_TRUE(w.saveRoute());
    EXPECT_EQ(readRouteFile(routeFile("Old.gpx")).points.size(), 4u);
    EXPECT_EQ(asked, (QStringList{"File exist - Overwrite?", "File exist - Overwrite?"}));

    // A folder that does not exist: said, and the window stays open with its list.
    nextFile = routes + "/missing folder/Trip.gpx";
    w.mnuSaveRoute->trigger();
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
        w.lstRoutePoints->setCurrentRow(0);
        QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
    }
    EXPECT_EQ(w.lstRoutePoints->count(), 0);
    nextFile = routeFile("Empty.gpx");
    w.mnuSaveRoute->trigger();
    EXPECT_EQ(shown, QStringList{"Nothing to save!"});
    EXPECT_FALSE(QFile::exists(routeFile("Empty.gpx")));

    ASSERT_TRUE(writeRouteFile(routeFile("Passage.gpx"), {wp(50.5f, -1.25f, "NAB"), wp(50.6f, -1.0f, "Owers")}));
    nextFile = routeFile("Passage.gpx");
    w.mnuOpenRoute->trigger();
    EXPECT_EQ(lines(w.lstRoutePoints), (QStringList{"NAB:  (50.30.00N,001.15.00W)", "Owers:  (50.36.00N,001.00.00W)"}));
    expectRouteAsBefore();
}

TEST_F(RouteEditor, EnterNeverAppliesTheRouteAndCtrlCCopiesTheWaypointLines)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    w.show();
    w.lstRoutePoints->setCurrentRow(0);
    type(w.txtWayName, "Typed");
    QTest::keyClick(w.txtWayName, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.RouteChanged);
    expectRouteAsBefore();
    QTest::keyClick(w.List1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard, QStringList{"Cowes               : club (50.42.00N,001.18.00W)\r\n"
                                     "Owers               :  (50.36.00N,001.00.00W)\r\n"});
}

TEST_F(RouteEditor, TextExportImportAndTheWaypointListSavedAsARoute)
{
    FrmRouteEdit w(route, folder, "Harbour.gpx", nullptr, routes);
    nextFile = routeFile("route.txt");
    w.mnuExportDecimal->trigger();
    EXPECT_EQ(edited, QStringList{routeFile("route.txt")}); // offered in the text editor
    for (int i = 0; i < 4; ++i) {
        w.lstRoutePoints->setCurrentRow(0);
        QTest::mouseClick(w.cmdRemove, Qt::LeftButton);
    }
    w.mnuImportText->trigger();
    EXPECT_EQ(lines(w.lstRoutePoints),
              (QStringList{"NAB:  (50.30.00N,001.15.00W)", "Waypt2:  (50.33.00N,001.06.00W)",
                           "Owers:  (50.36.00N,001.00.00W)", "Selsey:  (50.42.00N,000.54.00W)"}));

    // A text that does not import leaves the list as it was.
    ASSERT_TRUE(test::writeFile(routeFile("bad.txt"), "no points in this file\r\n"));
    nextFile = routeFile("bad.txt");
    w.mnuImportText->trigger();
    EXPECT_EQ(asked.value(0).section('\n', 0, 0), "The file did not import correctly");
    EXPECT_EQ(w.lstRoutePoints->count(), 4);

    // "Save as " writes the waypoint list as a route of names and positions.
    nextFile = routeFile("Marks");
    w.mnuSaveAs->trigger();
    const PointList marks = readRouteFile(routeFile("Marks.gpx")).points;
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Name, "Cowes");
    EXPECT_TRUE(marks[0].Desc.isEmpty());
    expectRouteAsBefore();
}
