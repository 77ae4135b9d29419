#include "streams/diamond_file.h"

#include "platform/folders.h"
#include "platform/held_file.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <atomic>
#include <QFile>
#include <functional>
#include <QFileInfo>

namespace corvane {

QString diamondFilePath(const QString& appFolder, const QString& tidalAreaName)
{
    // The area name comes from the settings file: it names a file inside TS, never a path.
    return resolveInside(joinPath(appFolder, QStringLiteral("TS")), tidalAreaName.trimmed() + QStringLiteral(".l25"));
}

namespace {

bool readFileBytes(const QString& path, QByteArray& all, QString& error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("Bad file name or number");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    all = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    return true;
}

// The whole records of a file. An incomplete last record (a file cut short) is no record: it is
// not listed, and no zeros are made up for its missing bytes.
bool readRecords(const QString& path, std::vector<QByteArray>& out, QString& error)
{
    QByteArray all;
    if (!readFileBytes(path, all, error))
        return false;
    const qint64 n = wholeRecords(all.size(), kDiamondRecordLength);
    out.clear();
    out.reserve(static_cast<size_t>(n));
    for (qint64 i = 0; i < n; ++i)
        out.push_back(all.mid(i * kDiamondRecordLength, kDiamondRecordLength));
    return true;
}

} // namespace

namespace {

// A field of one hour slot, checked against its one definition and named with its hour.
void checkSlotField(FieldCheck& check, const FieldRange& field, const QString& hour, double value)
{
    if (field.contains(value))
        return;
    FieldCheck one;
    one.range(QString::fromLatin1(field.name) + hour, value, field.lo, field.hi, QString::fromLatin1(field.unit));
    for (const QString& fault : one.faults())
        check.fault(fault);
}

} // namespace

QStringList diamondRecordFaults(const DiamondRecord& d)
{
    using namespace diamond_fields;
    FieldCheck check;
    check.field(kChartNo, d.ChartNo);
    check.field(kDiamondNo, d.DiamondNo);
    check.field(kRefPortNo, d.RefPortNo);
    check.field(kSpringRange, d.Sprange);
    check.field(kNeapRange, d.Nprange);
    check.field(kLatitude, d.Lat);
    check.field(kLongitude, d.Lon);
    for (int s = 1; s < kDiamondSlots; ++s) {
        const QString hour = QStringLiteral(" at %1 hours from high water").arg(s - 7);
        checkSlotField(check, kDirection, hour, d.Dir[size_t(s)]);
        checkSlotField(check, kSpringRate, hour, d.SpRate[size_t(s)]);
        checkSlotField(check, kNeapRate, hour, d.NpRate[size_t(s)]);
    }
    return check.faults();
}

DiamondTableLoad parseDiamondTable(const QByteArray& bytes, const QString& path)
{
    DiamondTableLoad r;
    r.problems.file = path;
    r.problems.fileFault = recordSizeFault(bytes.size(), kDiamondRecordLength);
    const qint64 n = wholeRecords(bytes.size(), kDiamondRecordLength);
    if (bytes.isEmpty())
        r.problems.fileFault = QStringLiteral("The file holds no tidal diamonds.");
    for (qint64 i = 0; i < n; ++i) {
        const DiamondRecord d =
            unpackDiamondRecord(bytes.mid(i * kDiamondRecordLength, kDiamondRecordLength), static_cast<int32_t>(i + 1));
        const QStringList faults = diamondRecordFaults(d);
        if (!faults.isEmpty()) {
            r.problems.addRecord(i + 1, faults);
            continue;
        }
        if (!inLoadedLatitudeBand(d.Lat))
            continue;
        if (d.Sprange == d.Nprange)
            r.equalRangeLabels.push_back(diamondPositionLabel(d));
        r.diamonds.push_back(d);
    }
    return r;
}

DiamondTableLoad loadDiamondTable(const QString& path)
{
    DiamondTableLoad r;
    if (path.isEmpty()) {
        r.ok = false;
        r.error = QStringLiteral("Bad file name or number");
        return r;
    }
    if (!QFileInfo::exists(path)) {
        // Loading a sea area never creates a file: the area simply has no diamonds.
        r.missing = true;
        r.problems.file = path;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.ok = false;
        r.error = f.errorString();
        return r;
    }
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.ok = false;
        r.error = f.errorString();
        return r;
    }
    return parseDiamondTable(all, path);
}

DiamondTableLoad loadAllDiamondRecords(const QString& path)
{
    DiamondTableLoad r;
    std::vector<QByteArray> recs;
    if (!readRecords(path, recs, r.error)) {
        r.ok = false;
        return r;
    }
    for (size_t i = 0; i < recs.size(); ++i)
        r.diamonds.push_back(unpackDiamondRecord(recs[i], static_cast<int32_t>(i + 1)));
    return r;
}

std::vector<int16_t> refPortNumbersOf(const std::vector<DiamondRecord>& records)
{
    std::vector<int16_t> out{0};
    // Record 1 is always listed, also when it is all zero (a file written with a zero first
    // record lists reference port 0 first).
    const float first = records.size() > 1 ? records[1].RefPortNo : 0.0f;
    out.push_back(numtext::toInt16(first));
    for (size_t i = 1; i < records.size(); ++i) {
        if (refPortIndex(out, records[i].RefPortNo) == 0)
            out.push_back(numtext::toInt16(records[i].RefPortNo));
    }
    return out;
}

