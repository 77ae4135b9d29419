// The wind source commands' engine (which source the toggle chooses, the route points' winds
// from the manual wind or the wind file), the GRIB request text and the true and apparent wind
// conversions with the calculator's texts.

#include "foundation/config.h"
#include "platform/settings_store.h"
#include "routes/route_service.h"
#include "support/test_support.h"
#include "weather/apparent_wind.h"
#include "weather/wind_scale.h"
#include "weather/grib_request.h"
#include "weather/wind_source.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace corvane {
namespace {

// ---- True and apparent wind ----

struct ConversionCase {
    // Names the case in a failure message.
    const char* what;
    // True converts true wind to apparent wind, false the other way round.
    bool toApparent;
    // Direction, wind speed and boat speed are given as text, as they stand in the boxes. The
    // direction is relative to the bow: 0 is ahead, 180 astern.
    const char* direction;
    const char* speed;
    const char* boat;
    // The results are compared as text, so their form counts too: speed with one decimal,
    // direction with three digits.
    const char* expectSpeed;
    const char* expectDirection;
};

// The boat's speed adds to the part of the wind from ahead. For 10 from 045 at 5 knots that is
// 7.07 + 5 = 12.07 ahead and 7.07 across, which makes 14.0 from 030. For 10 from 270 it is 5 ahead
// and 10 from the left, which makes 11.2 from 297.
TEST(ApparentWind, ConvertsAsTheWindowShowsIt)
{
    // In the last case the apparent wind comes from about 359.75. It rounds to 360, which has to
    // be written as 000.
    const ConversionCase cases[] = {
        {"true 10 from 045", true, "45", "10", "5", "14.0", "030"},
        {"true 10 from 270", true, "270", "10", "5", "11.2", "297"},
        {"true 10 from ahead", true, "0", "10", "5", "15.0", "000"},
        {"true 10 from astern", true, "180", "10", "5", "5.0", "180"},
        {"apparent 14 from 030", false, "30", "14", "5", "10.0", "044"},
        {"a speed with decimals", true, "0", "7.5", "5", "12.5", "000"},
        {"a speed of 100 or more keeps all its digits", true, "0", "99", "5", "104.0", "000"},
        {"no apparent wind at all is 0 from 000", true, "180", "5", "5", "0.0", "000"},
        {"no true wind at all is 0 from 000", false, "0", "5", "5", "0.0", "000"},
        {"just left of north rounds to north, never to 360", true, "359", "10", "30", "40.0", "000"},
    };
    for (const ConversionCase& c : cases) {
        const WindCalculation r = c.toApparent ? CalculateApparentWind(c.direction, c.speed, c.boat)
                                               : CalculateTrueWind(c.direction, c.speed, c.boat);
        EXPECT_TRUE(r.ok()) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(r.speedText, QString::fromLatin1(c.expectSpeed)) << c.what;
        EXPECT_EQ(r.directionText, QString::fromLatin1(c.expectDirection)) << c.what;
    }
}

// Converts there and back at the same boat speed, with directions from all four quarters, so that
// a lost sign on one side shows.
TEST(ApparentWind, ConversionsAreEachOthersInverse)
{
    for (float direction : {0.0f, 37.0f, 90.0f, 145.0f, 200.0f, 333.0f}) {
        const WindVector apparent = ApparentWindFromTrue(direction, 12.0f, 6.5f);
        const WindVector back = TrueWindFromApparent(apparent.direction, apparent.speed, 6.5f);
        EXPECT_NEAR(back.speed, 12.0f, 1e-4) << direction;
        // remainder folds the difference into -180 to 180; a result of 359.9999 for a direction of
        // 0 counts as 0.0001 off and not as a full circle.
        EXPECT_NEAR(std::remainder(back.direction - direction, 360.0f), 0.0f, 1e-3) << direction;
    }
}

// An entry that must be refused. The wind speed is not part of it, as the test passes a valid 10
// each time.
struct RefusalCase {
    const char* what;
    bool toApparent;
    const char* direction;
    const char* boat;
    // The whole message. Where a box holds something that cannot be used, a second line after the
    // line break quotes the entry and gives its range.
    const char* message;
};

TEST(ApparentWind, RefusesWithoutBoatSpeedOrWithADirectionAbove359OrABoxItCannotRead)
{
    // An empty boat speed is treated like 0 and gets the short message, while a lone point is an
    // entry that cannot be read. Two cases have a bad direction as well, which fixes the order of
    // the checks: only the boat speed is reported.
    const RefusalCase cases[] = {
        {"no boat speed", true, "45", "0", "Set boat speed"},
        {"an empty boat speed", true, "45", "", "Set boat speed"},
        {"no speed over ground", false, "45", "0", "Set Speed Over Ground"},
        {"true direction 360", true, "360", "5",
         "Check True Wind Direction\r\nDirection \"360\": the true wind direction must be a number from 0 to 359 degrees"},
        {"apparent direction 400", false, "400", "5",
         "Check Apparent Wind Direction\r\nApparent Wind Direction \"400\": the apparent wind direction must be a "
         "number from 0 to 359 degrees"},
        {"the boat speed is checked first", true, "999", "0", "Set boat speed"},
        {"the boat speed is checked first (true wind)", false, "999", ".",
         "Set Speed Over Ground\r\nSpeed Over Ground \".\": the boat speed must be a number from 0 to 100 knots"},
    };
    for (const RefusalCase& c : cases) {
        const WindCalculation r = c.toApparent ? CalculateApparentWind(c.direction, "10", c.boat)
                                               : CalculateTrueWind(c.direction, "10", c.boat);
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.what;
        // A refusal leaves both results empty, so no half-finished answer can be shown beside the
        // message.
        EXPECT_TRUE(r.speedText.isEmpty() && r.directionText.isEmpty()) << c.what;
    }
    // The upper edge of the range: 359 is accepted, and 360 is refused in the cases above.
    EXPECT_TRUE(CalculateApparentWind("359", "10", "5").ok()) << "359 is a direction";
}

TEST(ApparentWind, EntriesGoIntoTheSettingsCutToTheirFields)
{
    WindConfigRecord settings;
    // Not one of the entries. It is set so that the check at the end can tell that storing them
    // leaves the other settings alone.
    settings.SetUpIndex = 4;
    TrueAppWindEntries e;
    // The four indexes all differ, so two fields swapped on the way into the settings would show.
    e.trueDirectionIndex = 11;
    e.trueForceIndex = 2;
    e.apparentDirectionIndex = 3;
    e.apparentForceIndex = 5;
    e.trueSpeedText = "104.0";
    e.trueDirectionText = "225";
    e.apparentSpeedText = "19";
    e.apparentDirectionText = "0";
    StoreTrueAppWindEntries(settings, e);
    // The speed field takes four characters, so 104.0 loses its last digit and keeps the point.
    EXPECT_EQ(settings.TrueWindSpeedText, "104.");
    EXPECT_EQ(settings.TrueWindDirectionText, "225");
    EXPECT_EQ(settings.AppWindSpeedText, "19");
    EXPECT_EQ(settings.AppWindDirectionText, "0");
    EXPECT_EQ(settings.DirectionIndex, 11);
    EXPECT_EQ(settings.ForceIndex, 2);
    EXPECT_EQ(settings.ApparentDirectionIndex, 3);
    EXPECT_EQ(settings.ApparentForceIndex, 5);
    EXPECT_EQ(settings.SetUpIndex, 4);
    // What is in memory is what the file gives back.
    EXPECT_EQ(unpackWindConfig(packWindConfig(settings)), settings);
}

// ---- The GRIB request ----

// The option texts both wind windows put into their boxes. The points between the principal
// ones fall on half degrees and go to the even degree (67.5 -> 68, 157.5 -> 158, 112.5 -> 112),
// so a rule rounding halves up or down shows here.
TEST(WindScale, CompassPointsAndForcesAsTheOptionsWriteThem)
{
    // Index 1 is north and each step adds 22.5 degrees: index 11 is 10 x 22.5 = 225, index 4 is
    // 67.5 and is written 68. Index 0, and anything outside 1 to 16, gives an empty text.
    const struct {
        int index;
        const char* direction;
    } points[] = {{0, ""}, {1, "0"}, {2, "22"}, {4, "68"}, {6, "112"}, {8, "158"}, {11, "225"},
                  {13, "270"}, {14, "292"}, {16, "338"}, {17, ""}, {-3, ""}};
    for (const auto& c : points)
        EXPECT_EQ(CompassPointDirectionText(c.index), QString::fromLatin1(c.direction)) << c.index;
    // Here 0 is a real choice, calm, and gives 0 knots, unlike index 0 of the compass points.
    // Forces outside 0 to 7 give an empty text.
    const struct {
        int force;
        const char* knots;
    } forces[] = {{-1, ""}, {0, "0"}, {1, "2"}, {3, "8"}, {4, "14"}, {6, "24"}, {7, "29"}, {8, ""}};
    for (const auto& c : forces)
        EXPECT_EQ(ForceSpeedText(c.force), QString::fromLatin1(c.knots)) << c.force;
}

TEST(GribRequest, EdgesGoUpToTheNextHalfDegreeAboveTheirWholeDegrees)
{
    struct Case {
        // The chart's limit and the half degree it is widened by are added before the call. The
        // widening makes up for the rounding: a south edge in northern latitudes is moved north by
        // it, but by half a degree at most, so the chart stays covered.
        float limit;
        float widen;
        bool latitude;
        const char* text;
    };
    const Case cases[] = {
        {50.2f, -0.5f, true, "50N"},   // 49.7 -> 50
        {50.8f, -0.5f, true, "50.5N"}, // 50.3 -> 50.5
        {50.5f, -0.5f, true, "50.5N"}, // 50.0 -> 50.5
        {51.5f, +0.5f, true, "52.5N"},
        {-33.8f, -0.5f, true, "34.5S"},
        {0.5f, -0.5f, false, "0.5E"},  // x = 0 is east
        {-1.3f, -0.5f, false, "2W"},
        {0.4f, +0.5f, false, "1E"},
        {1.0f, +0.5f, false, "2E"},    // 1.5 -> 2
        {89.8f, +0.5f, true, "90N"},   // no further than the pole
        {-89.9f, -0.5f, true, "90S"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GribRequestEdgeText(c.limit + c.widen, c.latitude), QString::fromLatin1(c.text))
            << c.limit << " " << c.widen;
}

TEST(GribRequest, CoversTheChartWithTheGfsWindEveryThreeHoursToFiveDays)
{
    // South, north, west and east, each widened by half a degree: 49.7 gives 50N, 51.6 gives 52N,
    // -1.8 gives 2W and 0.9 gives 1E.
    const GribRequest r = SaildocsGribRequest(50.2f, 51.1f, -1.3f, 0.4f);
    ASSERT_TRUE(r.ok());
    // After the area come the grid spacing in degrees, the forecast hours and the field. The hours
    // run from 0 to 120, which makes 41 steps.
    EXPECT_EQ(r.text, "send gfs:50N,52N,2W,1E|0.25,0.25|0,3,6,9,12,15,18,21,24,27,30,33,36,39,42,45,48,51,54,57,"
                      "60,63,66,69,72,75,78,81,84,87,90,93,96,99,102,105,108,111,114,117,120|WIND");
}

TEST(GribRequest, LimitsThatAreNoPlaceOnEarthMakeNoRequest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row has a single bad limit, so each of the four is checked by itself. NaN needs its own
    // care: every comparison with it is false, so a check that only looks for values beyond the
    // range would let it pass.
    const float limits[][4] = {
        {nan, 51, -1, 0}, {50, inf, -1, 0}, {50, 51, -inf, 0}, {50, 51, -1, nan}, {-95, 51, -1, 0}, {50, 51, -1, 400},
    };
    for (const auto& l : limits) {
        const GribRequest r = SaildocsGribRequest(l[0], l[1], l[2], l[3]);
        EXPECT_FALSE(r.ok()) << l[0] << " " << l[1] << " " << l[2] << " " << l[3];
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST(GribRequest, InstructionsNameTheServiceOnTheirFourthLine)
{
    // The text uses CR LF line ends. Splitting on both keeps a stray CR from staying at the end of
    // a line.
    const QStringList lines = GribRequestInstructions("query@saildocs.com").split("\r\n");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "A request for a GRIB file for this chart area");
    EXPECT_EQ(lines[2], "send an email to : ");
    EXPECT_EQ(lines[3], "     query@saildocs.com");
    EXPECT_EQ(lines[9], "it in the Grib Import window.");
}

TEST(GribRequest, TheServiceAddressIsASetting)
{
    test::TempFolders folders;
    EXPECT_EQ(GribRequestAddress(), "query@saildocs.com");
    // The spaces and the line break around the address must go, as they would otherwise end up in
    // the instructions, where the address has a line to itself.
    settings_store::set("Settings", "GribRequestAddress", " grib@example.org\r\n");
    EXPECT_EQ(GribRequestAddress(), "grib@example.org");
    settings_store::set("Settings", "GribRequestAddress", "   ");
    EXPECT_EQ(GribRequestAddress(), "query@saildocs.com") << "a blank setting falls back to the shipped address";
}

// ---- The wind source and the route points' winds ----

TEST(WindSource, TheGribToggleFlipsTheSettingItself)
{
    EXPECT_EQ(WindSourceAfterGribToggle(GribWindSource), ManualWindSource);
    EXPECT_EQ(WindSourceAfterGribToggle(ManualWindSource), GribWindSource);
    // The toggle asks only whether the setting is the GRIB wind, so an odd value still leads to a
    // defined source.
    EXPECT_EQ(WindSourceAfterGribToggle(1), GribWindSource) << "any value but 0 means the manual wind";
    EXPECT_EQ(WindSourceAfterGribToggle(WindSourceAfterGribToggle(ManualWindSource)), ManualWindSource);
}

// A wind file that answers from a table of positions and records what it was asked.
class FakeWindFile final : public RouteWindSource {
public:
    // The arguments of one lookup, kept so that the tests can check place and arrival time.
    struct Asked {
        float lat, lon;
        int16_t day, year;
        float hours;
    };
    std::vector<Asked> asked;
    std::vector<std::optional<RoutePointWind>> answers; // by call, missing: nothing found
    bool LookupGribWind(float lat, float lon, int16_t dayOfYear, int16_t year, float hours, float& speed,
                        float& direction) override
    {
        // The number of earlier calls picks the answer, so it has to be taken before this call is
        // added.
        const size_t call = asked.size();
        asked.push_back({lat, lon, dayOfYear, year, hours});
        // The call is recorded even when nothing is found. Without an answer, speed and direction
        // are left as they were, and a caller may use them only after true.
        if (call >= answers.size() || !answers[call])
            return false;
        speed = answers[call]->speed;
        direction = answers[call]->direction;
        return true;
    }
};

// A route service with the fake wind file behind it. Each test lays its route, fills in the
// answers if it needs any, and then checks both places that hold a point's wind: the point itself
// and RoutePointWinds.
class RouteWinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.UseManualWind = GribWindSource;
        config.BoatSpeed = 5;
        // These texts are the manual wind that the constant below holds as numbers; the two must
        // be changed together.
        wind.TrueWindSpeedText = "5.0";
        wind.TrueWindDirectionText = "290";
        routes = std::make_unique<RouteService>(config, wind);
        routes->setWindSource(&file);
    }
    // Points a minute of latitude apart per mile wanted; `speeds` are the points' boat speeds.
    void route(const std::vector<float>& milesNorth, const std::vector<float>& speeds)
    {
        PointList points;
        for (size_t i = 0; i < milesNorth.size(); ++i) {
            GpxPoint p;
            // One minute of latitude is about one nautical mile, so 10 miles north of 50 is
            // 50.1667 degrees.
            p.Lat = 50.0f + milesNorth[i] / 60.0f;
            p.Lon = -1.0f;
            p.Name = QStringLiteral("P%1").arg(i + 1);
            p.Kind = GpxPointKind::Rtept;
            points.push_back(p);
        }
        routes->SetCurrentRoute(points);
        // The speeds are set after the route is made, as they belong to the points the service
        // then holds. There must not be more speeds than points; points are numbered from 1.
        for (size_t i = 0; i < speeds.size(); ++i)
            routes->point(int(i) + 1).BoatSpeed = speeds[i];
    }
    // The wind held on the point itself, in the form of an entry of RoutePointWinds so that the
    // two can be compared.
    RoutePointWind legWind(int k) { return {routes->point(k).WindSpeed, routes->point(k).WindDirection}; }

    ConfigRecord config;
    WindConfigRecord wind;
    // Declared before routes, so it is destroyed after the service that was given a pointer to it.
    FakeWindFile file;
    std::unique_ptr<RouteService> routes;
    const RoutePointWind manual{5.0f, 290.0f};
    // Day of the year, year and hours: the time at which the route starts.
    const RouteWorkingTime noon{100, 2026, 12.0f};
};

TEST_F(RouteWinds, ManualWindGoesToEveryPointInBothPlaces)
{
    route({0, 10, 20}, {5, 5, 5});
    for (int k = 1; k <= 3; ++k) {
        // Both places first get a wind unlike the manual one, so a point that is passed over
        // shows.
        routes->RoutePointWinds[size_t(k)] = {20, 10};
        routes->point(k).WindSpeed = 20;
        routes->point(k).WindDirection = 10;
    }
    GiveRouteManualWind(*routes);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(routes->RoutePointWinds[size_t(k)], manual) << k;
        EXPECT_EQ(legWind(k), manual) << k;
    }
}

