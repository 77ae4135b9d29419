// Stepping the working time by half hours and sailing the stored calculation again from the
// stepped time.
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/program_clock.h"
#include "passage/course_over_ground.h"
#include "passage/tide_steps.h"
#include "routes/route_service.h"

#include <QTime>
#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace {

int minutesOf(float hours)
{
    return int(std::lround(hours * 60.0));
}

// ---- the half-hour rules

struct HalfHourCase {
    const char* start;   // "HH:MM"
    TideStepDirection direction;
    const char* expected;
    int dayShift;
};

float hoursOf(const char* text)
{
    const QTime t = QTime::fromString(QString::fromLatin1(text), QStringLiteral("HH:mm"));
    return float(t.hour() + t.minute() / 60.0);
}

TEST(HalfHourSteps, MoveToTheNextOrPreviousWholeOrHalfHour)
{
    using D = TideStepDirection;
    const HalfHourCase cases[] = {
        {"10:00", D::Forward, "10:30", 0},  {"10:15", D::Forward, "10:30", 0},
        {"10:30", D::Forward, "11:00", 0},  {"10:45", D::Forward, "11:00", 0},
        {"23:30", D::Forward, "00:00", 1},  {"23:45", D::Forward, "00:00", 1},
        {"00:00", D::Forward, "00:30", 0},  {"14:07", D::Forward, "14:30", 0},
        {"10:00", D::Backward, "09:30", 0}, {"10:29", D::Backward, "09:30", 0},
        {"10:30", D::Backward, "10:00", 0}, {"10:59", D::Backward, "10:00", 0},
        {"00:30", D::Backward, "00:00", 0}, {"00:15", D::Backward, "23:30", -1},
        {"00:00", D::Backward, "23:30", -1}, {"14:07", D::Backward, "13:30", 0},
    };
    for (const HalfHourCase& c : cases) {
        const float start = hoursOf(c.start);
        const HalfHourStep s = c.direction == D::Forward ? NextHalfHour(start) : PreviousHalfHour(start);
        EXPECT_EQ(minutesOf(s.hours), minutesOf(hoursOf(c.expected)))
            << c.start << (c.direction == D::Forward ? " >> " : " << ");
        EXPECT_EQ(s.dayShift, c.dayShift) << c.start;
    }
}

TEST(HalfHourSteps, ATimeAWhiskerShortOfAHalfHourCountsAsThatHalfHourGoingBack)
{
    // 0.0005 h short of 10:30 is 10:30, so back gives 10:00 (not 09:30); short of 11:00 gives 10:30.
    EXPECT_FLOAT_EQ(PreviousHalfHour(10.4995f).hours, 10.0f);
    EXPECT_FLOAT_EQ(PreviousHalfHour(10.9995f).hours, 10.5f);
    // 0.002 h short is still the earlier half hour's time.
    EXPECT_FLOAT_EQ(PreviousHalfHour(10.498f).hours, 9.5f);
}

TEST(HalfHourSteps, TheDateCrossesTheEndsOfTheYear)
{
    struct Case {
        WorkingTime from;
        TideStepDirection direction;
        WorkingTime to;
    };
    using D = TideStepDirection;
    const Case cases[] = {
        {{23.5f, 365, 2026}, D::Forward, {0.0f, 1, 2027}},   // 31 December of a common year
        {{23.5f, 365, 2024}, D::Forward, {0.0f, 366, 2024}}, // 30 December of a leap year
        {{23.75f, 366, 2024}, D::Forward, {0.0f, 1, 2025}},
        {{0.0f, 1, 2027}, D::Backward, {23.5f, 365, 2026}},
        {{0.25f, 1, 2025}, D::Backward, {23.5f, 366, 2024}},
        {{0.5f, 1, 2025}, D::Backward, {0.0f, 1, 2025}},
        {{12.0f, 59, 2024}, D::Forward, {12.5f, 59, 2024}},
    };
    for (const Case& c : cases) {
        const WorkingTime to = StepWorkingTime(c.from, c.direction);
        EXPECT_EQ(to, c.to) << c.from.hours << " day " << c.from.dayOfYear << " " << c.from.year;
    }
}

