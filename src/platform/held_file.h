#pragma once
// A change to a file the program holds in memory is made to the file as it stands: the file is
// read again just before the write (once, whatever the change), the change is applied to what
// it holds now, and the result replaces it atomically. So an edit another program made since
// the program read the file is kept. A file that has gone, or can no longer be read, is not
// written: the caller is told why and says so (and may ask before writing anything).

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace corvane {

enum class HeldFileWrite {
    Written,    // the change is in the file
    Gone,       // the file is no longer there: nothing written
    Unreadable, // the file is there but cannot be read: nothing written
    Refused,    // the change could not be made to the file as it stands: nothing written
    Failed,     // the new file could not be written: the old one stays
};

// Reads `path` once and hands its bytes to `change`, which makes its change in them (false with
// a reason in `why` when it cannot: nothing is written). `mayCreate`: a file that is not there
// is changed as an empty one (a file the program never found, made by its first write);
// otherwise a file gone since it was read is Gone. `error` gets a sentence naming the file.
HeldFileWrite changeHeldFile(const QString& path, const std::function<bool(QByteArray& bytes, QString* why)>& change,
                             QString* error = nullptr, bool mayCreate = false);

// ---- One record of a file of fixed-length records ------------------------------------------
// A write of the record a person chose finds it in the file as it stands, by what the window
// read, never by its number alone (another program may have put a record in front of it or
// taken one away): its place while that still holds exactly what was read; else the one record
// that is still identical to it; else its place while that holds the same item (another program
// changed its other fields). Otherwise the write is refused and said, and the window reads the
// file again. Only the fields the person changed go over the record as the file holds it now.

// The record a person chose, as the window read it.
struct HeldRecord {
    qint64 number = 0;  // its place in the file as read, from 1
    QByteArray asRead;  // its bytes as read (a record's length; shorter reads as padded with zeros)
    QString name;       // how a message names it ("diamond 777-5", "chart 9999-1")
    // Whether a record of the file holds the same item (a diamond's chart and number, a chart's
    // number); none: only a record identical to what was read is it.
    std::function<bool(const QByteArray& record)> sameItem;
};

// Where the chosen record is in `bytes` (whole records of `length`, a part record at the end
// left out): its number from 1, or 0 when the file no longer holds it.
qint64 findHeldRecord(const QByteArray& bytes, int length, const HeldRecord& chosen);

// One field of a record: its byte offset and size.
struct RecordField {
    int offset;
    int size;
};
// Every field of a record made of four-byte numbers only.
std::vector<RecordField> fourByteFields(int length);
// `current` (the record as the file holds it now) with the fields the person changed put over it:
// each field where `edited` differs from `asRead` is taken from `edited`, every other byte stays
// as `current` holds it.
QByteArray changedFieldsOver(const QByteArray& current, const QByteArray& asRead, const QByteArray& edited,
                             const std::vector<RecordField>& fields);

// A change of the chosen record made to the file as it stands (changeHeldFile): the record found
// by findHeldRecord is handed to `change` with the file's bytes (its number from 1; `change`
// replaces, removes or adds records and keeps every other byte). A record no longer found is
// Refused with `error` naming it and saying that nothing was written; `foundAt`, when given, gets
// the number the record was found at.
HeldFileWrite changeHeldRecord(const QString& path, int length, const HeldRecord& chosen,
                               const std::function<bool(QByteArray& bytes, qint64 number, QString* why)>& change,
                               QString* error = nullptr, qint64* foundAt = nullptr);
// The chosen record's changed fields (`edited` against `chosen.asRead`) written over it as the
// file holds it now: changeHeldRecord with changedFieldsOver.
HeldFileWrite changeHeldRecordFields(const QString& path, int length, const HeldRecord& chosen, const QByteArray& edited,
                                     const std::vector<RecordField>& fields, QString* error = nullptr,
                                     qint64* foundAt = nullptr);
// The sentence of a record no longer found, for a caller that finds its record itself.
QString heldRecordGoneText(const QString& path, const QString& name);

} // namespace corvane
