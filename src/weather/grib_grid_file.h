#pragma once
// The grid file `~GrDa.tmp`: every point of every forecast step of a GRIB file on a grid of
// twice the resolution (the points between the GRIB points filled by linear interpolation),
// with the wind, and the mean-sea-level pressure and total precipitation where the file holds
// them. 32-octet little-endian records from record 1, no header: Time (f64, Julian date), Lat,
// Lon, WindSpeed (knots), WindDirection (from, degrees true), Precipitation (f32, kg/m2, -1 for
// none) and Pressure (i32, pascals, -1 for none). Records go step by step in time order,
// within a step column by column, within a column row by row. No command of the program
// builds it yet.

#include "platform/load_problems.h"
#include "weather/grib_decoder.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace corvane {

struct GribGridRecord {
    double Time = 0;
    float Lat = 0;
    float Lon = 0;
    float WindSpeed = 0;
    float WindDirection = 0;
    float Precipitation = -1;
    int32_t Pressure = -1;
    bool operator==(const GribGridRecord&) const = default;
};

constexpr int GribGridRecordLength = 32;

// Each stored field's range, defined once beside the record: a value outside it (the -1 for
// "none" of the precipitation and pressure included) reads "not available", never a figure.
namespace grib_grid_fields {
// Julian dates of 1 January 1901 to 1 January 2100, the years the program's dates reach.
inline constexpr FieldRange kTime{"time", 2415385.5, 2488069.5, "Julian date"};
inline constexpr FieldRange kLatitude{"latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kLongitude{"longitude", -360.0, 360.0, "degrees"};
inline constexpr FieldRange kWindSpeed{"wind speed", 0.0, 998.99993896484375, "knots"};
inline constexpr FieldRange kWindDirection{"wind direction", 0.0, 360.0, "degrees"};
inline constexpr FieldRange kPrecipitation{"precipitation", 0.0, 10000.0, "kg/m2"};
inline constexpr FieldRange kPressure{"pressure", 0.0, 200000.0, "Pa", true};
inline constexpr const FieldRange* kRecordFields[] = {&kTime,          &kLatitude,      &kLongitude, &kWindSpeed,
                                                      &kWindDirection, &kPrecipitation, &kPressure};
} // namespace grib_grid_fields
// Metres per second in one knot, as the grid file is written with.
constexpr double GridKnotMetresPerSecond = 0.5144;
constexpr int GribParameterPressure = 2;       // pressure reduced to mean sea level, Pa
constexpr int GribParameterPrecipitation = 61; // total precipitation, kg/m2

// A grid of values (NaN where there is none), columns i and rows j, [i * rows + j].
struct RefinedGrid {
    int columns = 0;
    int rows = 0;
    std::vector<double> values;
    double at(int i, int j) const { return values[size_t(i) * size_t(rows) + size_t(j)]; }
};
// The grid of a message at twice its resolution: (2 Ni - 1) x (2 Nj - 1) points, the message's
// own points at even indexes, a point between two of them their mean and a point between four
// the mean of the four. A point next to a missing one is missing.
RefinedGrid RefineGribGrid(const GribMessageIndex& m);

// The most records built (half a gigabyte of file); the steps past it are left out.
constexpr int64_t GribGridMaxRecords = int64_t(1) << 24;

// The records of the decoded messages: one step per valid time with both wind components on
// one grid; pressure and precipitation only from the step's own messages on a grid of the same
// size (else -1). A point lacking either wind component has speed 999 and direction 0.
std::vector<GribGridRecord> BuildGribGridRecords(const std::vector<GribMessageIndex>& messages);

QByteArray PackGribGridFile(const std::vector<GribGridRecord>& records);
std::vector<GribGridRecord> UnpackGribGridFile(const QByteArray& bytes);
// <AppData>/CorvaneVexa/~GrDa.tmp
QString GribGridFilePath(const QString& appData = QString());
// Replaces the grid file whole; false, with the reason in `error`, when it cannot be written
// (the earlier file then stays).
bool WriteGribGridFile(const std::vector<GribGridRecord>& records, const QString& path, QString* error = nullptr);

} // namespace corvane
