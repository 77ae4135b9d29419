// The passage calculation in the running program: the sample route loaded through the menus,
// "Calculate Course for Route", the results, the last results and the history again from the
// Route menu, and the chart's keys on the computed results.
#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/route_calculation.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_history.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "app/sample_program_fixture.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

class PassageWiringTest : public test::SampleProgramTest {
protected:
    // Route > "Calculate Course for Route" from `departure`; the results window's lines.
    QStringList calculate(const QString& departure)
    {
        QStringList results;
        withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                calc->rtedeptime->setText(departure);
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
            } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
                EXPECT_FALSE(window->clockTimer()->isActive());   // the clock waits for the results
                for (int i = 0; i < shown->lstResults->count(); ++i)
                    results << shown->lstResults->item(i)->text();
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            }
        });
        return results;
    }
};

} // namespace

TEST_F(PassageWiringTest, TheProgramIsWiredWithThePassage)
{
    EXPECT_TRUE(window->missingSeams().isEmpty());
    EXPECT_TRUE(window->loadingChain().ranSteps().contains("ClearComputedTrack"));
    EXPECT_EQ(parts.passage.ShowComputedTrack, -1);
    for (const char* item : {"mnucalcrte", "mnuLastRouteResults", "mnuRouteResultsReview", "mnurouteresultsclear"})
        EXPECT_TRUE(window->hasCommand(item)) << item;
    // No route yet: nothing to calculate, no results menu.
    EXPECT_FALSE(window->item("mnucalcrte")->isEnabled());
    EXPECT_FALSE(window->item("mnuRouteResults")->isEnabled());
    EXPECT_FALSE(window->button(FrmChart::ToolbarId::Main, "CALC")->action->isEnabled());
}

// "Copy" in Calculate Route puts the route plan on the clipboard: each leg's four lines, the
// fourth a single blank as the list shows it.
TEST_F(PassageWiringTest, TheCopiedRoutePlanClosesEachLegWithABlankLine)
{
    loadSampleRoute();
    const WaypointsDialogs answering = waypointsDialogs();
    resetWaypointsDialogs();
    const auto systemClipboard = waypointsDialogs().clipboard;
    waypointsDialogs() = answering;
    waypointsDialogs().clipboard = systemClipboard;
    QApplication::clipboard()->clear();
    withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            QTest::mouseClick(calc->cmdCopy, Qt::LeftButton);
            QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
        }
    });
    const QString plan = QApplication::clipboard()->text();
    ASSERT_TRUE(plan.endsWith("\r\n")) << plan.toStdString();
    const QStringList lines = plan.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 4 + 4 * 10) << plan.toStdString();
    EXPECT_EQ(lines[0], "Route Plan ");
    for (int leg = 0; leg < 10; ++leg) {
        EXPECT_TRUE(lines[4 + 4 * leg].startsWith("From   :")) << leg;
        EXPECT_EQ(lines[4 + 4 * leg + 3], " ") << leg;
    }
}

