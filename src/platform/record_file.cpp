/*
 * Keeps records of one fixed length in a file, found by their number, and packs and unpacks the
 * fields inside a record. Single-record calls open the file afresh and seek to (n - 1) * record
 * length; whole-file calls work through one buffer in memory. The reader and writer of fields
 * touch no file: each works on its own byte array. File reads and writes leave a failure's text in
 * m_error, and the next one that succeeds clears it.
 */
#include "platform/record_file.h"

#include "platform/file_stamp.h"
#include "platform/file_writes.h"
#include "platform/folders.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>
#include <cstring>

namespace corvane {

qint64 recordCountFor(qint64 fileLength, int recordLength)
{
    if (recordLength <= 0 || fileLength <= 0)
        return 0;
    const qint64 q = fileLength / recordLength;
    const qint64 rem = fileLength % recordLength;
    const qint64 twice = rem * 2;
    // Comparing twice the remainder keeps the rounding in whole numbers. With 100-byte records,
    // 251 bytes give 3; at an exact half, 250 bytes stay at the even 2 and 350 go up to 4.
    if (twice > recordLength || (twice == recordLength && (q % 2) == 1))
        return q + 1;
    return q;
}

RecordFile::RecordFile(QString path, int recordLength) : m_path(std::move(path)), m_recordLength(recordLength) {}

bool RecordFile::exists() const
{
    countDiskLook();
    return QFileInfo(m_path).isFile();
}

qint64 RecordFile::recordCount() const
{
    countDiskLook();
    QFileInfo fi(m_path);
    return fi.isFile() ? recordCountFor(fi.size(), m_recordLength) : 0;
}

// Only a failed open gives an empty array. A number below 1 or past the end gives a full record of
// zeros with the error cleared, so a caller can't tell it from a stored record of zeros.
QByteArray RecordFile::get(qint64 n) const
{
    countDiskLook();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        return {};
    }
    QByteArray rec(m_recordLength, '\0');
    if (n >= 1 && f.seek((n - 1) * m_recordLength)) {
        const QByteArray got = f.read(m_recordLength);
        // Copies just the bytes that were read, so a short tail keeps the zeros behind it.
        std::memcpy(rec.data(), got.constData(), static_cast<size_t>(got.size()));
    }
    m_error.clear();
    return rec;
}

bool RecordFile::put(qint64 n, const QByteArray& record)
{
    if (n < 1) {
        m_error = QStringLiteral("Bad record number");
        return false;
    }
    QFile f(m_path);
    // ReadWrite creates a missing file and, unlike WriteOnly alone, keeps the contents of an
    // existing one.
    if (!f.open(QIODevice::ReadWrite)) {
        m_error = f.errorString();
        return false;
    }
    // Cut or padded to exactly one slot, so the write can't spill into the next record.
    QByteArray rec = record.left(m_recordLength);
    rec.append(QByteArray(m_recordLength - rec.size(), '\0'));
    const qint64 pos = (n - 1) * m_recordLength;
    // Writing past the end first grows the file with zeros: record 5 of 100 bytes in a 100-byte
    // file extends it to 400, and records 2 to 4 read as zeros.
    if (f.size() < pos && !f.resize(pos)) {
        m_error = f.errorString();
        return false;
    }
    // The flush is checked too, because write may only have filled QFile's buffer and a full disk
    // would show up here.
    if (!f.seek(pos) || f.write(rec) != rec.size() || !f.flush()) {
        m_error = f.errorString();
        return false;
    }
    f.close();
    m_error.clear();
    fileWritten(m_path);
    return true;
}

// An empty result can mean an empty file or a failed open; `ok` tells them apart.
std::vector<QByteArray> RecordFile::readAll(bool* ok) const
{
    std::vector<QByteArray> out;
    countDiskLook();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        if (ok)
            *ok = false;
        return out;
    }
    const QByteArray all = f.readAll();
    // A tail too short to be counted is left out; one that is counted is padded with zeros below.
    const qint64 count = recordCountFor(all.size(), m_recordLength);
    out.reserve(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        QByteArray rec = all.mid(i * m_recordLength, m_recordLength);
        rec.append(QByteArray(m_recordLength - rec.size(), '\0'));
        out.push_back(std::move(rec));
    }
    m_error.clear();
    if (ok)
        *ok = true;
    return out;
}

