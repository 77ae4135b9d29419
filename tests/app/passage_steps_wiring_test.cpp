// The tide steps and the track animation in the running program: a route laid on the sample
// chart, "Tides >>" and "<< Tides" on the menu bar, the Animate menu and its toolbar button,
// and the chart's T key, as a person uses them.
#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/number_text.h"
#include "app/sample_program_fixture.h"
#include "support/test_support.h"
#include "tides/reference_ports.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;
using T = FrmChart::ToolbarId;

namespace {

class PassageStepsTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // A chosen working time: 10:00 on 9 June 2026.
        SetProgramDate(160, 2026, 10.0f);
        UserTimeSet = -1;
        RefreshSavedProgramTime();
        InitialiseTides(0, 0);
        messages.clear();
    }
    void TearDown() override
    {
        parts.programAnimation.TimerAnimate.stop();
        test::SampleProgramTest::TearDown();
    }
    void moveMouse(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent e(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, mods);
        QApplication::sendEvent(vp, &e);
    }
    void shiftClick(float lat, float lon)
    {
        const QPoint p = viewerPoint(lat, lon);
        moveMouse(p, Qt::ShiftModifier);
        QTest::mouseClick(pane->oGdViewer()->viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
    }
    // A route of one leg, six miles due south through the sample chart's strait, laid on the
    // chart and not calculated yet: its results are a route's, to be sailed by the first step.
    void layRoute()
    {
        shiftClick(51.05f, 1.45f);
        ASSERT_EQ(parts.passage.ResultsKind, ResultsNone);   // the first point: nothing to sail yet
        shiftClick(50.95f, 1.45f);
        ASSERT_EQ(parts.routes.pointCount(), 2);
        ASSERT_EQ(parts.passage.ResultsKind, ResultsRouteCourse);
    }
    void run(const char* item) { window->item(QString::fromLatin1(item))->trigger(); }
    void tick() { QMetaObject::invokeMethod(&parts.programAnimation.TimerAnimate, "timeout"); }
    QString panel(int n) const { return window->statusPanel(n)->text(); }
    QString captionTime() const { return window->windowTitle().section(QStringLiteral("  "), 0, 1); }
};

} // namespace

TEST_F(PassageStepsTest, TidesForwardAndBackStepTheTimeAndSailTheRouteAgain)
{
    layRoute();
    const size_t history = parts.passage.CalculationHistory.size();
    run("mnuTideRollVexa");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_FLOAT_EQ(ProgramHours, 10.5f);
    EXPECT_EQ(UserTimeSet, -1);
    EXPECT_EQ(captionTime(), QStringLiteral("Corvane - Selected Time = 10:30  9/6/2026"));

    // The route laid and never calculated has been sailed from the stepped time.
    const PassageService& store = parts.passage;
    ASSERT_GT(store.lastCogIndex(), 3);
    EXPECT_FLOAT_EQ(store.CogPoints[0].Hours, 10.5f);
    EXPECT_EQ(store.ResultLines[2], QStringLiteral("Route calculation for 9 Jun 2026"));
    EXPECT_EQ(store.CalculationHistory.size(), history);
    EXPECT_EQ(store.ShowComputedTrack, -1);
    EXPECT_EQ(store.HighlightedTrackPoint, 0);
    EXPECT_TRUE(window->windowTitle().endsWith(store.RouteCaptionText));
    EXPECT_TRUE(window->item("mnuAnimate")->isVisible());
    for (const char* item : {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop",
                             "mnuRouteResults"})
        EXPECT_TRUE(window->item(item)->isEnabled()) << item;
    EXPECT_TRUE(window->buttonEnabledState(T::Main, "ANIMATE"));
    EXPECT_TRUE(window->clockTimer()->isActive());
    // Leaving an animation later returns to the stepped time.
    EXPECT_EQ(SavedProgramTime.Saved, -1);
    EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 10.5f);

    run("mnuTideRollMinus");
    run("mnuTideRollMinus");
    EXPECT_FLOAT_EQ(ProgramHours, 9.5f);
    EXPECT_FLOAT_EQ(store.CogPoints[0].Hours, 9.5f);
    EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 9.5f);
    EXPECT_EQ(captionTime(), QStringLiteral("Corvane - Selected Time = 09:30  9/6/2026"));
}

