// One leg sailed through made-up streams: the course to steer, the time, the closest approach,
// the track appended to the store, the day and year roll-over and what happens to legs that
// cannot be made.
#include "fake_streams.h"
#include "foundation/plane_sailing.h"
#include "passage/leg_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

using test::FakeStreams;

// A 10 nm leg due north off the Needles, sailed at 5 kn with 5-minute steps.
constexpr float kStartLat = 50.5f, kStartLon = -1.5f;
constexpr float kEndLat = 50.5f + 10.0f / 60.0f, kEndLon = -1.5f;

struct Leg {
    PassageSettings settings;
    PassageService store;
    RouteLeg current;

    LegCourseResult sail(FakeStreams& streams, float speed = 5, float hours = 10, int16_t day = 100,
                         int16_t year = 2026, float endLat = kEndLat, float endLon = kEndLon)
    {
        return CalculateLegCourseToSteer(kStartLat, kStartLon, endLat, endLon, speed, hours, day, year, settings,
                                         streams, store, current);
    }
};

TEST(LegSimulation, StartAndDestinationEqualChangeNothing)
{
    Leg leg;
    FakeStreams streams(test::uniformStream(2, 90));
    leg.store.CogPoints.push_back(CogPoint{1, 2, 3, 4, 5});
    const std::vector<CogPoint> before = leg.store.CogPoints;
    const LegCourseResult r = CalculateLegCourseToSteer(kStartLat, kStartLon, kStartLat, kStartLon, 6, 10, 100,
                                                        2026, leg.settings, streams, leg.store, leg.current);
    EXPECT_TRUE(r.zeroLength);
    EXPECT_EQ(r.courseToSteer, 0);
    EXPECT_EQ(r.legTime, 0);
    EXPECT_EQ(r.groundDistance, 0);
    EXPECT_EQ(r.closestIndex, 0);
    EXPECT_EQ(r.effectiveSpeed, 6);
    EXPECT_EQ(leg.current.Achieved, -1);
    EXPECT_EQ(leg.store.CogPoints, before);
    EXPECT_EQ(streams.lookups, 0);
}

TEST(LegSimulation, StillWaterSteersTheBearing)
{
    Leg leg;
    FakeStreams streams(test::noStream());
    const LegCourseResult r = leg.sail(streams);
    float range = 0, bearing = 0;
    DistanceAndBearing(kStartLat, kStartLon, kEndLat, kEndLon, range, bearing);
    EXPECT_EQ(r.courseToSteer, bearing);
    EXPECT_EQ(r.closestIndex, 24);
    EXPECT_NEAR(r.legTime, 2.0, 1e-3);
    EXPECT_NEAR(r.effectiveSpeed, 5.0, 5e-3);
    EXPECT_TRUE(r.achieved);
    EXPECT_FALSE(r.stepCapReached);
    // The current leg record carries the leg.
    EXPECT_EQ(leg.current.Lat, kStartLat);
    EXPECT_EQ(leg.current.NextLat, kEndLat);
    EXPECT_EQ(leg.current.BoatSpeed, 5);
    EXPECT_EQ(leg.current.Achieved, -1);
}

// The course-to-steer triangle worked by hand: 5 kn through the water, a 2 kn stream setting
// due east, a track due north. Steer 360 - asin(2/5) = 336.42 deg; speed made good
// sqrt(25 - 4) = 4.583 kn; 10 nm take 2.182 h. The stepped simulation lands within half a
// degree and a hundredth of an hour (its closest approach lies on a 5-minute step).
TEST(LegSimulation, UniformCrossStreamMatchesTheVectorTriangle)
{
    Leg leg;
    FakeStreams streams(test::uniformStream(2, 90));
    const LegCourseResult r = leg.sail(streams);
    const double cts = 360.0 - std::asin(2.0 / 5.0) * 180.0 / M_PI;
    const double sog = std::sqrt(25.0 - 4.0);
    EXPECT_NEAR(r.courseToSteer, cts, 0.5);
    EXPECT_NEAR(r.legTime, 10.0 / sog, 0.01);
    EXPECT_NEAR(r.effectiveSpeed, sog, 0.03);
    EXPECT_TRUE(r.achieved);
    EXPECT_LT(r.closestDistance, 0.1);
    // Steered up-stream (west of north); the stream alone carried the start east, down-stream.
    EXPECT_GT(r.courseToSteer, 270);
    for (int i = 1; i <= r.closestIndex; ++i)
        EXPECT_GT(leg.store.DriftPoints[size_t(i)].Lon, leg.store.DriftPoints[size_t(i) - 1].Lon);
}

