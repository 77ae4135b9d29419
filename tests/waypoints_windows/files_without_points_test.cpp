// A waypoint file that holds no waypoint, whatever the reason (an empty file, route points
// only, a file that is no GPX, a listed file gone before the click), is an empty list in every
// point window: no line, "0 Waypoints", and every copy, print and text export says there is
// nothing and leaves the clipboard, the printer and the files as they were. Never a point at 0,0.

#include "waypoint_windows_fixture.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_way_point_copy.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

struct FileWithoutPoints {
    const char* what;
    const char* name;
    QByteArray bytes;
    bool vanishes;        // listed when the window opens, gone when it is clicked
    const char* readSaid; // the start of what the read says ("" for nothing)
};

const FileWithoutPoints kFiles[] = {
    {"an empty file (Create New File)", "Empty.gpx", emptyGpxText(), false, ""},
    {"a gpx element with nothing inside", "Bare.gpx", "<gpx></gpx>", false, ""},
    {"a file of route points only", "Route.gpx",
     "<gpx><rte><rtept lat=\"50.5\" lon=\"-1.25\"><name>R1</name></rtept></rte></gpx>", false, ""},
    {"a refused file", "Refused.gpx", "this is no GPX file", false, "Bad GPX file"},
    {"a listed file that has vanished", "Gone.gpx", emptyGpxText(), true, "The gpx file cannot be fully read"},
};

struct FilesWithoutPoints : WaypointWindowsFixture {
    void SetUp() override
    {
        WaypointWindowsFixture::SetUp();
        // The current file has a point: the windows open with a line, which the click replaces.
        writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB", "Tower", "R")});
    }
    // Written before the window opens, so its file list shows it.
    void prepare(const FileWithoutPoints& f) { ASSERT_TRUE(writeFile(file(QLatin1String(f.name)), f.bytes)); }
    // The click on its name; a vanishing file goes just before.
    void click(QListWidget* files, const FileWithoutPoints& f)
    {
        if (f.vanishes) {
            ASSERT_TRUE(QFile::remove(file(QLatin1String(f.name))));
        }
        const auto items = files->findItems(QLatin1String(f.name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << f.name;
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(items[0]).center());
        if (*f.readSaid) {
            ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
            EXPECT_TRUE(shown[0].startsWith(QLatin1String(f.readSaid))) << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        }
        shown.clear();
    }
    // The file as it is on disk now ("absent" when it is not there).
    QByteArray onDisk(const FileWithoutPoints& f) const
    {
        const QString path = file(QLatin1String(f.name));
        return QFile::exists(path) ? readFile(path) : QByteArray("absent");
    }
};

void trigger(QWidget& w, const QString& text)
{
    QAction* found = nullptr;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == text) {
            ASSERT_EQ(found, nullptr) << text.toStdString();
            found = a;
        }
    ASSERT_NE(found, nullptr) << text.toStdString();
    found->trigger();
}

void copyKeys(QListWidget* list) { QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier); }

} // namespace

// Every command of the waypoint windows, on every kind of file without a point.
TEST_F(FilesWithoutPoints, EveryCommandSaysSoAndCopiesPrintsAndWritesNothing)
{
    const QString exported = file(QStringLiteral("Export.txt"));
    struct Command {
        const char* what;
        std::function<void(FrmWayEdit&)> run;
        const char* said;
    } const commands[] = {
        {"Copy", [](FrmWayEdit& w) { QTest::mouseClick(w.cmdCopy, Qt::LeftButton); }, "Nothing to copy"},
        {"Edit > Copy All", [](FrmWayEdit& w) { trigger(w, QStringLiteral("Copy All")); }, "Nothing to copy"},
        {"Edit > Copy Selected", [](FrmWayEdit& w) { trigger(w, QStringLiteral("Copy Selected")); }, "Nothing to copy"},
        {"Ctrl+C in the list", [](FrmWayEdit& w) { copyKeys(w.List1); }, "Nothing to copy"},
        {"Print", [](FrmWayEdit& w) { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); }, "There is nothing to print: the list holds no points."},
        {"File > Print", [](FrmWayEdit& w) { trigger(w, QStringLiteral("Print")); }, "There is nothing to print: the list holds no points."},
        {"File > Export To Text as Coordinates",
         [](FrmWayEdit& w) { trigger(w, QStringLiteral("Export To Text as Coordinates")); }, "Nothing to export"},
        {"File > Export To Text as Decimal", [](FrmWayEdit& w) { trigger(w, QStringLiteral("Export To Text as Decimal")); },
         "Nothing to export"},
    };
    for (const FileWithoutPoints& f : kFiles)
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(f.what) + ", " + c.what);
            prepare(f);
            FrmWayEdit w(service);
            ASSERT_EQ(w.List1->count(), 1);
            click(w.File1, f);
            EXPECT_EQ(w.List1->count(), 0);
            EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("0 Waypoints"));
            const QByteArray before = onDisk(f);
            clipboard.clear();
            printed.clear();
            nextFile = exported;
            c.run(w);
            EXPECT_EQ(shown, QStringList{QLatin1String(c.said)});
            EXPECT_TRUE(clipboard.isEmpty()) << clipboard.join('|').toStdString();
            EXPECT_TRUE(printed.isEmpty()) << printed.join('|').toStdString();
            EXPECT_FALSE(QFile::exists(exported));
            EXPECT_TRUE(edited.isEmpty());
            EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
            EXPECT_EQ(onDisk(f), before);
            shown.clear();
        }
}

// The file deletion and locate windows list no line for such a file, and the copy window's
// commands on it say so as the waypoint editor's do.
TEST_F(FilesWithoutPoints, TheOtherWaypointWindowsListNoLineAndCopyAndPrintNothing)
{
    for (const FileWithoutPoints& f : kFiles) {
        SCOPED_TRACE(f.what);
        {
            prepare(f);
            FrmDeleteWay w(nullptr, folder);
            click(w.File1, f);
            EXPECT_EQ(w.List1->count(), 0);
        }
        {
            prepare(f);
            FrmWayFileLocate w(service);
            ASSERT_EQ(w.List1->count(), 1);
            click(w.File1, f);
            EXPECT_EQ(w.List1->count(), 0);
            EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("0 Waypoints"));
            QTest::mouseClick(w.cmdOK, Qt::LeftButton); // no point to go to
            EXPECT_EQ(w.LocateLat, 90.0f);
            EXPECT_EQ(w.result(), 0);
        }
        {
            prepare(f);
            FrmWayPointCopy w(service);
            click(w.File1, f);
            EXPECT_EQ(w.List1->count(), 0);
            EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("0 Waypoints"));
            // The same file opened as the destination.
            const QByteArray before = onDisk(f);
            nextFile = file(QLatin1String(f.name));
            QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
            EXPECT_EQ(w.lstNewPoints->count(), 0);
            shown.clear();
            clipboard.clear();
            printed.clear();
            trigger(w, QStringLiteral("Copy Selected"));
            copyKeys(w.List1);
            QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
            QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
            EXPECT_EQ(shown, (QStringList{"Nothing to copy", "Nothing to copy", "Nothing to copy", "There is nothing to print: the list holds no points."}));
            EXPECT_TRUE(clipboard.isEmpty()) << clipboard.join('|').toStdString();
            EXPECT_TRUE(printed.isEmpty());
            EXPECT_EQ(onDisk(f), before);
            shown.clear();
        }
    }
}
