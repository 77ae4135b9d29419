/*
 * Checks the dialog that adds one named position to the current waypoint file. OK works from the
 * text in the boxes, not from the position passed in; it refuses a blank name, an empty box or a
 * point at 0,0, and asks when one coordinate is zero. An accepted point goes to the end of the
 * file and into the service's list. After a refusal the tests correct a box and press OK again on
 * the same window.
 */
#include "waypoint_windows_fixture.h"
#include "waypoints/windows/frm_mouse_input.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

using MouseInput = WaypointWindowsFixture;

TEST_F(MouseInput, SavesTheClickedOrEditedPositionIntoTheCurrentFile)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB")});
    service.LoadCurrentWaypoints();
    FrmMouseInput w(service, 50.75f, -1.5f);
    // 0.75 × 60 = 45 minutes; longitude has three degree digits, and the minus sign becomes W.
    EXPECT_EQ(w.txtLatitude->text(), QStringLiteral("50.45.00N"));
    EXPECT_EQ(w.txtLongitude->text(), QStringLiteral("001.30.00W"));
    EXPECT_TRUE(w.txtWaypointName->text().isEmpty());

    // A name of spaces only counts as no name.
    QTest::keyClicks(w.txtWaypointName, "   ");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Point Must have a name")});
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 1u);

    // This name has 24 characters; the saved one is cut to the first 20.
    w.txtWaypointName->setText(QStringLiteral("A name of twenty-five ch"));
    w.txtLatitude->setText(QStringLiteral("50.46.00N"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const PointList onDisk = pointsIn("Harbour.gpx");
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[1].Name, QStringLiteral("A name of twenty-fiv"));
    // 50 + 46/60 = 50.766667, the edited latitude rather than the 50.75 the window opened with.
    EXPECT_NEAR(onDisk[1].Lat, 50.766667f, 1e-5);
    EXPECT_EQ(namedPoints(service.CurrentWaypoints).size(), 2u);
}

// An emptied box is no position: refused by its name, nothing asked or saved. A 0 typed in one
// box is asked about; a mark at 0,0 is refused without a question.
TEST_F(MouseInput, EmptiedBoxesAreRefusedAndATypedZeroIsQuestioned)
{
    writePoints("Harbour.gpx", {});
    service.LoadCurrentWaypoints();
    FrmMouseInput w(service, 50, -1);
    w.txtLatitude->clear();
    w.txtLongitude->clear();
    w.txtWaypointName->setText(QStringLiteral("Origin"));
    // With Yes waiting, a question asked by mistake would let the save go on and put a point in
    // the file.
    answers = {true, true};
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Latitude: the box is empty")});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(pointsIn("Harbour.gpx").empty());
    w.txtLatitude->setText(QStringLiteral("00.00.00N"));
    w.txtLongitude->setText(QStringLiteral("000.00.00E"));
    shown.clear();
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Latitude and Longitude: a point at 0,0 is not saved")});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(pointsIn("Harbour.gpx").empty());
    // Only the latitude is zero now, so the point is questioned instead of refused.
    w.txtLongitude->setText(QStringLiteral("001.00.00W"));
    answers = {false};
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{"Latitude = Zero - CONTINUE ANYWAY?"});
    EXPECT_TRUE(pointsIn("Harbour.gpx").empty());
    answers = {true};
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    ASSERT_EQ(pointsIn("Harbour.gpx").size(), 1u);
    EXPECT_EQ(pointsIn("Harbour.gpx")[0].Lat, 0.0f);
}

// A failed write says so, keeps the window, and a second Save adds the point only once.
TEST_F(MouseInput, FailedWriteLeavesNoDuplicate)
{
    // A folder that does not exist makes the write fail.
    config.WaypointFolder = folders.documents() + QStringLiteral("/no such folder/");
    FrmMouseInput w(service, 50.5f, -1.25f);
    w.txtWaypointName->setText(QStringLiteral("NAB"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Mouse Input of waypoint - error file access ")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("\nFile Name Harbour.gpx")));
    config.WaypointFolder = folder + QLatin1Char('/');
    // A point left in the list by the failed try would be written again here, giving 2.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 1u);
}
