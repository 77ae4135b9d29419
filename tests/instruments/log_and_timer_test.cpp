// The NMEA log (flush, comments, reading back), the instrument timer, the link commands and
// replay, on a scripted serial library.
#include "service_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {


TEST(NmeaLog, FlushWritesCommentsFirstThenTheInterval)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    s.NmeaLogName = QStringLiteral("  Passage  ");
    s.DataLoggingOn = -1;
    s.GpsOn = -1; // a comment is placed at the live link's fix
    s.ProcessGPSSentence(kRmc);
    s.StoreGpsComment({QStringLiteral("  Rounded the buoy"), QString(), QStringLiteral("a*b"), QString(), QString()});
    s.ProcessGPSPortSentence(kRmc + QStringLiteral("\r"));
    s.FlushNMEALog();
    const QByteArray written = f.log(QStringLiteral("Passage"));
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_EQ(lines.size(), 8); // six comment lines, the RMC, and the end after the last CRLF
    EXPECT_EQ(lines[0], "$PCVLOG,6,1,4807.04,N,01131.00,E,230394,123519*" + corvane::NMEAChecksum(QStringLiteral("PCVLOG,6,1,4807.04,N,01131.00,E,230394,123519")).toLatin1() + "\r");
    EXPECT_TRUE(lines[1].startsWith("$PCVLOG,6,2,Rounded the buoy*"));
    EXPECT_TRUE(lines[3].startsWith("$PCVLOG,6,4,a b*")); // the "*" stands as a space
    EXPECT_EQ(lines[6], kRmc.toLatin1() + "\r");
    EXPECT_EQ(s.CommentPending, 0);
    EXPECT_EQ(s.NmeaLogBuffer.size(), 1u);

    // Nothing is written while recording is off; the buffer waits.
    s.DataLoggingOn = 0;
    s.NmeaLogBuffer.push_back(kRmc);
    s.FlushNMEALog();
    EXPECT_EQ(f.log(QStringLiteral("Passage")), written);
    EXPECT_EQ(s.NmeaLogBuffer.size(), 2u);
}

// The comment's position in the log is the fix's own, rounded to the sentence's hundredths of a
// minute, whatever figures the person reads: a comma locale's shown position cuts them.
TEST(NmeaLog, TheCommentsPositionIsWrittenTheSameInEveryLocale)
{
    const QLocale before;
    for (const char* name : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        ServiceFixture f;
        InstrumentService& s = *f.service;
        s.NmeaLogName = QStringLiteral("Trip");
        s.DataLoggingOn = -1;
        s.GpsOn = -1;
        s.ProcessGPSSentence(sentence("GPRMC,101500,A,5100.198,N,00159.998,W,5.0,45.0,140626,,"));
        ASSERT_TRUE(s.StoreGpsComment({QStringLiteral("Abeam"), QString(), QString(), QString(), QString()}));
        s.FlushNMEALog();
        const QList<QByteArray> lines = f.log(QStringLiteral("Trip")).split('\n');
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].startsWith("$PCVLOG,6,1,5100.20,N,00200.00,W,140626,101500*")) << lines[0].toStdString();
    }
    QLocale::setDefault(before);
}