// The leg time worked by hand, in plane sailing, for a leg whose last step ends off the line to
// the destination (half-hour steps make the miss large enough to read): 11 nm due north at 5 kn
// through a 3 kn stream setting due east.
// - The passes settle on the 5th step as the closest: by then the stream alone has carried the
//   start 5 x 0.5 h x 3 kn = 7.5 nm east, so the course to steer is the bearing from there to
//   the destination, 360 - atan(7.5 / 11) = 325.713 deg.
// - In 5 steps the boat runs 12.5 nm through the water along that course, from the drifted start
//   that lies sqrt(7.5^2 + 11^2) = 13.3135 nm from the destination: she ends 0.8135 nm short of
//   it, at 0.4583 nm east, 10.3278 nm north of the start, 10.3380 nm from it, 2.541 deg east of
//   the line.
// - Leg time = the steps, 2.5 h, + the distance still to run along the line, (11 - 10.3380) / 5
//   = 0.1324 h, + the miss across the line, 0.8135 x sin 2.541 deg / 5 = 0.0072 h: 2.6396 h.
// The program sails on the chart's latitudes rather than on a plane: within 0.005 h. (The same
// sine taken of 2.541 as radians would give 2.7245 h.)
TEST(LegSimulation, LegTimeEndingOffTheLineAsWorkedByHand)
{
    Leg leg;
    leg.settings.CalcInterval = 30;
    FakeStreams streams(test::uniformStream(3, 90));
    const float endLat = kStartLat + 11.0f / 60.0f;
    const LegCourseResult r = leg.sail(streams, 5, 10, 100, 2026, endLat, kStartLon);
    EXPECT_FLOAT_EQ(r.step, 0.5f);
    EXPECT_EQ(r.closestIndex, 5);
    EXPECT_NEAR(r.courseToSteer, 360.0 - std::atan(7.5 / 11.0) * 180.0 / M_PI, 0.2);
    EXPECT_NEAR(r.closestDistance, 0.8135, 0.01);
    EXPECT_NEAR(r.legTime, 2.6396, 0.005);
    EXPECT_NEAR(r.effectiveSpeed, 11.0 / 2.6396, 0.01);
    EXPECT_TRUE(r.achieved) << "within the error circle";
}

TEST(LegSimulation, ShortLegTakesTenthSteps)
{
    Leg leg;
    FakeStreams streams(test::noStream());
    // 0.3 nm at 6 kn is 0.05 h, less than a 5-minute step: steps of 30 seconds.
    const LegCourseResult r = leg.sail(streams, 6, 10, 100, 2026, kStartLat + 0.3f / 60.0f, kStartLon);
    EXPECT_FLOAT_EQ(r.step, 0.5f / 60.0f);
    EXPECT_NEAR(r.legTime, 0.05, 1e-3);
    EXPECT_NEAR(leg.store.LegSteps.back().Hours - leg.store.LegSteps[1].Hours, float(r.closestIndex - 1) * r.step,
                1e-5);
}

// The track of the leg goes into the store after what was there, its first step taking the
// place of the last element; the streams of steps 1..k follow the blank first element.
TEST(LegSimulation, TrackIsAppendedToTheComputedTrack)
{
    Leg leg;
    FakeStreams streams(test::uniformStream(1, 45), QStringLiteral("7, 2"));
    leg.store.CogPoints.push_back(CogPoint{9, 9, 9, 9, 9});
    leg.store.CogStepStreams.push_back(StepStreamInfo{3, 3, 3, QStringLiteral("x")});
    const LegCourseResult r = leg.sail(streams);
    const int k = r.closestIndex;
    ASSERT_EQ(leg.store.CogPoints.size(), size_t(1 + k + 1));
    ASSERT_EQ(leg.store.CogStepStreams.size(), size_t(2 + k));
    EXPECT_EQ(leg.store.CogPoints[1], (CogPoint{kStartLat, kStartLon, 10, 100, 2026}));
    EXPECT_EQ(leg.store.CogStepStreams[1].DiamondLabel, QStringLiteral("x"));
    for (int v = 1; v <= k; ++v) {
        EXPECT_EQ(leg.store.CogPoints[size_t(1 + v)], leg.store.LegSteps[size_t(v)]);
        EXPECT_EQ(leg.store.CogStepStreams[size_t(1 + v)], leg.store.LegStepStreams[size_t(v)]);
        EXPECT_EQ(leg.store.CogStepStreams[size_t(1 + v)].DiamondLabel, QStringLiteral("7, 2"));
        // A step's time is when it began.
        EXPECT_EQ(leg.store.LegStepStreams[size_t(v)].Hours, leg.store.LegSteps[size_t(v)].Hours);
    }
}

