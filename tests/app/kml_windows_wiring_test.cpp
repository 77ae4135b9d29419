// The Google Earth export windows in the running program: File > Google Earth Export >
// "Historical Tracks (From File)", "Route (From File)" and "Waypoints (From File)" on the sample
// data, each export read back from the user's Google Earth folder; an export before anything is
// chosen says so.
#include "app/chart_drawing.h"
#include "app/kml_wiring_fixture.h"
#include "foundation/config.h"
#include "kml/windows/frm_google_route_export.h"
#include "kml/windows/frm_google_track_select.h"
#include "kml/windows/frm_google_way_pt_export.h"
#include "waypoints/windows/frm_way_edit.h"
#include "menu_items.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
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
        withModals([&] { test::chooseMenuItem(*window, item); }, [&](QWidget* w) {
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

// Export before a log is chosen, by Return in the name box with a name typed or by a click on
// "Export": said, as the route and waypoint exports say it, and no file written.
TEST_F(KmlWindowsWiringTest, HistoricalTrackBeforeALogIsChosenSaysSoAndWritesNothing)
{
    const struct {
        const char* name;
        std::function<void(FrmGoogleTrackSelect&)> press;
    } ways[] = {
        {"Return in the name box",
         [](FrmGoogleTrackSelect& w) {
             w.txtFileName->setFocus();
             QTest::keyClicks(w.txtFileName, "Passage");
             QTest::keyClick(w.txtFileName, Qt::Key_Return);
         }},
        {"Export clicked", [](FrmGoogleTrackSelect& w) { QTest::mouseClick(w.Save, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        messages.clear();
        bool stayed = false;
        const bool opened = runWindow<FrmGoogleTrackSelect>("mnuGoogleTrackExport", [&](FrmGoogleTrackSelect& w) {
            ASSERT_TRUE(w.listedFiles().contains("Sample Passage.nmea"));
            ASSERT_TRUE(w.SelectedLogFile.isEmpty());
            way.press(w);
            stayed = w.isVisible();
        });
        ASSERT_TRUE(opened);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(messages, QStringList{"Nothing selected: choose a track file first."});
        EXPECT_TRUE(QDir(earth()).entryList({"*.kml"}, QDir::Files).isEmpty()) << QDir(earth()).entryList().join(",").toStdString();
    }
}

TEST_F(KmlWindowsWiringTest, RouteFromTheCurrentRoute)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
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

namespace {

// An RMC sentence of a fix at 09:mm on 14 June 2026, with its checksum: good ("A") or a
// warning ("V", the receiver has no fix).
QString rmcFix(int minute, char status)
{
    const QString body = QStringLiteral("GPRMC,09") + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'))
                         + QStringLiteral("00.00,") + QLatin1Char(status) + QStringLiteral(",51") + QStringLiteral("%1").arg(minute / 2 + 10, 2, 10, QLatin1Char('0'))
                         + QStringLiteral(".0000,N,00120.7000,E,6.6,114.1,140626,0.6,E,A");
    int sum = 0;
    for (const QChar c : body)
        sum ^= c.toLatin1();
    return QLatin1Char('$') + body + QStringLiteral("*%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

QString goodFix(int minute) { return rmcFix(minute, 'A'); }

} // namespace

// A log recorded while the receiver had no fix holds no track: Save says so and writes no file
// (no "Finish at" mark at 0,0 with no time, as the export once wrote).
TEST_F(KmlWindowsWiringTest, ALogWithNoGoodFixSaysSoAndWritesNoFile)
{
    QStringList log;
    for (int m = 0; m < 12; ++m)
        log << rmcFix(m, 'V');
    const QString tracks = folders->documents() + QStringLiteral("/CorvaneVexa/Tracks");
    ASSERT_TRUE(test::writeFile(tracks + QStringLiteral("/nofix.nmea"), log.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));
    const bool opened = runWindow<FrmGoogleTrackSelect>("mnuGoogleTrackExport", [&](FrmGoogleTrackSelect& w) {
        clickItem(w.fillist, QStringLiteral("nofix.nmea"));
        QTest::mouseClick(w.Save, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].contains(QStringLiteral("nofix.nmea holds no good position fix"))) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(earth() + QStringLiteral("/nofix.kml")));
}

// A log with a damaged comment line (no "*") among its fixes: the details pane lists the fixes
// after it as the export reads them, so every time mark and the finish of the written file
// stand in the pane.
TEST_F(KmlWindowsWiringTest, TheDetailsPaneListsTheFixesTheExportWrites)
{
    QStringList log;
    for (int m = 0; m < 25; ++m) {
        log << goodFix(m);
        if (m == 4)
            log << QStringLiteral("$PCVLOG,6,2,a comment cut short by a full disc");
        if (m == 6)
            log << QStringLiteral("$PCVLOG,6,1,5106.88,N*00"); // a header with too few fields
    }
    const QString tracks = folders->documents() + QStringLiteral("/CorvaneVexa/Tracks");
    ASSERT_TRUE(test::writeFile(tracks + QStringLiteral("/damaged.nmea"), log.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));

    QStringList rows;
    const bool opened = runWindow<FrmGoogleTrackSelect>("mnuGoogleTrackExport", [&](FrmGoogleTrackSelect& w) {
        clickItem(w.fillist, QStringLiteral("damaged.nmea"));
        rows = w.paneRows();
        QTest::mouseClick(w.Save, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    QStringList placemarks;
    int vertices = 0;
    readBack(QStringLiteral("damaged.kml"), placemarks, vertices);

    // Every fix is a row, in order, the ones after the damaged lines too.
    ASSERT_EQ(rows.size(), 25) << rows.join('\n').toStdString();
    for (int m = 0; m < 25; ++m)
        EXPECT_TRUE(rows[m].contains(QStringLiteral(" ,09:%1 ,14/06/26").arg(m, 2, 10, QLatin1Char('0'))))
            << m << ": " << rows[m].toStdString();
    // The file's time marks (the 1st, 12th and 23rd fix) and its finish are rows of the pane.
    EXPECT_EQ(vertices, 3); // the 1st, 10th and 19th fix
    const QStringList marks = placemarks.filter(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")));
    EXPECT_EQ(marks, (QStringList{QStringLiteral("09:00"), QStringLiteral("09:11"), QStringLiteral("09:22")}));
    for (const QString& mark : marks)
        EXPECT_EQ(rows.filter(QStringLiteral(" ,") + mark + QStringLiteral(" ,")).size(), 1) << mark.toStdString();
    ASSERT_FALSE(placemarks.isEmpty());
    EXPECT_EQ(placemarks.back(), QStringLiteral("Finish at 14/06/26 09:24"));
    EXPECT_TRUE(rows.back().endsWith(QStringLiteral(" ,09:24 ,14/06/26"))) << rows.back().toStdString();
}

// A waypoint named "A  B" (two blanks inside, blanks around it in the file) keeps the two blanks
// wherever a person reads it: the Waypoint Manager's list, the chart's label and the Google Earth
// file written from its waypoint file. Only the blanks at its ends go.
TEST_F(KmlWindowsWiringTest, AWaypointNameKeepsTheBlanksInsideIt)
{
    const QString current = parts.waypoints.currentWaypointFilePath();
    ASSERT_TRUE(test::writeFile(current, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                                         "   <wpt lat=\"51.050000000\" lon=\"1.400000000\">\r\n"
                                         "      <name> A  B </name>\r\n"
                                         "   </wpt>\r\n"
                                         "</gpx>\r\n"));
    ASSERT_TRUE(pane->waypoints()->LoadCurrentWaypoints());
    if (Config.ShowWaypoints != 1.0f)
        test::chooseMenuItem(*window, "mnuShowWaypoints");
    const QString name = QStringLiteral("A  B");

    const struct {
        const char* where;
        std::function<QString()> shown; // the text holding the name, as a person reads it
    } rows[] = {
        {"the Waypoint Manager's list",
         [&] {
             QString line = QStringLiteral("no line");
             inMenuWindow<FrmWayEdit>("mnuwayedit", [&](FrmWayEdit& w) {
                 if (w.List1->count() > 0)
                     line = w.List1->item(0)->text();
             });
             return line;
         }},
        {"the chart's label",
         [&] {
             pane->LocatePoint(51.05f, 1.4f);
             window->RedrawViewer();
             QString label = QStringLiteral("no label");
             for (const QString& text : test::chartTexts(pane->oGdViewer()))
                 if (text.startsWith(QLatin1Char('A')) && text.endsWith(QLatin1Char('B')) && text.size() <= 8)
                     label = text;
             return label;
         }},
        {"the Google Earth file's placemark",
         [&] {
             runWindow<FrmGoogleWayPtExport>("mnuWayPtsToGoogle", [&](FrmGoogleWayPtExport& w) {
                 clickItem(w.fillist, QFileInfo(current).fileName());
                 QTest::keyClicks(w.txtFileName, "Blanks");
                 QTest::mouseClick(w.Save, Qt::LeftButton);
             });
             const QByteArray kml = test::readFile(earth() + QStringLiteral("/Blanks.kml"));
             static const QRegularExpression placemark(QStringLiteral("<Placemark[^>]*>\\s*<name>([^<]*)</name>"));
             const QRegularExpressionMatch m = placemark.match(QString::fromUtf8(kml));
             return m.hasMatch() ? m.captured(1) : QStringLiteral("no placemark in: ") + QString::fromUtf8(kml.left(400));
         }},
    };
    for (const auto& row : rows) {
        const QString shown = row.shown();
        EXPECT_TRUE(shown.startsWith(name) && !shown.startsWith(QStringLiteral("A   B")))
            << row.where << " shows \"" << shown.toStdString() << "\", not the name \"A  B\"";
    }
    EXPECT_TRUE(messages.filter(QStringLiteral("Blanks.kml")).size() == 1) << messages.join(" | ").toStdString();
}
