// Files written by other programs in the running program, each window opened as a person opens
// it. Every window that writes a waypoint file, run over a plotter's export (metadata, a route
// with a nameless point, a track of nameless points, extensions, comments), leaves everything
// but the waypoints as it was, and writes its points in the namespace of the file's <gpx>
// element; route points without a name stay in the route; every point such a file holds, south
// of the equator or on it, is listed, copied and saved.
#include "app/kml_wiring_fixture.h"
#include "foundation/position_text.h"
#include "instruments/nmea_parsers.h"
#include "instruments/windows/frm_gps_detail.h"
#include "kml/windows/frm_google_route_export.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "support/gpx_checks.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "menu_items.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

class OtherProgramFiles : public test::KmlWiringTest {};

using test::gpsbabelRows;

// The file without its waypoint elements (and the line each stood on), whatever their prefix.
QByteArray withoutWaypoints(const QByteArray& text)
{
    static const QRegularExpression wpt(QStringLiteral("\\n[ \\t]*<(?:[\\w.-]+:)?wpt\\b.*?</(?:[\\w.-]+:)?wpt>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(text).remove(wpt).toUtf8();
}

} // namespace

TEST_F(OtherProgramFiles, EveryWindowThatWritesAWaypointFileKeepsWhatItDoesNotRead)
{
    const QByteArray plotter = test::readFile(test::testDataFolder() + "/waypoints/other_program.gpx");
    ASSERT_FALSE(plotter.isEmpty());
    // The same export with every GPX element under a prefix (<g:gpx xmlns:g=...>, <g:wpt>).
    const QByteArray prefixed = test::readFile(test::testDataFolder() + "/waypoints/other_program_prefixed.gpx");
    ASSERT_FALSE(prefixed.isEmpty());
    const QString gpx11 = QStringLiteral("http://www.topografix.com/GPX/1/1");
    const QString plotterExtensions = QStringLiteral("http://example.org/harbourmaster/1");
    QByteArray fixture = plotter; // the file of the row that runs
    const QString current = parts.waypoints.currentWaypointFilePath();
    const QString destination = QDir(configWaypointFolder(Config)).filePath("Destination.gpx");
    const QString gurnard = QStringLiteral("Gurnard Ledge East C"); // the name as a list holds it

    // Opens the Waypoint Manager on the current file and runs `drive` in it.
    const auto manager = [this](const std::function<void(FrmWayEdit&)>& drive) {
        return [this, drive] {
            withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [&](QWidget* modal) {
                if (auto* w = qobject_cast<FrmWayEdit*>(modal)) {
                    drive(*w);
                    w->reject();
                }
            });
        };
    };
    const auto selectFirst = [](FrmWayEdit& w) {
        ASSERT_GE(w.List1->count(), 1);
        const QRect row = w.List1->visualItemRect(w.List1->item(0));
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, row.center()); // the point in the boxes
    };

    const struct Row {
        const char* window;
        QString file; // the file the window writes
        std::function<void()> run;
        QStringList names;   // the waypoints the file holds after
        const QByteArray* before = nullptr; // the file as the other program wrote it (the plotter's export)
    } rows[] = {
        {"Waypoint Manager: Add", current, manager([](FrmWayEdit& w) {
             test::retype(w.txtWayName, "NAB");
             test::retype(w.txtLat, "50.30.00N");
             test::retype(w.txtLong, "001.15.00W");
             QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
         }),
         {gurnard, "NAB"}},
        {"Waypoint Manager: Change Selected", current, manager([&](FrmWayEdit& w) {
             selectFirst(w);
             test::retype(w.txtLat, "50.45.00N");
             QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
         }),
         {gurnard}},
        {"Waypoint Manager: Delete Selected, the last point", current, manager([&](FrmWayEdit& w) {
             selectFirst(w);
             QTest::mouseClick(w.cmdDeleteSelected, Qt::LeftButton);
         }),
         {}},
        {"Mouse Input", current, [this] {
             withModals([&] { pane->waypoints()->showMouseInput(50.5f, -1.25f); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmMouseInput*>(modal)) {
                     test::retype(w->txtWaypointName, "NAB");
                     QTest::mouseClick(w->cmdOK, Qt::LeftButton);
                 }
             });
         },
         {gurnard, "NAB"}},
        {"chart: a point dragged, then Delete", current, [this] {
             ChartWaypoints* chart = pane->waypoints();
             chart->MoveWaypoint(0, 50.8f, -1.2f);
             chart->DeleteNearestWaypoint(50.8f, -1.2f);
             chart->LoadCurrentWaypoints();
         },
         {}},
        {"GPS monitor: Save Waypoint to Current File", current, [this] {
             auto* monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
             ASSERT_TRUE(monitor);
             test::runItemPastGreyedMenu(*window, "mnugpsdisplay", "the GPS monitor is offered while a GPS link runs; the test gives it the sentence itself");
             instruments::RmbFields rmb;
             ASSERT_TRUE(instruments::ParseRMBSentence("$GPRMB,A,0.66,L,003,NEEDLES,5039.77,N,00135.50,W,001.3,052.5,000.5,V", rmb));
             monitor->ShowWaypoint(rmb);
             QTest::mouseClick(monitor->Command1, Qt::LeftButton);
             monitor->hide();
         },
         {gurnard, "NEEDLES"}},
        {"Copy Between Files: the destination saved over itself", destination, [&, this] {
             ASSERT_TRUE(test::writeFile(destination, fixture));
             nextFile = destination;
             withModals([&] { test::chooseMenuItem(*window, "mnuwaycopy"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmWayPointCopy*>(modal)) {
                     QTest::mouseClick(w->cmdOpen, Qt::LeftButton);
                     w->List1->setCurrentRow(0);
                     QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
                     QTest::mouseClick(w->cmdSave, Qt::LeftButton);
                     QTest::mouseClick(w->cmdExit, Qt::LeftButton);
                 }
             });
         },
         {gurnard, gurnard}},
        {"Save Waypoints As: the current file", current, [&, this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuWaySave"); }, [&](QWidget* modal) {
                 if (auto* w = qobject_cast<FrmWaySave*>(modal)) {
                     test::retype(w->txtNewRouteName, QFileInfo(current).completeBaseName());
                     QTest::mouseClick(w->cmdOk, Qt::LeftButton);
                 }
             });
         },
         {gurnard}},
        {"Waypoint Manager: Add, then Change Selected, in a file whose elements carry a prefix", current,
         manager([&](FrmWayEdit& w) {
             test::retype(w.txtWayName, "NAB");
             test::retype(w.txtLat, "50.30.00N");
             test::retype(w.txtLong, "001.15.00W");
             QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
             selectFirst(w);
             test::retype(w.txtLat, "50.45.00N");
             QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
         }),
         {gurnard, "NAB"}, &prefixed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        fixture = row.before ? *row.before : plotter;
        ASSERT_TRUE(test::writeFile(current, fixture));
        ASSERT_TRUE(pane->waypoints()->LoadCurrentWaypoints());
        messages.clear();
        questions.clear();
        answer = true; // "Are you sure", "File exist - Overwrite?"
        row.run();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        for (const QString& q : questions)
            EXPECT_FALSE(q.contains("not read completely")) << q.toStdString();
        const QByteArray after = test::readFile(row.file);

        // By text: all but the waypoints as the other program wrote it; no point at 0,0.
        EXPECT_EQ(withoutWaypoints(after).toStdString(), withoutWaypoints(fixture).toStdString());
        EXPECT_FALSE(after.contains("\"0.000000000\"")) << after.toStdString();
        const GpxReadResult read = readGpxFile(row.file, waypointWindowReadOptions());
        EXPECT_TRUE(read.rewritable()) << read.detail.toStdString();
        QStringList names;
        for (const GpxPoint& p : read.points)
            names << p.Name;
        EXPECT_EQ(names, row.names);
        if (!row.names.isEmpty() && row.names[0] == gurnard) {
            const QByteArray name = row.before ? "g:name" : "name"; // the prefixed export's GPX prefix
            EXPECT_TRUE(after.contains("<" + name + ">Gurnard Ledge East Cardinal</" + name + ">"));
            EXPECT_TRUE(after.contains("<hp:colour>black-yellow-black</hp:colour>"));
        }

        // By a namespace-aware reader: every element, the new and changed points' too, in the
        // GPX namespace, but for the plotter's own extension elements.
        const std::vector<test::XmlElementSeen> elements = test::xmlElementsOf(after);
        ASSERT_FALSE(elements.empty()) << after.toStdString();
        int waypoints = 0;
        for (const test::XmlElementSeen& e : elements) {
            const bool extension = e.name == u"colour" || e.name == u"chart";
            EXPECT_EQ(e.namespaceUri.toStdString(), (extension ? plotterExtensions : gpx11).toStdString()) << e.name.toStdString() << " in " << e.parentName.toStdString();
            waypoints += e.name == u"wpt" && e.namespaceUri == gpx11;
        }
        EXPECT_EQ(waypoints, row.names.size());

        // By gpsbabel, when it is there: the track, the route and the waypoints (of the files
        // it reads: it knows GPX elements only without a prefix).
        if (const auto track = row.before ? std::nullopt : gpsbabelRows(row.file, "-t")) {
            EXPECT_EQ(track->size(), 2) << track->join("\n").toStdString();
            EXPECT_EQ(gpsbabelRows(row.file, "-r")->size(), 3);
            EXPECT_EQ(gpsbabelRows(row.file, "-w")->size(), row.names.size());
        }
    }
}

