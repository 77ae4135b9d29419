#pragma once
// What a reader found wrong in a data file it loaded: a size that is not a whole number of
// records, and records holding values no real file holds. The readers collect these while they
// read; the loading routines show them as one plain-words message per file, and go on with the
// records that are sound.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace corvane {

// One record that is not used, and every reason why.
struct RecordProblem {
    qint64 record = 0; // from 1
    QStringList faults;
};

struct LoadProblems {
    QString file;                       // the file's path as the user knows it
    QString fileFault;                  // about the file as a whole (its size), or empty
    std::vector<RecordProblem> records; // in record order

    bool empty() const { return fileFault.isEmpty() && records.empty(); }
    bool recordIsBad(qint64 record) const;
    void addRecord(qint64 record, const QStringList& faults);
    // One message: `lead` (the routine's own message, may be empty), the file, what is wrong
    // with it as a whole, then each bad record with its faults (the first few; the rest are
    // counted), and what the program does about it.
    QString text(const QString& lead = {}) const;
};

// The longest list of bad records a message spells out.
constexpr int kListedBadRecords = 8;
// The most faults a message spells out for one record (random bytes give dozens).
constexpr int kListedFaultsPerRecord = 4;

// The fault of a file whose length is not a whole number of records ("" when it is): the
// incomplete last record is not used.
QString recordSizeFault(qint64 fileSize, int recordLength);
// Whole records in a file of that size (the incomplete tail is not counted).
qint64 wholeRecords(qint64 fileSize, int recordLength);

// A text from a file made fit to show in a message: control characters and characters that
// cannot be shown become "?", and a very long text is cut with "...".
QString printableText(const QString& text, int maxLength = 80);
// True when a text read from a record holds no control character and no character that cannot
// be shown (what random bytes almost always hold).
bool isPlainText(const QString& text);

// One stored field's range, defined once beside its record's reader: the reader checks what it
// reads against it, and every window that writes the field checks the typed value against the
// same definition, so a value a window accepts always reads back.
struct FieldRange {
    const char* name;      // how messages name the field ("upper row")
    double lo;
    double hi;
    const char* unit = ""; // follows the bounds in a message ("pixels"), or empty
    bool whole = false;    // whole numbers only

    bool contains(double value) const;
    // "a number from -1000000 to 1000000 pixels" / "a whole number from 1 to 1440"
    QString wanted() const;
};

// Checks the values of one record and words each fault ("latitude 123.5 is beyond -90..90").
class FieldCheck {
public:
    // A value that must be a finite number.
    void finite(const QString& name, double value);
    // A finite value within lo..hi (both included); `unit` follows the bounds in the message.
    void range(const QString& name, double value, double lo, double hi, const QString& unit = {});
    void latitude(const QString& name, double value);
    void longitude(const QString& name, double value);
    // A direction or phase in degrees, 0..360.
    void angle(const QString& name, double value);
    // A finite whole number within lo..hi.
    void wholeNumber(const QString& name, double value, double lo, double hi);
    // A stored field against its one definition.
    void field(const FieldRange& range, double value);
    // A text that must hold no control characters.
    void text(const QString& name, const QString& value);
    // A fault worded by the caller.
    void fault(const QString& words) { m_faults << words; }

    bool ok() const { return m_faults.isEmpty(); }
    const QStringList& faults() const { return m_faults; }

private:
    QStringList m_faults;
};

// A number as the messages write it ("nan" and "inf" spelled out in words by the checks).
QString valueText(double value);

} // namespace corvane
