#pragma once
// One tidal diamond as stored in a sea area's ".l25" file: 196 bytes of little-endian 32-bit
// floats, no header. The three 14-element tables share one index, the hour slot: index s
// (1..13) is s - 7 hours from high water at the reference port; index 0 is not used and is
// written as 0.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace corvane {

constexpr int kDiamondRecordLength = 196;
constexpr int kDiamondSlots = 14; // indexes 0..13, 1..13 in use

struct DiamondRecord {
    float ChartNo = 0;   // chart the diamond is printed on
    float DiamondNo = 0; // diamond number within that chart
    float RefPortNo = 0; // record number of the reference port in "Refports.hc"
    float Sprange = 0;   // spring range at the reference port, metres
    float Nprange = 0;   // neap range at the reference port, metres
    float Lat = 0;       // decimal degrees, north positive
    float Lon = 0;       // decimal degrees, east positive
    std::array<float, kDiamondSlots> Dir{};    // direction the stream sets towards, degrees true
    std::array<float, kDiamondSlots> SpRate{}; // spring rate, knots
    std::array<float, kDiamondSlots> NpRate{}; // neap rate, knots

    // Not stored in the record: the record number (from 1) this diamond was read from in the
    // area's diamond file, so edits and deletes reach the right record even when the loader
    // skipped records before it. 0 = not from the area file (for example copied in from a
    // second file).
    int32_t RecordNo = 0;

    // Equality of the stored fields (RecordNo is not compared).
    bool sameData(const DiamondRecord& o) const;
};

// Byte offsets of the fields.
namespace diamond_offsets {
constexpr int ChartNo = 0, DiamondNo = 4, RefPortNo = 8, Sprange = 12, Nprange = 16, Lat = 20, Lon = 24;
constexpr int Dir = 28, SpRate = 84, NpRate = 140;
} // namespace diamond_offsets

// Reads one record; a short array reads as zeros past its end. RecordNo is set to recordNo.
DiamondRecord unpackDiamondRecord(const QByteArray& bytes, int32_t recordNo = 0);
// Writes the 196 bytes of a record (RecordNo is not stored).
QByteArray packDiamondRecord(const DiamondRecord& d);

// A slot is empty when its direction, spring rate and neap rate add up to 0 (as 32-bit floats).
bool isEmptySlot(const DiamondRecord& d, int slot);

// A diamond whose every hour slot (1..13) is empty holds no stream at all (the record the data
// window's Add Entry writes before its rates are typed): its stream is not available, never slack.
bool holdsNoStream(const DiamondRecord& d);

// Label "chart, diamond" as the stream at a position gives it ("5, 3").
QString diamondPositionLabel(const DiamondRecord& d);
// Label "chart-diamond" padded with blanks or cut to 10 characters, as the chart's stream
// table gives it ("1234-12   ").
QString diamondTableLabel(const DiamondRecord& d);

// The loaders keep a diamond only when 25 < Lat < 80.
inline bool inLoadedLatitudeBand(float lat) { return lat > 25.0f && lat < 80.0f; }

} // namespace corvane
