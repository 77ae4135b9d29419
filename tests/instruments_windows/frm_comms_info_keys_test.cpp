// Return and Esc in the port diagnostics window over a pseudo-terminal: while a test runs,
// "Cancel Test" is the window's default and cancel button, so either key stops the test and the
// window stays open with the text received; with no test running, Return is "Done".
#include "instruments/windows/frm_comms_info.h"
#include "platform/gui/window_keys.h"
#include "pty_pair.h"
#include "service_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QtTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using corvane::instruments::CommsLogState;
using corvane::instruments::FrmCommsInfo;
using corvane::instruments::SerialLibrary;
using corvane::instruments::test::BasicServiceFixture;
using corvane::instruments::test::PtyPair;

struct KeyCase {
    const char* name;
    Qt::Key key;
    std::function<QWidget*(FrmCommsInfo&)> focus; // the control holding the focus as the key is pressed
};

const KeyCase kKeys[] = {
    {"ReturnOnThePortBox", Qt::Key_Return, [](FrmCommsInfo& w) -> QWidget* { return w.cmbPort; }},
    {"EscOnThePortBox", Qt::Key_Escape, [](FrmCommsInfo& w) -> QWidget* { return w.cmbPort; }},
    {"ReturnOnTheReceivedText", Qt::Key_Return, [](FrmCommsInfo& w) -> QWidget* { return w.txtNMEA; }},
    {"EscOnTheBaudBox", Qt::Key_Escape, [](FrmCommsInfo& w) -> QWidget* { return w.cmbBaud; }},
    {"EnterOnTheWindow", Qt::Key_Enter, [](FrmCommsInfo& w) -> QWidget* { return &w; }},
};

class CommsInfoKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CommsInfoKeys, StopTheTestAndKeepTheWindow)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    corvane::installWindowKeys();
    BasicServiceFixture<SerialLibrary> f;
    PtyPair pair(QStringLiteral("diagkeys"));
    ASSERT_TRUE(pair.ready());
    f.serial.setPortPath(9, pair.link);
    CommsLogState state;
    FrmCommsInfo w(f.serial, *f.service, state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.cmbPort->setCurrentIndex(w.cmbPort->findText(QStringLiteral("10")));
    QTest::mouseClick(w.cmdTest, Qt::LeftButton);
    ASSERT_TRUE(f.serial.isOpen(9));
    ASSERT_TRUE(w.cmdCancel->isVisible());
    // While the test runs, Cancel Test shows as the window's default button, the one the keys press.
    EXPECT_TRUE(w.cmdCancel->isDefault()) << "Comms Ports Diagnostics: Cancel Test is not the default button while the test runs";

    QSerialPort far(pair.peer);
    ASSERT_TRUE(far.open(QIODevice::ReadWrite));
    far.write("$GPRMC,080810,A,5034.311,N,00135.168,W,005.0,144.5,120211,002.9,W*75\r\n");
    far.waitForBytesWritten(1000);
    QTest::qWait(200);
    w.tick();
    const QString received = w.txtNMEA->toPlainText();
    ASSERT_TRUE(received.startsWith(QStringLiteral("$GPRMC,080810"))) << received.toStdString();

    QWidget* focus = GetParam().focus(w);
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus, GetParam().key);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible()) << "the key closed the window";
    EXPECT_FALSE(f.serial.isOpen(9)) << "the test still runs";
    EXPECT_TRUE(w.cmdTest->isVisible());
    EXPECT_FALSE(w.cmdCancel->isVisible());
    EXPECT_EQ(w.txtNMEA->toPlainText(), received);

    // With no test running, Return is "Done".
    w.cmbPort->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.cmbPort, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, CommsInfoKeys, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
