// The departure sweep: each departure's figures are those of one passage started then, bit for
// bit; departures that cannot be made are flagged and never the quickest; the water distance
// sums each leg at its own speed; slices give the same as one run.
#include "fake_streams.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/departure_sweep.h"
#include "passage/program_passage_streams.h"
#include "passage/route_calculation.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/stream_service.h"
#include "support/test_support.h"
#include "tides/reference_ports.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::FakeStreams;

std::vector<RouteLeg> route(std::initializer_list<std::array<float, 3>> points)
{
    std::vector<RouteLeg> r(1);
    for (const auto& p : points) {
        RouteLeg leg;
        leg.Lat = p[0];
        leg.Lon = p[1];
        leg.BoatSpeed = p[2];
        leg.Name = QStringLiteral("P%1").arg(r.size());
        r.push_back(leg);
    }
    return r;
}

// Every departure against one route calculation started at the same moment.
void expectSameAsSinglePassages(const std::vector<RouteLeg>& laid, const DepartureSweep& sweep,
                                PassageStreams& streams, const PassageSettings& settings)
{
    for (const SweepDeparture& d : sweep.results()) {
        ConfigRecord config;
        WindConfigRecord wind;
        RouteService routes(config, wind);
        routes.CurrentRoute = laid;
        PassageService store;
        RouteCalculationInput in;
        in.departureHours = d.departureHours;
        in.dayOfYear = d.departureDay;
        in.year = d.departureYear;
        const RouteCalculationOutcome one = CalculateRoute(routes, store, streams, settings, in);
        ASSERT_TRUE(d.achieved) << "only routes that are made compare with a route calculation";
        EXPECT_EQ(d.passageHours, one.passageHours) << d.departureHours;
        float ground = 0, water = 0;
        for (const RouteLegOutcome& leg : one.legs) {
            ground = ground + leg.result.groundDistance;
            water = water + float(double(leg.result.legTime) * double(leg.boatSpeed));
        }
        EXPECT_EQ(d.groundDistance, ground);
        EXPECT_EQ(d.waterDistance, water);
        EXPECT_EQ(d.arrivalHours, one.legs.back().arrivalHours);
        EXPECT_EQ(d.arrivalDay, one.legs.back().arrivalDay);
    }
}

TEST(DepartureSweep, SameBitsAsOnePassageAtATime)
{
    const auto laid = route({{50.5f, -1.0f, 5}, {50.6f, -0.9f, 4}, {50.6f, -0.7f, 6}, {50.45f, -0.7f, 5}});
    FakeStreams streams(test::turningStream(2.2f, 30, 12.42f));
    PassageSettings settings;
    PassageService store;
    DepartureSweepInput in;
    in.startHours = 20;
    in.startDay = 365;
    in.startYear = 2026;
    in.stepMinutes = 25;
    in.departures = 12; // 20:00 on 31 December to 00:35 on 1 January
    DepartureSweep sweep(laid, in, settings, streams, store);
    sweep.runAll();
    ASSERT_EQ(sweep.results().size(), 12u);
    EXPECT_EQ(sweep.results()[11].departureDay, 1);
    EXPECT_EQ(sweep.results()[11].departureYear, 2027);
    EXPECT_EQ(sweep.results()[11].departureHours, DepartureHours(0, 35));
    // A sweep leaves no computed track behind and puts the tides back for its first day.
    EXPECT_EQ(store.CogPoints.size(), 1u);
    EXPECT_EQ(store.CogStepStreams.size(), 1u);
    EXPECT_EQ(streams.restoredDay, 365);
    EXPECT_EQ(streams.restoredHours, 20.0f);
    expectSameAsSinglePassages(laid, sweep, streams, settings);
}

// Water distance: each leg's time at that leg's own speed, not the whole time at the last
// leg's speed.
TEST(DepartureSweep, WaterDistanceSumsTheLegsAtTheirOwnSpeeds)
{
    const auto laid = route({{50.5f, -1.0f, 4}, {50.6f, -1.0f, 4}, {50.7f, -1.0f, 6}, {50.8f, -1.0f, 6}});
    FakeStreams still(test::noStream());
    PassageSettings settings;
    PassageService store;
    DepartureSweep sweep(laid, SlotDepartures(6, 6, 100, 2026), settings, still, store);
    sweep.runAll();
    const SweepDeparture& d = sweep.results().front();
    // Two 6 nm legs at 4 kn and one at 6 kn: 1.5 h + 1.5 h + 1 h, 18 nm through the water
    // (not 4 h at the last leg's 6 kn, 24 nm).
    EXPECT_NEAR(d.passageHours, 4.0, 0.01);
    EXPECT_NEAR(d.waterDistance, 18.0, 0.05);
    EXPECT_NEAR(d.effectiveSpeed, 18.0 / 4.0, 0.03);
    EXPECT_TRUE(DepartureResultLine(d).startsWith(QStringLiteral("06:00\t10:00\t04Hrs 00Min \t4.50kt.\t\t")))
        << DepartureResultLine(d).toStdString();
    EXPECT_TRUE(DepartureResultLine(d).endsWith(QStringLiteral("nm.\t\t18.0nm.")));
}

