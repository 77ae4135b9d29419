// Where the program's commands open their windows, on the screen this run was given (a
// 1366x768 laptop's, a 1600x1000 one): each window laid out before it is placed, so it stands in
// the middle of the screen at the size it shows at, and lies whole on the screen, also after it
// grows (the GPS and AIS enable windows showing their port's live text after Test Port).
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "passage/windows/frm_calc_cog.h"
#include "support/window_gallery.h"
#include "pty_pair.h"
#include "menu_items.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>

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

class WindowPlace : public test::SampleProgramTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    // The window as a person sees it: shown, its layouts settled.
    static void settle(QWidget* w)
    {
        static_cast<void>(QTest::qWaitForWindowExposed(w, 5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    static QString rectText(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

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

    // Test Port with the instrument talking on its port: the window shows the live text (and
    // grows to hold it), still whole on the screen.
    void testPort(instruments::FrmGPSLog* log, QSerialPort& instrument)
    {
        const int before = log->frameGeometry().height();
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
        ASSERT_GT(log->frameGeometry().height(), before) << "the window did not grow to show the live text";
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

INSTANTIATE_TEST_SUITE_P(Program, WindowPlace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
