#pragma once
// The older binary point files: waypoints (".way", 43-byte records) and routes (".rte",
// 47-byte records), little-endian, no header:
//   0  35  name, single-byte text, blank-padded
//   35  4  latitude, 32-bit float, decimal degrees north positive
//   39  4  longitude, 32-bit float, east positive
//   43  4  boat speed in knots (route records only)
// and their conversion to GPX text, and the import of point text lines into them.

#include "platform/load_problems.h"
#include "platform/number_text.h"
#include "waypoints/gpx_point.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

constexpr int LegacyWaypointRecordLength = 43;
constexpr int LegacyRoutePointRecordLength = 47;
constexpr int LegacyNameWidth = 35;

// Each stored number's range, defined once beside its record: a record with one outside it
// holds no usable point and is named among the refusals ("record 3 \"NAB\": lat 1e+30 is not
// a number from -90 to 90").
namespace legacy_fields {
inline constexpr FieldRange kLatitude{"lat", -90.0, 90.0};
inline constexpr FieldRange kLongitude{"lon", -180.0, 180.0};
inline constexpr FieldRange kBoatSpeed{"speed", 0.0, numtext::kSpeedMaxKnots, "knots"};
inline constexpr const FieldRange* kWaypointFields[] = {&kLatitude, &kLongitude};
inline constexpr const FieldRange* kRoutePointFields[] = {&kLatitude, &kLongitude, &kBoatSpeed};
} // namespace legacy_fields

struct LegacyWaypointRecord {
    QString Name;
    float Lat = 0;
    float Lon = 0;
    // Read from a file: why the record holds no point ("it holds only zero bytes"), else empty.
    // The part record a file cut short ends in is one entry too, its Damage the file's own
    // fault in the words every record reader uses (recordSizeFault), its CutEnd set.
    QString Damage = {};
    bool CutEnd = false;
};
struct LegacyRoutePointRecord {
    QString Name;
    float Lat = 0;
    float Lon = 0;
    float BoatSpeed = 0;
    QString Damage = {};
    bool CutEnd = false;
};

QByteArray packLegacyWaypoint(const LegacyWaypointRecord& r);
LegacyWaypointRecord unpackLegacyWaypoint(const QByteArray& record);
QByteArray packLegacyRoutePoint(const LegacyRoutePointRecord& r);
LegacyRoutePointRecord unpackLegacyRoutePoint(const QByteArray& record);

// The records of a file's bytes: its whole records, at most 32,767 of them, then, for a file
// that ends inside a record, one entry for that part record (CutEnd, its Damage the words of
// recordSizeFault). A record that is all zero bytes or blank (no name, at 0,0) holds no point:
// its `Damage` says so.
std::vector<LegacyWaypointRecord> legacyWaypointsFromBytes(const QByteArray& bytes);
std::vector<LegacyRoutePointRecord> legacyRoutePointsFromBytes(const QByteArray& bytes);

// The records of an older file that hold a point, and why the others do not: the one rule for
// every reader that takes an older file's records as points (the GPX converters, the route
// upload, the passage leg list). A damaged record (all zero bytes, cut short, or blank) and a record
// whose latitude or longitude is no number (NaN, infinite) or off the globe is left out and
// named in `refused` by its record number: "record 2: it holds only zero bytes", "record 3
// \"NAB\": lat 1e+30 is not a number from -90 to 90" (the first ten, then a count). The usable
// records keep their order; their names are cleaned (cleanPointText), and an unnamed route
// point is named by legacyRoutePointName.
struct LegacyUsableWaypoints {
    std::vector<LegacyWaypointRecord> records;
    QStringList refused;
};
struct LegacyUsableRoutePoints {
    std::vector<LegacyRoutePointRecord> records;
    QStringList refused;
};
LegacyUsableWaypoints usableLegacyWaypoints(const std::vector<LegacyWaypointRecord>& records);
LegacyUsableRoutePoints usableLegacyRoutePoints(const std::vector<LegacyRoutePointRecord>& records);

// The name a route record's point goes by: its stored name cleaned, or, when that is empty,
// "WAYPT" and the record number (from 1) as three digits at least: WAYPT001, WAYPT1000.
QString legacyRoutePointName(const QString& stored, int recordNumber);

// A window's message about the records left out of an older file: its own first line, then
// the file's path, then the refusal lines, one a line ("<first line>\n<path>:\n<lines>"; the
// path alone when there are none).
QString legacyRefusalMessage(const QString& firstLine, const QString& path, const QStringList& refused);

// GPX text of an older file's records: waypoints as wpt with an empty <desc> to fill in
// (unnamed ones kept, with an empty name); route points as a route, written as every route
// is (buildRouteGpxText: rtept inside one <rte>), unnamed ones named WAYPT001, WAYPT002 ... by
// record number (legacyRoutePointName). Only the usable records of
// usableLegacyWaypoints / usableLegacyRoutePoints are written (the GPX reader refuses the
// others); their refusal lines are appended to `refused` when given.
QByteArray legacyWaypointsToGpx(const std::vector<LegacyWaypointRecord>& records, QStringList* refused = nullptr);
QByteArray legacyRoutePointsToGpx(const std::vector<LegacyRoutePointRecord>& records, QStringList* refused = nullptr);

// Reads a whole older file; false with a description when it cannot be read.
bool readLegacyFile(const QString& path, QByteArray& bytes, QString* error = nullptr);

// ---- point text lines into older files ----

// Positions are read by the point text rule (readTextLatitude, readTextLongitude): "50.30.25N",
// "001.15.00W" or signed decimal degrees. A route line's speed is empty (the boat speed) or a
// number from 0 to kSpeedMaxKnots.

struct LegacyTextCheck {
    bool valid = true;            // false: "File contains invalid lines"
    QStringList listed;           // the accepted lines as the window lists them
    std::vector<QString> lines;   // the accepted lines themselves
    QStringList refused;          // "line 4 (NAB): latitude ... is not a position ...", not listed
};
// Checks the lines of a point text file and picks the lines that give points; with `withSpeed`
// (a route) a line's fourth field must be a speed.
LegacyTextCheck checkLegacyTextLines(const QStringList& lines, bool withSpeed = false);
// The records of accepted lines; a route speed that is empty or 0 becomes boatSpeed. A line
// without a usable position or speed gives no record.
std::vector<LegacyWaypointRecord> legacyWaypointsFromLines(const std::vector<QString>& lines);
std::vector<LegacyRoutePointRecord> legacyRoutePointsFromLines(const std::vector<QString>& lines, float boatSpeed);

// The lines of a point text file: UTF-8 when its bytes are, otherwise one byte per character;
// CR LF, LF or a lone CR end a line.
QStringList legacyTextFileLines(const QByteArray& bytes);

// Whole-file writers: the file holds exactly these records afterwards (no stale records of a
// longer earlier file), written atomically.
bool writeLegacyWaypointFile(const QString& path, const std::vector<LegacyWaypointRecord>& records, QString* error = nullptr);
bool writeLegacyRouteFile(const QString& path, const std::vector<LegacyRoutePointRecord>& records, QString* error = nullptr);

// The text import's writers: the records go in from record 1 over the file, which is not
// shortened, so an existing longer file keeps its later records (the older files' rule). The
// file is replaced atomically; one that exists but cannot be read is left as it is (false).
bool importLegacyWaypointRecords(const QString& path, const std::vector<LegacyWaypointRecord>& records, QString* error = nullptr);
bool importLegacyRoutePointRecords(const QString& path, const std::vector<LegacyRoutePointRecord>& records, QString* error = nullptr);

} // namespace corvane
