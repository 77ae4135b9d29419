#include "streams/diamond_file.h"

#include "platform/file_stamp.h"
#include "platform/folders.h"
#include "platform/held_file.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <atomic>
#include <QDir>
#include <QHash>
#include <mutex>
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
    countDiskLook();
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

DiamondFileRead parseDiamondFile(const QByteArray& bytes, const QString& path)
{
    DiamondFileRead r;
    r.problems.file = path;
    r.problems.fileFault = recordSizeFault(bytes.size(), kDiamondRecordLength);
    r.wholeRecords = wholeRecords(bytes.size(), kDiamondRecordLength);
    r.records.reserve(static_cast<size_t>(r.wholeRecords));
    for (qint64 i = 0; i < r.wholeRecords; ++i) {
        const DiamondRecord d =
            unpackDiamondRecord(bytes.mid(i * kDiamondRecordLength, kDiamondRecordLength), static_cast<int32_t>(i + 1));
        const QStringList faults = diamondRecordFaults(d);
        if (faults.isEmpty())
            r.records.push_back(d);
        else
            r.problems.addRecord(i + 1, faults);
    }
    return r;
}

DiamondFileRead readDiamondFile(const QString& path)
{
    DiamondFileRead r;
    r.problems.file = path;
    if (path.isEmpty()) {
        r.ok = false;
        r.error = QStringLiteral("Bad file name or number");
        return r;
    }
    countDiskLook();
    if (!QFileInfo::exists(path)) {
        // Reading never creates a file: a missing one holds no diamonds, and says so.
        r.missing = true;
        r.error = QStringLiteral("File not found");
        return r;
    }
    QByteArray all;
    if (!readFileBytes(path, all, r.error)) {
        r.ok = false;
        return r;
    }
    return parseDiamondFile(all, path);
}

namespace {

// The area's table from the one reader: its sound records within the loaded latitude band. An
// area whose file holds nothing has no streams: said as a fault of the file.
DiamondTableLoad areaTableOf(DiamondFileRead read)
{
    DiamondTableLoad r;
    r.ok = read.ok;
    r.error = read.error;
    r.missing = read.missing;
    r.problems = std::move(read.problems);
    if (r.ok && !r.missing && read.wholeRecords == 0 && r.problems.fileFault.isEmpty())
        r.problems.fileFault = QStringLiteral("The file holds no tidal diamonds.");
    for (const DiamondRecord& d : read.records) {
        if (!inLoadedLatitudeBand(d.Lat))
            continue;
        if (d.Sprange == d.Nprange)
            r.equalRangeLabels.push_back(diamondPositionLabel(d));
        r.diamonds.push_back(d);
    }
    return r;
}

} // namespace

DiamondTableLoad parseDiamondTable(const QByteArray& bytes, const QString& path)
{
    return areaTableOf(parseDiamondFile(bytes, path));
}

DiamondTableLoad loadDiamondTable(const QString& path)
{
    DiamondFileRead read = readDiamondFile(path);
    if (read.missing)
        read.error.clear(); // the area simply has no diamonds: LoadDiamonds says so in its own words
    return areaTableOf(std::move(read));
}

DiamondTableLoad loadAllDiamondRecords(const QString& path)
{
    DiamondFileRead read = readDiamondFile(path);
    DiamondTableLoad r;
    r.ok = read.ok && !read.missing;
    r.error = read.error;
    r.missing = read.missing;
    r.problems = std::move(read.problems);
    r.diamonds.insert(r.diamonds.end(), read.records.begin(), read.records.end());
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
    const DiamondFileRead read = readDiamondFile(path);
    if (!read.ok || read.missing)
        return false;
    // Every record takes part in file order; a record the reader refused is never loaded: it
    // names no reference port (port 0), so no nonsense port number is looked for in Refports.hc.
    std::vector<DiamondRecord> records(static_cast<size_t>(read.wholeRecords) + 1);
    for (const DiamondRecord& d : read.records)
        records[static_cast<size_t>(d.RecordNo)] = d;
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
    DiamondFileRead read = readDiamondFile(path);
    const bool good = read.ok && !read.missing;
    if (ok)
        *ok = good;
    if (!good && error)
        *error = read.error;
    return good ? std::move(read.records) : std::vector<DiamondRecord>{};
}

namespace {
std::atomic<uint64_t> g_diamondFilesWritten{0};
std::mutex g_writesMutex;
QHash<QString, uint64_t> g_writesOfFile; // by absolute path

QString writtenKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool noteWritten(const QString& path, bool written)
{
    if (written) {
        const std::lock_guard<std::mutex> lock(g_writesMutex);
        ++g_writesOfFile[writtenKey(path)];
        g_diamondFilesWritten.fetch_add(1, std::memory_order_relaxed);
    }
    return written;
}
} // namespace

uint64_t diamondFilesWrittenGeneration()
{
    return g_diamondFilesWritten.load(std::memory_order_relaxed);
}

uint64_t diamondFileWrites(const QString& path)
{
    const std::lock_guard<std::mutex> lock(g_writesMutex);
    return g_writesOfFile.value(writtenKey(path), 0);
}

bool writeDiamondFile(const QString& path, const std::vector<DiamondRecord>& records, QString* error)
{
    QByteArray all;
    all.reserve(static_cast<qsizetype>(records.size()) * kDiamondRecordLength);
    for (const DiamondRecord& d : records)
        all.append(packDiamondRecord(d));
    return noteWritten(path, writeFileAtomic(path, all, error));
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
        path,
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

HeldRecord heldDiamond(const DiamondRecord& asRead)
{
    HeldRecord held;
    held.number = asRead.RecordNo;
    held.asRead = packDiamondRecord(asRead);
    held.name = QStringLiteral("diamond %1-%2").arg(QString::number(double(asRead.ChartNo)), QString::number(double(asRead.DiamondNo)));
    held.sameItem = [chart = asRead.ChartNo, diamond = asRead.DiamondNo](const QByteArray& record) {
        const DiamondRecord now = unpackDiamondRecord(record);
        return now.ChartNo == chart && now.DiamondNo == diamond;
    };
    return held;
}

HeldFileWrite changeDiamondRecord(const QString& path, const DiamondRecord& asRead, const DiamondRecord& edited,
                                  QString* error, int32_t* writtenAt)
{
    qint64 at = 0;
    const HeldFileWrite done = changeHeldRecordFields(path, kDiamondRecordLength, heldDiamond(asRead), packDiamondRecord(edited),
                                                      fourByteFields(kDiamondRecordLength), error, &at);
    noteWritten(path, done == HeldFileWrite::Written);
    if (writtenAt)
        *writtenAt = done == HeldFileWrite::Written ? static_cast<int32_t>(at) : 0;
    return done;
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

HeldFileWrite deleteDiamondRecord(const QString& path, const DiamondRecord& asRead, QString* error)
{
    const HeldFileWrite done = changeHeldRecord(
        path, kDiamondRecordLength, heldDiamond(asRead),
        [](QByteArray& all, qint64 n, QString*) {
            all.remove((n - 1) * qint64(kDiamondRecordLength), kDiamondRecordLength);
            return true;
        },
        error);
    noteWritten(path, done == HeldFileWrite::Written);
    return done;
}

qint64 diamondFileTailBytes(const QString& path)
{
    countDiskLook();
    const QFileInfo fi(path);
    return fi.isFile() ? fi.size() % kDiamondRecordLength : 0;
}

} // namespace corvane
