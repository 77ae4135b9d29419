// The wind file built from decoded GRIB messages: steps, positions, speeds and directions,
// missing wind, grids across 0 degrees and in every scanning mode, and the file written whole.
#include "support/test_support.h"
#include "weather_files.h"
#include "weather/grib_file.h"
#include "weather/grib_import.h"
#include "weather/wind_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

using namespace corvane;

namespace {

std::vector<GribMessageIndex> decoded(const char* name)
{
    GribReadResult r = ReadGribFile(test::weatherFixture(name));
    EXPECT_TRUE(r.notices.isEmpty()) << r.notices.join(QLatin1Char('\n')).toStdString();
    return std::move(r.GribMessages);
}

// The meteorological rule for the direction the wind comes from, written independently of the
// program's: 270 degrees less the mathematical angle of (u, v).
double directionFrom(double u, double v)
{
    double d = 270.0 - std::atan2(v, u) * 180.0 / M_PI;
    while (d >= 360)
        d -= 360;
    while (d < 0)
        d += 360;
    return d;
}

double angleDifference(double a, double b)
{
    double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
    return std::fabs(d);
}

} // namespace

TEST(WindComponents, SpeedAndDirectionTheWindBlowsFrom)
{
    struct Case { float u, v, direction; };
    const Case cases[] = {
        {-5, -5, 45}, {5, -5, 315}, {5, 5, 225}, {-5, 5, 135}, {0, -5, 0},
        {0, 5, 180},  {5, 0, 270},  {-5, 0, 90}, {3, 4, 216.8699f}, {0, 0, 0},
        {1e-6f, -7.3f, 0}, // a hair west of north: rounds to north, not to 360
    };
    for (const Case& c : cases) {
        float speed = 0, direction = -1;
        WindFromComponents(c.u, c.v, speed, direction);
        EXPECT_NEAR(direction, c.direction, 1e-3) << c.u << ", " << c.v;
        EXPECT_GE(direction, 0);
        EXPECT_LT(direction, 360);
        EXPECT_NEAR(speed, std::hypot(c.u, c.v) / 0.5148, 1e-4);
    }
    float speed = 0, direction = 0;
    WindFromComponents(3, 4, speed, direction);
    EXPECT_NEAR(speed, 9.7125, 1e-4);
}

TEST(WindFileBuild, SampleForecastGivesEveryStepAndPoint)
{
    const std::vector<GribMessageIndex> messages = decoded("sample.grb");
    const WindFileBuild b = BuildWindRecords(messages);
    EXPECT_TRUE(b.notices.isEmpty());
    ASSERT_EQ(b.steps, 25);
    ASSERT_EQ(b.columns, 25);
    ASSERT_EQ(b.rows, 13);
    ASSERT_EQ(b.records.size(), size_t(1 + 25 * 25 * 13));
    EXPECT_EQ(b.records[0], (WindFileRecord{0, 0, 1.0f, 0, 0}));

    // 15 June 2026 is day 9662 after 1 January 2000; the steps are three hours apart.
    for (int s = 0; s < 25; ++s) {
        const size_t first = 1 + size_t(s) * 25 * 13;
        EXPECT_FLOAT_EQ(b.records[first].Time, 9662.0f + float(s * 3) / 24.0f) << "step " << s;
        EXPECT_EQ(b.records[first].Time, b.records[first + 25 * 13 - 1].Time);
    }
    // Record of step s, column i, row j: 2 + s * columns * rows + i * rows + j (from 1).
    for (int s : {0, 7, 24}) {
        const GribMessageIndex& u = messages[size_t(2 * s)];
        const GribMessageIndex& v = messages[size_t(2 * s + 1)];
        ASSERT_EQ(u.Parameter, 33);
        ASSERT_EQ(v.Parameter, 34);
        for (int i : {0, 11, 24}) {
            for (int j : {0, 5, 12}) {
                const WindFileRecord& r = b.records[size_t(1 + s * 25 * 13 + i * 13 + j)];
                EXPECT_FLOAT_EQ(r.Lat, 52.5f - 0.25f * j);
                EXPECT_FLOAT_EQ(r.Lon, -2.0f + 0.25f * i);
                EXPECT_NEAR(r.Speed, std::hypot(u.value(i, j), v.value(i, j)) / 0.5148, 1e-4);
                EXPECT_LT(angleDifference(r.Direction, directionFrom(u.value(i, j), v.value(i, j))), 1e-3);
            }
        }
    }
}

