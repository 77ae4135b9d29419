// The port diagnostics window over a pseudo-terminal: the ports listed, a test showing the text
// and the line states, the received-data log, the clipboard.
#include "instruments/windows/frm_comms_info.h"
#include "pty_pair.h"
#include "service_fixture.h"
#include "support/modal_windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QtTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

TEST(FrmCommsInfo, ListsTestsLogsAndCopies)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    BasicServiceFixture<SerialLibrary> f;
    PtyPair pair(QStringLiteral("diag"));
    ASSERT_TRUE(pair.ready());
    f.serial.setPortPath(9, pair.link);
    CommsLogState state;
    FrmCommsInfo w(f.serial, *f.service, state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Communications and System info"));
    EXPECT_GE(w.cmbPort->findText(QStringLiteral("10")), 0);
    EXPECT_TRUE(w.txtPorts->toPlainText().contains(pair.link));
    EXPECT_FALSE(w.lblInstructions->text().contains(QStringLiteral("Windows")));
    EXPECT_EQ(w.lblInstructions->text().split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("This routine scans through the available comms ports on the PC. The available "
                                          "ports are shown in the drop down box."),
                           QStringLiteral("Your GPS or AIS should be connected before entering this routine."),
                           QStringLiteral("Select a port, baud rate and then select 'Test Port'"),
                           QStringLiteral("Typical baud rates are GPS NMEA 4800 baud, AIS rate 38400, some receivers "
                                          "output at other rates."),
                           QStringLiteral("GPS Data looks like $GPRMC,124541,A,5051.206,N......."),
                           QStringLiteral("AIS Data looks like !AIVDM,2,2,9,A,40H=tI4i@E53......"),
                           QStringLiteral("(Baud is a term used to denote the speed of data transmission).")}));
    EXPECT_FALSE(f.serial.isOpen(9));

    w.cmbPort->setCurrentIndex(w.cmbPort->findText(QStringLiteral("10")));
    w.cmbBaud->setCurrentIndex(w.cmbBaud->findText(QStringLiteral("38400")));
    QTest::mouseClick(w.cmdTest, Qt::LeftButton);
    EXPECT_EQ(state.OnLineCode, 1);
    EXPECT_TRUE(f.serial.isOpen(9));

    // Logging: every fourth tick writes what those ticks received.
    f.service->DataLoggingOn = -1;
    f.service->NmeaLogName = QStringLiteral(" Diag ");
    state.LogName = QStringLiteral(" Diag ");
    state.bLogging = -1;
    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write("!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08\r\n");
    far.waitForBytesWritten(1000);
    QTest::qWait(200);
    for (int i = 0; i < 4; ++i)
        w.tick();
    EXPECT_TRUE(w.txtNMEA->toPlainText().startsWith(QStringLiteral("!AIVDM,1,1")));
    EXPECT_TRUE(w.txtCommsDetails->toPlainText().startsWith(QStringLiteral("Go On Line Code=1\n")));
    EXPECT_TRUE(w.txtCommsDetails->toPlainText().contains(QStringLiteral("Data In to PC PIN 2")));
    const QString log = FrmCommsInfo::receivedLogPath(QStringLiteral(" Diag "));
    EXPECT_TRUE(log.endsWith(QStringLiteral("/CorvaneVexa/Diag.txt")));
    EXPECT_EQ(corvane::test::readFile(log), QByteArray("!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08\r\n"));
    EXPECT_TRUE(FrmCommsInfo::receivedLogPath(QStringLiteral("../escape")).isEmpty());

    // The copies keep the texts' line ends: every line of the details and of the data received
    // ends in CR LF, and Copy All Data puts a CR LF between the two.
    const QString details = w.txtCommsDetails->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
    const QString received = QStringLiteral("!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08\r\n");
    ASSERT_GE(details.count(QStringLiteral("\r\n")), 4);
    const std::pair<QAction*, QString> copies[] = {{w.mnuCopyComPortDetails, details},
                                                   {w.mnuCopyRawData, received},
                                                   {w.mnuCopyAll, details + QStringLiteral("\r\n") + received}};
    for (const auto& [item, copied] : copies) {
        item->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), copied) << item->text().toStdString();
    }

    // A baud choice cancels the test; "Done" closes only the port the window opened.
    emit w.cmbBaud->activated(0);
    EXPECT_FALSE(f.serial.isOpen(9));
    EXPECT_TRUE(w.cmdTest->isVisible());
    w.mnuAllBaudRates->trigger();
    EXPECT_EQ(w.cmbBaud->count(), 10);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The received-data log holds at most 32,767 bytes. File > Log Received Data, Test Port, and a
