/*
 * Finds the GRIB messages in a run of octets, decodes those it can and notes why the others are
 * left out. GribWalk::next does the searching and keeps its place between calls, so one bad
 * message does not cost the ones after it. Each framed edition 1 message goes through
 * decodeMessage and then SetGribValidTime. ReadGribBytes drives the walk and collects messages,
 * list lines and notices under a limit on points, and ReadGribFile feeds it a whole file.
 */
#include "weather/grib_file.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {

// Indicator (8) + product section (28) + data section (11) + end section (4).
constexpr size_t MinMessageLength = 51;

// Returns the size of the span when there is no further marker, which callers test as the end.
size_t findMarker(GribOctets bytes, size_t from)
{
    static const char marker[] = "GRIB";
    if (bytes.size() < 4)
        return bytes.size();
    for (size_t k = from; k + 4 <= bytes.size(); ++k) {
        // The search stops three octets before the end, so a "G" that is found has room for the
        // whole marker: of 10 octets, indexes 0 to 6 are searched. After a false hit the loop goes
        // on one octet later.
        const void* hit = std::memchr(bytes.data() + k, 'G', bytes.size() - 3 - k);
        if (!hit)
            break;
        k = size_t(static_cast<const uint8_t*>(hit) - bytes.data());
        if (std::memcmp(bytes.data() + k, marker, 4) == 0)
            return k;
    }
    return bytes.size();
}

bool endsWith7777(GribOctets message)
{
    return message.size() >= 4 && std::memcmp(message.data() + message.size() - 4, "7777", 4) == 0;
}

// One message whose bounds are known (it starts with "GRIB" and ends with "7777"). Returns
// false with the reason when it is left out.
bool decodeMessage(GribOctets msg, GribMessageIndex& out, QString& notice)
{
    GribSections s;
    s.Edition = msg[7];
    // Sections are measured against this bound, so none can run into the closing "7777".
    const size_t end = msg.size() - 4; // the end section
    size_t at = 8;

    auto sectionLength = [&](size_t start) -> size_t {
        // When even the three length octets do not fit, the length is 0, which `fits` refuses
        // because every minimum is larger.
        return start + 3 <= end ? size_t(ThreeByteValue(msg[start], msg[start + 1], msg[start + 2])) : 0;
    };
    auto fits = [&](size_t start, size_t length, size_t minimum) {
        return length >= minimum && start + length <= end;
    };

    const size_t pdsLength = sectionLength(at);
    if (!fits(at, pdsLength, 28)) {
        notice = QStringLiteral("Bad File - Product Definition Length = %1").arg(pdsLength);
        return false;
    }
    if (!DecodeGribPDS(msg.subspan(at, pdsLength), s, notice))
        return false;
    at += pdsLength;

    // Without this section there is no Ni and Nj to unpack the data by.
    if (!s.GDSPresent) {
        notice = QStringLiteral("The message has no grid description");
        return false;
    }
    const size_t gdsLength = sectionLength(at);
    if (!fits(at, gdsLength, 32)) {
        notice = QStringLiteral("Bad data - Grid Description Section Length = %1").arg(gdsLength);
        return false;
    }
    // Kept apart from `notice` because UnpackGribBDS clears the one it is given, and a remark on
    // an accepted grid would be lost.
    QString gridNotice;
    if (!DecodeGribGDS(msg.subspan(at, gdsLength), s, gridNotice)) {
        notice = gridNotice;
        return false;
    }
    at += gdsLength;

    GribOctets bms;
    if (s.BMSPresent) {
        const size_t bmsLength = sectionLength(at);
        if (!fits(at, bmsLength, 6)) {
            notice = QStringLiteral("Bad data - Bitmap Description Length = %1").arg(bmsLength);
            return false;
        }
        bms = msg.subspan(at, bmsLength);
        at += bmsLength;
    }

    const size_t bdsLength = sectionLength(at);
    if (!fits(at, bdsLength, 11)) {
        notice = QStringLiteral("Bad File - Binary Data Section = %1").arg(bdsLength);
        return false;
    }
    if (!UnpackGribBDS(msg.subspan(at, bdsLength), bms, s, out, notice))
        return false;
    // A rotated grid is kept as it stands, with its notice.
    notice = gridNotice;
    return true;
}

} // namespace

void SetGribValidTime(GribMessageIndex& m)
{
    int16_t hour = 0, minute = 0, second = 0;
    // Starting again from the reference date makes a second call give the same result. 31 December
    // 18:00 plus 12 hours is 108000 seconds from midnight, so the date becomes 1 January and
    // ValidHour 6.
    m.Day = m.RefDay;
    m.Month = m.RefMonth;
    m.Year = m.RefYear;
    const double seconds = double(m.RefMinutes) * 60.0 + m.ForecastMinutes * 60.0;
    AddSecondsToDate(m.Day, m.Month, m.Year, seconds, hour, minute, second);
    m.ValidHour = float(hour + minute / 60.0 + second / 3600.0);
}

QString GribListLine(int index, const GribMessageIndex& m)
{
    // The hour is written with the locale's decimal separator, so 6.5 reads "6,5" in a comma
    // locale; the two whole numbers are not localised.
    return QString::number(index) + QLatin1Char('\t') + QLocale().toString(double(m.ValidHour), 'g', 7)
        + QLatin1Char('\t') + QString::number(m.Parameter);
}

void GribWalk::leaveOut(int position, size_t offset, const QString& why)
{
    // People see the record number from 0 and the octet from 1, while messageNotices keeps the
    // position from 1.
    notices << QStringLiteral("Message %1 (octet %2): %3 - left out").arg(GribRecordNumber(position)).arg(offset + 1).arg(why);
    messageNotices.emplace_back(position, why);
}

