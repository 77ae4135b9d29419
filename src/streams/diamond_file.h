#pragma once
// Reading and writing diamond files (".l25"). These functions take the file's path and return
// their results; the program-wide tables and their loaders are in diamonds.h.

#include "platform/held_file.h"
#include "platform/load_problems.h"
#include "streams/diamond_record.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace corvane {

// <App>/TS/<area name trimmed>.l25; an empty text when the name is not a bare file name (it
// holds "/", "\\" or is ".."), so that no file outside TS is read or created.
QString diamondFilePath(const QString& appFolder, const QString& tidalAreaName);

struct DiamondTableLoad {
    // Element 0 is an all-zero placeholder; the loaded diamonds are elements 1..n, each with
    // the record number it came from.
    std::vector<DiamondRecord> diamonds{DiamondRecord{}};
    bool ok = true;
    QString error; // the reason when !ok (elements read before the failure are kept)
    // Labels ("chart, diamond") of loaded diamonds whose spring and neap ranges are equal:
    // their rates cannot be scaled by the range, the stream routines use the spring rates.
    std::vector<QString> equalRangeLabels;
    // The area loader only: a file of the wrong length, records with values out of bounds (not
    // loaded), a file that holds no record.
    LoadProblems problems;
    bool missing = false; // the file does not exist (ok stays true: the area has no diamonds)
};

// Bounds of the values a real diamond holds. The fastest tidal streams run near 16 knots and
// the largest tidal ranges are near 16 m.
namespace diamond_bounds {
constexpr double kMaxRateKnots = 20.0;
constexpr double kMaxRangeMetres = 20.0;
constexpr double kMaxChartOrDiamondNumber = 9999999.0;
constexpr double kMaxRefPortNumber = 32767.0; // reference ports are known by a 16-bit number
} // namespace diamond_bounds

