/*
 * Turns the fixed-length records of the two ports files into structures and back, and checks them
 * before a prediction uses them. Both record forms share one byte layout and differ only in where
 * the name ends and whether a user depth follows it. The plain read functions return records
 * unchecked, while the load functions read the file once, unpack each whole record and gather its
 * faults beside it. The reference ports load keeps its last checked result under a mutex, with a
 * generation counter that tells callers when it was parsed anew. A single port for prediction goes
 * through its own path, which refuses a record with any fault.
 */
#include "tides/port_file.h"

#include "platform/file_stamp.h"
#include "platform/folders.h"
#include "platform/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <atomic>
#include <mutex>

namespace corvane {

namespace {

constexpr int kOffNumber = 0;
constexpr int kOffName = 5;
constexpr int kOffUserDepth = 36;
constexpr int kOffLat = 40;
constexpr int kOffLon = 44;
constexpr int kOffZone = 48;
// Thirteen floats from byte 49 take 52 bytes and end where the first monthly table begins: 49 + 13
// * 4 = 101. Twelve months more give 101 + 12 * 4 = 149, so moving one offset means moving those
// after it.
constexpr int kOffConstants = 49;  // Z0 .. F6, thirteen floats
constexpr int kOffDeltaZ0 = 101;
constexpr int kOffMonthlyM2 = 149;

// A short record is filled up with zero bytes, so its absent numbers read as 0 and its absent text
// as NULs. Bytes of full length or more come back unchanged.
QByteArray fullLength(const QByteArray& bytes)
{
    if (bytes.size() >= kPortRecordLength)
        return bytes;
    QByteArray b = bytes;
    b.append(QByteArray(kPortRecordLength - b.size(), '\0'));
    return b;
}

void readConstants(const RecordReader& r, HarmonicConstants& c)
{
    // The order of this table is the file's layout: entry i is read at 49 + 4 * i, so M2g (i = 1)
    // lies at 53 and F6 (i = 12) at 97. writeConstants lists the same order, and the two must
    // change together or values swap places on a save.
    float* fields[13] = {&c.Z0, &c.M2g, &c.M2Hm, &c.S2g, &c.S2Hm, &c.K1g, &c.K1Hm,
                         &c.O1g, &c.O1Hm, &c.f4, &c.F4, &c.f6, &c.F6};
    for (int i = 0; i < 13; ++i)
        *fields[i] = r.f32(kOffConstants + 4 * i);
    for (int m = 0; m < 12; ++m) {
        c.DeltaZ0[m] = r.f32(kOffDeltaZ0 + 4 * m);
        c.MonthlyM2Hm[m] = r.f32(kOffMonthlyM2 + 4 * m);
    }
}

void writeConstants(RecordWriter& w, const HarmonicConstants& c)
{
    const float fields[13] = {c.Z0, c.M2g, c.M2Hm, c.S2g, c.S2Hm, c.K1g, c.K1Hm,
                              c.O1g, c.O1Hm, c.f4, c.F4, c.f6, c.F6};
    for (int i = 0; i < 13; ++i)
        w.f32(kOffConstants + 4 * i, fields[i]);
    for (int m = 0; m < 12; ++m) {
        w.f32(kOffDeltaZ0 + 4 * m, c.DeltaZ0[m]);
        w.f32(kOffMonthlyM2 + 4 * m, c.MonthlyM2Hm[m]);
    }
}

// Needs a record of at least 49 bytes, as at() does not allow an index past the end; both unpack
// functions pass bytes through fullLength first.
char zoneByte(const QByteArray& b) { return b.at(kOffZone); }

} // namespace

// Built once, on the first call, and then shared. The entries run in offset order and describe the
// full form, with a separate user depth, not the reference form whose name covers those bytes.
const std::vector<RecordField>& portRecordFields()
{
    static const std::vector<RecordField> fields = [] {
        std::vector<RecordField> f{{kOffNumber, 5}, {kOffName, kPortNameLength}, {kOffUserDepth, 4},
                                   {kOffLat, 4},    {kOffLon, 4},                {kOffZone, 1}};
        // From byte 49 on the record is floats only, so they are listed by stepping 4 bytes; a
        // remainder too short for a float gets no entry.
        for (int at = kOffConstants; at + 4 <= kPortRecordLength; at += 4)
            f.push_back({at, 4});
        return f;
    }();
    return fields;
}

// Identity rests on the name alone: sameItem accepts a record whose unpacked name equals this one
// exactly, padding included, whatever its position or constants. The trimmed name serves only for
// display.
HeldRecord heldPort(qint64 number, const QByteArray& asRead)
{
    HeldRecord held;
    held.number = number;
    held.asRead = asRead;
    const QString name = unpackPortRecord(asRead).PortName;
    held.name = QStringLiteral("port ") + TrimAtNul(name).trimmed();
    held.sameItem = [name](const QByteArray& record) { return unpackPortRecord(record).PortName == name; };
    return held;
}

namespace {

// An empty result can mean a missing file, a failed read or a file without records; only error
// tells them apart, and it is cleared on success so that an older message does not linger.
template <class Rec, class Unpack>
std::vector<Rec> readAllRecords(const QString& path, QString* error, Unpack unpack)
{
    std::vector<Rec> out;
    RecordFile file(path, kPortRecordLength);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("File not found: %1").arg(path);
        return out;
    }
    bool ok = true;
    const std::vector<QByteArray> records = file.readAll(&ok);
    if (!ok) {
        if (error)
            *error = file.errorString();
        return out;
    }
    out.reserve(records.size());
    for (const QByteArray& rec : records)
        out.push_back(unpack(rec));
    if (error)
        error->clear();
    return out;
}

} // namespace