TEST_F(PassageWiringTest, TheSampleRouteIsCalculatedAndItsResultsShown)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    EXPECT_TRUE(window->item("mnucalcrte")->isEnabled());
    EXPECT_TRUE(window->button(FrmChart::ToolbarId::Main, "CALC")->action->isEnabled());
    test::chooseMenuItem(*window, "mnuDividersOn");
    ASSERT_EQ(window->chartPane()->state.DividersOn, -1);
    const QStringList results = calculate("10:00");
    ASSERT_GE(results.size(), 7 + 7 * 10) << messages.join(" | ").toStdString();
    EXPECT_EQ(results[0], QString("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"));
    EXPECT_TRUE(results[3].startsWith("Departing 10:00, Passage time = ")) << results[3].toStdString();
    EXPECT_FLOAT_EQ(ProgramHours, 10.0f);
    EXPECT_EQ(parts.passage.CalculationHistory.size(), 6u);
    EXPECT_GT(parts.passage.lastCogIndex(), 10);

    // The main window afterwards: caption, route list, the clock running again, Animate shown.
    EXPECT_TRUE(window->windowTitle().contains("Route distance = ")) << window->windowTitle().toStdString();
    EXPECT_TRUE(window->routeCombo()->itemText(0).startsWith("Departing 10:00")) << window->routeCombo()->itemText(0).toStdString();
    EXPECT_TRUE(window->routeCombo()->currentText().startsWith("Route calculation for "));
    EXPECT_TRUE(window->clockTimer()->isActive());
    EXPECT_TRUE(window->item("mnuAnimate")->isVisible());
    EXPECT_TRUE(window->item("mnuRouteResults")->isEnabled());
    EXPECT_FALSE(window->item("mnuDividersOn")->isChecked());
    EXPECT_EQ(window->chartPane()->state.DividersOn, 0);

    // Route > Results > "Show Last Results" and "Review Calculation History".
    QStringList again, history;
    withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                again << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    EXPECT_EQ(again, results);
    history = calculationHistory();
    ASSERT_EQ(history.size(), 5);
    EXPECT_EQ(history[0], results[2]);

    // Escape while the calculation's display is live clears the computed track, keeps the route.
    parts.passage.MarkCalculationRunning(PassageSettingsOf(Config));
    QTest::keyClick(window->chartPane()->oGdViewer(), Qt::Key_Escape);
    EXPECT_EQ(parts.passage.lastCogIndex(), 0);
    EXPECT_EQ(parts.passage.RouteCalcRunning, 0);
    EXPECT_EQ(parts.routes.point(1).DriftCount, 0);
    EXPECT_EQ(parts.routes.pointCount(), 11);
    // Escape again: the full reset empties the route and the kind of results.
    QTest::keyClick(window->chartPane()->oGdViewer(), Qt::Key_Escape);
    EXPECT_EQ(parts.routes.pointCount(), 0);
    EXPECT_EQ(parts.passage.ResultsKind, 0);
}

TEST_F(PassageWiringTest, ResultsMenuWithoutResultsAndItsClear)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    test::chooseMenuItem(*window, "mnuLastRouteResults");
    EXPECT_EQ(messages, QStringList({"No Results to display"}));
    answer = false;
    test::chooseMenuItem(*window, "mnurouteresultsclear");
    EXPECT_EQ(questions, QStringList({"    Clear Results?"}));
    EXPECT_TRUE(window->item("mnuRouteResults")->isEnabled());
    answer = true;
    test::chooseMenuItem(*window, "mnurouteresultsclear");
    EXPECT_FALSE(window->item("mnuRouteResults")->isEnabled());
}

// A passage from a late departure runs into the next day; the program ends at the tides of the
// working time the calculation set (its departure), in the mode the user chose.
TEST_F(PassageWiringTest, ARouteCalculationLeavesTheTidesAtTheWorkingTime)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    chooseWorkingTime(172, 2026, 12.0f);
    const QStringList results = calculate("21:40");
    ASSERT_GE(results.size(), 7 + 7 * 10) << messages.join(" | ").toStdString();
    EXPECT_GT(parts.passage.CogPoints.back().DayOfYear, 172);   // the passage ends on the next day
    EXPECT_FLOAT_EQ(ProgramHours, DepartureHours(21, 40));
    expectTidesAtWorkingTime("the route calculation");
}

// In real time the calculation's departure becomes a working time the user chose: the clock's
// minute refresh leaves it, the window opens on it again, and "Tides >>" steps from it.
TEST_F(PassageWiringTest, InRealTimeTheDepartureStaysTheWorkingTime)
{
    test::chooseMenuItem(*window, "mnuselrealtime");
    ASSERT_EQ(UserTimeSet, 0);
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    // Five hours from the clock, at twenty-five past: neither the clock's time nor its half hour.
    const int hour = (QTime::currentTime().hour() + 5) % 24;
    const QString departure = QStringLiteral("%1:25").arg(hour, 2, 10, QLatin1Char('0'));
    const QStringList results = calculate(departure);
    ASSERT_GE(results.size(), 7 + 7 * 10) << messages.join(" | ").toStdString();
    EXPECT_EQ(UserTimeSet, -1);

    // A minute and more of the clock's ticks.
    for (int tick = 0; tick < 62; ++tick)
        QMetaObject::invokeMethod(window->clockTimer(), "timeout");
    EXPECT_FLOAT_EQ(ProgramHours, DepartureHours(hour, 25));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Selected Time = ") + departure))
        << window->windowTitle().toStdString();
    expectTidesAtWorkingTime("the route calculation in real time");

    QString offered;
    int hourRow = -1, minuteRow = -1;
    withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            offered = calc->rtedeptime->text();
            hourRow = calc->lsthrs->currentRow();
            minuteRow = calc->lstmins->currentRow();
            QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
        }
    });
    EXPECT_EQ(offered, departure);
    EXPECT_EQ(hourRow, hour);
    EXPECT_EQ(minuteRow, 25);

    test::chooseMenuItem(*window, "mnuTideRollVexa");
    EXPECT_FLOAT_EQ(ProgramHours, DepartureHours(hour, 30));
}

