/*
 * Checks that a route stays one unbroken chain of points while it is laid, inserted into, dragged,
 * reversed, deleted from, imported and cleared. The service reads the fixture's settings and wind
 * records when it works, not when it is built, so a test changes them just before the call that
 * should use them. Points go in through the service and are read back from its public tables,
 * where expectConsistent compares links, winds and total distance together. A fake wind source
 * notes the times it is asked for, which makes the arrival times behind the look-ups visible.
 */
#include "support/gpx_points.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "routes/route_service.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Catches message texts for as long as the object lives. The handler captures this, so the object
// must stay where it was built, and the destructor puts the earlier handler back so that none is
// left pointing at a dead fixture.
struct Messages {
    QStringList shown;
    MessageHandler old;
    Messages() { old = setMessageHandler([this](const QString& t, const QString&) { shown << t; }); }
    ~Messages() { setMessageHandler(old); }
};

using test::pt;

// Expected ranges come from DistanceAndBearing itself, so the tests hold no mile figures of their
// own; the bearing has to be passed but is dropped.
float dist(float a, float b, float c, float d)
{
    float r = 0, br = 0;
    DistanceAndBearing(a, b, c, d, r, br);
    return r;
}

// Gives one fixed wind for any place and time. The outputs are filled even when found is false, so
// only the return value tells the caller of a miss.
struct FakeWind : RouteWindSource {
    // The year is not kept, so the hours are the fourth element, read below with std::get<3>.
    std::vector<std::tuple<float, float, int, float>> asked; // lat, lon, day, hours
    bool found = true;
    bool LookupGribWind(float lat, float lon, int16_t day, int16_t, float hours, float& speed, float& dir) override
    {
        asked.emplace_back(lat, lon, day, hours);
        speed = 12;
        dir = 200;
        return found;
    }
};

// Member order matters: the service is built from the two records, so they come first, and
// messages comes last so that its handler is gone before the service is destroyed.
struct RouteFixture : ::testing::Test {
    ConfigRecord config;
    WindConfigRecord wind;
    RouteService route{config, wind};
    Messages messages;
    void SetUp() override
    {
        config.BoatSpeed = 5;
        // -1 means yes here, as with StartSet; the wind file tests set 0 to have the wind source
        // asked instead.
        config.UseManualWind = -1;
        // The manual wind is held as the text of its boxes and read as a number when a point is
        // laid.
        wind.TrueWindSpeedText = QStringLiteral("5.0");
        wind.TrueWindDirectionText = QStringLiteral("290");
    }
    // Points laid this way have no name, and the default working time will do because the manual
    // wind needs no arrival time.
    void lay(std::initializer_list<std::pair<float, float>> points)
    {
        for (auto [lat, lon] : points)
            route.AddRoutePoint(lat, lon, std::nullopt, {});
    }
    // The invariants every operation keeps.
    void expectConsistent()
    {
        // The tables hold one element ahead of the first point, so n points sit at 1 to n.
        // Starting at k = 0 also checks that this element leads to point 1.
        const int n = route.pointCount();
        EXPECT_EQ(route.RoutePointCount, n);
        // The winds have the same extra element, which keeps RoutePointWinds[k] beside point(k).
        EXPECT_EQ(int(route.RoutePointWinds.size()), n + 1);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(route.CurrentRoute[k].NextLat, route.CurrentRoute[k + 1].Lat) << k;
            EXPECT_EQ(route.CurrentRoute[k].NextLon, route.CurrentRoute[k + 1].Lon) << k;
        }
        // The last point leads nowhere. On an empty route back() is the element ahead of the
        // points, so the tables must never become fully empty.
        EXPECT_EQ(route.CurrentRoute.back().NextLat, 0.0f);
        // The running total must equal one added up afresh from the legs, whatever operation came
        // before.
        EXPECT_FLOAT_EQ(route.RouteDistance, RouteTotalDistance(route.CurrentRoute));
        // Any change of the route makes drift results stale. Some tests set a count by hand first,
        // so that this line proves it was cleared.
        for (const RouteLeg& leg : route.CurrentRoute)
            EXPECT_EQ(leg.DriftCount, 0);
    }
    std::vector<float> lats() const
    {
        std::vector<float> out;
        for (int k = 1; k <= route.pointCount(); ++k)
            out.push_back(route.point(k).Lat);
        return out;
    }
};

} // namespace

