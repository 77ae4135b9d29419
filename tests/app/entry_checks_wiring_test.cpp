// Typed values that are stored, sent or used, in the running program: each box is checked against
// its field's one range, and a value outside it, or no number at all, is refused with a message
// naming the box before anything is stored, sent or computed. The windows are driven as a person
// does: opened from the menus, typed into, OK pressed.
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/nmea_checksum.h"
#include "foundation/program_clock.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_set_leg.h"
#include "polars/windows/frm_wind.h"
#include "pty_pair.h"
#include "tides/port_file.h"
#include "tides/windows/frm_chartdepth.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <functional>

using namespace corvane;
using corvane::instruments::test::PtyPair;

namespace {

class EntryChecksWiringTest : public test::SampleProgramTest {
protected:
    void TearDown() override
    {
        if (window && window->GpsOn())
            window->item("mnuPosGpsDisconnect")->trigger();
        test::SampleProgramTest::TearDown();
    }

    // Tide Heights > "Calculate", then Configure > "Tide Display Options" in the tide window;
    // `fill` types into the options window and presses O.K.; a window still open is cancelled.
    void tideOptions(const std::function<void(FrmTideOptions&)>& fill)
    {
        QPointer<FrmCorvaneTides> used;
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuTidesCalculate"); }, [&](QWidget* w) {
            if (auto* options = qobject_cast<FrmTideOptions*>(w)) {
                fill(*options);
                if (options->isVisible())
                    QTest::mouseClick(options->Command1, Qt::LeftButton);
                return;
            }
            auto* tides = qobject_cast<FrmCorvaneTides*>(w);
            if (!tides || used == tides)
                return; // back on top after the options window
            used = tides;
            opened = true;
            tides->action(QStringLiteral("mnuoutputoptions"))->trigger();
            tides->reject();
        });
        ASSERT_TRUE(opened);
    }

    // Route > "Calculate Course for Route" on the loaded route; `fill` works the window. A
    // calculation that runs shows its results, which are closed; a window left open is cancelled.
    void routeCalculation(const std::function<void(FrmCalcRoute&)>& fill)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
            if (auto* shown = qobject_cast<FrmResults*>(w)) {
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
                return;
            }
            auto* calc = qobject_cast<FrmCalcRoute*>(w);
            if (!calc)
                return;
            opened = true;
            fill(*calc);
            if (calc->isVisible() && !calc->Cmdrteok->isHidden())
                QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
        });
        ASSERT_TRUE(opened);
    }
    // Configure > "General Settings": `box` retyped and OK pressed; a dialog still open is cancelled.
    void generalSettings(const char* box, const QString& text)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuConfigProgram"); }, [&](QWidget* w) {
            auto* settings = qobject_cast<FrmConfigure*>(w);
            if (!settings)
                return;
            auto* edit = settings->findChild<QLineEdit*>(QLatin1String(box));
            ASSERT_NE(edit, nullptr);
            opened = true;
            retype(edit, text);
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            if (settings->isVisible())
                QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigcancel")), Qt::LeftButton);
        });
        ASSERT_TRUE(opened);
    }
    // Route > "Calculate Course Over Ground" on the loaded route's first leg: `fill` works the
    // window, then "Calculate"; results shown are closed, a window left open is cancelled.
    void courseOverGround(const std::function<void(FrmCalcCOG&)>& fill)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* shown = qobject_cast<FrmResults*>(w)) {
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
                return;
            }
            auto* cog = qobject_cast<FrmCalcCOG*>(w);
            if (!cog)
                return;
            opened = true;
            fill(*cog);
            QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
            if (cog->isVisible())
                QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
        });
        ASSERT_TRUE(opened);
    }
    // Route > "Man Overboard": a start typed, the target's speed retyped, "Calculate"; a window
    // left open is cancelled.
    void manOverboard(const QString& speed)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [&](QWidget* w) {
            auto* mob = qobject_cast<FrmCalcMOB*>(w);
            if (!mob)
                return;
            opened = true;
            retype(mob->txtstartlat, QStringLiteral("50.45.00N"));
            retype(mob->txtstartlon, QStringLiteral("001.15.00W"));
            retype(mob->Txtboatspeed, speed);
            QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
            if (mob->isVisible())
                QTest::mouseClick(mob->cmdCancel, Qt::LeftButton);
        });
        ASSERT_TRUE(opened);
    }
    // The single-leg window, which no command opens, made on the program's own parts with
    // leeway in use on the port tack: `fill` works it, then "Calculate".
    void singleLeg(const std::function<void(FrmSetLeg&)>& fill)
    {
        parts.passage.CalcUseLeeway = 1;
        FrmSetLeg leg(LegSetupContext{parts.routes, parts.passage, parts.passageStreams, parts.programPassage,
                                      &parts.passageGps, parts.programPassage.wind()},
                      0, window.get());
        leg.show();
        leg.optPort->setChecked(true);
        fill(leg);
        QTest::mouseClick(leg.Cmdok, Qt::LeftButton);
    }
    // Passage > "Wind Conditions": a wind box retyped, then the route list's first leg clicked,
    // which gives that leg the wind typed; the box is put back before OK.
    void windEntry(QLineEdit* FrmWind::*box, const QString& text)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
            auto* wind = qobject_cast<FrmWind*>(w);
            if (!wind)
                return;
            opened = true;
            const QString shown = (wind->*box)->text();
            retype(wind->*box, text);
            ASSERT_GT(wind->List1->count(), 0);
            clickRow(wind->List1, 0);
            retype(wind->*box, shown);
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
        });
        ASSERT_TRUE(opened);
    }
    QString legWinds() const
    {
        QString winds;
        for (int i = 1; i <= parts.routes.pointCount(); ++i)
            winds += QStringLiteral("%1/%2 ").arg(double(parts.routes.point(i).WindSpeed)).arg(double(parts.routes.point(i).WindDirection));
        for (const auto& w : parts.routes.RoutePointWinds)
            winds += QStringLiteral("%1/%2 ").arg(double(w.speed)).arg(double(w.direction));
        return winds;
    }
    // The user depth window, which no command opens, on the sample area's ports: the first port
    // clicked, the depth retyped, "Enter".
    void userDepth(const QString& text)
    {
        FrmChartdepth depths(nullptr, window.get());
        depths.show();
        ASSERT_GT(depths.List1->count(), 0);
        clickRow(depths.List1, 0);
        retype(depths.depth, text);
        QTest::mouseClick(depths.cdok, Qt::LeftButton);
    }
    // What a single leg's "Calculate" keeps: the leg's speed, the tack and leeway, the results
    // and the caption's course. (Opening the window puts the route's first leg in the current leg.)
    QString singleLegState() const
    {
        return QStringLiteral("%1 %2 %3 %4 %5 ")
            .arg(double(parts.routes.CurrentLeg.BoatSpeed))
            .arg(parts.passage.LastTackSide)
            .arg(double(parts.passage.CalcLeeway))
            .arg(parts.passage.ResultsKind)
            .arg(parts.passage.RouteCaptionText)
            + resultLines();
    }
    // No calculation yet: a single leg worked again over the same leg would otherwise leave what
    // the last one left, and look as if nothing had been worked.
    void noResults()
    {
        parts.passage.ResetAtStart();
        parts.passage.LastTackSide = 0;
        parts.passage.CalcLeeway = 0;
        parts.passage.RouteCaptionText.clear();
    }
    QString resultLines() const
    {
        QString lines;
        for (const QString& line : parts.passage.ResultLines)
            lines += line + QLatin1Char('\n');
        return lines;
    }
    static void clickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // A GPS set on a pseudo-terminal, GPS switched on through its menu.
    void linkGpsSet(const QString& link)
    {
        parts.serial.setPortPath(4, link);
        Config.GPSPortIndex = 4;
        Config.GPSBaudCode = 4;
        Config.ReceiverType = QStringLiteral("2");
        withModals([&] { test::chooseMenuItem(*window, "mnuGPSattach"); }, [](QWidget* w) {
            if (auto* log = qobject_cast<instruments::FrmGPSLog*>(w)) {
                log->txtFileName->setText(QStringLiteral("Entries"));
                QTest::mouseClick(log->cmdOk, Qt::LeftButton);
            }
        });
        ASSERT_TRUE(window->GpsOn());
    }
    // Route > "Calculate Course Over Ground": "Copy Dest to GPS", Yes, then the destination
    // latitude retyped while the upload window is open, and its OK pressed.
    void uploadDestination(const QString& latitude)
    {
        bool uploaded = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            auto* cog = qobject_cast<FrmCalcCOG*>(w);
            if (!cog)
                return;
            QTest::mouseClick(cog->CmdDesttogps, Qt::LeftButton);
            auto* upload = cog->findChild<instruments::FrmSingwayup*>();
            if (upload) {
                uploaded = true;
                retype(cog->txtdestlat, latitude);
                QTest::mouseClick(upload->Command1, Qt::LeftButton);
                if (upload->isVisible())
                    QTest::mouseClick(upload->Command2, Qt::LeftButton);
            }
            QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
        });
        ASSERT_TRUE(uploaded) << messages.join(" | ").toStdString();
    }
    // Everything the set has been sent since the last call, once the line falls quiet.
    static QByteArray received(QSerialPort& set)
    {
        QByteArray got = set.readAll();
        while (set.waitForReadyRead(300))
            got += set.readAll();
        return got;
    }

    QByteArray settingsFile() const { return test::readFile(ConfigFilePath()); }
    QString pointSpeeds() const
    {
        QStringList speeds;
        for (int i = 1; i <= parts.routes.pointCount(); ++i)
            speeds << QString::number(parts.routes.point(i).BoatSpeed);
        return speeds.join(QLatin1Char(' '));
    }
    // What a calculation leaves: the history, the results, the working time and the route.
    QString calculationState() const
    {
        QString state = QStringLiteral("%1 %2 %3 ").arg(parts.passage.CalculationHistory.size())
                            .arg(int(parts.passage.ResultsKind))
                            .arg(double(ProgramHours));
        for (int i = 1; i <= parts.routes.pointCount(); ++i)
            state += QStringLiteral("%1,%2 ").arg(double(parts.routes.point(i).Lat)).arg(double(parts.routes.point(i).Lon));
        return state;
    }
};

