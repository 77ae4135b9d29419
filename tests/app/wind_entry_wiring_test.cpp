// The wind entry in the running program: the typed-in wind of the settings kept at start-up, the
// route calculation's "Wind" giving a leg its boat speed from the sample polar, the passage then
// sailed at that speed, and Wind > "Wind Conditions" in the mode the last window left.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "platform/number_text.h"
#include "polars/polar_service.h"
#include "polars/polar_store.h"
#include "polars/windows/frm_wind.h"
#include "weather/wind_file.h"
#include "weather/wind_source.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace corvane;

namespace {

class WindEntryWiringTest : public test::SampleProgramTest {
protected:
    static void choose(QRadioButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
    }
    static void doubleClickLine(QListWidget* list, int row)
    {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr) << row;
        list->scrollToItem(item);
        // A double click as the mouse gives it: a click, then the second press and its release.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The boat speed each "Steer ..." line of the results says its leg is sailed at.
    static std::vector<double> legSpeeds(const QStringList& results)
    {
        static const QRegularExpression at(QStringLiteral("^Steer .* at ([0-9.]+) kt\\.$"));
        std::vector<double> speeds;
        for (const QString& line : results)
            if (const QRegularExpressionMatch m = at.match(line); m.hasMatch())
                speeds.push_back(m.captured(1).toDouble());
        return speeds;
    }
};

} // namespace

TEST_F(WindEntryWiringTest, StartUpKeepsTheTypedInWindOfTheSettings)
{
    EXPECT_TRUE(window->missingSeams().isEmpty()) << window->missingSeams().join(",").toStdString();
    const float speed = float(numtext::val(WindSettings.TrueWindSpeedText));
    const float direction = float(numtext::val(WindSettings.TrueWindDirectionText));
    ASSERT_GT(speed, 0.0f);
    EXPECT_EQ(parts.windEntry.TrueWindSpeed, speed);
    EXPECT_EQ(parts.windEntry.TrueWindDirection, direction);
    EXPECT_EQ(parts.windEntry.WindCallerMode, 0);
    EXPECT_TRUE(window->hasCommand("mnuWindEnter"));
    EXPECT_TRUE(window->item("mnuWindEnter")->isEnabled());
}

TEST_F(WindEntryWiringTest, TheRouteIsSailedAtThePolarSpeedTheWindGaveALeg)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    const float leg1Speed = parts.routes.point(1).BoatSpeed, leg2Speed = parts.routes.point(2).BoatSpeed,
                leg3Speed = parts.routes.point(3).BoatSpeed;
    const float startDirection = float(numtext::val(WindSettings.TrueWindDirectionText));
    float openedWith = -1, afterWind = -1;
    bool estimateShown = true, calcHandled = false;
    int windLines = 0;
    QStringList results;
    withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            if (calcHandled)
                return;
            calcHandled = true;
            openedWith = calc->trueWindDirection();
            ASSERT_TRUE(calc->cmdWind->isEnabled());
            QTest::mouseClick(calc->cmdWind, Qt::LeftButton);
            afterWind = calc->trueWindDirection();
            calc->rtedeptime->setText("10:00");
            QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
        } else if (auto* wind = qobject_cast<FrmWind*>(w)) {
            estimateShown = wind->cmdCalc->isVisible();
            windLines = wind->List1->count();
            choose(wind->optTrueForce[4]);  // 14 kn
            choose(wind->optDirTrue[13]);   // from the west
            doubleClickLine(wind->List1, 4); // leg 2
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                results << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    // The route calculation started from the program's true wind, and "Tack ?" ran on the new one.
    EXPECT_EQ(openedWith, startDirection);
    EXPECT_NE(startDirection, 270.0f);
    EXPECT_EQ(afterWind, 270.0f);
    EXPECT_FALSE(estimateShown);
    EXPECT_EQ(windLines, 4 * 10);
    EXPECT_EQ(parts.windEntry.WindCallerMode, kWindCallerRouteCalculation);

    // The speed the sample polar gives leg 2 in 14 kn from the west.
    PolarService own;
    own.LoadSetUps(PolarDatabasePath());
    ASSERT_TRUE(own.SelectSetUp(WindSettings.SetUpIndex).isEmpty());
    const RouteLeg& from = parts.routes.point(2);
    const RouteLeg& to = parts.routes.point(3);
    float distance = 0, bearing = 0;
    DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, distance, bearing);
    const BoatSpeedEstimate polar = own.CalcRouteElement(14, 270, bearing, Config.ClosestSailingAngle);
    ASSERT_TRUE(polar.ok()) << polar.error.toStdString();
    const double polarSpeed = std::round(double(polar.speed) * 10) / 10;
    ASSERT_NE(polarSpeed, double(leg2Speed)) << "the polar must give leg 2 a speed of its own";
    EXPECT_NEAR(parts.routes.point(2).BoatSpeed, polarSpeed, 1e-4);
    EXPECT_EQ(parts.routes.point(2).WindDirection, 270.0f);

    // The passage sails leg 2 at that speed and the others at their own.
    const std::vector<double> speeds = legSpeeds(results);
    ASSERT_EQ(speeds.size(), 10u) << results.join("\n").toStdString() << messages.join("|").toStdString();
    EXPECT_NEAR(speeds[1], polarSpeed, 1e-4);
    EXPECT_NEAR(speeds[0], leg1Speed, 1e-4);
    EXPECT_NEAR(speeds[2], leg3Speed, 1e-4);

    // Wind > "Wind Conditions" runs in the mode the route calculation left: no estimate there.
    bool shownFromMenu = true, opened = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
        if (auto* wind = qobject_cast<FrmWind*>(w)) {
            opened = true;
            shownFromMenu = wind->cmdCalc->isVisible();
            choose(wind->optTrueForce[6]);
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(shownFromMenu);
    EXPECT_EQ(parts.windEntry.TrueWindSpeed, 24.0f);
    EXPECT_EQ(WindSettings.TrueWindSpeedText, QStringLiteral("24"));
}

