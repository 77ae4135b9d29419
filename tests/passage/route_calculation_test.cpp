// The route calculation over made-up streams: the checks before it, the magnetic course, the
// result text against a kept copy, the route points it writes and the store it fills.
#include "fake_streams.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "passage/route_calculation.h"
#include "routes/route_service.h"
#include "support/golden_text.h"
#include "support/test_support.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using test::FakeStreams;

TEST(RouteCalculation, DepartureTimeText)
{
    const QString noColon = QStringLiteral("Please enter a valid time i.e. 12:35");
    const QString invalid = QStringLiteral("Please enter a valid time");
    struct Case {
        const char* text;
        bool ok;
        float hours;
        bool beep;
        QString message;
    };
    const Case cases[] = {
        {"12:35", true, float(12 + 35.0 / 60.0), false, {}},
        {" 9:05 ", true, float(9 + 5.0 / 60.0), false, {}},
        {"00:00", true, 0, false, {}},
        {"23:59", true, float(23 + 59.0 / 60.0), false, {}},
        {"9:5", false, 0, false, noColon},
        {"1235", false, 0, false, noColon},
        {"", false, 0, false, noColon},
        {"24:00", false, 0, true, invalid},
        {"12:60", false, 0, true, invalid},
        {"-1:30", false, 0, true, invalid},
    };
    for (const Case& c : cases) {
        const DepartureTimeParse p = ParseDepartureTime(QString::fromLatin1(c.text));
        EXPECT_EQ(p.ok, c.ok) << c.text;
        EXPECT_EQ(p.beep, c.beep) << c.text;
        EXPECT_EQ(p.message, c.message) << c.text;
        if (c.ok) {
            EXPECT_EQ(p.hours, c.hours) << c.text;
        }
    }
}

std::vector<RouteLeg> routeOfSpeeds(std::initializer_list<float> speeds)
{
    std::vector<RouteLeg> route(1);
    for (float s : speeds) {
        RouteLeg p;
        p.BoatSpeed = s;
        route.push_back(p);
    }
    return route;
}

TEST(RouteCalculation, LegSpeedsAreRefusedOrQuestioned)
{
    const QString crlf = QStringLiteral("\r\n");
    // A refusal ends the list; slow legs before it are questions.
    auto f = CheckLegSpeeds(routeOfSpeeds({5, 0.8f, 0.5f, 5, 5}));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_FALSE(f[0].refused);
    EXPECT_EQ(f[0].point, 2);
    EXPECT_EQ(f[0].message, QStringLiteral("Boat speed very low between waypoints 2 and 3") + crlf
                                + QStringLiteral("Do you wish to continue?") + crlf
                                + QStringLiteral("(This may cause problems)"));
    EXPECT_TRUE(f[1].refused);
    EXPECT_EQ(f[1].message, QStringLiteral("Boat speed below 0.5kn between waypoints 3 and 4") + crlf
                                + QStringLiteral("Cannot continue - please correct."));
    EXPECT_TRUE(CheckLegSpeeds(routeOfSpeeds({1.0f, 5, 5})).empty());
    EXPECT_EQ(CheckLegSpeeds(routeOfSpeeds({0.75f, 5})).size(), 1u);
    // Every point is checked, the last included.
    f = CheckLegSpeeds(routeOfSpeeds({5, 5, 0.3f}));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0].refused);
    EXPECT_EQ(f[0].point, 3);
    EXPECT_EQ(f[0].message, QStringLiteral("Boat speed below 0.5kn between waypoints 3 and 4") + crlf
                                + QStringLiteral("Cannot continue - please correct."));
    EXPECT_FALSE(CheckLegSpeeds(routeOfSpeeds({5, 5, 0.8f})).front().refused);
    f = CheckLegSpeeds(routeOfSpeeds({5, 0, 5}));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0].refused);
    EXPECT_EQ(f[0].point, 2);
    EXPECT_TRUE(CheckLegSpeeds(routeOfSpeeds({std::nanf(""), 5})).front().refused);
}