TEST(NmeaLog, CommentAndTrackRoundTrip)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    s.NmeaLogName = QStringLiteral("Trip");
    s.DataLoggingOn = -1;
    s.GpsOn = -1;
    s.ProcessGPSSentence(sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,"));
    s.StoreGpsComment({QStringLiteral("First"), QString(), QString(), QString(), QStringLiteral("line five")});
    s.NmeaLogBuffer.push_back(sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,"));
    s.NmeaLogBuffer.push_back(sentence("GPRMC,101600,V,,,,,,,140626,,"));
    s.NmeaLogBuffer.push_back(sentence("GPRMC,101700,A,5101.000,S,00131.000,W,,,140626,,"));
    s.ProcessGPSSentence(sentence("GPRMC,101800,A,0500.000,N,00100.000,W,5.0,45.0,140626,,"));
    s.StoreGpsComment({QStringLiteral("Second"), QString(), QString(), QString(), QString()});
    s.FlushNMEALog();
    s.CommentPending = 0;

    // A comment entered while another waits replaces the waiting sentences: the log holds the
    // second only, the list in memory both.
    EXPECT_EQ(s.GpsComments.size(), 3u);
    s.LoadNMEAComments(QStringLiteral("Trip"));
    ASSERT_EQ(s.GpsComments.size(), 2u);
    EXPECT_EQ(s.GpsComments[0].lines[0], QStringLiteral("Second"));
    EXPECT_NEAR(s.GpsComments[0].lat, 5.0, 1e-4);
    EXPECT_NEAR(s.GpsComments[0].lon, -1.0, 1e-4);
    EXPECT_EQ(s.GpsComments[0].date, QStringLiteral("140626"));
    EXPECT_EQ(s.GpsComments[0].time, QStringLiteral("101800"));

    // Reading the track back adds the good fixes after those held, and leaves the live fix alone.
    s.TrackPoints.assign(1, TrackPoint{});
    s.OwnBoatFixFlags[0] = 0;
    s.LoadNMEATrack(QStringLiteral("Trip"));
    ASSERT_EQ(s.TrackPoints.size(), 3u);
    EXPECT_NEAR(s.TrackPoints[2].lat, -51.016667, 1e-4);
    EXPECT_NEAR(s.TrackPoints[2].lon, -1.516667, 1e-4);
    EXPECT_FALSE(s.TrackPoints[2].course.has_value()) << "a course the fix left out is not known, not 0";
    EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
    EXPECT_NEAR(s.OwnBoatLatitude, 5.0, 1e-4);

    // A log that does not exist yet: nothing, and no message.
    s.LoadNMEATrack(QStringLiteral("New log"));
    EXPECT_EQ(s.TrackPoints.size(), 3u);
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST(NmeaLog, WriteFailureIsReportedOnceAndTheLinesAreKept)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    const QString blocked = f.tracks() + QStringLiteral("/Blocked.nmea");
    QDir().mkpath(blocked); // a folder where the file should be
    s.NmeaLogName = QStringLiteral("Blocked");
    s.DataLoggingOn = -1;
    s.NmeaLogBuffer.push_back(kRmc);
    s.FlushNMEALog();
    ASSERT_EQ(f.messages.size(), 1);
    // The message names the log and its folder and says recording goes on.
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("\"Blocked.nmea\""))) << f.messages[0].toStdString();
    EXPECT_TRUE(f.messages[0].contains(QDir::toNativeSeparators(f.tracks()))) << f.messages[0].toStdString();
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("Recording goes on"))) << f.messages[0].toStdString();
    EXPECT_EQ(s.NmeaLogBuffer.size(), 2u);

    // Further flushes while it still fails say nothing more and keep every line.
    s.NmeaLogBuffer.push_back(sentence("SDDBT,0036.1,f,0011.0,M,0006.0,F"));
    s.FlushNMEALog();
    s.FlushNMEALog();
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_EQ(s.NmeaLogBuffer.size(), 3u);

    // Once the log can be written, the held lines go into it in order.
    ASSERT_TRUE(QDir(blocked).removeRecursively());
    s.FlushNMEALog();
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_EQ(s.NmeaLogBuffer.size(), 1u);
    EXPECT_EQ(f.log(QStringLiteral("Blocked")),
              kRmc.toLatin1() + "\r\n" + sentence("SDDBT,0036.1,f,0011.0,M,0006.0,F").toLatin1() + "\r\n");

    // A new failure is a new episode: said again. Stopping the recording while it fails says that
    // recording has stopped.
    QFile::remove(blocked);
    QDir().mkpath(blocked);
    s.NmeaLogBuffer.push_back(kRmc);
    s.FlushNMEALog();
    ASSERT_EQ(f.messages.size(), 2);
    s.StopDataRecording();
    ASSERT_EQ(f.messages.size(), 4); // the failure, then "Data logging stopped"
    EXPECT_TRUE(f.messages[2].contains(QStringLiteral("Recording has stopped"))) << f.messages[2].toStdString();
    EXPECT_EQ(f.messages[3], QStringLiteral("Data logging stopped"));
    EXPECT_EQ(s.NmeaLogBuffer.size(), 1u);
}

TEST(NmeaLog, AFullDiskKeepsTheLogWholeAndRecordingGoesOn)
{
    // /dev/full refuses every write with "No space left on device", as a full disk does.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        GTEST_SKIP() << "no /dev/full";
    }
    ServiceFixture f;
    InstrumentService& s = *f.service;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), f.tracks() + QStringLiteral("/Full.nmea")));
    s.NmeaLogName = QStringLiteral("Full");
    s.DataLoggingOn = -1;
    s.NmeaLogBuffer.push_back(kRmc);
    s.CommentPending = -1;
    s.PendingCommentLines[0] = sentence("PCVLOG,6,1,5042.05,N,00103.34,W,050211,143500");
    s.FlushNMEALog();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("\"Full.nmea\""))) << f.messages[0].toStdString();
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("No space left on device"))) << f.messages[0].toStdString();
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("Recording goes on")));
    // Nothing is lost: the sentence and the comment wait for the next write.
    EXPECT_EQ(s.NmeaLogBuffer.size(), 2u);
    EXPECT_EQ(s.CommentPending, -1);
    for (int i = 0; i < 5; ++i)
        s.CommsTick();
    f.now = f.now.addSecs(60);
    for (int i = 0; i < 30; ++i)
        s.CommsTick();
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_EQ(s.DataLoggingOn, -1);
}

TEST(CommentPositionText, DegreesPaddedMinutesTwoDecimals)
{
    EXPECT_EQ(InstrumentService::CommentPositionText(5.0f, -1.0f), QStringLiteral("0500.00,N,00100.00,W"));
    EXPECT_EQ(InstrumentService::CommentPositionText(-51.25f, 1.5f), QStringLiteral("5115.00,S,00130.00,E"));
}

// ---- The instrument timer ----

struct LinkedFixture : ServiceFixture {
    LinkedFixture()
    {
        serial.existing = {0, 1};
        service->GpsEnable({true, QStringLiteral("Live"), true, {}});
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            service->CommsTick();
    }
};

TEST(CommsTimer, ReadsPortsAlternately)
{
    LinkedFixture f;
    f.service->AisEnable({true, QStringLiteral("Live"), true, {}});
    f.serial.reads.clear();
    f.tick(4);
    EXPECT_EQ(f.serial.reads, (std::vector<int>{0, 1, 0, 1}));

    f.config.CombinedGPSAISPort = -1;
    f.serial.reads.clear();
    f.tick(4);
    EXPECT_EQ(f.serial.reads, (std::vector<int>{1, 1}));
}