bool RecordFile::writeAll(const std::vector<QByteArray>& records)
{
    QByteArray all;
    all.reserve(static_cast<qsizetype>(records.size()) * m_recordLength);
    for (const QByteArray& r : records) {
        // Every record must take up its full length, or all those after it would shift.
        QByteArray rec = r.left(m_recordLength);
        rec.append(QByteArray(m_recordLength - rec.size(), '\0'));
        all += rec;
    }
    // One atomic write: a save that fails part-way leaves the old file whole.
    if (!writeFileAtomic(m_path, all, &m_error))
        return false;
    m_error.clear();
    return true;
}

namespace {
// Each byte is checked against the end on its own, so a field that straddles it keeps the bytes
// present: a 32-bit read at offset 6 of 8 bytes gets its two low bytes and zeros above.
template <typename T> T readLE(const QByteArray& b, int offset)
{
    unsigned char buf[sizeof(T)] = {};
    for (size_t i = 0; i < sizeof(T); ++i) {
        const qsizetype at = offset + static_cast<qsizetype>(i);
        if (offset >= 0 && at < b.size())
            buf[i] = static_cast<unsigned char>(b[at]);
    }
    return qFromLittleEndian<T>(buf);
}
} // namespace

int16_t RecordReader::i16(int offset) const { return readLE<int16_t>(m_b, offset); }
int32_t RecordReader::i32(int offset) const { return readLE<int32_t>(m_b, offset); }
uint8_t RecordReader::u8(int offset) const { return readLE<uint8_t>(m_b, offset); }
float RecordReader::f32(int offset) const
{
    const uint32_t bits = readLE<uint32_t>(m_b, offset);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
double RecordReader::f64(int offset) const
{
    const uint64_t bits = readLE<uint64_t>(m_b, offset);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
QString RecordReader::text(int offset, int size) const
{
    QByteArray raw = m_b.mid(offset, size);
    if (raw.size() < size)
        raw.append(QByteArray(size - raw.size(), ' '));
    return QString::fromLatin1(raw);
}

QString RecordReader::textUtf8(int offset, int size) const
{
    QByteArray raw = m_b.mid(offset, size);
    if (raw.size() < size)
        raw.append(QByteArray(size - raw.size(), ' '));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result in a QString runs the decoding, which must happen before hasError is
    // asked.
    const QString decoded = utf8.decode(raw);
    return utf8.hasError() ? QString::fromLatin1(raw) : decoded;
}

QString RecordReader::shownText(int offset, int size) const
{
    return TrimAtNul(text(offset, size));
}

QString RecordReader::shownTextUtf8(int offset, int size) const
{
    return TrimAtNul(textUtf8(offset, size));
}

// Every field writer ends here, so this is the one bounds check. A field that doesn't fit whole is
// dropped, not written in part.
void RecordWriter::put(int offset, const void* src, int n)
{
    if (offset < 0 || offset + n > m_b.size())
        return; // a field beyond the record is a programming error; never write past it
    std::memcpy(m_b.data() + offset, src, static_cast<size_t>(n));
}
void RecordWriter::i16(int offset, int16_t v)
{
    const int16_t le = qToLittleEndian(v);
    put(offset, &le, 2);
}
void RecordWriter::i32(int offset, int32_t v)
{
    const int32_t le = qToLittleEndian(v);
    put(offset, &le, 4);
}
void RecordWriter::u8(int offset, uint8_t v) { put(offset, &v, 1); }
void RecordWriter::f32(int offset, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits = qToLittleEndian(bits);
    put(offset, &bits, 4);
}
void RecordWriter::f64(int offset, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits = qToLittleEndian(bits);
    put(offset, &bits, 8);
}
void RecordWriter::text(int offset, int size, const QString& value, char fill)
{
    QByteArray raw = value.left(size).toLatin1();
    raw.append(QByteArray(size - raw.size(), fill));
    put(offset, raw.constData(), size);
}

void RecordWriter::textUtf8(int offset, int size, const QString& value, char fill)
{
    QByteArray raw = value.toUtf8();
    if (raw.size() > size) {
        qsizetype cut = size;
        // raw[cut] is the first byte dropped; while it is a continuation byte, its character began
        // earlier. "abcé" in 4 bytes steps back from 4 to 3, leaving "abc" and one fill byte.
        while (cut > 0 && (static_cast<unsigned char>(raw[cut]) & 0xC0) == 0x80)
            --cut; // never end inside a character
        raw.truncate(cut);
    }
    raw.append(QByteArray(size - raw.size(), fill));
    put(offset, raw.constData(), size);
}

QString TrimAtNul(const QString& text)
{
    const qsizetype at = text.indexOf(QChar(u'\0'));
    return at < 0 ? text : text.left(at);
}

} // namespace corvane