TEST(RouteCalculation, MagneticCourseWithVariationAndLeeway)
{
    struct Case {
        float trueCourse, variation;
        bool leeway;
        float amount;
        int16_t tack;
        float magnetic;
    };
    const Case cases[] = {
        {359, -2, false, 0, 0, 1}, {1, 3, false, 0, 0, 358}, {0, -2, false, 0, 0, 2},
        {100, 0, true, 5, 1, 95},  {100, 0, true, 5, 2, 105}, {100, 0, true, 5, 0, 100},
        {2, 0, true, 5, 1, 357},   {100, 0, false, 5, 1, 100}, {358, -2, false, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MagneticCourse(c.trueCourse, c.variation, c.leeway, c.amount, c.tack), c.magnetic)
            << c.trueCourse << " " << c.variation << " " << c.tack;
}

class RouteCalc : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        config.BoatSpeed = 5;
    }
    void TearDown() override { QLocale::setDefault(m_locale); }

    struct P {
        const char* name;
        float lat, lon;
    };
    void lay(std::initializer_list<P> points)
    {
        PointList list;
        for (const P& p : points) {
            GpxPoint g;
            g.Name = QString::fromLatin1(p.name);
            g.Lat = p.lat;
            g.Lon = p.lon;
            g.Kind = GpxPointKind::Rtept;
            list.push_back(g);
        }
        routes.SetCurrentRoute(list);
    }
    RouteCalculationOutcome calculate(FakeStreams& streams, float hours, int16_t day = 100, int16_t year = 2026,
                                      bool leeway = false, const QString& leewayText = {})
    {
        RouteCalculationInput in;
        in.departureHours = hours;
        in.dayOfYear = day;
        in.year = year;
        in.useLeeway = leeway;
        in.leewayText = leewayText;
        in.progress = [this](int p) { progress.push_back(p); };
        return CalculateRoute(routes, store, streams, settings, in);
    }

    ConfigRecord config;
    WindConfigRecord wind;
    RouteService routes{config, wind};
    PassageService store;
    PassageSettings settings;
    std::vector<int> progress;

private:
    QLocale m_locale;
};

QByteArray joined(const std::vector<QString>& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + '\n';
    return out;
}