// Speed and wind are not in the list handed in: each point takes 5 kn from the settings and 5 kn
// from 290 from the manual wind texts.
TEST_F(RouteFixture, SetCurrentRouteChainsThreePoints)
{
    route.SetCurrentRoute({pt(50.5f, -1.0f, "A"), pt(50.6f, -1.1f, "B"), pt(50.7f, -1.3f, "C")}, 0);
    ASSERT_EQ(route.pointCount(), 3);
    EXPECT_EQ(route.point(1).Name, "A");
    EXPECT_EQ(route.point(1).NextName, "B");
    EXPECT_EQ(route.point(2).NextName, "C");
    EXPECT_EQ(route.point(3).NextName, "");
    EXPECT_EQ(route.CurrentRoute[0].NextLat, 50.5f);
    // Three points make two legs; the element ahead of the first point adds no distance.
    EXPECT_FLOAT_EQ(route.RouteDistance, dist(50.5f, -1.0f, 50.6f, -1.1f) + dist(50.6f, -1.1f, 50.7f, -1.3f));
    EXPECT_EQ(route.LastPointLat, 50.7f);
    EXPECT_EQ(route.point(2).BoatSpeed, 5.0f);
    EXPECT_EQ(route.point(2).WindSpeed, 5.0f);
    EXPECT_EQ(route.point(2).WindDirection, 290.0f);
    EXPECT_GT(route.point(1).Bearing, 0.0f); // the leg's bearing is set with its next point
    expectConsistent();
}

TEST_F(RouteFixture, SetCurrentRouteFromIndexAndStartSet)
{
    // Two points (from index 1 of the list) make the one leg the leg laid.
    route.SetCurrentRoute({pt(1, 1, "skip"), pt(50.5f, -1.0f, "A"), pt(50.6f, -1.1f, "B")}, 1);
    // Three elements less the one skipped by index 1 leave A and B.
    EXPECT_EQ(route.pointCount(), 2);
    EXPECT_EQ(route.point(1).Name, "A");
    EXPECT_EQ(route.CurrentLeg.StartSet, -1);
    // Three points leave StartSet as it was (false after a clear).
    route.ClearRoute();
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1, "B"), pt(50.2f, -1, "C")});
    // The two-point route before had set -1, so without the clear this would still read -1.
    EXPECT_EQ(route.CurrentLeg.StartSet, 0);
}

TEST_F(RouteFixture, PlaceholderAndUnnamedElementsAreNeverPointsAtZeroZero)
{
    // An empty or bad file leaves one empty element: it must not become a point at 0N 0E.
    route.SetCurrentRoute(PointList(1));
    // Taken as a point, the empty element would also bring a leg of thousands of miles into the
    // distance.
    EXPECT_EQ(route.pointCount(), 0);
    EXPECT_EQ(route.RouteDistance, 0.0f);
    EXPECT_EQ(route.LastPointLat, 0.0f);
    route.SetCurrentRoute({pt(50, -1, "A"), GpxPoint{}});
    // The empty element is dropped after a real point too, so A stays the last point and has no
    // next.
    EXPECT_EQ(route.pointCount(), 1);
    expectConsistent();
}

// Letters and a null text both give 0, and the point is still laid.
TEST_F(RouteFixture, ManualWindTextThatIsNoNumberReadsZero)
{
    wind.TrueWindSpeedText = QStringLiteral("ab");
    wind.TrueWindDirectionText = QString();
    route.SetCurrentRoute({pt(50, -1, "A")});
    EXPECT_EQ(route.point(1).WindSpeed, 0.0f);
    EXPECT_EQ(route.point(1).WindDirection, 0.0f);
}

