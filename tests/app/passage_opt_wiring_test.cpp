// The departure-time optimisation in the running program: the sample route loaded through the
// menus, "Optimise Departure" from the Route menu and the OPTIMISE button, its results window,
// and the route calculation opened from there at the departure chosen on the graph.
#include "app/shell_state.h"
#include "app/loading_chain.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "passage/windows/opt_results_graph.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "app/sample_program_fixture.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

class PassageOptWiringTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // A chosen working time, so the clock leaves it alone: 07:00 offers 00:00 to 07:00.
        oldUserTimeSet = UserTimeSet;
        UserTimeSet = -1;
        SetProgramDate(ProgramDayOfYear, ProgramYear, 7.0f);
        loadSampleRoute();
        messages.clear();
    }
    void TearDown() override
    {
        test::SampleProgramTest::TearDown();
        UserTimeSet = oldUserTimeSet;
    }
    int16_t oldUserTimeSet = 0;
};

} // namespace

TEST_F(PassageOptWiringTest, OptimiseFromTheMenuShowsTheResultsAndOpensTheCalculationAtTheChosenHour)
{
    ASSERT_TRUE(window->hasCommand("mnuRouteOptimise"));
    EXPECT_TRUE(window->item("mnuRouteOptimise")->isEnabled());
    // Results cleared from the menu: the speed check offers them again.
    window->setItemEnabled("mnuRouteResults", false);
    QStringList listed;
    std::optional<int> quickest;
    QString departureOffered;
    withModals([&] { window->runItem("mnuRouteOptimise"); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            EXPECT_TRUE(opt->Option[0]->isChecked());
            QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
        } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
            for (int i = 0; i < results->lstResults->count(); ++i)
                listed << results->lstResults->item(i)->text();
            quickest = results->pctResults->minSlot();
            results->toolbarButton("CALC")->trigger();
        } else if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            departureOffered = calc->rtedeptime->text();
            QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    // Eight departures, each a line after a blank, then the route's ten legs.
    ASSERT_GE(listed.size(), 5 + 16 + 10 * 4);
    EXPECT_TRUE(listed[6].startsWith("00:00\t")) << listed[6].toStdString();
    EXPECT_TRUE(listed[20].startsWith("07:00\t")) << listed[20].toStdString();
    EXPECT_EQ(parts.passage.OptimisePassageTimes.size(), 9u);
    EXPECT_EQ(parts.passage.ResultsKind, ResultsNone);
    ASSERT_TRUE(quickest.has_value());
    EXPECT_EQ(departureOffered, QStringLiteral("%1:00").arg(*quickest, 2, 10, QChar('0')));
    EXPECT_TRUE(window->item("mnuRouteResults")->isEnabled());

    // Route > Results > "Show Last Results" lists the optimisation's lines.
    QStringList again;
    withModals([&] { window->runItem("mnuLastRouteResults"); }, [&](QWidget* w) {
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                again << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    EXPECT_EQ(again, listed);
}

TEST_F(PassageOptWiringTest, TheOptimiseButtonOpensTheWindowAndCancelChangesNothing)
{
    const auto* button = window->button(FrmChart::ToolbarId::Main, "OPTIMISE");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->action->isEnabled());
    const std::vector<QString> before = parts.passage.ResultLines;
    bool opened = false;
    withModals([&] { window->clickButton(FrmChart::ToolbarId::Main, button->index); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            opened = true;
            QTest::mouseClick(opt->cmdrtecancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(parts.passage.ResultLines, before);
}

// The sweep tries departures through the day; run to its results or cancelled, the program ends
// at the tides of the working time (12:00 here, not the first departure tried).
TEST_F(PassageOptWiringTest, RunOrCancelledTheOptimisationLeavesTheTidesAtTheWorkingTime)
{
    chooseWorkingTime(ProgramDayOfYear, ProgramYear, 12.0f);
    for (const bool runIt : {true, false}) {
        bool shown = false;
        withModals([&] { window->runItem("mnuRouteOptimise"); }, [&](QWidget* w) {
            if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
                QTest::mouseClick(runIt ? opt->cmdOptimise : opt->cmdrtecancel, Qt::LeftButton);
            } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
                shown = true;
                results->close();
            }
        });
        EXPECT_EQ(shown, runIt);
        EXPECT_FLOAT_EQ(ProgramHours, 12.0f);
        expectTidesAtWorkingTime(runIt ? "the optimisation" : "the optimisation cancelled");
    }
}

// The bar pointed at on the graph is the departure the route calculation opens with: its box
// and both lists show it (not the working time of 07:00), and a refresh of the window comes back
// to it.
TEST_F(PassageOptWiringTest, TheCalculationOpenedFromTheGraphShowsTheChosenHourInItsLists)
{
    std::optional<float> chosen;
    struct Shown {
        QString box;
        int hourRow = -1, minuteRow = -1;
    } opened, refreshed;
    auto read = [](FrmCalcRoute* calc) { return Shown{calc->rtedeptime->text(), calc->lsthrs->currentRow(), calc->lstmins->currentRow()}; };
    withModals([&] { window->runItem("mnuRouteOptimise"); }, [&](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
        } else if (auto* results = qobject_cast<FrmOptResults*>(w)) {
            // The bar of 02:00: neither the working time nor, on the sample route, the quickest.
            OptResultsGraph* graph = results->pctResults;
            int x = 0;
            while (x < graph->width() && graph->slotAtPixel(x) != 2)
                ++x;
            const QPointF at(x + 2, graph->height() / 2);
            QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(graph, &move);
            chosen = results->chosenDepartureHour();
            results->toolbarButton("CALC")->trigger();
        } else if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            opened = read(calc);
            QTest::mouseClick(calc->cmdreverse, Qt::LeftButton);
            refreshed = read(calc);
            QTest::mouseClick(calc->cmdrtecancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(chosen, std::optional<float>(2.0f));
    for (const Shown& s : {opened, refreshed}) {
        EXPECT_EQ(s.box, QStringLiteral("02:00"));
        EXPECT_EQ(s.hourRow, 2);
        EXPECT_EQ(s.minuteRow, 0);
    }
}
