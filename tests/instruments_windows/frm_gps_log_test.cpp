// The GPS and AIS enable windows: what they load, the name box, OK and Cancel, a live test over a
// pseudo-terminal, and the ports they leave alone.
#include "instruments/windows/frm_gps_log.h"
#include "pty_pair.h"
#include "service_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QtTest>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

template <class Serial>
struct LogWindowFixture : BasicServiceFixture<Serial> {
    std::unique_ptr<FrmGPSLog> open(FrmGPSLog::Receiver r)
    {
        auto w = std::make_unique<FrmGPSLog>(r, this->config, this->serial, *this->service);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->move(0, 0);
        return w;
    }
};

TEST(FrmGPSLog, LoadsTheSettingsAndListsThePortsThatOpen)
{
    LogWindowFixture<ScriptedSerial> f;
    for (int port : {0, 2}) {
        f.serial.existing.insert(port);
        f.serial.setPortPath(port, QStringLiteral("/dev/fake%1").arg(port));
    }
    f.config.GPSPortIndex = 4;
    f.config.DataLogging = 1; // not -1: shown off
    f.config.ReceiverType = QStringLiteral("9");
    f.service->DataLoggingOn = -1;
    corvane::test::writeFile(f.tracks() + QStringLiteral("/15Mar2012.nmea"), QByteArray());
    auto w = f.open(FrmGPSLog::Receiver::Gps);

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select a file name for your track plot"));
    // Opening the window changes no setting and no recording.
    EXPECT_EQ(f.config.DataLogging, 1);
    EXPECT_EQ(f.service->DataLoggingOn, -1);
    EXPECT_FALSE(w->chkNmeaLogOn->isChecked());
    EXPECT_FALSE(w->txtFileName->isEnabled());
    QStringList listed;
    for (int i = 0; i < w->cmbGPSPort->count(); ++i)
        listed << w->cmbGPSPort->itemText(i);
    EXPECT_EQ(listed, QStringList({"1", "3", "5"})); // the settings' port shown though absent
    EXPECT_EQ(w->cmbGPSPort->currentText(), QStringLiteral("5"));
    EXPECT_EQ(w->cmbGPSType->currentText(), QStringLiteral("Standard NMEA 0183"));
    EXPECT_EQ(w->TestBaudCode, 4);
    EXPECT_EQ(w->txtFileName->text(), defaultLogName(QDate::currentDate()));
    EXPECT_TRUE(w->txtNMEA->isHidden());
    EXPECT_TRUE(f.serial.open.empty()); // the probe closed what it opened

    // Recording on, a name typed through the key filter and a file clicked in the list.
    // A check box takes clicks on its box and caption, at its left.
    QTest::mouseClick(w->chkNmeaLogOn, Qt::LeftButton, {}, QPoint(8, w->chkNmeaLogOn->height() / 2));
    EXPECT_TRUE(w->chkNmeaLogOn->isChecked());
    EXPECT_EQ(f.config.DataLogging, 1); // stored by OK, not by the click
    EXPECT_TRUE(w->txtFileName->isEnabled());
    w->txtFileName->clear();
    QTest::keyClicks(w->txtFileName, QStringLiteral("my.log"));
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("mylog"));
    ASSERT_EQ(w->trackFileBox->count(), 1);
    QTest::mouseClick(w->trackFileBox->viewport(), Qt::LeftButton, {},
                      w->trackFileBox->visualItemRect(w->trackFileBox->item(0)).center());
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("15Mar2012"));

    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    EXPECT_EQ(w->bOKClicked, -1);
    EXPECT_EQ(w->LogFileName, QStringLiteral("15Mar2012.nmea"));
    EXPECT_FALSE(w->isVisible());
    // The choice is given to the command, which takes it once its link or recording starts: the
    // window itself changes no setting.
    ASSERT_TRUE(w->Chosen.has_value());
    EXPECT_EQ(w->Chosen->ReceiverType.trimmed(), QStringLiteral("9")); // kept unless a type is picked
    EXPECT_EQ(w->Chosen->GPSPortIndex, 4);
    EXPECT_EQ(w->Chosen->DataLogging, -1);
    EXPECT_EQ(f.config.DataLogging, 1);
}

