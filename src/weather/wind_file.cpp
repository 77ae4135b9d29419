#include "weather/wind_file.h"

#include "foundation/julian.h"
#include "foundation/plane_sailing.h"
#include "platform/file_stamp.h"
#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace corvane {

namespace {

// A component value, or NaN where the point has none.
float component(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > GribMissingThreshold)
        return std::numeric_limits<float>::quiet_NaN();
    return float(value);
}

// Longitude from -180 up to 180.
double chartLongitude(double lon)
{
    double x = std::fmod(lon + 180.0, 360.0);
    if (x < 0)
        x += 360.0;
    return x - 180.0;
}

// The same points: a first longitude given as 358.5 or as -1.5 is the same meridian.
bool sameGrid(const GribMessageIndex& a, const GribMessageIndex& b)
{
    return a.Ni == b.Ni && a.Nj == b.Nj && a.ScanMode == b.ScanMode && a.FirstLat == b.FirstLat
        && std::fabs(chartLongitude(a.FirstLon) - chartLongitude(b.FirstLon)) < 1e-4 && a.LatStep == b.LatStep
        && a.LonStep == b.LonStep;
}

struct Step {
    float time = 0;
    QString when;            // the valid date and hour, as the notices name the step
    bool hasU = false, hasV = false;
    std::vector<float> u, v; // [i * rows + j], NaN where nothing is known
};

void putFloat(char* at, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    qToLittleEndian(bits, at);
}

