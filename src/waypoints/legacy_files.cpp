/*
 * Converts between fixed-length binary point records, comma-separated text lines and GPX text.
 * Bytes become records that carry their own Damage or CutEnd mark; the usable functions then split
 * those into clean records and refusal lines, and the GPX functions write only the clean ones.
 * Text takes another path: it is cut into lines, the lines are checked, and the accepted ones
 * become records that are packed back into bytes for a file. No state is kept between calls, and
 * refusals come back as ready-made text numbered by place in the input.
 */
#include "waypoints/legacy_files.h"

#include "platform/folders.h"
#include "platform/load_problems.h"
#include "platform/number_text.h"
#include "platform/record_file.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/point_text.h"

#include <QFile>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace corvane {

// The name starts at byte 0 and the two floats stand side by side at 35 and 39, four bytes each.
// unpackLegacyWaypoint reads the same offsets, so both must change together. Damage and CutEnd
// live only in memory and are not written.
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
    return {rd.shownText(0, LegacyNameWidth), rd.f32(35), rd.f32(39)};
}

// The waypoint layout with one more float, the speed, at byte 43. The offsets must stay in step
// with unpackLegacyRoutePoint.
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
    return {rd.shownText(0, LegacyNameWidth), rd.f32(35), rd.f32(39), rd.f32(43)};
}