TEST(CommsTimer, ClockWorkTrackAndFlushRhythm)
{
    LinkedFixture f;
    InstrumentService& s = *f.service;
    // Before the first track point every tick does the clock work and flushes.
    f.tick(3);
    EXPECT_EQ(f.clockWorks, 3);
    f.serial.incoming[0] = (kRmc + QStringLiteral("\r\n")).toLatin1();
    f.tick(2); // an AIS tick, then the GPS tick reads the RMC and appends a track point
    EXPECT_TRUE(s.FirstTrackPointRecorded);
    EXPECT_TRUE(f.log(QStringLiteral("Live")).isEmpty()); // the interval has not passed
    const int works = f.clockWorks;
    const size_t points = s.TrackPoints.size();
    f.now = f.now.addSecs(11);
    f.tick(21);
    EXPECT_EQ(f.clockWorks, works + 1); // then once in 21 ticks
    EXPECT_EQ(s.TrackPoints.size(), points + 1); // the same fix again: one more identical point
    EXPECT_EQ(f.log(QStringLiteral("Live")), (kRmc + QStringLiteral("\r\n")).toLatin1());
    EXPECT_GE(f.redraws, 1);
}

TEST(CommsTimer, Timer1RoutineOnTheTwentyFirstClockWork)
{
    LinkedFixture f;
    f.tick(20);
    EXPECT_EQ(f.timer1Routines, 0);
    f.tick(1);
    EXPECT_EQ(f.timer1Routines, 1); // 21 clock works: 63 > 60
}

TEST(CommsTimer, SilentReceiverAgesTheFixOut)
{
    LinkedFixture f;
    InstrumentService& s = *f.service;
    f.service->AisEnable({true, QStringLiteral("Live"), true, {}});
    f.serial.incoming[0] = (kRmc + QStringLiteral("\r\n")).toLatin1();
    f.tick(2);
    EXPECT_EQ(s.OwnBoatFixFlags[0], -1);
    const int cpa = f.ais.cpaCalls;
    EXPECT_GT(cpa, 0);
    f.monotonic += InstrumentService::kFixMaxAgeMs + 1;
    const size_t points = s.TrackPoints.size();
    f.tick(42);
    EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
    EXPECT_EQ(s.TrackPoints.size(), points);
    EXPECT_EQ(f.ais.cpaCalls, cpa);
}

TEST(CommsTimer, RunsOnOnlyWhileALinkIsOn)
{
    LinkedFixture f;
    f.tick(1);
    EXPECT_TRUE(f.service->CommsTimer.isActive());
    f.service->GpsDisable();
    f.tick(1); // a tick that was already due when the link went off
    EXPECT_FALSE(f.service->CommsTimer.isActive());
}

TEST(CommsTimer, LostPortIsReportedAndTheLogKept)
{
    LinkedFixture f;
    InstrumentService& s = *f.service;
    f.serial.incoming[0] = (kRmc + QStringLiteral("\r\n")).toLatin1();
    f.tick(1);
    s.NmeaLogBuffer.push_back(sentence("SDDBT,0036.1,f,0011.0,M,0006.0,F"));
    f.serial.failing.insert(0);
    f.tick(2);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("The Comm Port 1 used by the GPS has stopped")));
    EXPECT_EQ(s.GpsOn, 0);
    EXPECT_TRUE(f.log(QStringLiteral("Live")).contains("DBT"));
    EXPECT_FALSE(s.CommsTimer.isActive());
    EXPECT_TRUE(s.menuItem(QStringLiteral("mnuGPSattach")).enabled);
}

TEST(CommsTimer, ATickTakesEverythingThePortHolds)
{
    // Two seconds of a receiver at 115200 baud (23 KB) waiting: one read takes it all, and the
    // fix shown is the newest one, not one from the head of a backlog.
    LinkedFixture f;
    QByteArray waiting;
    for (int second = 0; second < 120; ++second) {
        waiting += sentence(QStringLiteral("GPRMC,10%1%2,A,5104.%3,N,00120.000,E,5.5,045.0,140626,,")
                                .arg(15 + second / 60)
                                .arg(second % 60, 2, 10, QLatin1Char('0'))
                                .arg(second, 3, 10, QLatin1Char('0'))
                                .toLatin1()
                                .constData())
                       .toLatin1() +
                   "\r\n";
        waiting += QByteArray(128, 'x') + "\r\n"; // other talk between the fixes
    }
    ASSERT_GT(waiting.size(), 23000);
    f.serial.incoming[0] = waiting;
    f.tick(1);
    EXPECT_TRUE(f.serial.incoming[0].isEmpty());
    EXPECT_EQ(f.service->OwnBoatFixTime, QStringLiteral("101659"));
    EXPECT_NEAR(f.service->OwnBoatLatitude, 51 + 4.119 / 60, 1e-5);
}

