// The route-building windows follow the waypoint and route files they list, with no key or
// click: while one is open the file is written (in place, as a new file renamed over it, deleted
// and made anew, or by this program), and within about a second the window shows what a fresh
// start on the changed file shows, read as a person reads it. What the person did stays: a line
// chosen stays chosen by its name, search text typed stays, a route list holding points added
// and not saved is kept (and the change said), and a chosen point gone from the file is said.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "platform/file_follow.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_set_leg.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_way_points.h"
#include "waypoints/waypoint_service.h"

#include <QAction>
#include <QCheckBox>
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
namespace route_windows_follow {

using views_follow::seen;
using views_follow::clickLineNamed;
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

// A route file of the Routes folder: Varne taken out, Le Portel put at the end.
QByteArray routeGpx(const QByteArray& points) { return gpxOf("   <rte><name>Strait</name>\r\n" + points + "   </rte>\r\n"); }
const QByteArray kRoute = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("51.000000", "1.500000", "Varne", "rtept")
                                   + wpt("50.900000", "1.700000", "Boulogne", "rtept"));
const QByteArray kRouteChanged = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("50.900000", "1.700000", "Boulogne", "rtept")
                                          + wpt("50.730000", "1.590000", "Le Portel", "rtept"));

QString routePath() { return joinPath(routesFolderIn(documentsFolder()), QStringLiteral("Strait passage.gpx")); }
QString waypointFile() { return joinPath(configWaypointFolder(Config), gpxFileName(configWaypointFileName(Config))); }

// What the window says under its lists of a file that changed (one note under each list).
QString note(QWidget* window)
{
    QStringList said;
    for (QLabel* label : window->findChildren<QLabel*>(QStringLiteral("followNote")))
        if (label->isVisibleTo(window))
            said << label->text();
    return said.join(QLatin1Char('\n'));
}

class RouteWindowsFollow;

// A window listing a file's points: how it opens and which file it shows.
struct View {
    const char* name;
    // The main-menu item that opens the window, or none: `make` builds it (a window no command
    // of the menu opens).
    const char* item;
    std::function<std::unique_ptr<QWidget>(RouteWindowsFollow&)> make;
    std::function<QString()> file;
    QByteArray original;
    QByteArray changed;
    // Done in the window once it opened, before anything is read (the file chosen).
    std::function<void(RouteWindowsFollow&, QWidget*)> opened = {};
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
};