// On the second day a foul stream stronger than the boat sets in: those departures are not
// made, and although their figures are shorter they are never the quickest.
TEST(DepartureSweep, DeparturesNotMadeAreLeftOutOfTheQuickest)
{
    const auto laid = route({{50.5f, -1.0f, 5}, {50.5f + 10.0f / 60.0f, -1.0f, 5}});
    FakeStreams streams([](float, float, float, int16_t day, int16_t, float& rate, float& direction) {
        rate = day == 100 ? 2.0f : 6.0f;
        direction = 180;
    });
    PassageSettings settings;
    PassageService store;
    DepartureSweepInput in;
    in.startHours = 12;
    in.startDay = 100;
    in.stepMinutes = 60;
    in.departures = 25;
    DepartureSweep sweep(laid, in, settings, streams, store);
    sweep.runAll();
    const auto quickest = sweep.quickestIndex();
    ASSERT_TRUE(quickest);
    const SweepDeparture& best = sweep.results()[size_t(*quickest)];
    EXPECT_TRUE(best.achieved);
    bool shorterButNotMade = false;
    for (const SweepDeparture& d : sweep.results()) {
        if (d.achieved) {
            EXPECT_GE(d.passageHours, best.passageHours);
        } else {
            EXPECT_EQ(d.firstLegNotAchieved, 1);
            EXPECT_TRUE(DepartureResultLine(d).endsWith(QStringLiteral("\t\t* leg 1 not achieved")));
            shorterButNotMade = shorterButNotMade || d.passageHours < best.passageHours;
        }
    }
    EXPECT_TRUE(shorterButNotMade);
    EXPECT_FALSE(sweep.results().back().achieved);
    EXPECT_TRUE(sweep.results().front().achieved);
    // Equal times: the earliest departure is the quickest.
    EXPECT_EQ(*quickest, 0);
}

TEST(DepartureSweep, SlicesGiveTheSameAsOneRun)
{
    const auto laid = route({{50.5f, -1.0f, 5}, {50.6f, -0.9f, 5}, {50.6f, -0.7f, 5}});
    FakeStreams a(test::turningStream(1.8f, 200, 12.42f)), b(test::turningStream(1.8f, 200, 12.42f));
    PassageSettings settings;
    PassageService s1, s2;
    DepartureSweepInput in;
    in.startHours = 3;
    in.stepMinutes = 10;
    in.departures = 23;
    DepartureSweep whole(laid, in, settings, a, s1), sliced(laid, in, settings, b, s2);
    whole.runAll();
    std::vector<int> percents;
    while (sliced.step(5))
        percents.push_back(sliced.percent());
    EXPECT_EQ(sliced.percent(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    ASSERT_EQ(whole.results().size(), sliced.results().size());
    for (size_t k = 0; k < whole.results().size(); ++k) {
        EXPECT_EQ(whole.results()[k].passageHours, sliced.results()[k].passageHours);
        EXPECT_EQ(whole.results()[k].groundDistance, sliced.results()[k].groundDistance);
    }
    // Further steps do nothing.
    EXPECT_FALSE(sliced.step(5));
    EXPECT_EQ(sliced.results().size(), 23u);
}

TEST(DepartureSweep, SlotHoursStartOnTheWorkingDay)
{
    const auto slot = SlotDepartures(18, 23, 200, 2026);
    ASSERT_EQ(slot.size(), 6u);
    EXPECT_EQ(slot.front().hours, 18.0f);
    EXPECT_EQ(slot.back().hours, 23.0f);
    for (const auto& d : slot)
        EXPECT_EQ(d.day, 200);
    EXPECT_EQ(SlotDepartures(0, 23, 1, 2026).size(), 24u);
}

// The sample sea area through the program's own stream service: the sample route swept across
// a day, compared with route calculations departing at the same moments, and the reference
// ports' tides put back after a leg that ran past midnight.
class SampleAreaPassage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_old = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        const QString area = folders.app() + QStringLiteral("/TS/Sample Chart.l25");
        std::vector<int16_t> ports;
        ASSERT_TRUE(findRefPortNumbers(area, ports));
        RefPortNumbers = ports;
        DiamondTableLoad load = loadDiamondTable(area);
        ASSERT_TRUE(load.ok);
        Diamond = std::move(load.diamonds);
        DiamondTableChanged();
        ResetStreamService();
        ProgramDayOfYear = 100;
        ProgramYear = 2026;
        ASSERT_TRUE(InitialiseTides(100, 2026));
        FillPortTideSummaries(-1, 0);
        const GpxReadResult read = readRouteFile(QStringLiteral(CORVANE_SOURCE_DIR) + QStringLiteral("/data/Routes/Sample Route.gpx"));
        ASSERT_EQ(read.points.size(), 11u);
        config.BoatSpeed = 5;
        routes.SetCurrentRoute(read.points);
    }
    void TearDown() override
    {
        setMessageHandler(m_old);
        Diamond.assign(1, DiamondRecord{});
        DiamondTableChanged();
        RefPortNumbers.clear();
        ResetStreamService();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }

    test::TempFolders folders{true};
    QStringList messages;
    MessageHandler m_old;
    ConfigRecord config;
    WindConfigRecord wind;
    RouteService routes{config, wind};
    ProgramPassageStreams streams;
    PassageSettings settings;
};