namespace {
constexpr qint64 MaxLegacyRecords = 32767;

// Shared by both record kinds: Record needs Name, Lat, Lon, Damage and CutEnd, and unpack turns
// exactly `length` bytes into one. Damaged records stay in the result, so that an entry's index
// plus one is still its record number in the file. Three whole records and a few stray bytes give
// four entries, the last marked CutEnd.
template <class Record, class Unpack>
std::vector<Record> recordsFromBytes(const QByteArray& bytes, int length, Unpack unpack)
{
    std::vector<Record> out;
    // Whatever lies beyond the record limit is ignored without a mark: the cut-end test below is
    // skipped once the limit is reached.
    const qint64 count = std::min(wholeRecords(bytes.size(), length), MaxLegacyRecords);
    for (qint64 n = 0; n < count; ++n) {
        const QByteArray rec = bytes.mid(n * length, length);
        Record r = unpack(rec);
        // A record of zeros, or a blank record (a name of blanks over a position of zeros, as
        // an older program left an emptied slot), would make a point at 0,0.
        if (rec.count('\0') == length)
            r.Damage = QStringLiteral("it holds only zero bytes");
        else if (r.Lat == 0.0f && r.Lon == 0.0f && cleanPointText(r.Name).isEmpty())
            r.Damage = QStringLiteral("it is a blank record (no name, at 0,0)");
        out.push_back(std::move(r));
    }
    // A file cut short ends inside a record: that part is no point, and is said as every record
    // reader says it.
    if (count < MaxLegacyRecords && bytes.size() % length != 0) {
        Record r;
        r.Damage = recordSizeFault(bytes.size(), length);
        r.CutEnd = true;
        out.push_back(std::move(r));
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

namespace {
// The records listed by name in a refusal, then counted.
constexpr int kLegacyRefusalsListed = 10;

// Seven significant digits are about what a float holds, so more would show digits the file never
// had.
QString legacyCoordinateText(float v) { return QString::number(double(v), 'g', 7); }

// Returns an empty text when the value is in range, which callers take as "no fault". Otherwise
// the text names the field, the value and both bounds.
QString legacyFieldFault(const FieldRange& f, float value)
{
    if (f.contains(value))
        return {};
    QString bounds = QStringLiteral("from %1 to %2").arg(f.lo, 0, 'g', 7).arg(f.hi, 0, 'g', 7);
    // The unit is a C string that must not be null; an empty one adds nothing after the bounds.
    if (*f.unit)
        bounds += QLatin1Char(' ') + QString::fromLatin1(f.unit);
    return QStringLiteral("%1 %2 is not a number %3").arg(QString::fromLatin1(f.name), legacyCoordinateText(value), bounds);
}

// Why a record's position cannot go into a GPX file, empty when it can.
QString legacyPositionFault(float lat, float lon)
{
    // Both coordinates are tested even when the first fails, so one refusal line tells the whole
    // fault.
    QStringList faults;
    if (QString f = legacyFieldFault(legacy_fields::kLatitude, lat); !f.isEmpty())
        faults << f;
    if (QString f = legacyFieldFault(legacy_fields::kLongitude, lon); !f.isEmpty())
        faults << f;
    return faults.join(QStringLiteral(", "));
}

// Counts on past the listed ten so that closeLegacyRefusals can tell how many were left out.
// Without a list nothing is counted either.
void noteLegacyRefusal(QStringList* refused, int& count, int record, const QString& name, const QString& fault)
{

    // The name and the fault go in with a single arg call, so a "%3" inside a name from the file
    // stays text and is not taken for a placeholder.
    if (refused && ++count <= kLegacyRefusalsListed)
        *refused << (name.isEmpty() ? QStringLiteral("record %1: %2").arg(record).arg(fault)
                                    : QStringLiteral("record %1 \"%2\": %3").arg(record).arg(name, fault));
}

// To be called once, after the last noteLegacyRefusal with the same count. With 13 refusals the
// list holds ten lines and then "and 3 more records".
void closeLegacyRefusals(QStringList* refused, int count)
{
    if (refused && count > kLegacyRefusalsListed)
        *refused << QStringLiteral("and %1 more records without a usable point").arg(count - kLegacyRefusalsListed);
}
} // namespace

LegacyUsableWaypoints usableLegacyWaypoints(const std::vector<LegacyWaypointRecord>& records)
{
    LegacyUsableWaypoints out;
    int n = 0, count = 0;
    QString cutEnd;
    for (const auto& r : records) {
        // Counted before any test, so refused records use up their number too and the messages
        // point to the right place in the file.
        ++n;
        // The file's cut end is said in its own words, after the records.
        if (r.CutEnd) {
            cutEnd = r.Damage;
            continue;
        }
        const QString name = cleanPointText(r.Name);
        // Damage goes first: a record of zeros has the position 0,0, which the range check alone
        // would not tell from a real point. A waypoint without a name but with a good position is
        // kept, its name empty.
        const QString fault = r.Damage.isEmpty() ? legacyPositionFault(r.Lat, r.Lon) : r.Damage;
        if (!fault.isEmpty()) {
            noteLegacyRefusal(&out.refused, count, n, name, fault);
            continue;
        }
        out.records.push_back({name, r.Lat, r.Lon, {}});
    }
    closeLegacyRefusals(&out.refused, count);
    if (!cutEnd.isEmpty())
        out.refused << cutEnd;
    return out;
}

// Works as usableLegacyWaypoints does, with two differences: the speed must be in range too, and a
// point without a name gets one from its record number.
LegacyUsableRoutePoints usableLegacyRoutePoints(const std::vector<LegacyRoutePointRecord>& records)
{
    LegacyUsableRoutePoints out;
    int n = 0, count = 0;
    QString cutEnd;
    for (const auto& r : records) {
        ++n;
        // The file's cut end is said in its own words, after the records.
        if (r.CutEnd) {
            cutEnd = r.Damage;
            continue;
        }
        // A damaged record is named by what it holds; a sound one by the name it goes by.
        if (!r.Damage.isEmpty()) {
            noteLegacyRefusal(&out.refused, count, n, cleanPointText(r.Name), r.Damage);
            continue;
        }
        const QString name = legacyRoutePointName(r.Name, n);
        QString fault = legacyPositionFault(r.Lat, r.Lon);
        // The speed fault is joined to the position fault, with a comma only when there is one
        // before it, so a record still gives one refusal line.
        if (QString f = legacyFieldFault(legacy_fields::kBoatSpeed, r.BoatSpeed); !f.isEmpty())
            fault += (fault.isEmpty() ? QString() : QStringLiteral(", ")) + f;
        if (!fault.isEmpty()) {
            noteLegacyRefusal(&out.refused, count, n, name, fault);
            continue;
        }
        out.records.push_back({name, r.Lat, r.Lon, r.BoatSpeed, {}});
    }
    closeLegacyRefusals(&out.refused, count);
    if (!cutEnd.isEmpty())
        out.refused << cutEnd;
    return out;
}

// An empty name becomes WAYPT and the record number padded to three digits: record 7 gives
// WAYPT007, record 1234 gives WAYPT1234. Since the number is the place in the file, names skip a
// number where a record was refused.
QString legacyRoutePointName(const QString& stored, int recordNumber)
{
    const QString name = cleanPointText(stored);
    return name.isEmpty() ? QStringLiteral("WAYPT") + QString::number(recordNumber).rightJustified(3, QLatin1Char('0')) : name;
}

// Without refusals the message ends at the path; otherwise a colon follows it and each refusal
// stands on its own line.
QString legacyRefusalMessage(const QString& firstLine, const QString& path, const QStringList& refused)
{
    return firstLine + QLatin1Char('\n') + path
        + (refused.isEmpty() ? QString() : QStringLiteral(":\n") + refused.join(QLatin1Char('\n')));
}

QByteArray legacyWaypointsToGpx(const std::vector<LegacyWaypointRecord>& records, QStringList* refused)
{
    const LegacyUsableWaypoints usable = usableLegacyWaypoints(records);
    // Refusals are added to what the caller's list already holds. Passing null drops them, and the
    // GPX text is the same either way.
    if (refused)
        *refused << usable.refused;
    std::vector<GpxTextPoint> pts;
    for (const auto& r : usable.records)
        pts.push_back({formatGpxCoordinate(r.Lat), formatGpxCoordinate(r.Lon), r.Name, {}, {}});
    GpxWriteOptions o;
    // Records without a name pass usableLegacyWaypoints, so they have to be asked for here or the
    // GPX text would leave them out.
    o.writeUnnamed = true;
    o.alwaysDesc = true;
    return buildGpxText(pts, o);
}

QByteArray legacyRoutePointsToGpx(const std::vector<LegacyRoutePointRecord>& records, QStringList* refused)
{
    const LegacyUsableRoutePoints usable = usableLegacyRoutePoints(records);
    if (refused)
        *refused << usable.refused;
    // The speed has no place in these points: it takes part in the range check above but does not
    // reach the GPX text.
    std::vector<GpxTextPoint> pts;
    for (const auto& r : usable.records)
        pts.push_back({formatGpxCoordinate(r.Lat), formatGpxCoordinate(r.Lon), r.Name, {}, {}});
    return buildRouteGpxText(pts); // a route, as the route windows write one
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
struct LineFields {
    QString name, lat, lon, speed;
};
LineFields splitLine(const QString& line)
{
    // value() gives an empty text for a field the line does not have, so a short line needs no
    // test here. Fields after the fourth are ignored.
    const QStringList f = line.split(QLatin1Char(','));
    LineFields r;
    r.name = f.value(0).trimmed();
    r.lat = f.value(1).trimmed();
    r.lon = f.value(2).trimmed();
    r.speed = f.value(3).trimmed();
    return r;
}

// A route line's speed: none (empty, 0 then) or a number from 0 to the bound; nullopt when garbled.
std::optional<float> lineSpeed(const QString& text)
{
    if (text.isEmpty())
        return 0.0f;
    const auto v = numtext::fieldNumber(text, 0.0, numtext::kSpeedMaxKnots);
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}
} // namespace

// Two passes. The first judges the text as a whole: one line over 20 characters whose second comma
// is missing or stands before index 8 makes all of it invalid. The second picks the lines to
// offer; `lines` and `listed` grow together, so one index serves both.
LegacyTextCheck checkLegacyTextLines(const QStringList& lines, bool withSpeed)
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
    int lineNo = 0;
    for (const QString& line : lines) {
        // Skipped lines are counted too, so a refusal gives the line's number in the text.
        ++lineNo;
        const qsizetype first = line.indexOf(QLatin1Char(','));
        // Short lines, and those with more than 34 characters before the first comma, are passed
        // over without a refusal.
        if (line.size() <= 22 || first < 0 || first > 34)
            continue;
        // A line whose position (or a route line whose speed) is garbled is not listed, and says so.
        const LineFields f = splitLine(line);
        float lat = 0, lon = 0;
        QString latFault, lonFault;
        QStringList faults;
        if (!readTextLatitude(f.lat, lat, &latFault))
            faults << latFault;
        if (!readTextLongitude(f.lon, lon, &lonFault))
            faults << lonFault;
        // Tests whether there is a value, not what it is: an empty speed reads as 0 and is
        // accepted.
        if (withSpeed && !lineSpeed(f.speed))
            faults << QStringLiteral("speed \"%1\" is not a number from 0 to %2 knots")
                          .arg(printableText(f.speed, 24))
                          .arg(numtext::kSpeedMaxKnots);
        if (!faults.isEmpty()) {
            c.refused << QStringLiteral("line %1 (%2): %3").arg(lineNo).arg(printableText(f.name, 24), faults.join(QStringLiteral(", ")));
            continue;
        }
        // The first pass proved that a line this long has a second comma, so the lengths taken
        // from it below cannot go negative. "NAB, 50.500000, -1.250000" is listed as "NAB
        // ,50.500000,-1.250000".
        const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
        c.lines.push_back(line);
        c.listed << line.left(first) + QStringLiteral(" ,") + line.mid(first + 1, second - first - 1).trimmed()
                        + QLatin1Char(',') + line.mid(second + 1).trimmed();
    }
    return c;
}

std::vector<LegacyWaypointRecord> legacyWaypointsFromLines(const std::vector<QString>& lines)
{
    std::vector<LegacyWaypointRecord> out;
    for (const QString& line : lines) {
        const LineFields f = splitLine(line);
        LegacyWaypointRecord r{f.name.left(LegacyNameWidth), 0, 0};
        // A line whose position does not read is dropped without a word; the reasons are given by
        // checkLegacyTextLines.
        if (readTextLatitude(f.lat, r.Lat) && readTextLongitude(f.lon, r.Lon))
            out.push_back(r);
    }
    return out;
}

std::vector<LegacyRoutePointRecord> legacyRoutePointsFromLines(const std::vector<QString>& lines, float boatSpeed)
{
    std::vector<LegacyRoutePointRecord> out;
    for (const QString& line : lines) {
        const LineFields f = splitLine(line);
        LegacyRoutePointRecord r{f.name.left(LegacyNameWidth), 0, 0, 0};
        const std::optional<float> speed = lineSpeed(f.speed);
        if (!speed || !readTextLatitude(f.lat, r.Lat) || !readTextLongitude(f.lon, r.Lon))
            continue;
        // A speed of 0, written or left out, takes the caller's boatSpeed. With boatSpeed 6, both
        // "NAB,50.5,-1.25" and "NAB,50.5,-1.25,0" become points at 6.
        r.BoatSpeed = *speed == 0 ? boatSpeed : *speed;
        out.push_back(r);
    }
    return out;
}

QStringList legacyTextFileLines(const QByteArray& bytes)
{
    // Stateless makes a sequence broken off at the end of the bytes count as an error, instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // One bad sequence turns the whole text to Latin-1, where each byte is a character, so nothing
    // is lost. The error is known only after the conversion above has run.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The pairs go first; if the lone CR were replaced before them, each CR LF would become two
    // breaks and shift the line numbers.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only one empty line is taken off: "a\nb\n" gives two lines, and empty bytes give none.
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
        // readAll returns what it got even when reading fails. Going on with a short read would
        // lose the end of the old file.
        if (f.error() != QFileDevice::NoError) {
            if (error)
                *error = f.errorString();
            return false;
        }
        // With two new records over a file of five, records 3 to 5 stay as they were. When the new
        // records reach past the old end, the file simply grows.
        if (old.size() > bytes.size())
            bytes += old.mid(bytes.size());
    }
    return writeFileAtomic(path, bytes, error);
}
} // namespace

// Replaces records from the first one on, by place and not by name. An empty list leaves an
// existing file's content as it was.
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

// Unlike importLegacyWaypointRecords, the file then holds these records alone, and any longer old
// content is gone.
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