// ---- the step as the program clock takes it

TEST(TideStepPlan, FromTheWorkingTimeOrInRealTimeFromTheComputerClock)
{
    using D = TideStepDirection;
    struct Case {
        const char* what;
        WorkingTime working;
        int16_t userTimeSet;
        QTime clock;
        D direction;
        WorkingTime from, to;
        bool dayChanged;
    };
    const Case cases[] = {
        {"chosen time past the year end", {23.5f, 365, 2026}, -1, QTime(9, 0), D::Forward, {23.5f, 365, 2026},
         {0.0f, 1, 2027}, true},
        {"chosen time back over the year end", {0.0f, 1, 2027}, -1, QTime(9, 0), D::Backward, {0.0f, 1, 2027},
         {23.5f, 365, 2026}, true},
        {"chosen time, same day", {0.25f, 1, 2027}, -1, QTime(9, 0), D::Forward, {0.25f, 1, 2027}, {0.5f, 1, 2027},
         false},
        {"real time forward from 14:07:59", {3.0f, 100, 2026}, 0, QTime(14, 7, 59), D::Forward,
         {float(14 + 7 / 60.0), 100, 2026}, {14.5f, 100, 2026}, false},
        {"real time back from 14:07:59", {3.0f, 100, 2026}, 0, QTime(14, 7, 59), D::Backward,
         {float(14 + 7 / 60.0), 100, 2026}, {13.5f, 100, 2026}, false},
        {"real time without a clock reading", {3.0f, 100, 2026}, 0, QTime(), D::Forward, {3.0f, 100, 2026},
         {3.5f, 100, 2026}, false},
    };
    for (const Case& c : cases) {
        const TideStepPlan plan = PlanTideStep(c.working, c.userTimeSet, c.clock, c.direction);
        EXPECT_EQ(plan.from, c.from) << c.what;
        EXPECT_EQ(plan.to, c.to) << c.what;
        EXPECT_EQ(plan.dayChanged, c.dayChanged) << c.what;
    }
}

TEST(TideStepPlan, PlanningLeavesTheProgramClockAlone)
{
    const SavedTime saved = SavedProgramTime;
    SetProgramDate(200, 2026, 10.25f);
    UserTimeSet = 0;
    PlanTideStep({ProgramHours, ProgramDayOfYear, ProgramYear}, UserTimeSet, QTime(16, 40), TideStepDirection::Forward);
    EXPECT_FLOAT_EQ(ProgramHours, 10.25f);
    EXPECT_EQ(ProgramDayOfYear, 200);
    EXPECT_EQ(UserTimeSet, 0);
    EXPECT_EQ(SavedProgramTime.Saved, saved.Saved);
}

// ---- the rerun

// The same stream everywhere and at every time; none when the rate is 0.
class UniformStream : public PassageStreams {
public:
    float rate = 0;
    float direction = 0;
    int lookups = 0;
    bool streamAt(float, float, float, int16_t, int16_t, float& r, float& d, QString* label) override
    {
        ++lookups;
        r = rate;
        d = direction;
        if (label)
            *label = rate > 0 ? QStringLiteral("A") : QStringLiteral("NONE");
        return rate > 0;
    }
};

class Rerun : public ::testing::Test {
protected:
    void SetUp() override { saved = SavedProgramTime; }
    void TearDown() override { SavedProgramTime = saved; }

    // A route due north from 50N 1W: `legs` legs of 5 nm at `speed` knots.
    void layRoute(int legs, float speed)
    {
        routes.ClearRoute();
        for (int i = 0; i <= legs; ++i) {
            RouteLeg p;
            p.Lat = 50.0f + float(i) * 5.0f / 60.0f;
            p.Lon = -1.0f;
            p.Name = QStringLiteral("P%1").arg(i + 1);
            p.BoatSpeed = speed;
            routes.CurrentRoute.push_back(p);
        }
        routes.RelinkRouteLegs();
    }
    TideStepRerun rerun(WorkingTime departure, std::function<bool(const QString&)> confirm = {})
    {
        TideStepRerunInput in;
        in.departure = departure;
        in.confirm = std::move(confirm);
        return RerunStoredCalculation(routes, store, streams, in);
    }

