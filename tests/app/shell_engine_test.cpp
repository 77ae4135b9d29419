#include "app/loading_chain.h"
#include "app/program_clock_tick.h"
#include "app/sample_waypoints.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace corvane;

TEST(ClockTick, RefreshOnTheSixtyFirstTickThenCountAgain)
{
    int16_t count = 0;
    ClockTickState realTime;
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
    chain.add("missing", {});
    chain.add("last", [&] { trail << "last"; return true; });
    const QStringList failed = chain.run();
    EXPECT_EQ(trail, QStringList({"first", "refuses", "throws", "last"}));
    EXPECT_EQ(chain.ranSteps(), QStringList({"first", "refuses", "throws", "missing", "last"}));
    EXPECT_EQ(failed, QStringList({"refuses", "throws", "missing"}));
    EXPECT_EQ(chain.stepNames(), chain.ranSteps());
}

TEST(SampleWaypoints, WrittenWhenMissingAndNeverOverwritten)
{
    test::TempFolders folders;
    const QString path = SampleWaypointFilePath(folders.documents());
    ASSERT_TRUE(CreateSampleWaypointFileIfMissing(folders.documents()));
    EXPECT_EQ(test::readFile(path), SampleWaypointFileText());
    std::vector<GpxWaypointLite> points;
    QString error;
    ASSERT_TRUE(ReadGpxWaypoints(path, points, &error)) << error.toStdString();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].name, QString("Dover East Ent"));
    EXPECT_NEAR(points[0].lat, 51.114, 1e-5);
    EXPECT_NEAR(points[0].lon, 1.326, 1e-5);
    // Every sample mark lies on the sample chart (50.55N to 51.45N, 0.6E to 2.4E).
    for (const auto& p : points) {
        EXPECT_TRUE(p.lat > 50.55f && p.lat < 51.45f) << p.name.toStdString();
        EXPECT_TRUE(p.lon > 0.6f && p.lon < 2.4f) << p.name.toStdString();
    }
    // The user's own edits survive the next start.
    ASSERT_TRUE(test::writeFile(path, "<gpx><wpt lat=\"50.9\" lon=\"1.5\"><name>Mine</name></wpt></gpx>"));
    ASSERT_TRUE(CreateSampleWaypointFileIfMissing(folders.documents()));
    ASSERT_TRUE(ReadGpxWaypoints(path, points));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, QString("Mine"));
}

TEST(SampleWaypoints, ReaderTakesOtherProgramsFilesAndRefusesBrokenOnes)
{
    test::TempFolders folders;
    const QString path = folders.documents() + "/x.gpx";
    struct Case {
        const char* text;
        bool ok;
        size_t count;
    } cases[] = {
        // several tags on a line, entities, attributes in any order
        {"<gpx><wpt lon=\"1.5\" lat=\"50.9\"><ele>0</ele><name>A &amp; B</name></wpt><wpt lat=\"51\" lon=\"1\"/></gpx>", true, 2},
        {"<gpx></gpx>", true, 0},
        {"<gpx><wpt lat=\"50.9\"><name>no lon</name></wpt></gpx>", false, 0},
        {"<gpx><wpt lat=\"50.9\" lon=\"1.5\"><name>cut off", false, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::writeFile(path, c.text));
        std::vector<GpxWaypointLite> points;
        QString error;
        EXPECT_EQ(ReadGpxWaypoints(path, points, &error), c.ok) << c.text;
        EXPECT_EQ(points.size(), c.count) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
        }
    }
    std::vector<GpxWaypointLite> points;
    EXPECT_FALSE(ReadGpxWaypoints(folders.documents() + "/none.gpx", points));
    ASSERT_TRUE(test::writeFile(path, cases[0].text));
    ASSERT_TRUE(ReadGpxWaypoints(path, points));
    EXPECT_EQ(points[0].name, QString("A & B"));
}
