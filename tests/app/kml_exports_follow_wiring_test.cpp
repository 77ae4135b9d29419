// The Google Earth route and waypoint exports show the points of the GPX file chosen in their
// list, and follow that file with no key or click: while the window is open the file is written
// (in place, as a new file renamed over it, deleted and made anew, or by this program), and
// within about a second the window shows what a fresh start on the changed file shows, read as
// a person reads it. What the person did stays: a point chosen in the pane stays chosen by its
// name, the name and comments typed stay, and a chosen point gone from the file is said in the
// window.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "kml/windows/frm_google_route_export.h"
#include "kml/windows/frm_google_way_pt_export.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "waypoints/sample_waypoint_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace kml_exports_follow {

using views_follow::seen;
using views_follow::note;
using views_follow::lines;
using views_follow::Way;
using views_follow::wayName;
using views_follow::writeChanged;

QByteArray gpxOf(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
           + body + "</gpx>\r\n";
}

QByteArray wpt(const char* lat, const char* lon, const char* name, const char* kind = "wpt")
{
    return QByteArray("   <") + kind + " lat=\"" + lat + "\" lon=\"" + lon + "\"><name>" + name + "</name></" + kind + ">\r\n";
}

// A waypoint file of the Waypoints folder: four marks in the strait; then another program took
// ALPHA out and put ECHO at the end.
const QByteArray kStrait = gpxOf(wpt("51.050000", "1.450000", "ALPHA") + wpt("51.000000", "1.400000", "BRAVO")
                                 + wpt("50.950000", "1.350000", "CHARLIE") + wpt("50.900000", "1.300000", "DELTA"));
const QByteArray kStraitChanged = gpxOf(wpt("51.000000", "1.400000", "BRAVO") + wpt("50.950000", "1.350000", "CHARLIE")
                                        + wpt("50.900000", "1.300000", "DELTA") + wpt("50.850000", "1.250000", "ECHO"));

// A route file of the Routes folder: Varne taken out, Le Portel put at the end.
QByteArray routeGpx(const QByteArray& points) { return gpxOf("   <rte><name>Strait</name>\r\n" + points + "   </rte>\r\n"); }
const QByteArray kRoute = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("51.000000", "1.500000", "Varne", "rtept")
                                   + wpt("50.900000", "1.700000", "Boulogne", "rtept"));
const QByteArray kRouteChanged = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("50.900000", "1.700000", "Boulogne", "rtept")
                                          + wpt("50.730000", "1.590000", "Le Portel", "rtept"));

const char* const kRouteFile = "Strait passage.gpx";
const char* const kMarksFile = "Strait marks.gpx";

// A line of the points pane clicked, found by the point name it ends with ("lat,lon : name").
void clickPointNamed(QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().endsWith(QStringLiteral(" : ") + name)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    ADD_FAILURE() << "no point " << name.toStdString() << " in the pane";
}

// An export window and the file it shows.
struct View {
    const char* name;
    const char* item; // the main-menu item that opens it
    std::function<QString()> file;
    QByteArray original;
    QByteArray changed;
    const char* kept;  // a point whose line moves with the change
    const char* gone;  // a point the change takes out
};

QString routePath() { return joinPath(routesFolderIn(documentsFolder()), QString::fromLatin1(kRouteFile)); }
QString marksPath() { return joinPath(waypointsFolderIn(documentsFolder()), QString::fromLatin1(kMarksFile)); }

const View kRouteExport{"Export Route to Google Earth File", "mnuRouteExportGoogle", routePath, kRoute, kRouteChanged,
                        "Boulogne", "Varne"};
const View kWaypointExport{"Export Waypoints to Google Earth File", "mnuWayPtsToGoogle", marksPath, kStrait,
                           kStraitChanged, "CHARLIE", "ALPHA"};

// What the person did in the window before the change.
enum class Person {
    Nothing,   // the file as a fresh start shows it
    ChoseLine, // a point chosen whose line moves: chosen again by its name
    Typed,     // a file name and comments typed: they stay as typed
    ChoseGone, // a point chosen that the file lost: nothing chosen, and the window says so
};

struct Row {
    std::string test;
    const View* view;
    Way way;
    Person person = Person::Nothing;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.view->name << ", " << wayName(row.way); }

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const View*, const char*> views[] = {{&kRouteExport, "RouteExport"}, {&kWaypointExport, "WaypointExport"}};
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [view, viewName] : views) {
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(viewName) + "_" + wayTag, view, way});
        out.push_back({std::string(viewName) + "_ChosenLineKeptByName", view, Way::RenamedOver, Person::ChoseLine});
        out.push_back({std::string(viewName) + "_TypedTextKept", view, Way::InPlace, Person::Typed});
        out.push_back({std::string(viewName) + "_ChosenPointGoneSaid", view, Way::InPlace, Person::ChoseGone});
    }
    return out;
}

