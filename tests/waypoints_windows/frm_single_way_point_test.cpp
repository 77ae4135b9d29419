/*
 * Checks a small dialog that shows a position and takes a waypoint name. The first constructor
 * argument decides whether the position boxes are filled, and each way of closing must set the
 * right dialog result. The dialog needs only that flag and two coordinates, so these are plain
 * tests without the fixture.
 */
#include "waypoints/windows/frm_single_way_point.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;

TEST(SingleWayPoint, PositionShownOnlyWhileMouseInputIsOn)
{
    FrmSingleWayPoint on(true, 50.5f, -1.25f);
    EXPECT_EQ(on.windowTitle(), QStringLiteral("Waypoint"));
    EXPECT_EQ(on.txtLat->text(), QStringLiteral("50.30.00N"));
    EXPECT_EQ(on.txtLong->text(), QStringLiteral("001.15.00W"));
    EXPECT_TRUE(on.txtName->text().isEmpty());
    EXPECT_EQ(on.lblLatitude->text(), QStringLiteral("Latitude"));
    EXPECT_EQ(on.Label1->text(), QStringLiteral("Longitude"));
    EXPECT_EQ(on.Label2->text(), QStringLiteral("Waypoint Name"));

    FrmSingleWayPoint off(false, 50.5f, -1.25f);
    EXPECT_TRUE(off.txtLat->text().isEmpty());
    EXPECT_TRUE(off.txtLong->text().isEmpty());
}

// Every way out closes the window: OK, Cancel and the close box.
TEST(SingleWayPoint, OkCancelAndCloseBoxCloseIt)
{
    const struct { const char* how; int result; } cases[] = {{"ok", QDialog::Accepted}, {"cancel", QDialog::Rejected}, {"close", QDialog::Rejected}};
    for (const auto& c : cases) {
        FrmSingleWayPoint w(true, 0, 0);
        w.show();
        // Without a window really on screen, the later check that it is hidden would prove
        // nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint) << c.how;
        QTest::keyClicks(w.txtName, QStringLiteral("Nab Tower"));
        // QByteArray compares the characters; == on two plain C strings would compare addresses.
        if (QByteArray(c.how) == "ok")
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        else if (QByteArray(c.how) == "cancel")
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        else
            w.close();
        EXPECT_FALSE(w.isVisible()) << c.how;
        EXPECT_EQ(w.result(), c.result) << c.how;
    }
}