QString PortRecord::shownName() const
{
    return TrimAtNul(PortName);
}

// Text is taken as stored, padding included, which is why shownName and the checks cut it at the
// NUL themselves.
PortRecord unpackPortRecord(const QByteArray& bytes)
{
    const QByteArray b = fullLength(bytes);
    RecordReader r(b);
    PortRecord p;
    p.PortNumberText = r.text(kOffNumber, 5);
    p.PortName = r.text(kOffName, 31);
    p.UserDepth = r.f32(kOffUserDepth);
    p.Lat = r.f32(kOffLat);
    p.Lon = r.f32(kOffLon);
    p.ZoneLetter = zoneByte(b);
    readConstants(r, p);
    return p;
}

QByteArray packPortRecord(const PortRecord& p)
{
    RecordWriter w(kPortRecordLength);
    w.text(kOffNumber, 5, p.PortNumberText);
    w.text(kOffName, 31, p.PortName);
    w.f32(kOffUserDepth, p.UserDepth);
    w.f32(kOffLat, p.Lat);
    w.f32(kOffLon, p.Lon);
    w.u8(kOffZone, static_cast<uint8_t>(p.ZoneLetter));
    writeConstants(w, p);
    return w.bytes();
}

// The name field here is 35 bytes (5..39), running over the four bytes at 36 that hold the user
// depth in the full form, so no depth is read.
RefPortRecord unpackRefPortRecord(const QByteArray& bytes)
{
    const QByteArray b = fullLength(bytes);
    RecordReader r(b);
    RefPortRecord p;
    p.PortNumberText = r.text(kOffNumber, 5);
    // The name ends at its first NUL (a file written in the full form has the user depth's
    // bytes where this form's name ends) and loses the blanks that pad it.
    p.PortName = r.shownText(kOffName, 35);
    while (p.PortName.endsWith(QLatin1Char(' ')))
        p.PortName.chop(1);
    p.Lat = r.f32(kOffLat);
    p.Lon = r.f32(kOffLon);
    p.ZoneLetter = zoneByte(b);
    readConstants(r, p);
    return p;
}

QByteArray packRefPortRecord(const RefPortRecord& p)
{
    RecordWriter w(kPortRecordLength);
    w.text(kOffNumber, 5, p.PortNumberText);
    w.text(kOffName, 35, p.PortName);
    w.f32(kOffLat, p.Lat);
    w.f32(kOffLon, p.Lon);
    w.u8(kOffZone, static_cast<uint8_t>(p.ZoneLetter));
    writeConstants(w, p);
    return w.bytes();
}

// Zone hours count down from L: 3 gives I, -5 gives Q, 11 gives A and -11 gives W. A fraction, a
// value beyond 11 hours or a non-finite one gives L, the same letter as zero hours, so the caller
// cannot tell them apart from the result.
char zoneLetterForHours(double hours)
{
    if (!std::isfinite(hours) || hours != std::floor(hours) || hours < -11 || hours > 11)
        return 'L';
    return static_cast<char>('L' - static_cast<int>(hours));
}

