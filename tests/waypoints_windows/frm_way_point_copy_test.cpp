#include "waypoint_windows_fixture.h"
#include "waypoints/windows/frm_way_point_copy.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QGroupBox>
#include <QScrollBar>

using namespace corvane;
using namespace corvane::test;

using WayPointCopy = WaypointWindowsFixture;

// Points near or south of the equator are listed, held and copied like any other; each line
// acts on its own point.
TEST_F(WayPointCopy, EveryPointIsListedAndEachLineActsOnItsOwnPoint)
{
    writePoints("Harbour.gpx", {pt(0.5f, 10, "Equator"), pt(50.5f, -1.25f, "NAB"), pt(-33.9f, 18.4f, "Cape"), pt(51, 1, "Dover")});
    FrmWayPointCopy w(service);
    EXPECT_EQ(w.lblFileName->text(), QStringLiteral("Harbour.gpx"));
    EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("4 Waypoints"));
    ASSERT_EQ(w.List1->count(), 4);
    EXPECT_EQ(w.List1->item(1)->text(), QStringLiteral("NAB:  (50.30.00N,001.15.00W)"));

    w.List1->setCurrentRow(3);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->item(3)).center());
    EXPECT_EQ(w.txtWayName->text(), QStringLiteral("Dover"));
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    ASSERT_EQ(w.DestPoints.size(), 1u);
    EXPECT_EQ(w.DestPoints[0].Name, QStringLiteral("Dover"));

    QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
    EXPECT_EQ(w.DestPoints.size(), 5u); // the southern and equatorial points too
    EXPECT_EQ(w.lstNewPoints->count(), 5);
    w.lstNewPoints->setCurrentRow(2);   // NAB, the third line
    QTest::mouseClick(w.cmdRemoveRoutePoint, Qt::LeftButton);
    QStringList names;
    for (const GpxPoint& p : w.DestPoints)
        names << p.Name;
    EXPECT_EQ(names, (QStringList{"Dover", "Equator", "Cape", "Dover"}));

    nextFile = file("copy");
    EXPECT_TRUE(w.save());
    EXPECT_EQ(pointsIn("copy.gpx").size(), 4u);
    EXPECT_FALSE(w.DestChanged);
}

TEST_F(WayPointCopy, ClosingWithChangesAsksAndADeclinedSaveKeepsTheWindow)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB")});
    writePoints("Taken.gpx", {pt(51, 1, "Other")});
    FrmWayPointCopy w(service);
    w.show();
    QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
    nextFile = file("Taken.gpx");
    answers = {true, false}; // save? yes; overwrite? no
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.DestChanged);
    EXPECT_EQ(pointsIn("Taken.gpx")[0].Name, QStringLiteral("Other"));
    answers = {false};
    w.close();
    EXPECT_FALSE(w.isVisible());

    FrmWayPointCopy empty(service);
    EXPECT_FALSE(empty.save());
    EXPECT_EQ(shown.last(), QStringLiteral("Nothing to save!"));
}