// Each stored field of a diamond record, defined once: diamondRecordFaults checks what a file
// holds against these, and every window that writes a field checks the typed value against the
// same definition, so whatever a window writes reads back. The hourly fields are named with
// their hour in the reader's messages ("direction at -2 hours from high water ...").
namespace diamond_fields {
inline constexpr FieldRange kChartNo{"chart number", 0.0, diamond_bounds::kMaxChartOrDiamondNumber};
inline constexpr FieldRange kDiamondNo{"diamond number", 0.0, diamond_bounds::kMaxChartOrDiamondNumber};
inline constexpr FieldRange kRefPortNo{"reference port number", 0.0, diamond_bounds::kMaxRefPortNumber, "", true};
inline constexpr FieldRange kSpringRange{"spring range", 0.0, diamond_bounds::kMaxRangeMetres, "m"};
inline constexpr FieldRange kNeapRange{"neap range", 0.0, diamond_bounds::kMaxRangeMetres, "m"};
inline constexpr FieldRange kLatitude{"latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kLongitude{"longitude", -180.0, 180.0, "degrees"};
inline constexpr FieldRange kDirection{"direction", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kSpringRate{"spring rate", 0.0, diamond_bounds::kMaxRateKnots, "kn"};
inline constexpr FieldRange kNeapRate{"neap rate", 0.0, diamond_bounds::kMaxRateKnots, "kn"};
// Every stored field of the record, in its order (the hourly three stand for their 13 slots).
inline constexpr const FieldRange* kRecordFields[] = {&kChartNo, &kDiamondNo, &kRefPortNo, &kSpringRange,
                                                      &kNeapRange, &kLatitude, &kLongitude, &kDirection,
                                                      &kSpringRate, &kNeapRate};
} // namespace diamond_fields

// What is wrong with a diamond's values, in words (empty: sound). Slot 0 is not used and not
// checked.
QStringList diamondRecordFaults(const DiamondRecord& d);

// A diamond file as its one reader gives it to every path that reads one (the area's table, the
// second file of F8, the diamond editor, the merge, the reference ports): the whole records in
// file order, each checked against its fields. A record with a value out of its range is refused:
// it is named in `problems` and is not among `records`; so is an incomplete last record (a file
// cut short). Each path shows `problems.text()` under its own lead, so the same bytes give the
// same words whichever way they are read.
struct DiamondFileRead {
    bool ok = true;
    QString error;              // the reason when !ok (the file cannot be opened or read)
    bool missing = false;       // the file does not exist (ok stays true; nothing is created)
    std::vector<DiamondRecord> records; // the sound records in file order, RecordNo their number
    qint64 wholeRecords = 0;    // whole records in the file, refused ones included
    LoadProblems problems;      // the file's length, an empty file, the refused records
};
DiamondFileRead readDiamondFile(const QString& path);
// The same from the bytes of a file (`path` names the file in the problems).
DiamondFileRead parseDiamondFile(const QByteArray& bytes, const QString& path);

// The area table: records with 25 < Lat < 80, in file order. A file that does not exist is not
// created: the result says it is missing and the area has no diamonds.
DiamondTableLoad loadDiamondTable(const QString& path);
// The same from the bytes of a file (`path` names the file in the problems). Records with values
// out of bounds, and an incomplete last record, are reported and not loaded; an empty file is
// reported as holding no diamonds.
DiamondTableLoad parseDiamondTable(const QByteArray& bytes, const QString& path);
// Every sound record of a file (no latitude filter), in file order after the all-zero element 0,
// each with its record number; the refused records and an incomplete last record are in
// `problems`, as for the area.
DiamondTableLoad loadAllDiamondRecords(const QString& path);

// Distinct reference port numbers of a diamond file, in order of first appearance, every
// record taking part (also those the area loader skips); element 0 is 0. An empty file gives
// {0, 0} (record 1 reads as zeros). A record the reader refuses counts as naming port 0.
// Returns false, leaving `out` alone, when the file cannot be opened.
bool findRefPortNumbers(const QString& path, std::vector<int16_t>& out);
// The same from records already in memory (records[0] is not read).
std::vector<int16_t> refPortNumbersOf(const std::vector<DiamondRecord>& records);

// Index j (1..) of a reference port number in a RefPortNumbers table, comparing each element
// as a float for exact equality with the diamond's RefPortNo; the last match wins as in a full
// scan. 0 when the port is not listed.
int refPortIndex(const std::vector<int16_t>& refPortNumbers, float refPortNo);

// --- Writing ---------------------------------------------------------------------------
// All writers replace the file atomically: the old file stays whole until the new one is
// complete, and a failure leaves it unchanged and gives the reason in `error`. The record
// writers change the bytes of one record and keep every other byte exactly as read; the
// incomplete last record of a damaged file stays at the end as it was, never made into a record.

// Replaces the whole file with these records, in order (element 0 of the vector IS written:
// pass exactly the records wanted).
bool writeDiamondFile(const QString& path, const std::vector<DiamondRecord>& records, QString* error = nullptr);
// The diamond a window read (`asRead`, its record number in RecordNo) as the record a write
// finds in the file as it stands: the same diamond is the same chart and diamond number.
HeldRecord heldDiamond(const DiamondRecord& asRead);
// The fields the person changed (where `edited` differs from `asRead`) written over the diamond
// in the file as it stands, found as heldDiamond says; every other field and record stays as the
// file holds it. A diamond the file no longer holds is Refused, `error` naming it. `writtenAt`
// gets the record number it was found at.
HeldFileWrite changeDiamondRecord(const QString& path, const DiamondRecord& asRead, const DiamondRecord& edited,
                                  QString* error = nullptr, int32_t* writtenAt = nullptr);
// Appends d as a new last record; returns its record number (0 on failure).
int32_t appendDiamondRecord(const QString& path, const DiamondRecord& d, QString* error = nullptr);
// Removes the diamond read as `asRead`, found in the file as it stands as heldDiamond says; the
// records after it move up by one. A diamond the file no longer holds is Refused, `error` naming it.
HeldFileWrite deleteDiamondRecord(const QString& path, const DiamondRecord& asRead, QString* error = nullptr);
// The sound records of a file (readDiamondFile's `records`); ok=false when it cannot be read.
std::vector<DiamondRecord> readDiamondRecords(const QString& path, bool* ok = nullptr, QString* error = nullptr);
// Bytes of the incomplete last record of a diamond file (0 when its length is a whole number of
// records, or it does not exist).
qint64 diamondFileTailBytes(const QString& path);
// Raised by every diamond file write above that succeeded (whichever window made it).
uint64_t diamondFilesWrittenGeneration();
// Successful writes made above to the file at `path` (any form of its path).
uint64_t diamondFileWrites(const QString& path);

} // namespace corvane