// No range check is made: a lower-case l gives 76 - 108 = -32. commonFaults relies on such values
// falling outside the zone hours. The cast keeps bytes above 127 from counting as negative codes.
int zoneHoursFromLetter(char letter)
{
    return int('L') - int(static_cast<unsigned char>(letter));
}

// The lenient form for display: q is read as Q and gives -5, and a byte outside A..W gives 0
// instead of an impossible number of hours.
int zoneHoursShown(char letter)
{
    char up = letter;
    if (up >= 'a' && up <= 'w')
        up = static_cast<char>(up - 'a' + 'A');
    if (up < 'A' || up > 'W')
        return 0;
    return int('L') - int(up);
}

std::vector<PortRecord> readPortFile(const QString& path, QString* error)
{
    return readAllRecords<PortRecord>(path, error, unpackPortRecord);
}

std::vector<RefPortRecord> readRefPortFile(const QString& path, QString* error)
{
    return readAllRecords<RefPortRecord>(path, error, unpackRefPortRecord);
}

// Replaces the file's contents with all the given records in order; error is set only on failure
// and otherwise keeps its old text.
bool writePortFile(const QString& path, const std::vector<PortRecord>& records, QString* error)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(records.size());
    for (const PortRecord& r : records)
        bytes.push_back(packPortRecord(r));
    RecordFile file(path, kPortRecordLength);
    const bool ok = file.writeAll(bytes);
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

bool writeRefPortFile(const QString& path, const std::vector<RefPortRecord>& records, QString* error)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(records.size());
    for (const RefPortRecord& r : records)
        bytes.push_back(packRefPortRecord(r));
    RecordFile file(path, kPortRecordLength);
    const bool ok = file.writeAll(bytes);
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

namespace {

// A field of one month, checked against its one definition and named with its month.
void checkMonthField(FieldCheck& check, const FieldRange& field, int month, double value)
{
    // The month is worked into the field's label only once the value has failed, so good values
    // cost no string building. The faults are collected in a separate check and copied over,
    // because the label differs from the field's own name.
    if (field.contains(value))
        return;
    FieldCheck one;
    one.range(QStringLiteral("%1 of month %2").arg(QString::fromLatin1(field.name)).arg(month), value, field.lo,
              field.hi, QString::fromLatin1(field.unit));
    for (const QString& fault : one.faults())
        check.fault(fault);
}

} // namespace

// Covers the thirteen constants and both monthly tables; the faults come out in the order of the
// checks. Names differing only in case are different things: f4 and f6 are phases, F4 and F6
// factors.
QStringList harmonicConstantsFaults(const HarmonicConstants& c)
{
    using namespace port_fields;
    FieldCheck check;
    check.field(kZ0, c.Z0);
    const std::pair<const FieldRange*, const float*> phases[] = {
        {&kM2Phase, &c.M2g}, {&kS2Phase, &c.S2g}, {&kK1Phase, &c.K1g}, {&kO1Phase, &c.O1g},
        {&kF4Phase, &c.f4}, {&kF6Phase, &c.f6}};
    for (const auto& [field, v] : phases)
        check.field(*field, *v);
    const std::pair<const FieldRange*, const float*> amplitudes[] = {
        {&kM2Amplitude, &c.M2Hm}, {&kS2Amplitude, &c.S2Hm}, {&kK1Amplitude, &c.K1Hm}, {&kO1Amplitude, &c.O1Hm}};
    for (const auto& [field, v] : amplitudes)
        check.field(*field, *v);
    check.field(kF4Factor, c.F4);
    check.field(kF6Factor, c.F6);
    for (int m = 0; m < 12; ++m) {
        checkMonthField(check, kMonthlyLevel, m + 1, c.DeltaZ0[size_t(m)]);
        checkMonthField(check, kMonthlyM2Amplitude, m + 1, c.MonthlyM2Hm[size_t(m)]);
    }
    return check.faults();
}

