// The port diagnostics window over a pseudo-terminal: the ports listed, a test showing the text
// and the line states, the received-data log, the clipboard.
#include "instruments/windows/frm_comms_info.h"
#include "pty_pair.h"
#include "service_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QtTest>
#include <gtest/gtest.h>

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
