// Real links: a socat pseudo-terminal pair, one end opened by the program's serial layer, the
// other written by the test with NMEA, at the GPS and the AIS speeds.
#include "pty_pair.h"
#include "service_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

struct PtyFixture : BasicServiceFixture<SerialLibrary> {
    PtyPair pair;
    QSerialPort far;
    explicit PtyFixture(int baudCode)
    {
        serial.setPortPath(0, pair.link);
        config.GPSBaudCode = static_cast<int16_t>(baudCode);
        far.setPortName(pair.peer);
    }
    bool openFar()
    {
        if (!far.open(QIODevice::ReadWrite))
            return false;
        far.setBaudRate(baudRateOfCode(config.GPSBaudCode));
        return true;
    }
    void send(const QString& text)
    {
        far.write(text.toLatin1());
        far.waitForBytesWritten(1000);
    }
    // Ticks until the fix is valid or a second has gone.
    void tickUntil(const std::function<bool()>& done)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000 && !done()) {
            service->CommsTick();
            QThread::msleep(5);
        }
    }
};

TEST(SerialLinks, GpsOverAPseudoTerminal)
{
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) {
        GTEST_FAIL() << "socat is needed (tools/deps.sh installs it)";
    }
    for (const int baudCode : {4, 7}) {
        SCOPED_TRACE(baudRateOfCode(baudCode));
        PtyFixture f(baudCode);
        ASSERT_TRUE(f.pair.ready());
        ASSERT_TRUE(f.openFar());
        f.service->GpsEnable({true, QStringLiteral("Pty"), true, {}});
        ASSERT_EQ(f.service->GpsOn, -1) << f.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(f.serial.isOpen(0));

        // One sentence split across two writes, then a second fix.
        f.send(QStringLiteral("$GPRMC,101500,A,5104.000,N,0012"));
        f.send(QStringLiteral("0.000,E,5.5,045.0,140626,,*") +
               corvane::NMEAChecksum(QStringLiteral("GPRMC,101500,A,5104.000,N,00120.000,E,5.5,045.0,140626,,")) +
               QStringLiteral("\r\n") + sentence("SDDBT,0036.1,f,0011.0,M,0006.0,F") + QStringLiteral("\r\n"));
        f.tickUntil([&] { return f.service->OwnBoatFixFlags[0] == -1 && f.service->FirstTrackPointRecorded; });
        EXPECT_NEAR(f.service->OwnBoatLatitude, 51.066667, 1e-5);
        EXPECT_NEAR(f.service->OwnBoatLongitude, 1.333333, 1e-5);
        EXPECT_EQ(f.service->OwnBoatSpeed, 5.5f);
        EXPECT_GE(f.service->TrackPoints.size(), 2u);

        // The far end closes mid-stream: the loss is reported, the program runs on, and what was
        // captured is in the log.
        f.send(QStringLiteral("$GPRMC,1015"));
        f.far.close();
        f.pair.close();
        f.tickUntil([&] { return f.service->GpsOn == 0; });
        EXPECT_EQ(f.service->GpsOn, 0);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("The Comm Port 1 used by the GPS has stopped")));
        const QByteArray log = f.log(QStringLiteral("Pty"));
        EXPECT_TRUE(log.startsWith("$GPRMC,101500,A,5104.000,N,00120.000,E")) << log.toStdString();
        EXPECT_TRUE(log.contains("$SDDBT")) << log.toStdString();
        EXPECT_FALSE(f.service->CommsTimer.isActive());
        EXPECT_EQ(f.service->OwnBoatFixFlags[0], 0);
    }
}

// A receiver at 115200 baud sending ten fixes a second and enough other sentences to fill the
// line: about 11,000 bytes for each second of its time.
QByteArray receiverSecond(int second)
{
    QByteArray out;
    const QString hms = QStringLiteral("%1%2%3")
                            .arg(10 + second / 3600, 2, 10, QLatin1Char('0'))
                            .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                            .arg(second % 60, 2, 10, QLatin1Char('0'));
    for (int tenth = 0; tenth < 10; ++tenth) {
        const double minutes = 4.0 + (second * 10 + tenth) * 0.0005;
        const QString body = QStringLiteral("GPRMC,%1.%2,A,51%3,N,00120.000,E,5.5,045.0,140626,,")
                                 .arg(hms)
                                 .arg(tenth)
                                 .arg(minutes, 7, 'f', 4, QLatin1Char('0'));
        out += sentence(body.toLatin1().constData()).toLatin1() + "\r\n";
        for (int k = 0; k < 14; ++k)
            out += sentence("GPGSV,3,1,12,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45").toLatin1() + "\r\n";
    }
    return out;
}