class KmlExportsFollowFiles : public test::SampleProgramTest, public ::testing::WithParamInterface<Row> {
public:
    // The program started with the view's file holding `bytes`.
    void startOn(const View& v, const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(v.file(), bytes)) << v.file().toStdString();
        ASSERT_NO_FATAL_FAILURE(startAgain());
    }

    // Opens the window, chooses the view's file in its list and runs `inside` with it open.
    void inView(const View& v, const std::function<void(GoogleExportWindow*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), QString::fromLatin1(v.item)); }, [&](QWidget* shown) {
            if (!opened) {
                opened = true;
                auto* window = qobject_cast<GoogleExportWindow*>(shown);
                if (!window)
                    ADD_FAILURE() << v.item << " opened no export window";
                else if (!window->chooseFile(QFileInfo(v.file()).fileName()))
                    ADD_FAILURE() << v.file().toStdString() << " is not listed in " << v.name;
                else
                    inside(window);
            }
            if (shown->isVisible())
                shut(shown);
        });
        ASSERT_TRUE(opened) << v.item;
    }

    static void act(const View& v, Person person, GoogleExportWindow* window)
    {
        switch (person) {
        case Person::Nothing:
            break;
        case Person::ChoseLine:
            clickPointNamed(window->List1, QString::fromLatin1(v.kept));
            break;
        case Person::ChoseGone:
            clickPointNamed(window->List1, QString::fromLatin1(v.gone));
            break;
        case Person::Typed:
            test::retype(window->txtFileName, QStringLiteral("Strait crossing"));
            test::retype(window->txtDescription, QStringLiteral("Dover to Boulogne, neaps"));
            break;
        }
    }

    void change(const View& v, Way way)
    {
        const QString path = v.file();
        const QByteArray& bytes = v.changed;
        writeChanged(path, bytes, way);
    }
};

} // namespace kml_exports_follow

using kml_exports_follow::KmlExportsFollowFiles;

TEST_P(KmlExportsFollowFiles, ThePaneShowsTheChosenFileAsItNowStandsWithinASecond)
{
    const kml_exports_follow::Row& row = GetParam();
    const kml_exports_follow::View& v = *row.view;
    SCOPED_TRACE(std::string(v.name) + ", " + kml_exports_follow::wayName(row.way));

    // What a fresh start shows on the changed file (the person's step taken there too; a point
    // the file lost cannot be chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.changed));
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](GoogleExportWindow* window) {
        if (row.person != kml_exports_follow::Person::ChoseGone)
            act(v, row.person, window);
        fresh = kml_exports_follow::seen(window);
    }));
    ASSERT_FALSE(fresh.isEmpty());

    // The program running with the window open while the file changes under it.
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.original));
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](GoogleExportWindow* window) {
        act(v, row.person, window);
        const QStringList before = kml_exports_follow::seen(window);
        ASSERT_NE(before, fresh) << "the change does not show in " << v.name;
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        auto settled = [&] {
            if (kml_exports_follow::seen(window) != fresh)
                return false;
            return row.person != kml_exports_follow::Person::ChoseGone
                   || kml_exports_follow::note(window).contains(QString::fromLatin1(v.gone));
        };
        views_follow::waitUntil(settled);
        const QStringList shown = kml_exports_follow::seen(window);
        EXPECT_EQ(shown, fresh) << (shown == before ? "the window still shows the file as it was"
                                                    : "the window shows neither the file as it was nor as it is")
                                << "\n  shows:\n    " << kml_exports_follow::lines(shown) << "\n  expected:\n    "
                                << kml_exports_follow::lines(fresh) << "\n  said: " << said();
        if (row.person == kml_exports_follow::Person::ChoseGone) {
            EXPECT_TRUE(kml_exports_follow::note(window).contains(QString::fromLatin1(v.gone)))
                << "the chosen point gone from the file is not said; the window's note: \""
                << kml_exports_follow::note(window).toStdString() << "\"";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(Exports, KmlExportsFollowFiles, ::testing::ValuesIn(kml_exports_follow::rows()),
                         [](const ::testing::TestParamInfo<kml_exports_follow::Row>& info) { return info.param.test; });
