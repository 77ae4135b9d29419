#include "kml/track_details.h"

#include "kml/kml_writers.h"
#include "platform/record_file.h"

#include <algorithm>

namespace corvane {

namespace {

using instruments::RmcFields;

// A comment line's text: from its thirteenth character up to its first "*", cut at a NUL.
// False when the line has no "*".
bool commentText(const QString& line, QString& text)
{
    const qsizetype star = line.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;
    text = TrimAtNul(star > 12 ? line.mid(12, star - 12) : QString());
    return true;
}

enum class CommentHeader { Rows, Damaged, NoPosition };

// The two rows of a comment's header line; Damaged when it has no position, NoPosition (no
// rows) when it stands at 0,0. A line cut after its position has its time and date missing.
CommentHeader commentHeaderRows(const QString& line, QStringList& rows)
{
    // The fields after the third comma: latitude, N/S, longitude, E/W, date, time up to "*".
    const qsizetype star = line.indexOf(QLatin1Char('*'));
    if (star < 0)
        return CommentHeader::Damaged;
    const QStringList f = line.left(star).split(QLatin1Char(','));
    if (f.size() < 7)
        return CommentHeader::Damaged;
    double latValue = 0, lonValue = 0;
    if (!instruments::CommentLinePosition(f, latValue, lonValue) || !instruments::IsLogPosition(latValue, lonValue))
        return CommentHeader::NoPosition;
    const QString lat = f[3].left(2) + QLatin1Char('.') + f[3].mid(2) +
                        (f[4].startsWith(QLatin1Char('S')) ? QLatin1Char('S') : QLatin1Char('N'));
    const QString lon = f[5].left(3) + QLatin1Char('.') + f[5].mid(3) +
                        (f[6].startsWith(QLatin1Char('W')) ? QLatin1Char('W') : QLatin1Char('E'));
    const QString time = f.size() > 8 && !f[8].isEmpty() ? TrackClockText(f[8]) : QString();
    const QString date = TrackDateText(f.value(7).left(6));
    rows << QStringLiteral("COMMENT IN FILE");
    rows << QStringLiteral("Added at ") + lat + QStringLiteral(" ,") + lon + QStringLiteral(" ,") + time +
                QStringLiteral(" ,") + date;
    return CommentHeader::Rows;
}

} // namespace

QString TrackLogSentence(const QString& line)
{
    const qsizetype dollar = line.indexOf(QLatin1Char('$'));
    return dollar < 0 ? QString() : line.mid(dollar);
}

bool IsRmcAddress(const instruments::SentenceAddress& address)
{
    return address.type == QLatin1String("RMC") && !address.talker.isEmpty();
}

QString TrackClockText(const QString& time)
{
    return time.left(2) + QLatin1Char(':') + time.mid(2, 2);
}

QString TrackDateText(const QString& date)
{
    // A set that sends no date (or a garbled one) gives no date, never "//".
    if (date.size() != 6 || !std::all_of(date.begin(), date.end(), [](QChar c) { return c.isDigit(); }))
        return QString();
    return date.left(2) + QLatin1Char('/') + date.mid(2, 2) + QLatin1Char('/') + date.mid(4);
}

TrackLogFix ReadTrackLogFix(const QString& line)
{
    TrackLogFix fix;
    const QString sentence = TrackLogSentence(line);
    if (sentence.isEmpty() || !IsRmcAddress(instruments::sentenceAddress(sentence)))
        return fix;
    fix.rmc = true;
    RmcFields r;
    instruments::ParseRMCSentence(sentence, r);
    fix.good = r.status == instruments::kGood;
    // A good fix at 0,0 is no position: the line is not one of the log's fixes at all.
    if (fix.good && !instruments::IsLogPosition(r.lat, r.lon)) {
        fix.rmc = false;
        fix.good = false;
        return fix;
    }
    fix.lat = static_cast<float>(r.lat);
    fix.lon = static_cast<float>(r.lon);
    fix.latText = r.latText;
    fix.lonText = r.lonText;
    fix.time = TrackClockText(r.time);
    fix.date = TrackDateText(r.date);
    fix.moment = instruments::fixMomentOf(r.time, r.date);
    return fix;
}

QStringList TrackDetailRows(const QStringList& logLines)
{
    QStringList rows;
    // A comment at 0,0 (made before any fix) is left out whole, its text lines too.
    bool leftOut = false;
    for (const QString& raw : logLines) {
        const QString line = TrackLogSentence(raw);
        if (line.isEmpty())
            continue; // AIS sentences ("!") and anything else
        const TrackLogFix fix = ReadTrackLogFix(line);
        if (fix.rmc) {
            if (fix.good)
                rows << fix.latText + QStringLiteral(" ,") + fix.lonText + QStringLiteral(" ,") + fix.time
                            + QStringLiteral(" ,") + fix.date;
            continue;
        }
        if (instruments::sentenceAddress(line).type != QLatin1String("PCVLOG"))
            continue;
        const QChar digit = line.size() > 10 ? line.at(10) : QChar();
        const int number = digit.isDigit() ? digit.digitValue() : 0;
        // A damaged comment line gives no row; the lines after it are read on.
        if (number == 1) {
            leftOut = commentHeaderRows(line, rows) == CommentHeader::NoPosition;
            continue;
        }
        if (leftOut)
            continue;
        QString text;
        if (!commentText(line, text))
            continue;
        if (!text.isEmpty())
            rows << text;
        if (number == 6)
            rows << QStringLiteral("COMMENT ENDS");
    }
    return rows;
}

QStringList TrackDetailRowsOfFile(const QString& path)
{
    QStringList lines;
    if (!ReadKmlLogLines(path, lines))
        return {};
    return TrackDetailRows(lines);
}

} // namespace corvane
