// "Optimise Departure" driven as a person would: the departure windows, the speed check, a run
// to the end through a stream that turns with time, Cancel in the middle, and Reverse Route.
#include "optimisation_fixture.h"

#include "passage/departure_optimisation.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "platform/number_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace corvane;

namespace {

struct OptDepartureWindow : test::OptimisationFixture {
    QStringList lines(const QListWidget* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void expectIdle(const FrmRouteOptDeparture& w) const
    {
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(w.Frame1->isEnabled());
        EXPECT_TRUE(w.cmdreverse->isEnabled());
        EXPECT_TRUE(w.cmdOptimise->isEnabled());
        EXPECT_FALSE(w.ProgressBar1->isVisible());
    }
};

} // namespace

TEST_F(OptDepartureWindow, OpensOnTheWindowOfTheWorkingTimeWithTheLegsListed)
{
    northboundRoute({5, 5.5f, 5});
    SetProgramDate(100, 2026, 14.5f);
    FrmRouteOptDeparture w(routes, passage, streams, settings);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Optimise Departure");
    EXPECT_EQ(w.Frame1->title(), "Select Departure Slot");
    EXPECT_EQ(w.selectedSlot(), 2);
    EXPECT_EQ(w.Option[2]->text(), "13:00hrs to 19:00 hrs");
    EXPECT_EQ(lines(w.List1), OptimiseLegLines(routes.point(1), routes.point(2)) + OptimiseLegLines(routes.point(2), routes.point(3)));
    EXPECT_EQ(w.List1->item(2)->text(), "Speed : 5 Kn.  Range = 12.0  Bearing = 000°T");
    EXPECT_FALSE(w.ProgressBar1->isVisible());
}

TEST_F(OptDepartureWindow, SpeedCheckRefusesAsksOrPasses)
{
    struct Case {
        std::vector<float> speeds;
        QList<bool> answers;
        bool runs;
        QStringList shown, asked;
    };
    const QString refused = "Boat speed below 0.5kn between waypoints 2 and 3\r\nCannot continue - please correct.";
    const QString slow = "Boat speed very low between waypoints 1 and 2\r\nDo you wish to continue?\r\n(This may cause problems)";
    const Case cases[] = {
        {{5, 0.5f, 5}, {}, false, {refused}, {}},
        {{0.75f, 5, 5}, {false}, false, {}, {slow}},
        {{0.75f, 5, 5}, {true}, true, {}, {slow}},
        {{1.0f, 1.0f, 5}, {}, true, {}, {}},
        // Every point is checked, the last included.
        {{5, 5, 0.2f}, {}, false, {"Boat speed below 0.5kn between waypoints 3 and 4\r\nCannot continue - please correct."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speeds[0] << "/" << c.speeds[1] << "/" << c.speeds[2]);
        northboundRoute(c.speeds);
        passage.ResultsKind = ResultsRouteCourse;
        passage.OptimisePassageTimes = {2, 3, 0};
        shown.clear();
        asked.clear();
        answers = c.answers;
        FrmRouteOptDeparture w(routes, passage, streams, settings);
        int menuOffers = 0;
        QObject::connect(&w, &FrmRouteOptDeparture::resultsMenuEnabled, [&] { ++menuOffers; });
        w.show();
        QTest::mouseClick(w.cmdOptimise, Qt::LeftButton);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(w.running(), c.runs);
        // Results are offered by a run that finishes; a run that starts, like a refused or
        // declined one, leaves the last results as they were (a cancel may still keep them).
        EXPECT_EQ(menuOffers, 0);
        EXPECT_EQ(passage.ResultsKind, ResultsRouteCourse);
        EXPECT_EQ(passage.OptimisePassageTimes, (std::vector<float>{2, 3, 0}));
        if (!c.runs) {
            EXPECT_TRUE(w.isVisible());
            expectIdle(w);
        }
        w.CancelRun();
    }
}

TEST_F(OptDepartureWindow, RunSailsEveryHourOfTheWindowAndLeavesItsLines)
{
    northboundRoute();
    passage.ResultLines = {"earlier results"};
    passage.CalculationHistory = {"", "an earlier passage"};
    passage.CogPoints.resize(40);
    FrmRouteOptDeparture w(routes, passage, streams, settings);
    w.show();
    ASSERT_EQ(w.selectedSlot(), 0); // 07:00 is in "Midnight to 07:00hrs"
    QTest::mouseClick(w.cmdOptimise, Qt::LeftButton);

    // While it runs only Cancel can be pressed, and the progress shows.
    ASSERT_TRUE(w.running());
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_FALSE(w.cmdreverse->isEnabled());
    EXPECT_FALSE(w.cmdOptimise->isEnabled());
    EXPECT_TRUE(w.cmdrtecancel->isEnabled());
    EXPECT_TRUE(w.ProgressBar1->isVisible());
    EXPECT_TRUE(w.lblProgress->isVisible());
    EXPECT_EQ(w.ProgressBar1->value(), 5);
    // A second click on a disabled button does nothing; a second run through the code neither.
    w.Optimise();
    w.ReverseRoute();
    EXPECT_EQ(routes.point(1).Name, "A");

    QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 30000);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());