class RouteWindowsFollow : public test::SampleProgramTest {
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

// Route from Waypoints: the current waypoint file's points on the left, a route file loaded
// into the route list on the right.
std::unique_ptr<QWidget> makeRouteFromWaypoints(RouteWindowsFollow& t)
{
    return std::make_unique<FrmRouteWayPoints>(t.p().routes, configWaypointFolder(Config), configWaypointFileName(Config), &t.w());
}
FrmRouteWayPoints* routeFromWaypoints(QWidget* window) { return static_cast<FrmRouteWayPoints*>(window); }
void loadRouteFile(RouteWindowsFollow&, QWidget* window) { routeFromWaypoints(window)->mnuLoadRoute->trigger(); }

const View kWaypointsSource{"Route from Waypoints' waypoint list", nullptr, makeRouteFromWaypoints, waypointFile, kStrait,
                            kStraitChanged, loadRouteFile};
const View kWaypointsRoute{"Route from Waypoints' route list", nullptr, makeRouteFromWaypoints, routePath, kRoute, kRouteChanged,
                           loadRouteFile};

// The leg set-up windows: the waypoint list shown (Show Waypoint List ticked) and the current
// waypoint file clicked in the file list. "Single Leg Set-up" sorts its lines, "Leg Set-up" lists
// them as the file has them.
LegSetupContext legContext(RouteWindowsFollow& t)
{
    ProgramParts& parts = t.p();
    return LegSetupContext{parts.routes, parts.passage, parts.passageStreams, parts.programPassage, &parts.passageGps,
                           parts.programPassage.wind()};
}
std::unique_ptr<QWidget> makeLegSetup(RouteWindowsFollow& t) { return std::make_unique<FrmCalcCOG>(legContext(t), &t.w()); }
std::unique_ptr<QWidget> makeSingleLegSetup(RouteWindowsFollow& t)
{
    return std::make_unique<FrmSetLeg>(legContext(t), 0, &t.w());
}
LegSetupWindow* legSetup(QWidget* window) { return static_cast<LegSetupWindow*>(window); }
void showWaypointFile(RouteWindowsFollow&, QWidget* window)
{
    LegSetupWindow* leg = legSetup(window);
    if (!leg->chkShowWaypoints->isChecked())
        QTest::mouseClick(leg->chkShowWaypoints, Qt::LeftButton);
    ASSERT_TRUE(leg->waylist->isVisibleTo(window)) << "the waypoint list is not shown";
    const QString name = QFileInfo(waypointFile()).fileName();
    for (int row = 0; row < leg->fillist->count(); ++row)
        if (leg->fillist->item(row)->text() == name) {
            QTest::mouseClick(leg->fillist->viewport(), Qt::LeftButton, {},
                              leg->fillist->visualItemRect(leg->fillist->item(row)).center());
            return;
        }
    FAIL() << "no file " << name.toStdString() << " in the file list";
}

const View kLegSetup{"Leg Set-up's waypoint list", nullptr, makeLegSetup, waypointFile, kStrait, kStraitChanged,
                     showWaypointFile};
const View kSingleLegSetup{"Single Leg Set-up's waypoint list", nullptr, makeSingleLegSetup, waypointFile, kStrait,
                           kStraitChanged, showWaypointFile};

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const View*, const char*> views[] = {
        {&kWaypointsSource, "RouteFromWaypointsSource"},
        {&kWaypointsRoute, "RouteFromWaypointsRoute"},
        {&kLegSetup, "LegSetup"},
        {&kSingleLegSetup, "SingleLegSetup"},
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [view, viewName] : views)
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(viewName) + "_" + wayTag, view, way});

    // What the person did in the window stays.
    out.push_back({"RouteFromWaypointsSource_ChosenLineKeptByName", &kWaypointsSource, Way::RenamedOver,
                   [](QWidget* w) { clickLineNamed(routeFromWaypoints(w)->List1, QStringLiteral("CHARLIE")); }});
    out.push_back({"RouteFromWaypointsSource_SearchTextKept", &kWaypointsSource, Way::InPlace,
                   [](QWidget* w) { test::retype(routeFromWaypoints(w)->txtSearch, QStringLiteral("DEL")); }});
    out.push_back({"RouteFromWaypointsSource_ChosenPointGoneSaid", &kWaypointsSource, Way::InPlace,
                   [](QWidget* w) { clickLineNamed(routeFromWaypoints(w)->List1, QStringLiteral("ALPHA")); }, After::Gone,
                   "ALPHA"});
    out.push_back({"RouteFromWaypointsRoute_ChosenLineKeptByName", &kWaypointsRoute, Way::RenamedOver,
                   [](QWidget* w) { clickLineNamed(routeFromWaypoints(w)->lstNewPoints, QStringLiteral("Boulogne")); }});
    out.push_back({"RouteFromWaypointsRoute_ChosenPointGoneSaid", &kWaypointsRoute, Way::InPlace,
                   [](QWidget* w) { clickLineNamed(routeFromWaypoints(w)->lstNewPoints, QStringLiteral("Varne")); },
                   After::Gone, "Varne"});
    out.push_back({"RouteFromWaypointsRoute_UnsavedRouteKept", &kWaypointsRoute, Way::InPlace,
                   [](QWidget* w) {
                       // The first mark of the current waypoint file added to the route.
                       QListWidget* marks = routeFromWaypoints(w)->List1;
                       ASSERT_GT(marks->count(), 0) << "the waypoint list is empty";
                       QTest::mouseClick(marks->viewport(), Qt::LeftButton, {}, marks->visualItemRect(marks->item(0)).center());
                       QTest::mouseClick(routeFromWaypoints(w)->cmdAdd, Qt::LeftButton);
                   },
                   After::Kept});
    for (const auto& [view, viewName] : {std::pair{&kLegSetup, "LegSetup"}, std::pair{&kSingleLegSetup, "SingleLegSetup"}}) {
        out.push_back({std::string(viewName) + "_ChosenLineKeptByName", view, Way::RenamedOver,
                       [](QWidget* w) { clickLineNamed(legSetup(w)->waylist, QStringLiteral("CHARLIE")); }});
        out.push_back({std::string(viewName) + "_ChosenPointGoneSaid", view, Way::InPlace,
                       [](QWidget* w) { clickLineNamed(legSetup(w)->waylist, QStringLiteral("ALPHA")); }, After::Gone, "ALPHA"});
        out.push_back({std::string(viewName) + "_TypedStartKept", view, Way::ThisProgram, [](QWidget* w) {
                           clickLineNamed(legSetup(w)->waylist, QStringLiteral("DELTA"));
                           test::retype(legSetup(w)->txtstartlat, QStringLiteral("50.55.00N"));
                       }});
    }
    return out;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.view->name << ", " << wayName(row.way); }