float getFloat(const char* at)
{
    const uint32_t bits = qFromLittleEndian<uint32_t>(at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

} // namespace

bool WindAvailable(float speed, float direction)
{
    return wind_fields::kSpeed.contains(speed) && wind_fields::kDirection.contains(direction);
}

bool WindPositionAvailable(const WindFileRecord& r)
{
    return wind_fields::kLatitude.contains(r.Lat) && wind_fields::kLongitude.contains(r.Lon);
}

void WindFromComponents(float u, float v, float& speed, float& direction)
{
    speed = float(std::sqrt(double(u) * u + double(v) * v) / WindKnotMetresPerSecond);
    if (u == 0 && v == 0) {
        direction = 0;
        return;
    }
    // The wind blows from the opposite of the way it goes.
    float d = float(std::atan2(-double(u), -double(v)) * (180.0 / Pi));
    NormaliseBearing(d);
    // A wind a hair west of north comes out a hair below 0, which single precision rounds up
    // to 360 on the way into range: that is north, and the file keeps directions below 360.
    direction = d >= 360.0f ? 0.0f : d;
}

WindFileBuild BuildWindRecords(const std::vector<GribMessageIndex>& messages)
{
    WindFileBuild b;
    b.records.push_back({0, 0, 1.0f, 0, 0});
    const GribMessageIndex* grid = nullptr;
    std::map<long long, Step> steps;

    for (const GribMessageIndex& m : messages) {
        if (m.Parameter != GribParameterU && m.Parameter != GribParameterV)
            continue;
        if (m.GridType != 0) {
            b.notices << QStringLiteral("Message %1: wind on a grid that is not a regular latitude/longitude grid - "
                                        "left out of the wind file")
                             .arg(m.RecordNumber());
            continue;
        }
        if (m.Values.size() != size_t(m.Ni) * size_t(m.Nj) || m.Ni <= 0 || m.Nj <= 0)
            continue;
        if (!grid) {
            grid = &m;
            b.columns = m.Ni;
            b.rows = m.Nj;
        } else if (!sameGrid(*grid, m)) {
            b.notices << QStringLiteral("Message %1: wind on another grid than message %2 - left out of the wind file")
                             .arg(m.RecordNumber())
                             .arg(grid->RecordNumber());
            continue;
        }
        const size_t cells = size_t(b.columns) * size_t(b.rows);
        auto [it, added] = steps.try_emplace(GribValidSeconds(m));
        Step& step = it->second;
        if (added) {
            step.u.assign(cells, std::numeric_limits<float>::quiet_NaN());
            step.v.assign(cells, std::numeric_limits<float>::quiet_NaN());
            step.time = float(DaysSince2000(m.Day, m.Month, m.Year)) + m.ValidHour / 24.0f;
            step.when = QStringLiteral("%1/%2/%3 %L4h")
                            .arg(m.Day)
                            .arg(m.Month)
                            .arg(m.Year)
                            .arg(double(m.ValidHour), 0, 'f', 2);
        }
        (m.Parameter == GribParameterU ? step.hasU : step.hasV) = true;
        std::vector<float>& target = m.Parameter == GribParameterU ? step.u : step.v;
        for (int i = 0; i < b.columns; ++i)
            for (int j = 0; j < b.rows; ++j)
                target[size_t(i) * size_t(b.rows) + size_t(j)] = component(m.value(i, j));
    }
    if (!grid) {
        b.noWind = QStringLiteral("The file holds no wind (u and v components on a latitude/longitude grid)");
        return b;
    }
    // A step given one component alone has no wind at any of its points.
    bool anyU = false, anyV = false, anyBoth = false;
    for (const auto& [key, step] : steps) {
        anyU = anyU || step.hasU;
        anyV = anyV || step.hasV;
        anyBoth = anyBoth || (step.hasU && step.hasV);
        if (step.hasU != step.hasV)
            b.notices << QStringLiteral("Wind at %1: the %2 component without its %3 component - no wind at that time")
                             .arg(step.when, step.hasU ? QStringLiteral("u") : QStringLiteral("v"),
                                  step.hasU ? QStringLiteral("v") : QStringLiteral("u"));
    }

    std::vector<float> rowLat(size_t(b.rows)), columnLon(size_t(b.columns));
    const double latSign = grid->jScansPositively() ? 1.0 : -1.0;
    const double lonSign = grid->iScansNegatively() ? -1.0 : 1.0;
    for (int j = 0; j < b.rows; ++j)
        rowLat[size_t(j)] = float(double(grid->FirstLat) + latSign * j * double(grid->LatStep));
    for (int i = 0; i < b.columns; ++i)
        columnLon[size_t(i)] = float(chartLongitude(double(grid->FirstLon) + lonSign * i * double(grid->LonStep)));

    b.steps = int(steps.size());
    b.records.reserve(1 + steps.size() * size_t(b.columns) * size_t(b.rows));
    for (const auto& [key, step] : steps) {
        for (int i = 0; i < b.columns; ++i) {
            for (int j = 0; j < b.rows; ++j) {
                const size_t c = size_t(i) * size_t(b.rows) + size_t(j);
                WindFileRecord r{step.time, rowLat[size_t(j)], columnLon[size_t(i)], WindNoValueSpeed, 0};
                // A row of a grid that runs beyond a pole is no place: it holds no wind.
                if (!std::isnan(step.u[c]) && !std::isnan(step.v[c]) && WindPositionAvailable(r))
                    WindFromComponents(step.u[c], step.v[c], r.Speed, r.Direction);
                b.records.push_back(r);
            }
        }
    }
    // Nothing to show is no forecast: no file of points that all lack their wind.
    const bool anyValue = std::any_of(b.records.begin() + 1, b.records.end(),
                                      [](const WindFileRecord& r) { return r.Speed != WindNoValueSpeed; });
    if (!anyValue) {
        if (!anyBoth && anyU && !anyV)
            b.noWind = QStringLiteral("The file's wind has its u component (parameter 33) but no v component "
                                      "(parameter 34), so no point has a wind");
        else if (!anyBoth && anyV && !anyU)
            b.noWind = QStringLiteral("The file's wind has its v component (parameter 34) but no u component "
                                      "(parameter 33), so no point has a wind");
        else
            b.noWind = QStringLiteral("No point of the file has both wind components");
        b.records.resize(1);
        b.steps = 0;
    }
    return b;
}

QByteArray PackWindFile(const std::vector<WindFileRecord>& records)
{
    QByteArray bytes(qsizetype(records.size()) * WindFileRecordLength, '\0');
    char* at = bytes.data();
    for (const WindFileRecord& r : records) {
        putFloat(at, r.Time);
        putFloat(at + 4, r.Lat);
        putFloat(at + 8, r.Lon);
        putFloat(at + 12, r.Speed);
        putFloat(at + 16, r.Direction);
        at += WindFileRecordLength;
    }
    return bytes;
}

std::vector<WindFileRecord> UnpackWindFile(const QByteArray& bytes)
{
    std::vector<WindFileRecord> records(size_t(bytes.size() / WindFileRecordLength));
    const char* at = bytes.constData();
    for (WindFileRecord& r : records) {
        r.Time = getFloat(at);
        r.Lat = getFloat(at + 4);
        r.Lon = getFloat(at + 8);
        r.Speed = getFloat(at + 12);
        r.Direction = getFloat(at + 16);
        at += WindFileRecordLength;
    }
    return records;
}

QString WindFilePath(const QString& appData)
{
    const QString base = appData.isEmpty() ? appDataFolder() : appData;
    return joinPath(joinPath(base, QStringLiteral("CorvaneVexa")), QStringLiteral("~wind.dat"));
}

std::vector<WindFileRecord> ReadWindFile(const QString& path, LoadProblems* problems)
{
    countDiskLook();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (problems) {
        problems->file = path;
        problems->fileFault = recordSizeFault(bytes.size(), WindFileRecordLength);
    }
    std::vector<WindFileRecord> all = UnpackWindFile(bytes);
    if (all.size() <= 1)
        return all;
    // A record of zeros (a file cut short and padded, or zeroed on a damaged disk) is no wind
    // at 0,0 on 1 January 2000: it is passed over. A record whose time is out of its range is no
    // step of the forecast: it is refused, named by its number. The header stays first.
    // The records kept close up in place over those passed over: the file's records are never
    // copied a second time.
    size_t kept = 1;
    for (size_t k = 1; k < all.size(); ++k) {
        const WindFileRecord& r = all[k];
        if (r == WindFileRecord{})
            continue;
        if (wind_fields::kTime.contains(r.Time)) {
            all[kept++] = r;
        } else if (problems) {
            FieldCheck check;
            check.field(wind_fields::kTime, r.Time);
            problems->addRecord(qint64(k) + 1, check.faults());
        }
    }
    all.resize(kept);
    return all;
}

WindFileWrite BuildWindFile(const std::vector<GribMessageIndex>& messages, const QString& path)
{
    WindFileWrite w;
    const WindFileBuild b = BuildWindRecords(messages);
    w.notices = b.notices;
    w.records = int(b.records.size());
    if (!b.noWind.isEmpty()) {
        w.message = b.noWind + QStringLiteral(" - the wind file is unchanged");
        return w;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!writeFileAtomic(path, PackWindFile(b.records), &error)) {
        w.message = QStringLiteral("The wind file %1 could not be written: %2\nThe earlier wind file is unchanged.")
                        .arg(path, error);
        return w;
    }
    w.written = true;
    w.message = QStringLiteral("File Imported");
    return w;
}

} // namespace corvane
