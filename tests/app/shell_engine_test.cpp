/*
 * Exercises the tick counter and the loading chain with plain values and lambdas, so no window is
 * needed. The tick tests carry one counter by reference from call to call, so each result depends
 * on the calls before it. The chain tests register their steps first, run once, and then compare a
 * trail written by the steps themselves with the lists the chain keeps and the failures it returns
 * or reports.
 */
#include "app/loading_chain.h"
#include "app/program_clock_tick.h"
#include "support/test_support.h"

#include <QDir>
#include <QtGlobal>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace corvane;

TEST(ClockTick, RefreshOnTheSixtyFirstTickThenCountAgain)
{
    int16_t count = 0;
    ClockTickState realTime;
    // Sixty counted ticks take the count from 0 to 60. The 61st call finds 60, answers Refresh and
    // sets it back to 0, so the call after that counts to 1.
    for (int i = 1; i <= 60; ++i)
        ASSERT_EQ(ClockTick(count, realTime), ClockTickResult::Counted) << i;
    EXPECT_EQ(count, 60);
    EXPECT_EQ(ClockTick(count, realTime), ClockTickResult::Refresh);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ClockTick(count, realTime), ClockTickResult::Counted);
    EXPECT_EQ(count, 1);
}

TEST(ClockTick, IdleWhileSomethingElseKeepsTheTime)
{
    struct Case {
        bool replay, comms, user;
    } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        // Starting at 60, where a free tick would refresh, makes an ignored flag show up as
        // Refresh and a count of 0.
        int16_t count = 60;
        ClockTickState s;
        s.logReplayRunning = c.replay;
        s.commsTimerEnabled = c.comms;
        s.userTimeSet = c.user;
        EXPECT_EQ(ClockTick(count, s), ClockTickResult::Idle);
        EXPECT_EQ(count, 60);   // not advanced either
    }
    // The instrument timer's steps of 3 may carry the count past 60; the next free tick refreshes.
    int16_t count = 63;
    EXPECT_EQ(ClockTick(count, ClockTickState{}), ClockTickResult::Refresh);
}

TEST(LoadingChain, RunsEveryStepInOrderAndSkipsFailures)
{
    LoadingChain chain;
    QStringList trail;
    chain.add("first", [&] { trail << "first"; return true; });
    chain.add("refuses", [&] { trail << "refuses"; return false; });
    chain.add("throws", [&]() -> bool { trail << "throws"; throw std::runtime_error("bad file"); });
    // An empty function is a failed step: it is listed as run and as failed, but leaves nothing in
    // the trail.
    chain.add("missing", {});
    chain.add("last", [&] { trail << "last"; return true; });
    const QStringList failed = chain.run();
    EXPECT_EQ(trail, QStringList({"first", "refuses", "throws", "last"}));
    EXPECT_EQ(chain.ranSteps(), QStringList({"first", "refuses", "throws", "missing", "last"}));
    EXPECT_EQ(failed, QStringList({"refuses", "throws", "missing"}));
    EXPECT_EQ(chain.stepNames(), chain.ranSteps());
}

TEST(LoadingChain, EveryFailureIsHeardAndSkippedStepsAreNotFailures)
{
    LoadingChain chain;
    QStringList trail;
    std::vector<std::pair<QString, QString>> heard;
    chain.setFailureReport([&](const QString& step, const QString& detail) { heard.emplace_back(step, detail); });
    chain.addAction("action", [&] { trail << "action"; });
    // A skipped step keeps its place in stepNames, yet is absent from ranSteps and from the
    // failures.
    chain.addSkipped("notBuilt", "no instruments yet");
    chain.add("refuses", [&] { trail << "refuses"; return false; });
    // An action returns nothing, so throwing is how it fails; the exception's text becomes the
    // reported detail.
    chain.addAction("actionThrows", [&] { trail << "actionThrows"; throw std::runtime_error("disk gone"); });
    chain.add("last", [&] { trail << "last"; return true; });
    const QStringList failed = chain.run();
    EXPECT_EQ(trail, QStringList({"action", "refuses", "actionThrows", "last"}));
    EXPECT_EQ(chain.stepNames(), QStringList({"action", "notBuilt", "refuses", "actionThrows", "last"}));
    EXPECT_EQ(chain.ranSteps(), QStringList({"action", "refuses", "actionThrows", "last"}));
    EXPECT_EQ(failed, QStringList({"refuses", "actionThrows"}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, QString("refuses"));
    EXPECT_EQ(heard[1].first, QString("actionThrows"));
    EXPECT_EQ(heard[1].second, QString("disk gone"));
    ASSERT_EQ(chain.skippedSteps().size(), 1u);
    EXPECT_EQ(chain.skippedSteps()[0], std::make_pair(QString("notBuilt"), QString("no instruments yet")));
}

TEST(LoadingChain, WithoutAReportAFailedStepIsLoggedByName)
{
    QStringList logged;
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture; the
    // static pointer leads it to the local list.
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
    LoadingChain chain;
    chain.add("ReadSomething", [] { return false; });
    chain.run();
    // The old handler goes back before the ASSERT below, which could return early and leave a
    // handler writing to a dead list.
    qInstallMessageHandler(previous);
    sink = nullptr;
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("ReadSomething")) << logged[0].toStdString();
}