TEST_F(RouteWinds, EachPointIsLookedUpAtItsStillWaterArrival)
{
    // Legs of 10 and 6 miles; each sailed at the speed of the point it starts from.
    route({0, 10, 16}, {5, 2, 8});
    file.answers = {RoutePointWind{11, 200}, RoutePointWind{12, 210}, RoutePointWind{13, 220}};
    const GribRouteWindCount n = GiveRouteGribWind(*routes, noon);
    EXPECT_EQ(n.found, 3);
    ASSERT_EQ(file.asked.size(), 3u);
    EXPECT_FLOAT_EQ(file.asked[0].hours, 12.0f);
    // 10 miles at 5 knots take 2 hours, so point 2 is reached at 14:00. The next 6 miles go at
    // point 2's speed of 2 knots and take 3 hours, so point 3 is reached at 17:00. The last
    // point's speed of 8 has no leg to act on.
    EXPECT_NEAR(file.asked[1].hours, 12.0f + 10.0f / 5.0f, 0.01);
    EXPECT_NEAR(file.asked[2].hours, 12.0f + 10.0f / 5.0f + 6.0f / 2.0f, 0.01);
    EXPECT_NEAR(file.asked[2].lat, 50.0f + 16.0f / 60.0f, 1e-5);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(legWind(k), *file.answers[size_t(k - 1)]) << k;
        EXPECT_EQ(routes->RoutePointWinds[size_t(k)], legWind(k)) << k;
    }
    // Three winds were found; the last good wind is the one of the last point.
    EXPECT_EQ(routes->LastGoodWindSpeed, 13);
    EXPECT_EQ(routes->LastGoodWindDirection, 220);
}

