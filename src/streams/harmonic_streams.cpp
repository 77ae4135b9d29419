/*
 * Reads fixed-length station records and turns their harmonic constants into a stream rate and
 * direction for one moment. LoadHarmonicStreams fills HarmonicStations and then has
 * CalculateHarmonicStreams replace HarmonicStreamResults from them, at the program's working time.
 * East and north are worked out separately, each as a sum of four cosine terms, and then combined
 * into one vector. The results do not follow the clock on their own: CalculateHarmonicStreams must
 * run again after the working time changes.
 */
#include "streams/harmonic_streams.h"

#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "platform/record_file.h"
#include "tides/astronomical_arguments.h"

#include <QFile>

#include <cmath>

namespace corvane {

std::vector<HarmonicStationRecord> HarmonicStations;
// Starts with one blank element, the same shape harmonicStreams gives when there are no stations.
std::vector<HarmonicStreamResult> HarmonicStreamResults(1);
int16_t HarmonicStreamsLoaded = 0;

namespace {
// Each block is 15 floats of 4 bytes: east fills bytes 24 to 83, up to SecondId at 84, and north
// fills 96 to 155, the end of the record.
constexpr int kEastOffset = 24, kNorthOffset = 96;
} // namespace

HarmonicStationRecord unpackHarmonicStation(const QByteArray& bytes)
{
    const RecordReader r(bytes);
    HarmonicStationRecord s;
    s.Lat = r.f32(0);
    s.Lon = r.f32(4);
    s.Spare = r.f32(8);
    s.StationId = r.text(12, 12);
    s.SecondId = r.text(84, 12);
    for (int k = 0; k < 15; ++k) {
        s.EastConstants[static_cast<size_t>(k)] = r.f32(kEastOffset + 4 * k);
        s.NorthConstants[static_cast<size_t>(k)] = r.f32(kNorthOffset + 4 * k);
    }
    return s;
}

QByteArray packHarmonicStation(const HarmonicStationRecord& s)
{
    RecordWriter w(kHarmonicStationRecordLength);
    w.f32(0, s.Lat);
    w.f32(4, s.Lon);
    w.f32(8, s.Spare);
    w.text(12, 12, s.StationId);
    w.text(84, 12, s.SecondId);
    for (int k = 0; k < 15; ++k) {
        w.f32(kEastOffset + 4 * k, s.EastConstants[static_cast<size_t>(k)]);
        w.f32(kNorthOffset + 4 * k, s.NorthConstants[static_cast<size_t>(k)]);
    }
    return w.bytes();
}

namespace {

// The amplitude and phase fields are indexes into a station's block of constants, not values.
struct Constituent {
    double A0, A1; // argument at 00:00 of the day and of the next day, degrees
    double F0, F1; // factor at the two midnights
    int amplitude, phase;
    double threshold; // the day's turn of argument exceeds this: 600 semi-diurnal, 300 diurnal
};

double term(const Constituent& c, const std::array<float, 15>& block, double t)
{
    // Speed: the smallest whole turn count that makes the day's change of argument exceed the
    // threshold, spread over 24 hours.
    double change = c.A0 - c.A1;
    // For M2 with A0 = 100 and A1 = 124.4 the change goes from -24.4 to 335.6 to 695.6, which
    // passes 600 and gives about 28.98 degrees an hour. The limit of eight turns ends the loop
    // when the change is not a number, as that never exceeds the threshold.
    for (int n = 0; n < 8 && !(change > c.threshold); ++n)
        change += 360.0;
    const double speed = change / 24.0;
    const double slope = (c.F1 - c.F0) / 24.0;
    double phase = block[static_cast<size_t>(c.phase)] + c.A0;
    if (phase >= 360.0)
        phase -= 360.0;
    // At t = 24 this reaches the next day's A1 less whole turns, so the curve joins up at
    // midnight. A single wrap is enough because the cosine repeats every 360 degrees.
    phase -= speed * t;
    if (phase < 0.0)
        phase += 360.0;
    const double amplitude = block[static_cast<size_t>(c.amplitude)] * (c.F0 + slope * t);
    return amplitude * std::cos(phase * DegToRad);
}

} // namespace

float harmonicStreamComponent(const HarmonicStationRecord& station, bool east, int year, int dayOfYear, float hours)
{
    namespace hi = harmonic_index;
    const std::array<float, 15>& block = east ? station.EastConstants : station.NorthConstants;
    const AstroArguments a = AstronomicalArguments(year, dayOfYear);
    // Two midnights are needed because term derives the speed and the factor's drift from the
    // change between them.
    const AstroArguments b = AstronomicalArguments(year, dayOfYear + 1);
    const Constituent parts[] = {
        {a.A_M2, b.A_M2, a.F_M2, b.F_M2, hi::M2Amplitude, hi::M2Phase, 600.0},
        {a.A_S2, b.A_S2, a.F_S2, b.F_S2, hi::S2Amplitude, hi::S2Phase, 600.0},
        {a.A_K1, b.A_K1, a.F_K1, b.F_K1, hi::K1Amplitude, hi::K1Phase, 300.0},
        {a.A_O1, b.A_O1, a.F_O1, b.F_O1, hi::O1Amplitude, hi::O1Phase, 300.0},
    };
    double sum = 0;
    for (const Constituent& c : parts)
        sum += term(c, block, hours);
    return static_cast<float>(sum);
}

std::vector<HarmonicStreamResult> harmonicStreams(const std::vector<HarmonicStationRecord>& stations, int year,
                                                  int dayOfYear, float hours)
{
    std::vector<HarmonicStreamResult> out;
    for (const HarmonicStationRecord& s : stations) {
        HarmonicStreamResult r;
        r.StationId = s.StationId;
        r.Lat = s.Lat;
        r.Lon = s.Lon;
        r.East = harmonicStreamComponent(s, true, year, dayOfYear, hours);
        r.North = harmonicStreamComponent(s, false, year, dayOfYear, hours);
        r.Direction = BearingFromComponents(r.East, r.North);
        r.Speed = static_cast<float>(std::sqrt(double(r.East) * r.East + double(r.North) * r.North));
        r.DirectionRadians = static_cast<float>(r.Direction * DegToRad);
        out.push_back(r);
    }
    if (out.empty())
        out.resize(1);
    return out;
}

std::vector<HarmonicStationRecord> readHarmonicStations(const QString& path, bool* ok)
{
    std::vector<HarmonicStationRecord> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return out;
    }
    const QByteArray all = f.readAll();
    const qint64 n = recordCountFor(all.size(), kHarmonicStationRecordLength);
    for (qint64 r = 0; r < n; ++r)
        out.push_back(unpackHarmonicStation(all.mid(r * kHarmonicStationRecordLength, kHarmonicStationRecordLength)));
    if (ok)
        *ok = true;
    return out;
}

bool LoadHarmonicStreams(const QString& folder, const QString& fileName)
{
    // Cleared first so that a refused path or a file that fails to open leaves no stations of an
    // earlier load.
    HarmonicStations.clear();
    const QString path = resolveInside(folder, fileName);
    bool ok = false;
    if (!path.isEmpty())
        HarmonicStations = readHarmonicStations(path, &ok);
    // Runs after a failure too, so the results drop to the single blank element instead of keeping
    // earlier streams.
    CalculateHarmonicStreams();
    return ok;
}

void CalculateHarmonicStreams()
{
    HarmonicStreamResults = harmonicStreams(HarmonicStations, ProgramYear, ProgramDayOfYear, ProgramHours);
}

QString HarmonicStreamsFolder()
{
    return joinPath(appFolder(), QStringLiteral("HarmTS"));
}

QString HarmonicStreamsFileName()
{
    return Config.TidalAreaName.trimmed() + QStringLiteral(".l27");
}

} // namespace corvane