TEST(LegSimulation, ClockRollsOverAtMidnightAndTheYearsEnd)
{
    struct Case {
        int16_t day, year, nextDay, nextYear;
    };
    const Case cases[] = {{100, 2026, 101, 2026}, {365, 2026, 1, 2027}, {365, 2024, 366, 2024}, {366, 2024, 1, 2025}};
    for (const Case& c : cases) {
        Leg leg;
        FakeStreams streams(test::noStream());
        leg.sail(streams, 5, 23.5f, c.day, c.year);
        bool rolled = false;
        for (size_t v = 1; v < leg.store.LegSteps.size(); ++v) {
            const CogPoint& p = leg.store.LegSteps[v];
            EXPECT_LT(p.Hours, 24.0f);
            rolled = rolled || p.Hours < leg.store.LegSteps[v - 1].Hours;
            if (rolled) {
                EXPECT_EQ(p.DayOfYear, c.nextDay) << c.day << " " << c.year;
                EXPECT_EQ(p.Year, c.nextYear) << c.day << " " << c.year;
            } else {
                EXPECT_EQ(p.DayOfYear, c.day);
            }
        }
        EXPECT_TRUE(rolled);
        // Afterwards the tides are put back for the leg's start, not where the passes ended.
        EXPECT_EQ(streams.lastDayAsked, c.nextDay);
        EXPECT_EQ(streams.restores, 1);
        EXPECT_EQ(streams.restoredDay, c.day);
        EXPECT_EQ(streams.restoredYear, c.year);
        EXPECT_EQ(streams.restoredHours, 23.5f);
    }
}

// Equal distances to the destination: the earliest step is the closest approach. The stream
// holds the boat exactly still (north and south only, so no rounding of a sine creeps in) for
// two steps just as it reaches the destination.
TEST(LegSimulation, EarliestOfEqualDistancesIsTheClosestApproach)
{
    PassageService store;
    const float step = 5.0f / 60.0f;
    const float t0 = 10;
    FakeStreams streams([&](float, float, float hours, int16_t, int16_t, float& rate, float& direction) {
        const bool held = hours > t0 + 23.5f * step && hours < t0 + 25.5f * step;
        rate = held ? -5.0f : 0.0f; // running south as fast as the boat runs north
        direction = 0;
    });
    const LegPassResult r = SimulateLegPass(kStartLat, kStartLon, kEndLat, kEndLon, t0, 100, 2026, 5, step, 0,
                                            streams, store);
    EXPECT_EQ(r.closestIndex, 24);
    EXPECT_EQ(store.LegSteps.size(), 25u);
    EXPECT_EQ(r.nextHeading, 0);
}

// A stream stronger than the boat, straight against it: the boat is carried back from the
// start; the closest approach is the start itself and the leg is reported as not achieved.
TEST(LegSimulation, StreamStrongerThanTheBoatIsNotAchieved)
{
    Leg leg;
    FakeStreams streams(test::uniformStream(6, 180));
    const LegCourseResult r = leg.sail(streams, 4);
    EXPECT_FALSE(r.achieved);
    EXPECT_EQ(leg.current.Achieved, 0);
    EXPECT_EQ(r.closestIndex, 0);
    EXPECT_NEAR(r.closestDistance, 10.0f, 1e-3);
}

// Boat and stream cancel exactly: the boat stands still for ever unless the pass is capped.
TEST(LegSimulation, BoatHeldStillByTheStreamStopsAtTheCap)
{
    Leg leg;
    FakeStreams streams(test::uniformStream(5, 180));
    const LegCourseResult r = leg.sail(streams, 5);
    EXPECT_TRUE(r.stepCapReached);
    EXPECT_FALSE(r.achieved);
    EXPECT_EQ(leg.current.Achieved, 0);
    // Every pass ran its full table and no further.
    EXPECT_EQ(streams.lookups % kMaxLegPassSteps, 0);
    EXPECT_LE(streams.lookups, long(kLegPasses) * kMaxLegPassSteps);
    EXPECT_EQ(leg.store.LegStepStreams.size(), size_t(kMaxLegPassSteps) + 1);
}

