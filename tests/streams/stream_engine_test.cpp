#include "diamond_fixtures.h"
#include "streams/diamond_file.h"
#include "streams/stream_engine.h"
#include "streams/stream_results.h"
#include "foundation/plane_sailing.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace corvane;
using corvane::test::makeDiamond;
using corvane::test::setSlot;

namespace {

PortMoment moment(int slot, int minutes, float range)
{
    PortMoment m;
    m.Known = true;
    m.HourSlot = static_cast<int16_t>(slot);
    m.SlotMinutes = static_cast<int16_t>(minutes);
    m.Range = range;
    return m;
}

// HW+2: 100 degrees, spring 2.0, neap 1.0; HW+3: 200 degrees, spring 4.0, neap 2.0.
DiamondRecord hw2Diamond()
{
    DiamondRecord d = makeDiamond(5, 3, 1, 6.0f, 2.0f, 51.0f, 1.5f);
    setSlot(d, 2, 100, 2.0f, 1.0f);
    setSlot(d, 3, 200, 4.0f, 2.0f);
    return d;
}

} // namespace

TEST(StreamOfDiamond, InterpolatesByMinutesLeftAndScalesByRange)
{
    struct Case {
        int minutes;
        float range;
        float rate;
        float direction;
    };
    // Range 6 = springs (rates 2 -> 4), 2 = neaps (1 -> 2), 4 = midway (1.5 -> 3).
    const Case cases[] = {
        {60, 6.0f, 2.0f, 100},     // whole hour left: the slot's own rate
        {45, 6.0f, 2.5f, 100},     // a quarter of the way towards the next hour, slot's direction
        {30, 6.0f, 3.0f, 100},     // halfway: still the slot's direction
        {29, 6.0f, 2.0f + 31.0f / 30.0f, 200}, // under 30 minutes left: the next hour's direction
        {20, 6.0f, 2.0f + 40.0f / 30.0f, 200},
        {0, 6.0f, 4.0f, 200},
        {45, 2.0f, 1.25f, 100},    // neaps
        {45, 0.5f, 1.25f, 100},    // below the neap range: neap rates exactly
        {45, 9.0f, 2.5f, 100},     // above the spring range: spring rates exactly
        {60, 4.0f, 1.5f, 100},     // midway: mean of spring and neap rates
        {45, 4.0f, 1.5f + 15.0f * 1.5f / 60.0f, 100},
    };
    const DiamondRecord d = hw2Diamond();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "minutes " << c.minutes << " range " << c.range);
        bool ok = false;
        const StreamValue v = streamOfDiamond(d, moment(2, c.minutes, c.range), StreamRule::AtPosition, &ok);
        EXPECT_TRUE(ok);
        EXPECT_NEAR(v.Rate, c.rate, 1e-5);
        EXPECT_EQ(v.Direction, c.direction);
        EXPECT_EQ(v.Slot, 2);
    }
}

TEST(StreamOfDiamond, SixHoursAfterHighWaterRunsTowardsSixHoursBefore)
{
    DiamondRecord d = makeDiamond(1, 1, 1, 6.0f, 2.0f, 51.0f, 1.5f);
    setSlot(d, 6, 30, 1.0f, 1.0f);
    setSlot(d, -6, 210, 3.0f, 3.0f);
    setSlot(d, -5, 250, 9.0f, 9.0f);
    const StreamValue v = streamOfDiamond(d, moment(6, 0, 6.0f), StreamRule::AtPosition);
    EXPECT_FLOAT_EQ(v.Rate, 3.0f);
    EXPECT_EQ(v.Direction, 210);
    EXPECT_EQ(v.Slot, 6);
}