TEST(CommsTimer, NoFixIsShownAsNoFix)
{
    // A warning sentence, a silent receiver: the readouts say "No fix" and the boat is not current
    // until a good fix comes again.
    struct Case {
        const char* name;
        std::function<void(LinkedFixture&)> lose;
    } cases[] = {
        {"warning RMC",
         [](LinkedFixture& f) {
             f.serial.incoming[0] = (sentence("GPRMC,101501,V,5104.000,N,00120.000,E,22.4,084.4,140626,,") +
                                     QStringLiteral("\r\n"))
                                        .toLatin1();
             f.tick(2);
         }},
        {"silent receiver",
         [](LinkedFixture& f) {
             f.monotonic += InstrumentService::kFixMaxAgeMs + 250;
             f.tick(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFixture f;
        InstrumentService& s = *f.service;
        EXPECT_EQ(s.GpsPositionText, QStringLiteral("No fix")); // nothing yet
        // The fix and the range and bearing to the active waypoint worked out from it.
        f.serial.incoming[0] = (kRmc + QStringLiteral("\r\n")
                                + sentence("GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V")
                                + QStringLiteral("\r\n"))
                                   .toLatin1();
        f.tick(2);
        ASSERT_EQ(s.OwnBoatFixFlags[0], -1);
        EXPECT_EQ(s.GpsHeadingText, QStringLiteral("Heading 84.4\u00B0T @ 22.4 Kn"));
        EXPECT_EQ(s.GpsWaypointText, QStringLiteral("Waypt (004) 001.3M@052.5\u00B0T"));
        c.lose(f);
        EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
        EXPECT_EQ(s.GpsPositionText, QStringLiteral("No fix"));
        EXPECT_FALSE(s.GpsHeadingText.contains(QStringLiteral("84.4")));
        EXPECT_EQ(s.GpsWaypointText, QString()) << "no range and bearing from a fix that is gone";
        f.monotonic += 1000;
        f.serial.incoming[0] = (kRmc + QStringLiteral("\r\n")).toLatin1();
        f.tick(2);
        EXPECT_EQ(s.OwnBoatFixFlags[0], -1);
        EXPECT_EQ(s.GpsPositionText, QStringLiteral("48.07.038N  011.31.000E"));
    }
}

TEST(CommsTimer, ALostLinkLeavesEverythingAsWithTheLinkOff)
{
    // The device goes while its link runs: one message, and the menus, toolbar, GPS panel and boat
    // as if the user had switched the link off.
    struct Case {
        const char* name;
        bool aisPort;  // the AIS port fails (else the GPS port)
        bool combined; // one port for GPS and AIS
        bool gpsGoes, aisGoes;
    } cases[] = {
        {"GPS port", false, false, true, false},
        {"AIS port", true, false, false, true},
        {"combined port", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFixture f;
        InstrumentService& s = *f.service;
        f.config.CombinedGPSAISPort = c.combined ? -1 : 0;
        s.AisEnable({true, QStringLiteral("Live"), true, {}});
        ASSERT_EQ(s.AisOn, -1);
        const int port = c.aisPort ? 1 : 0;
        f.serial.incoming[c.combined ? 1 : 0] = (kRmc + QStringLiteral("\r\n")).toLatin1();
        f.tick(2);
        ASSERT_EQ(s.OwnBoatFixFlags[0], -1);
        f.clockTimer.clear();
        f.messages.clear();
        f.serial.failing.insert(port);
        f.tick(2);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].contains(QStringLiteral("has stopped"))) << f.messages[0].toStdString();
        f.tick(4); // no second message while nothing is read any more
        EXPECT_EQ(f.messages.size(), 1);

        EXPECT_EQ(s.GpsOn == -1, !c.gpsGoes);
        EXPECT_EQ(s.AisOn == -1, !c.aisGoes);
        if (c.gpsGoes) {
            EXPECT_EQ(s.OwnBoatPlotOn, 0);
            EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
            EXPECT_TRUE(s.GpsPositionText.isEmpty());
            EXPECT_TRUE(s.GpsHeadingText.isEmpty());
            for (const char* on : {"mnuGPSattach", "mnuCommsMonitor"})
                EXPECT_TRUE(s.menuItem(QLatin1String(on)).enabled) << on;
            // A replay may start only when no link is left.
            EXPECT_EQ(s.menuItem(QStringLiteral("mnuGPSReplay")).enabled, c.aisGoes);
            for (const char* off : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay",
                                    "mnuGPSCentre", "mnuStopGPSDataLog"})
                EXPECT_FALSE(s.menuItem(QLatin1String(off)).enabled) << off;
        } else {
            EXPECT_EQ(s.OwnBoatFixFlags[0], -1);
            EXPECT_TRUE(s.menuItem(QStringLiteral("mnuPosGpsDisconnect")).enabled);
        }
        if (c.aisGoes) {
            EXPECT_TRUE(s.menuItem(QStringLiteral("mnuAISEnable")).enabled);
            for (const char* off : {"mnuAISDisable", "mnuShowAISDetails", "mnuAISTargetList", "tb:AISDETAILS",
                                    "tb:SHOWAIS", "mnuStopAISDataLog"})
                EXPECT_FALSE(s.menuItem(QLatin1String(off)).enabled) << off;
        } else {
            EXPECT_TRUE(s.menuItem(QStringLiteral("mnuAISDisable")).enabled);
        }
        // With no link left the instrument timer stops and the main clock takes over again.
        const bool anyLeft = !(c.gpsGoes && c.aisGoes);
        EXPECT_EQ(s.CommsTimer.isActive(), anyLeft);
        if (!anyLeft) {
            ASSERT_FALSE(f.clockTimer.empty());
            EXPECT_TRUE(f.clockTimer.back().first);
        }
        EXPECT_TRUE(f.log(QStringLiteral("Live")).contains("RMC"));
    }
}

// ---- Link commands ----

TEST(LinkCommands, GpsEnableOnAMissingPortNamesItOneHigher)
{
    ServiceFixture f;
    f.config.GPSPortIndex = 4;
    f.service->GpsEnable({true, QStringLiteral("Live"), false, {}});
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0], QStringLiteral("The Comm Port 5 requested for the GPS does not exist or is in use.\r\n"
                                            "Use the Configure GPS menu to see what available ports are on this PC."));
    EXPECT_EQ(f.service->GpsOn, 0);
    EXPECT_TRUE(f.service->menuItem(QStringLiteral("mnuGPSattach")).enabled);
}

