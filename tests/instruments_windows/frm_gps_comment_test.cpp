// The GPS comment window, typed into and clicked as a person would.
#include "instruments/windows/frm_gps_comment.h"
#include "service_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

// Follows one comment from typing, through the service's pending list, to the log file, so both
// the stored and the written form are checked.
TEST(FrmGPSComment, OkStoresTheCommentForTheNextFlush)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    s.GpsOn = -1;
    // The fix must come before the comment: its position, date and time reappear in the first log
    // record checked below.
    s.ProcessGPSSentence(sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,"));
    s.NmeaLogName = QStringLiteral("Notes");
    s.DataLoggingOn = -1;

    FrmGPSComment w(s, 30);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Enter GPS Comment"));
    EXPECT_EQ(w.lblInstr1->text(), QStringLiteral("Comment will be written to the log next update 30s"));
    QTest::keyClicks(w.Text1[0], QStringLiteral("   Reefed the main"));
    QTest::keyClicks(w.Text1[4], QString(50, QLatin1Char('x'))); // 40 characters at most
    EXPECT_EQ(w.Text1[4]->text().size(), 40);
    QTest::mouseClick(w.cmdconfigok, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // The list holds one entry before any comment, as the cancel test shows; OK fills entry 0 and
    // leaves a further one after it.
    ASSERT_EQ(s.GpsComments.size(), 2u);
    EXPECT_EQ(s.GpsComments[0].lines[0], QStringLiteral("   Reefed the main")); // kept as typed
    EXPECT_EQ(s.CommentPending, -1);
    // Called directly, so the test need not wait out the 30 seconds.
    s.FlushNMEALog();
    const QList<QByteArray> lines = f.log(QStringLiteral("Notes")).split('\n');
    // One heading record, then the five text boxes: Text1[0] is record 2 and Text1[4] is record 6.
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("$PCVLOG,6,1,5100.00,N,00130.00,E,140626,101500*"));
    EXPECT_TRUE(lines[1].startsWith("$PCVLOG,6,2,Reefed the main*")); // trimmed in the log
    EXPECT_TRUE(lines[5].startsWith("$PCVLOG,6,6," + QByteArray(40, 'x') + "*"));
}

TEST(FrmGPSComment, CancelStoresNothing)
{
    ServiceFixture f;
    FrmGPSComment w(*f.service, 10);
    w.show();
    QTest::keyClicks(w.Text1[0], QStringLiteral("never mind"));
    QTest::mouseClick(w.cmdconfigcancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // The one entry here is the unfilled one, so the pending flag must also stay 0.
    EXPECT_EQ(f.service->GpsComments.size(), 1u);
    EXPECT_EQ(f.service->CommentPending, 0);
}

} // namespace