TEST_F(RouteWinds, OnePointIsLookedUpAtTheWorkingTime)
{
    route({0}, {5});
    // The answers are empty, so the lookup finds nothing. Only the question asked matters here.
    GiveRouteGribWind(*routes, noon);
    ASSERT_EQ(file.asked.size(), 1u);
    EXPECT_EQ(file.asked[0].day, 100);
    EXPECT_EQ(file.asked[0].year, 2026);
    EXPECT_FLOAT_EQ(file.asked[0].hours, 12.0f);
}

TEST_F(RouteWinds, APointWithoutFileWindTakesTheLastGoodWindOnItsLegAndTheManualWindInTheTable)
{
    route({0, 10, 20}, {5, 5, 5});
    // A value other than 0, so the last check can tell that the lookup sets it back.
    routes->GribWarningShown = -1;
    file.answers = {std::nullopt, RoutePointWind{18, 45}, std::nullopt};
    const GribRouteWindCount n = GiveRouteGribWind(*routes, noon);
    EXPECT_EQ(n.found, 1);
    EXPECT_EQ(n.missing, 2);
    // Point 1 fails before any wind was found: the last good wind starts as the manual wind.
    EXPECT_EQ(legWind(1), manual);
    EXPECT_EQ(routes->RoutePointWinds[1], manual);
    EXPECT_EQ(legWind(2), (RoutePointWind{18, 45}));
    // Point 3 fails after point 2 found wind: its leg takes point 2's wind.
    EXPECT_EQ(legWind(3), (RoutePointWind{18, 45}));
    EXPECT_EQ(routes->RoutePointWinds[3], manual);
    EXPECT_EQ(routes->GribWarningShown, 0) << "the coverage message may be shown again";
}