TEST(LinkCommands, LogNamesMustBeBareFileNames)
{
    for (const char* name : {"../escape", "sub/log", "a\\b"}) {
        SCOPED_TRACE(name);
        ServiceFixture f;
        f.serial.existing = {0, 1};
        f.service->GpsEnable({true, QString::fromLatin1(name), true, {}});
        EXPECT_EQ(f.service->GpsOn, 0);
        f.service->StartDataRecording({true, QString::fromLatin1(name), true, {}});
        EXPECT_EQ(f.service->DataLoggingOn, 0);
        EXPECT_EQ(f.messages.size(), 2);
    }
}

TEST(LinkCommands, AisEnableCases)
{
    {
        ServiceFixture f;
        f.service->AisEnable({false, {}, false, {}});
        EXPECT_EQ(f.messages, QStringList{QStringLiteral("AIS connection cancelled.")});
    }
    {
        ServiceFixture f;
        f.config.AISPortIndex = -1;
        f.service->AisEnable({true, QStringLiteral("x"), false, {}});
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("The Comm Port requested for the AIS does not exist.")));
    }
    {
        ServiceFixture f;
        f.serial.existing = {1};
        f.config.CombinedGPSAISPort = -1;
        f.service->AisEnable({true, QStringLiteral("x"), false, {}});
        EXPECT_EQ(f.service->AisOn, -1);
        EXPECT_EQ(f.service->GpsOn, -1);
        EXPECT_TRUE(f.service->CommsTimer.isActive());
        f.answer = false;
        f.service->AisDisable();
        EXPECT_EQ(f.service->AisOn, -1);
        f.answer = true;
        f.service->AisDisable();
        EXPECT_EQ(f.service->AisOn, 0);
        EXPECT_EQ(f.service->GpsOn, 0);
        EXPECT_EQ(f.clockTimer.back(), std::make_pair(true, 0));
        EXPECT_NE(std::find(f.clockTimer.begin(), f.clockTimer.end(), std::make_pair(true, 30000)), f.clockTimer.end());
    }
}

// A link keeps the working time on the PC clock. When the last one ends, however it ends, the
// working time goes on with that clock, once, and the main clock runs again after its settle
// wait; a link still on keeps the time, and a replay, which never moved it, leaves the time the
// person set standing, as does the diagnostics command with no link to release.
TEST(LinkCommands, TheLastLinkEndingLeavesTheWorkingTimeOnThePcClock)
{
    const LinkDialogResult link{true, QStringLiteral("Live"), false, std::nullopt};
    const struct Row {
        const char* why;
        std::function<void(ServiceFixture&)> run;
        int takeovers;
    } rows[] = {
        {"GPS Disable", [&](ServiceFixture& f) { f.service->GpsEnable(link); f.service->GpsDisable(); }, 1},
        {"GPS Disable, AIS on its own port still on",
         [&](ServiceFixture& f) {
             f.service->AisEnable(link);
             f.service->GpsEnable(link);
             f.service->GpsDisable();
         },
         0},
        {"AIS Disable, its own port", [&](ServiceFixture& f) { f.service->AisEnable(link); f.service->AisDisable(); }, 1},
        {"AIS Disable, the shared AIS/GPS port",
         [&](ServiceFixture& f) {
             f.config.CombinedGPSAISPort = -1;
             f.service->AisEnable(link);
             f.service->AisDisable();
         },
         1},
        {"the GPS port lost",
         [&](ServiceFixture& f) {
             f.service->GpsEnable(link);
             f.serial.failing.insert(0);
             f.service->CommsTick();
             f.service->CommsTick();
         },
         1},
        {"the diagnostics releasing the GPS",
         [&](ServiceFixture& f) {
             f.service->GpsEnable(link);
             ASSERT_TRUE(f.service->ReleaseLinksForDiagnostics());
         },
         1},
        {"the diagnostics with no link on", [](ServiceFixture& f) { ASSERT_TRUE(f.service->ReleaseLinksForDiagnostics()); }, 0},
        {"a replay halted",
         [](ServiceFixture& f) {
             corvane::test::writeFile(f.tracks() + QStringLiteral("/Run.nmea"),
                                      sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,").toLatin1() + "\r\n");
             f.service->StartReplay(InstrumentService::ReplayMenu::Gps, QStringLiteral("Run"), 40);
             f.service->ReplayTick();
             f.service->HaltReplay(InstrumentService::ReplayMenu::Gps);
         },
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ServiceFixture f;
        f.serial.existing = {0, 1};
        row.run(f);
        EXPECT_EQ(f.pcClockTakeovers, row.takeovers) << "times the working time was handed to the PC clock";
        if (row.takeovers > 0) {
            EXPECT_NE(std::find(f.clockTimer.begin(), f.clockTimer.end(), std::make_pair(true, InstrumentService::kClockSettleMs)),
                      f.clockTimer.end())
                << "the main clock started again after its settle wait";
        }
    }
}

TEST(LinkCommands, FindPositionOnChartTogglesAndSaves)
{
    ServiceFixture f;
    f.service->GpsFindPositionOnChart();
    EXPECT_EQ(f.config.CentreOnBoat, -1);
    EXPECT_TRUE(f.service->menuItem(QStringLiteral("tb:BOATSNAP")).checked);
    f.service->GpsFindPositionOnChart();
    EXPECT_EQ(f.config.CentreOnBoat, 0);
    EXPECT_EQ(f.configWrites, 2);
}

TEST(LinkCommands, StopRecordingWritesWhatWasCaptured)
{
    LinkedFixture f;
    f.serial.incoming[0] = (kRmc + QStringLiteral("\r\n")).toLatin1();
    f.tick(1);
    f.service->NmeaLogBuffer.push_back(sentence("HCHDG,101.1,,,7.1,W"));
    f.service->StopDataRecording();
    EXPECT_TRUE(f.log(QStringLiteral("Live")).contains("HCHDG"));
    EXPECT_EQ(f.messages.back(), QStringLiteral("Data logging stopped"));
    EXPECT_EQ(f.service->DataLoggingOn, 0);
}

// ---- Replay ----

struct ReplayFixture : ServiceFixture {
    void writeLog(const QString& name, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += l.toLatin1() + "\r\n";
        corvane::test::writeFile(tracks() + QLatin1Char('/') + name + QStringLiteral(".nmea"), bytes);
    }
};

TEST(Replay, MovesTheBoatAndEndsWithAMessage)
{
    ReplayFixture f;
    f.writeLog(QStringLiteral("Run"),
               {sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,"),
                sentence("PCVLOG,6,2,GPRMC in a comment"),
                aisSentence("AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0"),
                sentence("GPRMC,101501,V,5100.100,N,00130.100,E,5.0,45.0,140626,,"),
                sentence("GPRMC,101502,A,5100.200,N,00130.200,E,5.0,45.0,140626,,")});
    InstrumentService& s = *f.service;
    f.config.CentreOnBoat = -1;
    s.StartReplay(InstrumentService::ReplayMenu::Ais, QStringLiteral("Run"), 40);
    EXPECT_EQ(s.LogReplayRunning, -1);
    EXPECT_EQ(s.ReplayTimer.interval(), 40);
    EXPECT_EQ(f.ais.clears, 1);
    for (int i = 0; i < 5; ++i)
        s.ReplayTick();
    // The first good fix starts the empty track and is appended too; the second is appended.
    EXPECT_EQ(s.TrackPoints.size(), 4u);
    EXPECT_NEAR(s.OwnBoatLatitude, 51.003333, 1e-5);
    EXPECT_EQ(f.ais.sentences.size(), 1u);
    EXPECT_EQ(f.located.size(), 2u);
    EXPECT_TRUE(f.messages.isEmpty());
    s.ReplayTick();
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("End of Log file reached")});
    EXPECT_FALSE(s.ReplayTimer.isActive());
    EXPECT_EQ(s.LogReplayRunning, -1); // only Halt ends the replay state
    EXPECT_TRUE(s.menuItem(QStringLiteral("mnuAISReplayHalt")).enabled);
}

