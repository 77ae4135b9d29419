// A heading held for a time through made-up streams, and the man-overboard drift built on it.
#include "fake_streams.h"
#include "passage/course_over_ground.h"
#include "passage/mob_drift.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

using test::FakeStreams;

// Holds what one calculation reads and writes. The store and the leg live on between calls of go,
// so a test that calls it twice on one object sees the second run on top of what the first left.
struct CogRun {
    PassageSettings settings;
    PassageService store;
    RouteLeg leg;
    CogRun()
    {
        leg.Lat = 50.7f;
        leg.Lon = -1.2f;
        leg.BoatSpeed = 5;
    }
    // The last argument is the distance a step has to beat to become the nearest one. The default
    // of 9999 lets the first step within that range win.
    CourseOverGroundResult go(FakeStreams& streams, float duration, float heading = 30, float hours = 9,
                              int16_t day = 150, int16_t year = 2026, float nearest = 9999)
    {
        return CalculateCourseOverGround(leg, hours, day, year, duration, heading, nearest, settings, streams, store);
    }
};

TEST(CourseOverGround, StepCountRoundsHalvesToEven)
{
    struct Case {
        float interval, duration;
        int steps;
    };
    // Steps are duration * 60 / interval. With 15 minutes, 0.625 hours is 2.5 steps and goes to 2,
    // while 0.875 hours is 3.5 and goes to 4. The 1008 for 84 hours shows that the limit of 1000
    // steps is not applied here. A negative duration or NaN gives -1.
    const Case cases[] = {
        {5, 1, 12}, {5, 6, 72}, {5, 0.1f, 1}, {5, 0, 0}, {15, 0.625f, 2}, {15, 0.875f, 4},
        {5, 83, 996}, {5, 84, 1008}, {5, -1, -1}, {5, std::nanf(""), -1},
    };
    for (const Case& c : cases) {
        PassageSettings s;
        s.CalcInterval = c.interval;
        EXPECT_EQ(CourseOverGroundStepCount(c.duration, s), c.steps) << c.interval << " " << c.duration;
    }
}

TEST(CourseOverGround, OneHourRunsThirteenSteps)
{
    CogRun run;
    FakeStreams streams(test::uniformStream(1.5f, 200), QStringLiteral("3, 4"));
    // An element put in beforehand shows that the run appends to this list instead of clearing it.
    run.store.CogStepStreams.push_back(StepStreamInfo{});
    const CourseOverGroundResult r = run.go(streams, 1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.stepCount, 12);
    // One lookup for each of the steps 0 to 12, although the step count reported is 12.
    EXPECT_EQ(streams.lookups, 13);
    ASSERT_EQ(run.store.LegSteps.size(), 13u);
    const float step = 5.0f / 60.0f;
    // The expected time is built up by repeated float addition because it is compared exactly.
    // Computing 9 + idx * step could differ in the last bit.
    float t = 9;
    for (size_t idx = 0; idx < run.store.LegSteps.size(); ++idx) {
        EXPECT_EQ(run.store.LegSteps[idx].Hours, t);
        EXPECT_EQ(run.store.LegStepStreams[idx].Hours, t);
        t += step;
    }
    EXPECT_EQ(run.store.LegSteps[0].Lat, 50.7f);
    // The streams of steps 1..12 follow what was there.
    EXPECT_EQ(run.store.CogStepStreams.size(), 2u + 12u);
    EXPECT_EQ(run.store.CogStepStreams.back().DiamondLabel, QStringLiteral("3, 4"));
    EXPECT_EQ(run.store.CogPoints[0].Lat, 50.7f);
    // The track table holds where each step ends, the last one beyond LegSteps.
    ASSERT_EQ(run.leg.CogTrack.size(), 1001u);
    // Entry i of the track is the end of step i and so the start of step i + 1. The table has a
    // fixed 1001 entries, room for steps 0 to 1000, and those behind the last step stay at their
    // defaults.
    EXPECT_EQ(run.leg.CogTrack[0].lat, run.store.LegSteps[1].Lat);
    EXPECT_EQ(run.leg.CogTrack[12].lat, r.endLat);
    EXPECT_EQ(run.leg.CogTrack[13], RouteTrackPoint{});
}

TEST(CourseOverGround, StillWaterHoldsTheHeading)
{
    CogRun run;
    FakeStreams streams(test::noStream());
    const CourseOverGroundResult r = run.go(streams, 1, 60);
    ASSERT_TRUE(r.ok);
    // In 5 minutes at 5 knots the boat covers 5/12 nm. On heading 060 half of that, about 0.208
    // nm, is northing, and dividing by 60 turns it into about 0.0035 degrees of latitude.
    const double perStep = 5.0 / 12.0 * std::cos(60.0 * M_PI / 180.0) / 60.0;
    for (size_t idx = 1; idx < run.store.LegSteps.size(); ++idx)
        EXPECT_NEAR(run.store.LegSteps[idx].Lat - run.store.LegSteps[idx - 1].Lat, perStep, 2e-6);
}

