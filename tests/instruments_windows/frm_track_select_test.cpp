// Track selection: a log as the chart's track or as a table, the refusals, and the shown track
// and the live fix left alone.
#include "instruments/windows/frm_track_select.h"
#include "service_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

// Sets up a three-sentence log beside a track already on show, opens the selection window on them
// and counts the calls the window makes back. Each test picks the log's row, ends with OK or
// Cancel, and then checks that only what was asked for changed in the service's track, its live
// fix and its file name.
struct TrackSelectFixture : ServiceFixture {
    float trackLayer = 1;
    int layerQuestions = 0;
    QStringList tableRows;
    int tables = 0;
    TrackSelectFixture()
    {
        QByteArray log;
        // The middle sentence has status V, not A, so the log yields two fixes out of three.
        for (const char* body : {"GPRMC,143500,A,5042.083,N,00103.567,W,5.0,45.0,050211,,",
                                 "GPRMC,143600,V,5042.183,N,00103.467,W,5.0,45.0,050211,,",
                                 "GPRMC,143700,A,5042.283,N,00103.367,W,5.0,45.0,050211,,"})
            log += sentence(body).toLatin1() + "\r\n";
        corvane::test::writeFile(tracks() + QStringLiteral("/05Feb.2011.nmea"), log);
        // The track shown before: two points of a live passage, and the live fix.
        service->TrackPoints.push_back(TrackPoint{51.f, 1.f});
        // The vector already holds element 0, so the two live points sit at indexes 1 and 2 and
        // the size is 3.
        service->TrackPoints.push_back(TrackPoint{51.1f, 1.1f});
        service->OwnBoatLatitude = 51.1f;
        service->OwnBoatLongitude = 1.1f;
        service->OwnBoatFixFlags[0] = -1;
    }
    // The first callback answers yes to the layer question and counts it; the second keeps the
    // rows meant for the table. Both capture the fixture, which therefore has to outlive the
    // window.
    std::unique_ptr<FrmTrackSelect> open()
    {
        auto w = std::make_unique<FrmTrackSelect>(
            *service, trackLayer,
            [this] {
                ++layerQuestions;
                return true;
            },
            [this](const QStringList& rows) {
                ++tables;
                tableRows = rows;
            });
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    void pick(FrmTrackSelect& w, int row)
    {
        QTest::mouseClick(w.trackFileBox->viewport(), Qt::LeftButton, {},
                          w.trackFileBox->visualItemRect(w.trackFileBox->item(row)).center());
    }
};

TEST(FrmTrackSelect, APlotReplacesTheShownTrackWithTheLogAndLeavesTheLiveFixAlone)
{
    TrackSelectFixture f;
    // With the layer at 0 the window has to ask before it plots, which is the one question counted
    // below.
    f.trackLayer = 0;
    auto w = f.open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select track"));
    EXPECT_TRUE(w->OptTrack->isChecked());
    ASSERT_EQ(w->trackFileBox->count(), 1);
    f.pick(*w, 0);
    EXPECT_EQ(w->lblTrack->text(), QStringLiteral("05Feb.2011.nmea"));
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_TRUE(w->plotted());
    EXPECT_EQ(f.layerQuestions, 1);
    EXPECT_EQ(f.service->HistoricTrackFile, QStringLiteral("05Feb.2011")); // only the extension goes
    EXPECT_EQ(f.service->HistoricTrackMode, 1);
    EXPECT_EQ(f.service->OwnBoatPlotOn, -1);
    ASSERT_EQ(f.service->TrackPoints.size(), 3u); // element 0 and the log's two good fixes
    // 42.083 minutes / 60 is 0.70138 of a degree.
    EXPECT_NEAR(f.service->TrackPoints[1].lat, 50.70138, 1e-4);
    // The log's fixes lie near 50.70, so a live latitude still at 51.1 shows that plotting did not
    // move the boat.
    EXPECT_NEAR(f.service->OwnBoatLatitude, 51.1, 1e-5);
    EXPECT_EQ(f.service->OwnBoatFixFlags[0], -1);
}

TEST(FrmTrackSelect, ATableShowsOnlyTheLogsFixesAndKeepsTheShownTrack)
{
    TrackSelectFixture f;
    auto w = f.open();
    f.pick(*w, 0);
    w->optTable->setChecked(true);
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_EQ(f.tables, 1);
    ASSERT_EQ(f.tableRows.size(), 2);
    EXPECT_EQ(f.tableRows[0], QStringLiteral("50.42.08N,001.03.57W,14:35:00,05/02/11")); // the time and date logged
    EXPECT_EQ(f.service->TrackPoints.size(), 3u); // the two live points are still shown
    // The log's two fixes would also make the size 3, so the latitude is what tells the live
    // points from the log's.
    EXPECT_NEAR(f.service->TrackPoints[2].lat, 51.1, 1e-5);
}

TEST(FrmTrackSelect, RefusalsAndCancelLeaveTheTrackAsItWas)
{
    TrackSelectFixture f;
    auto w = f.open();
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("Enter a file name an then click the OK button")});
    EXPECT_TRUE(w->isVisible());

    // Flags in the service use -1 for on. While the GPS is recording, OK is refused and the window
    // closes.
    f.service->GpsOn = -1;
    f.pick(*w, 0);
    f.messages.clear();
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("GPS is currently writing data to file")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(f.service->TrackPoints.size(), 3u);

    // Switched off again so that Cancel alone is what keeps the track unchanged in the second
    // window.
    f.service->GpsOn = 0;
    auto again = f.open();
    f.pick(*again, 0);
    QTest::mouseClick(again->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(f.service->TrackPoints.size(), 3u);
    EXPECT_TRUE(f.service->HistoricTrackFile.isEmpty());
}

} // namespace