TEST_F(PassageStepsTest, WithoutARouteOnlyTheTimeMovesAcrossTheYearEnd)
{
    SetProgramDate(365, 2026, 23.5f);
    run("mnuTideRollVexa");
    EXPECT_EQ(ProgramYear, 2027);
    EXPECT_EQ(ProgramDayOfYear, 1);
    EXPECT_FLOAT_EQ(ProgramHours, 0.0f);
    EXPECT_EQ(captionTime(), QStringLiteral("Corvane - Selected Time = 00:00  1/1/2027"));
    // The reference ports' tides are those of the new day.
    EXPECT_EQ(RefTidesYear, 2027);
    EXPECT_EQ(RefTidesDayOfYear, 1);
    EXPECT_EQ(parts.passage.lastCogIndex(), 0);
    // The time to go back to is the one before the first step.
    EXPECT_EQ(SavedProgramTime.Saved, -1);
    EXPECT_EQ(SavedProgramTime.Year, 2026);
    EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 23.5f);

    run("mnuTideRollMinus");
    EXPECT_EQ(ProgramYear, 2026);
    EXPECT_EQ(ProgramDayOfYear, 365);
    EXPECT_FLOAT_EQ(ProgramHours, 23.5f);
}

// A speed the calculation refuses stops the step's rerun with the calculation's message, and a
// very low one asks; either way the time steps, and nothing of the run from the time before
// (its track, its legs' drift tracks, its passage time in the caption) is shown as if sailed
// from the new time.
TEST_F(PassageStepsTest, ARouteThatCannotBeSailedIsRefusedAsTheCalculationRefusesIt)
{
    layRoute();
    const float speed = parts.routes.point(1).BoatSpeed;
    const QString routeLength =
        QStringLiteral(":  Route = ") + numtext::formatLocale(parts.routes.RouteDistance, QStringLiteral("0.0")) + QStringLiteral("nm");
    struct Case {
        float speed;
        const char* said;   // the message, or the question answered "No"
        bool asked;
    } cases[] = {
        {0, "Boat speed below 0.5kn between waypoints 1 and 2", false},
        {0.8f, "Boat speed very low between waypoints 1 and 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        parts.routes.point(1).BoatSpeed = speed;
        run("mnuTideRollVexa");   // sailed from the next half hour: a track and a passage time
        ASSERT_GT(parts.passage.lastCogIndex(), 3);
        ASSERT_GT(parts.routes.point(1).DriftCount, 0);
        ASSERT_TRUE(window->windowTitle().contains(QStringLiteral("Time Taken = "))) << window->windowTitle().toStdString();
        const float before = ProgramHours;

        parts.routes.point(1).BoatSpeed = c.speed;
        answer = false;
        messages.clear();
        questions.clear();
        run("mnuTideRollVexa");
        const QStringList& said = c.asked ? questions : messages;
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QString::fromLatin1(c.said))) << said[0].toStdString();
        EXPECT_TRUE((c.asked ? messages : questions).isEmpty());
        EXPECT_FLOAT_EQ(ProgramHours, before + 0.5f);   // the time has stepped all the same
        EXPECT_EQ(parts.passage.lastCogIndex(), 0);
        EXPECT_EQ(parts.passage.RouteCalcRunning, 0);
        EXPECT_EQ(parts.routes.point(1).DriftCount, 0);
        EXPECT_EQ(window->windowTitle(), captionTime() + QStringLiteral("  ") + routeLength);
        EXPECT_TRUE(captionTime().contains(QStringLiteral("= ") + HoursToHHMM(ProgramHours)));
        EXPECT_TRUE(window->clockTimer()->isActive());
    }
}