TEST_F(WindEntryWiringTest, WindConditionsBeforeAnyOtherWindowOffersTheEstimate)
{
    bool shown = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
        if (auto* wind = qobject_cast<FrmWind*>(w)) {
            shown = wind->cmdCalc->isVisible();
            choose(wind->optDirTrue[9]);  // South
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(parts.windEntry.TrueWindDirection, 180.0f);
    WindConfigRecord saved;
    ASSERT_TRUE(readWindConfigFile(WindConfigFilePath(), saved));
    EXPECT_EQ(saved.TrueWindDirectionText, QStringLiteral("180"));
}

TEST_F(WindEntryWiringTest, TheEstimateGoesBackToTheCourseOverGroundWindow)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    QString speedBox, estimate;
    bool cogHandled = false, estimateShown = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
            if (cogHandled)
                return;
            cogHandled = true;
            if (!cog->chkWindOptions->isChecked())
                QTest::mouseClick(cog->chkWindOptions, Qt::LeftButton, Qt::NoModifier, QPoint(6, cog->chkWindOptions->height() / 2));
            ASSERT_TRUE(cog->Wind->isVisible());
            ASSERT_TRUE(cog->Wind->isEnabled());
            QTest::mouseClick(cog->Wind, Qt::LeftButton);
            speedBox = cog->Txtboatspeed->text();
            QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
        } else if (auto* wind = qobject_cast<FrmWind*>(w)) {
            estimateShown = wind->cmdCalc->isVisible();
            choose(wind->optTrueForce[4]);  // 14 kn
            choose(wind->optDirTrue[1]);    // from the north
            wind->txtHeading->clear();
            QTest::keyClicks(wind->txtHeading, "090");
            QTest::mouseClick(wind->cmdCalc, Qt::LeftButton);
            estimate = wind->txtResult->text();
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(estimateShown);
    ASSERT_FALSE(estimate.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(speedBox, estimate);
    EXPECT_EQ(parts.windEntry.WindCallerMode, kWindCallerCourseOverGround);
    // Heading east with the wind from the north: port tack, in the wind entry and the passage alike.
    EXPECT_EQ(parts.windEntry.LastTackSide, 1);
    EXPECT_EQ(parts.passage.LastTackSide, 1);
    EXPECT_EQ(parts.windEntry.TrueWindDirection, 0.0f);
}

// Each window the wind entry works for takes it over as it opens, before any "Wind" button:
// Wind > "Wind Conditions" afterwards works in that window's mode.
TEST_F(WindEntryWiringTest, TheCallerModeFollowsEachPassageWindowAsItOpens)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    struct Step {
        const char* item;
        const char* window;
        int16_t mode;
    } steps[] = {{"mnuCalcCOG", "corvane::FrmCalcCOG", 2},
                 {"mnuCalcMOB", "corvane::FrmCalcMOB", 1},
                 {"mnucalcrte", "corvane::FrmCalcRoute", 3},
                 {"mnuCalcMOB", "corvane::FrmCalcMOB", 1}};
    for (const Step& s : steps) {
        QString opened;
        int16_t modeWhileOpen = -1;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(s.item)); }, [&](QWidget* w) {
            opened = QString::fromLatin1(w->metaObject()->className());
            modeWhileOpen = parts.windEntry.WindCallerMode;
            static_cast<QDialog*>(w)->reject();
        });
        EXPECT_EQ(opened, QString::fromLatin1(s.window)) << s.item;
        EXPECT_EQ(modeWhileOpen, s.mode) << s.item;
        EXPECT_EQ(parts.windEntry.WindCallerMode, s.mode) << s.item;
    }
}

