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
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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
#include <memory>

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

// Waits for `done` with a generous deadline; true when it came.
bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

// NMEA lines, numbered so a byte out of place or missing shows, cut to `size` characters.
QByteArray numberedLines(int size, int from = 0)
{
    QByteArray out;
    for (int line = from; out.size() < size; ++line)
        out += sentence(qPrintable(QStringLiteral("GPTXT,01,01,02,LINE %1").arg(line, 5, 10, QLatin1Char('0')))).toLatin1()
               + "\r\n";
    out.truncate(size);
    return out;
}

// The window with a set on COM10 (the far end of a pseudo-terminal) under test at 38400, and
// File > Log Received Data given `name`.
struct LoggingWindow {
    BasicServiceFixture<SerialLibrary> f;
    PtyPair pair{QStringLiteral("diaglog")};
    CommsLogState state;
    std::unique_ptr<FrmCommsInfo> w;
    QSerialPort set;
    QString log;

    void start(const QString& name)
    {
        ASSERT_TRUE(pair.ready());
        f.serial.setPortPath(9, pair.link);
        log = FrmCommsInfo::receivedLogPath(name);
        w = std::make_unique<FrmCommsInfo>(f.serial, *f.service, state);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        corvane::test::withModals([&] { w->mnuLog->trigger(); }, [&](QWidget* d) {
            if (auto* box = qobject_cast<QInputDialog*>(d)) {
                box->setTextValue(name);
                box->accept();
            }
        });
        ASSERT_TRUE(w->cmdCancelLog->isVisible()) << "logging on";
        w->cmbPort->setCurrentIndex(w->cmbPort->findText(QStringLiteral("10")));
        w->cmbBaud->setCurrentIndex(w->cmbBaud->findText(QStringLiteral("38400")));
        QTest::mouseClick(w->cmdTest, Qt::LeftButton);
        ASSERT_EQ(state.OnLineCode, 1);
        set.setPortName(pair.peer);
        ASSERT_TRUE(set.open(QIODevice::ReadWrite));
    }
    // What the window has received, as Copy Received Data gives it.
    qsizetype received()
    {
        if (w->txtNMEA->toPlainText().isEmpty())
            return 0; // nothing to copy
        QApplication::clipboard()->clear();
        w->mnuCopyRawData->trigger();
        return QApplication::clipboard()->text().size();
    }
    // The set sends `bytes`, in pieces, each shown under the received data before the next.
    void send(const QByteArray& bytes)
    {
        const qsizetype shown = received();
        for (qsizetype at = 0; at < bytes.size(); at += 4000) {
            set.write(bytes.mid(at, 4000));
            ASSERT_TRUE(set.waitForBytesWritten(5000));
            const qsizetype upTo = shown + std::min<qsizetype>(at + 4000, bytes.size());
            ASSERT_TRUE(waitFor([&] { return received() >= upTo; })) << received() << " of " << upTo << " shown";
        }
    }
};

// The received-data log keeps every byte received, however long it grows: the 16-bit length
// that ended it at 32,767 bytes is gone. File > Log Received Data, Test Port, the set sending,
// Finish Logging: the file holds what it held and all that arrived, in order, and the caption
// stays the window's own.
TEST(FrmCommsInfo, TheReceivedDataLogKeepsEveryByte)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const struct Case {
        const char* why;
        int before; // bytes the log holds already
        int sent;   // characters the set sends
    } cases[] = {
        {"58,000 characters into a new log", 0, 58000},
        {"a log 100 bytes short of 32,767, 1,000 more", 32667, 1000},
        {"a log of 40,000 bytes, 5,000 more", 40000, 5000},
        {"1,000 characters", 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LoggingWindow t;
        const QByteArray before(c.before, 'x');
        if (c.before > 0) {
            ASSERT_TRUE(corvane::test::writeFile(FrmCommsInfo::receivedLogPath(QStringLiteral("Big")), before));
        }
        t.start(QStringLiteral("Big"));
        if (HasFatalFailure())
            return;
        const QByteArray sent = numberedLines(c.sent);
        t.send(sent);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(t.w->cmdCancelLog, Qt::LeftButton);
        const QByteArray written = corvane::test::readFile(t.log);
        EXPECT_EQ(written.size(), before.size() + sent.size()) << "bytes in the log: the log was cut short";
        EXPECT_TRUE(written == before + sent) << "the log holds what it held and what arrived, in order";
        EXPECT_EQ(t.w->windowTitle().toStdString(), "Communications and System info");
        EXPECT_TRUE(t.f.messages.isEmpty()) << t.f.messages.join(" | ").toStdString();
        QTest::mouseClick(t.w->cmdOK, Qt::LeftButton);
    }
}

