/*
 * Drives the FrmWayFileLocate window with simulated clicks and keys on GPX files written by the
 * tests. One test follows a search, a sort and a choice through List1, down to the position left
 * in LocateLat and LocateLon. The other changes to a second file through the window's own file
 * list.
 */
#include "waypoint_windows_fixture.h"
#include "waypoints/windows/frm_way_file_locate.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

using Locate = WaypointWindowsFixture;

TEST_F(Locate, SearchSortAndChoose)
{
    // Rows 0, 2 and 3 contain "wes" in some mix of cases (Western, Southwest, Lowestoft) and row 1
    // does not, so the search for WES must stop at 0, 2 and 3 and pass over 1.
    writePoints("Harbour.gpx", {pt(50.1f, -1, "Western Ledge"), pt(50.2f, -2, "east", "b"), pt(50.3f, -3, "Southwest", "a"),
                                pt(50.4f, -4, "Lowestoft")});
    FrmWayFileLocate w(service);
    ASSERT_EQ(w.List1->count(), 4);
    EXPECT_EQ(w.List1->item(1)->text(), QStringLiteral("east                : b                    (50.12.00N,002.00.00W)"));

    // Before any search, Search Again starts at the second entry.
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 1);
    QTest::keyClicks(w.txtSearch, "WES");
    EXPECT_EQ(w.List1->currentRow(), 0);
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 2);
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 3);
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.SearchPosition, -1);
    EXPECT_EQ(w.List1->currentRow(), 3); // the selection stays
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 0); // and the search starts again

    w.optByWayName->setChecked(true);
    QTest::mouseClick(w.cmdArrange, Qt::LeftButton);
    EXPECT_TRUE(w.List1->item(0)->text().startsWith(QStringLiteral("Lowestoft")));
    EXPECT_TRUE(w.List1->item(3)->text().startsWith(QStringLiteral("east"))); // lower case after upper
    EXPECT_EQ(w.List1->currentRow(), -1);

    // OK with nothing selected chooses nothing and keeps the window.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.LocateLat, 90.0f);
    // By name the rows are Lowestoft, Southwest, Western Ledge, east, so row 1 is now the point at
    // 50.3, -3. In file order row 1 was 50.2, so a choice that ignored the sort would show here.
    w.List1->setCurrentRow(1);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(w.LocateLat, 50.3f);
    EXPECT_FLOAT_EQ(w.LocateLon, -3.0f);
}

TEST_F(Locate, OtherFileAndAFileWithoutPoints)
{
    writePoints("Harbour.gpx", {pt(50.1f, -1, "A")});
    // Well-formed GPX with a route but no waypoint: the empty list is a valid result, so no
    // message is expected.
    ASSERT_TRUE(writeFile(file("Route.2020.gpx"), "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>R</name></rtept></rte></gpx>"));
    FrmWayFileLocate w(service);
    const auto items = w.File1->findItems(QStringLiteral("Route.2020.gpx"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(items[0]).center());
    EXPECT_EQ(w.lblFileName->text(), QStringLiteral("Route.2020.gpx"));
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.lblNumPoints->text(), QStringLiteral("0 Waypoints"));
    EXPECT_TRUE(shown.isEmpty());
}
