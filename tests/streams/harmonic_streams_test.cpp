#include "foundation/program_clock.h"
#include "platform/record_file.h"
#include "streams/harmonic_streams.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace corvane;
namespace hi = corvane::harmonic_index;

namespace {

HarmonicStationRecord station(const char* id, int amplitudeIndex, float amplitude, float phase, bool east)
{
    HarmonicStationRecord s;
    s.StationId = QString::fromLatin1(id).leftJustified(12, QLatin1Char(' '));
    s.SecondId = QStringLiteral("            ");
    s.Lat = 51.1f;
    s.Lon = 1.6f;
    auto& block = east ? s.EastConstants : s.NorthConstants;
    block[static_cast<size_t>(amplitudeIndex)] = amplitude;
    block[static_cast<size_t>(amplitudeIndex + 1)] = phase;
    return s;
}

} // namespace

TEST(HarmonicStreams, RecordLayoutAndFile)
{
    HarmonicStationRecord s = station("VARNE", hi::M2Amplitude, 1.5f, 120, true);
    s.NorthConstants[hi::O1Phase] = 33;
    const QByteArray b = packHarmonicStation(s);
    ASSERT_EQ(b.size(), 156);
    const RecordReader r(b);
    EXPECT_EQ(r.text(12, 12), QStringLiteral("VARNE       "));
    EXPECT_EQ(r.f32(24 + 4 * hi::M2Amplitude), 1.5f);
    EXPECT_EQ(r.f32(24 + 4 * hi::M2Phase), 120.0f);
    EXPECT_EQ(r.f32(96 + 4 * hi::O1Phase), 33.0f);
    const HarmonicStationRecord back = unpackHarmonicStation(b);
    EXPECT_EQ(back.EastConstants, s.EastConstants);
    EXPECT_EQ(back.NorthConstants, s.NorthConstants);

    // Every record of the file is a station, the last one included.
    test::TempFolders tmp;
    ASSERT_TRUE(test::writeFile(tmp.root() + QStringLiteral("/Area.l27"), b + b + b));
    HarmonicStreamsLoaded = 0;
    EXPECT_TRUE(LoadHarmonicStreams(tmp.root(), QStringLiteral("Area.l27")));
    EXPECT_EQ(HarmonicStations.size(), 3u);
    EXPECT_EQ(HarmonicStreamResults.size(), 3u);
    EXPECT_EQ(HarmonicStreamResults[2].StationId, QStringLiteral("VARNE       "));

    // A missing file gives no station (and is not created); the results keep one empty element.
    EXPECT_FALSE(LoadHarmonicStreams(tmp.root(), QStringLiteral("None.l27")));
    EXPECT_TRUE(HarmonicStations.empty());
    EXPECT_EQ(HarmonicStreamResults.size(), 1u);
    EXPECT_FALSE(QFile::exists(tmp.root() + QStringLiteral("/None.l27")));
    EXPECT_FALSE(LoadHarmonicStreams(tmp.root(), QStringLiteral("../Area.l27")));
    EXPECT_EQ(HarmonicStreamsLoaded, 0);
}

TEST(HarmonicStreams, EastOnlyStationSetsEastOrWest)
{
    const std::vector<HarmonicStationRecord> stations{station("E", hi::M2Amplitude, 1.0f, 0, true)};
    bool sawEast = false, sawWest = false;
    for (float h = 0; h < 24; h += 0.5f) {
        const HarmonicStreamResult r = harmonicStreams(stations, 2026, 100, h)[0];
        EXPECT_EQ(r.North, 0.0f);
        EXPECT_FLOAT_EQ(r.Speed, std::fabs(r.East));
        if (r.East > 0) {
            EXPECT_FLOAT_EQ(r.Direction, 90.0f);
            sawEast = true;
        } else if (r.East < 0) {
            EXPECT_FLOAT_EQ(r.Direction, 270.0f);
            sawWest = true;
        }
        EXPECT_FLOAT_EQ(r.DirectionRadians, static_cast<float>(r.Direction * 0.017453293));
    }
    EXPECT_TRUE(sawEast && sawWest);
}

// Each constituent turns at its own speed: M2 repeats after 12.42 hours and reverses after half
// of that, S2 after 12 hours, K1 and O1 reverse after about half a day. The group factors move
// from one midnight to the next (the satellites' effect), so the amplitude drifts a little over
// half a period: the tolerance allows for that, a wrong speed would miss by far more.
TEST(HarmonicStreams, ConstituentsTurnAtTheirSpeeds)
{
    struct Case {
        const char* name;
        int index;
        float halfPeriod; // hours
        float tolerance;
    };
    const Case cases[] = {
        {"M2", hi::M2Amplitude, 12.4206f / 2, 0.1f},
        {"S2", hi::S2Amplitude, 6.0f, 0.1f},
        {"K1", hi::K1Amplitude, 23.9345f / 2, 0.1f},
        {"O1", hi::O1Amplitude, 25.8193f / 2, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HarmonicStationRecord s = station(c.name, c.index, 2.0f, 75, false);
        for (float t : {0.5f, 3.0f, 7.25f, 10.0f}) {
            const float now = harmonicStreamComponent(s, false, 2026, 200, t);
            const float half = harmonicStreamComponent(s, false, 2026, 200, t + c.halfPeriod);
            EXPECT_NEAR(half, -now, c.tolerance) << t;
            // A quarter period on, the component has moved well away from its value.
            const float quarter = harmonicStreamComponent(s, false, 2026, 200, t + c.halfPeriod / 2);
            EXPECT_GT(std::fabs(quarter - now) + std::fabs(quarter + now), 1.0f) << t;
            EXPECT_LE(std::fabs(now), 2.0f * 1.5f);
            EXPECT_EQ(harmonicStreamComponent(s, true, 2026, 200, t), 0.0f);
        }
    }
}

TEST(HarmonicStreams, WorkingTimeIsLeftAlone)
{
    HarmonicStations = {station("E", hi::M2Amplitude, 1.0f, 0, true)};
    SetProgramDate(100, 2026, 0.0f);
    CalculateHarmonicStreams();
    EXPECT_EQ(ProgramHours, 0.0f);
    ASSERT_EQ(HarmonicStreamResults.size(), 1u);
    EXPECT_FLOAT_EQ(HarmonicStreamResults[0].East, harmonicStreamComponent(HarmonicStations[0], true, 2026, 100, 0.0f));
    HarmonicStations.clear();
}
