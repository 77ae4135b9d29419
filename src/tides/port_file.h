#pragma once
// Port files (".hc"): one 197-byte record per port, no header; a port is known by its
// record number. The area ports files and "scratch.hc" are read and written through the
// full form (PortRecord); "Refports.hc" through the reference form (RefPortRecord), whose
// 35-character name runs over the four bytes the full form keeps for UserDepth.

#include "platform/held_file.h"
#include "platform/load_problems.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

constexpr int kPortRecordLength = 197;
// The characters a port record holds of its name.
constexpr int kPortNameLength = 31;

// The harmonic constants of one port, as both record forms hold them (offsets 49..196).
struct HarmonicConstants {
    float Z0 = 0;    // mean level above chart datum, m
    float M2g = 0;   // phase lags in degrees, amplitudes in metres
    float M2Hm = 0;
    float S2g = 0;
    float S2Hm = 0;
    float K1g = 0;
    float K1Hm = 0;
    float O1g = 0;
    float O1Hm = 0;
    float f4 = 0;    // quarter-diurnal shallow-water phase, degrees
    float F4 = 0;    // quarter-diurnal shallow-water factor, per metre
    float f6 = 0;    // sixth-diurnal shallow-water phase, degrees
    float F6 = 0;    // sixth-diurnal shallow-water factor, per square metre
    std::array<float, 12> DeltaZ0{};      // monthly correction to Z0, January first
    std::array<float, 12> MonthlyM2Hm{};  // monthly M2 amplitude used in place of M2Hm
    bool operator==(const HarmonicConstants&) const = default;
};

// Full form: area ports files and "scratch.hc".
struct PortRecord : HarmonicConstants {
    QString PortNumberText;   // 5 characters as stored
    QString PortName;         // 31 characters as stored (blank padded), written back as read
    float UserDepth = 0;
    float Lat = 0;
    float Lon = 0;
    char ZoneLetter = 'L';    // chr('L' - zone hours)
    bool operator==(const PortRecord&) const = default;
    // The name as it is shown: up to its first NUL (the padding is kept, as stored).
    QString shownName() const;
};

// Reference form: "Refports.hc". PortName is 35 characters (bytes 5..39); as read it ends at
// its first NUL and without the blanks that pad it.
struct RefPortRecord : HarmonicConstants {
    QString PortNumberText;
    QString PortName;
    float Lat = 0;
    float Lon = 0;
    char ZoneLetter = 'L';
    bool operator==(const RefPortRecord&) const = default;
};

// The fields of a port record (full form), for a write of only the fields a person changed.
const std::vector<RecordField>& portRecordFields();
// Record `number` (from 1) of a ports file as a window read it (`asRead`), as the record a write
// finds in the file as it stands: the same port is the same name.
HeldRecord heldPort(qint64 number, const QByteArray& asRead);

// Pack/unpack at the record's byte offsets. A short array reads as zeros past its end.
PortRecord unpackPortRecord(const QByteArray& bytes);
QByteArray packPortRecord(const PortRecord& r);
RefPortRecord unpackRefPortRecord(const QByteArray& bytes);
QByteArray packRefPortRecord(const RefPortRecord& r);

// Zone letter of a zone in hours: a whole number -11..11 gives chr('L' - hours), anything
// else (a fraction, out of range, NaN) gives 'L'.
char zoneLetterForHours(double hours);
// Zone hours of a letter as the readers take it: code of 'L' minus code of the letter, the
// port's offset from UTC (+1, "K", for a port on UTC+1; -1, "M", for one on UTC-1).
int zoneHoursFromLetter(char letter);
// Zone hours as the constants editor shows them: 'A'..'W' (either case) give 11..-11,
// any other character gives 0.
int zoneHoursShown(char letter);

