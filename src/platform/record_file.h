#pragma once
// Random-access files of fixed-length records, numbered from 1, and explicit packing of
// record fields at their byte offsets (little-endian, packed, single-byte text).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace corvane {

class RecordFile {
public:
    RecordFile(QString path, int recordLength);

    const QString& path() const { return m_path; }
    int recordLength() const { return m_recordLength; }
    bool exists() const;
    // Number of records: file length / record length, rounded half to even, so a partial
    // last record that is at least half a record long counts (its missing bytes read as zeros).
    qint64 recordCount() const;
    // Record n (from 1). Past the end, or the missing tail of a partial record, reads as zeros.
    // A file that cannot be opened gives an empty array and sets errorString().
    QByteArray get(qint64 n) const;
    // Writes record n (from 1), creating the file when it does not exist; a record shorter
    // than the record length is padded with zeros. Returns false with errorString() on failure.
    bool put(qint64 n, const QByteArray& record);
    // All records of the file (recordCount() of them).
    std::vector<QByteArray> readAll(bool* ok = nullptr) const;
    // Replaces the whole file with these records, atomically: the old file stays as it was
    // until the new one is complete.
    bool writeAll(const std::vector<QByteArray>& records);
    QString errorString() const { return m_error; }

private:
    QString m_path;
    int m_recordLength;
    mutable QString m_error;
};

// Record count rule on its own: length / recordLength rounded half to even.
qint64 recordCountFor(qint64 fileLength, int recordLength);

// Reads fields out of one record. Reads beyond the record give zeros / blanks.
class RecordReader {
public:
    explicit RecordReader(const QByteArray& record) : m_b(record) {}
    int16_t i16(int offset) const;
    int32_t i32(int offset) const;
    float f32(int offset) const;
    double f64(int offset) const;
    uint8_t u8(int offset) const;
    // Text field of `size` single-byte characters (Latin-1), as stored (padding kept): for a
    // record written back as it was read.
    QString text(int offset, int size) const;
    // The same text as it is shown: up to its first NUL (TrimAtNul), the rule for every
    // fixed-length text read from a file. A reader that keeps the stored text to write it back
    // shows it through TrimAtNul.
    QString shownText(int offset, int size) const;
    QString shownTextUtf8(int offset, int size) const;
    // Text field written by RecordWriter::textUtf8: read as UTF-8, or as Latin-1 when its bytes
    // are no valid UTF-8 (a field written one byte per character); padding kept.
    QString textUtf8(int offset, int size) const;
    const QByteArray& bytes() const { return m_b; }

private:
    QByteArray m_b;
};

// Builds one record of a fixed length, zero-filled.
class RecordWriter {
public:
    explicit RecordWriter(int recordLength) : m_b(recordLength, '\0') {}
    explicit RecordWriter(QByteArray start) : m_b(std::move(start)) {}
    void i16(int offset, int16_t v);
    void i32(int offset, int32_t v);
    void f32(int offset, float v);
    void f64(int offset, double v);
    void u8(int offset, uint8_t v);
    // Text field: the first `size` characters, padded with blanks (or the given fill byte).
    void text(int offset, int size, const QString& value, char fill = ' ');
    // Text field in UTF-8, so any character of a path or name survives (plain ASCII is still
    // one byte per character): as many whole characters as fit, padded.
    void textUtf8(int offset, int size, const QString& value, char fill = ' ');
    const QByteArray& bytes() const { return m_b; }

private:
    void put(int offset, const void* src, int n);
    QByteArray m_b;
};

// Cuts a fixed-length text at its first NUL: a text read from a file is shown up to there (the
// NULs pad the field; what follows the first one is no part of the text).
QString TrimAtNul(const QString& text);

} // namespace corvane