// Every command of the route calculation window that refuses what was typed says why and
// leaves the legs listed as they were (the leg frame with its typed boxes too, to be put
// right), and the route as laid. Leg 1 is clicked in a
// window opened from the Route menu, the box typed into as a person types, the command clicked.
TEST_F(PassageWiringTest, ARefusedCommandOfTheCalculationWindowLeavesTheLegsListed)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    const struct Refusal {
        const char* what;
        QLineEdit* FrmCalcRoute::*box;
        const char* typed;
        QPushButton* FrmCalcRoute::*command;
        const char* said;   // what the message says
    } refusals[] = {
        {"Accept, From latitude minutes of 65", &FrmCalcRoute::txtroutestartlat, "51.65.00N", &FrmCalcRoute::cmdmodify,
         "minutes must be below 60"},
        {"Accept, From longitude minutes of 75", &FrmCalcRoute::txtroutestartlong, "001.75.00E", &FrmCalcRoute::cmdmodify,
         "Error - Longitude entry"},
        {"Accept, To latitude beyond the pole", &FrmCalcRoute::txtroutedestlat, "95.00.00N", &FrmCalcRoute::cmdmodify,
         "Error - Latitude entry"},
        {"Accept, To longitude left empty", &FrmCalcRoute::txtroutedestlong, "", &FrmCalcRoute::cmdmodify,
         "Error - Longitude entry"},
        {"Accept, a leg speed that is no number", &FrmCalcRoute::txtroutespeed, "1.2.3", &FrmCalcRoute::cmdmodify,
         "Leg speed \"1.2.3\""},
        {"Apply to all legs, a speed that is no number", &FrmCalcRoute::txtroutespeed, "1.2.3", &FrmCalcRoute::cmdRouteSpeed,
         "Leg speed \"1.2.3\""},
        {"Apply to all legs, a speed of 0", &FrmCalcRoute::txtroutespeed, "0", &FrmCalcRoute::cmdRouteSpeed,
         "Must enter a valid speed"},
        {"Calculate, a departure of 25:00", &FrmCalcRoute::rtedeptime, "25:00", &FrmCalcRoute::Cmdrteok,
         "Please enter a valid time"},
    };
    const auto lines = [](const QListWidget* list) {
        QStringList l;
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text();
        return l;
    };
    const auto route = [this] {
        QString r;
        for (int k = 1; k <= parts.routes.pointCount(); ++k) {
            const RouteLeg& p = parts.routes.point(k);
            r += QStringLiteral("%1 %2 %3 %4; ").arg(p.Name).arg(double(p.Lat)).arg(double(p.Lon)).arg(double(p.BoatSpeed));
        }
        return r;
    };
    const QString laid = route();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
            auto* calc = qobject_cast<FrmCalcRoute*>(w);
            if (!calc) {
                shut(w);
                return;
            }
            opened = true;
            QListWidget* legs = calc->List1;
            QTest::mouseClick(legs->viewport(), Qt::LeftButton, {}, legs->visualItemRect(legs->item(0)).center());
            ASSERT_EQ(calc->lbllegno->text(), QStringLiteral("Leg No. 1"));
            const QStringList listed = lines(legs);
            ASSERT_GT(listed.size(), 4);
            QLineEdit* box = calc->*r.box;
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QString::fromLatin1(r.typed));
            ASSERT_EQ(box->text(), QString::fromLatin1(r.typed));
            messages.clear();
            QTest::mouseClick(calc->*r.command, Qt::LeftButton);
            ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
            EXPECT_TRUE(messages[0].contains(QString::fromLatin1(r.said))) << messages[0].toStdString();
            EXPECT_TRUE(calc->isVisible());
            EXPECT_EQ(lines(legs), listed) << "the legs listed after the refusal";
            EXPECT_EQ(calc->lbllegno->text(), QStringLiteral("Leg No. 1"));
            EXPECT_EQ(box->text(), QString::fromLatin1(r.typed)) << "the typed text, to be put right";
            shut(calc);
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(route(), laid);
    }
}