TEST(WindFileBuild, MessageOrderDoesNotMatter)
{
    std::vector<GribMessageIndex> byStep = decoded("sample.grb");
    const WindFileBuild expected = BuildWindRecords(byStep);
    // All u first, then all v, the steps backwards.
    std::vector<GribMessageIndex> byParameter = byStep;
    std::stable_sort(byParameter.begin(), byParameter.end(), [](const GribMessageIndex& a, const GribMessageIndex& b) {
        if (a.Parameter != b.Parameter)
            return a.Parameter < b.Parameter;
        return a.ForecastMinutes > b.ForecastMinutes;
    });
    EXPECT_EQ(BuildWindRecords(byParameter).records, expected.records);

    // A file whose first message lies a step after the reference time starts at that step;
    // one of a single step gives one step.
    std::vector<GribMessageIndex> later(byStep.begin() + 2, byStep.end());
    const WindFileBuild fromStep1 = BuildWindRecords(later);
    ASSERT_EQ(fromStep1.steps, 24);
    EXPECT_EQ(std::vector<WindFileRecord>(fromStep1.records.begin() + 1, fromStep1.records.end()),
              std::vector<WindFileRecord>(expected.records.begin() + 1 + 325, expected.records.end()));
    std::vector<GribMessageIndex> one(byStep.begin(), byStep.begin() + 2);
    EXPECT_EQ(BuildWindRecords(one).records.size(), size_t(1 + 325));
}

TEST(WindFileBuild, MissingComponentGivesNoWindNeverCalm)
{
    // bitmap.grb: u lacks points 1, 7, 8, 19 and v lacks 0, 7, 13 (5 x 4 grid, rows in turn).
    const WindFileBuild b = BuildWindRecords(decoded("bitmap.grb"));
    ASSERT_EQ(b.columns, 5);
    ASSERT_EQ(b.rows, 4);
    // Step 1 (03:00) has a u message only: every point lacks v.
    ASSERT_EQ(b.steps, 2);
    ASSERT_EQ(b.records.size(), size_t(1 + 2 * 20));
    for (int k = 0; k < 20; ++k) {
        const int i = k % 5, j = k / 5;
        const WindFileRecord& r = b.records[size_t(1 + i * 4 + j)];
        const bool missing = k == 0 || k == 1 || k == 7 || k == 8 || k == 13 || k == 19;
        EXPECT_EQ(r.Speed == WindNoValueSpeed, missing) << "point " << k;
        if (!missing) {
            EXPECT_LT(r.Speed, 100);
        }
        EXPECT_EQ(b.records[size_t(21 + i * 4 + j)].Speed, WindNoValueSpeed) << "point " << k;
    }
}