// A two-leg passage north then east out of the Solent approaches through a uniform north-east
// stream, departing late in the evening so the second leg starts after midnight. The result
// lines and the route list are kept in tests/data/passage/route_calculation_uniform.txt
// (rewrite with CORVANE_UPDATE_GOLDEN=1 after a deliberate change of the calculation).
TEST_F(RouteCalc, ResultTextAsKept)
{
    lay({{"Nab Tower", 50.5f, -0.95f}, {"North Mark", 50.7f, -0.95f}, {"East Cardinal", 50.7f, -0.75f}});
    FakeStreams streams(test::uniformStream(1.5f, 45), QStringLiteral("2, 4"));
    streams.ports = {{QStringLiteral("PORTSMOUTH"), {QStringLiteral("04:12\t4.6"), QStringLiteral("09:48\t0.9")}}};
    const RouteCalculationOutcome out = calculate(streams, 22.5f);
    ASSERT_TRUE(out.ran);
    QByteArray text = "# ResultLines\n" + joined(store.ResultLines) + "# route list: " + out.routeListText.toUtf8()
        + "\n" + joined(out.routeListLines) + "# caption\n" + store.RouteCaptionText.toUtf8() + '\n';
    const QString golden = test::testDataFolder() + QStringLiteral("/passage/route_calculation_uniform.txt");
    if (qEnvironmentVariableIsSet("CORVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(test::writeFile(golden, text));
    }
    test::expectSameLines(QString::fromUtf8(text), QString::fromUtf8(test::readFile(golden)), golden);

    EXPECT_TRUE(out.notAchievedLegs.empty());
    EXPECT_FALSE(out.leewayMissing);
    EXPECT_EQ(store.ResultsKind, ResultsRouteCourse);
    EXPECT_EQ(store.RouteCalcRunning, 1);
    EXPECT_EQ(streams.workingDateRestores, 1);   // the tides of the working date once, at the end
    // Leg 2 departs when leg 1 arrives, on the next day.
    ASSERT_EQ(out.legs.size(), 2u);
    EXPECT_EQ(out.legs[1].startHours, out.legs[0].arrivalHours);
    EXPECT_EQ(out.legs[1].startDay, 101);
    EXPECT_LT(out.legs[1].startHours, 2.0f);
    const int k1 = out.legs[0].result.closestIndex;
    EXPECT_EQ(store.CogPoints[size_t(k1) + 1].DayOfYear, 101);
    EXPECT_FLOAT_EQ(out.passageHours, out.legs[0].result.legTime + out.legs[1].result.legTime);
    // The route points carry the leg results.
    EXPECT_EQ(routes.point(1).LegTime, out.legs[0].result.legTime);
    EXPECT_EQ(routes.point(1).CourseToSteer, out.legs[0].magneticCourse);
    EXPECT_EQ(routes.point(2).DriftCount, out.legs[1].result.closestIndex);
    // Progress stays within 0..100 and ends at 100.
    for (int p : progress)
        EXPECT_TRUE(p >= 0 && p <= 100) << p;
    EXPECT_EQ(progress.back(), 100);
}

// The computed track after a route calculation: leg after leg, each from its start to its
// closest approach, a join holding the later leg's start at its start time; the stream of
// every step beside it.
TEST_F(RouteCalc, ComputedTrackJoinsTheLegs)
{
    lay({{"A", 50.5f, -1.0f}, {"B", 50.6f, -0.9f}, {"C", 50.6f, -0.7f}, {"D", 50.45f, -0.7f}});
    FakeStreams streams(test::turningStream(2, 10, 12.4f));
    const RouteCalculationOutcome out = calculate(streams, 8.25f);
    ASSERT_EQ(out.legs.size(), 3u);
    size_t sum = 0;
    std::vector<size_t> joins;
    for (const RouteLegOutcome& leg : out.legs) {
        EXPECT_TRUE(leg.result.achieved);
        sum += size_t(leg.result.closestIndex);
        joins.push_back(sum);
    }
    ASSERT_EQ(store.CogPoints.size(), sum + 1);
    ASSERT_EQ(store.CogStepStreams.size(), sum + 1);
    EXPECT_EQ(store.CogPoints[0], (CogPoint{50.5f, -1.0f, 8.25f, 100, 2026}));
    EXPECT_EQ(store.CogStepStreams[0], StepStreamInfo{});
    for (size_t leg = 0; leg + 1 < joins.size(); ++leg) {
        const RouteLegOutcome& next = out.legs[leg + 1];
        EXPECT_EQ(store.CogPoints[joins[leg]],
                  (CogPoint{next.startLat, next.startLon, next.startHours, next.startDay, next.startYear}));
    }
    for (size_t k = 1; k < store.CogPoints.size(); ++k) {
        if (std::find(joins.begin(), joins.end(), k) == joins.end()) {
            EXPECT_EQ(store.CogStepStreams[k].Hours, store.CogPoints[k].Hours) << k;
        }
    }
    // The last leg's drift track is its last pass's drift.
    const RouteLeg& last = routes.point(3);
    for (int j = 0; j <= last.DriftCount; ++j) {
        EXPECT_EQ(last.DriftTrack[size_t(j)].lat, store.DriftPoints[size_t(j)].Lat);
        EXPECT_EQ(last.DriftTrack[size_t(j)].lon, store.DriftPoints[size_t(j)].Lon);
    }
}

TEST_F(RouteCalc, ZeroLengthLeg)
{
    lay({{"A", 50.5f, -1.0f}, {"A again", 50.5f, -1.0f}, {"B", 50.6f, -1.0f}});
    FakeStreams streams(test::uniformStream(1, 90));
    const RouteCalculationOutcome out = calculate(streams, 10);
    ASSERT_EQ(out.legs.size(), 2u);
    EXPECT_TRUE(out.legs[0].result.zeroLength);
    EXPECT_TRUE(out.notAchievedLegs.empty());
    EXPECT_EQ(store.ResultLines[8], QStringLiteral("Steer 002°M\t Time taken=00Hrs 00Min  at 5 kt."));
    EXPECT_EQ(store.ResultLines[13], QStringLiteral("Speed Over Ground = 5.0kt. Water Track Distance 0.0nm."));
    EXPECT_EQ(routes.point(1).DriftCount, 0);
    EXPECT_EQ(routes.point(1).DriftTrack[0], (RouteTrackPoint{50.5f, -1.0f}));
    EXPECT_EQ(out.legs[1].startHours, 10.0f);
}

// A stream that holds the boat back past halfway: the leg ends at its closest approach, the
// route point moves there, the next leg starts from it, and the text says so.
TEST_F(RouteCalc, LegNotAchievedMovesTheRoutePoint)
{
    lay({{"A", 50.5f, -1.0f}, {"B", 50.7f, -1.0f}, {"C", 50.7f, -0.8f}});
    const float barrier = 50.5f + 5.1f / 60.0f;
    // Only along leg 1: leg 2 runs east out of it.
    FakeStreams streams([barrier](float lat, float lon, float, int16_t, int16_t, float& rate, float& direction) {
        rate = lat > barrier && lon < -0.99f ? 6.0f : 0.0f;
        direction = 180;
    });
    const RouteCalculationOutcome out = calculate(streams, 10);
    ASSERT_EQ(out.notAchievedLegs, std::vector<int>{1});
    EXPECT_TRUE(out.legs[0].result.stepCapReached);
    const QString crlf = QStringLiteral("\r\n");
    const float cpa = out.legs[0].result.closestDistance;
    EXPECT_NEAR(cpa, 6.5, 0.5);
    EXPECT_TRUE(out.notAchievedMessages[0].startsWith(QStringLiteral("Unable to achieve leg 1 destination.") + crlf
                                                      + QStringLiteral("CPA = %1nm").arg(double(cpa), 0, 'f', 2)));
    EXPECT_TRUE(out.notAchievedMessages[0].endsWith(QStringLiteral("modify waypoints, departure time or boat speed.)")));
    EXPECT_EQ(store.ResultLines[1],
              QStringLiteral("* WARNING * Unable to achieve destination waypoint, examine results before use * WARNING * "));
    // Point 2 is now where leg 1 came closest, where the stream held the boat.
    const RouteLeg& b = routes.point(2);
    EXPECT_NEAR(b.Lat, barrier, 0.5 / 60.0);
    EXPECT_NEAR(b.Lat, 50.7f - cpa / 60.0f, 1e-4);
    EXPECT_EQ(routes.point(1).NextLat, b.Lat);
    EXPECT_EQ(out.legs[1].startLat, b.Lat);
    // The text still names the destination as laid.
    EXPECT_EQ(store.ResultLines[10], QStringLiteral("To \t50.42.00N , 001.00.00W   B"));
    EXPECT_TRUE(store.ResultLines[12].startsWith(QStringLiteral("Range and bearing between waypoints : 12.0nm @ 000")));
}

TEST_F(RouteCalc, LeewayAndHistory)
{
    lay({{"A", 50.5f, -1.0f}, {"B", 50.6f, -0.9f}});
    routes.point(1).Tack = 1;
    FakeStreams streams(test::noStream());
    store.CalcLeeway = 3;
    RouteCalculationOutcome out = calculate(streams, 10, 100, 2026, true, QString());
    EXPECT_TRUE(out.leewayMissing);
    EXPECT_EQ(store.CalcLeeway, 3); // the last leeway stays
    EXPECT_EQ(store.CalcUseLeeway, 1);
    out = calculate(streams, 11, 100, 2026, true, QStringLiteral("5"));
    EXPECT_FALSE(out.leewayMissing);
    EXPECT_EQ(store.CalcLeeway, 5);
    EXPECT_FLOAT_EQ(routes.point(1).CourseToSteer,
                    MagneticCourse(out.legs[0].result.courseToSteer, -2, true, 5, 1));
    EXPECT_EQ(store.ResultLines[6], QStringLiteral("(Leeway of 5° and a variation of 2W applied to all legs)"));
    // Two calculations: five history lines each after the empty first one; the second
    // calculation's text and track replace the first's.
    ASSERT_EQ(store.CalculationHistory.size(), 11u);
    EXPECT_EQ(store.CalculationHistory[7], QStringLiteral("Departing 11:00, Passage time = ") + HoursToDurationText(out.passageHours));
    EXPECT_EQ(store.ResultLines[3], store.CalculationHistory[7]);
    EXPECT_EQ(store.CogPoints[0].Hours, 11.0f);
}

TEST_F(RouteCalc, ProgressStaysInRangeOnLongRoutes)
{
    PointList list;
    for (int i = 0; i < 150; ++i) {
        GpxPoint g;
        g.Name = QStringLiteral("P%1").arg(i);
        g.Lat = 50.0f + 0.01f * float(i);
        g.Lon = -1.0f;
        list.push_back(g);
    }
    routes.SetCurrentRoute(list);
    FakeStreams streams(test::noStream());
    const RouteCalculationOutcome out = calculate(streams, 6);
    EXPECT_EQ(out.legs.size(), 149u);
    ASSERT_FALSE(progress.empty());
    for (int p : progress)
        EXPECT_TRUE(p >= 0 && p <= 100) << p;
}

TEST_F(RouteCalc, RouteWithoutALegChangesNothing)
{
    lay({{"Only", 50.5f, -1.0f}});
    FakeStreams streams(test::noStream());
    store.ResultLines = {QStringLiteral("kept")};
    const RouteCalculationOutcome out = calculate(streams, 6);
    EXPECT_FALSE(out.ran);
    EXPECT_EQ(store.ResultLines, std::vector<QString>{QStringLiteral("kept")});
    EXPECT_EQ(store.CalculationHistory.size(), 1u);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// In still water the passage arrives at each point when the route's own arrival times say: both
// sail a leg at the boat speed of the point it starts from. The legs run at different speeds,
// so a rule taking the speed of the point reached fails here.
TEST_F(RouteCalc, ThePassageArrivesWhenTheRouteSaysInStillWater)
{
    lay({{"A", 50.5f, -1.0f}, {"B", 50.65f, -1.0f}, {"C", 50.65f, -0.8f}, {"D", 50.55f, -0.8f}});
    routes.point(1).BoatSpeed = 4.5f;
    routes.point(2).BoatSpeed = 7.25f;
    routes.point(3).BoatSpeed = 3.0f;
    routes.point(4).BoatSpeed = 6.0f;
    FakeStreams streams(test::noStream());
    const RouteCalculationOutcome out = calculate(streams, 21.25f, 365, 2026);
    ASSERT_EQ(out.legs.size(), 3u);
    const auto arrivals = RouteArrivalTimes(routes.CurrentRoute, {365, 2026, 21.25f});
    for (size_t i = 0; i < out.legs.size(); ++i) {
        const std::optional<RouteWorkingTime>& at = arrivals[i + 1];
        ASSERT_TRUE(at) << i;
        EXPECT_EQ(out.legs[i].arrivalDay, at->dayOfYear) << "leg " << i + 1;
        EXPECT_EQ(out.legs[i].arrivalYear, at->year) << "leg " << i + 1;
        // Within a step of the calculation's clock (5 minutes) the simulated arrival is the
        // still-water one.
        EXPECT_NEAR(out.legs[i].arrivalHours, at->hours, 0.02) << "leg " << i + 1;
    }
    EXPECT_EQ(out.legs[2].arrivalYear, 2027);
}

// The arrival time a passage gives, read as a figure and as its line, against the leg worked by
// hand in plane sailing (leg_simulation_test.cpp, LegTimeEndingOffTheLineAsWorkedByHand): 11 nm
// due north at 5 kn through a 3 kn stream setting east, in half-hour steps, takes 2.6396 h; leaving
// at 10:00 the boat arrives at 12.6396 h, 12:38. Within 0.005 h of the hand's figure.
TEST_F(RouteCalc, TheArrivalTimeIsTheLegWorkedByHand)
{
    lay({{"Start", 50.5f, -1.5f}, {"North", 50.5f + 11.0f / 60.0f, -1.5f}});
    settings.CalcInterval = 30;
    FakeStreams streams(test::uniformStream(3, 90));
    const RouteCalculationOutcome out = calculate(streams, 10);
    ASSERT_EQ(out.legs.size(), 1u);
    EXPECT_NEAR(out.legs[0].result.legTime, 2.6396, 0.005);
    EXPECT_NEAR(out.legs[0].arrivalHours, 12.6396, 0.005);
    EXPECT_EQ(out.legs[0].arrivalDay, 100);
    EXPECT_NEAR(out.passageHours, 2.6396, 0.005);
    EXPECT_NEAR(routes.point(1).LegTime, 2.6396, 0.005);
    const auto line = [&](const QString& start) {
        for (const QString& l : store.ResultLines)
            if (l.startsWith(start))
                return l.toStdString();
        return std::string("<no line starting ") + start.toStdString() + ">";
    };
    EXPECT_EQ(line(QStringLiteral("Starting at")), "Starting at 10:00 arriving at 12:38");
    EXPECT_EQ(line(QStringLiteral("Departing")), "Departing 10:00, Passage time = 02Hrs 38Min ");
}

// Legs measured and sailed the short way round, across the 180th meridian as anywhere else.
TEST_F(RouteCalc, LegsAcrossTheDateLineAreSailedTheShortWay)
{
    struct Case { const char* what; float lat1, lon1, lat2, lon2; double range, bearing; };
    const double c511 = 60 * std::cos(51.1 * Pi / 180);
    const Case cases[] = {
        {"east across 180", 51.1f, 179.9f, 51.1f, -179.9f, 0.2 * c511, 90},
        {"west across 180", 51.1f, -179.85f, 51.1f, 179.9f, 0.25 * c511, 270},
        {"ordinary leg north-east", 50.5f, -1.0f, 50.6f, -0.85f, std::hypot(6.0, 0.15 * 60 * std::cos(50.55 * Pi / 180)),
         std::atan2(0.15 * 60 * std::cos(50.55 * Pi / 180), 6.0) * 180 / Pi},
        {"across Greenwich", 50.5f, -0.1f, 50.5f, 0.15f, 0.25 * 60 * std::cos(50.5 * Pi / 180), 90},
    };
    for (const Case& c : cases) {
        PointList list;
        for (auto [lat, lon, name] : {std::tuple{c.lat1, c.lon1, "From"}, std::tuple{c.lat2, c.lon2, "To"}}) {
            GpxPoint g;
            g.Name = QString::fromLatin1(name);
            g.Lat = lat;
            g.Lon = lon;
            g.Kind = GpxPointKind::Rtept;
            list.push_back(g);
        }
        routes.SetCurrentRoute(list);
        FakeStreams streams(test::noStream());
        const RouteCalculationOutcome out = calculate(streams, 9.5f);
        ASSERT_EQ(out.legs.size(), 1u) << c.what;
        EXPECT_NEAR(out.legs[0].range, c.range, 2e-3 * std::max(1.0, c.range)) << c.what;
        EXPECT_NEAR(out.legs[0].bearing, c.bearing, 0.1) << c.what;
        EXPECT_TRUE(out.notAchievedLegs.empty()) << c.what;
        EXPECT_NEAR(out.legs[0].result.legTime, c.range / 5.0, 0.02) << c.what;
        EXPECT_NEAR(routes.RouteDistance, c.range, 2e-3 * std::max(1.0, c.range)) << c.what;
        // Every position of the track is a longitude of -180..180, and the track ends near the
        // destination, not half the world away.
        for (const CogPoint& p : store.CogPoints)
            EXPECT_TRUE(p.Lon >= -180.0f && p.Lon <= 180.0f) << c.what << " " << p.Lon;
        float d = 0, b = 0;
        DistanceAndBearing(store.CogPoints.back().Lat, store.CogPoints.back().Lon, c.lat2, c.lon2, d, b);
        EXPECT_LT(d, 0.2f) << c.what;
    }
}

} // namespace
} // namespace corvane