    SavedTime saved;
    ConfigRecord config;
    WindConfigRecord wind;
    RouteService routes{config, wind};
    PassageService store;
    UniformStream streams;
};

TEST_F(Rerun, NothingRunsWithoutTwoPointsOrWithoutStoredResults)
{
    layRoute(0, 5);
    store.ResultsKind = ResultsRouteCourse;
    EXPECT_EQ(rerun({10.0f, 100, 2026}).kind, TideStepRerun::Kind::None);

    // A route read from a file and not yet calculated.
    layRoute(2, 5);
    store.ResultsKind = ResultsNone;
    const TideStepRerun r = rerun({10.0f, 100, 2026});
    EXPECT_EQ(r.kind, TideStepRerun::Kind::None);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(store.lastCogIndex(), 0);
    EXPECT_EQ(streams.lookups, 0);
}

TEST_F(Rerun, ARouteSailsAgainFromTheSteppedTimeWithoutAHistoryEntryOrLeeway)
{
    layRoute(2, 5);
    store.ResultsKind = ResultsRouteCourse;
    store.CalculationHistory = {QString(), QStringLiteral("an earlier calculation")};
    store.CalcUseLeeway = 1;
    store.CalcLeeway = 7;
    const TideStepRerun r = rerun({10.5f, 100, 2026});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.kind, TideStepRerun::Kind::Route);
    EXPECT_TRUE(r.notAchievedLegs.empty());

    EXPECT_EQ(store.ResultsKind, ResultsRouteCourse);
    EXPECT_EQ(store.RouteCalcRunning, 1);
    ASSERT_GT(store.lastCogIndex(), 10);
    EXPECT_FLOAT_EQ(store.CogPoints[0].Hours, 10.5f);
    EXPECT_EQ(store.CogPoints[0].DayOfYear, 100);
    // Two 5 nm legs at 5 kn in still water: the track ends about two hours on.
    EXPECT_NEAR(store.CogPoints.back().Hours, 12.5f, 0.1f);
    ASSERT_GE(store.ResultLines.size(), 7u + 14u);
    EXPECT_EQ(store.ResultLines[2], QStringLiteral("Route calculation for 10 Apr 2026"));
    EXPECT_TRUE(store.ResultLines[3].startsWith(QStringLiteral("Departing 10:30")));
    EXPECT_EQ(store.ResultLines[6], QStringLiteral(" "));
    EXPECT_FALSE(store.RouteCaptionText.isEmpty());

    // A step is no new calculation: the history and the windows' leeway stay.
    EXPECT_EQ(store.CalculationHistory.size(), 2u);
    EXPECT_EQ(store.CalcUseLeeway, 1);
    EXPECT_FLOAT_EQ(store.CalcLeeway, 7.0f);
}

TEST_F(Rerun, ARouteLaidOnTheChartIsCalculatedByTheFirstStep)
{
    layRoute(1, 5);
    store.ResultsKind = ResultsRouteCourse;  // set when the second point was laid
    EXPECT_TRUE(rerun({0.0f, 1, 2027}).ran);
    EXPECT_EQ(store.CogPoints[0].Year, 2027);
    EXPECT_GT(store.lastCogIndex(), 0);
}

