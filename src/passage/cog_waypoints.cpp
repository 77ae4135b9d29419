/*
 * Carries a track through editable text and back. CogWaypointText thins the track to named lines;
 * ReadCogWaypointText parses such text, edited or not, into points and refusals;
 * CogWaypointRefusalMessage joins the refusals for display and CogWaypointsGpx turns points into
 * GPX. Reading goes on past a bad line, so one pass reports every refused line and still returns
 * the good points.
 */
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
    // Six points (0 to 5) give STARTWPT, elements 1 and 4 as WAY00001 and WAY00002, then ENDWAYPT.
    // With five points element 4 is written twice, as WAY00002 and as ENDWAYPT.
    for (size_t i = 1; i < points.size(); i += 3)
        text += CogWaypointLine(points[i].Lat, points[i].Lon,
                                QStringLiteral("WAY%1").arg(++number, 5, 10, QLatin1Char('0')));
    text += CogWaypointLine(points.back().Lat, points.back().Lon, QStringLiteral("ENDWAYPT"));
    return text;
}

CogWaypointsRead ReadCogWaypointText(const QString& text)
{
    CogWaypointsRead read;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        QString line = lines[number - 1];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Skipped lines still count, so the number in a refusal matches the line's place in the
        // text.
        if (line.trimmed().isEmpty())
            continue;
        auto refuse = [&](const QString& why) {
            // `why` is joined on after the arg() calls, so a percent marker in it is not taken for
            // a place to fill.
            read.refusals << QStringLiteral("Line %1 \"%2\": ").arg(number).arg(line.trimmed()) + why;
        };
        const qsizetype first = line.indexOf(QLatin1Char(','));
        // -1 stands for a missing first or second comma alike, so one test below covers both.
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0) {
            refuse(QStringLiteral("a waypoint is a latitude, a longitude and a name, separated by commas"));
            continue;
        }
        const QString latText = line.left(first).trimmed();
        const QString lonText = line.mid(first + 1, second - first - 1).trimmed();
        const QString name = fieldText(line.mid(second + 1).trimmed());
        const EntryCheck lat = CheckLatitudeEntry(latText);
        // Each failed check goes on to the next line, so a line with several faults reports just
        // the first.
        if (!lat.ok) {
            refuse(EntryRefusal(QStringLiteral("Latitude"), latText, lat));
            continue;
        }
        const EntryCheck lon = CheckLongitudeEntry(lonText);
        if (!lon.ok) {
            refuse(EntryRefusal(QStringLiteral("Longitude"), lonText, lon));
            continue;
        }
        if (name.isEmpty()) {
            refuse(QStringLiteral("the waypoint has no name"));
            continue;
        }
        GpxPoint p;
        p.Lat = lat.value;
        p.Lon = lon.value;
        p.Name = name;
        read.points.push_back(p);
    }
    return read;
}

QString CogWaypointRefusalMessage(const QString& firstLine, const QStringList& refusals)
{
    constexpr qsizetype kShown = 10;
    QString message = firstLine;
    // Twelve refusals show ten and then "... and 2 more lines"; exactly ten show no closing line.
    for (qsizetype i = 0; i < refusals.size() && i < kShown; ++i)
        message += QLatin1Char('\n') + refusals[i];
    if (refusals.size() > kShown)
        message += QStringLiteral("\n... and %1 more lines").arg(refusals.size() - kShown);
    return message;
}

QByteArray CogWaypointsGpx(const PointList& points)
{
    GpxWriteOptions options;
    options.alwaysDesc = true;
    return buildGpxText(points, options);
}

} // namespace corvane