// The time of day of an NMEA time field, in seconds.
double secondsOf(const QString& hms)
{
    return hms.left(2).toInt() * 3600 + hms.mid(2, 2).toInt() * 60 + hms.mid(4).toDouble();
}

TEST(SerialLinks, AFullLineAt115200IsReadAsFastAsItComes)
{
    // Twenty seconds of a receiver filling a 115200 baud line: the fix shown is never more than two
    // seconds behind the newest one sent.
    PtyFixture f(9);
    ASSERT_TRUE(f.pair.ready());
    ASSERT_TRUE(f.openFar());
    f.service->GpsEnable({true, QString(), false, {}});
    ASSERT_EQ(f.service->GpsOn, -1);
    ASSERT_GT(receiverSecond(0).size(), 10000);
    ASSERT_LT(receiverSecond(0).size(), 11520);

    QElapsedTimer clock;
    clock.start();
    int secondsSent = 0;
    qint64 sentBytes = 0, nextTickMs = 0;
    QByteArray pending;
    double newestSent = -1, worstLag = 0;
    int ticks = 0;
    while (clock.elapsed() < 20000) {
        // The line's own pace: 11,520 bytes a second.
        const qint64 due = clock.elapsed() * 11520 / 1000;
        while (pending.size() < due - sentBytes) {
            pending += receiverSecond(secondsSent);
            ++secondsSent;
        }
        const QByteArray chunk = pending.left(due - sentBytes);
        if (!chunk.isEmpty()) {
            f.far.write(chunk);
            f.far.waitForBytesWritten(100);
            sentBytes += chunk.size();
            pending.remove(0, chunk.size());
            const qsizetype last = chunk.lastIndexOf("$GPRMC,");
            if (last >= 0)
                newestSent = secondsOf(QString::fromLatin1(chunk.mid(last + 7, 9)));
        }
        if (clock.elapsed() >= nextTickMs) {
            f.service->CommsTick();
            ++ticks;
            nextTickMs += InstrumentService::kCommsIntervalMs;
            if (f.service->OwnBoatFixFlags[0] == -1 && newestSent >= 0)
                worstLag = std::max(worstLag, newestSent - secondsOf(f.service->OwnBoatFixTime));
        }
        QThread::msleep(5);
    }
    EXPECT_GT(sentBytes, 200000);
    EXPECT_GT(ticks, 200);
    EXPECT_EQ(f.service->OwnBoatFixFlags[0], -1);
    EXPECT_LE(worstLag, 2.0) << "the shown fix fell behind";
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(QLatin1Char('\n')).toStdString();
}

TEST(SerialLinks, ADeviceClosedMidStreamIsSeenWithinASecond)
{
    PtyFixture f(9);
    ASSERT_TRUE(f.pair.ready());
    ASSERT_TRUE(f.openFar());
    f.service->GpsEnable({true, QStringLiteral("Pty"), true, {}});
    ASSERT_EQ(f.service->GpsOn, -1);
    InstrumentService& s = *f.service;

    // Two seconds of a full line, then the device goes in the middle of a sentence.
    QElapsedTimer clock;
    clock.start();
    int second = 0;
    while (clock.elapsed() < 2000) {
        f.send(QString::fromLatin1(receiverSecond(second++).left(1200)));
        s.CommsTick();
        QThread::msleep(InstrumentService::kCommsIntervalMs);
    }
    ASSERT_EQ(s.OwnBoatFixFlags[0], -1);
    ASSERT_EQ(s.OwnBoatPlotOn, -1);
    f.send(QStringLiteral("$GPRMC,1015"));
    f.far.close();
    f.pair.close();
    clock.restart();
    while (s.GpsOn == -1 && clock.elapsed() < 5000) {
        s.CommsTick();
        QThread::msleep(InstrumentService::kCommsIntervalMs);
    }
    EXPECT_LE(clock.elapsed(), 1000) << "the lost device was seen late";
    // The state of "GPS off", with one message.
    EXPECT_EQ(s.GpsOn, 0);
    EXPECT_EQ(s.OwnBoatPlotOn, 0);
    EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
    EXPECT_TRUE(s.GpsPositionText.isEmpty());
    EXPECT_TRUE(s.menuItem(QStringLiteral("mnuGPSattach")).enabled);
    EXPECT_TRUE(s.menuItem(QStringLiteral("mnuGPSReplay")).enabled);
    for (const char* off : {"mnuPosGpsDisconnect", "mnuGPSUpload", "mnugpsdisplay", "mnugpscomment", "mnuGPSCentre",
                            "mnuStopGPSDataLog"})
        EXPECT_FALSE(s.menuItem(QLatin1String(off)).enabled) << off;
    EXPECT_FALSE(s.CommsTimer.isActive());
    for (int i = 0; i < 5; ++i)
        s.CommsTick();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("has stopped")));
    EXPECT_TRUE(f.log(QStringLiteral("Pty")).startsWith("$GPRMC"));
}

