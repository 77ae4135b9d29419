// Manual positions: the track file's name, its 64-byte records, the position window's checks.
#include "instruments/windows/frm_manual_pos.h"
#include "service_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

// Clicks and types into the two windows, then checks what they left in the service, in the
// captured messages and on disk. The name window turns a typed name into a full path in
// HistoricTrackFile; the position window adds a packed record to the file at that path. The second
// test sets the path itself, so neither test needs the other to have run.
TEST(FrmNewTrackName, NamesAreCheckedThenResolvedInTheTracksFolder)
{
    ServiceFixture f;
    FrmNewTrackName w(*f.service);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select track name"));
    struct Case {
        const char* typed;
        const char* message; // none: accepted
    } cases[] = {
        {"", "Enter a new waypoint file name an then click the OK button"},
        {"notes", "Track name invalid"},
        {".jan", "Track name invalid"},
        {"../trak1105.feb", "Track name invalid"},
        {"trak.txt", "Track name must end with '.jan, feb, mar' etc or '.trk' \r\nplease correct and press OK or Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each row because the whole list is compared below, so a leftover or second
        // message fails the row.
        f.messages.clear();
        w.txtNewTrackName->setText(QLatin1String(c.typed));
        QTest::mouseClick(w.cmdOk, Qt::LeftButton);
        EXPECT_EQ(f.messages, QStringList{QLatin1String(c.message)});
        EXPECT_TRUE(f.service->HistoricTrackFile.isEmpty());
    }
    // The upper-case ending is accepted, and the path keeps the name's case as typed.
    w.txtNewTrackName->setText(QStringLiteral("TRAK1105.FEB"));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(f.service->HistoricTrackFile, f.tracks() + QStringLiteral("/TRAK1105.FEB"));
    EXPECT_FALSE(w.isVisible());
}

TEST(FrmManualPos, AppendsOneRecordPerOkAndListsThem)
{
    ServiceFixture f;
    f.service->HistoricTrackFile = f.tracks() + QStringLiteral("/trak1105.feb");
    {
        FrmManualPos w(*f.service, [](float& lat, float& lon) {
            lat = 50.70138f;
            lon = -1.05945f;
            return true;
        });
        w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(f.service->OwnBoatPlotOn, -1);
        EXPECT_EQ(w.List1->count(), 0);
        // 0.70138 of a degree times 60 is 42.08 minutes.
        EXPECT_EQ(w.txtlat->text(), QStringLiteral("50.42.08N"));
        // The key filters: letters upper-cased, anything else dropped.
        w.txtlat->clear();
        QTest::keyClicks(w.txtlat, QStringLiteral("49x.30.00s"));
        EXPECT_EQ(w.txtlat->text(), QStringLiteral("49.30.00S"));
        w.txtlong->clear();
        QTest::mouseClick(w.Cmdfrmmanok, Qt::LeftButton);
        EXPECT_EQ(f.messages, QStringList{QStringLiteral("No longitude entry!")});
        QTest::keyClicks(w.txtlong, QStringLiteral("002.15.00w"));
        w.txttime->setText(QStringLiteral("9:5"));
        w.txtcomment->setText(QStringLiteral("Off the Needles!"));
        QTest::mouseClick(w.Cmdfrmmanok, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    // The block above has ended, so the window is destroyed before its file is read.
    const QByteArray bytes = corvane::test::readFile(f.service->HistoricTrackFile);
    ASSERT_EQ(bytes.size(), 64);
    const TrackFileRecord r = unpackTrackFileRecord(bytes);
    // 49 + 30/60 is 49.5, negative for south; 2 + 15/60 is 2.25, negative for west.
    EXPECT_NEAR(r.Lat, -49.5, 1e-5);
    EXPECT_NEAR(r.Lon, -2.25, 1e-5);
    EXPECT_EQ(r.Time, QStringLiteral("9:5  "));
    // 16 typed characters and 19 spaces fill a 35-character field.
    EXPECT_EQ(r.Comment, QStringLiteral("Off the Needles!") + QString(19, QLatin1Char(' ')));
    EXPECT_EQ(packTrackFileRecord(r), bytes);

    // With no position source the latitude box stays empty, but the saved record is listed even
    // before the window is shown.
    FrmManualPos again(*f.service, {});
    EXPECT_EQ(again.List1->count(), 1);
    EXPECT_TRUE(again.txtlat->text().isEmpty());
}

} // namespace