bool findRefPortNumbers(const QString& path, std::vector<int16_t>& out)
{
    std::vector<QByteArray> recs;
    QString error;
    if (!readRecords(path, recs, error))
        return false;
    std::vector<DiamondRecord> records{DiamondRecord{}};
    for (size_t i = 0; i < recs.size(); ++i) {
        records.push_back(unpackDiamondRecord(recs[i], static_cast<int32_t>(i + 1)));
        // A record with values out of bounds is never loaded (the loader reports it): it names
        // no reference port, so no nonsense port number is looked for in Refports.hc.
        if (!diamondRecordFaults(records.back()).isEmpty())
            records.back().RefPortNo = 0;
    }
    out = refPortNumbersOf(records);
    return true;
}

int refPortIndex(const std::vector<int16_t>& refPortNumbers, float refPortNo)
{
    int found = 0;
    for (size_t j = 1; j < refPortNumbers.size(); ++j) {
        if (static_cast<float>(refPortNumbers[j]) == refPortNo)
            found = static_cast<int>(j);
    }
    return found;
}

std::vector<DiamondRecord> readDiamondRecords(const QString& path, bool* ok, QString* error)
{
    std::vector<DiamondRecord> out;
    std::vector<QByteArray> recs;
    QString why;
    const bool good = readRecords(path, recs, why);
    if (ok)
        *ok = good;
    if (!good) {
        if (error)
            *error = why;
        return out;
    }
    for (size_t i = 0; i < recs.size(); ++i)
        out.push_back(unpackDiamondRecord(recs[i], static_cast<int32_t>(i + 1)));
    return out;
}

namespace {
std::atomic<uint64_t> g_diamondFilesWritten{0};

bool noteWritten(bool written)
{
    if (written)
        g_diamondFilesWritten.fetch_add(1, std::memory_order_relaxed);
    return written;
}
} // namespace

uint64_t diamondFilesWrittenGeneration()
{
    return g_diamondFilesWritten.load(std::memory_order_relaxed);
}

bool writeDiamondFile(const QString& path, const std::vector<DiamondRecord>& records, QString* error)
{
    QByteArray all;
    all.reserve(static_cast<qsizetype>(records.size()) * kDiamondRecordLength);
    for (const DiamondRecord& d : records)
        all.append(packDiamondRecord(d));
    return noteWritten(writeFileAtomic(path, all, error));
}

namespace {

QString noSuchRecord(int32_t recordNo, qint64 count)
{
    return QStringLiteral("Record %1 is not in the file (it has %2 records)").arg(recordNo).arg(count);
}

// A change of one record made to the file as it stands (changeHeldFile: read again just before
// the write, so another program's change to other records stays). Every other byte stays as it
// is, the incomplete tail of a damaged file included (it stays at the end, as incomplete as it
// was: it is never made into a record). `change` gets the bytes and their whole record count.
// A file gone or unreadable since it was read is not written; `mayCreate`: a file not there is
// made by this write.
bool changeDiamondFile(const QString& path, bool mayCreate,
                       const std::function<bool(QByteArray& all, qint64 count, QString* why)>& change, QString* error)
{
    return noteWritten(
        changeHeldFile(
            path, [&](QByteArray& all, QString* why) { return change(all, wholeRecords(all.size(), kDiamondRecordLength), why); },
            error, mayCreate)
        == HeldFileWrite::Written);
}

bool putDiamondRecord(QByteArray& all, qint64 count, int32_t recordNo, const DiamondRecord& d, QString* why)
{
    if (recordNo < 1 || recordNo > count + 1) {
        *why = noSuchRecord(recordNo, count);
        return false;
    }
    const qint64 at = (recordNo - 1) * qint64(kDiamondRecordLength);
    if (recordNo == count + 1)
        all.insert(at, packDiamondRecord(d));
    else
        all.replace(at, kDiamondRecordLength, packDiamondRecord(d));
    return true;
}

} // namespace

bool writeDiamondRecordAt(const QString& path, int32_t recordNo, const DiamondRecord& d, QString* error)
{
    return changeDiamondFile(
        path, false, [&](QByteArray& all, qint64 count, QString* why) { return putDiamondRecord(all, count, recordNo, d, why); },
        error);
}

int32_t appendDiamondRecord(const QString& path, const DiamondRecord& d, QString* error)
{
    int32_t recordNo = 0;
    const bool done = changeDiamondFile(
        path, true,
        [&](QByteArray& all, qint64 count, QString* why) {
            recordNo = static_cast<int32_t>(count) + 1;
            return putDiamondRecord(all, count, recordNo, d, why);
        },
        error);
    return done ? recordNo : 0;
}

bool deleteDiamondRecordAt(const QString& path, int32_t recordNo, QString* error)
{
    return changeDiamondFile(
        path, false,
        [&](QByteArray& all, qint64 count, QString* why) {
            if (recordNo < 1 || recordNo > count) {
                *why = noSuchRecord(recordNo, count);
                return false;
            }
            all.remove((recordNo - 1) * qint64(kDiamondRecordLength), kDiamondRecordLength);
            return true;
        },
        error);
}

qint64 diamondFileTailBytes(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isFile() ? fi.size() % kDiamondRecordLength : 0;
}

} // namespace corvane
