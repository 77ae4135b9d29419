/*
 * Gathers what is wrong with a data file and words it for a person. FieldCheck turns the bad
 * values of one record into phrases, LoadProblems::addRecord keeps them under the record's number,
 * and LoadProblems::text joins them with the file's own fault into one message. The numeric checks
 * pass through range() and finite() so that one value yields at most one fault. FieldCheck never
 * empties its list, so each record needs a fresh object.
 */
#include "platform/load_problems.h"
#include "platform/number_text.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
// Positions a real file can hold. Longitudes run past ±180 in some charts' files (a chart that
// crosses the date line keeps its west edge above 180), never past a full turn.
constexpr double kMaxLatitude = 90.0;
constexpr double kMaxLongitude = 360.0;
constexpr double kFullTurn = 360.0;
} // namespace

bool LoadProblems::recordIsBad(qint64 record) const
{
    for (const RecordProblem& p : records)
        if (p.record == record)
            return true;
    return false;
}

// A record without faults leaves no entry, so empty() stays true for a sound file. Entries are not
// merged: adding the same record twice lists and counts it twice.
void LoadProblems::addRecord(qint64 record, const QStringList& faults)
{
    if (!faults.isEmpty())
        records.push_back({record, faults});
}

QString LoadProblems::text(const QString& lead) const
{
    const QString crlf = QStringLiteral("\r\n");
    QStringList lines;
    if (!lead.isEmpty())
        lines << lead;
    lines << QStringLiteral("File: ") + QDir::toNativeSeparators(printableText(file, 200));
    if (!fileFault.isEmpty())
        lines << fileFault;
    // With 11 bad records, 8 are spelled out and the line after the loop counts the other 3.
    const int shown = std::min<int>(static_cast<int>(records.size()), kListedBadRecords);
    for (int i = 0; i < shown; ++i) {
        const RecordProblem& p = records[static_cast<size_t>(i)];
        QStringList faults = p.faults.mid(0, kListedFaultsPerRecord);
        // Six faults give the first four and then "2 more values out of bounds".
        if (p.faults.size() > kListedFaultsPerRecord)
            faults << QStringLiteral("%1 more values out of bounds").arg(p.faults.size() - kListedFaultsPerRecord);
        lines << QStringLiteral("Record %1: %2.").arg(p.record).arg(faults.join(QStringLiteral("; ")));
    }
    if (records.size() > static_cast<size_t>(shown))
        lines << QStringLiteral("... and %1 more records with values out of bounds.").arg(records.size() - size_t(shown));
    if (!records.empty())
        lines << (records.size() == 1 ? QStringLiteral("That record is not used; the rest of the file is.")
                                      : QStringLiteral("Those records are not used; the rest of the file is."));
    return lines.join(crlf);
}

qint64 wholeRecords(qint64 fileSize, int recordLength)
{
    // Guards the division, and makes an empty file hold no records. A file of 1000 bytes with
    // 64-byte records holds 15; the 40 bytes left over are what recordSizeFault reports.
    if (recordLength <= 0 || fileSize <= 0)
        return 0;
    return fileSize / recordLength;
}

QString recordSizeFault(qint64 fileSize, int recordLength)
{
    if (recordLength <= 0 || fileSize <= 0 || fileSize % recordLength == 0)
        return {};
    const qint64 tail = fileSize % recordLength;
    return QStringLiteral("The file is %1 bytes long, which is not a whole number of %2-byte records: "
                          "the incomplete last record (%3 bytes) is not used.")
        .arg(fileSize)
        .arg(recordLength)
        .arg(tail);
}

namespace {
bool isShowable(QChar c)
{
    if (c.isSurrogate())
        return true; // half of a character outside the basic plane: judged as a pair below
    const QChar::Category cat = c.category();
    return cat != QChar::Other_Control && cat != QChar::Other_NotAssigned && cat != QChar::Other_PrivateUse
        && cat != QChar::Other_Format && c != QChar::ReplacementCharacter;
}
} // namespace

