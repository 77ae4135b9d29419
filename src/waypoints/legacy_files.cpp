#include "waypoints/legacy_files.h"

#include "platform/folders.h"
#include "platform/record_file.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/point_text.h"

#include <QFile>
#include <QStringDecoder>

namespace corvane {

QByteArray packLegacyWaypoint(const LegacyWaypointRecord& r)
{
    RecordWriter w(LegacyWaypointRecordLength);
    w.text(0, LegacyNameWidth, r.Name);
    w.f32(35, r.Lat);
    w.f32(39, r.Lon);
    return w.bytes();
}

LegacyWaypointRecord unpackLegacyWaypoint(const QByteArray& record)
{
    RecordReader rd(record);
    return {rd.text(0, LegacyNameWidth), rd.f32(35), rd.f32(39)};
}

QByteArray packLegacyRoutePoint(const LegacyRoutePointRecord& r)
{
    RecordWriter w(LegacyRoutePointRecordLength);
    w.text(0, LegacyNameWidth, r.Name);
    w.f32(35, r.Lat);
    w.f32(39, r.Lon);
    w.f32(43, r.BoatSpeed);
    return w.bytes();
}

LegacyRoutePointRecord unpackLegacyRoutePoint(const QByteArray& record)
{
    RecordReader rd(record);
    return {rd.text(0, LegacyNameWidth), rd.f32(35), rd.f32(39), rd.f32(43)};
}

namespace {
constexpr qint64 MaxLegacyRecords = 32767;

template <class Record, class Unpack>
std::vector<Record> recordsFromBytes(const QByteArray& bytes, int length, Unpack unpack)
{
    std::vector<Record> out;
    const qint64 count = std::min(recordCountFor(bytes.size(), length), MaxLegacyRecords);
    for (qint64 n = 0; n < count; ++n) {
        QByteArray rec = bytes.mid(n * length, length);
        rec.append(QByteArray(length - rec.size(), '\0'));
        out.push_back(unpack(rec));
    }
    return out;
}
} // namespace

std::vector<LegacyWaypointRecord> legacyWaypointsFromBytes(const QByteArray& bytes)
{
    return recordsFromBytes<LegacyWaypointRecord>(bytes, LegacyWaypointRecordLength, unpackLegacyWaypoint);
}

std::vector<LegacyRoutePointRecord> legacyRoutePointsFromBytes(const QByteArray& bytes)
{
    return recordsFromBytes<LegacyRoutePointRecord>(bytes, LegacyRoutePointRecordLength, unpackLegacyRoutePoint);
}

QByteArray legacyWaypointsToGpx(const std::vector<LegacyWaypointRecord>& records)
{
    std::vector<GpxTextPoint> pts;
    for (const auto& r : records)
        pts.push_back({formatGpxCoordinate(r.Lat), formatGpxCoordinate(r.Lon), cleanPointText(r.Name), {}, {}});
    GpxWriteOptions o;
    o.writeUnnamed = true;
    o.alwaysDesc = true;
    return buildGpxText(pts, o);
}

QByteArray legacyRoutePointsToGpx(const std::vector<LegacyRoutePointRecord>& records)
{
    std::vector<GpxTextPoint> pts;
    int n = 0;
    for (const auto& r : records) {
        ++n;
        QString name = cleanPointText(r.Name);
        if (name.isEmpty())
            name = QStringLiteral("WAYPT") + QString::number(n).rightJustified(3, QLatin1Char('0'));
        pts.push_back({formatGpxCoordinate(r.Lat), formatGpxCoordinate(r.Lon), name, {}, {}});
    }
    GpxWriteOptions o;
    o.kind = GpxPointKind::Rtept;
    o.writeUnnamed = true;
    return buildGpxText(pts, o);
}

bool readLegacyFile(const QString& path, QByteArray& bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    bytes = f.readAll();
    return true;
}

namespace {
// Degrees to and including the first ".", minutes after it; `minutesEnd` drops the last
// character of a longitude.
float positionFromText(const QString& text, bool dropLast, QChar negative)
{
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    float degrees = 0;
    QString minutesText;
    if (dot < 0) {
        minutesText = dropLast ? t.left(t.size() - 1) : t;
    } else {
        degrees = static_cast<float>(valNumber(t.left(dot + 1)));
        minutesText = t.mid(dot + 1);
        if (dropLast)
            minutesText.chop(1);
    }
    float value = static_cast<float>(valNumber(minutesText)) / 60.0f + degrees;
    for (const QChar c : t)
        if (c == negative)
            value = -value;
    return value;
}
} // namespace

float legacyLatitudeFromText(const QString& text) { return positionFromText(text, false, QLatin1Char('S')); }
float legacyLongitudeFromText(const QString& text) { return positionFromText(text, true, QLatin1Char('W')); }

LegacyTextCheck checkLegacyTextLines(const QStringList& lines)
{
    LegacyTextCheck c;
    for (const QString& line : lines) {
        if (line.size() <= 20)
            continue;
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 8) { // position 9 counted from 1
            c.valid = false;
            c.listed.clear();
            c.lines.clear();
            return c;
        }
    }
    for (const QString& line : lines) {
        const qsizetype first = line.indexOf(QLatin1Char(','));
        if (line.size() <= 22 || first < 0 || first > 34)
            continue;
        const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
        c.lines.push_back(line);
        c.listed << line.left(first) + QStringLiteral(" ,") + line.mid(first + 1, second - first - 1).trimmed()
                        + QLatin1Char(',') + line.mid(second + 1).trimmed();
    }
    return c;
}