// A fix and an AIS fragment padded to exactly `length` characters from the start character to
// the checksum's last digit (the line end not counted).
std::pair<QString, QString> sentencesOfLength(qsizetype length)
{
    const std::string rmc = "GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,";
    const std::string ais = "AIVDM,2,2,3,B,1@";
    // "$" or "!" before the body, "*" and two digits after it.
    const auto padded = [length](const std::string& head, const std::string& tail, char pad) {
        return head + std::string(size_t(length) - 4 - head.size() - tail.size(), pad) + tail;
    };
    std::pair<QString, QString> out{sentence(padded(rmc, ",E", '0').c_str()),
                                    aisSentence(padded(ais, ",2", '9').c_str())};
    EXPECT_EQ(out.first.size(), length);
    EXPECT_EQ(out.second.size(), length);
    return out;
}

// A sentence longer than a live port passes on is no sentence in a replay either: the same two
// sentences, a fix and an AIS fragment, reach the own boat and the AIS decoder on both roads at
// their usual length and up to the port's length of 256 characters, and on neither past it.
TEST(Replay, ASentenceTheLinkDropsForItsLengthIsDroppedByTheReplayToo)
{
    struct Row {
        const char* name;
        QString rmc, ais;
        bool passes;
    } rows[] = {
        {"usual length", sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,"),
         aisSentence("AIVDM,2,2,3,B,1@0000000000000,2"), true},
        {"longer than a port passes on",
         sentence(("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626," + std::string(230, '0') + ",E").c_str()),
         aisSentence(("AIVDM,2,2,3,B,1@" + std::string(240, '9') + ",2").c_str()), false},
        {"255 characters", sentencesOfLength(255).first, sentencesOfLength(255).second, true},
        {"256 characters, the longest a port passes on", sentencesOfLength(256).first, sentencesOfLength(256).second,
         true},
        {"257 characters, one past the longest", sentencesOfLength(257).first, sentencesOfLength(257).second, false},
    };
    for (const Row& row : rows) {
        for (const bool replay : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (replay ? ", replayed from a log" : ", on a live GPS/AIS port"));
            ReplayFixture f;
            f.config.CombinedGPSAISPort = -1;
            InstrumentService& s = *f.service;
            if (replay) {
                f.writeLog(QStringLiteral("Long"), {row.rmc, row.ais});
                s.StartReplay(InstrumentService::ReplayMenu::Ais, QStringLiteral("Long"), 40);
                s.ReplayTick();
                s.ReplayTick();
            } else {
                s.AssembleAISPortText(row.rmc + QStringLiteral("\r\n") + row.ais + QStringLiteral("\r\n"));
            }
            const char* verdict = row.passes ? " of a length the port passes on was dropped"
                                             : " longer than the port passes on was taken";
            EXPECT_EQ(s.OwnBoatFixFlags[0], row.passes ? -1 : 0) << "the fix" << verdict;
            EXPECT_EQ(f.ais.sentences.size(), row.passes ? 1u : 0u) << "the AIS fragment" << verdict;
        }
    }
}

