/*
 * Rewrites a file by reading it afresh, letting a callback edit the bytes in memory, and writing
 * the whole result back atomically. changeHeldRecord wraps the caller's change in a search for the
 * chosen record, and changeHeldRecordFields passes a field-by-field merge through that, so both
 * share the one read and one write in changeHeldFile. The write is reached only after the callback
 * has returned true. No state is kept between calls, so a record number holds only for the bytes
 * it was found in.
 */
#include "platform/held_file.h"

#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

HeldFileWrite changeHeldFile(const QString& path, const std::function<bool(QByteArray& bytes, QString* why)>& change,
                             QString* error, bool mayCreate)
{
    const auto say = [error](const QString& text) {
        if (error)
            *error = text;
    };
    QByteArray bytes;
    const QFileInfo info(path);
    // exists() follows a link, so a link whose target is gone answers false. The isSymLink test
    // sends it on to the open, which ends as Unreadable, and keeps mayCreate from taking it for an
    // absent file.
    if (!info.exists() && !info.isSymLink()) {
        if (!mayCreate) {
            say(QStringLiteral("The file %1 is no longer there (another program may have moved or deleted it); nothing was written.")
                    .arg(path));
            return HeldFileWrite::Gone;
        }
    } else {
        QFile f(path);
        if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("The file %1 can no longer be read (%2); nothing was written.")
                    .arg(path, info.isDir() ? QStringLiteral("it is a folder") : f.errorString()));
            return HeldFileWrite::Unreadable;
        }
        bytes = f.readAll();
        // readAll returns whatever it got before an error. Without this check a partly read file
        // would be changed and written back over the full one.
        if (f.error() != QFileDevice::NoError) {
            say(QStringLiteral("The file %1 can no longer be read (%2); nothing was written.").arg(path, f.errorString()));
            return HeldFileWrite::Unreadable;
        }
    }
    QString why;
    if (!change(bytes, &why)) {
        say(why);
        return HeldFileWrite::Refused;
    }
    QString failure;
    if (!writeFileAtomic(path, bytes, &failure)) {
        say(failure);
        return HeldFileWrite::Failed;
    }
    return HeldFileWrite::Written;
}

qint64 findHeldRecord(const QByteArray& bytes, int length, const HeldRecord& chosen)
{
    if (length <= 0)
        return 0;
    const qint64 whole = bytes.size() / length;
    // Cut first, then padded, so both sides of the comparison are exactly `length` bytes: with a
    // length of 8, five bytes read gain three zeros.
    const QByteArray asRead = chosen.asRead.left(length).leftJustified(length, '\0');
    const auto record = [&](qint64 n) { return bytes.mid((n - 1) * length, length); };
    const bool inFile = chosen.number >= 1 && chosen.number <= whole;
    if (inFile && record(chosen.number) == asRead)
        return chosen.number;
    qint64 found = 0;
    int identical = 0;
    // Record 5 becomes 6 when another is put in front of it, and is found here by its bytes. Two
    // identical copies cannot be told apart, so only a single match counts.
    for (qint64 n = 1; n <= whole; ++n)
        if (record(n) == asRead) {
            found = n;
            ++identical;
        }
    if (identical == 1)
        return found;
    if (inFile && chosen.sameItem && chosen.sameItem(record(chosen.number)))
        return chosen.number;
    return 0;
}

std::vector<RecordField> fourByteFields(int length)
{
    std::vector<RecordField> fields;
    for (int at = 0; at + 4 <= length; at += 4)
        fields.push_back({at, 4});
    return fields;
}

QByteArray changedFieldsOver(const QByteArray& current, const QByteArray& asRead, const QByteArray& edited,
                             const std::vector<RecordField>& fields)
{
    QByteArray out = current;
    for (const RecordField& f : fields) {
        const QByteArray now = edited.mid(f.offset, f.size).leftJustified(f.size, '\0');
        // Compared with what was read, not with what the file holds now: a field the person left
        // alone keeps another program's newer value.
        if (now == asRead.mid(f.offset, f.size).leftJustified(f.size, '\0'))
            continue;
        if (out.size() < f.offset + f.size)
            out = out.leftJustified(f.offset + f.size, '\0');
        out.replace(f.offset, f.size, now);
    }
    return out;
}

QString heldRecordGoneText(const QString& path, const QString& name)
{
    return QStringLiteral("The %1 is no longer in the file %2 as it was read (another program has changed the file); "
                          "nothing was written.")
        .arg(name, QDir::toNativeSeparators(path));
}

HeldFileWrite changeHeldRecord(const QString& path, int length, const HeldRecord& chosen,
                               const std::function<bool(QByteArray& bytes, qint64 number, QString* why)>& change,
                               QString* error, qint64* foundAt)
{
    return changeHeldFile(
        path,
        [&](QByteArray& bytes, QString* why) {
            const qint64 n = findHeldRecord(bytes, length, chosen);
            // Set before the test, so a record not found reports 0. When the file could not be
            // read this is not reached and the caller's value stays.
            if (foundAt)
                *foundAt = n;
            if (n < 1) {
                *why = heldRecordGoneText(path, chosen.name);
                return false;
            }
            return change(bytes, n, why);
        },
        error);
}

HeldFileWrite changeHeldRecordFields(const QString& path, int length, const HeldRecord& chosen, const QByteArray& edited,
                                     const std::vector<RecordField>& fields, QString* error, qint64* foundAt)
{
    return changeHeldRecord(
        path, length, chosen,
        [&](QByteArray& bytes, qint64 n, QString*) {
            const qint64 at = (n - 1) * length;
            // left(length) keeps a field reaching past the record's end from lengthening it, which
            // would shift every record behind it.
            bytes.replace(at, length, changedFieldsOver(bytes.mid(at, length), chosen.asRead, edited, fields).left(length));
            return true;
        },
        error, foundAt);
}

} // namespace corvane
