#pragma once
// The wind file `~wind.dat`: the imported wind at every grid point of every forecast step, the
// store the wind lookup and the chart's wind grid read. Fixed 20-octet records numbered from 1,
// little-endian single-precision numbers: Time (days since 1 January 2000 with the hour as a
// fraction), Lat, Lon, Speed (knots, 999 for no value) and Direction (degrees true, the way the
// wind blows from). Record 1 is a header no reader interprets (0, 0, 1, 0, 0). Records 2 on go
// step by step in time order, within a step column by column (west to east as the grid runs),
// within a column row by row.

#include "platform/load_problems.h"
#include "weather/grib_decoder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

struct WindFileRecord {
    float Time = 0;
    float Lat = 0;
    float Lon = 0;
    float Speed = 0;
    float Direction = 0;
    bool operator==(const WindFileRecord&) const = default;
};

constexpr int WindFileRecordLength = 20;
// The speed of a point without a wind value.
constexpr float WindNoValueSpeed = 999;
// Metres per second in one knot, as the wind file has always been written with.
constexpr double WindKnotMetresPerSecond = 0.5148;
// GRIB parameters of the wind's eastward and northward components (metres per second).
constexpr int GribParameterU = 33;
constexpr int GribParameterV = 34;

// Each stored field's range, defined once beside the record: the reader takes a value outside
// it as missing ("not available", never a number), and the writer writes no wind at a place
// outside it.
namespace wind_fields {
// Days from 1 January 2000 with the hour as a fraction, as far as the 16-bit day count the dates
// are shown by reaches. A record without a time belongs to no forecast step: it is refused,
// named in the reader's problems.
inline constexpr FieldRange kTime{"time", 0.0, 32767.0, "days from 1 January 2000"};
inline constexpr FieldRange kLatitude{"latitude", -90.0, 90.0, "degrees"};
// Written from -180 to 180; a grid from 0 to 360 reads the same, never past a full turn.
inline constexpr FieldRange kLongitude{"longitude", -360.0, 360.0, "degrees"};
inline constexpr FieldRange kDirection{"direction", 0.0, 360.0, "degrees"};
// Up to, not including, the file's 999 for "no value" (the largest single below 999).
inline constexpr FieldRange kSpeed{"speed", 0.0, 998.99993896484375, "knots"};
// Every stored field of the record, in its order.
inline constexpr const FieldRange* kRecordFields[] = {&kTime, &kLatitude, &kLongitude, &kSpeed, &kDirection};
} // namespace wind_fields

// Whether a record's place is a position: its latitude and longitude within their ranges. A wind
// at a place that is no position is not shown there, nor found by a look-up.
bool WindPositionAvailable(const WindFileRecord& r);

// Whether a speed (knots) and a direction (degrees true the wind blows from) are a wind: a
// finite speed from 0 up to, not including, 999 and a finite direction from 0 to 360. Anything
// else - the file's 999 for "no value", a negative or vast speed, a direction off the compass,
// NaN - is no wind at that point: readers take it as missing and never show it as a number.
bool WindAvailable(float speed, float direction);
inline bool WindAvailable(const WindFileRecord& r) { return WindAvailable(r.Speed, r.Direction); }

// Speed in knots and the direction the wind blows from (0 up to 360) of the eastward and
// northward components in metres per second; a calm has direction 0.
void WindFromComponents(float u, float v, float& speed, float& direction);

struct WindFileBuild {
    std::vector<WindFileRecord> records; // the header first
    QStringList notices;                 // messages left out of the file, and why
    // Why the file holds no wind at any point (no wind message, or only one of the two
    // components); empty when some point has a wind. Then `records` is the header alone.
    QString noWind;
    int steps = 0;
    int columns = 0;
    int rows = 0;
};

// The records of the decoded wind messages (u and v, parameters 33 and 34) of one GRIB file.
// Each distinct valid time is one step; the u and v of a step are paired point by point on the
// grid of the first wind message. A point lacking either component is written with speed 999;
// a step given one component alone is named among the notices.
// Longitudes are written from -180 up to 180 so a grid given from 0 to 360 lines up with the
// chart. Other parameters are passed over; wind messages on another grid, or on a grid that is
// not a regular latitude/longitude grid, are left out with a notice.
WindFileBuild BuildWindRecords(const std::vector<GribMessageIndex>& messages);

QByteArray PackWindFile(const std::vector<WindFileRecord>& records);
// Every whole record of the bytes (a part record at the end is not read).
std::vector<WindFileRecord> UnpackWindFile(const QByteArray& bytes);
// <AppData>/CorvaneVexa/~wind.dat
QString WindFilePath(const QString& appData = QString());
// The records of the wind file, the header first; records of zeros are passed over, and so is a
// record whose time is out of its range (named in `problems`). An unreadable
// or missing file gives none (and creates nothing). An incomplete last record (a file cut short)
// is not read, and `problems` (when given) says so in the words every record reader uses.
std::vector<WindFileRecord> ReadWindFile(const QString& path, LoadProblems* problems = nullptr);

struct WindFileWrite {
    bool written = false;
    QString message;     // "File Imported", or why the file was not written
    QStringList notices; // from the build
    int records = 0;
};
// Builds the records and replaces the wind file whole: the old file stays until the new one
// is complete, and a failure says so. A build without wind at any point writes nothing: the
// wind file imported before stays, and the message says why.
WindFileWrite BuildWindFile(const std::vector<GribMessageIndex>& messages, const QString& path);

} // namespace corvane