// A route of another program whose middle point has no name: both windows that read a route
// file keep all three points, the nameless one going by its number in the route.
TEST_F(OtherProgramFiles, RoutePointsWithoutANameStayInTheRoute)
{
    const QString path = routesFolderIn(folders->documents()) + "/Needles passage.gpx";
    ASSERT_TRUE(test::writeFile(path, "<?xml version=\"1.0\"?>\n"
                                      "<gpx version=\"1.1\" creator=\"Plotter\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                      "  <rte><name>Needles</name>\n"
                                      "    <rtept lat=\"50.766700\" lon=\"-1.303300\"><name>Cowes</name></rtept>\n"
                                      "    <rtept lat=\"50.700000\" lon=\"-1.450000\"><sym>Waypoint</sym></rtept>\n"
                                      "    <rtept lat=\"50.660000\" lon=\"-1.600000\"><name>Needles</name></rtept>\n"
                                      "  </rte>\n"
                                      "</gpx>\n"));
    const QStringList expected = {"Cowes", "WAYPT002", "Needles"};

    // Route > Load Existing Route.
    nextFile = path;
    withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
        if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
            QTRY_VERIFY(load->PointsRead);
            QTest::mouseClick(load->cmdOK, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(parts.routes.pointCount(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(parts.routes.point(k).Name, expected[k - 1]);
    EXPECT_EQ(FormatLatitude(parts.routes.point(2).Lat), QStringLiteral("50.42.00N"));

    // File > Google Earth Export > Route (From File), with no route loaded.
    parts.routes.ClearRoute();
    messages.clear();
    QStringList shown;
    withModals([&] { test::chooseMenuItem(*window, "mnuRouteExportGoogle"); }, [&](QWidget* w) {
        if (auto* e = qobject_cast<FrmGoogleRouteExport*>(w)) {
            clickItem(e->File1, "Needles passage.gpx");
            shown = e->paneRows();
            QTest::keyClicks(e->txtFileName, "Needles");
            QTest::mouseClick(e->Save, Qt::LeftButton);
            QTest::mouseClick(e->cmdExit, Qt::LeftButton);
        }
    });
    ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[1].contains("WAYPT002")) << shown[1].toStdString();
    QStringList placemarks;
    QList<int> lines;
    test::readBackKml(earth() + "/Needles.kml", placemarks, lines);
    EXPECT_EQ(lines, QList<int>{3});
    ASSERT_EQ(placemarks.size(), 4);
    EXPECT_TRUE(placemarks[2].startsWith("WAYPT002")) << placemarks[2].toStdString();
}

// A plotter's file of five marks, one off the Cape at 33.30.00S 018.30.00E and one on latitude
// 1: Copy Between Files lists all five in the source and, after ">>>>", in the destination;
// Copy puts the five on the clipboard and Save writes the five. The Cape can be chosen: its
// line shows it in the details and ">" sends it across.
TEST_F(OtherProgramFiles, CopyBetweenFilesListsEveryPointItHolds)
{
    const QString folder = waypointsFolderIn(folders->documents());
    ASSERT_TRUE(test::writeFile(folder + "/Passages.gpx",
                                "<?xml version=\"1.0\"?>\n"
                                "<gpx version=\"1.1\" creator=\"Plotter\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                "  <wpt lat=\"50.500000\" lon=\"-1.250000\"><name>NAB</name></wpt>\n"
                                "  <wpt lat=\"-33.500000\" lon=\"18.500000\"><name>Cape</name><desc>Good Hope</desc></wpt>\n"
                                "  <wpt lat=\"1.000000\" lon=\"5.000000\"><name>Guinea</name></wpt>\n"
                                "  <wpt lat=\"51.100000\" lon=\"1.350000\"><name>Dover</name></wpt>\n"
                                "  <wpt lat=\"50.966700\" lon=\"1.850000\"><name>Calais</name></wpt>\n"
                                "</gpx>\n"));
    QStringList clipboard;
    waypointsDialogs().clipboard = [&](const QString& text) { clipboard << text; };
    const QString saved = folder + "/Five.gpx";
    const QStringList five = {"NAB", "Cape", "Guinea", "Dover", "Calais"};
    const auto names = [](const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text().section(QLatin1Char(':'), 0, 0);
        return out;
    };
    const bool opened = inMenuWindow<FrmWayPointCopy>("mnuwaycopy", [&](FrmWayPointCopy& w) {
        clickItem(w.File1, "Passages.gpx");
        EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("5 Waypoints"));
        EXPECT_EQ(names(w.List1), five);

        // The Cape chosen, shown and sent across.
        clickItem(w.List1, w.List1->item(1)->text());
        EXPECT_EQ(w.txtWayName->text(), QStringLiteral("Cape"));
        EXPECT_EQ(w.txtLat->text(), QStringLiteral("33.30.00S"));
        EXPECT_EQ(w.txtLong->text(), QStringLiteral("018.30.00E"));
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        EXPECT_EQ(names(w.lstNewPoints), QStringList{"Cape"});
        clickItem(w.lstNewPoints, w.lstNewPoints->item(0)->text());
        QTest::mouseClick(w.cmdRemoveRoutePoint, Qt::LeftButton);
        ASSERT_EQ(w.lstNewPoints->count(), 0);

        // All five across, copied and saved.
        QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
        EXPECT_EQ(names(w.lstNewPoints), five);
        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        nextFile = saved;
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(clipboard.size(), 1);
    QStringList copied;
    for (const QString& line : clipboard[0].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        copied << line.section(QLatin1Char(','), 0, 0);
    EXPECT_EQ(copied, five) << clipboard[0].toStdString();
    EXPECT_TRUE(clipboard[0].contains("Cape,Good Hope,33.30.00S,018.30.00E")) << clipboard[0].toStdString();
    QStringList written;
    for (const GpxPoint& p : readGpxFile(saved, waypointWindowReadOptions()).points)
        written << p.Name;
    EXPECT_EQ(written, five);
}

// A plotter's file with a mark it gave no name and a mark whose latitude is past the pole: each
// window that reads a waypoint file, opened through its menu item, lists the sound mark and says
// which marks it left out, the nameless one by its line in the file. (The Waypoint Manager's
// item reads the file once more for the chart as the window closes, and says it again.)
TEST_F(OtherProgramFiles, MarksLeftOutOfAFileAreNamedNoneWithoutAWord)
{
    const QString current = parts.waypoints.currentWaypointFilePath();
    ASSERT_TRUE(test::writeFile(current, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<gpx version=\"1.1\" creator=\"Plotter\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                         "  <wpt lat=\"50.766700\" lon=\"-1.303300\"><name>Cowes</name></wpt>\n"
                                         "  <wpt lat=\"50.700000\" lon=\"-1.450000\"><ele>0.0</ele><sym>Flag, Blue</sym></wpt>\n"
                                         "  <wpt lat=\"91.000000\" lon=\"-1.600000\"><name>Beyond</name></wpt>\n"
                                         "</gpx>\n"));
    const QString leftOut = current + ":\nline 4, wpt without a name\n"
                                      "line 5, wpt \"Beyond\": lat \"91.000000\" is not a number from -90 to 90\n";
    const auto listed = [](const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text().section(QLatin1Char(':'), 0, 0).trimmed();
        return out;
    };
    QStringList shown; // the points the window lists
    const struct Row {
        const char* window;
        std::function<bool()> open;
    } rows[] = {
        {"Waypoint Manager", [&] { return inMenuWindow<FrmWayEdit>("mnuwayedit", [&](FrmWayEdit& w) { shown = listed(w.List1); }); }},
        {"Locate a Waypoint Mark",
         [&] { return inMenuWindow<FrmWayFileLocate>("mnuGoToWaypoint", [&](FrmWayFileLocate& w) { shown = listed(w.List1); }); }},
        {"Copy Between Files", [&] {
             return inMenuWindow<FrmWayPointCopy>("mnuwaycopy", [&](FrmWayPointCopy& w) {
                 clickItem(w.File1, QFileInfo(current).fileName());
                 shown = listed(w.List1);
             });
         }},
        {"the chart's waypoints, read again", [&] {
             pane->waypoints()->LoadCurrentWaypoints();
             shown.clear();
             for (const ChartPoint& p : pane->waypoints()->waypoints())
                 shown << p.name;
             return true;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        messages.clear();
        shown.clear();
        ASSERT_TRUE(row.open());
        EXPECT_EQ(shown, QStringList{"Cowes"});
        ASSERT_FALSE(messages.isEmpty());
        for (const QString& said : messages)
            EXPECT_TRUE(said.contains(leftOut)) << said.toStdString();
    }
}