// "Calculate Boat Speed From Polar Plot" stays hidden, as the program has always had it. Shown
// here as the program would show it, one click gives every leg the typed-in wind and the sample
// polar's speed for it on the leg's bearing, and the route list shows the new speeds.
TEST_F(WindEntryWiringTest, CalculateBoatSpeedFromPolarPlotGivesEveryLegItsPolarSpeed)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    const float lastSpeed = parts.routes.point(11).BoatSpeed;
    bool hidden = false;
    QStringList lines;
    withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
        auto* wind = qobject_cast<FrmWind*>(w);
        if (!wind)
            return;
        hidden = wind->cmdCalcPolar->isHidden();
        choose(wind->optTrueForce[5]); // 19 kn
        choose(wind->optDirTrue[10]);  // from the SSW
        wind->cmdCalcPolar->show();
        QTest::mouseClick(wind->cmdCalcPolar, Qt::LeftButton);
        for (int i = 0; i < wind->List1->count(); ++i)
            lines << wind->List1->item(i)->text();
        QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
    });
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(lines.size(), 4 * 10);

    PolarService own;
    own.LoadSetUps(PolarDatabasePath());
    ASSERT_TRUE(own.SelectSetUp(WindSettings.SetUpIndex).isEmpty());
    std::set<float> speeds;
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE("leg " + std::to_string(i));
        const RouteLeg& from = parts.routes.point(i);
        const RouteLeg& to = parts.routes.point(i + 1);
        float distance = 0, bearing = 0;
        DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, distance, bearing);
        const BoatSpeedEstimate polar = own.CalcRouteElement(19, 202, bearing, Config.ClosestSailingAngle);
        ASSERT_TRUE(polar.ok()) << polar.error.toStdString();
        EXPECT_NEAR(from.BoatSpeed, std::round(double(polar.speed) * 10) / 10, 1e-4);
        EXPECT_EQ(from.WindSpeed, 19.0f);
        EXPECT_EQ(from.WindDirection, 202.0f);
        EXPECT_EQ(parts.routes.RoutePointWinds[size_t(i)].speed, 19.0f);
        EXPECT_EQ(parts.routes.RoutePointWinds[size_t(i)].direction, 202.0f);
        EXPECT_TRUE(lines[4 * (i - 1) + 2].startsWith("Speed : " + numtext::singleLocaleText(from.BoatSpeed) + " Kn."))
            << lines[4 * (i - 1) + 2].toStdString();
        speeds.insert(from.BoatSpeed);
    }
    EXPECT_GE(speeds.size(), 2u) << "the legs' bearings give speeds of their own";
    EXPECT_FALSE(speeds.count(Config.BoatSpeed)) << "no leg kept the default speed";
    EXPECT_EQ(parts.routes.point(11).BoatSpeed, lastSpeed) << "the last point starts no leg";
}