TEST_F(RouteWinds, TheLastGoodWindRestartsFromTheManualWindAndStaysAfterwards)
{
    route({0}, {5});
    // A wind left by earlier work, unlike the manual wind, so it would show if it were used.
    routes->setLastGoodWind(30, 90);
    GiveRouteGribWind(*routes, noon);
    EXPECT_EQ(legWind(1), manual) << "not the stale wind of an earlier lookup";
    // The fake counts its calls through the whole test. The first lookup was call 0, so the empty
    // first entry only fills that place and the wind answers call 1. The point added below makes
    // call 2, which has no answer.
    file.answers = {std::nullopt, RoutePointWind{9, 123}};
    GiveRouteGribWind(*routes, noon);
    EXPECT_EQ(routes->LastGoodWindSpeed, 9);
    // A point added next without wind in the file takes the wind found, not the manual wind.
    routes->AddRoutePoint(51.0f, -1.0f, std::nullopt, noon);
    EXPECT_EQ(legWind(2), (RoutePointWind{9, 123}));
}

TEST_F(RouteWinds, AnArrivalPastMidnightIsOnTheNextDayAndPastTheYearsEndInTheNextYear)
{
    route({0, 6}, {2, 2}); // three hours
    // Day 365 is the last day of 2025. 22.5 + 3 = 25.5 hours passes midnight, which leaves 1.5
    // hours on day 1 of 2026.
    GiveRouteGribWind(*routes, {365, 2025, 22.5f});
    ASSERT_EQ(file.asked.size(), 2u);
    EXPECT_EQ(file.asked[1].day, 1);
    EXPECT_EQ(file.asked[1].year, 2026);
    EXPECT_NEAR(file.asked[1].hours, 1.5f, 0.01);
}

