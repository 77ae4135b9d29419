// The switches the instruments show (follow the boat, the AIS display switches) and the
// construction vectors' button, thrown by every window and path that changes them: each tick,
// pressed button and panel title shows the state in force, the one the chart draws and the file
// stores, and a window closed by Esc leaves them as they were.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/nmea_checksum.h"
#include "instruments/instrument_service.h"
#include "instruments/windows/frm_ais_gps_config.h"
#include "instruments/windows/frm_gps_log.h"
#include "pty_pair.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QToolBar>

using namespace corvane;
using corvane::instruments::test::PtyPair;

namespace {

QByteArray nmea(const char* body)
{
    const QString b = QString::fromLatin1(body);
    return (QLatin1Char('$') + b + QLatin1Char('*') + NMEAChecksum(b) + QStringLiteral("\r\n")).toLatin1();
}

class InstrumentTogglesWiringTest : public test::SampleProgramTest {
protected:
    bool waitFor(const std::function<bool()>& done, int ms = test::kEventDeadlineMs)
    {
        return test::waitForEvent(done, ms);
    }
    // A link switched on from its menu item, its log named `name`.
    void enable(const char* item, const char* name)
    {
        withModals([&] { window->item(item)->trigger(); }, [&](QWidget* w) {
            if (auto* d = qobject_cast<instruments::FrmGPSLog*>(w)) {
                d->txtFileName->setText(QString::fromLatin1(name));
                QTest::mouseClick(d->cmdOk, Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
    }
    // Configuration > Instruments: `set` works the window, then OK (or Esc when `escape`).
    void instrumentSettings(const std::function<void(instruments::FrmAISGPSConfig&)>& set, bool escape)
    {
        bool opened = false;
        withModals([&] { window->item("mnuGPSAISConfig")->trigger(); }, [&](QWidget* w) {
            if (auto* d = qobject_cast<instruments::FrmAISGPSConfig*>(w)) {
                opened = true;
                set(*d);
                if (escape)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    QTest::mouseClick(d->cmdconfigok, Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
        ASSERT_TRUE(opened);
    }
    void clickViewButton(const char* key)
    {
        const FrmChart::ToolButton* b = window->button(FrmChart::ToolbarId::View, QString::fromLatin1(key));
        ASSERT_TRUE(b && b->action->isEnabled()) << key;
        QTest::mouseClick(window->toolbar(FrmChart::ToolbarId::View)->widgetForAction(b->action), Qt::LeftButton);
    }
    static ConfigRecord stored()
    {
        ConfigRecord file;
        EXPECT_TRUE(readConfigFile(ConfigFilePath(), file));
        return file;
    }
};

} // namespace

// Follow the boat while the GPS runs with no fix ("No fix" on the panel, nothing coming to write
// it again): the menu item, the G key, the CB button and the instrument settings' "Locate GPS
// Position on screen" each change it, and the item's tick, the button and the GPS panel's title
// ("GPS(Located on Screen)" or "GPS") show it at once; the settings window closed by Esc changes
// nothing.
TEST_F(InstrumentTogglesWiringTest, FollowTheBoatIsShownOnThePanelByEveryPath)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("follow"));
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(3, pair.link);
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    Config.DataLogging = 0;
    instruments::InstrumentService& s = parts.instruments;
    QElapsedTimer sinceStart;
    sinceStart.start();
    qint64 clockAhead = 0;
    s.setClock([] { return QDateTime::currentDateTime(); }, [&] { return sinceStart.elapsed() + clockAhead; });
    ASSERT_NO_FATAL_FAILURE(enable("mnuGPSattach", "Follow"));
    ASSERT_TRUE(window->GpsOn());
    QSerialPort set(pair.peer);
    ASSERT_TRUE(set.open(QIODevice::ReadWrite));
    set.write(nmea("GPRMC,101500,A,5106.2510,N,00122.906,E,6.7,113.7,140626,,"));
    set.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("51.06.2510N"); }))
        << window->gpsLabel()->text().toStdString();
    // The set falls silent: the fix ages and the panel says so.
    clockAhead += instruments::InstrumentService::kFixMaxAgeMs + 1000;
    ASSERT_TRUE(waitFor([&] { return window->gpsLabel()->text().contains("No fix"); }))
        << window->gpsLabel()->text().toStdString();

    auto inForce = [] { return Config.CentreOnBoat == -1; };
    auto expectShown = [&](const std::string& way) {
        SCOPED_TRACE(way);
        const bool on = inForce();
        EXPECT_EQ(window->item("mnuGPSCentre")->isChecked(), on) << "the menu tick";
        EXPECT_EQ(window->buttonPressed(FrmChart::ToolbarId::View, "BOATSNAP"), on) << "CB";
        EXPECT_EQ(stored().CentreOnBoat == -1, on) << "the stored setting";
        const QString title = window->gpsLabel()->text().section('\n', 0, 0).trimmed();
        EXPECT_EQ(title.toStdString(), on ? "GPS(Located on Screen)" : "GPS") << window->gpsLabel()->text().toStdString();
    };
    struct Way {
        const char* name;
        std::function<void()> run;
        bool turns; // whether it turns the switch over
    };
    const Way ways[] = {
        {"GPS > GPS Find Position on Chart", [&] { window->item("mnuGPSCentre")->trigger(); }, true},
        {"the G key on the chart", [&] { QTest::keyClick(pane->oGdViewer(), Qt::Key_G); }, true},
        {"the CB button", [&] { clickViewButton("BOATSNAP"); }, true},
        {"Configuration > Instruments, its box turned over, OK",
         [&] {
             instrumentSettings([](instruments::FrmAISGPSConfig& d) { d.chkGPSCentre->setChecked(!d.chkGPSCentre->isChecked()); },
                                false);
         },
         true},
        {"Configuration > Instruments, its box turned over, Esc",
         [&] {
             instrumentSettings([](instruments::FrmAISGPSConfig& d) { d.chkGPSCentre->setChecked(!d.chkGPSCentre->isChecked()); },
                                true);
         },
         false},
    };
    for (int round = 0; round < 2; ++round)
        for (const Way& w : ways) {
            const bool before = inForce();
            w.run();
            EXPECT_EQ(inForce(), w.turns ? !before : before) << w.name;
            expectShown(w.name);
        }
    set.close();
    window->item("mnuPosGpsDisconnect")->trigger();
}

// The AIS display switches while targets come in: each menu item turns its setting over; the
// instrument settings' boxes set them too ("Show Predicted Track", "Show Historical Track", "Show
// Heading Vector"), by OK; Esc changes nothing. After each, every item's tick is its setting in
// force, the one stored and the one every target is drawn with; a restart shows them as stored.
TEST_F(InstrumentTogglesWiringTest, TheAisDisplaySwitchesShowTheSettingsInForceWhicheverWindowChangedThem)
{
    ASSERT_TRUE(PtyPair::available());
    PtyPair pair(QStringLiteral("display"));
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(5, pair.link);
    Config.AISPortIndex = 5;
    Config.AISBaudCode = 7;
    Config.CombinedGPSAISPort = 0;
    Config.DataLogging = 0;
    ASSERT_NO_FATAL_FAILURE(enable("mnuAISEnable", "Display"));
    ASSERT_TRUE(window->AisOn());
    QSerialPort set(pair.peer);
    ASSERT_TRUE(set.open(QIODevice::ReadWrite));
    set.write("!AIVDM,1,1,,A,13P80v@027P7K2:M?alHIVkn07T1,0*14\r\n!AIVDM,1,1,,B,13aDoVh01fP5tipM5ueiO1An077h,0*34\r\n");
    set.waitForBytesWritten(1000);
    ASSERT_TRUE(waitFor([&] { return parts.ais.AISTargets().size() >= 3; }));

    struct Switch {
        const char* item;
        int16_t ConfigRecord::*setting;
        int16_t ais::AISTarget::*flag;
        QCheckBox* instruments::FrmAISGPSConfig::*box; // null: not in the instrument settings
    };
    const Switch switches[] = {
        {"mnuShowAISDetails", &ConfigRecord::ShowAISDetails, &ais::AISTarget::ShowDetails, nullptr},
        {"mnuShowHistorical", &ConfigRecord::ShowAISHistoricalTracks, &ais::AISTarget::ShowHistoryTrack,
         &instruments::FrmAISGPSConfig::chkAISHistTrack},
        {"mnuAISDisplayPredicted", &ConfigRecord::ShowAISPredictedTrack, &ais::AISTarget::ShowPredictedTrack,
         &instruments::FrmAISGPSConfig::chkAISPredTrack},
        {"mnuAISShowHeadVect", &ConfigRecord::ShowAISHeadingVector, &ais::AISTarget::ShowHeadingVector,
         &instruments::FrmAISGPSConfig::chkAISHeadingVector},
    };
    // Every switch's tick and stored setting; the targets drawn with the one just thrown.
    auto expectShown = [&](FrmChart& w, const std::string& way, const Switch* thrown) {
        SCOPED_TRACE(way);
        const ConfigRecord file = stored();
        for (const Switch& sw : switches) {
            const bool on = Config.*(sw.setting) == -1;
            EXPECT_EQ(w.item(sw.item)->isChecked(), on) << sw.item << "'s tick";
            EXPECT_EQ(file.*(sw.setting) == -1, on) << sw.item << " stored";
            if (&sw == thrown) {
                for (size_t i = 1; i < parts.ais.AISTargets().size(); ++i)
                    EXPECT_EQ(parts.ais.AISTargets()[i].*(sw.flag) == -1, on) << sw.item << " on target " << i;
            }
        }
        EXPECT_EQ(w.buttonPressed(FrmChart::ToolbarId::View, "AISDETAILS"), Config.ShowAISDetails == -1);
    };
    expectShown(*window, "AIS Enable", nullptr);
    for (const Switch& sw : switches) {
        for (int round = 0; round < 2; ++round) {
            const bool before = Config.*(sw.setting) == -1;
            window->item(sw.item)->trigger();
            EXPECT_NE(Config.*(sw.setting) == -1, before) << sw.item;
            expectShown(*window, std::string(sw.item) + ", its item", &sw);
        }
        if (!sw.box)
            continue;
        for (const bool escape : {false, true}) {
            const bool before = Config.*(sw.setting) == -1;
            instrumentSettings([&](instruments::FrmAISGPSConfig& d) { (d.*(sw.box))->setChecked(!before); }, escape);
            EXPECT_EQ(Config.*(sw.setting) == -1, escape ? before : !before) << sw.item;
            expectShown(*window, std::string(sw.item) + (escape ? ", the settings' box and Esc" : ", the settings' box and OK"),
                        &sw);
        }
    }
    // The settings window as the issue met it: both tracks ticked there and OK, then opened
    // again and closed by Esc.
    instrumentSettings([](instruments::FrmAISGPSConfig& d) {
        d.chkAISPredTrack->setChecked(true);
        d.chkAISHistTrack->setChecked(true);
    }, false);
    instrumentSettings([](instruments::FrmAISGPSConfig&) {}, true);
    expectShown(*window, "both tracks ticked in the settings, OK, then Esc", &switches[1]);
    expectShown(*window, "both tracks ticked in the settings, OK, then Esc", &switches[2]);
    EXPECT_TRUE(window->item("mnuShowHistorical")->isChecked());
    EXPECT_TRUE(window->item("mnuAISDisplayPredicted")->isChecked());
    // One switch left off, so the restart shows both kinds.
    if (Config.ShowAISHeadingVector == -1)
        window->item("mnuAISShowHeadVect")->trigger();
    set.close();
    answer = true;
    window->item("mnuAISDisable")->trigger();

    window.reset();
    ProgramParts again;
    FrmChart restarted;
    WireMainWindow(restarted, again);
    ASSERT_TRUE(test::programLoads(restarted));
    expectShown(restarted, "a restart", nullptr);
}

// VC, the construction vectors' button, acts only on vectors that are drawn: a route's course
// calculated offers it, pressed as the layer's switch stands; the results cleared (NOW, Esc,
// Reset All, Route > Results > Clear Results) leave nothing to draw, and VC is greyed again until
// the next calculation, as at start (pressed as the View item's tick, which stays).
TEST_F(InstrumentTogglesWiringTest, TheVectorsButtonIsOfferedOnlyWhileTheVectorsAreDrawn)
{
    auto vc = [&] { return window->button(FrmChart::ToolbarId::View, "VECTORS")->action; };
    ASSERT_EQ(Config.ShowCTSVectors, -1);
    EXPECT_FALSE(vc()->isEnabled()) << "at start";
    EXPECT_TRUE(vc()->isChecked()) << "at start, as the View item's tick";
    struct Clearing {
        const char* name;
        std::function<void()> run;
    };
    const Clearing clearings[] = {
        {"the NOW button",
         [&] { window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "RESETTIME")->index); }},
        {"Esc on the chart", [&] { QTest::keyClick(pane->oGdViewer(), Qt::Key_Escape); }},
        {"Route > Results > Clear Results",
         [&] {
             answer = true;
             test::chooseMenuItem(*window, "mnurouteresultsclear");
         }},
        {"Reset All",
         [&] { window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "RESETALL")->index); }},
        // Nothing held, then Calculate Course for Route opened and cancelled: still nothing to draw.
        {"Clear Results, then Calculate Course for Route cancelled",
         [&] {
             answer = true;
             test::chooseMenuItem(*window, "mnurouteresultsclear");
             bool opened = false;
             withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
                 if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                     opened = true;
                     QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
                 }
                 if (w->isVisible())
                     shut(w);
             });
             EXPECT_TRUE(opened) << "Calculate Course for Route did not open";
             EXPECT_EQ(parts.passage.lastCogIndex(), 0) << "a track is still held";
         }},
    };
    // Calculate Course for Route on the sample route, loaded when it is not on the chart.
    auto calculate = [&] {
        if (parts.routes.pointCount() < 2) {
            ASSERT_NO_FATAL_FAILURE(calculatePassage());
            return;
        }
        withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(w))
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
            else if (auto* shown = qobject_cast<FrmResults*>(w))
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            if (w->isVisible())
                shut(w);
        });
    };
    for (const Clearing& c : clearings) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(calculate());
        ASSERT_EQ(parts.passage.ResultsKind, ResultsRouteCourse);
        EXPECT_TRUE(vc()->isEnabled());
        EXPECT_TRUE(vc()->isChecked());
        c.run();
        EXPECT_FALSE(vc()->isEnabled()) << "VC offered with no vectors drawn";
        EXPECT_TRUE(vc()->isChecked()) << "as the View item's tick";
        EXPECT_TRUE(window->item("mnuViewVectors")->isChecked()) << "the layer's switch stays";
        EXPECT_EQ(Config.ShowCTSVectors, -1);
        // The layer's switch turned over and back with nothing to draw: VC stays as it is.
        test::chooseMenuItem(*window, "mnuViewVectors");
        EXPECT_FALSE(vc()->isChecked());
        EXPECT_FALSE(vc()->isEnabled());
        test::chooseMenuItem(*window, "mnuViewVectors");
        EXPECT_TRUE(vc()->isChecked());
        EXPECT_FALSE(vc()->isEnabled());
    }
    // The layer off, then a calculation: VC offered, not pressed; on again by VC: pressed.
    test::chooseMenuItem(*window, "mnuViewVectors");
    ASSERT_EQ(Config.ShowCTSVectors, 0);
    ASSERT_NO_FATAL_FAILURE(calculate());
    EXPECT_TRUE(vc()->isEnabled());
    EXPECT_FALSE(vc()->isChecked());
    clickViewButton("VECTORS");
    EXPECT_EQ(Config.ShowCTSVectors, -1);
    EXPECT_TRUE(vc()->isChecked());
    EXPECT_TRUE(window->item("mnuViewVectors")->isChecked());
}