TEST_F(Rerun, SpeedsAreCheckedAsInTheFirstRun)
{
    // A leg the boat cannot sail at all is refused with the calculation's own message. The
    // result lines stay as they were, under their own departure; the tracks sailed from the time
    // before are not left drawn as if sailed from this one.
    layRoute(2, 5);
    store.ResultsKind = ResultsRouteCourse;
    ASSERT_TRUE(rerun({9.5f, 100, 2026}).ran);
    ASSERT_GT(store.lastCogIndex(), 0);
    ASSERT_GT(routes.point(2).DriftCount, 0);
    routes.point(2).BoatSpeed = 0;
    store.ResultLines = {QStringLiteral("earlier")};
    const int lookups = streams.lookups;
    TideStepRerun r = rerun({10.0f, 100, 2026});
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.refusal.startsWith(QStringLiteral("Boat speed below 0.5kn between waypoints 2 and 3")))
        << r.refusal.toStdString();
    EXPECT_EQ(store.ResultLines, std::vector<QString>{QStringLiteral("earlier")});
    EXPECT_EQ(streams.lookups, lookups);
    EXPECT_EQ(store.lastCogIndex(), 0);
    EXPECT_EQ(store.RouteCalcRunning, 0);
    EXPECT_EQ(routes.point(1).DriftCount, 0);
    EXPECT_EQ(routes.point(2).DriftCount, 0);

    // A very low speed is the user's call.
    routes.point(2).BoatSpeed = 0.8f;
    QStringList asked;
    r = rerun({10.0f, 100, 2026}, [&](const QString& q) {
        asked << q;
        return false;
    });
    EXPECT_TRUE(r.declined);
    EXPECT_FALSE(r.ran);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Boat speed very low between waypoints 2 and 3")));
    EXPECT_EQ(store.ResultLines.size(), 1u);

    r = rerun({10.0f, 100, 2026}, [](const QString&) { return true; });
    EXPECT_TRUE(r.ran);
}

TEST_F(Rerun, ALegTheStreamWillNotAllowIsReportedNotShownAsMade)
{
    layRoute(1, 1.5f);
    store.ResultsKind = ResultsRouteCourse;
    streams.rate = 4;          // a stream setting south, stronger than the boat
    streams.direction = 180;
    const TideStepRerun r = rerun({10.0f, 100, 2026}, [](const QString&) { return true; });
    ASSERT_TRUE(r.ran);
    ASSERT_EQ(r.notAchievedLegs, std::vector<int>{1});
    EXPECT_TRUE(r.notAchievedMessage.startsWith(
        QStringLiteral("Unable to achieve the destination of leg 1 from this departure time.")))
        << r.notAchievedMessage.toStdString();
    EXPECT_TRUE(store.ResultLines[1].startsWith(QStringLiteral("* WARNING *")));
}

// A 4 kn stream against a 1.5 kn boat on every leg: step after step the route stays as laid
// (the points, their leg times, courses to steer and names), and each step's legs not made come
// in one text.
TEST_F(Rerun, StepAfterStepTheRouteStaysAsLaid)
{
    layRoute(3, 1.5f);
    store.ResultsKind = ResultsRouteCourse;
    for (int k = 1; k <= 3; ++k) {
        routes.point(k).LegTime = 0.75f * float(k);
        routes.point(k).CourseToSteer = 12.5f * float(k);
    }
    const std::vector<RouteLeg> laid = routes.CurrentRoute;
    streams.rate = 4;
    streams.direction = 180;
    WorkingTime t{10.25f, 100, 2026};
    for (int step = 0; step < 4; ++step) {
        t = StepWorkingTime(t, step < 2 ? TideStepDirection::Forward : TideStepDirection::Backward);
        const TideStepRerun r = rerun(t, [](const QString&) { return true; });
        ASSERT_TRUE(r.ran) << step;
        EXPECT_EQ(r.notAchievedLegs, (std::vector<int>{1, 2, 3})) << step;
        EXPECT_TRUE(r.notAchievedMessage.startsWith(
            QStringLiteral("Unable to achieve the destination of legs 1, 2 and 3 from this departure time.")))
            << r.notAchievedMessage.toStdString();
        ASSERT_EQ(routes.pointCount(), 4);
        for (int k = 1; k <= 4; ++k) {
            const RouteLeg& now = routes.point(k);
            const RouteLeg& was = laid[size_t(k)];
            EXPECT_EQ(now.Lat, was.Lat) << "step " << step << " point " << k;
            EXPECT_EQ(now.Lon, was.Lon) << "step " << step << " point " << k;
            EXPECT_EQ(now.NextLat, was.NextLat) << "step " << step << " point " << k;
            EXPECT_EQ(now.NextLon, was.NextLon) << "step " << step << " point " << k;
            EXPECT_EQ(now.LegTime, was.LegTime) << "step " << step << " point " << k;
            EXPECT_EQ(now.CourseToSteer, was.CourseToSteer) << "step " << step << " point " << k;
            EXPECT_EQ(now.Name, was.Name) << "step " << step << " point " << k;
        }
        // Each leg's drift starts from its own point, as laid.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(routes.point(k).DriftTrack[0].lat, laid[size_t(k)].Lat) << "step " << step << " point " << k;
    }
    EXPECT_EQ(StepNotAchievedText({}, {}), QString());
    EXPECT_TRUE(StepNotAchievedText({2, 4}, {1.25f, 0.5f}).startsWith(
        QStringLiteral("Unable to achieve the destination of legs 2 and 4 from this departure time.")));
}

