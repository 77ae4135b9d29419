// Deleting a track file: exactly the file picked, after the question; never the log being
// recorded now.
#include "instruments/windows/frm_track_delete.h"
#include "service_fixture.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

// Puts three track files in a temporary folder and deletes them through the window as a user
// would: pick a row, press OK, answer the question. The tests then compare the messages, the
// dialog's result and the files left on disk.
struct TrackDeleteFixture : ServiceFixture {
    TrackDeleteFixture()
    {
        // Two names share the stem "Solent", so a delete that cut a name at its first dot would
        // hit the wrong file.
        for (const char* name : {"Solent.nmea", "Solent.2010.nmea", "trak260613.jun"})
            corvane::test::writeFile(tracks() + QLatin1Char('/') + QLatin1String(name), "$GPRMC\r\n");
    }
    void pick(FrmTrackDelete& w, const QString& name)
    {
        const QList<QListWidgetItem*> found = w.chtFileBox->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves pick() alone; the calling test carries on.
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(w.chtFileBox->viewport(), Qt::LeftButton, {},
                          w.chtFileBox->visualItemRect(found[0]).center());
    }
    bool exists(const char* name) const { return QFile::exists(tracks() + QLatin1Char('/') + QLatin1String(name)); }
};

} // namespace

TEST(FrmTrackDelete, DeletesExactlyThePickedFileAfterYes)
{
    TrackDeleteFixture f;
    FrmTrackDelete w(*f.service);
    w.show();
    EXPECT_EQ(w.chtFileBox->count(), 3); // logs and older track files alike

    QTest::mouseClick(w.cmdOk, Qt::LeftButton); // nothing picked
    // value(0) gives an empty string when no message came, so the check fails without an
    // out-of-range access.
    EXPECT_EQ(f.messages.value(0),
              QStringLiteral("Select file by clicking a name in the list, followed by the OK button"));
    EXPECT_TRUE(w.isVisible());

    f.pick(w, QStringLiteral("Solent.nmea"));
    EXPECT_EQ(w.lblFileToUse->text(), QStringLiteral("Solent.nmea"));
    f.answer = false;
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()); // No keeps the window and the name
    EXPECT_EQ(w.lblFileToUse->text(), QStringLiteral("Solent.nmea"));
    EXPECT_TRUE(f.exists("Solent.nmea"));

    f.answer = true;
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(f.exists("Solent.nmea"));
    EXPECT_TRUE(f.exists("Solent.2010.nmea"));
    EXPECT_TRUE(f.exists("trak260613.jun"));
}

TEST(FrmTrackDelete, TheLogBeingRecordedIsInUse)
{
    TrackDeleteFixture f;
    // The log's name is held without its extension, yet it must match the listed
    // "Solent.2010.nmea".
    f.service->NmeaLogName = QStringLiteral("Solent.2010");
    f.service->DataLoggingOn = -1;
    FrmTrackDelete w(*f.service);
    w.show();
    f.pick(w, QStringLiteral("Solent.2010.nmea"));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(f.messages.value(0), QStringLiteral("The file selected has a problem  - it may be in use"));
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.exists("Solent.2010.nmea"));
}

TEST(FrmTrackDelete, AFileGoneSinceTheListWasMadeIsReported)
{
    TrackDeleteFixture f;
    FrmTrackDelete w(*f.service);
    w.show();
    f.pick(w, QStringLiteral("trak260613.jun"));
    // Removed between the click and OK, so the list still offers a file that no longer exists.
    QFile::remove(f.tracks() + QStringLiteral("/trak260613.jun"));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    // The report is the second message here but the first for the log being recorded, so that
    // refusal comes before anything else is shown.
    ASSERT_EQ(f.messages.size(), 2);
    EXPECT_EQ(f.messages[1], QStringLiteral("The file selected has a problem  - it may be in use"));
    EXPECT_FALSE(w.isVisible());
}
