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

QString fieldText(const QString& value, int width)
{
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

double readGpxNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < n && text[i] == QLatin1Char('-'))
        ++i;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        break;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok); // locale-independent
    return ok ? v : 0.0;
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