// The whole run, all n + 1 steps, goes into the speed over ground; the water track is the
// duration asked for at the boat's speed.
TEST(CourseOverGround, SpeedCountsEveryStepAndTheWaterTrackTheDuration)
{
    CogRun run;
    FakeStreams still(test::noStream());
    const CourseOverGroundResult r = run.go(still, 1);
    ASSERT_TRUE(r.ok);
    // 13 steps of 5 minutes are 65 minutes. Ground distance and elapsed time both include the
    // extra step, so their quotient is still 5 knots, while the water distance stays at 1 hour * 5
    // knots.
    EXPECT_NEAR(r.elapsedHours, 13.0 / 12.0, 1e-6);
    EXPECT_NEAR(r.groundDistance, 5.0 * 13.0 / 12.0, 3e-3);
    EXPECT_NEAR(r.speedOverGround, 5.0, 1e-3);
    EXPECT_NEAR(r.waterDistance, 5.0, 1e-5);
    // A fair stream adds to the ground but not to the water distance.
    CogRun fair;
    // The stream sets towards 030, the default heading of go, so the speeds simply add up: 5 + 2 =
    // 7.
    FakeStreams behind(test::uniformStream(2, 30));
    const CourseOverGroundResult f = fair.go(behind, 1);
    EXPECT_NEAR(f.speedOverGround, 7.0, 1e-2);
    EXPECT_NEAR(f.waterDistance, r.waterDistance, 1e-6);
}

TEST(CourseOverGround, NearestStepToTheReferencePosition)
{
    CogRun run;
    FakeStreams still(test::noStream());
    run.leg.NextLat = 50.7f + 2.0f / 60.0f; // 2 nm due north: 5 kn north reaches it after 24 minutes
    run.leg.NextLon = -1.2f;
    const CourseOverGroundResult r = run.go(still, 1, 0);
    // Step 3 ends after 20 minutes at 1.67 nm, 0.33 short of the position. Step 4 ends at 2.08 nm,
    // only 0.08 past it, and wins.
    EXPECT_EQ(r.nearestIndex, 4); // step 4 ends at 25 minutes
    EXPECT_EQ(run.leg.DriftCount, 4);
    EXPECT_LT(r.nearestDistance, 0.1f);
    // A starting distance of 0 is never beaten.
    CogRun none;
    none.leg.NextLat = run.leg.NextLat;
    none.leg.NextLon = run.leg.NextLon;
    const CourseOverGroundResult z = none.go(still, 1, 0, 9, 150, 2026, 0);
    EXPECT_EQ(z.nearestIndex, 0);
    EXPECT_EQ(none.leg.DriftCount, 0);
}

TEST(CourseOverGround, RunPastMidnightOnNewYearsEve)
{
    CogRun run;
    FakeStreams still(test::noStream());
    // 2026 has 365 days, so this run starts on its last one. Step 12 begins 60 minutes after
    // 23:30, at 00:30 on day 1 of 2027, which needs day and year to roll over together.
    const CourseOverGroundResult r = run.go(still, 1, 0, 23.5f, 365, 2026);
    ASSERT_TRUE(r.ok);
    const CogPoint& last = run.store.LegSteps.back();
    EXPECT_EQ(last.DayOfYear, 1);
    EXPECT_EQ(last.Year, 2027);
    EXPECT_NEAR(last.Hours, 0.5, 1e-4);
}

TEST(CourseOverGround, RunTooLongIsRefusedAndChangesNothing)
{
    CogRun run;
    FakeStreams still(test::noStream());
    // A recognisable point in the store, so that a refused run which clears or extends the track
    // shows up in the comparison with the copy.
    run.store.CogPoints.push_back(CogPoint{1, 1, 1, 1, 1});
    const PassageService before = run.store;
    const QString tooLong =
        QStringLiteral("Duration too long: at most 1000 steps of 5 minutes (83Hrs 20Min) can be calculated.");
    const QString bad = QStringLiteral("The duration must be a number of hours, 0 or more.");
    // 84 hours are 1008 steps of 5 minutes, over the limit of 1000, which is 5000 minutes or 83
    // hours 20 minutes. The same run object serves all four refusals, so a change made by one
    // would still be seen after the next.
    for (auto [duration, message] : {std::pair{84.0f, tooLong}, std::pair{999.0f, tooLong}, std::pair{-1.0f, bad},
                                     std::pair{std::nanf(""), bad}}) {
        const CourseOverGroundResult r = run.go(still, duration);
        EXPECT_FALSE(r.ok) << duration;
        EXPECT_EQ(r.error, message);
        // The refusal has to come before the first stream lookup, not part of the way through the
        // calculation.
        EXPECT_EQ(still.lookups, 0);
        EXPECT_EQ(run.store.CogPoints, before.CogPoints);
        EXPECT_TRUE(run.leg.CogTrack.empty());
    }
    // 83 hours make 996 steps, just within the limit, and the refusals before it must not have
    // spoilt the objects for a valid run.
    const CourseOverGroundResult longest = run.go(still, 83);
    EXPECT_TRUE(longest.ok);
    EXPECT_EQ(longest.stepCount, 996);
    EXPECT_EQ(run.leg.CogTrack[996].lat, longest.endLat);
}