TEST_F(Rerun, ACourseOverGroundRunsAgainFromThePointsWithoutTouchingTheRouteAndWritesItsOwnLines)
{
    layRoute(1, 5);  // 5 nm due north at 5 kn: one hour
    store.ResultsKind = ResultsCourseOverGround;
    store.ResultLines = {QStringLiteral("course over ground lines")};
    store.CalculationHistory = {QString()};
    const std::vector<RouteLeg> before = routes.CurrentRoute;

    const TideStepRerun r = rerun({22.5f, 365, 2026});
    ASSERT_TRUE(r.ran) << r.refusal.toStdString();
    EXPECT_EQ(r.kind, TideStepRerun::Kind::CourseOverGround);
    EXPECT_EQ(routes.CurrentRoute, before);
    // The rerun's own summary, sailed from the stepped time, replaces the run before's.
    ASSERT_GE(store.ResultLines.size(), 5u);
    EXPECT_EQ(store.ResultLines[0], QStringLiteral("Course Over Ground Calculation for 31/12/2026"));
    EXPECT_EQ(store.ResultLines[4], QStringLiteral("Starting at 22:30 Completion Time 23:30"));
    EXPECT_EQ(store.ResultsKind, ResultsCourseOverGround);
    EXPECT_EQ(store.RouteCalcRunning, 1);

    // One hour at the default five minutes: steps 0 to 12, each where it begins.
    const int n = CourseOverGroundStepCount(1.0f, PassageSettings{});
    ASSERT_EQ(store.lastCogIndex(), n);
    EXPECT_EQ(store.CogPoints, store.LegSteps);
    EXPECT_FLOAT_EQ(store.CogPoints[0].Lat, 50.0f);
    EXPECT_FLOAT_EQ(store.CogPoints[0].Hours, 22.5f);
    EXPECT_NEAR(store.CogPoints[n].Hours, 23.5f, 1e-4);
    EXPECT_NEAR(store.CogPoints[n].Lat, 50.0f + 5.0f * float(n) / 12.0f / 60.0f, 1e-4);
    EXPECT_EQ(store.CogStepStreams.size(), size_t(n) + 1);
}

TEST_F(Rerun, ACourseOverGroundWithoutASpeedRunsAtFiveKnotsAndOneTooLongIsRefused)
{
    layRoute(1, 0.1f);
    store.ResultsKind = ResultsCourseOverGround;
    ASSERT_TRUE(rerun({10.0f, 100, 2026}).ran);
    EXPECT_EQ(store.lastCogIndex(), 12);  // 5 nm at 5 kn

    // 200 nm at 1 kn needs far more steps than a run may take: refused, and the track sailed
    // from 10:00 is not left to be shown as if sailed from 10:30.
    routes.point(2).Lat = 50.0f + 200.0f / 60.0f;
    routes.point(1).BoatSpeed = 1;
    const TideStepRerun r = rerun({10.5f, 100, 2026});
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(r.refusal, CourseOverGroundTooLongText(PassageSettings{}));
    EXPECT_EQ(store.lastCogIndex(), 0);
    EXPECT_EQ(store.RouteCalcRunning, 0);
}

} // namespace
