#include "waypoints/gpx_point.h"

#include "platform/record_file.h"

#include <cmath>

namespace corvane {

QString gpxKindName(GpxPointKind kind)
{
    switch (kind) {
    case GpxPointKind::Wpt: return QStringLiteral("wpt");
    case GpxPointKind::Rtept: return QStringLiteral("rtept");
    case GpxPointKind::Trkpt: return QStringLiteral("trkpt");
    }
    return QString();
}

QString cleanPointText(const QString& value)
{
    const QString cut = TrimAtNul(value);
    QString out;
    out.reserve(cut.size());
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const QChar c = cut[i];
        if (c.isHighSurrogate() && i + 1 < cut.size() && cut[i + 1].isLowSurrogate()) {
            out += c;
            out += cut[++i];
            continue;
        }
        if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        if (c.unicode() < 0x20)
            out += QLatin1Char(' '); // tabs, line breaks and other control characters
        else
            out += c;
    }
    return out.simplified();
}

namespace {
// True when cleanPointText would give the text back as it is: no control characters, no
// surrogates or non-characters, no white space but single blanks between words.
bool isCleanText(QStringView v)
{
    if (v.isEmpty())
        return true;
    if (v.front() == u' ' || v.back() == u' ')
        return false;
    char16_t previous = 0;
    for (const QChar qc : v) {
        const char16_t c = qc.unicode();
        if (c < 0x20 || (c == u' ' && previous == u' '))
            return false;
        if (c >= 0x80 && (qc.isSurrogate() || c == 0xFFFE || c == 0xFFFF || qc.isSpace()))
            return false;
        previous = c;
    }
    return true;
}

// A clean text cut to the width, blanks at the cut removed.
QStringView cutClean(QStringView v, int width)
{
    if (v.size() > width) {
        v = v.left(width);
        while (!v.isEmpty() && v.back() == u' ')
            v.chop(1);
    }
    return v;
}
} // namespace

QString fieldText(QStringView value, int width)
{
    if (isCleanText(value))
        return cutClean(value, width).toString();
    return fieldText(value.toString(), width);
}

QString fieldText(const QString& value, int width)
{
    if (isCleanText(value))
        return value.size() > width ? cutClean(value, width).toString() : value;
    QString s = cleanPointText(value);
    if (s.size() > width) {
        s.truncate(width);
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
        s = s.trimmed();
    }
    return s;
}

bool isPlaceholderList(const PointList& list)
{
    return list.size() == 1 && !list[0].isPoint() && list[0].Lat == 0 && list[0].Lon == 0;
}

PointList asPointList(PointList points)
{
    if (points.empty())
        points.emplace_back();
    return points;
}

PointList namedPoints(const PointList& list)
{
    PointList out;
    for (const GpxPoint& p : list)
        if (p.isPoint())
            out.push_back(p);
    return out;
}

QString formatGpxCoordinate(float value)
{
    if (!std::isfinite(value))
        value = 0; // a damaged record: no position rather than a text no reader takes
    QString s = QString::number(static_cast<double>(value), 'f', 9);
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).count(QLatin1Char('0')) == s.size() - 2)
        s.remove(0, 1); // -0.000000000
    return s;
}

} // namespace corvane