QString number(double v) { return QString::number(v, 'g', 10); }

} // namespace

// Every box whose value is stored, sent or used refuses a value just outside its field's range
// and a text that is no number, naming the box, and nothing is stored, sent or calculated. The
// depths' range is the settings reader's own: the largest depth it keeps is taken and reads back,
// a hair more is refused.
TEST_F(EntryChecksWiringTest, EveryCheckedBoxRefusesWhatItsFieldCannotHoldAndKeepsNothing)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair(QStringLiteral("entries"));
    ASSERT_TRUE(pair.ready());
    loadSampleRoute();
    ASSERT_FALSE(HasFatalFailure());
    // While the GPS runs the working time follows the computer clock: held at one moment here,
    // so a minute turning over during a slow row is not read as a refused entry moving it.
    const QDateTime heldNow = QDateTime::currentDateTime();
    auto sinceStart = std::make_shared<QElapsedTimer>();
    sinceStart->start();
    parts.instruments.setClock([heldNow] { return heldNow; }, [sinceStart] { return sinceStart->elapsed(); });
    linkGpsSet(pair.link);
    ASSERT_FALSE(HasFatalFailure());
    QSerialPort gpsSet(pair.peer);
    ASSERT_TRUE(gpsSet.open(QIODevice::ReadWrite));
    QByteArray sent;
    ChangeConfig([](ConfigRecord& c) { c.LeewayOn = 1; });

    using namespace config_fields;
    auto depth = [&](QLineEdit* FrmTideOptions::*box) {
        return [&, box](const QString& text) {
            tideOptions([&](FrmTideOptions& o) {
                retype(o.*box, text);
                QTest::mouseClick(o.optionsok, Qt::LeftButton);
            });
        };
    };
    auto legSpeed = [&](bool allLegs) {
        return [&, allLegs](const QString& text) {
            routeCalculation([&](FrmCalcRoute& calc) {
                clickRow(calc.List1, 1); // leg 1's speed line
                retype(calc.txtroutespeed, text);
                QTest::mouseClick(allLegs ? calc.cmdRouteSpeed : calc.cmdmodify, Qt::LeftButton);
            });
        };
    };
    const struct Row {
        const char* box;
        std::function<void(const QString&)> enter;
        std::function<QByteArray()> kept; // what is stored or sent: unchanged by a refusal
        QStringList refused;
        QString accepted;                 // the range's own bound, taken (empty: not tried)
        QString firstLine = {};           // the window's own message, above the refusal
        std::function<void()> fresh = {}; // the state each value typed starts from (none: as left)
    } rows[] = {
        {"Under Keel Clearance", depth(&FrmTideOptions::ukctext), [&] { return settingsFile(); },
         {number(kUnderKeelClearance.hi + 0.01), number(kUnderKeelClearance.lo - 0.01), "abc", "1e1"},
         number(kUnderKeelClearance.hi)},
        {"Vessel Draft", depth(&FrmTideOptions::draughttext), [&] { return settingsFile(); },
         {number(kDraught.hi + 0.01), number(kDraught.lo - 0.01), "1e1", "abc"}, number(kDraught.hi)},
        {"Leeway",
         [&](const QString& text) {
             routeCalculation([&](FrmCalcRoute& calc) {
                 calc.chkLeeway->setChecked(true);
                 retype(calc.txtLeeway, text);
                 QTest::mouseClick(calc.Cmdrteok, Qt::LeftButton);
             });
         },
         [&] { return calculationState().toUtf8(); },
         // The box holds two characters.
         {number(kLeewayAngle.hi + 1), "ab", "-"}, {}},
        {"Leg speed", legSpeed(false), [&] { return pointSpeeds().toUtf8(); },
         {number(kBoatSpeed.hi + 0.01), "1.2.3"}, number(kBoatSpeed.hi)},
        {"Leg speed", legSpeed(true), [&] { return pointSpeeds().toUtf8(); },
         {number(kBoatSpeed.hi + 0.01), "1.2.3"}, QStringLiteral("99")},
        {"Destination Latitude", [&](const QString& text) { uploadDestination(text); },
         [&] { return sent += received(gpsSet); },
         {"90.01.00N", "50.75.00N", "..N"}, QStringLiteral("50.30.00N")},
        // The boxes below take digits and points only, four characters at most (two for leeway).
        {"Speed",
         [&](const QString& text) { courseOverGround([&](FrmCalcCOG& cog) { retype(cog.Txtboatspeed, text); }); },
         [&] { return (pointSpeeds() + calculationState() + resultLines()).toUtf8(); }, {number(kBoatSpeed.hi + 1), "1.2.", "."},
         number(kBoatSpeed.hi), QStringLiteral("Enter boat speed")},
        {"Speed", [&](const QString& text) { singleLeg([&](FrmSetLeg& leg) { retype(leg.Txtboatspeed, text); }); },
         [&] { return singleLegState().toUtf8(); }, {number(kBoatSpeed.hi + 1), "1.2."}, number(kBoatSpeed.hi),
         QStringLiteral("Enter boat speed"), [&] { noResults(); }},
        {"Target Speed", [&](const QString& text) { manOverboard(text); },
         [&] { return (calculationState() + resultLines() + QString::number(parts.passage.CogPoints.size())).toUtf8(); },
         {number(kBoatSpeed.hi + 1), "1.2."}, number(kBoatSpeed.hi)},
        {"Leeway", [&](const QString& text) { singleLeg([&](FrmSetLeg& leg) { retype(leg.txtLeeWay, text); }); },
         [&] { return singleLegState().toUtf8(); }, {number(kLeewayAngle.hi + 1), ".."}, number(kLeewayAngle.hi), {},
         [&] { noResults(); }},
        {"User depth", [&](const QString& text) { userDepth(text); },
         [&] { return test::readFile(areaPortsFilePath(Config.PortsFileName)); },
         {number(port_fields::kUserDepth.hi + 0.1), number(port_fields::kUserDepth.lo - 0.1), "1.2.3", "-"},
         number(port_fields::kUserDepth.hi)},
        {"Wind Speed", [&](const QString& text) { windEntry(&FrmWind::txtWindSpeed, text); },
         [&] { return legWinds().toUtf8(); }, {number(kWindTrueSpeedText.hi + 1), "1.2."}, {},
         QStringLiteral("Invalid Wind Speed")},
        {"Direction", [&](const QString& text) { windEntry(&FrmWind::txtWindDir, text); },
         [&] { return legWinds().toUtf8(); }, {number(kWindTrueDirectionText.hi + 1)}, {},
         QStringLiteral("Invalid Wind Direction")},
        {"Vessel Speed", [&](const QString& text) { generalSettings("Txtboatspeed", text); },
         [&] { return settingsFile(); }, {number(kBoatSpeed.hi + 1), "1.2.", "."}, number(kBoatSpeed.hi),
         QStringLiteral("Enter a value for Vessel Speed")},
    };
    for (const Row& row : rows) {
        for (const QString& text : row.refused) {
            SCOPED_TRACE(std::string(row.box) + " \"" + text.toStdString() + "\"");
            if (row.fresh)
                row.fresh();
            const QByteArray before = row.kept();
            messages.clear();
            row.enter(text);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(row.kept(), before) << "stored or sent";
            EXPECT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
            // The window's own message first where it has one, then the refusal naming the box.
            QStringList lines = messages.value(0).split(QLatin1Char('\n'));
            for (QString& line : lines)
                line = line.trimmed();
            if (!row.firstLine.isEmpty()) {
                EXPECT_EQ(lines.takeFirst(), row.firstLine) << messages.join(" | ").toStdString();
            }
            EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("%1 \"%2\": ").arg(QLatin1String(row.box), text)))
                << messages.join(" | ").toStdString();
        }
        if (row.accepted.isEmpty())
            continue;
        SCOPED_TRACE(std::string(row.box) + " takes \"" + row.accepted.toStdString() + "\"");
        if (row.fresh)
            row.fresh();
        const QByteArray before = row.kept();
        messages.clear();
        row.enter(row.accepted);
        EXPECT_NE(row.kept(), before) << "nothing stored or sent";
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    }

    // The largest depths taken are read back as they were typed, not put back to the defaults.
    ConfigRecord saved;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), saved));
    EXPECT_FLOAT_EQ(saved.Draught, float(kDraught.hi));
    EXPECT_FLOAT_EQ(saved.UnderKeelClearance, float(kUnderKeelClearance.hi));
    EXPECT_FALSE(resetUnsoundSettings(saved, ConfigRecord{}).contains(QStringLiteral("Draught")));
    // The sound destination went to the set as typed.
    EXPECT_TRUE(sent.startsWith("$GPWPL,5030.00,N,")) << sent.toStdString();
}