TEST_F(RouteFixture, AddRoutePointFirstAndSecond)
{
    // The first member of the result tells the caller whether this point started the route.
    auto r1 = route.AddRoutePoint(50.5f, -1.0f, std::nullopt, {});
    EXPECT_TRUE(r1.first);
    EXPECT_EQ(route.CurrentLeg.StartSet, -1);
    EXPECT_EQ(route.LastPointLat, 50.5f);
    auto r2 = route.AddRoutePoint(50.7f, -1.0f, std::nullopt, {});
    EXPECT_FALSE(r2.first);
    EXPECT_FLOAT_EQ(route.RouteDistance, dist(50.5f, -1.0f, 50.7f, -1.0f));
    // CurrentLeg spans the two newest points, from 50.5 to 50.7 here.
    EXPECT_EQ(route.CurrentLeg.Lat, 50.5f);
    EXPECT_EQ(route.CurrentLeg.NextLat, 50.7f);
    EXPECT_EQ(route.point(2).Name, "");
    EXPECT_EQ(route.RoutePointWinds[2], (RoutePointWind{5, 290}));
    expectConsistent();
}

TEST_F(RouteFixture, AddRoutePointTakesTheSnappedWaypoint)
{
    route.AddRoutePoint(50.5f, -1.0f, std::nullopt, {});
    // The snapped waypoint's position replaces the clicked one, so nothing of 1N 1E may remain.
    route.AddRoutePoint(1, 1, SnappedWaypoint{50.6f, -1.2f, "Nab Tower"}, {});
    EXPECT_EQ(route.point(2).Name, "Nab Tower");
    EXPECT_EQ(route.point(2).Lat, 50.6f);
    // The link from the point before must use the snapped position as well.
    EXPECT_EQ(route.point(1).NextLon, -1.2f);
}

TEST_F(RouteFixture, MoreThanAHundredPointsGrowTheTables)
{
    // Latitudes run from 50.00 to 51.49, one point for each hundredth of a degree.
    for (int i = 0; i < 150; ++i)
        route.AddRoutePoint(50 + i * 0.01f, -1.0f, std::nullopt, {});
    EXPECT_EQ(route.pointCount(), 150);
    EXPECT_EQ(route.RoutePointWinds.size(), 151u);
    EXPECT_EQ(route.point(150).WindSpeed, 5.0f);
    expectConsistent();
}

TEST_F(RouteFixture, GribWindLooksUpAtArrivalAndWarnsOnce)
{
    config.UseManualWind = 0;
    FakeWind fake;
    // The service is given an address, so the fake must outlive every look-up made through it.
    route.setWindSource(&fake);
    // Day of the year, year and clock hours: day 100 of 2026 at 10:00.
    const RouteWorkingTime t{100, 2026, 10.0f};
    route.AddRoutePoint(50.0f, -1.0f, std::nullopt, t);
    route.AddRoutePoint(50.5f, -1.0f, std::nullopt, t); // 30 nm at 5 kn: 6 hours later
    // Laying a point asks for that point alone; the earlier ones are not looked up again.
    ASSERT_EQ(fake.asked.size(), 2u);
    EXPECT_FLOAT_EQ(std::get<3>(fake.asked[0]), 10.0f);
    EXPECT_NEAR(std::get<3>(fake.asked[1]), 10.0f + dist(50, -1, 50.5f, -1) / 5, 1e-3);
    EXPECT_EQ(route.point(2).WindSpeed, 12.0f);
    // The next two points both miss, yet the message may come just once for the route.
    fake.found = false;
    route.AddRoutePoint(51.0f, -1.0f, std::nullopt, t);
    route.AddRoutePoint(51.5f, -1.0f, std::nullopt, t);
    EXPECT_EQ(messages.shown.count("GRIB Wind file data coverage incorrect - using last good wind values"), 1);
    EXPECT_EQ(route.point(4).WindSpeed, 12.0f); // the last good wind
    route.ClearRoute();
    route.AddRoutePoint(51.5f, -1.0f, std::nullopt, t);
    // The count takes in every message of the test, so it also shows that nothing else was said.
    EXPECT_EQ(messages.shown.size(), 2); // shown again after a clear
}