    // Eight departures 00:00 to 07:00; the fair stream of 03:00 to 05:00 makes 03:00 the
    // quickest; from 05:00 on the boat meets the foul stream before B and cannot make it.
    EXPECT_EQ(passage.OptimiseStartHour, 0);
    ASSERT_EQ(passage.OptimisePassageTimes.size(), 9u);
    EXPECT_EQ(passage.OptimisePassageTimes.back(), 0);
    EXPECT_EQ(passage.OptimiseDepartureAchieved,
              (std::vector<bool>{true, true, true, true, true, false, false, false, true}));
    const auto& t = passage.OptimisePassageTimes;
    EXPECT_NEAR(t[0], 12.0 / 5, 0.1);
    EXPECT_NEAR(t[3], 12.0 / 7, 0.1);
    for (int k : {0, 1, 2, 4})
        EXPECT_GT(t[size_t(k)], t[3] + 0.2) << k;

    const std::vector<QString>& r = passage.ResultLines;
    ASSERT_GE(r.size(), 5u + 16u);
    EXPECT_EQ(r[0], "RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE");
    EXPECT_EQ(r[1], DeparturesNotAchievedWarning());
    EXPECT_EQ(r[2], "Optimum Departure for 10 Apr 2026");
    EXPECT_EQ(r[4], "Depart\tArrive\tTime Taken\tEffective Speed\tGround Distance\tWater Distance");
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(r[size_t(5 + 2 * k)], " ");
        EXPECT_TRUE(r[size_t(6 + 2 * k)].startsWith(QStringLiteral("%1:00\t").arg(k, 2, 10, QChar('0'))))
            << r[size_t(6 + 2 * k)].toStdString();
        EXPECT_EQ(r[size_t(6 + 2 * k)].contains("not achieved"), k >= 5) << k;
    }
    // 03:00 arrives at about 04:43; the stream carries it part of the way, so it sails less
    // than 12 nm through the water: its time at 5 kn.
    EXPECT_TRUE(r[12].startsWith("03:00\t04:4")) << r[12].toStdString();
    EXPECT_TRUE(r[12].endsWith("\t\t" + numtext::formatLocale(t[3] * 5.0, "0.0") + "nm.")) << r[12].toStdString();
    const QStringList rest = QStringList(r.begin() + 21, r.end());
    EXPECT_EQ(rest, OptimiseRouteDetailLines(routes.CurrentRoute, 12.0f, streams.referencePortTides()));

    // The history keeps what it had and gains the date, the eight departures and a blank.
    const std::vector<QString>& h = passage.CalculationHistory;
    ASSERT_EQ(h.size(), 2u + 10u);
    EXPECT_EQ(h[1], "an earlier passage");
    EXPECT_EQ(h[2], "Optimum Departure for 10 Apr 2026");
    EXPECT_EQ(h[2 + 4], r[12]);
    EXPECT_EQ(h.back(), " ");

    EXPECT_EQ(passage.CogPoints.size(), 1u);
    EXPECT_EQ(passage.ResultsKind, ResultsNone);
    EXPECT_GE(streams.restoreWorkingDateCalls, 1);
    EXPECT_NEAR(routes.RouteDistance, 12.0, 1e-3);
}

