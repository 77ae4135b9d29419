/*
 * Checks what the delete window lists, asks and removes. Choosing a name in File1 fills List1 with
 * that file's waypoints, and OK then acts on the choice, deleting only after a Yes. With nothing
 * chosen, or the chosen file gone, OK shows a message and asks no question.
 */
#include "waypoint_windows_fixture.h"
#include "waypoints/windows/frm_delete_way.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

using DeleteWay = WaypointWindowsFixture;

// The file clicked is the file deleted, whatever dots its name holds.
TEST_F(DeleteWay, DeletesExactlyTheClickedFileAfterTheQuestion)
{
    // The two names agree up to the first dot, so a name cut there would delete the wrong file.
    writePoints("Solent.2010.gpx", {pt(50.7f, -1.3f, "Old")});
    writePoints("Solent.gpx", {pt(50.8f, -1.2f, "New")});
    FrmDeleteWay w(nullptr, folder);
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Select file by clicking a name in the list, followed by the OK button")});

    const auto items = w.File1->findItems(QStringLiteral("Solent.2010.gpx"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(items[0]).center());
    EXPECT_EQ(w.lblFileToUse->text(), QStringLiteral("Solent.2010.gpx"));
    ASSERT_EQ(w.List1->count(), 1);
    // Decimal degrees become minutes: 0.7 × 60 = 42 and 0.3 × 60 = 18, with the sign turned into a
    // letter.
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("Old                 :  (50.42.00N,001.18.00W)"));

    answers = {false};
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Do you want to delete the waypoint file ** Solent.2010.gpx **")});
    EXPECT_TRUE(QFile::exists(file("Solent.2010.gpx")));
    // No new click in the list: the choice survives the No.
    answers = {true};
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(file("Solent.2010.gpx")));
    EXPECT_TRUE(QFile::exists(file("Solent.gpx")));
}

TEST_F(DeleteWay, RouteFileListsNoLineAndAVanishedFileIsNotDeleted)
{
    ASSERT_TRUE(writeFile(file("Route.gpx"), "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>R</name></rtept></rte></gpx>"));
    FrmDeleteWay w(nullptr, folder);
    w.fileClicked(QStringLiteral("Route.gpx"));
    EXPECT_EQ(w.List1->count(), 0);
    // The file goes after it was chosen, so OK itself has to notice, before it asks.
    QFile::remove(file("Route.gpx"));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(shown.last(), QStringLiteral("The file selected has a problem  - it may be in use"));
    EXPECT_TRUE(asked.isEmpty());
}