TEST_F(RouteFixture, WithoutAWindFileTheLastGoodWindIsTheManualOne)
{
    // No wind source is set at all, so there is no earlier look-up whose wind could be used.
    config.UseManualWind = 0;
    route.AddRoutePoint(50.0f, -1.0f, std::nullopt, {});
    EXPECT_EQ(route.point(1).WindSpeed, 5.0f);
    EXPECT_EQ(route.point(1).WindDirection, 290.0f);
}

TEST_F(RouteFixture, InsertBetweenTheTwoNearestPoints)
{
    lay({{50.0f, -1.0f}, {50.1f, -1.0f}, {50.2f, -1.0f}, {50.3f, -1.0f}});
    // A drift count left from before, which the insertion has to clear.
    route.point(3).DriftCount = 7;
    // The cursor is 0.04 degrees from point 3 and 0.06 from point 2. These are neighbours, so the
    // mark goes between them and becomes the new point 3.
    route.InsertMarkInRoute(50.16f, -1.0f);
    EXPECT_EQ(lats(), (std::vector<float>{50.0f, 50.1f, 50.16f, 50.2f, 50.3f}));
    EXPECT_EQ(route.point(3).BoatSpeed, 5.0f);
    EXPECT_TRUE(messages.shown.isEmpty());
    expectConsistent();
}

TEST_F(RouteFixture, InsertWithAnomalousNearestPointsGoesAfterTheNearest)
{
    // A route that doubles back: points 1 and 3 are nearest the cursor.
    lay({{50.0f, -1.0f}, {50.0f, -0.5f}, {50.01f, -1.0f}});
    // Point 3 is 0.01 degrees away and point 1 is 0.02, while point 2 lies far to the east. The
    // two nearest are not neighbours, so no leg lies between them to take the mark.
    route.InsertMarkInRoute(50.02f, -1.0f);
    EXPECT_EQ(messages.shown, QStringList{"Points are anomalous - best guess inserted"});
    ASSERT_EQ(route.pointCount(), 4);
    EXPECT_EQ(route.point(4).Lat, 50.02f); // after point 3, the nearest
    expectConsistent();
}

TEST_F(RouteFixture, DeleteKeepsWindsAtTheirPoints)
{
    lay({{50.0f, -1.0f}, {50.1f, -1.0f}, {50.2f, -1.0f}});
    // A point's wind is held both in the table and on the point, so the test sets both.
    route.RoutePointWinds[3] = {9, 90};
    route.point(3).WindSpeed = 9;
    // Point 2 is nearest, 0.01 degrees away. Point 3 then moves down to 2, and its wind of 9 kn
    // must move with it.
    route.DeleteNearestRoutePoint(50.11f, -1.0f);
    EXPECT_EQ(lats(), (std::vector<float>{50.0f, 50.2f}));
    EXPECT_EQ(route.RoutePointWinds[2].speed, 9.0f);
    expectConsistent();
    // Deleting on an empty route removes nothing and still clears the computed data.
    route.ClearRoute();
    route.DeleteNearestRoutePoint(50, -1);
    EXPECT_EQ(route.pointCount(), 0);
}