TEST(Replay, RedrawEveryNPlusOneTicks)
{
    for (const auto& [interval, every] : {std::pair{40, 13}, std::pair{100, 6}, std::pair{150, 4}}) {
        SCOPED_TRACE(interval);
        ReplayFixture f;
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines << sentence("SDDBT,0036.1,f,0011.0,M,0006.0,F");
        f.writeLog(QStringLiteral("Depths"), lines);
        f.service->StartReplay(InstrumentService::ReplayMenu::Gps, QStringLiteral("Depths"), interval);
        EXPECT_EQ(f.redraws, 1); // the start takes the track before it off the chart at once
        f.redraws = 0;
        for (int i = 0; i < every - 1; ++i)
            f.service->ReplayTick();
        EXPECT_EQ(f.redraws, 0);
        f.service->ReplayTick();
        EXPECT_EQ(f.redraws, 1);
    }
}

TEST(Replay, MissingLogIsReportedAsMissing)
{
    ReplayFixture f;
    f.service->StartReplay(InstrumentService::ReplayMenu::Gps, QStringLiteral("Nowhere"), 40);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("Unable to open the Log file for replaying")));
    EXPECT_EQ(f.service->LogReplayRunning, 0);
    EXPECT_FALSE(f.service->ReplayTimer.isActive());

    f.messages.clear();
    f.service->StartReplay(InstrumentService::ReplayMenu::Gps, QStringLiteral("../Nowhere"), 40);
    EXPECT_EQ(f.service->LogReplayRunning, 0);
    EXPECT_EQ(f.messages.size(), 1);
}

TEST(Replay, PauseResumeAndHaltWriteNothing)
{
    ReplayFixture f;
    f.writeLog(QStringLiteral("Run"), {sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,"),
                                       sentence("GPRMC,101501,A,5100.100,N,00130.100,E,5.0,45.0,140626,,")});
    InstrumentService& s = *f.service;
    // The recording switch left on with no link (as an enable window opened and cancelled can
    // leave it): a replay still records nothing.
    s.NmeaLogName = QStringLiteral("Copy");
    s.DataLoggingOn = -1;
    s.StartReplay(InstrumentService::ReplayMenu::Gps, QStringLiteral("Run"), 40);
    s.PauseReplay(InstrumentService::ReplayMenu::Gps);
    EXPECT_FALSE(s.ReplayTimer.isActive());
    EXPECT_EQ(s.menuItem(QStringLiteral("mnuGPSReplayPause")).caption, QStringLiteral("Resume Log Replay"));
    s.PauseReplay(InstrumentService::ReplayMenu::Gps);
    EXPECT_TRUE(s.ReplayTimer.isActive());
    s.ReplayTick();
    s.ReplayTick();
    EXPECT_EQ(s.NmeaLogBuffer.size(), 1u);
    EXPECT_EQ(s.TrackPoints.size(), 4u); // the first fix starts the track and is appended
    s.HaltReplay(InstrumentService::ReplayMenu::Gps);
    EXPECT_FALSE(QFile::exists(f.tracks() + QStringLiteral("/Copy.nmea")));
    EXPECT_EQ(s.LogReplayRunning, 0);
    EXPECT_EQ(s.DataLoggingOn, 0);
    EXPECT_EQ(s.TrackPoints.size(), 1u); // the replay's track ends with it
    EXPECT_EQ(s.menuItem(QStringLiteral("mnuGPSReplayPause")).caption, QStringLiteral("Pause Log Replay"));
    EXPECT_NE(std::find(f.clockTimer.begin(), f.clockTimer.end(), std::make_pair(true, 30000)), f.clockTimer.end());
}