namespace {

// The checks both record forms share: name, position, zone, constants.
template <class Rec> QStringList commonFaults(const Rec& r)
{
    using namespace port_bounds;
    FieldCheck check;
    check.text(QStringLiteral("port number"), TrimAtNul(r.PortNumberText));
    check.text(QStringLiteral("port name"), TrimAtNul(r.PortName));
    check.field(port_fields::kLatitude, r.Lat);
    check.field(port_fields::kLongitude, r.Lon);
    // The hours are worked out only for a letter within the bounds. Where char is signed, a byte
    // above 127 compares as negative and fails the first test; the message shows its code as
    // 0..255.
    if (r.ZoneLetter < kFirstZoneLetter || r.ZoneLetter > kLastZoneLetter
        || !port_fields::kZoneHours.contains(zoneHoursFromLetter(r.ZoneLetter)))
        check.fault(QStringLiteral("zone letter (code %1) is not a time zone of -11..+11 hours")
                        .arg(int(static_cast<unsigned char>(r.ZoneLetter))));
    QStringList faults = check.faults();
    faults << harmonicConstantsFaults(r);
    return faults;
}

// Faulty records are kept in the list as well, so records[i] is always record i + 1 of the file
// and matches the number its faults are filed under. Bytes after the last whole record are not
// unpacked.
template <class Rec, class Unpack, class Faults>
PortFileLoad<Rec> parseRecords(const QByteArray& bytes, const QString& path, Unpack unpack, Faults faults)
{
    PortFileLoad<Rec> out;
    out.opened = true;
    out.problems.file = path;
    out.problems.fileFault = recordSizeFault(bytes.size(), kPortRecordLength);
    const qint64 n = wholeRecords(bytes.size(), kPortRecordLength);
    out.records.reserve(size_t(n));
    for (qint64 i = 0; i < n; ++i) {
        out.records.push_back(unpack(bytes.mid(i * kPortRecordLength, kPortRecordLength)));
        out.problems.addRecord(i + 1, faults(out.records.back()));
    }
    return out;
}

// Parsing happens only after a successful open. On failure opened keeps its default and the reason
// is in error, apart from problems, which describes the contents.
template <class Rec, class Parse> PortFileLoad<Rec> loadRecords(const QString& path, Parse parse)
{
    countDiskLook();
    QFile f(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        PortFileLoad<Rec> out;
        out.problems.file = path;
        out.error = path.isEmpty() || !QFileInfo::exists(path) ? QStringLiteral("File not found: %1").arg(path)
                                                                : f.errorString();
        return out;
    }
    return parse(f.readAll(), path);
}

} // namespace

QStringList portRecordFaults(const PortRecord& r)
{
    QStringList faults = commonFaults(r);
    FieldCheck check;
    check.field(port_fields::kUserDepth, r.UserDepth);
    return faults << check.faults();
}

QStringList refPortRecordFaults(const RefPortRecord& r) { return commonFaults(r); }

PortFileLoad<PortRecord> parsePortFile(const QByteArray& bytes, const QString& path)
{
    return parseRecords<PortRecord>(bytes, path, unpackPortRecord, portRecordFaults);
}

PortFileLoad<RefPortRecord> parseRefPortFile(const QByteArray& bytes, const QString& path)
{
    return parseRecords<RefPortRecord>(bytes, path, unpackRefPortRecord, refPortRecordFaults);
}

PortFileLoad<PortRecord> loadPortFile(const QString& path)
{
    return loadRecords<PortRecord>(path, parsePortFile);
}

namespace {
// Starts at 1 and goes up with each fresh parse of reference port bytes. Relaxed order is enough
// because the number guards no other data; the kept load has its own mutex.
std::atomic<uint64_t> g_refPortBytesGeneration{1};
} // namespace

uint64_t refPortFileReadGeneration()
{
    return g_refPortBytesGeneration.load(std::memory_order_relaxed);
}

PortFileLoad<RefPortRecord> loadRefPortFile(const QString& path)
{
    // The reference ports file is read again at every change of day of the tides (a passage
    // across midnight, or departure times tried on either side of it, go back and forth), and
    // checking its records costs far more than reading them. The checked load of the last bytes
    // read is kept and given again while the same path holds the same bytes.
    struct Kept {
        bool valid = false;
        QString path;
        QByteArray bytes;
        PortFileLoad<RefPortRecord> load;
    };
    // One entry is kept for the whole process, so calls alternating between two paths parse every
    // time. A failed open never reaches the lambda and leaves the entry as it was.
    static std::mutex mutex;
    static Kept kept;
    // The file is read before the lock is taken, so threads wait only for the comparison or the
    // parse. The result is returned as a copy made while the lock is still held.
    return loadRecords<RefPortRecord>(path, [](const QByteArray& bytes, const QString& from) {
        const std::lock_guard<std::mutex> lock(mutex);
        // The bytes themselves are compared, not a time stamp, so a file rewritten with equal
        // contents counts as unchanged and the generation stays put.
        if (!kept.valid || kept.path != from || kept.bytes != bytes) {
            kept.load = parseRefPortFile(bytes, from);
            kept.path = from;
            kept.bytes = bytes;
            kept.valid = true;
            g_refPortBytesGeneration.fetch_add(1, std::memory_order_relaxed);
        }
        return kept.load;
    });
}