// set sending: the log takes what arrives up to that size and no byte more, and a write that
// does not fit shows the error caption, which stays.
TEST(FrmCommsInfo, TheReceivedDataLogStopsAtItsLimit)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const QString title = QStringLiteral("Communications and System info");
    const QString failed = QStringLiteral("***** Error in writing Log File *****");
    const struct Case {
        const char* why;
        int before; // bytes the log holds already
        int sent;   // characters the set sends
        int kept;   // bytes the log holds at the end
        bool error;
    } cases[] = {
        {"40,000 characters into a new log", 0, 40000, 32767, true},
        {"a log 100 bytes short of its limit, 1,000 more", 32667, 1000, 32767, true},
        {"a full log, more arriving", 32767, 500, 32767, true},
        {"1,000 characters, well inside the limit", 0, 1000, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BasicServiceFixture<SerialLibrary> f;
        PtyPair pair(QStringLiteral("diaglog"));
        ASSERT_TRUE(pair.ready());
        f.serial.setPortPath(9, pair.link);
        const QString log = FrmCommsInfo::receivedLogPath(QStringLiteral("Capped"));
        // What was there before, then what the set sends: NMEA lines, numbered so a byte out of
        // place shows.
        const QByteArray before(c.before, 'x');
        if (c.before > 0) {
            ASSERT_TRUE(corvane::test::writeFile(log, before));
        }
        QByteArray sent;
        for (int line = 0; sent.size() < c.sent; ++line)
            sent += sentence(qPrintable(QStringLiteral("GPTXT,01,01,02,LINE %1").arg(line, 5, 10, QLatin1Char('0'))))
                        .toLatin1() + "\r\n";
        sent.truncate(c.sent);

        CommsLogState state;
        FrmCommsInfo w(f.serial, *f.service, state);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        corvane::test::withModals([&] { w.mnuLog->trigger(); }, [](QWidget* d) {
            if (auto* name = qobject_cast<QInputDialog*>(d)) {
                name->setTextValue(QStringLiteral("Capped"));
                name->accept();
            }
        });
        ASSERT_TRUE(w.cmdCancelLog->isVisible()) << "logging on";
        w.cmbPort->setCurrentIndex(w.cmbPort->findText(QStringLiteral("10")));
        w.cmbBaud->setCurrentIndex(w.cmbBaud->findText(QStringLiteral("38400")));
        QTest::mouseClick(w.cmdTest, Qt::LeftButton);
        ASSERT_EQ(state.OnLineCode, 1);

        // Sent in pieces a tick reads whole, each shown in the received data before the next.
        QSerialPort set(pair.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
        // What the window received, as Copy Received Data gives it (the clipboard emptied first:
        // a copy of nothing leaves it as it was).
        QApplication::clipboard()->clear();
        auto received = [&] {
            w.mnuCopyRawData->trigger();
            return QApplication::clipboard()->text().size();
        };
        auto waitFor = [](const std::function<bool()>& done) {
            QElapsedTimer t;
            t.start();
            while (!done() && t.elapsed() < 10000)
                QTest::qWait(50);
            return done();
        };
        for (qsizetype at = 0; at < sent.size(); at += 4000) {
            set.write(sent.mid(at, 4000));
            ASSERT_TRUE(set.waitForBytesWritten(2000));
            const qsizetype upTo = std::min<qsizetype>(at + 4000, sent.size());
            ASSERT_TRUE(waitFor([&] { return received() >= upTo; })) << received() << " of " << upTo << " shown";
        }
        // The last of it written with the next write (every fourth tick).
        ASSERT_TRUE(waitFor([&] { return state.LogBuffer.isEmpty(); }));
        const QByteArray written = corvane::test::readFile(log);
        EXPECT_EQ(written.size(), c.kept) << "bytes in " << log.toStdString();
        EXPECT_TRUE(written == (before + sent).left(c.kept)) << "the log holds what arrived, in order";
        EXPECT_EQ(w.windowTitle().toStdString(), (c.error ? failed : title).toStdString());
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    }
}

TEST(FrmCommsInfo, ABlankPortBoxIsRefused)
{
    ServiceFixture f;
    CommsLogState state;
    FrmCommsInfo w(f.serial, *f.service, state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.cmbPort->clear();
    QTest::mouseClick(w.cmdTest, Qt::LeftButton);
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("No comms port selected")});
    EXPECT_TRUE(w.cmdTest->isVisible());
}

} // namespace