TEST(WindFileBuild, LongitudesAcrossGreenwichAndScanningModes)
{
    // Given from -1.5 to 1.5 and from 358.5 to 1.5: the same chart longitudes.
    const WindFileBuild across = BuildWindRecords(decoded("greenwich.grb"));
    ASSERT_EQ(across.steps, 2);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(across.records[size_t(1 + i * 3)].Lon, -1.5f + 0.5f * i);
        EXPECT_FLOAT_EQ(across.records[size_t(1 + 21 + i * 3)].Lon, -1.5f + 0.5f * i);
    }

    // 0 to 350 east: written from -180 up to 180, 190 east as 170 west.
    const WindFileBuild global = BuildWindRecords(decoded("global.grb"));
    EXPECT_FLOAT_EQ(global.records[size_t(1 + 19 * 19)].Lon, -170.0f);
    EXPECT_FLOAT_EQ(global.records[1].Lat, 90.0f);
    EXPECT_FLOAT_EQ(global.records[19].Lat, -90.0f);

    // The same field in five scanning modes: each record's position and value agree with the
    // field 100 * lat + lon wherever the grid starts and however it runs.
    const std::vector<GribMessageIndex> modes = decoded("scanning.grb");
    ASSERT_EQ(modes.size(), 5u);
    for (const GribMessageIndex& m : modes) {
        for (int i = 0; i < m.Ni; ++i) {
            for (int j = 0; j < m.Nj; ++j) {
                double lat = 0, lon = 0;
                GribPointPosition(m, i, j, lat, lon);
                EXPECT_NEAR(m.value(i, j), 100 * lat + lon, 0.01) << "scan " << int(m.ScanMode);
            }
        }
        GribMessageIndex v = m;
        v.Parameter = 34;
        std::vector<GribMessageIndex> pair = {m, v};
        pair[0].Parameter = 33;
        const WindFileBuild b = BuildWindRecords(pair);
        for (int i = 0; i < m.Ni; ++i) {
            for (int j = 0; j < m.Nj; ++j) {
                const WindFileRecord& r = b.records[size_t(1 + i * m.Nj + j)];
                const double value = 100.0 * r.Lat + r.Lon;
                EXPECT_NEAR(r.Speed, std::hypot(value, value) / 0.5148, 0.05) << "scan " << int(m.ScanMode);
            }
        }
    }
}

TEST(WindFileBuild, WindOnAnotherGridOrKindIsLeftOut)
{
    std::vector<GribMessageIndex> messages = decoded("sample.grb");
    messages.resize(4);
    messages[2].FirstLat += 1; // the u of step 1 on a shifted grid
    messages[3].GridType = 4;  // the v of step 1 on a Gaussian grid
    const WindFileBuild b = BuildWindRecords(messages);
    ASSERT_EQ(b.notices.size(), 2);
    // Numbered as the import list numbers them, from 0.
    EXPECT_TRUE(b.notices[0].startsWith(QLatin1String("Message 2: wind on another grid than message 0")));
    EXPECT_TRUE(b.notices[1].startsWith(QLatin1String("Message 3: wind on a grid that is not")));
    EXPECT_EQ(b.steps, 1);

    // Other parameters take no part; without wind the file holds its header alone.
    std::vector<GribMessageIndex> pressure(messages.begin(), messages.begin() + 1);
    pressure[0].Parameter = 2;
    const WindFileBuild none = BuildWindRecords(pressure);
    EXPECT_EQ(none.records.size(), 1u);
    EXPECT_EQ(BuildWindRecords({}).records.size(), 1u);
}

TEST(WindFileBuild, ValidTimeInDaysSince2000)
{
    GribMessageIndex u;
    u.Parameter = 33;
    u.Ni = u.Nj = 1;
    u.Values = {1.0};
    u.RefDay = 2;
    u.RefMonth = 1;
    u.RefYear = 2000;
    u.ForecastMinutes = 360;
    SetGribValidTime(u);
    GribMessageIndex v = u;
    v.Parameter = 34;
    const WindFileBuild b = BuildWindRecords({u, v});
    ASSERT_EQ(b.records.size(), 2u);
    EXPECT_FLOAT_EQ(b.records[1].Time, 1.25f);
}