QString portPredictionFault(int port, const PortRecord& record, const QString& path)
{
    const QStringList faults = portRecordFaults(record);
    if (faults.isEmpty())
        return QString();
    // A badly damaged record could give dozens of faults; the list is cut at the limit and the
    // rest counted, so three faults over it end in "3 more".
    QStringList listed = faults.mid(0, kListedFaultsPerRecord);
    if (faults.size() > kListedFaultsPerRecord)
        listed << QStringLiteral("%1 more").arg(faults.size() - kListedFaultsPerRecord);
    // Name, path and faults go in through one arg call, so a "%4" inside a port name is left as
    // text and not filled in by a later step.
    return QStringLiteral("Port %1 (%2) of %3 is not predicted: %4")
        .arg(port)
        .arg(printableText(TrimAtNul(record.PortName).trimmed()), path, listed.join(QStringLiteral("; ")));
}

// Ports are numbered from 1. The record goes to out only when every step succeeds, so on false the
// caller's old record stands and error holds the reason; on true error is empty.
bool readPortForPrediction(const QString& portsFileName, int port, PortRecord& out, QString& error)
{
    const QString path = areaPortsFilePath(portsFileName);
    if (path.isEmpty()) {
        error = QStringLiteral("Bad ports file name: %1").arg(portsFileName.trimmed());
        return false;
    }
    RecordFile file(path, kPortRecordLength);
    if (!file.exists()) {
        error = QStringLiteral("File not found: %1").arg(path);
        return false;
    }
    const qint64 count = file.recordCount();
    if (port < 1 || port > count) {
        error = QStringLiteral("Port %1 is not in %2 (%3 ports)").arg(port).arg(path).arg(count);
        return false;
    }
    const QByteArray bytes = file.get(port);
    if (bytes.isEmpty()) {
        error = file.errorString();
        return false;
    }
    const PortRecord record = unpackPortRecord(bytes);
    // This call sets error either way, and its empty result is what lets the record through.
    error = portPredictionFault(port, record, path);
    if (!error.isEmpty())
        return false;
    out = record;
    return true;
}

QString tidesFolder()
{
    return joinPath(appFolder(), QStringLiteral("TS"));
}

// An empty result means the name was refused as a place inside the tides folder;
// readPortForPrediction reports that as a bad file name.
QString areaPortsFilePath(const QString& portsFileName)
{
    return resolveInside(tidesFolder(), portsFileName.trimmed());
}

// With no ports the range becomes 1..0, which holds no number, so no reference is acceptable.
FieldRange refPortReferenceRange(qint64 refPorts)
{
    return FieldRange{"reference port number", 1.0, static_cast<double>(refPorts),
                      "(a port of the reference ports file)", true};
}

// An unreadable file and an empty one both give 0; refPortChoice tells the two apart. The count
// comes from the checked load, so a repeat call on unchanged bytes does not parse again.
qint64 refPortRecordCount(const QString& path)
{
    const PortFileLoad<RefPortRecord> load = loadRefPortFile(path);
    return load.opened ? qint64(load.records.size()) : 0;
}

RefPortChoice refPortChoice(const QString& path)
{
    const PortFileLoad<RefPortRecord> load = loadRefPortFile(path);
    // The limits are set even when the file fails to open, as the empty range 1..0. The text in
    // unavailable stays empty only when at least one port was loaded.
    RefPortChoice choice{refPortReferenceRange(load.opened ? qint64(load.records.size()) : 0), QString()};
    const QString file = QStringLiteral("the reference ports file ") + QDir::toNativeSeparators(path);
    if (!load.opened)
        choice.unavailable = file + QStringLiteral(" cannot be read: ")
                             + (QFileInfo::exists(path) ? load.error : QStringLiteral("it is missing"));
    else if (load.records.empty())
        choice.unavailable = file + QStringLiteral(" holds no port");
    return choice;
}

QString refPortsFilePath()
{
    return joinPath(appFolder(), QStringLiteral("Refports.hc"));
}

} // namespace corvane