class RouteWindowsUnderChangingFiles : public RouteWindowsFollow, public ::testing::WithParamInterface<Row> {};

} // namespace route_windows_follow

using route_windows_follow::RouteWindowsUnderChangingFiles;

TEST_P(RouteWindowsUnderChangingFiles, TheWindowShowsTheFileAsItNowStandsWithinASecond)
{
    const route_windows_follow::Row& row = GetParam();
    const route_windows_follow::View& v = *row.view;
    SCOPED_TRACE(std::string(v.name) + ", " + route_windows_follow::wayName(row.way));

    // What a fresh start shows on the changed file (the person's step taken there too; a chosen
    // point the file lost cannot be chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.changed));
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        if (row.act && row.after == route_windows_follow::After::Fresh)
            row.act(window);
        fresh = route_windows_follow::seen(window);
    }));

    // The program running with the window open while the file changes under it.
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.original));
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        if (row.act)
            row.act(window);
        const QStringList before = route_windows_follow::seen(window);
        ASSERT_NE(before, fresh) << "the change does not show in " << v.name;
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        const QStringList expected = row.after == route_windows_follow::After::Kept ? before : fresh;
        auto settled = [&] {
            if (route_windows_follow::seen(window) != expected)
                return false;
            if (row.after == route_windows_follow::After::Gone)
                return route_windows_follow::note(window).contains(QString::fromLatin1(row.gone));
            if (row.after == route_windows_follow::After::Kept)
                return !route_windows_follow::note(window).isEmpty();
            return true;
        };
        views_follow::waitUntil(settled);
        const QStringList shown = route_windows_follow::seen(window);
        EXPECT_EQ(shown, expected) << (shown == before ? "the window still shows the file as it was"
                                                       : "the window shows neither the file as it was nor as it is")
                                   << "\n  shows:\n    " << route_windows_follow::lines(shown) << "\n  expected:\n    "
                                   << route_windows_follow::lines(expected) << "\n  said: " << said();
        if (row.after == route_windows_follow::After::Gone) {
            EXPECT_TRUE(route_windows_follow::note(window).contains(QString::fromLatin1(row.gone)))
                << "the chosen point gone from the file is not said; the window's note: \""
                << route_windows_follow::note(window).toStdString() << "\"";
        }
        if (row.after == route_windows_follow::After::Kept) {
            EXPECT_FALSE(route_windows_follow::note(window).isEmpty())
                << "the file's change under a list holding unsaved changes is not said";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(RouteWindows, RouteWindowsUnderChangingFiles, ::testing::ValuesIn(route_windows_follow::rows()),
                         [](const ::testing::TestParamInfo<route_windows_follow::Row>& info) { return info.param.test; });