// A GPS speed of 0.3 kn laid on every point, then the legs given 5 kn: the last point keeps the
// GPS speed, and the calculation stops on it as on any other point.
TEST_F(EntryChecksWiringTest, TheLastPointsSpeedIsCheckedBeforeTheRouteIsCalculated)
{
    loadSampleRoute();
    ASSERT_FALSE(HasFatalFailure());
    const int n = parts.routes.pointCount();
    parts.instruments.GpsOn = -1;
    const auto off = qScopeGuard([&] { parts.instruments.GpsOn = 0; });
    parts.instruments.ProcessGPSPortSentence(QStringLiteral("$GPRMC,101500,A,5106.900,N,00120.700,E,0.3,045.0,140626,,*")
                                             + NMEAChecksum(QStringLiteral("GPRMC,101500,A,5106.900,N,00120.700,E,0.3,045.0,140626,,"))
                                             + QStringLiteral("\r\n"));
    ASSERT_EQ(parts.instruments.OwnBoatFixFlags[0], -1);
    const size_t historyBefore = parts.passage.CalculationHistory.size();
    const float hoursBefore = ProgramHours;
    messages.clear();
    routeCalculation([&](FrmCalcRoute& calc) {
        calc.chkUseSOG->setChecked(true);
        QTest::mouseClick(calc.cmdUseGPS, Qt::LeftButton);
        clickRow(calc.List1, 1);
        retype(calc.txtroutespeed, QStringLiteral("5"));
        QTest::mouseClick(calc.cmdRouteSpeed, Qt::LeftButton);
        QTest::mouseClick(calc.Cmdrteok, Qt::LeftButton);
    });
    EXPECT_FLOAT_EQ(parts.routes.point(n - 1).BoatSpeed, 5.0f);
    EXPECT_FLOAT_EQ(parts.routes.point(n).BoatSpeed, 0.3f);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("Boat speed below 0.5kn between waypoints %1 and %2\r\nCannot continue - please correct.")
                               .arg(n)
                               .arg(n + 1));
    EXPECT_EQ(parts.passage.CalculationHistory.size(), historyBefore);
    EXPECT_EQ(ProgramHours, hoursBefore);
}
