/*
 * Turns decoded GRIB messages into the records of the grid file and packs or unpacks them.
 * BuildGribGridRecords groups the messages by valid time, has RefineGribGrid double the resolution
 * of each field, and merges the fields point by point. NaN stands for a missing value until a
 * record is filled, which has its own no-value figures. PackGribGridFile and UnpackGribGridFile
 * must keep the same field order, since nothing in the bytes names a field.
 */
#include "weather/grib_grid_file.h"

#include "foundation/julian.h"
#include "platform/folders.h"
#include "weather/wind_file.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace corvane {

namespace {

constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// Infinities and magnitudes above the threshold, of either sign, become NaN, so the averaging in
// RefineGribGrid carries a gap forward without a separate test.
double valueOrNaN(double v) { return std::isfinite(v) && std::fabs(v) <= GribMissingThreshold ? v : NoValue; }

struct GridStep {
    const GribMessageIndex* u = nullptr;
    const GribMessageIndex* v = nullptr;
    const GribMessageIndex* pressure = nullptr;
    const GribMessageIndex* precipitation = nullptr;
};

// Writes little-endian whatever the machine and moves `at` on, so consecutive calls lay out a
// record. T must be 4 or 8 octets wide: any size but 8 takes the 4-octet branch.
template <class T>
void put(char*& at, T value)
{
    if constexpr (sizeof(T) == 8) {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        qToLittleEndian(bits, at);
    } else {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        qToLittleEndian(bits, at);
    }
    at += sizeof(T);
}

template <class T>
T get(const char*& at)
{
    T value;
    if constexpr (sizeof(T) == 8) {
        const uint64_t bits = qFromLittleEndian<uint64_t>(at);
        std::memcpy(&value, &bits, 8);
    } else {
        const uint32_t bits = qFromLittleEndian<uint32_t>(at);
        std::memcpy(&value, &bits, 4);
    }
    at += sizeof(T);
    return value;
}

} // namespace

RefinedGrid RefineGribGrid(const GribMessageIndex& m)
{
    RefinedGrid g;
    if (m.Ni <= 0 || m.Nj <= 0 || m.Values.size() != size_t(m.Ni) * size_t(m.Nj))
        return g;
    // A source of 3 x 2 points gives 5 x 3. The last index is even on both axes, so each odd index
    // has a neighbour on both sides.
    g.columns = 2 * m.Ni - 1;
    g.rows = 2 * m.Nj - 1;
    g.values.assign(size_t(g.columns) * size_t(g.rows), NoValue);
    auto cell = [&](int i, int j) -> double& { return g.values[size_t(i) * size_t(g.rows) + size_t(j)]; };
    for (int i = 0; i < m.Ni; ++i)
        for (int j = 0; j < m.Nj; ++j)
            cell(2 * i, 2 * j) = valueOrNaN(m.value(i, j));
    // Along each source column first, then along every row, the new ones too: a point between
    // four source points takes their mean.
    for (int i = 0; i < g.columns; i += 2)
        for (int j = 1; j < g.rows; j += 2)
            cell(i, j) = (cell(i, j - 1) + cell(i, j + 1)) / 2;
    // With 1 and 3 in one source column and 5 and 7 in the next, the pass above gives 2 and 6, and
    // this one puts 4 between them.
    for (int i = 1; i < g.columns; i += 2)
        for (int j = 0; j < g.rows; ++j)
            cell(i, j) = (cell(i - 1, j) + cell(i + 1, j)) / 2;
    return g;
}