TEST_F(PassageStepsTest, TheAnimateMenuPlaysPausesReversesAndLeaves)
{
    layRoute();
    run("mnuTideRollVexa");
    const std::vector<CogPoint> track = parts.passage.CogPoints;
    ASSERT_GT(track.size(), 6u);
    parts.tideWindow.TideDate = QDate(2025, 3, 4);
    QTimer& timer = parts.programAnimation.TimerAnimate;
    const QString idle = panel(3);

    run("mnuAnimateStart");
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 500);
    tick();
    EXPECT_EQ(parts.passage.HighlightedTrackPoint, 3);
    EXPECT_FLOAT_EQ(ProgramHours, track[3].Hours);
    EXPECT_TRUE(panel(3).startsWith(QStringLiteral("ETA : ") + HoursToHHMM(track[3].Hours)
                                    + QStringLiteral(" : Cross Track Error = ")))
        << panel(3).toStdString();
    EXPECT_TRUE(parts.passage.HighlightedTrackLabel.contains(QStringLiteral("9 Jun: Cross Track Error = ")));
    EXPECT_EQ(parts.tideWindow.TideDate, QDate(2026, 3, 4));

    run("mnuAnimatePause");
    EXPECT_TRUE(window->item("mnuAnimatePause")->isChecked());
    EXPECT_FALSE(timer.isActive());
    run("mnuAnimatePause");
    EXPECT_FALSE(window->item("mnuAnimatePause")->isChecked());
    EXPECT_TRUE(timer.isActive());

    run("mnuAnimateReverse");
    tick();
    EXPECT_EQ(parts.passage.AnimationIndex, 0);
    EXPECT_EQ(parts.passage.HighlightedTrackPoint, 0);  // the start is shown but not marked
    EXPECT_FLOAT_EQ(ProgramHours, track[0].Hours);
    tick();
    EXPECT_FALSE(timer.isActive());  // the start reached stops the play

    run("mnuAnimateStop");
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(parts.passage.AnimationOn, 0);
    EXPECT_FLOAT_EQ(ProgramHours, 10.5f);  // the stepped time the play began from
    EXPECT_EQ(SavedProgramTime.Saved, 0);
    // The step's "ETA : ..." goes with the play: the panel names the waypoint file again.
    EXPECT_EQ(panel(3).toStdString(), idle.toStdString());
    EXPECT_EQ(captionTime(), QStringLiteral("Corvane - Selected Time = 10:30  9/6/2026"));
}

TEST_F(PassageStepsTest, TheAnimateButtonPlaysWhileDownAndTheMenuGoingAwayStopsThePlay)
{
    layRoute();
    run("mnuTideRollVexa");
    QTimer& timer = parts.programAnimation.TimerAnimate;
    const int animate = window->button(T::Main, "ANIMATE")->index;
    window->clickButton(T::Main, animate);
    EXPECT_TRUE(window->buttonPressed(T::Main, "ANIMATE"));
    EXPECT_TRUE(timer.isActive());
    tick();
    EXPECT_EQ(parts.passage.HighlightedTrackPoint, 3);
    window->clickButton(T::Main, animate);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(parts.passage.HighlightedTrackPoint, 0);
    EXPECT_FLOAT_EQ(ProgramHours, 10.5f);

    // Taking the Animate menu away (a cleared route, a dropped calculation) leaves the play as
    // "Exit Animation" does: the working time back at the stepped time.
    run("mnuAnimateStart");
    tick();
    ASSERT_NE(ProgramHours, 10.5f);
    window->AnimateMenusDisable();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(parts.passage.AnimationOn, 0);
    EXPECT_EQ(parts.passage.AnimationIndex, 0);
    EXPECT_FLOAT_EQ(ProgramHours, 10.5f);
    EXPECT_FALSE(window->item("mnuAnimate")->isVisible());

    // The chart's request for the animation timer reaches it.
    window->SetAnimationTimerEnabled(true);
    EXPECT_TRUE(timer.isActive());
    window->SetAnimationTimerEnabled(false);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(PassageStepsTest, TheTKeyMarksTheNearestTrackPointAndPlayGoesOnFromIt)
{
    layRoute();
    run("mnuTideRollVexa");
    const std::vector<CogPoint> track = parts.passage.CogPoints;
    const int k = int(track.size()) / 2;
    moveMouse(viewerPoint(track[size_t(k)].Lat, track[size_t(k)].Lon + 0.01f));
    QTest::keyClick(pane->oGdViewer(), Qt::Key_T);

    const int marked = parts.passage.HighlightedTrackPoint;
    EXPECT_NEAR(marked, k, 1);
    EXPECT_EQ(parts.passage.AnimationIndex, marked);
    EXPECT_FLOAT_EQ(ProgramHours, track[size_t(marked)].Hours);
    const QString eta = QStringLiteral("ETA : ") + HoursToHHMM(track[size_t(marked)].Hours);
    EXPECT_TRUE(parts.passage.HighlightedTrackLabel.startsWith(eta + QStringLiteral("  9 Jun")))
        << parts.passage.HighlightedTrackLabel.toStdString();
    // The caption follows the key.
    EXPECT_EQ(captionTime(), QStringLiteral("Corvane - Selected Time = ") + HoursToHHMM(ProgramHours)
                                 + QStringLiteral("  9/6/2026"));

    run("mnuAnimateStart");
    tick();
    EXPECT_EQ(parts.passage.HighlightedTrackPoint, std::min(marked + 3, parts.passage.lastCogIndex()));
    run("mnuAnimateStop");
    EXPECT_FLOAT_EQ(ProgramHours, 10.5f);
}

// A working time of 12:00 on another day than the computer clock's, and a tide step, a play to the
// end of the track and leaving the animation: after each, the tides are those of the working
// time then set (the stepped time, the track point shown, the time before the animation).
TEST_F(PassageStepsTest, TideStepsAndTheAnimationLeaveTheTidesAtTheWorkingTime)
{
    chooseWorkingTime(205, 2026, 12.0f);
    layRoute();
    run("mnuTideRollVexa");
    EXPECT_FLOAT_EQ(ProgramHours, 12.5f);
    expectTidesAtWorkingTime("Tides >>");
    run("mnuTideRollMinus");
    EXPECT_FLOAT_EQ(ProgramHours, 12.0f);
    expectTidesAtWorkingTime("<< Tides");

    run("mnuAnimateStart");
    for (int i = 0; i < 2000 && parts.programAnimation.TimerAnimate.isActive(); ++i)
        tick();
    EXPECT_FALSE(parts.programAnimation.TimerAnimate.isActive());   // the play reached the end
    EXPECT_EQ(ProgramHours, parts.passage.CogPoints.back().Hours);
    expectTidesAtWorkingTime("a play to the end");

    run("mnuAnimateStop");
    EXPECT_FLOAT_EQ(ProgramHours, 12.0f);
    EXPECT_EQ(ProgramDayOfYear, 205);
    expectTidesAtWorkingTime("Exit Animation");
}

// A stream far stronger than the boat on the route's leg: step after step the points stay where
// they were laid with their leg times, courses and names, and each step says once that the leg
// cannot be made from that time.
TEST_F(PassageStepsTest, StepsNeverMoveTheRoutePointsTheUserLaid)
{
    layRoute();
    parts.routes.point(1).BoatSpeed = 0.6f;   // asks, and goes on with "Yes"
    parts.routes.point(1).LegTime = 1.25f;
    parts.routes.point(1).CourseToSteer = 183.5f;
    const std::vector<RouteLeg> laid = parts.routes.CurrentRoute;
    for (const char* step : {"mnuTideRollVexa", "mnuTideRollVexa", "mnuTideRollMinus", "mnuTideRollVexa"}) {
        messages.clear();
        questions.clear();
        run(step);
        ASSERT_EQ(parts.routes.pointCount(), 2);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(parts.routes.point(k).Lat, laid[size_t(k)].Lat) << step << " point " << k;
            EXPECT_EQ(parts.routes.point(k).Lon, laid[size_t(k)].Lon) << step << " point " << k;
            EXPECT_EQ(parts.routes.point(k).Name, laid[size_t(k)].Name) << step << " point " << k;
            EXPECT_EQ(parts.routes.point(k).LegTime, laid[size_t(k)].LegTime) << step << " point " << k;
            EXPECT_EQ(parts.routes.point(k).CourseToSteer, laid[size_t(k)].CourseToSteer) << step << " point " << k;
        }
        EXPECT_EQ(questions.size(), 1) << step;
        // At most one message a step, and only to say the leg cannot be made from this time.
        ASSERT_LE(messages.size(), 1) << messages.join(" | ").toStdString();
        if (!messages.isEmpty()) {
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Unable to achieve the destination of leg 1 ")))
                << messages[0].toStdString();
        }
        expectTidesAtWorkingTime(step);
    }
}