TEST_F(OptDepartureWindow, CancelStopsTheRunAndKeepsEarlierResults)
{
    northboundRoute();
    passage.ResultLines = {"earlier results"};
    passage.CalculationHistory = {"", "an earlier passage"};
    passage.ResultsKind = ResultsRouteCourse;
    passage.CogPoints.resize(40);
    passage.CogStepStreams.resize(40);
    FrmRouteOptDeparture w(routes, passage, streams, settings);
    w.show();
    w.Option[4]->setChecked(true); // the full day: 24 departures
    QTest::mouseClick(w.cmdOptimise, Qt::LeftButton);
    ASSERT_TRUE(w.running());
    w.RunSlice();
    EXPECT_EQ(w.ProgressBar1->value(), 100 * FrmRouteOptDeparture::kDeparturesPerSlice / 24);
    const int restoresBefore = streams.restoreWorkingDateCalls;

    QTest::mouseClick(w.cmdrtecancel, Qt::LeftButton);
    expectIdle(w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(streams.restoreWorkingDateCalls, restoresBefore + 1);
    // No slice runs after Cancel.
    const int lookups = streams.lookups;
    QTest::qWait(50);
    EXPECT_EQ(streams.lookups, lookups);
    EXPECT_EQ(passage.ResultLines, std::vector<QString>{"earlier results"});
    EXPECT_EQ(passage.CalculationHistory, (std::vector<QString>{"", "an earlier passage"}));
    EXPECT_EQ(passage.OptimisePassageTimes, std::vector<float>{0});
    // The earlier calculation's track and kind are held still: the run sailed in its own store.
    EXPECT_EQ(passage.CogPoints.size(), 40u);
    EXPECT_EQ(passage.CogStepStreams.size(), 40u);
    EXPECT_EQ(passage.ResultsKind, ResultsRouteCourse);

    // With no run, Cancel closes the window.
    QTest::mouseClick(w.cmdrtecancel, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(OptDepartureWindow, ClosingDuringARunStopsIt)
{
    northboundRoute();
    FrmRouteOptDeparture w(routes, passage, streams, settings);
    w.show();
    QTest::mouseClick(w.cmdOptimise, Qt::LeftButton);
    ASSERT_TRUE(w.running());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.running());
    EXPECT_FALSE(w.isVisible());
    const int lookups = streams.lookups;
    QTest::qWait(50);
    EXPECT_EQ(streams.lookups, lookups);
}

TEST_F(OptDepartureWindow, ReverseRouteRebuildsTheLegsAndTheOfferedWindow)
{
    northboundRoute({4, 6, 5});
    routes.point(1).DriftCount = 12;
    FrmRouteOptDeparture w(routes, passage, streams, settings);
    int changes = 0;
    QObject::connect(&w, &FrmRouteOptDeparture::routeChanged, [&] { ++changes; });
    w.show();
    w.Option[4]->setChecked(true);
    QTest::mouseClick(w.cmdreverse, Qt::LeftButton);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(routes.pointCount(), 3);
    EXPECT_EQ(routes.point(1).Name, "C");
    EXPECT_EQ(routes.point(1).NextName, "B");
    EXPECT_EQ(routes.point(2).NextName, "A");
    // Each point keeps its own speed; the computed data of the old direction are gone.
    EXPECT_EQ(routes.point(1).BoatSpeed, 5);
    EXPECT_EQ(routes.point(3).DriftCount, 0);
    EXPECT_EQ(w.selectedSlot(), 0);
    EXPECT_EQ(w.List1->item(0)->text(), "From   :50.18.00N,001.00.00W   C");
    EXPECT_EQ(w.List1->item(1)->text(), "To      :50.12.00N , 001.00.00W   B");
    EXPECT_EQ(w.List1->item(5)->text(), "To      :50.00.00N , 001.00.00W   A");
}