TEST_F(RouteFixture, ReverseTwiceRestores)
{
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1.1f, "B"), pt(50.2f, -1.3f, "C")});
    // Set so that the consistency check after the reversal shows it cleared.
    route.point(1).DriftCount = 4;
    route.ReverseRoute({});
    EXPECT_EQ(route.point(1).Name, "C");
    EXPECT_EQ(route.point(1).NextName, "B");
    // Links are rebuilt for the new order: C now leads to B, and A, which is last, leads nowhere.
    EXPECT_EQ(route.point(1).NextLat, 50.1f);
    EXPECT_EQ(route.point(3).Name, "A");
    EXPECT_EQ(route.point(3).NextName, "");
    expectConsistent();
    route.ReverseRoute({});
    EXPECT_EQ(route.point(1).Name, "A");
    EXPECT_EQ(route.point(2).NextName, "C");
}

TEST_F(RouteFixture, DragMovesOnePointAndForgetsItsName)
{
    route.SetCurrentRoute({pt(50, -1, "A"), pt(50.1f, -1.1f, "B"), pt(50.2f, -1.3f, "C")});
    // The name belonged to the old position, so it goes, and the point before must link to the new
    // one.
    EXPECT_TRUE(route.DragRoutePoint(2, 50.15f, -1.0f));
    EXPECT_EQ(route.point(2).Name, "");
    EXPECT_EQ(route.point(1).NextLat, 50.15f);
    expectConsistent();
    EXPECT_FALSE(route.DragRoutePoint(4, 0, 0));
    // Points count from 1. Index 0 is the element ahead of the route, which must not be dragged.
    EXPECT_FALSE(route.DragRoutePoint(0, 0, 0));
}

TEST_F(RouteFixture, UndoDropsTheLastPoint)
{
    lay({{50.0f, -1.0f}, {50.1f, -1.0f}, {50.2f, -1.0f}});
    route.UndoLastRoutePoint();
    EXPECT_EQ(route.pointCount(), 2);
    EXPECT_EQ(route.LastPointLat, 50.1f);
    // CurrentLeg steps back with the route and again ends at its last point.
    EXPECT_EQ(route.CurrentLeg.NextLat, 50.1f);
    expectConsistent();
    route.UndoLastRoutePoint();
    route.UndoLastRoutePoint();
    route.UndoLastRoutePoint(); // nothing left: nothing happens
    EXPECT_EQ(route.pointCount(), 0);
    EXPECT_EQ(route.CurrentLeg.StartSet, 0);
}

TEST_F(RouteFixture, ClearEmptiesRouteAndTables)
{
    lay({{50.0f, -1.0f}, {50.1f, -1.0f}});
    route.ClearRoute();
    EXPECT_EQ(route.pointCount(), 0);
    // The element ahead of the first point remains, as the consistency check needs.
    EXPECT_EQ(route.RoutePointWinds.size(), 1u);
    EXPECT_EQ(route.RouteDistance, 0.0f);
    EXPECT_EQ(route.CurrentLeg.StartSet, 0);
    // The last good wind returns to the manual one, so a wind from an old route cannot reach the
    // next.
    EXPECT_EQ(route.LastGoodWindSpeed, 5.0f);
}

TEST_F(RouteFixture, ImportedRouteKeepsItsOwnSpeeds)
{
    // The import sees the service only through this interface, so the test calls it the same way.
    ImportedRouteTarget& target = route;
    target.MakeImportedRouteCurrent({{"NAB", 50.5f, -1.25f, 6.5f}, {"Owers", 50.6f, -0.7f, 0}});
    ASSERT_EQ(route.pointCount(), 2);
    EXPECT_EQ(route.point(1).Name, "NAB");
    EXPECT_EQ(route.point(1).BoatSpeed, 6.5f);
    EXPECT_EQ(route.point(2).BoatSpeed, 5.0f); // no speed of its own: the settings' speed
    // An imported route is given no wind, unlike one set from a point list, which takes the manual
    // 5 kn.
    EXPECT_EQ(route.point(1).WindSpeed, 0.0f);
    EXPECT_EQ(route.point(1).NextName, "Owers");
    EXPECT_EQ(route.CurrentLeg.StartSet, -1);
    expectConsistent();
}