namespace {
struct LineFields {
    QString name, lat, lon, speed;
};
LineFields splitLine(const QString& line)
{
    const QStringList f = line.split(QLatin1Char(','));
    LineFields r;
    r.name = f.value(0).trimmed();
    r.lat = f.value(1).trimmed();
    r.lon = f.value(2).trimmed();
    r.speed = f.value(3).trimmed();
    return r;
}
} // namespace

std::vector<LegacyWaypointRecord> legacyWaypointsFromLines(const std::vector<QString>& lines)
{
    std::vector<LegacyWaypointRecord> out;
    for (const QString& line : lines) {
        const LineFields f = splitLine(line);
        out.push_back({f.name.left(LegacyNameWidth), legacyLatitudeFromText(f.lat), legacyLongitudeFromText(f.lon)});
    }
    return out;
}

std::vector<LegacyRoutePointRecord> legacyRoutePointsFromLines(const std::vector<QString>& lines, float boatSpeed)
{
    std::vector<LegacyRoutePointRecord> out;
    for (const QString& line : lines) {
        const LineFields f = splitLine(line);
        float speed = static_cast<float>(valNumber(f.speed));
        if (speed == 0)
            speed = boatSpeed;
        out.push_back({f.name.left(LegacyNameWidth), legacyLatitudeFromText(f.lat), legacyLongitudeFromText(f.lon), speed});
    }
    return out;
}

QStringList legacyTextFileLines(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break after the last line starts no line
    return lines;
}

namespace {
// `records` over the start of the file's bytes, the rest of a longer file kept.
bool overlayFile(const QString& path, const QByteArray& records, QString* error)
{
    QByteArray bytes = records;
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = f.errorString();
            return false;
        }
        const QByteArray old = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            if (error)
                *error = f.errorString();
            return false;
        }
        if (old.size() > bytes.size())
            bytes += old.mid(bytes.size());
    }
    return writeFileAtomic(path, bytes, error);
}
} // namespace

bool importLegacyWaypointRecords(const QString& path, const std::vector<LegacyWaypointRecord>& records, QString* error)
{
    QByteArray bytes;
    for (const auto& r : records)
        bytes += packLegacyWaypoint(r);
    return overlayFile(path, bytes, error);
}

bool importLegacyRoutePointRecords(const QString& path, const std::vector<LegacyRoutePointRecord>& records, QString* error)
{
    QByteArray bytes;
    for (const auto& r : records)
        bytes += packLegacyRoutePoint(r);
    return overlayFile(path, bytes, error);
}

bool writeLegacyWaypointFile(const QString& path, const std::vector<LegacyWaypointRecord>& records, QString* error)
{
    QByteArray bytes;
    for (const auto& r : records)
        bytes += packLegacyWaypoint(r);
    return writeFileAtomic(path, bytes, error);
}

bool writeLegacyRouteFile(const QString& path, const std::vector<LegacyRoutePointRecord>& records, QString* error)
{
    QByteArray bytes;
    for (const auto& r : records)
        bytes += packLegacyRoutePoint(r);
    return writeFileAtomic(path, bytes, error);
}

} // namespace corvane
