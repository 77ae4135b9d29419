// The grid file: the grids at twice their resolution, steps in time order, pressure and
// precipitation beside the wind, and the file written whole.
#include "support/test_support.h"
#include "weather/grib_file.h"
#include "weather/grib_grid_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

using namespace corvane;

namespace {

// A message on a 3 x 2 grid from 51N 1E, half a degree apart, rows running south.
GribMessageIndex grid(int parameter, double forecastMinutes, std::vector<double> values, int ni = 3, int nj = 2)
{
    GribMessageIndex m;
    m.Parameter = int16_t(parameter);
    m.Ni = ni;
    m.Nj = nj;
    m.FirstLat = 51;
    m.FirstLon = 1;
    m.LatStep = 0.5f;
    m.LonStep = 0.5f;
    m.RefDay = 15;
    m.RefMonth = 6;
    m.RefYear = 2026;
    m.ForecastMinutes = forecastMinutes;
    m.Values = std::move(values);
    SetGribValidTime(m);
    return m;
}

} // namespace

TEST(GribGridFile, RefinedGridTakesTheMeansOfItsNeighbours)
{
    // Values by row: (0, 0) = 0, (1, 0) = 2, (0, 1) = 4, (1, 1) = 6.
    const RefinedGrid g = RefineGribGrid(grid(33, 0, {0, 2, 4, 6}, 2, 2));
    ASSERT_EQ(g.columns, 3);
    ASSERT_EQ(g.rows, 3);
    EXPECT_EQ(g.at(0, 0), 0);
    EXPECT_EQ(g.at(2, 0), 2);
    EXPECT_EQ(g.at(1, 0), 1);  // between two points
    EXPECT_EQ(g.at(0, 1), 2);
    EXPECT_EQ(g.at(1, 1), 3);  // the centre of the cell
    EXPECT_EQ(g.at(2, 2), 6);

    // Next to a missing point nothing is made up.
    const RefinedGrid gap = RefineGribGrid(grid(33, 0, {0, GribMissingValue, 4, 6}, 2, 2));
    EXPECT_TRUE(std::isnan(gap.at(1, 0)));
    EXPECT_TRUE(std::isnan(gap.at(1, 1)));
    EXPECT_EQ(gap.at(0, 1), 2);
}

TEST(GribGridFile, StepsPositionsAndValues)
{
    std::vector<GribMessageIndex> messages;
    for (double t : {0.0, 180.0, 360.0}) {
        messages.push_back(grid(33, t, {5, -5, -5, 5, 0, 0.5144}));
        messages.push_back(grid(34, t, {5, 5, -5, -5, 5, 0}));
    }
    // Pressure at the first step only, precipitation on another grid size.
    messages.push_back(grid(2, 0, {100000, 100002.5, 100003.5, 100001, 100001, 100001}));
    messages.push_back(grid(61, 0, {1, 2, 3, 4}, 2, 2));
    const std::vector<GribGridRecord> r = BuildGribGridRecords(messages);
    ASSERT_EQ(r.size(), 45u); // three steps of 5 x 3 points

    // Steps in time order, each with its valid time as a Julian date.
    const double june15 = 2461206.5;
    for (int s = 0; s < 3; ++s)
        EXPECT_DOUBLE_EQ(r[size_t(s * 15)].Time, june15 + s * 0.125);
    // Column i, row j is record i * 3 + j of its step; rows run south by a quarter degree.
    EXPECT_FLOAT_EQ(r[4 * 3 + 2].Lon, 2.0f);
    EXPECT_FLOAT_EQ(r[4 * 3 + 2].Lat, 50.5f);
    EXPECT_FLOAT_EQ(r[1 * 3 + 1].Lat, 50.75f);

    struct Point { int i, j; float direction, speed; };
    // Source points at even indexes: (u, v) of (5, 5), (-5, 5), (-5, -5), (5, -5), (0, 5), (0.5144, 0).
    const Point points[] = {
        {0, 0, 225, float(std::hypot(5, 5) / 0.5144)}, {2, 0, 135, float(std::hypot(5, 5) / 0.5144)},
        {4, 0, 45, float(std::hypot(5, 5) / 0.5144)},  {0, 2, 315, float(std::hypot(5, 5) / 0.5144)},
        {2, 2, 180, float(5 / 0.5144)},                {4, 2, 270, 1.0f},
    };
    for (const Point& p : points) {
        const GribGridRecord& g = r[size_t(p.i * 3 + p.j)];
        EXPECT_NEAR(g.WindDirection, p.direction, 1e-3) << p.i << "," << p.j;
        EXPECT_NEAR(g.WindSpeed, p.speed, 1e-4) << p.i << "," << p.j;
    }
    // Pressure rounded halves to even: 100002.5 -> 100002, 100003.5 -> 100004; -1 at the steps
    // without their own pressure. Precipitation of another grid size: -1.
    EXPECT_EQ(r[2 * 3 + 0].Pressure, 100002);
    EXPECT_EQ(r[4 * 3 + 0].Pressure, 100004);
    EXPECT_EQ(r[1 * 3 + 0].Pressure, 100001); // between 100000 and 100002.5
    EXPECT_EQ(r[0 * 3 + 2].Pressure, 100001);
    EXPECT_EQ(r[15].Pressure, -1);
    for (const GribGridRecord& g : r)
        EXPECT_EQ(g.Precipitation, -1);
}

TEST(GribGridFile, WrittenWholeAndReadBack)
{
    test::TempFolders folders;
    const QString path = GribGridFilePath(folders.appData());
    EXPECT_TRUE(path.endsWith(QLatin1String("/CorvaneVexa/~GrDa.tmp")));
    const GribReadResult sample = ReadGribFile(test::testDataFolder() + QStringLiteral("/weather/sample.grb"));
    const std::vector<GribGridRecord> records = BuildGribGridRecords(sample.GribMessages);
    ASSERT_EQ(records.size(), size_t(25 * 49 * 25));
    ASSERT_TRUE(WriteGribGridFile(records, path));
    const QByteArray bytes = test::readFile(path);
    EXPECT_EQ(bytes.size(), qsizetype(records.size()) * 32);
    EXPECT_EQ(UnpackGribGridFile(bytes), records);
    // Pressure -1 as a little-endian 32-bit integer at offset 28.
    EXPECT_EQ(bytes.mid(28, 4), QByteArray::fromHex("ffffffff"));

    // Without a u and v pair the file is written empty; a path that cannot be written says so.
    ASSERT_TRUE(WriteGribGridFile(BuildGribGridRecords({}), path));
    EXPECT_EQ(test::readFile(path).size(), 0);
    const QString blocked = folders.appData() + QStringLiteral("/blocked/~GrDa.tmp");
    QDir().mkpath(blocked);
    QString error;
    EXPECT_FALSE(WriteGribGridFile(records, blocked, &error));
    EXPECT_TRUE(error.contains(QLatin1String("could not be written")));
}