TEST(StreamOfDiamond, EmptySlotGivesItsNeighboursDirection)
{
    // HW+2 empty (slack), HW+3 with a stream; and the reverse.
    struct Case {
        const char* what;
        bool emptyFirst;
        StreamRule rule;
        int minutes;
        float direction;
    };
    const Case cases[] = {
        {"empty slot, near its end", true, StreamRule::AtPosition, 20, 200},
        {"empty slot, near its start", true, StreamRule::AtPosition, 50, 200},
        {"empty next slot, near the end", false, StreamRule::AtPosition, 20, 100},
        {"day table: empty slot near its start keeps 0", true, StreamRule::DaysStream, 50, 0},
        {"day table: empty next slot near the end gives 0", false, StreamRule::DaysStream, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiamondRecord d = hw2Diamond();
        if (c.emptyFirst)
            setSlot(d, 2, 0, 0, 0);
        else
            setSlot(d, 3, 0, 0, 0);
        const StreamValue v = streamOfDiamond(d, moment(2, c.minutes, 6.0f), c.rule);
        EXPECT_EQ(v.Direction, c.direction);
    }
}

TEST(StreamOfDiamond, EqualRangesGiveSpringRatesAndUnusableMomentsNone)
{
    DiamondRecord d = hw2Diamond();
    d.Nprange = d.Sprange = 4.0f;
    bool ok = false;
    const StreamValue v = streamOfDiamond(d, moment(2, 60, 1.0f), StreamRule::AtPosition, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(v.Rate, 2.0f);
    EXPECT_TRUE(std::isfinite(v.Rate));

    DiamondRecord damaged = hw2Diamond();
    damaged.Sprange = std::numeric_limits<float>::quiet_NaN();
    const StreamValue none = streamOfDiamond(damaged, moment(2, 45, 5.0f), StreamRule::ChartTable, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(none.Rate, 0.0f);

    const PortMoment bad[] = {PortMoment{}, moment(7, 10, 4.0f), moment(-7, 10, 4.0f), moment(0, -1, 4.0f),
                              moment(0, 61, 4.0f)};
    for (const PortMoment& m : bad) {
        const StreamValue w = streamOfDiamond(hw2Diamond(), m, StreamRule::AtPosition, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(w.Rate, 0.0f);
        EXPECT_EQ(w.Direction, 0.0f);
        EXPECT_EQ(w.Slot, 0);
    }
}

TEST(StreamOfDiamond, ChartTableRounding)
{
    struct Case {
        const char* what;
        float spS, npS, dirS, spT, npT, range;
        int minutes;
        float rate, direction;
    };
    const Case cases[] = {
        // neap 0.4, spring 1.2 at mid range: rS = 0.8; 45 minutes left towards 1.6 -> 1.0
        {"mid range", 1.2f, 0.4f, 45, 2.0f, 1.2f, 4.0f, 45, 1.0f, 45},
        // rS 1.125 is taken as 1.12 first (half to even): 0.75 x 1.12 + 0.25 x 2.03 = 1.3475
        // -> 1.3, where 1.125 unrounded would give 1.35125 -> 1.4
        {"hundredths half to even", 1.125f, 1.125f, 10, 2.03f, 2.03f, 6.0f, 45, 1.3f, 10},
        {"direction to whole degrees", 1.0f, 1.0f, 359.6f, 1.0f, 1.0f, 6.0f, 60, 1.0f, 360},
        {"half a degree goes up", 1.0f, 1.0f, 10.5f, 1.0f, 1.0f, 6.0f, 60, 1.0f, 11},
        {"rate to one decimal, half away", 0.25f, 0.25f, 10, 0.25f, 0.25f, 6.0f, 60, 0.3f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiamondRecord d = makeDiamond(1, 1, 1, 6.0f, 2.0f, 51.0f, 1.5f);
        setSlot(d, 0, c.dirS, c.spS, c.npS);
        setSlot(d, 1, c.dirS + 1, c.spT, c.npT);
        const StreamValue v = streamOfDiamond(d, moment(0, c.minutes, c.range), StreamRule::ChartTable);
        EXPECT_FLOAT_EQ(v.Rate, c.rate);
        EXPECT_EQ(v.Direction, c.direction);
    }
}

TEST(PlaneSailing, DistancesOfTheNavigationArithmetic)
{
    EXPECT_FLOAT_EQ(planeSailingDistance(50, -1, 51, -1), 60.0f);
    EXPECT_NEAR(planeSailingDistance(50, 0, 50, 1), 60.0 * std::cos(50.0 * M_PI / 180.0), 1e-4);
    EXPECT_EQ(planeSailingDistance(51.2f, 1.3f, 51.2f, 1.3f), 0.0f);
}

TEST(StreamLookup, NearestWithinThirtyMiles)
{
    // Diamonds due north of the asking position; 0.5 degrees of latitude is exactly 30 miles.
    std::vector<DiamondRecord> table{DiamondRecord{}};
    table.push_back(makeDiamond(1, 1, 1, 6, 2, 50.5f, 1.0f)); // 30 miles from (50, 1)
    table.push_back(makeDiamond(1, 2, 1, 6, 2, 52.0f, 1.0f));
    const StreamLookup lookup(table, {0, 1});
    std::vector<PortMoment> moments{PortMoment{}, moment(0, 60, 4.0f)};

    struct Case {
        const char* what;
        float lat, lon;
        StreamAtPosition::Kind kind;
        int diamond;
    };
    const Case cases[] = {
        {"exactly 30 miles", 50.0f, 1.0f, StreamAtPosition::Kind::Stream, 1},
        {"just beyond 30 miles", 49.99f, 1.0f, StreamAtPosition::Kind::OutOfReach, 0},
        {"on the diamond", 52.0f, 1.0f, StreamAtPosition::Kind::Stream, 2},
        {"nearer the second", 51.6f, 1.0f, StreamAtPosition::Kind::Stream, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StreamAtPosition r = streamAtPosition(lookup, moments.data(), 2, c.lat, c.lon);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.diamond, c.diamond);
    }
    EXPECT_EQ(lookup.positionLabel(2), QStringLiteral("1, 2"));
}

TEST(StreamLookup, EqualDistancesTakeTheFirstAndUnknownPortsGiveNoStream)
{
    std::vector<DiamondRecord> table{DiamondRecord{}};
    table.push_back(makeDiamond(1, 1, 9, 6, 2, 51.0f, 1.1f)); // port 9 is not listed
    table.push_back(makeDiamond(1, 2, 1, 6, 2, 51.0f, 0.9f)); // same distance west
    table.push_back(makeDiamond(1, 3, 1, 6, 2, 51.1f, 1.0f)); // 6 miles north
    const std::vector<int16_t> ports{0, 1};
    const StreamLookup lookup(table, ports);
    std::vector<PortMoment> moments{PortMoment{}, moment(0, 60, 4.0f)};
    EXPECT_EQ(lookup.nearest(51.0f, 1.0f), 1);
    const StreamAtPosition r = streamAtPosition(lookup, moments.data(), 2, 51.0f, 1.0f);
    EXPECT_EQ(r.kind, StreamAtPosition::Kind::UnknownPort);
    EXPECT_EQ(r.value.Rate, 0.0f);

    // Reversed order: the listed port's diamond comes first and wins the tie.
    std::vector<DiamondRecord> swapped{DiamondRecord{}, table[2], table[1]};
    const StreamLookup lookup2(swapped, ports);
    const StreamAtPosition r2 = streamAtPosition(lookup2, moments.data(), 2, 51.0f, 1.0f);
    EXPECT_EQ(r2.kind, StreamAtPosition::Kind::Stream);
    EXPECT_EQ(r2.diamond, 1);

    // A moment table shorter than the port index is an unknown port too, never a read past it.
    const StreamAtPosition r3 = streamAtPosition(lookup2, moments.data(), 1, 51.0f, 1.0f);
    EXPECT_EQ(r3.kind, StreamAtPosition::Kind::UnknownPort);

    const StreamLookup empty(std::vector<DiamondRecord>{DiamondRecord{}}, ports);
    EXPECT_EQ(streamAtPosition(empty, moments.data(), 2, 51.0f, 1.0f).kind, StreamAtPosition::Kind::NoDiamonds);
}

TEST(StreamTable, EveryDiamondStoredAndNothingStaleLeft)
{
    std::vector<DiamondRecord> table{DiamondRecord{}};
    for (int i = 1; i <= 702; ++i)
        table.push_back(makeDiamond(1234, static_cast<float>(i), 1, 6, 2, 50.0f + i * 0.001f, 1.0f));
    table[701].RefPortNo = 3; // not among the reference ports
    const std::vector<int16_t> ports{0, 1};
    std::vector<PortMoment> moments{PortMoment{}, moment(0, 60, 6.0f)};
    std::vector<StreamResult> results;
    computeStreamTable(StreamLookup(table, ports), moments.data(), 2, results);
    ASSERT_EQ(results.size(), 703u);
    EXPECT_EQ(results[12].Label, QStringLiteral("1234-12   "));
    EXPECT_TRUE(results[12].Valid);
    EXPECT_FLOAT_EQ(results[12].Rate, 1.4f); // spring rate of slot 7 (7 / 5)
    EXPECT_EQ(results[12].Direction, 70.0f);
    EXPECT_FLOAT_EQ(results[12].DirectionRadians, static_cast<float>(70 * 0.017453293));
    EXPECT_DOUBLE_EQ(results[12].Lat, static_cast<double>(table[12].Lat));
    EXPECT_EQ(results[702].Label, QStringLiteral("1234-702  "));
    EXPECT_FALSE(results[701].Valid);
    EXPECT_EQ(results[701].Label.trimmed(), QStringLiteral("NONE"));
    EXPECT_EQ(results[701].Rate, 0.0f);

    // A smaller area afterwards: its entries are written, the rest cleared.
    std::vector<DiamondRecord> small{DiamondRecord{}, table[1], table[2]};
    computeStreamTable(StreamLookup(small, ports), moments.data(), 2, results);
    EXPECT_TRUE(results[2].Valid);
    EXPECT_FALSE(results[3].Valid);
    EXPECT_TRUE(results[3].Label.isEmpty());
    EXPECT_TRUE(results[702].Label.isEmpty());
}

TEST(StreamTable, LabelsCutAtTenCharacters)
{
    EXPECT_EQ(diamondTableLabel(makeDiamond(123456, 78901, 1, 6, 2, 51, 1)), QStringLiteral("123456-789"));
    EXPECT_EQ(diamondTableLabel(makeDiamond(5, 3, 1, 6, 2, 51, 1)), QStringLiteral("5-3       "));
    EXPECT_EQ(diamondPositionLabel(makeDiamond(5, 3, 1, 6, 2, 51, 1)), QStringLiteral("5, 3"));
}

// The look-up's search skips diamonds by a distance bound and may start from a hint; its answer
// must be that of a plain scan with the program's DistanceAndBearing: the first diamond of the
// smallest distance.
TEST(StreamLookup, SearchAgreesWithAPlainScan)
{
    std::mt19937 random(20260412);
    std::uniform_real_distribution<float> latIn(50.5f, 51.5f), lonIn(0.5f, 2.5f);
    std::vector<DiamondRecord> table{DiamondRecord{}};
    for (int i = 1; i <= 40; ++i)
        table.push_back(makeDiamond(1, static_cast<float>(i), 1, 6, 2, latIn(random), lonIn(random)));
    // Equal distances: copies of earlier diamonds, and pairs mirrored about a meridian.
    table.push_back(table[7]);
    table.push_back(table[3]);
    table.push_back(makeDiamond(1, 43, 1, 6, 2, 51.0f, 1.25f));
    table.push_back(makeDiamond(1, 44, 1, 6, 2, 51.0f, 1.75f));
    const StreamLookup lookup(table, {0, 1});

    auto plain = [&](float lat, float lon) {
        float best = 9999.0f;
        int index = 0;
        for (size_t i = 1; i < table.size(); ++i) {
            float d = 0, b = 0;
            DistanceAndBearing(lat, lon, table[i].Lat, table[i].Lon, d, b);
            if (d < best) {
                best = d;
                index = static_cast<int>(i);
            }
        }
        return std::make_pair(index, best);
    };
    std::vector<std::pair<float, float>> asks{{51.0f, 1.5f}, {table[7].Lat, table[7].Lon}, {table[3].Lat, table[3].Lon}};
    for (int k = 0; k < 3000; ++k)
        asks.push_back({latIn(random), lonIn(random)});
    int hint = 0;
    for (const auto& [lat, lon] : asks) {
        const auto [want, wantDistance] = plain(lat, lon);
        float got = 0;
        for (int h : {0, hint, 41, 44}) {
            EXPECT_EQ(lookup.nearest(lat, lon, h, &got), want) << lat << " " << lon << " hint " << h;
            EXPECT_EQ(got, wantDistance);
        }
        hint = want;
    }
    // Positions far outside the area (and the poles) still find the plain scan's answer.
    for (const auto& [lat, lon] : std::vector<std::pair<float, float>>{{89.9f, 1.0f}, {-60.0f, 1.0f}, {51.0f, 170.0f}}) {
        EXPECT_EQ(lookup.nearest(lat, lon, 5, nullptr), plain(lat, lon).first);
    }
}

// The search's bounds against a plain scan where they are easiest to get wrong: diamonds either
// side of the 180th meridian (the distance takes longitudes the short way round), a row on one
// latitude asked a quarter of the way between two of them, and tables holding positions that
// are not numbers (searched in index order).
TEST(StreamLookup, SearchAgreesWithAPlainScanAtTheEdges)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Area {
        const char* what;
        std::vector<std::pair<float, float>> diamonds;
        std::vector<std::pair<float, float>> asks;
    };
    const Area areas[] = {
        {"across the 180th meridian",
         {{-17.5f, 179.2f}, {-17.25f, -179.93f}, {-17.0f, 178.9f}, {-17.31f, 179.96f}},
         {{-17.3f, -179.99f}, {-17.3f, 179.99f}, {-17.26f, 180.0f}, {-17.26f, -180.0f}, {-17.1f, -179.4f}}},
        {"a row on one latitude",
         {{51.0f, 1.0f}, {51.0f, 1.2f}, {51.0f, 1.4f}, {51.0f, 1.6f}, {51.2f, 1.45f}},
         {{51.0f, 1.05f}, {51.0f, 1.35f}, {51.05f, 1.25f}, {50.93f, 1.55f}, {51.0f, 1.3f}}},
        {"positions that are not numbers",
         {{51.0f, 1.0f}, {nan, 1.1f}, {51.1f, inf}, {51.05f, 1.2f}},
         {{51.0f, 1.15f}, {51.1f, 1.3f}, {nan, 1.0f}, {51.0f, inf}}},
    };
    for (const Area& a : areas) {
        SCOPED_TRACE(a.what);
        std::vector<DiamondRecord> table{DiamondRecord{}};
        for (const auto& [lat, lon] : a.diamonds)
            table.push_back(makeDiamond(1, float(table.size()), 1, 6, 2, lat, lon));
        const StreamLookup lookup(table, {0, 1});
        for (const auto& [lat, lon] : a.asks) {
            float want = 9999.0f;
            int wantIndex = 0;
            for (size_t i = 1; i < table.size(); ++i) {
                const float d = planeSailingDistance(lat, lon, table[i].Lat, table[i].Lon);
                if (d < want) {
                    want = d;
                    wantIndex = int(i);
                }
            }
            for (int hint = 0; hint < int(table.size()); ++hint) {
                float got = -1;
                EXPECT_EQ(lookup.nearest(lat, lon, hint, &got), wantIndex) << lat << " " << lon << " hint " << hint;
                EXPECT_EQ(got, want) << lat << " " << lon << " hint " << hint;
            }
        }
    }
}