TEST(SerialLinks, AWarningAndASilentReceiverShowNoFix)
{
    PtyFixture f(4);
    ASSERT_TRUE(f.pair.ready());
    ASSERT_TRUE(f.openFar());
    f.service->GpsEnable({true, QString(), false, {}});
    InstrumentService& s = *f.service;
    const QString good = sentence("GPRMC,101500,A,5104.000,N,00120.000,E,5.5,045.0,140626,,") + QStringLiteral("\r\n");
    f.send(good);
    f.tickUntil([&] { return s.OwnBoatFixFlags[0] == -1; });
    ASSERT_EQ(s.OwnBoatFixFlags[0], -1);
    EXPECT_TRUE(s.GpsHeadingText.contains(QStringLiteral("5.5")));

    f.send(sentence("GPRMC,101501,V,5104.010,N,00120.000,E,22.4,084.4,140626,,") + QStringLiteral("\r\n"));
    f.tickUntil([&] { return s.OwnBoatFixFlags[0] == 0; });
    EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
    EXPECT_EQ(s.GpsPositionText, QStringLiteral("No fix"));
    EXPECT_FALSE(s.GpsHeadingText.contains(QStringLiteral("22.4")));

    f.send(good);
    f.tickUntil([&] { return s.OwnBoatFixFlags[0] == -1; });
    ASSERT_EQ(s.OwnBoatFixFlags[0], -1);
    f.monotonic += InstrumentService::kFixMaxAgeMs + 300; // then nothing for ten seconds
    s.CommsTick();
    s.CommsTick();
    EXPECT_EQ(s.OwnBoatFixFlags[0], 0);
    EXPECT_EQ(s.GpsPositionText, QStringLiteral("No fix"));
}

TEST(SerialLinks, PositionsWithTwoAndFourDecimalMinutesAreFixes)
{
    // NMEA 0183 lets a receiver write any number of decimals of a minute.
    struct Case {
        const char* body;
        double lat, lon;
    } cases[] = {
        {"GPRMC,123519,A,4807.04,N,01131.00,E,022.4,084.4,230394,003.1,W", 48.117333, 11.516667},
        {"GPRMC,123520,A,4807.0383,N,01131.0000,E,022.4,084.4,230394,003.1,W", 48.117305, 11.516667},
        {"GPGLL,4916.45,N,12311.12,W,225444,A", 49.274167, -123.185333},
        {"GPGLL,4916.4512,S,12311.1209,E,225445,A,A", -49.274187, 123.185348},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        PtyFixture f(4);
        ASSERT_TRUE(f.pair.ready());
        ASSERT_TRUE(f.openFar());
        f.service->GpsEnable({true, QString(), false, {}});
        f.send(sentence(c.body) + QStringLiteral("\r\n"));
        f.tickUntil([&] { return f.service->OwnBoatFixFlags[0] == -1; });
        EXPECT_EQ(f.service->OwnBoatFixFlags[0], -1);
        EXPECT_NEAR(f.service->OwnBoatLatitude, c.lat, 1e-5);
        EXPECT_NEAR(f.service->OwnBoatLongitude, c.lon, 1e-5);
        EXPECT_NE(f.service->GpsPositionText, QStringLiteral("No fix"));
    }
}