TEST(WindFileWrite, RoundTripAndWholeReplacement)
{
    test::TempFolders folders;
    const QString path = WindFilePath(folders.appData());
    EXPECT_TRUE(path.endsWith(QLatin1String("/CorvaneVexa/~wind.dat")));

    const std::vector<GribMessageIndex> sample = decoded("sample.grb");
    const WindFileWrite big = BuildWindFile(sample, path);
    ASSERT_TRUE(big.written) << big.message.toStdString();
    EXPECT_EQ(big.message, QStringLiteral("File Imported"));
    const std::vector<WindFileRecord> back = ReadWindFile(path);
    EXPECT_EQ(back, BuildWindRecords(sample).records);
    EXPECT_EQ(QFile(path).size(), qint64(back.size()) * 20);
    // Little-endian singles: record 1's longitude is 1.0.
    const QByteArray bytes = test::readFile(path);
    EXPECT_EQ(bytes.mid(8, 4), QByteArray::fromHex("0000803f"));

    // A smaller import leaves nothing of the larger one.
    const std::vector<GribMessageIndex> small(sample.begin(), sample.begin() + 2);
    ASSERT_TRUE(BuildWindFile(small, path).written);
    EXPECT_EQ(ReadWindFile(path).size(), size_t(1 + 325));

    // A file that cannot be written says so and keeps the earlier file.
    const QString blocked = folders.appData() + QStringLiteral("/blocked/~wind.dat");
    QDir().mkpath(blocked); // a folder where the file should be
    const WindFileWrite failed = BuildWindFile(sample, blocked);
    EXPECT_FALSE(failed.written);
    EXPECT_TRUE(failed.message.contains(QLatin1String("could not be written")));
    EXPECT_EQ(ReadWindFile(path).size(), size_t(1 + 325));

    // A part record at the end is not read; a missing file reads as nothing and is not made.
    EXPECT_EQ(UnpackWindFile(bytes.left(45)).size(), 2u);
    const QString absent = folders.appData() + QStringLiteral("/none/~wind.dat");
    EXPECT_TRUE(ReadWindFile(absent).empty());
    EXPECT_FALSE(QFile::exists(absent));
}

TEST(GribImportRun, WindFileReplacedOnlyByUsableFiles)
{
    test::TempFolders folders;
    const QString wind = WindFilePath(folders.appData());
    const GribImport first = ImportGribFile(test::weatherFixture("sample.grb"), wind);
    ASSERT_TRUE(first.windFileWritten) << first.message.toStdString();
    EXPECT_EQ(first.message, QStringLiteral("File Imported"));
    EXPECT_EQ(first.read.lines.size(), 50);
    const QByteArray imported = test::readFile(wind);

    struct Case { const char* what; QByteArray bytes; const char* message; };
    QByteArray edition2 = test::readFile(test::weatherFixture("greenwich.grb"));
    for (int o = 0; o < edition2.size();) {
        edition2[o + 7] = 2;
        o += (uint8_t(edition2[o + 4]) << 16) | (uint8_t(edition2[o + 5]) << 8) | uint8_t(edition2[o + 6]);
    }
    const Case kept[] = {
        {"every message refused", edition2, "No message of the file could be read - the wind file is unchanged"},
        {"no GRIB data at all", QByteArray("not a forecast"), "The file holds no GRIB message - the wind file is unchanged"},
    };
    for (const Case& c : kept) {
        const QString path = folders.root() + QStringLiteral("/case.grb");
        ASSERT_TRUE(test::writeFile(path, c.bytes));
        const GribImport im = ImportGribFile(path, wind);
        EXPECT_EQ(im.message, QLatin1String(c.message)) << c.what;
        EXPECT_FALSE(im.notices.isEmpty()) << c.what;
        EXPECT_FALSE(im.windFileWritten) << c.what;
        EXPECT_EQ(test::readFile(wind), imported) << c.what;
    }
    // A file that cannot be read leaves the wind file too.
    ASSERT_TRUE(test::writeFile(wind, imported));
    const GribImport missing = ImportGribFile(folders.root() + QStringLiteral("/absent.grb"), wind);
    EXPECT_FALSE(missing.windFileWritten);
    EXPECT_TRUE(missing.message.contains(QLatin1String("could not be read")));
    EXPECT_EQ(test::readFile(wind), imported);

    // An empty GRIB file is no forecast: the wind imported before stays.
    const QString empty = folders.root() + QStringLiteral("/empty.grb");
    ASSERT_TRUE(test::writeFile(empty, QByteArray()));
    const GribImport none = ImportGribFile(empty, wind);
    EXPECT_FALSE(none.windFileWritten);
    EXPECT_EQ(none.message, QStringLiteral("The file holds no GRIB message - the wind file is unchanged"));
    EXPECT_EQ(test::readFile(wind), imported);
}