TEST(MobDrift, DefaultsDriftSixHoursWithTheStream)
{
    PassageSettings settings;
    PassageService store;
    store.CogStepStreams.resize(40); // left over from an earlier calculation
    store.ResultLines = {QStringLiteral("old")};
    FakeStreams streams(test::uniformStream(1, 90));
    // Duration, speed and year are left at the defaults of the input. The checks below rely on
    // them giving six hours, 72 steps of 5 minutes, in 2026.
    MobDriftInput in;
    in.startLat = 50.85f;
    in.startLon = 1.1f;
    in.startHours = 14;
    in.startDay = 200;
    const MobDriftOutcome out = RunMobDrift(in, settings, streams, store);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.stepCount, 72);
    ASSERT_EQ(store.CogPoints.size(), 73u);
    // The two lists run in parallel: a blank element and the streams of steps 1..72.
    EXPECT_EQ(store.CogStepStreams.size(), 73u);
    EXPECT_EQ(store.CogPoints[0], (CogPoint{50.85f, 1.1f, 14, 200, 2026}));
    EXPECT_EQ(store.ResultsKind, ResultsCourseOverGround);
    EXPECT_EQ(store.RouteCalcRunning, 1);
    // Carried east by a 1 kn stream for six hours: 6 nm at 090.
    EXPECT_NEAR(out.driftDistance, 6.0, 0.01);
    EXPECT_NEAR(out.driftBearing, 90.0, 0.5);
    EXPECT_NEAR(out.endHours, 20.0, 1e-3);
    // The drift's own summary, never the lines of the calculation before it.
    ASSERT_EQ(store.ResultLines.size(), 8u);
    EXPECT_EQ(store.ResultLines[4], QStringLiteral("Starting at 14:00 Completion Time 20:00"));
    EXPECT_EQ(store.ResultLines[5], QStringLiteral("Drift between start and end : 6.0nm @ 090\u00B0T "));
    // After the run the streams are put back to the starting hour, not left at the hour the drift
    // ended.
    EXPECT_EQ(streams.restoredHours, 14.0f);
}

TEST(MobDrift, RefusesWhatCannotBeRun)
{
    PassageSettings settings;
    FakeStreams streams(test::noStream());
    struct Case {
        float lat, lon, duration, speed;
        const char* message;
    };
    // Each case spoils one input only, so the message identifies the check that caught it. The
    // texts are the beginnings of the messages and are compared as such.
    const Case cases[] = {
        {50, 1, 84, 0, "Duration too long"},
        {50, 1, -2, 0, "The duration must be"},
        {95, 1, 6, 0, "Error in start and destination coordinates"},
        {std::nanf(""), 1, 6, 0, "Error in start and destination coordinates"},
        {50, 1, 6, -3, "The target speed"},
    };
    for (const Case& c : cases) {
        // A new store for each case, holding one marker point, so that every refusal is checked by
        // itself for leaving the track and the kind of result alone.
        PassageService store;
        store.CogPoints.push_back(CogPoint{5, 5, 5, 5, 5});
        const std::vector<CogPoint> before = store.CogPoints;
        MobDriftInput in;
        in.startLat = c.lat;
        in.startLon = c.lon;
        in.durationHours = c.duration;
        in.speed = c.speed;
        const MobDriftOutcome out = RunMobDrift(in, settings, streams, store);
        EXPECT_FALSE(out.ok) << c.message;
        EXPECT_TRUE(out.error.startsWith(QString::fromUtf8(c.message))) << out.error.toStdString();
        EXPECT_EQ(store.CogPoints, before);
        EXPECT_EQ(store.ResultsKind, ResultsNone);
    }
    // The streams are shared by all the cases, so this one count covers every refusal.
    EXPECT_EQ(streams.lookups, 0);
}

TEST(MobDrift, ShortDurationsTakeWholeSteps)
{
    PassageSettings settings;
    FakeStreams streams(test::noStream());
    // 0.1 hours is 6 minutes or 1.2 steps, rounded to 1. A duration of zero is valid and leaves
    // only the starting point, which is why the list is always one longer than the step count.
    for (auto [duration, steps] : {std::pair{1.0f, 12}, std::pair{0.1f, 1}, std::pair{0.0f, 0}}) {
        PassageService store;
        MobDriftInput in;
        in.startLat = 50;
        in.durationHours = duration;
        const MobDriftOutcome out = RunMobDrift(in, settings, streams, store);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.stepCount, steps);
        EXPECT_EQ(store.CogPoints.size(), size_t(steps) + 1);
    }
}

} // namespace
} // namespace corvane