namespace {
QAction* menuItem(FrmWayPointCopy& w, const QString& menu, const QString& text)
{
    for (QAction* top : w.menuBar->actions())
        if (top->text() == menu)
            for (QAction* a : top->menu()->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}
} // namespace

// The Edit menu acts on the source's selected line, the copy and print buttons on the
// destination; Enter adds the selected point and Ctrl+C copies the source lines.
TEST_F(WayPointCopy, EditMenuKeysAndDestinationButtons)
{
    GpxPoint dover = pt(51, 1, "Dover");
    dover.Desc = "East";
    dover.Sym = "Buoy";
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB"), dover, pt(0.5f, 10, "Equator")});
    FrmWayPointCopy w(service);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Copy Waypoints Between Files"));

    // Nothing selected: Copy Selected has nothing to copy, Delete does nothing; an empty
    // destination has nothing to copy either.
    w.List1->setCurrentRow(-1);
    menuItem(w, "Edit", "Copy Selected")->trigger();
    menuItem(w, "Edit", "Delete Selected")->trigger();
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_EQ(w.SourcePoints.size(), 3u);
    QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{"Nothing to copy", "Nothing to copy"}));
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printed.isEmpty());

    w.List1->setCurrentRow(1);
    menuItem(w, "Edit", "Copy Selected")->trigger();
    ASSERT_EQ(clipboard.size(), 1);
    EXPECT_TRUE(clipboard[0].startsWith("Dover,East,")) << clipboard[0].toStdString();
    EXPECT_TRUE(clipboard[0].endsWith("    Buoy")) << clipboard[0].toStdString();

    QTest::keyClick(w.List1, Qt::Key_Return);
    ASSERT_EQ(w.DestPoints.size(), 1u);
    EXPECT_EQ(w.DestPoints[0].Name, QStringLiteral("Dover"));
    EXPECT_TRUE(w.DestChanged);
    QTest::keyClick(w.List1, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(clipboard.size(), 2);
    EXPECT_EQ(clipboard[1], w.List1->item(0)->text() + "\r\n" + w.List1->item(1)->text() + "\r\n" + w.List1->item(2)->text() + "\r\n");

    QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
    ASSERT_EQ(clipboard.size(), 3);
    EXPECT_TRUE(clipboard[2].startsWith("Dover,East,")) << clipboard[2].toStdString();
    EXPECT_TRUE(clipboard[2].endsWith("\r\n"));
    EXPECT_FALSE(clipboard[2].contains("Buoy"));   // no symbols in the destination's text
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printed.join("\n").contains("Dover,East,"));

    // Deleting from the source leaves its file alone.
    w.List1->setCurrentRow(0);
    menuItem(w, "Edit", "Delete Selected")->trigger();
    EXPECT_EQ(w.SourcePoints.size(), 2u);
    EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("2 Waypoints"));
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 3u);
}

// The open button puts a file's points in place of the destination; a cancelled choice keeps it.
TEST_F(WayPointCopy, OpenButtonReadsTheDestinationFromAFile)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB")});
    writePoints("Other.gpx", {pt(51, 1, "Dover"), pt(50.8f, -1.1f, "Spit")});
    test::writeFile(file("Broken.gpx"), "<gpx><wpt lat=\"51\" lon=\"1\"><name>Half</name></wpt><wpt lat=\"52\" lon=\"2\"><name>Cut");
    FrmWayPointCopy w(service);
    QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);

    nextFile.clear();
    QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
    EXPECT_EQ(w.DestPoints.size(), 1u);

    nextFile = file("Other.gpx");
    QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
    ASSERT_EQ(w.lstNewPoints->count(), 2);
    EXPECT_EQ(w.DestPoints[1].Name, QStringLiteral("Spit"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();

    nextFile = file("Broken.gpx");
    QTest::mouseClick(w.cmdOpen, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The destination gpx file cannot be fully read")) << shown[0].toStdString();
    EXPECT_EQ(w.DestPoints.size(), 1u);   // what was read before the break
}

// Both lists show their lines whole, each part of the window has its caption, and a viewed
// point shows whole. CORVANE_LAYOUT_PNG=<folder> keeps a picture of the window.
TEST_F(WayPointCopy, ListsAndDetailsShowTheirTextWhole)
{
    writePoints("Harbour.gpx", {pt(51.0f + 6.90f / 60, 1.0f + 20.70f / 60, "Dover Strait Buoy 20", "Solent east entrance"),
                                pt(50.5f, -1.25f, "NAB Tower", "Tower")});
    FrmWayPointCopy w(service);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.cmdAddAll, Qt::LeftButton);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->item(0)).center());
    QStringList titles;
    for (const QGroupBox* frame : w.findChildren<QGroupBox*>())
        titles << frame->title();
    for (const char* title : {"Click on file name", "Waypoints in Source File (Click to view, Double Click to Add)",
                              "Destination file contents", "Waypoint Details"})
        EXPECT_TRUE(titles.contains(title)) << title;
    for (QListWidget* list : {w.List1, w.lstNewPoints})
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    for (QLineEdit* box : {w.txtLat, w.txtLong, w.txtWayName, w.txtDescription}) {
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width() - 4) << box->text().toStdString();
    }
    if (const QByteArray dir = qgetenv("CORVANE_LAYOUT_PNG"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + "/FrmWayPointCopy-viewed.png");
}
