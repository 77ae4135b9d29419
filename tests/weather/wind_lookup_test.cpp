// The wind at a place and time from the wind file: the three-hour slot, the nearest record and
// its 40-mile reach, records without wind, and longitudes on either side of 0 degrees.
#include "support/test_support.h"
#include "weather/grib_file.h"
#include "weather/wind_lookup.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

using namespace corvane;

TEST(GribTimeSlot, EighthsOfTheDay)
{
    struct Case { float fraction, lower, upper; };
    const float lastUpper = 1.0f - 17.0f * std::ldexp(1.0f, -24);
    const Case cases[] = {
        {-0.5f, 0, 0.125f},  {0, 0, 0.125f},         {0.124f, 0, 0.125f},     {0.125f, 0.125f, 0.25f},
        {14.5f / 24, 0.5f, 0.625f}, {0.625f, 0.625f, 0.75f}, {0.8749f, 0.75f, 0.875f}, {0.875f, 0.875f, lastUpper},
        {0.99999f, 0.875f, lastUpper},
    };
    for (const Case& c : cases) {
        float lower = -1, upper = -1;
        GribTimeSlot(c.fraction, lower, upper);
        EXPECT_EQ(lower, c.lower) << c.fraction;
        EXPECT_EQ(upper, c.upper) << c.fraction;
    }
    EXPECT_LT(lastUpper, 1.0f);
    float lower = 7, upper = 8;
    GribTimeSlot(1.0f, lower, upper);
    EXPECT_EQ(lower, 7);
    EXPECT_EQ(upper, 8);
}

// The slot of a working time as the look-up and the chart's wind grid both take it: the day
// counted from 1 January 2000, the slot's start inside it and its end outside.
TEST(GribTimeSlot, SlotOfAWorkingTime)
{
    const double day = 3000; // 19 March 2008, day 79 of a leap year
    const struct {
        float hours;
        double from, to;
    } cases[] = {{13.4f, day + 0.5, day + 0.625}, {2.99f, day, day + 0.125}, {3.0f, day + 0.125, day + 0.25},
                 {20.75f, day + 0.75, day + 0.875}};
    for (const auto& c : cases) {
        const std::optional<GribSlotSpan> slot = GribSlotOfTime(79, 2008, c.hours);
        ASSERT_TRUE(slot) << c.hours;
        EXPECT_EQ(slot->from, c.from) << c.hours;
        EXPECT_EQ(slot->to, c.to) << c.hours;
        EXPECT_TRUE(slot->holds(float(c.from))) << c.hours;
        EXPECT_FALSE(slot->holds(float(c.to))) << c.hours;
        EXPECT_FALSE(slot->holds(float(c.from) - 0.01f)) << c.hours;
    }
    // The last slot ends before the next day's first record.
    const std::optional<GribSlotSpan> last = GribSlotOfTime(79, 2008, 23.99f);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->holds(float(day) + 0.99f));
    EXPECT_FALSE(last->holds(float(day) + 1.0f));
    // 24 hours has an empty slot; a day the year does not have has none.
    const std::optional<GribSlotSpan> past = GribSlotOfTime(79, 2008, 24.0f);
    ASSERT_TRUE(past);
    EXPECT_FALSE(past->holds(float(day)));
    EXPECT_FALSE(GribSlotOfTime(366, 2007, 12.0f));
    EXPECT_FALSE(GribSlotOfTime(0, 2008, 12.0f));
}

namespace {

// 19 March 2008 (day 79 of a leap year) is 3000 days after 1 January 2000.
constexpr float March19 = 3000;

WindFileRecord at(float hours, float lat, float lon, float speed, float direction)
{
    return {March19 + hours / 24.0f, lat, lon, speed, direction};
}

std::vector<WindFileRecord> file(std::vector<WindFileRecord> records)
{
    records.insert(records.begin(), WindFileRecord{0, 0, 1.0f, 0, 0});
    return records;
}

struct Answer {
    bool found;
    float speed, direction;
};

Answer look(const std::vector<WindFileRecord>& records, float lat, float lon, float hours, int16_t day = 79,
            int16_t year = 2008)
{
    Answer a{false, -1, -1};
    a.found = LookupGribWind(records, lat, lon, day, year, hours, a.speed, a.direction);
    return a;
}

} // namespace

TEST(WindLookup, SlotOfTheTimeAsked)
{
    const auto records = file({at(0, 50, 1, 1, 10), at(12, 50, 1, 12, 120), at(15, 50, 1, 15, 150),
                               at(21, 50, 1, 21, 210)});
    struct Case { float hours; bool found; float speed; };
    const Case cases[] = {
        {14.5f, true, 12}, {15, true, 15}, {0, true, 1}, {23.9f, true, 21}, {24, false, -1}, {6, false, -1},
    };
    for (const Case& c : cases) {
        const Answer a = look(records, 50, 1, c.hours);
        EXPECT_EQ(a.found, c.found) << c.hours;
        EXPECT_EQ(a.speed, c.speed) << c.hours;
    }
    // Another day: nothing, and the caller's values stay.
    EXPECT_EQ(look(records, 50, 1, 12, 80).speed, -1);
    // A day outside the year: nothing.
    EXPECT_FALSE(look(records, 50, 1, 12, 400).found);
}

