#include "passage/cog_waypoints.h"

#include "foundation/position_text.h"
#include "waypoints/gpx_writer.h"

#include <QStringList>

namespace corvane {

QString CogWaypointLine(float lat, float lon, const QString& name)
{
    return FormatLatitude(lat) + QStringLiteral(", ") + FormatLongitude(lon) + QStringLiteral(", ") + name
        + QStringLiteral("\r\n");
}

QString CogWaypointText(const std::vector<CogPoint>& points)
{
    if (points.size() < 2)
        return {};
    QString text = CogWaypointLine(points.front().Lat, points.front().Lon, QStringLiteral("STARTWPT"));
    int number = 0;
    for (size_t i = 1; i < points.size(); i += 3)
        text += CogWaypointLine(points[i].Lat, points[i].Lon,
                                QStringLiteral("WAY%1").arg(++number, 5, 10, QLatin1Char('0')));
    text += CogWaypointLine(points.back().Lat, points.back().Lon, QStringLiteral("ENDWAYPT"));
    return text;
}

PointList CogWaypointsFromText(const QString& text)
{
    PointList points;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() < 23)
            continue;
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0)
            continue; // no position can be cut out of it
        const QString name = fieldText(line.mid(second + 1).trimmed());
        if (name.isEmpty())
            continue;
        GpxPoint p;
        p.Lat = ParseLatitudeText(line.left(first).trimmed());
        p.Lon = ParseLongitudeText(line.mid(first + 1, second - first - 1).trimmed());
        p.Name = name;
        points.push_back(p);
    }
    return points;
}

QByteArray CogWaypointsGpx(const PointList& points)
{
    GpxWriteOptions options;
    options.alwaysDesc = true;
    return buildGpxText(points, options);
}

} // namespace corvane