// Reads every record of a port file (record count = length / 197, rounded half to even).
// A missing or unreadable file gives an empty list and, when error is given, its reason.
std::vector<PortRecord> readPortFile(const QString& path, QString* error = nullptr);
std::vector<RefPortRecord> readRefPortFile(const QString& path, QString* error = nullptr);
// Replaces a port file atomically with these records (the old file stays until the new one
// is complete).
bool writePortFile(const QString& path, const std::vector<PortRecord>& records, QString* error = nullptr);
bool writeRefPortFile(const QString& path, const std::vector<RefPortRecord>& records, QString* error = nullptr);

// ---- Checking what a port file holds ----------------------------------------------------

// Bounds of the values a real port record holds. The largest tides on earth have an M2
// amplitude near 6 m and a mean level near 9 m above datum; the bounds leave room for any
// real port and refuse what only damaged bytes give.
namespace port_bounds {
constexpr double kMaxAmplitudeMetres = 20.0;       // M2, S2, K1, O1 and the monthly M2
constexpr double kMaxMeanLevelMetres = 30.0;       // Z0, either side of datum
constexpr double kMaxMonthlyLevelMetres = 10.0;    // monthly correction to Z0
constexpr double kMaxShallowWaterFactor = 1000.0;  // F4 (per metre), F6 (per square metre)
constexpr double kMaxUserDepthMetres = 11000.0;    // deepest sounding, either sign
constexpr char kFirstZoneLetter = 'A';             // zone +11 hours
constexpr char kLastZoneLetter = 'W';              // zone -11 hours
} // namespace port_bounds

