#pragma once
// GRIB edition 1 (WMO FM 92) messages decoded section by section: the product definition, the
// grid description, the bit map and the binary data. Forecast files arrive by e-mail from
// outside services, so nothing here trusts a length, a count or a size: every section is
// checked against the octets that are really there before anything is read or allocated, and
// a message the program cannot use is refused with a notice instead of being half decoded.
//
// Octets are numbered as the WMO tables number them: octet 1 is a section's first octet.
// Multi-octet numbers are big-endian.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// A point the bit map marks as having no value.
constexpr double GribMissingValue = 1e30;
// Above this a value stands for "missing" (the marker, or a value no sea-level wind can have).
constexpr double GribMissingThreshold = 1e29;
// The largest grid taken (points per message): a global grid at an eighth of a degree fits, a
// grid description that claims billions of points does not get its memory.
constexpr int64_t GribMaxGridPoints = int64_t(1) << 22;
// The most points of all the grids of one file kept together (a quarter of a gigabyte of
// values): a few octets of constant field can claim a whole grid, so the file as a whole has a
// bound too.
constexpr int64_t GribMaxFilePoints = int64_t(1) << 25;
// The widest packed value decoded.
constexpr int GribMaxBitsPerValue = 32;

using GribOctets = std::span<const uint8_t>;

// The message at `position` (from 1) in its file as the import list and its notices number it:
// from 0, every message of the file counted, a message left out too.
constexpr int GribRecordNumber(int position) { return position - 1; }

// One decoded message.
struct GribMessageIndex {
    // Geometry (degrees, north and east positive).
    float FirstLat = 0;  // La1
    float FirstLon = 0;  // Lo1
    float LastLat = 0;   // La2
    float LastLon = 0;   // Lo2
    float LatStep = 0;   // Dj; for Gaussian and rotated grids the raw 16-bit value
    float LonStep = 0;   // Di
    // The reference date as decoded; ReadGribFile replaces it by the valid date.
    int16_t Day = 0;
    int16_t Month = 0;
    int16_t Year = 0;
    float RefMinutes = 0;        // reference time of day, minutes after midnight
    double ForecastMinutes = 0;  // forecast offset from the reference time
    float ValidHour = 0;         // valid time of day, decimal hours (set by ReadGribFile)
    int32_t Ni = 0;              // points along a parallel (columns)
    int32_t Nj = 0;              // points along a meridian (rows)
    int16_t Parameter = 0;       // 33 u, 34 v wind component
    // Values[j * Ni + i]: column i, row j, in the grid's own scanning directions (column i
    // runs the way the scanning mode says from Lo1, row j from La1). GribMissingValue where
    // the bit map has no value.
    std::vector<double> Values;

    // Kept beside the fields above for the checks of the wind file and for the benchmark.
    int Position = 0;          // message number in its file, from 1
    // The number a person sees for the message: the import list's "Rec No" and every notice
    // about it count the file's messages alike, from 0.
    int RecordNumber() const { return GribRecordNumber(Position); }
    int16_t GridType = 0;      // grid description octet 6
    uint8_t ScanMode = 0;      // grid description octet 28
    int16_t LevelType = 0;     // product octet 10
    int32_t Level = 0;         // product octets 11-12
    int16_t RefDay = 0, RefMonth = 0, RefYear = 0;  // the reference date, never replaced
    int BitsPerValue = 0;
    int BinaryScale = 0;       // E
    int DecimalScale = 0;      // D
    double Reference = 0;      // R
    int64_t MissingCount = 0;  // points the bit map marks missing

    double value(int i, int j) const { return Values[size_t(j) * size_t(Ni) + size_t(i)]; }
    bool present(int i, int j) const { return value(i, j) <= GribMissingThreshold; }
    // i runs westward (scanning mode bit 0x80), j northward (0x40).
    bool iScansNegatively() const { return (ScanMode & 0x80) != 0; }
    bool jScansPositively() const { return (ScanMode & 0x40) != 0; }
};

// What the product and grid sections give, and what the data section needs of them.
struct GribSections {
    int16_t Edition = 0;
    int32_t PDSLength = 0;
    int32_t GDSLength = 0;
    int32_t BMSLength = 0;
    int32_t BDSLength = 0;
    int16_t GDSPresent = 0;
    int16_t BMSPresent = 0;
    int16_t Parameter = 0;
    int16_t LevelType = 0;
    int32_t Level = 0;
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    double RefMinutes = 0;
    double ForecastMinutes = 0;
    int16_t DecimalScale = 0;
    int16_t GridType = 0;
    int32_t Ni = 0;
    int32_t Nj = 0;
    double FirstLat = 0, FirstLon = 0, LastLat = 0, LastLon = 0, LatStep = 0, LonStep = 0;
    bool IncrementsGiven = false;
    uint8_t ScanMode = 0;
};

// a * 65536 + b * 256 + c.
int32_t ThreeByteValue(uint8_t a, uint8_t b, uint8_t c);
// The eight bits of an octet as "0" and "1", most significant first (129 -> "10000001").
std::string ByteToBits(uint8_t b);
// A text of "0" and "1" read as a binary number, most significant first; the text is consumed.
// Up to 32 characters are taken (a longer text gives -1 and is consumed all the same).
int32_t BitTextToLong(std::string& text);
// IBM System/360 single precision (octets 7-10 of the data section): 42 64 00 00 is 100.
double IbmFloat(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
// A coordinate in millidegrees, sign in the top bit of the first octet, in degrees.
double GribCoordinate(uint8_t a, uint8_t b, uint8_t c);
// Minutes in one unit of the product section's time unit (octet 18); 0 for a unit the program
// does not take (months, years, ...).
double GribTimeUnitMinutes(int unit);

// Seconds from 1 January 2000 to a message's valid time (reference time plus forecast time):
// it tells a file's time steps apart.
long long GribValidSeconds(const GribMessageIndex& m);

// The position of column i, row j of a latitude/longitude grid, as the grid gives it (longitudes
// are not brought into any range here).
void GribPointPosition(const GribMessageIndex& m, int i, int j, double& lat, double& lon);
// Column and row of the k-th value in the data section's order (rows or, with scanning mode bit
// 0x20, columns one after the other).
void GribDataOrderPoint(const GribMessageIndex& m, int64_t k, int& i, int& j);

// Each decoder checks its own section's length against the octets it is given and says what
// it refuses in `notice` (empty when the message can go on).
bool DecodeGribPDS(GribOctets pds, GribSections& s, QString& notice);
bool DecodeGribGDS(GribOctets gds, GribSections& s, QString& notice);
// The data section (and the bit map when the product section announced one) into `out`, with
// the product and grid values of `s`. False, with the reason, for a data section the program
// does not unpack or one whose octets do not hold the grid.
bool UnpackGribBDS(GribOctets bds, GribOctets bms, const GribSections& s, GribMessageIndex& out, QString& notice);

// Moves a date forward by `seconds`; the time of day reached goes to hour, minute and second
// (to the nearest second). 31 December 2008 + 90000 s is 1 January 2009, 01:00:00.
void AddSecondsToDate(int16_t& day, int16_t& month, int16_t& year, double seconds, int16_t& hour, int16_t& minute,
                      int16_t& second);

} // namespace corvane