TEST(SerialLinks, PortOperationsOnPseudoTerminals)
{
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    SerialLibrary lib;
    lib.setPortPath(3, pair.link);
    lib.setPortPath(5, pair.link + QStringLiteral(".missing"));

    EXPECT_EQ(OpenPort(lib, 5, 4), 0); // the device is not there
    EXPECT_EQ(lib.SioReset(300, 1024, 1024), -1);
    EXPECT_EQ(lib.SioDone(3), -3);     // closing a port that is not open does no harm
    ASSERT_EQ(OpenPort(lib, 3, 7), 1);
    EXPECT_EQ(lib.SioReset(3, 1024, 1024), -2); // held by this program: left alone
    EXPECT_TRUE(lib.isOpen(3));

    // Nothing has arrived: a count of 0 and an empty text.
    QString text;
    int16_t count = -9;
    ReadPortText(lib, 3, text, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(text.isEmpty());

    // 5000 bytes waiting: the first 4096 are read, the rest thrown away.
    QSerialPort far;
    far.setPortName(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(QByteArray(5000, 'x'));
    far.waitForBytesWritten(1000);
    QThread::msleep(600); // socat relays it to the program's end
    ReadPortText(lib, 3, text, count);
    EXPECT_EQ(count, 4096);
    far.write("after");
    far.waitForBytesWritten(1000);
    QThread::msleep(400);
    QByteArray buffer;
    EXPECT_EQ(lib.SioGets(3, buffer, 1024), 5);
    EXPECT_EQ(buffer, QByteArray("after"));

    // Sending reaches the far end in order.
    for (char c : QByteArray("$GPWPL*00\r\n"))
        EXPECT_EQ(lib.SioPutc(3, c), 0);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < 11 && t.elapsed() < 2000 && far.waitForReadyRead(100))
        got += far.readAll();
    EXPECT_EQ(got, QByteArray("$GPWPL*00\r\n"));

    // Pseudo-terminals have no modem lines: no line text at all, never a crash.
    EXPECT_EQ(lib.SioDCD(3), 1);
    EXPECT_EQ(lib.SioDCD(7), -1);
    lib.closeAll();
    EXPECT_EQ(lib.SioDCD(3), -3);
    EXPECT_EQ(lib.SioPutc(3, 'x'), -3);
}

// The baud codes the settings store, each against the rate it stands for and the rate a port
// opened with it really runs at: a table shifted by one would open a 4800-baud GPS at 2400.
TEST(SerialLinks, EachBaudCodeOpensThePortAtItsOwnRate)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const struct {
        int code;
        int rate;
    } codes[] = {{0, 110},   {1, 300},    {2, 1200},   {3, 2400},   {4, 4800},
                 {5, 9600},  {6, 19200},  {7, 38400},  {8, 57600},  {9, 115200}};
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    SerialLibrary lib;
    lib.setPortPath(2, pair.link);
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(baudRateOfCode(c.code), c.rate);
        ASSERT_EQ(OpenPort(lib, 2, c.code), 1);
        EXPECT_EQ(PtyPair::lineRate(pair.link), c.rate);
        lib.SioDone(2);
    }
    // Codes outside the list name no rate.
    EXPECT_EQ(baudRateOfCode(-1), 0);
    EXPECT_EQ(baudRateOfCode(10), 0);

    // The links open their ports at the stored codes: the GPS at 4800 baud, the AIS first at
    // 38400 and then at its own code.
    BasicServiceFixture<SerialLibrary> f;
    PtyPair aisPair(QStringLiteral("ais"));
    ASSERT_TRUE(aisPair.ready());
    f.serial.setPortPath(0, pair.link);
    f.serial.setPortPath(1, aisPair.link);
    f.config.GPSBaudCode = 4;
    f.config.AISBaudCode = 5;
    f.service->GpsEnable({true, QStringLiteral("Rates"), false, {}});
    ASSERT_EQ(f.service->GpsOn, -1) << f.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PtyPair::lineRate(pair.link), 4800);
    f.service->AisEnable({true, QStringLiteral("Rates"), false, {}});
    ASSERT_EQ(f.service->AisOn, -1) << f.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PtyPair::lineRate(aisPair.link), 9600);
}

TEST(SerialLinks, ErrorTexts)
{
    SerialLibrary lib;
    EXPECT_EQ(CommsErrorText(lib, -1), QStringLiteral("Invalid COM port name"));
    EXPECT_EQ(CommsErrorText(lib, -12), QStringLiteral("Unsupported baud rate"));
    EXPECT_EQ(CommsErrorText(lib, -7), QStringLiteral("Error code -7"));
    EXPECT_EQ(CommsErrorText(lib, 7), QStringLiteral("Error code  7"));
    EXPECT_EQ(CommsErrorText(lib, -103).size(), 120);
}

TEST(SerialLinks, PortMapFromTheEnvironment)
{
    qputenv("CORVANE_SERIAL_PORTS", "0=/tmp/a-gps, 12=/tmp/b-ais,bad,300=/tmp/c");
    SerialLibrary lib;
    qunsetenv("CORVANE_SERIAL_PORTS");
    EXPECT_EQ(lib.portPath(0), QStringLiteral("/tmp/a-gps"));
    EXPECT_EQ(lib.portPath(12), QStringLiteral("/tmp/b-ais"));
    EXPECT_EQ(lib.portPath(300), QString());
    const auto listed = lib.listPorts();
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0].index, 0);
    EXPECT_EQ(listed[0].path, QStringLiteral("/tmp/a-gps"));
}

} // namespace
