// Sentences as a receiver or a log gives them, short or holding a person's text, through the
// program as a person works it: a log replayed from GPS > Replay Log File shows the boat and says
// in the GPS panel what its sentences carried and what they did not; a GPS comment typed with
// commas goes into the log as a sentence of its own fields, and every reader of the log (the
// historical plot's labels, the Google Earth export's list, a replay) reads its words.
#include "app/sample_program_fixture.h"
#include "chart_drawing.h"
#include "foundation/nmea_checksum.h"
#include "instruments/windows/frm_gps_comment.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "instruments/windows/frm_track_select.h"
#include "kml/windows/frm_google_track_select.h"
#include "platform/gui/drawing.h"
#include "pty_pair.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSerialPort>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// "$" + body + "*" + its checksum + CR LF, as a receiver sends it and a log holds it.
QByteArray nmeaLine(const QString& body)
{
    return (QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body) + QStringLiteral("\r\n")).toLatin1();
}

class CutSentencesTest : public test::SampleProgramTest {
protected:
    void beforeProgramStarts() override
    {
        Config.CentreOnBoat = -1; // the replay brings the boat into view
        Config.BoatColour = RGBColour(203, 0, 171); // a colour nothing else on the chart has
    }
    bool waitFor(const std::function<bool()>& done, int ms = test::kEventDeadlineMs)
    {
        return test::waitForEvent(done, ms);
    }
    // Pixels of the own boat's colour round her place on the chart as it is shown now.
    int boatPixels()
    {
        pane->RedrawViewer();
        const ChartViewer* viewer = pane->oGdViewer();
        const QImage shot = viewer->viewport()->grab().toImage();
        const instruments::InstrumentService& s = parts.instruments;
        int bx = 0, by = 0;
        viewer->ImageToViewerPoint(LonToPixelX(s.OwnBoatLongitude), LatToPixelY(s.OwnBoatLatitude), bx, by);
        int n = 0;
        for (int y = std::max(0, by - 40); y < std::min(shot.height(), by + 40); ++y)
            for (int x = std::max(0, bx - 40); x < std::min(shot.width(), bx + 40); ++x)
                if (shot.pixelColor(x, y) == colourFromRGB(Config.BoatColour))
                    ++n;
        return n;
    }
    // GPS > Replay Log File on the log `name` of the Tracks folder, at the fastest pace, run to
    // its end.
    void replayToItsEnd(const QString& name)
    {
        messages.clear();
        ASSERT_TRUE(inMenuWindow<instruments::FrmNMEAReplay>("mnuGPSReplay", [&](instruments::FrmNMEAReplay& d) {
            d.txtFileName->setText(name);
            d.HScroll1->setValue(d.HScroll1->minimum());
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        }));
        ASSERT_TRUE(waitFor([&] { return messages.contains(QStringLiteral("End of Log file reached")); }))
            << messages.join(" | ").toStdString();
    }
    QString tracks() const { return parts.instruments.tracksFolder(); }
};

