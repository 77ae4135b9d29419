// Where the program's commands open their windows, on the screen this run was given (a
// 1366x768 laptop's, a 1600x1000 one): each window laid out before it is placed, so it stands in
// the middle of the screen at the size it shows at, and lies whole on the screen, also after it
// grows (the GPS and AIS enable windows showing their port's live text after Test Port).
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "passage/windows/frm_calc_cog.h"
#include "streams/windows/frm_edit_diamond.h"
#include "support/message_catcher.h"
#include "support/window_gallery.h"
#include "pty_pair.h"
#include "menu_items.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;

namespace {

struct PlaceCase {
    const char* name;
    const char* item;      // the main menu's item (or, with `key`, the Tools menu shown for it)
    const char* window;    // the class of the window it opens
    int instrumentPort;    // the enable windows: the port their instrument is on; -1 for none
    int key = 0;           // a key typed on the chart instead of the item
};

// The enable windows and the diamond editor place themselves; the others choose no place and
// are centred by the program's one placing of such windows (over a main window that need not
// fill the screen, and whatever frame the window system draws).
const PlaceCase kCases[] = {
    {"GpsEnable", "mnuGPSattach", "FrmGPSLog", 3},
    {"AisEnable", "mnuAISEnable", "FrmGPSLog", 5},
    {"EditTidalDiamonds", "mnuDiamondsEdit", "FrmEditDiamond", -1},
    {"SelectChart", "mnuSelectChartVisually", "FrmLoadChart", -1},
    {"EditChartParameters", "mnuChartEdit", "FrmEditChart", -1},
    {"CalibrateChart", "mnuChartBoundaries", "FrmChartInfo", -1},
    {"StreamFileF8", nullptr, "FrmSelectL25", -1, Qt::Key_F8},
    {"ReplayLogFile", "mnuGPSReplay", "FrmNMEAReplay", -1},
    {"HistoricalTrackPlotAndTable", "mnuhistPlot", "FrmTrackSelect", -1},
    {"ConfigureAisAndGps", "mnuGPSAISConfig", "FrmAISGPSConfig", -1},
    {"CommsPortsDiagnostics", "mnuCommsMonitor", "FrmCommsInfo", -1},
};

// The window as a person sees it: shown, its layouts settled.
void settle(QWidget* w)
{
    static_cast<void>(QTest::qWaitForWindowExposed(w, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class WindowPlace : public test::SampleProgramTest, public ::testing::WithParamInterface<PlaceCase> {
protected:

    // In the middle of the screen's free area at the size it shows at, and whole on it.
    static void expectCentredAndWhole(QWidget* w, const char* when)
    {
        const QRect frame = w->frameGeometry();
        const QRect area = w->screen()->availableGeometry();
        const QPoint off = frame.center() - area.center();
        EXPECT_LE(std::abs(off.x()), 1) << when << ": frame " << rectText(frame).toStdString() << " on "
                                        << rectText(area).toStdString();
        EXPECT_LE(std::abs(off.y()), 1) << when << ": frame " << rectText(frame).toStdString() << " on "
                                        << rectText(area).toStdString();
        EXPECT_EQ(test::outsideScreen(w).toStdString(), "") << when;
    }

    // Test Port with the instrument talking on its port: the window shows the live text in the
    // room it opened with (its size is its own, never the text's), still whole on the screen.
    void testPort(instruments::FrmGPSLog* log, QSerialPort& instrument)
    {
        const QRect before = log->frameGeometry();
        QTest::mouseClick(log->cmdTest, Qt::LeftButton);
        QElapsedTimer t;
        t.start();
        while (log->txtNMEA->toPlainText().isEmpty() && t.elapsed() < 10000) {
            instrument.write("$GPGLL,5106.50,N,00119.50,E,120000,A*2C\r\n");
            instrument.flush();
            QTest::qWait(100);
        }
        ASSERT_FALSE(log->txtNMEA->toPlainText().isEmpty()) << "no live text from the port";
        settle(log);
        EXPECT_EQ(rectText(log->frameGeometry()).toStdString(), rectText(before).toStdString())
            << "the window changed its size or place to show the live text";
        EXPECT_EQ(test::outsideScreen(log).toStdString(), "") << "after Test Port";
    }
};

TEST_P(WindowPlace, OpensCentredAndWholeOnTheScreen)
{
    const PlaceCase& c = GetParam();
    std::unique_ptr<instruments::test::PtyPair> device;
    std::unique_ptr<QSerialPort> instrument;
    if (c.instrumentPort >= 0) {
        ASSERT_TRUE(instruments::test::PtyPair::available()) << "socat is needed";
        device = std::make_unique<instruments::test::PtyPair>(QStringLiteral("instrument"));
        ASSERT_TRUE(device->ready());
        parts.serial.setPortPath(c.instrumentPort, device->link);
        instrument = std::make_unique<QSerialPort>(device->peer);
        ASSERT_TRUE(instrument->open(QIODevice::ReadWrite));
        Config.CombinedGPSAISPort = 0;
        Config.GPSPortIndex = int16_t(c.instrumentPort);
        Config.AISPortIndex = int16_t(c.instrumentPort);
    }

    bool opened = false;
    auto open = [&] {
        if (c.key) {
            window->setItemVisible(QStringLiteral("mnuTools"), true);
            QTest::keyClick(window->chartPane()->oGdViewer(), Qt::Key(c.key));
        } else {
            test::chooseMenuItem(*window, QString::fromLatin1(c.item));
        }
    };
    withModals(open, [&](QWidget* w) {
        if (test::windowClassName(w) == QLatin1String(c.window)) {
            opened = true;
            settle(w);
            expectCentredAndWhole(w, "as it opens");
            if (auto* log = qobject_cast<instruments::FrmGPSLog*>(w); log && instrument)
                testPort(log, *instrument);
        }
        shut(w); // whatever was found, the window closes: a failure never leaves it waiting
    });
    EXPECT_TRUE(opened) << c.window << " did not open; messages: " << messages.join(" | ").toStdString();
}

// The single waypoint upload, opened by "Copy Dest to GPS" over Route > Calculate Course Over
// Ground (a window of the course window, not of the main window), opens in the middle too.
TEST_F(WindowPlace, TheSingleWaypointUploadOpensCentredAndWhole)
{
    bool opened = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
            cog->txtdestlat->setText(QStringLiteral("51.07.30N"));
            cog->txtdestlon->setText(QStringLiteral("001.20.00E"));
            QTest::mouseClick(cog->CmdDesttogps, Qt::LeftButton);
            if (auto* upload = cog->findChild<instruments::FrmSingwayup*>(); upload && upload->isVisible()) {
                opened = true;
                settle(upload);
                expectCentredAndWhole(upload, "as it opens");
                upload->close();
            }
        }
        shut(w);
    });
    EXPECT_TRUE(opened) << "no upload window; messages: " << messages.join(" | ").toStdString();
}

// A window that has something to say while it opens (a file it reads as it opens, read only in
// part): its message stands in the middle of the window, which is laid out and placed before
// the message shows, at the size and with the title it shows with, whole on the screen; never
// a box in the screen's corner over the menu bar in front of a window not yet laid out.
struct OpeningMessageCase {
    const char* name;
    const char* item;   // the main menu's item (the Tools menu shown for it)
    const char* window; // the class of the window it opens
    const char* said;   // a part of the message
};

const OpeningMessageCase kOpeningMessages[] = {
    {"EditCrossRefFileOnAPortfolioReadInPart", "mnuXrfEdit", "FrmEditXrf", "read only in part"},
};

class OpeningMessage : public test::SampleProgramTest, public ::testing::WithParamInterface<OpeningMessageCase> {};

TEST_P(OpeningMessage, StandsCentredOnItsWindowLaidOutAndPlaced)
{
    const OpeningMessageCase& c = GetParam();
    // The area's portfolio cut to 280 bytes: its first record whole, the second cut.
    const QString portfolio = folders->app() + QStringLiteral("/Charts/") + Config.PortfolioName.trimmed() + QStringLiteral(".xrf");
    QFile file(portfolio);
    ASSERT_TRUE(file.exists()) << portfolio.toStdString();
    ASSERT_TRUE(file.resize(280));
    window->setItemVisible(QStringLiteral("mnuTools"), true);

    const test::RealMessageBoxes boxes;
    bool boxShown = false, windowShown = false;
    QString said, titleThen;
    QRect boxFrame, windowThen;
    QRect frameShown;
    QString titleShown;
    withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(c.item)); }, [&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (!boxShown && box->parentWidget() && test::windowClassName(box->parentWidget()->window()) == QLatin1String(c.window)) {
                boxShown = true;
                said = box->text();
                boxFrame = box->frameGeometry();
                QWidget* owner = box->parentWidget()->window();
                windowThen = owner->frameGeometry();
                titleThen = owner->windowTitle();
            }
            box->accept();
            return;
        }
        if (test::windowClassName(w) == QLatin1String(c.window)) {
            windowShown = true;
            settle(w);
            frameShown = w->frameGeometry();
            titleShown = w->windowTitle();
            EXPECT_EQ(test::outsideScreen(w).toStdString(), "");
        }
        shut(w);
    });
    ASSERT_TRUE(boxShown) << c.window << " said nothing over itself while opening";
    EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
    ASSERT_TRUE(windowShown) << c.window << " did not open";
    const QPoint off = boxFrame.center() - windowThen.center();
    EXPECT_LE(std::abs(off.x()), 2) << "message " << rectText(boxFrame).toStdString() << " on its window "
                                    << rectText(windowThen).toStdString();
    EXPECT_LE(std::abs(off.y()), 2) << "message " << rectText(boxFrame).toStdString() << " on its window "
                                    << rectText(windowThen).toStdString();
    EXPECT_EQ(windowThen.size(), frameShown.size()) << "the window under the message was not at the size it shows at";
    const QPoint moved = frameShown.center() - windowThen.center();
    EXPECT_LE(std::abs(moved.x()) + std::abs(moved.y()), 4)
        << "the window under the message, " << rectText(windowThen).toStdString() << ", is not where it shows, "
        << rectText(frameShown).toStdString();
    EXPECT_EQ(titleThen, titleShown);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(windowThen)) << "the window under the message, " << rectText(windowThen).toStdString()
                                           << ", is not whole on the free area " << rectText(area).toStdString();
}

