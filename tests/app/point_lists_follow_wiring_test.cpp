// The windows that list the points of a waypoint or route file follow that file with no key or
// click: while one is open the file is written (in place, as a new file renamed over it, deleted
// and made anew, or by this program), and within about a second the window shows what a fresh
// start on the changed file shows, read as a person reads it. What the person did stays: a line
// chosen stays chosen by its name, text typed and not applied stays, a route or list holding
// their unsaved changes is kept (and the change said), and a chosen point gone from the file is
// said in the window.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_edit.h"
#include "waypoints/waypoint_service.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace point_lists_follow {

using views_follow::seen;
using views_follow::clickLineNamed;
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

// The waypoint file: four marks in the strait; then another program took ALPHA out and put
// ECHO at the end.
const QByteArray kStrait = gpxOf(wpt("51.050000", "1.450000", "ALPHA") + wpt("51.000000", "1.400000", "BRAVO")
                                 + wpt("50.950000", "1.350000", "CHARLIE") + wpt("50.900000", "1.300000", "DELTA"));
const QByteArray kStraitChanged = gpxOf(wpt("51.000000", "1.400000", "BRAVO") + wpt("50.950000", "1.350000", "CHARLIE")
                                        + wpt("50.900000", "1.300000", "DELTA") + wpt("50.850000", "1.250000", "ECHO"));

// Another program gave CHARLIE a description; the other marks as they were.
const QByteArray kStraitCharlieDescribed =
    gpxOf(wpt("51.050000", "1.450000", "ALPHA") + wpt("51.000000", "1.400000", "BRAVO")
          + "   <wpt lat=\"50.950000\" lon=\"1.350000\"><name>CHARLIE</name><desc>Varne east cardinal</desc></wpt>\r\n"
          + wpt("50.900000", "1.300000", "DELTA"));

// A route file of the Routes folder: Varne taken out, Le Portel put at the end.
QByteArray routeGpx(const QByteArray& points) { return gpxOf("   <rte><name>Strait</name>\r\n" + points + "   </rte>\r\n"); }
const QByteArray kRoute = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("51.000000", "1.500000", "Varne", "rtept")
                                   + wpt("50.900000", "1.700000", "Boulogne", "rtept"));
const QByteArray kRouteChanged = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("50.900000", "1.700000", "Boulogne", "rtept")
                                          + wpt("50.730000", "1.590000", "Le Portel", "rtept"));

QString routePath() { return joinPath(routesFolderIn(documentsFolder()), QStringLiteral("Strait passage.gpx")); }
QString waypointFile() { return joinPath(configWaypointFolder(Config), gpxFileName(configWaypointFileName(Config))); }

class PointListsFollow;

// A window listing a file's points: how it opens and which file it shows.
struct View {
    const char* name;
    // The main-menu item that opens the window, or none: `make` builds it (a window no command
    // of the menu opens).
    const char* item;
    std::function<std::unique_ptr<QWidget>(PointListsFollow&)> make;
    std::function<QString()> file;
    QByteArray original;
    QByteArray changed;
    // Done in the window once it opened, before anything is read (the file chosen).
    std::function<void(PointListsFollow&, QWidget*)> opened = {};
};

// What the window shows after the change, given the person's step.
enum class After {
    Fresh, // what a fresh start on the changed file shows after the same step
    Gone,  // a fresh start's list with nothing chosen, and the chosen point named in the note
    Kept,  // the window as it was before the change (the person's unsaved list), the change said
};

struct Row {
    std::string test;
    const View* view;
    Way way;
    std::function<void(QWidget*)> act = {};
    After after = After::Fresh;
    const char* gone = ""; // the chosen point's name, for After::Gone
    const char* stays = ""; // a chosen point the file still holds, changed: never said to be gone
};

class PointListsFollow : public test::SampleProgramTest {
public:
    void startOn(const View& v, const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(v.file(), bytes)) << v.file().toStdString();
        ASSERT_NO_FATAL_FAILURE(startAgain());
        ASSERT_TRUE(test::writeFile(routePath(), v.file() == routePath() ? bytes : kRoute));
        nextFile = routePath();
    }

    // Opens the window and runs `inside` with it open.
    void inView(const View& v, const std::function<void(QWidget*)>& inside)
    {
        if (v.make) {
            std::unique_ptr<QWidget> window = v.make(*this);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            if (v.opened)
                v.opened(*this, window.get());
            inside(window.get());
            return;
        }
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), QString::fromLatin1(v.item)); }, [&](QWidget* shown) {
            if (!opened) {
                opened = true;
                if (v.opened)
                    v.opened(*this, shown);
                inside(shown);
            }
            if (shown->isVisible())
                shut(shown);
        });
        ASSERT_TRUE(opened) << v.item;
    }

    void change(const View& v, Way way)
    {
        const QString path = v.file();
        const QByteArray& bytes = v.changed;
        writeChanged(path, bytes, way);
    }
};

// Edit Route: the current waypoint file on the left, a route file opened on the right.
std::unique_ptr<QWidget> makeRouteEditor(PointListsFollow& t)
{
    return std::make_unique<FrmRouteEdit>(t.p().routes, configWaypointFolder(Config), configWaypointFileName(Config), &t.w());
}
void openRouteFile(PointListsFollow&, QWidget* window)
{
    static_cast<FrmRouteEdit*>(window)->mnuOpenRoute->trigger();
}
FrmRouteEdit* routeEditor(QWidget* window) { return static_cast<FrmRouteEdit*>(window); }

const View kEditRouteWaypoints{"Edit Route's waypoint list", nullptr, makeRouteEditor, waypointFile, kStrait, kStraitChanged,
                               openRouteFile};