// Without a set-up there is no polar: the first leg stops the calculation with the message that
// says so, and no leg's speed changes.
TEST_F(WindEntryWiringTest, CalculateBoatSpeedFromPolarPlotWithoutASetUpChangesNoSpeed)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    std::vector<float> before;
    for (int i = 1; i <= 11; ++i)
        before.push_back(parts.routes.point(i).BoatSpeed);
    WindSettings.SetUpIndex = 99; // no set-up of the list
    withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
        if (auto* wind = qobject_cast<FrmWind*>(w)) {
            wind->cmdCalcPolar->show();
            QTest::mouseClick(wind->cmdCalcPolar, Qt::LeftButton);
            QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
        }
    });
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("Data Incorrect for automatically calculating speeds - check wind data\n\nLeg 1: "))
        << messages[0].toStdString();
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(parts.routes.point(i).BoatSpeed, before[size_t(i - 1)]) << i;
}

// Wind > "Wind Conditions" with the GRIB wind and a forecast of one step only (15 June 2026,
// 12:00, the step that runs to 15:00): a click on leg 1, left at the working time 14:30, shows
// the file's 7 kn from 045; a click on leg 2, whose start is reached after 15:00, is told the
// file has no wind for it and that the defaults are set. The boxes then show the defaults the leg was given, not leg 1's wind, and
// OK keeps them as the typed-in wind.
TEST_F(WindEntryWiringTest, ALegOutsideTheForecastShowsTheDefaultsItWasGiven)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    WindSettings.TrueWindSpeedText = "5.0";
    WindSettings.TrueWindDirectionText = "290";
    SetProgramDate(int16_t(QDate(2026, 6, 15).dayOfYear()), 2026, 14.5f);
    UserTimeSet = -1;
    // Over the sample route's waters at 12:00 only.
    const float noon = float(QDate(2000, 1, 1).daysTo(QDate(2026, 6, 15))) + 0.5f;
    std::vector<WindFileRecord> records{{0, 0, 1, 0, 0}};
    for (float lon = 0.5f; lon <= 2.5f; lon += 0.25f)
        for (float lat = 50.5f; lat <= 51.5f; lat += 0.25f)
            records.push_back({noon, lat, lon, 7, 45});
    ASSERT_TRUE(test::writeFile(WindFilePath(), PackWindFile(records)));
    const std::optional<RouteWorkingTime> leg2Start = parts.routes.arrivalAt(2, {ProgramDayOfYear, ProgramYear, ProgramHours});
    ASSERT_TRUE(leg2Start && leg2Start->hours >= 15.0f) << "leg 2 starts after the forecast's step";
    test::chooseMenuItem(*window, "mnuSmartMet");
    ASSERT_EQ(Config.UseManualWind, GribWindSource);
    messages.clear();

    struct Shown {
        QString speed, direction;
        QStringList said;
    };
    Shown leg1, leg2;
    bool opened = false;
    withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
        auto* wind = qobject_cast<FrmWind*>(w);
        if (!wind)
            return;
        opened = true;
        auto clickLeg = [&](int leg, Shown& shown) {
            QListWidgetItem* line = wind->List1->item(4 * (leg - 1));
            ASSERT_NE(line, nullptr) << leg;
            wind->List1->scrollToItem(line);
            messages.clear();
            QTest::mouseClick(wind->List1->viewport(), Qt::LeftButton, Qt::NoModifier, wind->List1->visualItemRect(line).center());
            shown = {wind->txtWindSpeed->text(), wind->txtWindDir->text(), messages};
        };
        clickLeg(1, leg1);
        clickLeg(2, leg2);
        QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(leg1.said.isEmpty()) << leg1.said.join(" | ").toStdString();
    EXPECT_EQ(leg1.speed, QStringLiteral("7"));
    EXPECT_EQ(leg1.direction, QStringLiteral("45"));
    EXPECT_EQ(leg2.said, QStringList{QStringLiteral("Wind file data coverage incorrect - setting default values")});
    EXPECT_EQ(parts.routes.point(2).WindSpeed, 5.0f);
    EXPECT_EQ(parts.routes.point(2).WindDirection, 290.0f);
    // The boxes say what leg 2 was given, and OK keeps that as the typed-in wind.
    EXPECT_EQ(leg2.speed, QStringLiteral("5"));
    EXPECT_EQ(leg2.direction, QStringLiteral("290"));
    EXPECT_EQ(numtext::val(WindSettings.TrueWindSpeedText.trimmed()), 5.0);
    EXPECT_EQ(numtext::val(WindSettings.TrueWindDirectionText.trimmed()), 290.0);
}
