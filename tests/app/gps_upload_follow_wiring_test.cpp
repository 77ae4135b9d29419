// The GPS upload windows list the points of the file chosen in them, and the list follows that
// file with no key or click: written in place, renamed over, deleted and made anew by another
// program, or written by this program, the list shows within about a second what the window
// opened afresh on the changed file shows. The line chosen stays chosen by its point, a chosen
// point the file lost is said under the list, and the route name typed stays as typed.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "foundation/config.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "pty_pair.h"
#include "routes/route_files.h"
#include "waypoints/legacy_files.h"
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
namespace gps_upload_follow {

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

// A waypoint file of four marks in the strait; then another program took ALPHA out and put ECHO
// at the end.
const QByteArray kMarks = gpxOf(wpt("51.050000", "1.450000", "ALPHA") + wpt("51.000000", "1.400000", "BRAVO")
                                + wpt("50.950000", "1.350000", "CHARLIE") + wpt("50.900000", "1.300000", "DELTA"));
const QByteArray kMarksChanged = gpxOf(wpt("51.000000", "1.400000", "BRAVO") + wpt("50.950000", "1.350000", "CHARLIE")
                                       + wpt("50.900000", "1.300000", "DELTA") + wpt("50.850000", "1.250000", "ECHO"));

// A route file: Varne dropped, Le Portel added.
QByteArray routeGpx(const QByteArray& points) { return gpxOf("   <rte><name>Strait</name>\r\n" + points + "   </rte>\r\n"); }
const QByteArray kRoute = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("51.000000", "1.500000", "Varne", "rtept")
                                   + wpt("50.900000", "1.700000", "Boulogne", "rtept"));
const QByteArray kRouteChanged = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept")
                                          + wpt("50.900000", "1.700000", "Boulogne", "rtept")
                                          + wpt("50.730000", "1.590000", "Le Portel", "rtept"));

// The same passage in an older route file.
QByteArray legacyRoute(const std::vector<LegacyRoutePointRecord>& points)
{
    QByteArray bytes;
    for (const LegacyRoutePointRecord& p : points)
        bytes += packLegacyRoutePoint(p);
    return bytes;
}
QByteArray legacyRouteOriginal()
{
    return legacyRoute({{QStringLiteral("Dover"), 51.1f, 1.35f, 6}, {QStringLiteral("Varne"), 51.0f, 1.5f, 6},
                        {QStringLiteral("Boulogne"), 50.9f, 1.7f, 6}});
}
QByteArray legacyRouteChanged()
{
    return legacyRoute({{QStringLiteral("Dover"), 51.1f, 1.35f, 6}, {QStringLiteral("Boulogne"), 50.9f, 1.7f, 6},
                        {QStringLiteral("Le Portel"), 50.73f, 1.59f, 6}});
}

QString marksPath() { return joinPath(waypointsFolderIn(documentsFolder()), QStringLiteral("Strait marks.gpx")); }
QString routeGpxPath() { return joinPath(routesFolderIn(documentsFolder()), QStringLiteral("Strait passage.gpx")); }
QString routeRtePath() { return joinPath(routesFolderIn(documentsFolder()), QStringLiteral("Strait passage.rte")); }

// A line of a list clicked, found by a text it holds (a file name, a point's name).
void clickLine(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().contains(text)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    ADD_FAILURE() << "no line holding " << text.toStdString();
}

// An upload window and the file it lists: the menu item that opens it, the list the file is
// clicked in, the file and its bytes before and after the change.
struct Window {
    const char* name;
    const char* item;
    const char* fileList; // objectName of the list the file is chosen in
    std::function<QString()> file;
    std::function<QByteArray()> original;
    std::function<QByteArray()> changed;
};

enum class Person {
    Nothing,   // the file as a fresh start shows it
    ChoseLine, // CHARLIE chosen: chosen again by its point, wherever its line went
    ChoseGone, // ALPHA chosen, and the file lost it: nothing chosen, and the window says so
    Typed,     // a route name typed: it stays as typed
};

struct Row {
    std::string test;
    const Window* window;
    Way way;
    Person person = Person::Nothing;
};

const Window kWaypointFile{"Upload Waypoints from a waypoint file", "mnugpswaypointupload", "File1", marksPath,
                           [] { return kMarks; }, [] { return kMarksChanged; }};
const Window kRouteGpx{"Upload Waypoints from a route file", "mnurtegpsupload", "File1", routeGpxPath,
                       [] { return kRoute; }, [] { return kRouteChanged; }};
const Window kRouteRte{"Upload Waypoints from an older route file", "mnurtegpsupload", "rtelist", routeRtePath,
                       legacyRouteOriginal, legacyRouteChanged};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.window->name << ", " << wayName(row.way);
}

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const Window*, const char*> windows[] = {
        {&kWaypointFile, "WaypointFile"}, {&kRouteGpx, "RouteFile"}, {&kRouteRte, "OlderRouteFile"}};
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [window, windowName] : windows)
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(windowName) + "_" + wayTag, window, way});
    out.push_back({"WaypointFile_ChosenLineKeptByPoint", &kWaypointFile, Way::RenamedOver, Person::ChoseLine});
    out.push_back({"WaypointFile_ChosenPointGoneSaid", &kWaypointFile, Way::InPlace, Person::ChoseGone});
    out.push_back({"OlderRouteFile_RouteNameTypedKept", &kRouteRte, Way::InPlace, Person::Typed});
    return out;
}

