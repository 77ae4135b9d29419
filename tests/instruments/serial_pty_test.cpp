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
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        GTEST_FAIL() << "socat is needed (tools/deps.sh installs it)";
    for (const int baudCode : {4, 7}) {
        SCOPED_TRACE(baudRateOfCode(baudCode));
        PtyFixture f(baudCode);
        ASSERT_TRUE(f.pair.ready());
        ASSERT_TRUE(f.openFar());
        f.service->GpsEnable({true, QStringLiteral("Pty"), true});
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
        EXPECT_FLOAT_EQ(f.service->OwnBoatSpeed, 5.5f);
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