TEST(WindLookup, NearestRecordWithinReach)
{
    // One minute of latitude is a nautical mile.
    const auto near = file({at(12, 50.5f, 1, 30, 300), at(12, 50 + 10 / 60.0f, 1, 10, 100)});
    const Answer a = look(near, 50, 1, 12);
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.speed, 10);
    EXPECT_EQ(a.direction, 100);

    // The only record 45 miles off: its wind, not found.
    const auto far = file({at(12, 50.75f, 1, 45, 200)});
    const Answer b = look(far, 50, 1, 12);
    EXPECT_FALSE(b.found);
    EXPECT_EQ(b.speed, 45);
    EXPECT_EQ(b.direction, 200);

    // A record without wind is passed over even when nearest; of two at the same distance the
    // first in the file.
    const auto gaps = file({at(12, 50, 1, WindNoValueSpeed, 0), at(12, 50.1f, 1, 7, 70), at(12, 49.9f, 1, 8, 80)});
    const Answer c = look(gaps, 50, 1, 12);
    EXPECT_TRUE(c.found);
    EXPECT_EQ(c.speed, 7);

    // Damaged values are no wind: a nearer record with a speed or direction out of range never
    // gives a route point its wind.
    for (const auto& [speed, direction] : {std::pair{-5.0f, 90.0f}, {14.0f, 720.0f}, {-1e30f, 90.0f},
                                          {250.0f, -1e30f}, {12.0f, -90.0f}, {NAN, 90.0f}, {12.0f, NAN}}) {
        const Answer d = look(file({at(12, 50, 1, speed, direction), at(12, 50.1f, 1, 7, 70)}), 50, 1, 12);
        EXPECT_TRUE(d.found) << speed << " @ " << direction;
        EXPECT_EQ(d.speed, 7) << speed << " @ " << direction;
        EXPECT_EQ(d.direction, 70) << speed << " @ " << direction;
    }

    // A place outside the record's ranges is no position: a record whose longitude runs past a
    // full turn (361 or -719, which would wrap onto the place's own 1) never gives its wind.
    for (const auto& [lat, lon] : {std::pair{50.0f, 361.0f}, {50.0f, -719.0f}}) {
        const Answer e = look(file({at(12, lat, lon, 30, 300), at(12, 50.1f, 1, 7, 70)}), 50, 1, 12);
        EXPECT_TRUE(e.found) << lat << ", " << lon;
        EXPECT_EQ(e.speed, 7) << lat << ", " << lon;
    }
}

TEST(WindLookup, LongitudesModulo360)
{
    // A grid written from 0 to 360 east answers just west of Greenwich, and the other way round.
    const auto east = file({at(12, 51, 359.9f, 11, 110), at(12, 51, 180, 99, 0)});
    const Answer a = look(east, 51, -0.1f, 12);
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.speed, 11);
    const auto west = file({at(12, 51, -179.9f, 12, 120)});
    EXPECT_TRUE(look(west, 51, 179.9f, 12).found);
}

TEST(WindLookup, DaysCountedFrom2000)
{
    // 1 January 2009 is day 3288.
    const auto records = file({{3288 + 0.5f, 50, 1, 9, 90}});
    EXPECT_TRUE(look(records, 50, 1, 12, 1, 2009).found);
    EXPECT_FALSE(look(records, 50, 1, 12, 2, 2009).found);
}

TEST(WindLookup, RouteWindSourceOverTheWindFile)
{
    test::TempFolders folders;
    const QString path = WindFilePath(folders.appData());
    GribWindFile source(path);
    RouteWindSource& routes = source;
    float speed = -1, direction = -1;
    // No file yet: nothing found, nothing made.
    EXPECT_FALSE(routes.LookupGribWind(51.1f, 1.4f, 166, 2026, 14.5f, speed, direction));
    EXPECT_EQ(speed, -1);
    EXPECT_FALSE(QFile::exists(path));

    const GribReadResult sample = ReadGribFile(test::testDataFolder() + QStringLiteral("/weather/sample.grb"));
    ASSERT_TRUE(BuildWindFile(sample.GribMessages, path).written);
    // The next reader begins by looking at the file as it stands; its look-ups ask the disk
    // nothing.
    routes.lookAtFile();
    // Off Dover on 15 June 2026 (day 166) at 14:30: the 12:00 wind of the grid point at
    // 51.0N 1.5E (column 14, row 6; records of step 4 start after the header and 4 steps).
    ASSERT_TRUE(routes.LookupGribWind(51.02f, 1.48f, 166, 2026, 14.5f, speed, direction));
    const std::vector<WindFileRecord> records = ReadWindFile(path);
    const WindFileRecord& r = records[size_t(1 + 4 * 325 + 14 * 13 + 6)];
    EXPECT_FLOAT_EQ(r.Lat, 51.0f);
    EXPECT_FLOAT_EQ(r.Lon, 1.5f);
    EXPECT_FLOAT_EQ(r.Time, 9662.5f);
    EXPECT_EQ(speed, r.Speed);
    EXPECT_EQ(direction, r.Direction);
    // Mid-Atlantic: far from every point.
    EXPECT_FALSE(routes.LookupGribWind(45.0f, -30.0f, 166, 2026, 14.5f, speed, direction));
}