TEST(FrmGPSLog, OkWithoutANameStaysOpenAndTheAisWindowDiffers)
{
    LogWindowFixture<ScriptedSerial> f;
    f.config.AISPortIndex = 1;
    auto w = f.open(FrmGPSLog::Receiver::Ais);
    EXPECT_TRUE(w->cmbGPSType->isHidden());
    EXPECT_EQ(w->TestBaudCode, 7);
    EXPECT_EQ(w->cmbGPSPort->currentText(), QStringLiteral("2"));
    // An empty name, or one of blanks only, names no log: refused, the window stays open.
    f.service->NmeaLogName = QStringLiteral("Recording");
    const int16_t logging = f.config.DataLogging;
    QTest::mouseClick(w->chkNmeaLogOn, Qt::LeftButton); // the switch turned over, then refused
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(name);
        f.messages.clear();
        w->txtFileName->setText(QString::fromLatin1(name));
        QTest::mouseClick(w->cmdOk, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->bOKClicked, 0);
        EXPECT_EQ(f.messages, QStringList{QStringLiteral("Enter a name for the log file, or click on an existing file.")});
        EXPECT_EQ(w->LogFileName, defaultLogName(QDate::currentDate()));
        // The log in use is the command's to change: a refused OK leaves it alone.
        EXPECT_EQ(f.service->NmeaLogName, QStringLiteral("Recording"));
    }
    EXPECT_FALSE(w->Chosen.has_value()); // a refused OK chooses nothing
    EXPECT_EQ(f.config.DataLogging, logging);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->bOKClicked, 0);

    // A picked GPS type is saved with its baud code used for the test.
    auto g = f.open(FrmGPSLog::Receiver::Gps);
    g->cmbGPSType->setCurrentIndex(6);
    emit g->cmbGPSType->activated(6);
    EXPECT_EQ(g->ReceiverTypeCode, 7);
    EXPECT_EQ(g->TestBaudCode, 7);
    g->txtFileName->setText(QStringLiteral("Night Passage"));
    QTest::mouseClick(g->cmdOk, Qt::LeftButton);
    ASSERT_TRUE(g->Chosen.has_value());
    EXPECT_EQ(g->Chosen->ReceiverType.trimmed(), QStringLiteral("7"));
    EXPECT_EQ(g->LogFileName, QStringLiteral("Night Passage.nmea"));
}

// What each window says about its file list and the data to expect, as a person reads it.
TEST(FrmGPSLog, EachWindowsInstructionsAndFileListLabel)
{
    struct Case {
        FrmGPSLog::Receiver receiver;
        QStringList instructions;
    };
    const Case cases[] = {
        {FrmGPSLog::Receiver::Gps,
         {QStringLiteral("Press Test Button to test GPS configuration connections"),
          QStringLiteral("on successful connection GPS data will be displayed. "), QStringLiteral("GPS data appears as :."),
          QStringLiteral("$GPWPL,4920.000,N,00014.500,W,OUISTR*50 "),
          QStringLiteral("$GPRMC,080810,A,5034.311,N,00135.168,W,005.0,144.5,120211,002.9,W*75(3060)"),
          QStringLiteral("(Sentences vary between models of GPS )")}},
        {FrmGPSLog::Receiver::Ais,
         {QStringLiteral("Press Test Button to test AIS configuration and connections"),
          QStringLiteral("on successful connection data will be displayed. "), QStringLiteral("AIS data appears as :."),
          QStringLiteral("!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08")}},
    };
    for (const Case& c : cases) {
        LogWindowFixture<ScriptedSerial> f;
        auto w = f.open(c.receiver);
        QStringList labels;
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->isVisible())
                labels << label->text();
        auto* instructions = w->findChild<QLabel*>(QStringLiteral("lblInstructions"));
        ASSERT_NE(instructions, nullptr);
        EXPECT_EQ(instructions->text().split(QLatin1Char('\n')), c.instructions);
        EXPECT_TRUE(labels.contains(QStringLiteral("or click on an existing file.(3010)")))
            << labels.join(QStringLiteral(" | ")).toStdString();
    }
}