// A replay asked for beside a live AIS link that records is refused, naming the link: every
// command that ends the link afterwards leaves the live sentences in the log and nothing of the
// log that was to be replayed.
TEST(Replay, ReplayedLinesNeverReachALiveRecording)
{
    const QString replayedAis = aisSentence("AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0");
    const QString liveAis = aisSentence("AIVDM,1,1,,B,15MgK45P3@G?fl0E`JbR0OwT0@MS,0");
    const QString replayedFix = sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,");
    const struct {
        const char* name;
        std::function<void(InstrumentService&)> command;
    } cases[] = {
        {"halt the replay", [](InstrumentService& s) { s.HaltReplay(InstrumentService::ReplayMenu::Gps); }},
        {"AIS disable", [](InstrumentService& s) { s.AisDisable(); }},
        {"port diagnostics", [](InstrumentService& s) { s.ReleaseLinksForDiagnostics(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayFixture f;
        InstrumentService& s = *f.service;
        f.serial.existing = {1};
        f.writeLog(QStringLiteral("Run"), {replayedFix, replayedAis});
        s.AisEnable({true, QStringLiteral("Live"), true, {}});
        ASSERT_EQ(s.AisOn, -1);
        f.messages.clear();
        s.StartReplay(InstrumentService::ReplayMenu::Gps, QStringLiteral("Run"), 40);
        EXPECT_EQ(s.LogReplayRunning, 0);
        EXPECT_FALSE(s.ReplayTimer.isActive());
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("A log cannot be replayed while AIS reception is on")))
            << f.messages[0].toStdString();
        EXPECT_NE(s.OwnBoatLatitude, 51.0f);
        f.serial.incoming[1] = (liveAis + QStringLiteral("\r\n")).toLatin1();
        s.CommsTick();
        s.CommsTick();
        c.command(s);
        f.now = f.now.addSecs(60); // the next flush is due, for a link still recording
        for (int i = 0; i < 25; ++i) // one clock tick in 21 reads the clock
            s.CommsTick();
        const QByteArray log = f.log(QStringLiteral("Live"));
        EXPECT_FALSE(log.contains(replayedFix.toLatin1())) << log.toStdString();
        EXPECT_FALSE(log.contains(replayedAis.toLatin1())) << log.toStdString();
        EXPECT_TRUE(log.contains(liveAis.toLatin1())) << log.toStdString();
    }
}

// A replay refused beside a live GPS link leaves its recording and its boat as they were; a link
// asked for while a replay runs is refused, naming the replay, and opens no port.
TEST(Replay, ALiveLinkAndAReplayNeverRunTogether)
{
    ReplayFixture f;
    f.serial.existing = {0, 1};
    f.writeLog(QStringLiteral("Run"), {sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,")});
    f.service->GpsEnable({true, QStringLiteral("Live"), true, {}});
    EXPECT_FALSE(f.service->MayStartReplay());
    f.service->StartReplay(InstrumentService::ReplayMenu::Ais, QStringLiteral("Run"), 40);
    EXPECT_EQ(f.service->LogReplayRunning, 0);
    EXPECT_EQ(f.service->DataLoggingOn, -1);
    EXPECT_EQ(f.service->OwnBoatPlotOn, -1);
    for (const char* item : {"mnuGPSReplay", "mnuAISReplay"})
        EXPECT_FALSE(f.service->menuItem(QLatin1String(item)).enabled) << item;
    f.service->GpsDisable();
    for (const char* item : {"mnuGPSReplay", "mnuAISReplay"})
        EXPECT_TRUE(f.service->menuItem(QLatin1String(item)).enabled) << item;

    f.service->StartReplay(InstrumentService::ReplayMenu::Gps, QStringLiteral("Run"), 40);
    ASSERT_EQ(f.service->LogReplayRunning, -1);
    for (const char* item : {"mnuGPSReplay", "mnuAISReplay"})
        EXPECT_FALSE(f.service->menuItem(QLatin1String(item)).enabled) << item;
    f.messages.clear();
    f.serial.open.clear();
    f.service->GpsEnable({true, QStringLiteral("Live"), true, {}});
    f.service->AisEnable({true, QStringLiteral("Live"), true, {}});
    EXPECT_EQ(f.service->GpsOn, 0);
    EXPECT_EQ(f.service->AisOn, 0);
    EXPECT_TRUE(f.serial.open.empty());
    ASSERT_EQ(f.messages.size(), 2);
    EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("GPS reception cannot start while a log replay runs")));
    EXPECT_TRUE(f.messages[1].startsWith(QStringLiteral("AIS reception cannot start while a log replay runs")));
}

} // namespace

namespace {

// The shipped sample log, replayed line by line as the replay timer does: the boat sails from
// Dover to Calais, the ships' messages reach the AIS seam, and its comments read back.
TEST(SampleLog, ReplayMovesTheBoatAcrossTheStrait)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    ASSERT_TRUE(s.InstallSampleLogs(corvane::test::builtAppFolder()));
    ASSERT_TRUE(QFile::exists(f.tracks() + QStringLiteral("/Sample Passage.nmea")));
    s.StartReplay(InstrumentService::ReplayMenu::Ais, QStringLiteral("Sample Passage"), 5);
    int ticks = 0;
    while (f.messages.isEmpty() && ticks < 200000) {
        s.ReplayTick();
        ++ticks;
    }
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("End of Log file reached")});
    ASSERT_GT(s.TrackPoints.size(), 10000u);
    // Starts off Dover's eastern entrance, ends at Calais, heading south-east all the way.
    EXPECT_NEAR(s.TrackPoints[1].lat, 51.115, 0.01);
    EXPECT_NEAR(s.TrackPoints[1].lon, 1.345, 0.01);
    EXPECT_NEAR(s.OwnBoatLatitude, 50.972, 0.01);
    EXPECT_NEAR(s.OwnBoatLongitude, 1.848, 0.01);
    for (size_t i = 2; i < s.TrackPoints.size(); ++i) {
        ASSERT_LE(s.TrackPoints[i].lat, s.TrackPoints[i - 1].lat + 1e-4) << i;
        ASSERT_GE(s.TrackPoints[i].lon, s.TrackPoints[i - 1].lon - 1e-4) << i;
    }
    // Ships: messages 1, 5 (two fragments), 18 and 24 of five vessels.
    std::set<QString> firstChars;
    int fragments = 0;
    for (const AisSentence& a : f.ais.sentences) {
        firstChars.insert(a.payload.left(1));
        fragments += a.fragmentCount == 2;
    }
    EXPECT_EQ(firstChars, (std::set<QString>{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("B"),
                                             QStringLiteral("H"), QStringLiteral("0")}));
    EXPECT_GT(fragments, 0);

    s.LoadNMEAComments(QStringLiteral("Sample Passage"));
    ASSERT_EQ(s.GpsComments.size(), 5u);
    EXPECT_EQ(s.GpsComments[0].lines[0], QStringLiteral("Left Dover eastern entrance"));
}

} // namespace