TEST_F(RouteWinds, PointsBeyondALegWithoutBoatSpeedAreNotLookedUp)
{
    // Point 2 has no boat speed, so the leg from it to point 3 has no duration, and the times of
    // all points after it are unknown too.
    route({0, 10, 20, 30}, {5, 0, 5, 5});
    file.answers = {RoutePointWind{11, 100}, RoutePointWind{12, 110}};
    const GribRouteWindCount n = GiveRouteGribWind(*routes, noon);
    EXPECT_EQ(file.asked.size(), 2u) << "point 3 and after have no arrival time";
    // Points that were never asked for still count as missing.
    EXPECT_EQ(n.missing, 2);
    // Points 3 and 4 are treated like points the file has no wind for: their legs take the last
    // wind found, that of point 2, and the table takes the manual wind.
    EXPECT_EQ(legWind(3), (RoutePointWind{12, 110}));
    EXPECT_EQ(legWind(4), (RoutePointWind{12, 110}));
    EXPECT_EQ(routes->RoutePointWinds[4], manual);
}

TEST_F(RouteWinds, WithoutAWindFileEveryPointFallsBackAndAnEmptyRouteGetsNothing)
{
    // No route has been laid yet, so this call must neither ask the file nor add a point.
    GiveRouteGribWind(*routes, noon);
    EXPECT_EQ(routes->pointCount(), 0);
    EXPECT_TRUE(file.asked.empty());
    route({0, 10}, {5, 5});
    routes->setWindSource(nullptr);
    const GribRouteWindCount n = GiveRouteGribWind(*routes, noon);
    // Without a source no lookup can succeed, so both points count as missing and fall back to the
    // manual wind.
    EXPECT_EQ(n.missing, 2);
    EXPECT_EQ(legWind(2), manual);
}

} // namespace
} // namespace corvane
