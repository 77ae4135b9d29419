// The Google Earth export windows in the running program: File > Google Earth Export >
// "Historical Tracks (From File)", "Route (From File)" and "Waypoints (From File)" on the sample
// data, each export read back from the user's Google Earth folder.
#include "app/kml_wiring_fixture.h"
#include "kml/windows/frm_google_route_export.h"
#include "kml/windows/frm_google_track_select.h"
#include "kml/windows/frm_google_way_pt_export.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <numeric>

using namespace corvane;

namespace {

class KmlWindowsWiringTest : public test::KmlWiringTest {
protected:
    // The placemark names of a file in the Google Earth folder and the vertices of all its lines.
    void readBack(const QString& name, QStringList& placemarks, int& vertices)
    {
        QList<int> lines;
        test::readBackKml(earth() + "/" + name, placemarks, lines);
        vertices = std::accumulate(lines.begin(), lines.end(), 0);
    }

    // Runs the item; `drive` gets the export window when it opens, then the window is left
    // with "Exit".
    template <class W> bool runWindow(const char* item, const std::function<void(W&)>& drive)
    {
        bool opened = false;
        withModals([&] { window->runItem(item); }, [&](QWidget* w) {
            if (auto* e = qobject_cast<W*>(w)) {
                opened = true;
                drive(*e);
                QTest::mouseClick(e->cmdExit, Qt::LeftButton);
            }
        });
        return opened;
    }
};

} // namespace

TEST_F(KmlWindowsWiringTest, HistoricalTrackFromTheSampleLog)
{
    ASSERT_TRUE(window->item("mnuGoogleTrackExport")->isEnabled());
    const bool opened = runWindow<FrmGoogleTrackSelect>("mnuGoogleTrackExport", [&](FrmGoogleTrackSelect& w) {
        EXPECT_TRUE(w.listedFiles().contains("Sample Passage.nmea")) << w.listedFiles().join(",").toStdString();
        clickItem(w.fillist, "Sample Passage.nmea");
        EXPECT_EQ(w.txtFileName->text(), QString("Sample Passage"));
        EXPECT_FALSE(w.paneRows().isEmpty());
        QTest::mouseClick(w.Save, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("File saved to Sample Passage.kml\r\n")) << messages[0].toStdString();
    QStringList placemarks;
    int vertices = 0;
    readBack("Sample Passage.kml", placemarks, vertices);
    EXPECT_GT(vertices, 100);
    ASSERT_FALSE(placemarks.isEmpty());
    EXPECT_TRUE(placemarks.back().startsWith("Finish at ")) << placemarks.back().toStdString();
}

TEST_F(KmlWindowsWiringTest, RouteFromTheCurrentRoute)
{
    loadSampleRoute();
    ASSERT_TRUE(window->item("mnuRouteExportGoogle")->isEnabled());
    const bool opened = runWindow<FrmGoogleRouteExport>("mnuRouteExportGoogle", [&](FrmGoogleRouteExport& w) {
        EXPECT_EQ(w.paneRows().size(), 11);
        EXPECT_TRUE(w.listedFiles().contains("Sample Route.gpx"));
        QTest::keyClicks(w.txtFileName, "Dover to Calais");
        QTest::mouseClick(w.Save, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("File saved to Dover to Calais.kml")) << messages[0].toStdString();
    QStringList placemarks;
    int vertices = 0;
    readBack("Dover to Calais.kml", placemarks, vertices);
    EXPECT_EQ(vertices, 11);
    ASSERT_EQ(placemarks.size(), 12); // the line, then one a route point
    EXPECT_TRUE(placemarks[1].startsWith("Dover East Entrance @ ")) << placemarks[1].toStdString();
}

TEST_F(KmlWindowsWiringTest, WaypointsFromTheSampleFile)
{
    ASSERT_TRUE(window->item("mnuWayPtsToGoogle")->isEnabled());
    const bool opened = runWindow<FrmGoogleWayPtExport>("mnuWayPtsToGoogle", [&](FrmGoogleWayPtExport& w) {
        ASSERT_FALSE(w.listedFiles().isEmpty());
        clickItem(w.fillist, w.listedFiles().first());
        EXPECT_FALSE(w.paneRows().isEmpty());
        QTest::keyClicks(w.txtFileName, "Marks.kml");
        QTest::mouseClick(w.Save, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("File saved to Marks.kml")) << messages[0].toStdString();
    QStringList placemarks;
    int vertices = 0;
    readBack("Marks.kml", placemarks, vertices);
    EXPECT_EQ(vertices, 0);
    EXPECT_FALSE(placemarks.isEmpty());
}