TEST_F(SampleAreaPassage, SweepMatchesRouteCalculations)
{
    PassageService store;
    DepartureSweepInput in;
    in.startHours = 1;
    in.startDay = 100;
    in.stepMinutes = 185;
    in.departures = 8;
    DepartureSweep sweep(routes.CurrentRoute, in, settings, streams, store);
    sweep.runAll();
    for (const SweepDeparture& d : sweep.results())
        ASSERT_TRUE(d.achieved) << d.departureHours;
    expectSameAsSinglePassages(routes.CurrentRoute, sweep, streams, settings);
    // Crossing the strait at 5 kn takes between two and a half and six hours.
    for (const SweepDeparture& d : sweep.results()) {
        EXPECT_GT(d.passageHours, 2.5f);
        EXPECT_LT(d.passageHours, 6.0f);
    }
}

// The kept tide moments give the stream service's own answers, bit for bit, for every
// position and minute; far from every diamond the answer is "NONE".
TEST_F(SampleAreaPassage, KeptMomentsGiveTheStreamServicesAnswers)
{
    ProgramPassageStreams direct(false);
    struct Place {
        float lat, lon;
    };
    const Place places[] = {{51.0f, 1.5f}, {51.05f, 1.88f}, {50.83f, 0.85f}, {51.1f, 1.34f}, {48.0f, -5.0f}};
    int compared = 0;
    for (int16_t day : {int16_t(100), int16_t(101), int16_t(365)}) {
        for (float h = 0; h < 24; h += 0.37f) {
            for (const Place& p : places) {
                float r1 = -1, d1 = -1, r2 = -2, d2 = -2;
                QString l1, l2;
                const bool f1 = streams.streamAt(p.lat, p.lon, h, day, 2026, r1, d1, &l1);
                const bool f2 = direct.streamAt(p.lat, p.lon, h, day, 2026, r2, d2, &l2);
                ASSERT_EQ(f1, f2) << day << " " << h << " " << p.lat;
                EXPECT_EQ(r1, r2) << day << " " << h << " " << p.lat;
                EXPECT_EQ(d1, d2) << day << " " << h << " " << p.lat;
                EXPECT_EQ(l1, l2);
                if (p.lat == 48.0f) {
                    EXPECT_EQ(l1, QStringLiteral("NONE"));
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 900);
    // A sweep over midnight through either gives the same figures.
    DepartureSweepInput in;
    in.startHours = 21;
    in.startDay = 100;
    in.stepMinutes = 35;
    in.departures = 6;
    PassageService s1, s2;
    DepartureSweep a(routes.CurrentRoute, in, settings, streams, s1), b(routes.CurrentRoute, in, settings, direct, s2);
    a.runAll();
    b.runAll();
    for (size_t k = 0; k < a.results().size(); ++k) {
        EXPECT_EQ(a.results()[k].passageHours, b.results()[k].passageHours) << k;
        EXPECT_EQ(a.results()[k].groundDistance, b.results()[k].groundDistance) << k;
        EXPECT_EQ(a.results()[k].achieved, b.results()[k].achieved) << k;
    }
    EXPECT_EQ(a.results().back().arrivalDay, 101);
}

TEST_F(SampleAreaPassage, TidesPutBackAfterALegPastMidnight)
{
    FillPortTideSummaries(-1, 23.75f);
    const std::vector<PortTideSummary> atStart = PortTideSummaries;
    PassageService store;
    RouteLeg current;
    const RouteLeg& a = routes.point(1);
    const RouteLeg& b = routes.point(3);
    const LegCourseResult r = CalculateLegCourseToSteer(a.Lat, a.Lon, b.Lat, b.Lon, 5, 23.75f, 100, 2026, settings,
                                                        streams, store, current);
    ASSERT_TRUE(r.achieved);
    ASSERT_EQ(store.LegSteps.back().DayOfYear, 101);
    EXPECT_EQ(RefTidesDayOfYear, 100);
    EXPECT_EQ(RefTidesYear, 2026);
    ASSERT_EQ(PortTideSummaries.size(), atStart.size());
    for (size_t j = 1; j < atStart.size(); ++j) {
        EXPECT_EQ(PortTideSummaries[j].HWTimeText, atStart[j].HWTimeText);
        EXPECT_EQ(PortTideSummaries[j].HourSlot, atStart[j].HourSlot);
        EXPECT_EQ(PortTideSummaries[j].SlotMinutes, atStart[j].SlotMinutes);
        EXPECT_EQ(PortTideSummaries[j].EventCount, atStart[j].EventCount);
    }
}

} // namespace
} // namespace corvane