// A window the person has moved and made larger, then has something to say (a refusal): its
// message shows over it where the person left it, and it stays there at that size, never put
// back where and as it opened.
struct MovedWindowCase {
    const char* name;
    const char* item;   // the main menu's item (the Tools menu shown for it)
    const char* window; // the class of the window it opens
    std::function<void(QWidget*)> say; // what makes the window say something
};

const MovedWindowCase kMovedWindows[] = {
    // Change Selected with no diamond chosen.
    {"EditTidalDiamonds", "mnuDiamondsEdit", "FrmEditDiamond",
     [](QWidget* w) { QTest::mouseClick(static_cast<FrmEditDiamond*>(w)->changeButton(), Qt::LeftButton); }},
    // A calculation interval of 0, OK.
    {"GeneralSettings", "mnuConfigProgram", "FrmConfigure",
     [](QWidget* w) {
         auto* interval = w->findChild<QLineEdit*>(QStringLiteral("txtCalcInterval"));
         ASSERT_TRUE(interval);
         interval->selectAll();
         QTest::keyClicks(interval, QStringLiteral("0"));
         QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
     }},
};

class MovedWindow : public test::SampleProgramTest, public ::testing::WithParamInterface<MovedWindowCase> {};

TEST_P(MovedWindow, StaysWhereThePersonLeftItWhenItSaysSomething)
{
    const MovedWindowCase& c = GetParam();
    window->setItemVisible(QStringLiteral("mnuTools"), true);
    const test::RealMessageBoxes boxes;
    bool opened = false, said = false;
    QRect left, underMessage, afterwards;
    withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(c.item)); }, [&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (!said && box->parentWidget() && test::windowClassName(box->parentWidget()->window()) == QLatin1String(c.window)) {
                said = true;
                underMessage = box->parentWidget()->window()->geometry();
            }
            // A question on the way out (changes to lose) is answered Yes.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
            return;
        }
        if (test::windowClassName(w) == QLatin1String(c.window)) {
            opened = true;
            settle(w);
            // Dragged near the top left corner of the screen and made a little larger.
            const QRect area = w->screen()->availableGeometry();
            w->resize(w->size() + QSize(40, 30));
            w->move(area.topLeft() + QPoint(10, 10));
            settle(w);
            left = w->geometry();
            c.say(w);
            settle(w);
            afterwards = w->geometry();
        }
        shut(w);
    });
    ASSERT_TRUE(opened) << c.window << " did not open";
    ASSERT_TRUE(said) << c.window << " said nothing over itself";
    EXPECT_EQ(rectText(underMessage).toStdString(), rectText(left).toStdString())
        << "the window jumped back to where and as it opened when it showed its message";
    EXPECT_EQ(rectText(afterwards).toStdString(), rectText(left).toStdString())
        << "the window is not where and as the person left it after its message";
}

INSTANTIATE_TEST_SUITE_P(Program, MovedWindow, ::testing::ValuesIn(kMovedWindows),
                         [](const ::testing::TestParamInfo<MovedWindowCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Program, OpeningMessage, ::testing::ValuesIn(kOpeningMessages),
                         [](const ::testing::TestParamInfo<OpeningMessageCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Program, WindowPlace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