class GpsUploadUnderChangingFiles : public test::SampleProgramTest, public ::testing::WithParamInterface<Row> {
public:
    // The file as the row starts it, and the program started on it with a GPS set linked (the
    // upload windows are offered only then).
    void startOn(const Window& v, const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(v.file(), bytes)) << v.file().toStdString();
        ASSERT_NO_FATAL_FAILURE(startAgain());
        ASSERT_TRUE(m_gpsSet.ready()) << "no pseudo-terminal for the GPS set";
        p().serial.setPortPath(4, m_gpsSet.link);
        Config.GPSPortIndex = 4;
        Config.GPSBaudCode = 4;
        bool asked = false;
        withModals([&] { test::chooseMenuItem(w(), QStringLiteral("mnuGPSattach")); }, [&](QWidget* shown) {
            if (auto* log = qobject_cast<instruments::FrmGPSLog*>(shown); log && !asked) {
                asked = true;
                log->txtFileName->setText(QStringLiteral("Upload"));
                QTest::mouseClick(log->cmdOk, Qt::LeftButton);
            }
            if (shown->isVisible())
                shut(shown);
        });
        ASSERT_TRUE(w().GpsOn()) << "the GPS set is not linked: " << said();
    }

    // Opens the window, clicks the file in it and runs `inside` with it open.
    void inWindow(const Window& v, const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), QString::fromLatin1(v.item)); }, [&](QWidget* shown) {
            if (!opened && qobject_cast<instruments::GpsUploadWindow*>(shown)) {
                opened = true;
                auto* files = shown->findChild<QListWidget*>(QString::fromLatin1(v.fileList));
                if (!files) {
                    ADD_FAILURE() << "no list " << v.fileList;
                    return;
                }
                clickLine(files, QFileInfo(v.file()).fileName());
                inside(shown);
            }
            if (shown->isVisible())
                shut(shown);
        });
        ASSERT_TRUE(opened) << v.item;
    }

    static void act(Person person, QWidget* window)
    {
        auto* points = window->findChild<QListWidget*>(QStringLiteral("List1"));
        switch (person) {
        case Person::Nothing:
            break;
        case Person::ChoseLine:
            clickLine(points, QStringLiteral("CHARLIE"));
            break;
        case Person::ChoseGone:
            clickLine(points, QStringLiteral("ALPHA"));
            break;
        case Person::Typed:
            if (auto* name = window->findChild<QLineEdit*>(QStringLiteral("txtRouteName")))
                test::retype(name, QStringLiteral("Strait"));
            else
                ADD_FAILURE() << "no route name box";
            break;
        }
    }

    void change(const Window& v, Way way)
    {
        const QString path = v.file();
        const QByteArray bytes = v.changed();
        writeChanged(path, bytes, way);
    }

private:
    instruments::test::PtyPair m_gpsSet{QStringLiteral("gps")};
};

} // namespace gps_upload_follow

using gps_upload_follow::GpsUploadUnderChangingFiles;

TEST_P(GpsUploadUnderChangingFiles, TheListShowsTheChosenFileAsItNowStandsWithinASecond)
{
    namespace g = gps_upload_follow;
    const g::Row& row = GetParam();
    const g::Window& v = *row.window;
    SCOPED_TRACE(std::string(v.name) + ", " + g::wayName(row.way));

    // What the window opened afresh on the changed file shows (a point the file lost cannot be
    // chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(v, v.changed()));
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inWindow(v, [&](QWidget* window) {
        if (row.person != g::Person::ChoseGone)
            act(row.person, window);
        fresh = g::seen(window);
    }));

    ASSERT_NO_FATAL_FAILURE(startOn(v, v.original()));
    ASSERT_NO_FATAL_FAILURE(inWindow(v, [&](QWidget* window) {
        act(row.person, window);
        const QStringList before = g::seen(window);
        ASSERT_NE(before, fresh) << "the change does not show in " << v.name;
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        auto settled = [&] {
            if (g::seen(window) != fresh)
                return false;
            return row.person != g::Person::ChoseGone || g::note(window).contains(QStringLiteral("ALPHA"));
        };
        views_follow::waitUntil(settled);
        const QStringList shown = g::seen(window);
        EXPECT_EQ(shown, fresh) << (shown == before ? "the upload list still shows the file as it was"
                                                    : "the upload list shows neither the file as it was nor as it is")
                                << "\n  shows:\n    " << g::lines(shown) << "\n  expected:\n    " << g::lines(fresh)
                                << "\n  said: " << said();
        if (row.person == g::Person::ChoseGone) {
            EXPECT_TRUE(g::note(window).contains(QStringLiteral("ALPHA")))
                << "the chosen point gone from the file is not said; the window's note: \""
                << g::note(window).toStdString() << "\"";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(GpsUpload, GpsUploadUnderChangingFiles, ::testing::ValuesIn(gps_upload_follow::rows()),
                         [](const ::testing::TestParamInfo<gps_upload_follow::Row>& info) { return info.param.test; });
