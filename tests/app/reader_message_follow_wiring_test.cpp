// A window that shows a GPX file and follows it says what the reader says of a file only partly
// readable once per change of the file: the person's own opening says it, a refresh that finds
// the file as it was (written again alike, in place, renamed over or by this program) says
// nothing more, and a refresh that finds it changed, still only partly readable, says it once.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "kml/windows/google_export_window.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/frm_way_edit.h"

#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace reader_message_follow {

QByteArray gpxStart()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n";
}
QByteArray point(const char* kind, const char* lat, const char* lon, const char* name)
{
    return QByteArray("   <") + kind + " lat=\"" + lat + "\" lon=\"" + lon + "\"><name>" + name + "</name></" + kind + ">\r\n";
}

// A window that shows a GPX file, how a person opens it on the file, and the file cut short part
// way (as read while another program wrote it), then cut short elsewhere.
struct View {
    const char* name;
    const char* item; // the main-menu item that opens it
    QString (*folder)(const QString& documents);
    const char* file;
    QByteArray cut, cutElsewhere;
    // Chooses the file in the open window, as a person does.
    std::function<bool(QWidget*, const QString& file)> choose;
};

bool chooseInExport(QWidget* w, const QString& file)
{
    auto* window = qobject_cast<GoogleExportWindow*>(w);
    return window && window->chooseFile(file);
}

bool chooseInManager(QWidget* w, const QString& file)
{
    auto* manager = qobject_cast<FrmWayEdit*>(w);
    if (!manager)
        return false;
    const QList<QListWidgetItem*> lines = manager->File1->findItems(file, Qt::MatchExactly);
    if (lines.isEmpty())
        return false;
    QListWidget* list = manager->File1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(lines[0]).center());
    return true;
}

const QByteArray kMarks = gpxStart() + point("wpt", "51.050000", "1.450000", "ALPHA") + point("wpt", "51.000000", "1.400000", "BRAVO");
const QByteArray kRoute = gpxStart() + "   <rte><name>Strait</name>\r\n" + point("rtept", "51.100000", "1.350000", "Dover")
                          + point("rtept", "51.000000", "1.500000", "Varne");

const View kViews[] = {
    {"the Waypoint Manager", "mnuwayedit", waypointsFolderIn, "Cut marks.gpx", kMarks + "   <wpt lat=\"50.95",
     kMarks + point("wpt", "50.950000", "1.350000", "CHARLIE") + "   <wpt lat=\"50.90", chooseInManager},
    {"Export Waypoints to Google Earth File", "mnuWayPtsToGoogle", waypointsFolderIn, "Cut marks.gpx",
     kMarks + "   <wpt lat=\"50.95", kMarks + point("wpt", "50.950000", "1.350000", "CHARLIE") + "   <wpt lat=\"50.90",
     chooseInExport},
    {"Export Route to Google Earth File", "mnuRouteExportGoogle", routesFolderIn, "Cut route.gpx",
     kRoute + "   <rtept lat=\"50.90", kRoute + point("rtept", "50.900000", "1.700000", "Boulogne") + "   <rtept lat=\"50.73",
     chooseInExport},
};

class ReaderMessageFollow : public test::SampleProgramTest {
public:
    // Runs `change` and waits until the window following `path` has taken it: a follower made
    // now is told after the window's, so once it is told the window's refresh has run.
    void refreshAfter(const QString& path, const std::function<void()>& change)
    {
        QObject holder;
        bool told = false;
        (new FileFollower(&holder, QStringLiteral("the test's own follower"), [&](const QStringList&) { told = true; }))
            ->follow({path});
        change();
        // A refresh taken inside the change (a file deleted, then made anew) is not the one.
        told = false;
        EXPECT_TRUE(test::waitForEvent([&] { return told; })) << "no refresh came";
    }
};

} // namespace reader_message_follow

using reader_message_follow::ReaderMessageFollow;

TEST_F(ReaderMessageFollow, APartlyReadableFileIsSaidOncePerChangeNeverPerRefresh)
{
    for (const reader_message_follow::View& v : reader_message_follow::kViews) {
        SCOPED_TRACE(v.name);
        const QString path = joinPath(v.folder(folders->documents()), QString::fromLatin1(v.file));
        ASSERT_TRUE(test::writeFile(path, v.cut));
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), QString::fromLatin1(v.item)); }, [&](QWidget* window) {
            if (opened) {
                shut(window);
                return;
            }
            opened = true;
            messages.clear();
            ASSERT_TRUE(v.choose(window, QString::fromLatin1(v.file))) << v.file << " is not listed";
            ASSERT_EQ(messages.size(), 1) << "the file chosen, the reader's message: " << said();
            const QString cutSaid = messages[0];

            // The file written again as it was, each way: no box.
            for (const views_follow::Way way : {views_follow::Way::InPlace, views_follow::Way::RenamedOver, views_follow::Way::ThisProgram}) {
                SCOPED_TRACE(views_follow::wayName(way));
                messages.clear();
                refreshAfter(path, [&] { views_follow::writeChanged(path, v.cut, way); });
                EXPECT_TRUE(messages.isEmpty()) << "the reader's message said again for the file unchanged: " << said();
            }
            // The file changed, still only partly readable: said once, and not again for the
            // same bytes.
            messages.clear();
            refreshAfter(path, [&] { views_follow::writeChanged(path, v.cutElsewhere, views_follow::Way::InPlace); });
            EXPECT_EQ(messages.size(), 1) << "the changed file: " << said();
            messages.clear();
            refreshAfter(path, [&] { views_follow::writeChanged(path, v.cutElsewhere, views_follow::Way::InPlace); });
            EXPECT_TRUE(messages.isEmpty()) << "the reader's message said again for the file unchanged: " << said();
            // Gone and made again as it was first: a change of the file, said once.
            messages.clear();
            refreshAfter(path, [&] { views_follow::writeChanged(path, v.cut, views_follow::Way::MadeAnew); });
            EXPECT_EQ(messages, QStringList{cutSaid}) << "the file made anew: " << said();
            shut(window);
        });
        ASSERT_TRUE(opened) << v.item;
        QFile::remove(path);
    }
}