// A log whose fixes are cut short: the boat is shown where they put her, and the GPS panel gives
// what they carried and "Not available" for what they did not, never a 0.
TEST_F(CutSentencesTest, AShortFixReplayedShowsTheBoatAndWhatItDidNotSend)
{
    window->resize(1200, 800);
    QDir().mkpath(tracks());
    const struct {
        const char* why;
        QStringList sentences; // bodies
        const char* panel;     // what the GPS panel reads at the log's end
    } cases[] = {
        {"cut after the speed", {"GPRMC,100000,A,5104.000,N,00135.000,E,5.0"},
         "GPS\n51.04.000N  001.35.000E\nHeading Not available @ 5 Kn"},
        {"an empty course after the speed", {"GPRMC,100000,A,5104.000,N,00135.000,E,5.0,"},
         "GPS\n51.04.000N  001.35.000E\nHeading Not available @ 5 Kn"},
        {"cut after the position", {"GPRMC,100000,A,5104.000,N,00135.000,E"},
         "GPS\n51.04.000N  001.35.000E\nHeading Not available @ Not available"},
        {"a waypoint sentence cut after its range",
         {"GPRMC,100000,A,5104.000,N,00135.000,E,5.0,084.4,140626,,", "GPRMB,A,0.66,L,003,DOVERH,5106.500,N,00119.500,E,2.5"},
         "GPS\n51.04.000N  001.35.000E\nHeading 84.4\u00B0T @ 5 Kn\nWaypt (DOVERH) 2.5M@Not available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QByteArray log;
        for (const QString& s : c.sentences)
            log += nmeaLine(s);
        ASSERT_TRUE(test::writeFile(tracks() + "/Short.nmea", log));
        ASSERT_NO_FATAL_FAILURE(replayToItsEnd(QStringLiteral("Short")));
        EXPECT_EQ(window->gpsLabel()->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString(),
                  c.panel);
        EXPECT_GT(boatPixels(), 0) << "the boat on the chart";
        test::chooseMenuItem(*window, "mnuGPSReplayHalt");
        ASSERT_FALSE(window->LogReplayRunning());
    }
}

// GPS > Enter GPS Comment while a set sends its fixes and the link records: the lines typed with
// commas and other characters a sentence cannot carry are written as sentences of their own
// fields, the person is told, and every reader of the log gives the words as stored.
TEST_F(CutSentencesTest, ACommentTypedWithCommasKeepsItsWordsInTheLogAndEveryReader)
{
    ASSERT_TRUE(instruments::test::PtyPair::available());
    instruments::test::PtyPair pair;
    ASSERT_TRUE(pair.ready());
    window->resize(1200, 800);
    parts.serial.setPortPath(3, pair.link);
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    Config.DataLogging = -1;
    ASSERT_TRUE(inMenuWindow<instruments::FrmGPSLog>("mnuGPSattach", [](instruments::FrmGPSLog& d) {
        d.txtFileName->setText(QStringLiteral("Remarks"));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(window->GpsOn());
    QSerialPort set(pair.peer);
    ASSERT_TRUE(set.open(QIODevice::ReadWrite));
    for (int i = 0; i < 3; ++i) {
        set.write(nmeaLine(QStringLiteral("GPRMC,10000%1,A,5104.%2,N,00135.000,E,5.0,084.4,140626,,").arg(i).arg(100 * i, 3, 10, QLatin1Char('0'))));
        set.waitForBytesWritten(1000);
    }
    ASSERT_TRUE(waitFor([&] { return parts.instruments.OwnBoatFixTime == QLatin1String("100002"); }));

    // Typed: a comma between words, a decimal comma, the characters that start, end or escape a
    // sentence (one with blanks either side), and a line that starts and ends with them: each
    // stands as one space between the words, and as no blank before or after them.
    const QStringList typed{QStringLiteral("Test comment, with comma"), QStringLiteral("Wind 15,5 kn"),
                            QStringLiteral("Buoy *B1* $5 cost! two * star"), QStringLiteral("a\\b^c~d"),
                            QStringLiteral("** Off the pier **")};
    const QStringList stored{QStringLiteral("Test comment with comma"), QStringLiteral("Wind 15 5 kn"),
                             QStringLiteral("Buoy B1 5 cost two star"), QStringLiteral("a b c d"),
                             QStringLiteral("Off the pier")};
    messages.clear();
    ASSERT_TRUE(inMenuWindow<instruments::FrmGPSComment>("mnugpscomment", [&](instruments::FrmGPSComment& d) {
        for (int i = 0; i < 5; ++i)
            QTest::keyClicks(d.Text1[size_t(i)], typed[i]);
        QTest::mouseClick(d.cmdconfigok, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "the comment is stored";
    }));
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0].toStdString(),
              "The comment is stored. A comment line goes into the log as a sentence, which cannot carry these "
              "characters: each stands as a space.\r\nLine 1: ,\r\nLine 2: ,\r\nLine 3: * $ !\r\nLine 4: \\ ^ ~\r\nLine 5: *");

    // The live track on the chart: the comment's labels as the log will hold them.
    const QStringList live = test::chartTexts(pane->oGdViewer());
    for (const QString& line : stored)
        EXPECT_TRUE(live.contains(line)) << "\"" << line.toStdString() << "\" among \"" << live.join("\" | \"").toStdString() << "\"";

    // GPS Disable ends the recording with its last write.
    test::chooseMenuItem(*window, "mnuPosGpsDisconnect");
    ASSERT_FALSE(window->GpsOn());
    set.close();
    const QByteArray bytes = test::readFile(tracks() + "/Remarks.nmea");
    QStringList textLines;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.startsWith("$PCVLOG,6,"))
            continue;
        const QString cut = QString::fromLatin1(line).trimmed();
        const int k = cut.mid(10, 1).toInt();
        EXPECT_TRUE(nmeaChecksumMatches(cut)) << cut.toStdString();
        // The place line has its nine fields, each text line its four.
        EXPECT_EQ(cut.count(QLatin1Char(',')), k == 1 ? 8 : 3) << cut.toStdString();
        if (k >= 2)
            textLines << cut.mid(12, cut.indexOf(QLatin1Char('*')) - 12);
    }
    EXPECT_EQ(textLines, stored) << bytes.toStdString();

    // File > Historical Track > Plot: the comment's labels on the chart.
    ASSERT_TRUE(inMenuWindow<instruments::FrmTrackSelect>("mnuhistPlot", [&](instruments::FrmTrackSelect& d) {
        clickItem(d.trackFileBox, QStringLiteral("Remarks.nmea"));
        d.OptTrack->setChecked(true);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    const QStringList labels = test::chartTexts(pane->oGdViewer());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(labels.contains(stored[i])) << stored[i].toStdString() << " among " << labels.join(" | ").toStdString();
    test::chooseMenuItem(*window, "mnuremovehistplot");

    // File > Export > Historical Track to Google Earth: the log's list gives each line whole.
    QStringList listed;
    withModals([&] { test::chooseMenuItem(*window, "mnuGoogleTrackExport"); }, [&](QWidget* w) {
        if (auto* d = qobject_cast<FrmGoogleTrackSelect*>(w)) {
            clickItem(d->fillist, QStringLiteral("Remarks.nmea"));
            for (int i = 0; i < d->List1->count(); ++i)
                listed << d->List1->item(i)->text();
        }
        if (w->isVisible())
            shut(w);
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(listed.contains(stored[i])) << stored[i].toStdString() << " among " << listed.join(" | ").toStdString();

    // GPS > Replay Log File: the comment's sentences are no fix, and the boat is where the
    // fix the recording kept put her.
    ASSERT_NO_FATAL_FAILURE(replayToItsEnd(QStringLiteral("Remarks")));
    EXPECT_EQ(parts.instruments.OwnBoatFixTime, QStringLiteral("100000"));
    EXPECT_TRUE(window->gpsLabel()->text().contains(QStringLiteral("51.04.000N  001.35.000E")))
        << window->gpsLabel()->text().toStdString();
    test::chooseMenuItem(*window, "mnuGPSReplayHalt");
}

} // namespace