void GribWalk::stepOver(size_t offset, size_t octets)
{
    // Messages that follow each other directly give a gap of 0, which must not count as a stretch.
    if (octets == 0)
        return;
    if (fillerStretches++ == 0)
        firstFillerOffset = offset;
    fillerOctets += octets;
}

QString GribWalk::fillerNote() const
{
    if (fillerStretches == 0)
        return QString();
    if (fillerStretches == 1)
        return QStringLiteral("%1 octets at octet %2 are not GRIB data - stepped over").arg(fillerOctets).arg(firstFillerOffset + 1);
    return QStringLiteral("%1 octets in %2 places are not GRIB data - stepped over").arg(fillerOctets).arg(fillerStretches);
}

bool GribWalk::next(GribMessageIndex& m)
{
    const GribOctets bytes = m_bytes;
    const size_t length = bytes.size();
    // A reference, so each step forward is remembered and the following call resumes there.
    size_t& o = m_offset;
    while (!m_stopped && o < length) {
        const size_t start = findMarker(bytes, o);
        if (start >= length) {
            stepOver(o, length - o);
            break;
        }
        stepOver(o, start - o);
        o = start;
        // Counted before any check, so messages left out keep their number and later ones do not
        // shift.
        const int position = ++messagesFound;
        if (length - o < 8) {
            readToEnd = false;
            leaveOut(position, o, QStringLiteral("the file ends inside the message"));
            break;
        }
        const uint8_t edition = bytes[o + 7];
        size_t total = 0;
        if (edition == 1) {
            total = size_t(ThreeByteValue(bytes[o + 4], bytes[o + 5], bytes[o + 6]));
        } else if (edition == 2 && length - o >= 16) {
            uint64_t big = 0;
            for (size_t k = 8; k < 16; ++k)
                big = (big << 8) | bytes[o + k];
            // A length beyond the file becomes 0, which the test below rejects as too short.
            total = big > length ? 0 : size_t(big);
        }
        const bool inFile = total >= (edition == 1 ? MinMessageLength : 20) && total <= length - o;
        // The span is cut only once `inFile` has shown that the length lies within the file.
        const bool framed = inFile && endsWith7777(bytes.subspan(o, total));
        if (edition != 1) {
            leaveOut(position, o, QStringLiteral("Grib file wrong edition number (%1)").arg(edition));
            // A framed message of another edition is skipped whole, so a "GRIB" inside its data is
            // not taken for a new message. Otherwise only the marker is passed and the search goes
            // on behind it.
            o = framed ? o + total : o + 4;
            continue;
        }
        if (!framed) {
            // The stated length is wrong: cut short when no other message follows, otherwise
            // step over to the next marker.
            const size_t next = findMarker(bytes, o + 4);
            if (next >= length && total > length - o) {
                readToEnd = false;
                leaveOut(position, o,
                         QStringLiteral("the message is cut short: it needs %1 octets, the file has %2")
                             .arg(total)
                             .arg(length - o));
                break;
            }
            leaveOut(position, o, QStringLiteral("bad message length %1").arg(total));
            o += 4;
            continue;
        }

        QString notice;
        const size_t at = o;
        // Moved on before decoding, so both a refusal and a success leave the walk behind this
        // message; `at` keeps its start for the notices.
        o += total;
        if (!decodeMessage(bytes.subspan(at, total), m, notice)) {
            leaveOut(position, at, notice);
            continue;
        }
        m.Position = position;
        SetGribValidTime(m);
        if (!notice.isEmpty())
            notices << QStringLiteral("Message %1 (octet %2): %3").arg(m.RecordNumber()).arg(at + 1).arg(notice);
        return true;
    }
    // Further calls return false at once, instead of counting the same trailing octets or
    // reporting the same broken message again.
    m_stopped = true;
    return false;
}

GribReadResult ReadGribBytes(GribOctets bytes, int64_t maxPoints)
{
    GribReadResult r;
    GribWalk walk(bytes);
    GribMessageIndex m;
    int64_t points = 0;
    while (walk.next(m)) {
        points += int64_t(m.Values.size());
        if (points > maxPoints) {
            // Taken back so that a smaller grid later can still fit: with a limit of 100, grids of
            // 60, 50 and 30 points keep the first and the third.
            points -= int64_t(m.Values.size());
            const QString why = QStringLiteral("the grids of the file pass %1 points").arg(maxPoints);
            walk.notices << QStringLiteral("Message %1: %2 - left out").arg(m.RecordNumber()).arg(why);
            walk.messageNotices.emplace_back(m.Position, why);
            continue;
        }
        r.lines << GribListLine(m.RecordNumber(), m);
        r.GribMessages.push_back(std::move(m));
        // The moved-from message is replaced by a fresh one before the walk fills it again; the
        // list line had to be made before the move.
        m = GribMessageIndex();
    }
    // These totals are complete only now that the walk has ended.
    r.readToEnd = walk.readToEnd;
    r.messagesFound = walk.messagesFound;
    r.notices = walk.notices;
    r.messageNotices = walk.messageNotices;
    r.fillerNote = walk.fillerNote();
    return r;
}

GribReadResult ReadGribFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GribReadResult r;
        r.opened = false;
        r.readToEnd = false;
        r.notices << QStringLiteral("The GRIB file %1 could not be read: %2").arg(path, file.errorString());
        return r;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so without this test a partial read would
    // pass for a shorter file.
    if (file.error() != QFileDevice::NoError) {
        GribReadResult r;
        r.opened = false;
        r.readToEnd = false;
        r.notices << QStringLiteral("The GRIB file %1 could not be read: %2").arg(path, file.errorString());
        return r;
    }
    // The span points into `bytes`, which lives until the call returns; the result holds its own
    // values.
    return ReadGribBytes(GribOctets(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
}

} // namespace corvane