TEST_F(RouteFixture, SavingNamesUnnamedPointsWithoutChangingTheRoute)
{
    lay({{50.0f, -1.0f}, {50.1f, -1.0f}});
    // The saved list has no element ahead of the points, so saved[0] is point 1.
    const PointList saved = route.routePointsForSaving();
    EXPECT_EQ(saved[0].Name, "WAYPT001");
    EXPECT_EQ(saved[1].Name, "WAYPT002");
    EXPECT_EQ(route.point(1).Name, ""); // the route itself is not renamed
    // Three digits are a minimum width: 1000 is neither cut nor refused.
    EXPECT_EQ(generatedPointName(1000), "WAYPT1000");
}

TEST_F(RouteFixture, SetRouteBoatSpeed)
{
    lay({{50.0f, -1.0f}, {50.1f, -1.0f}});
    route.SetRouteBoatSpeed(7);
    EXPECT_EQ(route.CurrentLeg.BoatSpeed, 7.0f);
    // The last point starts no leg yet, but gets the speed too, for a leg laid from it later.
    EXPECT_EQ(route.point(2).BoatSpeed, 7.0f);
}

// Each leg is sailed at the boat speed of the point it starts from, by every way the route's
// arrival times are asked for: point by point, the whole route at once, and the wind file's
// look-ups when points are laid, refreshed or reversed. The speeds differ from leg to leg, so
// taking the speed of the point reached instead gives other times.
TEST_F(RouteFixture, ArrivalTimesSailEachLegAtTheSpeedOfItsStart)
{
    // 50N 1W due north 9 nm, then 4.5 nm, then 3 nm; boat speeds 4.5, 6 and 1.5 kn from the points
    // that start the legs (the last point's 7.25 kn sails nothing).
    const float lats[] = {50.0f, 50.15f, 50.225f, 50.275f};
    const float speeds[] = {4.5f, 6.0f, 1.5f, 7.25f};
    for (int i = 0; i < 4; ++i)
        lay({{lats[i], -1.0f}});
    // The speeds are set after laying, since each point is laid with the 5 kn of the settings.
    for (int k = 1; k <= 4; ++k)
        route.point(k).BoatSpeed = speeds[k - 1];
    const RouteWorkingTime start{365, 2026, 21.75f};   // the passage runs into the new year

    // Still-water hours from the start: 9 / 4.5 = 2, then 4.5 / 6 = 0.75, then 3 / 1.5 = 2.
    struct Case { int point; double hours; int16_t day, year; float clock; };
    // For point 3, 21.75 + 2.75 = 24.5 hours. Day 365 is the last of 2026, so the clock reads 0.5
    // on day 1 of 2027.
    const Case cases[] = {
        {1, 0.0, 365, 2026, 21.75f},
        {2, 2.0, 365, 2026, 23.75f},
        {3, 2.75, 1, 2027, 0.5f},
        {4, 4.75, 1, 2027, 2.5f},
    };
    // The list starts at point 1, so point k is found at k - 1.
    const auto all = RouteArrivalTimes(route.CurrentRoute, start);
    ASSERT_EQ(all.size(), 4u);
    for (const Case& c : cases) {
        const std::optional<double> hours = SailingHoursToPoint(route.CurrentRoute, c.point);
        ASSERT_TRUE(hours) << c.point;
        EXPECT_NEAR(*hours, c.hours, 2e-3) << c.point;
        // Both ways of asking must give the same day, year and clock time.
        for (const std::optional<RouteWorkingTime>& at : {route.arrivalAt(c.point, start), all[size_t(c.point - 1)]}) {
            ASSERT_TRUE(at) << c.point;
            EXPECT_EQ(at->dayOfYear, c.day) << c.point;
            EXPECT_EQ(at->year, c.year) << c.point;
            EXPECT_NEAR(at->hours, c.clock, 2e-3) << c.point;
        }
    }

    // A leg without speed never ends: the points after it have no arrival time; before it they do.
    route.point(2).BoatSpeed = 0;
    // Point 2 is reached at point 1's speed, so its own zero does not matter yet.
    EXPECT_TRUE(route.arrivalAt(2, start));
    EXPECT_FALSE(route.arrivalAt(3, start));
    // Index 3 is point 4. Its own leg starts at 1.5 kn, but the leg before it never ends.
    EXPECT_FALSE(RouteArrivalTimes(route.CurrentRoute, start)[3]);
    EXPECT_FALSE(SailingHoursToPoint(route.CurrentRoute, 0));
    EXPECT_FALSE(SailingHoursToPoint(route.CurrentRoute, 5));
}