// Route > Clear after a calculation that is shown and marked: the next Esc on the chart is the
// full reset (it takes mouse input of waypoints off), not the clearing of computed results.
TEST_F(PassageStepsTest, ClearThenEscIsTheFullReset)
{
    layRoute();
    run("mnuTideRollVexa");
    run("mnuAnimateStart");
    tick();
    run("mnuAnimatePause");
    ASSERT_EQ(parts.passage.RouteCalcRunning, 1);
    ASSERT_GT(parts.passage.HighlightedTrackPoint, 0);
    answer = true;
    test::chooseMenuItem(*window, "mnurouteclear");
    EXPECT_EQ(parts.routes.pointCount(), 0);
    EXPECT_EQ(parts.passage.lastCogIndex(), 0);
    EXPECT_EQ(parts.passage.RouteCalcRunning, 0);
    EXPECT_EQ(parts.passage.HighlightedTrackPoint, 0);
    EXPECT_EQ(parts.passage.ResultsKind, ResultsNone);
    expectTidesAtWorkingTime("Route > Clear");

    test::chooseMenuItem(*window, "mnuWayMouse");
    ASSERT_TRUE(window->item("mnuWayMouse")->isChecked());
    QTest::keyClick(pane->oGdViewer(), Qt::Key_Escape);
    EXPECT_FALSE(window->item("mnuWayMouse")->isChecked());
}