// Each stored number of a port record, defined once: the readers check what a file holds
// against these, and the constants editor checks every typed value against the same definition,
// so whatever the editor writes reads back. The monthly fields are named with their month in the
// reader's messages ("M2 amplitude of month 3 ...").
namespace port_fields {
inline constexpr FieldRange kZ0{"Z0", -port_bounds::kMaxMeanLevelMetres, port_bounds::kMaxMeanLevelMetres, "m"};
inline constexpr FieldRange kM2Phase{"M2 phase", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kS2Phase{"S2 phase", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kK1Phase{"K1 phase", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kO1Phase{"O1 phase", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kF4Phase{"f4 phase", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kF6Phase{"f6 phase", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kM2Amplitude{"M2 amplitude", 0.0, port_bounds::kMaxAmplitudeMetres, "m"};
inline constexpr FieldRange kS2Amplitude{"S2 amplitude", 0.0, port_bounds::kMaxAmplitudeMetres, "m"};
inline constexpr FieldRange kK1Amplitude{"K1 amplitude", 0.0, port_bounds::kMaxAmplitudeMetres, "m"};
inline constexpr FieldRange kO1Amplitude{"O1 amplitude", 0.0, port_bounds::kMaxAmplitudeMetres, "m"};
inline constexpr FieldRange kF4Factor{"F4", -port_bounds::kMaxShallowWaterFactor, port_bounds::kMaxShallowWaterFactor};
inline constexpr FieldRange kF6Factor{"F6", -port_bounds::kMaxShallowWaterFactor, port_bounds::kMaxShallowWaterFactor};
inline constexpr FieldRange kMonthlyLevel{"mean level correction", -port_bounds::kMaxMonthlyLevelMetres,
                                          port_bounds::kMaxMonthlyLevelMetres, "m"};
inline constexpr FieldRange kMonthlyM2Amplitude{"M2 amplitude", 0.0, port_bounds::kMaxAmplitudeMetres, "m"};
inline constexpr FieldRange kLatitude{"latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kLongitude{"longitude", -180.0, 180.0, "degrees"};
inline constexpr FieldRange kUserDepth{"user depth", -port_bounds::kMaxUserDepthMetres, port_bounds::kMaxUserDepthMetres, "m"};
// The zone, stored as the letter chr('L' - hours): 'A' (+11) to 'W' (-11).
inline constexpr FieldRange kZoneHours{"time zone", -11.0, 11.0, "hours", true};
// Every stored number of the record, in its order (the two monthly tables stand for their
// twelve months). The port number and name are texts, checked as text.
inline constexpr const FieldRange* kRecordFields[] = {
    &kUserDepth,  &kLatitude,    &kLongitude,    &kZoneHours,   &kZ0,          &kM2Phase,     &kM2Amplitude,
    &kS2Phase,    &kS2Amplitude, &kK1Phase,      &kK1Amplitude, &kO1Phase,     &kO1Amplitude, &kF4Phase,
    &kF4Factor,   &kF6Phase,     &kF6Factor,     &kMonthlyLevel, &kMonthlyM2Amplitude};
} // namespace port_fields

// A reference to a record of the reference ports file (a tidal diamond's reference port): in
// range only when the file holds that record, from 1 to `refPorts`, the records the file holds.
// The one range of such a field: where the diamonds meet the ports file (computeRefPortTides)
// and every window that writes a diamond's reference port check against it.
FieldRange refPortReferenceRange(qint64 refPorts);
// The records of the reference ports file as its reader takes them (0 when it cannot be read).
qint64 refPortRecordCount(const QString& path);
// What a window that writes a diamond's reference port checks a typed number against: the
// range of the records the reference ports file `path` holds, and, where the file cannot be
// read or holds no port, why, in words that name the file. No number is then in range: the
// refusal gives this reason, never a range "from 1 to 0".
struct RefPortChoice {
    FieldRange range;
    QString unavailable; // empty when the file holds ports
};
RefPortChoice refPortChoice(const QString& path);

// What is wrong with a record's values, in words (empty: the record is sound).
QStringList harmonicConstantsFaults(const HarmonicConstants& c);
QStringList portRecordFaults(const PortRecord& r);
QStringList refPortRecordFaults(const RefPortRecord& r);

// A port file read for use: every whole record in file order (record n is element n - 1, the
// bad ones included so record numbers hold) and what is wrong with the file. A bad record must
// not be used; problems.recordIsBad(n) tells which.
template <class Rec> struct PortFileLoad {
    std::vector<Rec> records;
    LoadProblems problems;
    bool opened = false; // false: missing or unreadable, `error` says why
    QString error;
    bool usable(qint64 recordNo) const
    {
        return recordNo >= 1 && recordNo <= qint64(records.size()) && !problems.recordIsBad(recordNo);
    }
};
// From the bytes of a file; `path` names the file in the problems.
PortFileLoad<PortRecord> parsePortFile(const QByteArray& bytes, const QString& path);
PortFileLoad<RefPortRecord> parseRefPortFile(const QByteArray& bytes, const QString& path);
// From the file itself; never creates or writes it. The reference ports file is read at every
// call, its checked records are kept for the last path and bytes read: the same bytes again give
// the same load without checking them again.
PortFileLoad<PortRecord> loadPortFile(const QString& path);
PortFileLoad<RefPortRecord> loadRefPortFile(const QString& path);
// Raised whenever loadRefPortFile reads other bytes (or another path) than the read before: the
// records of the reference ports file as last read stay the same while this does.
uint64_t refPortFileReadGeneration();

// Why a port is not predicted, or empty when its record is sound: "Port 76 (DOVER) of PATH is
// not predicted: M2 phase is not a number; ..." (the record's faults, the first few of them).
QString portPredictionFault(int port, const PortRecord& record, const QString& path);
// One port of the area ports file a settings value names, read and checked for prediction.
// False with the reason: a name that is no bare file name, a missing file, a record the file
// does not hold, or values out of bounds (portPredictionFault). Never predict from a record
// this refuses.
bool readPortForPrediction(const QString& portsFileName, int port, PortRecord& out, QString& error);

// "<App>/TS", the folder of the area ports files.
QString tidesFolder();
// Path of the area ports file named by a settings value (trimmed of blanks). The name must be
// a bare file name; anything else gives an empty string.
QString areaPortsFilePath(const QString& portsFileName);
// "<App>/Refports.hc".
QString refPortsFilePath();

} // namespace corvane