// Each window shows its instruction lines where the live text goes until Test Port, the live
// text with its label in their place while the test runs, and the lines again after Stop Test;
// the window keeps the size and the place it opened at all the while.
TEST(FrmGPSLog, TheInstructionsGiveWayToTheLiveTextWhileATestRuns)
{
    for (const FrmGPSLog::Receiver receiver : {FrmGPSLog::Receiver::Gps, FrmGPSLog::Receiver::Ais}) {
        SCOPED_TRACE(receiver == FrmGPSLog::Receiver::Gps ? "GPS" : "AIS");
        LogWindowFixture<ScriptedSerial> f;
        auto w = f.open(receiver);
        QCoreApplication::processEvents(); // the window laid out and placed as it shows
        const QRect opened = w->geometry();
        auto shown = [&] {
            return QList<bool>{w->lblInstructions->isVisible(), w->lblLiveText->isVisible(), w->txtNMEA->isVisible()};
        };
        // Each part fits the window as it stands, and the window has not moved or changed size.
        auto keptItsPlace = [&](const char* when) {
            QCoreApplication::processEvents(); // every layout request taken
            EXPECT_EQ(w->geometry(), opened) << "the window changed its size or place " << when;
            for (QWidget* part : {static_cast<QWidget*>(w->lblInstructions), static_cast<QWidget*>(w->lblLiveText),
                                  static_cast<QWidget*>(w->txtNMEA), static_cast<QWidget*>(w->trackFileBox)}) {
                if (part->isVisible()) {
                    EXPECT_TRUE(w->rect().contains(QRect(part->mapTo(w.get(), QPoint()), part->size())))
                        << part->objectName().toStdString() << " out of the window " << when;
                }
            }
        };
        EXPECT_EQ(shown(), (QList<bool>{true, false, false}));
        QTest::mouseClick(w->cmdTest, Qt::LeftButton);
        EXPECT_EQ(shown(), (QList<bool>{false, true, true}));
        keptItsPlace("during the test");
        QTest::mouseClick(w->cmdCancelTest, Qt::LeftButton);
        EXPECT_EQ(shown(), (QList<bool>{true, false, false}));
        keptItsPlace("after Stop Test");
    }
}

TEST(FrmGPSLog, TestPortShowsTheLiveTextAndALiveLinkIsNeverTouched)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    LogWindowFixture<SerialLibrary> f;
    PtyPair test(QStringLiteral("test")), live(QStringLiteral("live"));
    ASSERT_TRUE(test.ready() && live.ready());
    f.serial.setPortPath(5, test.link);
    f.serial.setPortPath(6, live.link);
    f.config.GPSPortIndex = 5;
    f.config.ReceiverType = QStringLiteral("1");
    // The AIS link is running on port 7 (number 6) when the user starts recording.
    ASSERT_EQ(OpenPort(f.serial, 6, 7), 1);

    auto w = f.open(FrmGPSLog::Receiver::Gps);
    QTest::mouseClick(w->cmdTest, Qt::LeftButton);
    EXPECT_TRUE(w->txtNMEA->isVisible());
    EXPECT_FALSE(w->cmbGPSPort->isEnabled());
    QSerialPort far(test.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write(sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,").toLatin1() + "\r\n");
    far.waitForBytesWritten(1000);
    QElapsedTimer t;
    t.start();
    while (!w->txtNMEA->toPlainText().contains(QStringLiteral("$GPRMC")) && t.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_TRUE(w->txtNMEA->toPlainText().contains(QStringLiteral("$GPRMC,101500")));

    QTest::mouseClick(w->cmdCancelTest, Qt::LeftButton);
    EXPECT_TRUE(w->txtNMEA->isHidden());
    EXPECT_FALSE(f.serial.isOpen(5));
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(f.serial.isOpen(6)); // the live link's port is still open
    EXPECT_TRUE(w->portsOpened().empty());
}

} // namespace