bool isPlainText(const QString& text)
{
    for (QChar c : text)
        if (!isShowable(c))
            return false;
    return true;
}

QString printableText(const QString& text, int maxLength)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), maxLength + 3));
    for (QChar c : text) {
        // Tested before a character is added, so a text of exactly maxLength stays whole. A longer
        // one ends up at maxLength plus the three dots, which is why the reserve adds 3.
        if (out.size() >= maxLength) {
            out += QStringLiteral("...");
            break;
        }
        // Each half of a surrogate pair is replaced by itself, so one character outside the basic
        // plane shows as two question marks.
        out += isShowable(c) && !c.isSurrogate() ? c : QChar(u'?');
    }
    return out;
}

QString valueText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("not a number");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("infinite") : QStringLiteral("minus infinite");
    // Seven significant digits: 123.456789 is written as 123.4568.
    return QString::number(value, 'g', 7);
}

bool FieldRange::contains(double value) const
{
    // Both bounds belong to the range. A whole field takes -3.0 but not 2.5, since floor(2.5) is
    // 2.
    return std::isfinite(value) && value >= lo && value <= hi && (!whole || value == std::floor(value));
}

QString FieldRange::wanted() const
{
    // Said to a person who types into a box: the bounds as they would type them.
    const QString u = unit && *unit ? QStringLiteral(" ") + QString::fromLatin1(unit) : QString();
    return QStringLiteral("%1 from %2 to %3%4")
        .arg(whole ? QStringLiteral("a whole number") : QStringLiteral("a number"), numtext::typableLocaleText(lo),
             numtext::typableLocaleText(hi), u);
}

void FieldCheck::field(const FieldRange& f, double value)
{
    const QString name = QString::fromLatin1(f.name);
    // The whole-number check takes no unit, so its messages leave out the unit of the field.
    if (f.whole)
        wholeNumber(name, value, f.lo, f.hi);
    else
        range(name, value, f.lo, f.hi, QString::fromLatin1(f.unit));
}

void FieldCheck::finite(const QString& name, double value)
{
    if (!std::isfinite(value))
        m_faults << QStringLiteral("%1 is %2").arg(name, valueText(value));
}

void FieldCheck::range(const QString& name, double value, double lo, double hi, const QString& unit)
{
    // NaN compares false with both bounds and would pass the test below as a good value, so it is
    // caught first.
    if (!std::isfinite(value)) {
        finite(name, value);
        return;
    }
    if (value < lo || value > hi) {
        const QString u = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
        m_faults << QStringLiteral("%1 %2 is outside %3..%4%5")
                        .arg(name, valueText(value), valueText(lo), valueText(hi), u);
    }
}

void FieldCheck::latitude(const QString& name, double value)
{
    range(name, value, -kMaxLatitude, kMaxLatitude, QStringLiteral("degrees"));
}

void FieldCheck::longitude(const QString& name, double value)
{
    range(name, value, -kMaxLongitude, kMaxLongitude, QStringLiteral("degrees"));
}

void FieldCheck::angle(const QString& name, double value)
{
    range(name, value, 0.0, kFullTurn, QStringLiteral("degrees"));
}

void FieldCheck::wholeNumber(const QString& name, double value, double lo, double hi)
{
    // NaN and the infinities skip this test and are worded by range(). A fraction is reported
    // once, without a second fault for lying outside the bounds.
    if (std::isfinite(value) && value != std::floor(value)) {
        m_faults << QStringLiteral("%1 %2 is not a whole number").arg(name, valueText(value));
        return;
    }
    range(name, value, lo, hi);
}

void FieldCheck::text(const QString& name, const QString& value)
{
    // One fault however many characters are bad; the text itself is not quoted, as it may not be
    // fit to show.
    if (!isPlainText(value))
        m_faults << QStringLiteral("%1 holds characters that are no text").arg(name);
}

} // namespace corvane