// A long leg at low speed needs more steps than a pass holds: 200 nm at 1 kn.
TEST(LegSimulation, LegTooLongForThePassIsNotAchieved)
{
    Leg leg;
    FakeStreams streams(test::noStream());
    const LegCourseResult r = leg.sail(streams, 1, 10, 100, 2026, kStartLat + 200.0f / 60.0f, kStartLon);
    EXPECT_TRUE(r.stepCapReached);
    EXPECT_FALSE(r.achieved);
    // A leg that fits in the pass at the same speed is made.
    const LegCourseResult shorter = leg.sail(streams, 1, 10, 100, 2026, kStartLat + 50.0f / 60.0f, kStartLon);
    EXPECT_FALSE(shorter.stepCapReached);
    EXPECT_TRUE(shorter.achieved);
}

TEST(LegSimulation, NoSpeedThroughTheWaterIsNotSailed)
{
    for (float speed : {0.0f, -2.0f, std::nanf("")}) {
        Leg leg;
        FakeStreams streams(test::uniformStream(1, 90));
        const LegCourseResult r = leg.sail(streams, speed);
        EXPECT_FALSE(r.achieved) << speed;
        EXPECT_EQ(r.legTime, 0) << speed;
        EXPECT_EQ(streams.lookups, 0) << speed;
        EXPECT_EQ(leg.current.Achieved, 0) << speed;
    }
}

// Passes that have settled (a pass proposing the heading it sailed) are not run again; the
// result is that of all eight passes run one after another.
TEST(LegSimulation, SettledPassesGiveTheEighthPass)
{
    struct Case {
        const char* name;
        FakeStreams::Field field;
    };
    const Case cases[] = {{"uniform", test::uniformStream(2, 90)},
                          {"turning", test::turningStream(2.5f, 30, 12.4f)},
                          {"still", test::noStream()}};
    for (const Case& c : cases) {
        Leg leg;
        FakeStreams streams(c.field);
        const LegCourseResult r = leg.sail(streams, 5, 22.75f, 365, 2026);

        PassageService store;
        FakeStreams again(c.field);
        float range = 0, heading = 0;
        DistanceAndBearing(kStartLat, kStartLon, kEndLat, kEndLon, range, heading);
        LegPassResult pass;
        for (int p = 0; p < kLegPasses; ++p) {
            pass = SimulateLegPass(kStartLat, kStartLon, kEndLat, kEndLon, 22.75f, 365, 2026, 5, r.step, heading,
                                   again, store);
            heading = pass.nextHeading;
        }
        EXPECT_EQ(r.courseToSteer, heading) << c.name;
        EXPECT_EQ(r.closestIndex, pass.closestIndex) << c.name;
        EXPECT_EQ(r.closestDistance, pass.closestDistance) << c.name;
        EXPECT_EQ(r.groundDistance, pass.groundDistance) << c.name;
        EXPECT_EQ(leg.store.LegSteps, store.LegSteps) << c.name;
        EXPECT_LE(streams.lookups, again.lookups) << c.name;
    }
}

// Without labels and without the track (the departure sweep), the numbers are the same bits.
TEST(LegSimulation, WorkingOptionsDoNotChangeTheNumbers)
{
    Leg full, bare;
    FakeStreams a(test::turningStream(2.5f, 30, 12.4f)), b(test::turningStream(2.5f, 30, 12.4f));
    const LegCourseResult r1 = full.sail(a, 5, 22.75f, 365, 2026);
    LegSimulationOptions options;
    options.keepLabels = false;
    options.appendTrack = false;
    options.restoreTidesEachPass = false;
    const LegCourseResult r2 =
        CalculateLegCourseToSteer(kStartLat, kStartLon, kEndLat, kEndLon, 5, 22.75f, 365, 2026, bare.settings, b,
                                  bare.store, bare.current, options);
    EXPECT_EQ(r1.courseToSteer, r2.courseToSteer);
    EXPECT_EQ(r1.legTime, r2.legTime);
    EXPECT_EQ(r1.groundDistance, r2.groundDistance);
    EXPECT_EQ(r1.closestDistance, r2.closestDistance);
    EXPECT_EQ(r1.closestIndex, r2.closestIndex);
    EXPECT_EQ(bare.store.CogPoints.size(), 1u);
    EXPECT_EQ(b.restores, 0);
    EXPECT_TRUE(bare.store.LegStepStreams.back().DiamondLabel.isEmpty());
}

} // namespace
} // namespace corvane
