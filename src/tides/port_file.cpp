#include "tides/port_file.h"

#include "platform/folders.h"
#include "platform/record_file.h"

#include <cmath>

namespace corvane {

namespace {

constexpr int kOffNumber = 0;
constexpr int kOffName = 5;
constexpr int kOffUserDepth = 36;
constexpr int kOffLat = 40;
constexpr int kOffLon = 44;
constexpr int kOffZone = 48;
constexpr int kOffConstants = 49;  // Z0 .. F6, thirteen floats
constexpr int kOffDeltaZ0 = 101;
constexpr int kOffMonthlyM2 = 149;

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

char zoneByte(const QByteArray& b) { return b.at(kOffZone); }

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

RefPortRecord unpackRefPortRecord(const QByteArray& bytes)
{
    const QByteArray b = fullLength(bytes);
    RecordReader r(b);
    RefPortRecord p;
    p.PortNumberText = r.text(kOffNumber, 5);
    p.PortName = r.text(kOffName, 35);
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

char zoneLetterForHours(double hours)
{
    if (!std::isfinite(hours) || hours != std::floor(hours) || hours < -11 || hours > 11)
        return 'L';
    return static_cast<char>('L' - static_cast<int>(hours));
}

int zoneHoursFromLetter(char letter)
{
    return int('L') - int(static_cast<unsigned char>(letter));
}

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

QString tidesFolder()
{
    return joinPath(appFolder(), QStringLiteral("TS"));
}

QString areaPortsFilePath(const QString& portsFileName)
{
    return resolveInside(tidesFolder(), portsFileName.trimmed());
}

QString refPortsFilePath()
{
    return joinPath(appFolder(), QStringLiteral("Refports.hc"));
}

} // namespace corvane