// Finish Logging, File > Finish Data Logging and Done, pressed after the log's last timed write
// and before its next: what came in since that write is in the log all the same.
TEST(FrmCommsInfo, FinishAndDoneWriteWhatCameInSinceTheLastWrite)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const struct Case {
        const char* how;
        std::function<void(FrmCommsInfo&)> finish;
        bool logRunsOn; // the log runs on when the window opens again
    } cases[] = {
        {"Finish Logging", [](FrmCommsInfo& w) { QTest::mouseClick(w.cmdCancelLog, Qt::LeftButton); }, false},
        {"File > Finish Data Logging", [](FrmCommsInfo& w) { w.mnuCancelLogging->trigger(); }, false},
        {"Done", [](FrmCommsInfo& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        LoggingWindow t;
        t.start(QStringLiteral("Between"));
        if (HasFatalFailure())
            return;
        // A first piece, written by a timed write.
        const QByteArray first = numberedLines(6000);
        t.send(first);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return corvane::test::readFile(t.log) == first; })) << "the timed write";
        // Then a line at a time until one is shown with no timed write since (it waits in the
        // log's buffer): then the command.
        QByteArray all = first;
        for (int line = 1000; line < 1100; ++line) {
            const QByteArray more = numberedLines(59, line);
            t.send(more);
            if (HasFatalFailure())
                return;
            all += more;
            if (!t.state.LogBuffer.isEmpty())
                break;
        }
        ASSERT_FALSE(t.state.LogBuffer.isEmpty()) << "no moment between two writes was found";
        c.finish(*t.w);
        const QByteArray written = corvane::test::readFile(t.log);
        EXPECT_EQ(written.size(), all.size()) << "bytes in the log: what came in since the last write was dropped";
        EXPECT_TRUE(written == all) << "the log holds what arrived, in order";
        EXPECT_EQ(t.state.bLogging, c.logRunsOn ? -1 : 0);
        EXPECT_TRUE(t.f.messages.isEmpty()) << t.f.messages.join(" | ").toStdString();
    }
}

// A write that fails (the log's folder gone, the file removed, the disk full) ends the log: the
// window says so in a message naming the file, the log file keeps what was written before, and
// the window shows the log stopped with all that was received still under Received data.
TEST(FrmCommsInfo, AFailedWriteEndsTheLogAndSaysSoNamingTheFile)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    const struct Case {
        const char* what;
        // Done to the log once it holds its first piece; gives where that piece now lies (empty
        // when it is gone with the file).
        std::function<QString(const QString& log)> breakIt;
        const char* reason; // in the message
    } cases[] = {
        {"the log's folder removed",
         [](const QString& log) {
             const QString folder = QFileInfo(log).absolutePath();
             EXPECT_TRUE(QDir().rename(folder, folder + QStringLiteral(" moved")));
             return folder + QStringLiteral(" moved/") + QFileInfo(log).fileName();
         },
         "the folder is no longer there"},
        {"the log file removed",
         [](const QString& log) {
             EXPECT_TRUE(QFile::remove(log));
             return QString();
         },
         "the file is no longer there"},
        {"the disk full",
         [](const QString& log) {
             const QString kept = log + QStringLiteral(".kept");
             EXPECT_TRUE(QFile::rename(log, kept));
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/full"), log));
             return kept;
         },
         "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "the disk full" && !QFileInfo::exists(QStringLiteral("/dev/full")))
            continue;
        LoggingWindow t;
        t.start(QStringLiteral("Failing"));
        if (HasFatalFailure())
            return;
        const QByteArray first = numberedLines(3000);
        t.send(first);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return corvane::test::readFile(t.log) == first; })) << "the first write";
        const QString folder = QDir::toNativeSeparators(QFileInfo(t.log).absolutePath());
        const QString keptAt = c.breakIt(t.log);

        const QByteArray second = numberedLines(3000, 1000);
        t.send(second);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return !t.f.messages.isEmpty(); })) << "a failed write said";
        ASSERT_EQ(t.f.messages.size(), 1) << t.f.messages.join(" | ").toStdString();
        const QString said = t.f.messages[0];
        EXPECT_TRUE(said.startsWith(QStringLiteral("The received-data log \"Failing.txt\" could not be written in the folder ")
                                    + folder + QStringLiteral(":\r\n")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.reason))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Logging has stopped."))) << said.toStdString();
        // The log stopped, shown so; the window's caption says the write failed.
        EXPECT_FALSE(t.w->cmdCancelLog->isVisible());
        EXPECT_TRUE(t.w->mnuLog->isEnabled());
        EXPECT_FALSE(t.w->mnuCancelLogging->isEnabled());
        EXPECT_EQ(t.w->windowTitle().toStdString(), "***** Error in writing Log File *****");
        // What was written is kept whole; nothing is begun anew where the log was.
        if (!keptAt.isEmpty()) {
            EXPECT_TRUE(corvane::test::readFile(keptAt) == first) << "the log written before the failure was changed";
        }
        if (std::string(c.what) != "the disk full") {
            EXPECT_FALSE(QFileInfo::exists(t.log)) << "a new log begun part way";
        }
        // All that was received is still in the window.
        EXPECT_EQ(t.received(), first.size() + second.size());
        // No second message while the port goes on.
        const QByteArray third = numberedLines(100, 2000);
        t.send(third);
        EXPECT_EQ(t.f.messages.size(), 1);
        QTest::mouseClick(t.w->cmdOK, Qt::LeftButton);
        EXPECT_EQ(t.f.messages.size(), 1);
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