TEST_F(RouteFixture, TheWindFileIsAskedAtTheArrivalByTheStartPointsSpeed)
{
    config.UseManualWind = 0;
    config.BoatSpeed = 4.5f;
    FakeWind fake;
    route.setWindSource(&fake);
    const RouteWorkingTime t{100, 2026, 10.0f};
    route.AddRoutePoint(50.0f, -1.0f, std::nullopt, t);
    route.AddRoutePoint(50.15f, -1.0f, std::nullopt, t);   // 9 nm at 4.5 kn: 2 hours
    route.point(2).BoatSpeed = 6.0f;                        // the second leg sails faster
    route.AddRoutePoint(50.225f, -1.0f, std::nullopt, t);  // 4.5 nm at 6 kn: 0.75 hour more
    ASSERT_EQ(fake.asked.size(), 3u);
    EXPECT_NEAR(std::get<3>(fake.asked[1]), 12.0f, 2e-3);
    // 10 + 2 + 0.75 = 12.75. Using 4.5 kn for both legs would give 13.0, and the speeds of the end
    // points 12.5.
    EXPECT_NEAR(std::get<3>(fake.asked[2]), 12.75f, 2e-3);

    fake.asked.clear();
    EXPECT_TRUE(route.RefreshRouteWinds(t, false));
    // A refresh asks again for all three points, at the same arrival times as when they were laid.
    ASSERT_EQ(fake.asked.size(), 3u);
    EXPECT_NEAR(std::get<3>(fake.asked[2]), 12.75f, 2e-3);
}

TEST_F(RouteFixture, ALegEditGoesThroughTheRoute)
{
    lay({{50.0f, -1.0f}, {50.1f, -1.0f}, {50.2f, -1.1f}});
    RouteService::LegEdit edit;
    edit.startName = QStringLiteral("Start");
    edit.endName = QStringLiteral("Buoy");
    edit.startLat = 50.05f;
    edit.startLon = -0.95f;
    edit.endLat = 50.125f;
    edit.endLon = -1.05f;
    edit.boatSpeed = 6.25f;
    // Leg 2 runs from point 2 to point 3, so one edit changes both points and the link that point
    // 1 holds.
    ASSERT_TRUE(route.EditLeg(2, edit));
    EXPECT_EQ(route.point(2).Name, QStringLiteral("Start"));
    EXPECT_EQ(route.point(1).NextName, QStringLiteral("Start"));
    EXPECT_FLOAT_EQ(route.point(2).BoatSpeed, 6.25f);
    EXPECT_FLOAT_EQ(route.point(3).Lat, 50.125f);
    EXPECT_EQ(route.point(3).Name, QStringLiteral("Buoy"));
    expectConsistent();
    // The last point starts no leg: nothing changes.
    EXPECT_FALSE(route.EditLeg(3, edit));
    EXPECT_FALSE(route.EditLeg(0, edit));
    // Both refused edits would have been visible in the table, so they must stop before writing
    // anything.
    EXPECT_FLOAT_EQ(route.point(3).Lat, 50.125f);
}