const View kEditRouteWaypointsDescribed{"Edit Route's waypoint list, CHARLIE described", nullptr, makeRouteEditor,
                                        waypointFile, kStrait, kStraitCharlieDescribed, openRouteFile};
const View kEditRouteRoute{"Edit Route's route list", nullptr, makeRouteEditor, routePath, kRoute, kRouteChanged, openRouteFile};

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const View*, const char*> views[] = {
        {&kEditRouteWaypoints, "EditRouteWaypoints"},
        {&kEditRouteRoute, "EditRouteRoute"},
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [view, viewName] : views)
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(viewName) + "_" + wayTag, view, way});

    // What the person did in the window stays.
    out.push_back({"EditRouteWaypoints_ChosenLineKeptByName", &kEditRouteWaypoints, Way::RenamedOver,
                   [](QWidget* w) { clickLineNamed(routeEditor(w)->List1, QStringLiteral("CHARLIE")); }});
    out.push_back({"EditRouteWaypoints_ChosenPointDescribedStaysChosen", &kEditRouteWaypointsDescribed, Way::InPlace,
                   [](QWidget* w) { clickLineNamed(routeEditor(w)->List1, QStringLiteral("CHARLIE")); }, After::Fresh, "",
                   "CHARLIE"});
    out.push_back({"EditRouteWaypoints_ChosenPointGoneSaid", &kEditRouteWaypoints, Way::InPlace,
                   [](QWidget* w) { clickLineNamed(routeEditor(w)->List1, QStringLiteral("ALPHA")); }, After::Gone, "ALPHA"});
    out.push_back({"EditRouteWaypoints_UnsavedListKept", &kEditRouteWaypoints, Way::InPlace,
                   [](QWidget* w) {
                       clickLineNamed(routeEditor(w)->List1, QStringLiteral("BRAVO"));
                       routeEditor(w)->mnuDelete->trigger();
                   },
                   After::Kept});
    out.push_back({"EditRouteRoute_ChosenLineAndTypedNameKept", &kEditRouteRoute, Way::InPlace, [](QWidget* w) {
                       clickLineNamed(routeEditor(w)->lstRoutePoints, QStringLiteral("Boulogne"));
                       test::retype(routeEditor(w)->txtWayName, QStringLiteral("Boulogne Harbour"));
                   }});
    out.push_back({"EditRouteRoute_ChosenPointGoneSaid", &kEditRouteRoute, Way::RenamedOver,
                   [](QWidget* w) { clickLineNamed(routeEditor(w)->lstRoutePoints, QStringLiteral("Varne")); }, After::Gone,
                   "Varne"});
    out.push_back({"EditRouteRoute_UnsavedRouteKept", &kEditRouteRoute, Way::InPlace,
                   [](QWidget* w) {
                       clickLineNamed(routeEditor(w)->lstRoutePoints, QStringLiteral("Dover"));
                       QTest::mouseClick(routeEditor(w)->cmdRemove, Qt::LeftButton);
                   },
                   After::Kept});
    return out;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.view->name << ", " << wayName(row.way); }

class PointListsUnderChangingFiles : public PointListsFollow, public ::testing::WithParamInterface<Row> {};

} // namespace point_lists_follow

using point_lists_follow::After;
using point_lists_follow::PointListsUnderChangingFiles;

TEST_P(PointListsUnderChangingFiles, TheWindowShowsTheFileAsItNowStandsWithinASecond)
{
    const point_lists_follow::Row& row = GetParam();
    const point_lists_follow::View& v = *row.view;
    SCOPED_TRACE(std::string(v.name) + ", " + point_lists_follow::wayName(row.way));

    // What a fresh start shows on the changed file (the person's step taken there too; a chosen
    // point the file lost cannot be chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.changed));
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        if (row.act && row.after == After::Fresh)
            row.act(window);
        fresh = point_lists_follow::seen(window);
    }));

    // The program running with the window open while the file changes under it.
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.original));
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        if (row.act)
            row.act(window);
        const QStringList before = point_lists_follow::seen(window);
        ASSERT_NE(before, fresh) << "the change does not show in " << v.name;
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        const QStringList expected = row.after == After::Kept ? before : fresh;
        auto settled = [&] {
            if (point_lists_follow::seen(window) != expected)
                return false;
            if (row.after == After::Gone)
                return point_lists_follow::note(window).contains(QString::fromLatin1(row.gone));
            if (row.after == After::Kept)
                return !point_lists_follow::note(window).isEmpty();
            return true;
        };
        views_follow::waitUntil(settled);
        const QStringList shown = point_lists_follow::seen(window);
        EXPECT_EQ(shown, expected) << (shown == before ? "the window still shows the file as it was"
                                                       : "the window shows neither the file as it was nor as it is")
                                   << "\n  shows:\n    " << point_lists_follow::lines(shown) << "\n  expected:\n    "
                                   << point_lists_follow::lines(expected) << "\n  said: " << said();
        if (row.after == After::Gone) {
            EXPECT_TRUE(point_lists_follow::note(window).contains(QString::fromLatin1(row.gone)))
                << "the chosen point gone from the file is not said; the window's note: \""
                << point_lists_follow::note(window).toStdString() << "\"";
        }
        if (*row.stays) {
            EXPECT_FALSE(point_lists_follow::note(window).contains(QString::fromLatin1(row.stays)))
                << "the chosen point, still in the file with a new position or description, is said to be gone: \""
                << point_lists_follow::note(window).toStdString() << "\"";
        }
        if (row.after == After::Kept) {
            EXPECT_FALSE(point_lists_follow::note(window).isEmpty())
                << "the file's change under a list holding unsaved changes is not said";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(PointLists, PointListsUnderChangingFiles, ::testing::ValuesIn(point_lists_follow::rows()),
                         [](const ::testing::TestParamInfo<point_lists_follow::Row>& info) { return info.param.test; });