std::vector<GribGridRecord> BuildGribGridRecords(const std::vector<GribMessageIndex>& messages)
{
    std::map<long long, GridStep> steps;
    for (const GribMessageIndex& m : messages) {
        if (m.GridType != 0 || m.Values.size() != size_t(m.Ni) * size_t(m.Nj) || m.Ni <= 0 || m.Nj <= 0)
            continue;
        GridStep& s = steps[GribValidSeconds(m)];
        switch (m.Parameter) {
        // A later message for the same time and parameter replaces the earlier one. The pointers
        // borrow from `messages`, which outlives `steps`.
        case GribParameterU: s.u = &m; break;
        case GribParameterV: s.v = &m; break;
        case GribParameterPressure: s.pressure = &m; break;
        case GribParameterPrecipitation: s.precipitation = &m; break;
        default: break;
        }
    }
    std::vector<GribGridRecord> records;
    for (const auto& entry : steps) {
        const GridStep& s = entry.second;
        if (!s.u || !s.v || s.u->Ni != s.v->Ni || s.u->Nj != s.v->Nj)
            continue;
        const int64_t points = int64_t(2 * s.u->Ni - 1) * (2 * s.u->Nj - 1);
        // Tested before a step is added, so a step goes in whole or not at all. A 181 x 91 source
        // gives 361 x 181 = 65341 points, so 256 such steps fit and the latest times are dropped.
        if (int64_t(records.size()) + points > GribGridMaxRecords)
            break;
        const RefinedGrid u = RefineGribGrid(*s.u), v = RefineGribGrid(*s.v);
        auto sameSize = [&](const GribMessageIndex* m) { return m && m->Ni == s.u->Ni && m->Nj == s.u->Nj; };
        const RefinedGrid pressure = sameSize(s.pressure) ? RefineGribGrid(*s.pressure) : RefinedGrid{};
        const RefinedGrid rain = sameSize(s.precipitation) ? RefineGribGrid(*s.precipitation) : RefinedGrid{};
        const GribMessageIndex& g = *s.u;
        const double time = JulianDate(g.Day, g.Month, g.Year, 0, 0, 0) + double(g.ValidHour) / 24.0;
        // Half the source spacing, signed by the scan direction: from latitude 50 with a step of
        // 0.5 and rows running south, row 3 lies at 49.25.
        const double latStep = (g.jScansPositively() ? 1.0 : -1.0) * double(g.LatStep) / 2;
        const double lonStep = (g.iScansNegatively() ? -1.0 : 1.0) * double(g.LonStep) / 2;
        for (int i = 0; i < u.columns; ++i) {
            for (int j = 0; j < u.rows; ++j) {
                GribGridRecord r;
                r.Time = time;
                r.Lat = float(double(g.FirstLat) + j * latStep);
                r.Lon = float(double(g.FirstLon) + i * lonStep);
                const float uu = float(u.at(i, j)), vv = float(v.at(i, j));
                if (std::isnan(uu) || std::isnan(vv)) {
                    r.WindSpeed = WindNoValueSpeed;
                    r.WindDirection = 0;
                } else {
                    WindFromComponents(uu, vv, r.WindSpeed, r.WindDirection);
                    // Replaces the speed the call above worked out with WindKnotMetresPerSecond;
                    // only its direction is kept. Components 3 and 4 give 5 / 0.5144, about 9.72
                    // knots.
                    r.WindSpeed = float(std::sqrt(double(uu) * uu + double(vv) * vv) / GridKnotMetresPerSecond);
                }
                // An empty grid has no cell to read, so emptiness is tested before at(). A gap
                // leaves the record's default of -1.
                if (!rain.values.empty() && !std::isnan(rain.at(i, j)))
                    r.Precipitation = float(rain.at(i, j));
                if (!pressure.values.empty()) {
                    const double p = pressure.at(i, j);
                    // The bound lies inside the int32_t range, beyond which the conversion would
                    // be undefined.
                    if (!std::isnan(p) && std::fabs(p) < 2e9)
                        r.Pressure = int32_t(std::nearbyint(p)); // halves to the even number
                }
                records.push_back(r);
            }
        }
    }
    return records;
}

QByteArray PackGribGridFile(const std::vector<GribGridRecord>& records)
{
    QByteArray bytes(qsizetype(records.size()) * GribGridRecordLength, '\0');
    char* at = bytes.data();
    for (const GribGridRecord& r : records) {
        put(at, r.Time);
        put(at, r.Lat);
        put(at, r.Lon);
        put(at, r.WindSpeed);
        put(at, r.WindDirection);
        put(at, r.Precipitation);
        put(at, r.Pressure);
    }
    return bytes;
}

std::vector<GribGridRecord> UnpackGribGridFile(const QByteArray& bytes)
{
    // The division drops an incomplete record at the end: 100 octets give 3 records and the last 4
    // octets are ignored.
    std::vector<GribGridRecord> records(size_t(bytes.size() / GribGridRecordLength));
    const char* at = bytes.constData();
    for (GribGridRecord& r : records) {
        r.Time = get<double>(at);
        r.Lat = get<float>(at);
        r.Lon = get<float>(at);
        r.WindSpeed = get<float>(at);
        r.WindDirection = get<float>(at);
        r.Precipitation = get<float>(at);
        r.Pressure = get<int32_t>(at);
    }
    return records;
}

QString GribGridFilePath(const QString& appData)
{
    const QString base = appData.isEmpty() ? appDataFolder() : appData;
    return joinPath(joinPath(base, QStringLiteral("CorvaneVexa")), QStringLiteral("~GrDa.tmp"));
}

bool WriteGribGridFile(const std::vector<GribGridRecord>& records, const QString& path, QString* error)
{
    // Missing parent folders are made first, as the target folder may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason;
    if (!writeFileAtomic(path, PackGribGridFile(records), &reason)) {
        if (error)
            *error = QStringLiteral("The grid file %1 could not be written: %2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace corvane
