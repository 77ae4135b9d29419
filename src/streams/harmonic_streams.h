#pragma once
// Harmonic stream stations: stations with M2, S2, K1 and O1 constants for an east and a north
// stream component, read from a sea area's ".l27" file (<App>/HarmTS/<area>.l27) and worked
// out at the working time like a tide. The program keeps this model switched off:
// HarmonicStreamsLoaded stays 0, so nothing loads a station file or draws its streams; it is
// switched on by setting the flag to -1 before the main window's loading chain runs.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

constexpr int kHarmonicStationRecordLength = 156;

// One station, 156 bytes: numbers little-endian 32-bit floats, texts single-byte, blank padded.
struct HarmonicStationRecord {
    float Lat = 0;                          // 0
    float Lon = 0;                          // 4
    float Spare = 0;                        // 8, not read
    QString StationId;                      // 12, 12 characters
    std::array<float, 15> EastConstants{};  // 24
    QString SecondId;                       // 84, 12 characters, not read
    std::array<float, 15> NorthConstants{}; // 96
};
// Indexes within a block of constants: amplitude (knots) before phase lag (degrees).
namespace harmonic_index {
constexpr int M2Amplitude = 1, M2Phase = 2, S2Amplitude = 5, S2Phase = 6, K1Amplitude = 7, K1Phase = 8,
              O1Amplitude = 9, O1Phase = 10;
}

HarmonicStationRecord unpackHarmonicStation(const QByteArray& bytes);
QByteArray packHarmonicStation(const HarmonicStationRecord& r);

struct HarmonicStreamResult {
    QString StationId;          // 12 characters
    float Lat = 0;
    float Lon = 0;
    float East = 0;             // knots
    float North = 0;            // knots
    float Direction = 0;        // degrees true, 0 up to 360
    float Speed = 0;            // knots
    float DirectionRadians = 0; // Direction x 0.017453293
};

// Engine: one component (east when `east`, else north) of a station at `hours` of day
// `dayOfYear` of `year`, in knots.
float harmonicStreamComponent(const HarmonicStationRecord& station, bool east, int year, int dayOfYear, float hours);
// Engine: every station's stream at that time; a single empty element when there is no station.
std::vector<HarmonicStreamResult> harmonicStreams(const std::vector<HarmonicStationRecord>& stations, int year,
                                                  int dayOfYear, float hours);
// Engine: every record of a station file (record count as for every record file). A missing
// or unreadable file gives no stations and `ok` false.
std::vector<HarmonicStationRecord> readHarmonicStations(const QString& path, bool* ok = nullptr);

// Program-wide state of the model.
extern std::vector<HarmonicStationRecord> HarmonicStations;
extern std::vector<HarmonicStreamResult> HarmonicStreamResults;
extern int16_t HarmonicStreamsLoaded; // -1 the model is on; 0 (always, as the program stands)

// folder + "/" + fileName (a bare file name) into HarmonicStations, then CalculateHarmonicStreams.
bool LoadHarmonicStreams(const QString& folder, const QString& fileName);
// HarmonicStreamResults for the working time (ProgramYear, ProgramDayOfYear, ProgramHours).
void CalculateHarmonicStreams();
// The path the main window's loading chain would use: <App>/HarmTS/<TidalAreaName trimmed>.l27.
QString HarmonicStreamsFolder();
QString HarmonicStreamsFileName();

} // namespace corvane
