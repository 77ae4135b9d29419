/*
 * Names, reads, writes and prints route files. A dialog's choice goes through routeFilePath before
 * it is used as a path; reading and writing are then handed to the shared GPX reader and writer
 * with the settings a route needs. The list and clipboard texts use the same position formatting,
 * so a point reads alike in both.
 */
#include "routes/route_files.h"

#include "foundation/position_text.h"
#include "platform/csv_text.h"
#include "platform/folders.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/waypoint_service.h"

#include <QFileInfo>

namespace corvane {

QString routesFolderIn(const QString& documents)
{
    return joinPath(joinPath(documents, QStringLiteral("CorvaneVexa")), QStringLiteral("Routes"));
}

// An empty choice stays empty, so the caller can still tell that no file was chosen.
QString routeFilePath(const QString& chosen)
{
    // Route files follow the waypoint files' name rule.
    return chosen.isEmpty() ? chosen : gpxFileName(chosen);
}

QString routeFileTitle(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    // The 4 characters cut are exactly ".gpx" in any case: "Leg.GPX" gives "Leg", while "leg.one"
    // stays whole.
    if (name.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

GpxReadOptions routeFileReadOptions(const QString& failureText)
{
    GpxReadOptions o;
    o.takeWpt = true;
    o.takeRtept = true;
    o.failureText = failureText;
    return o;
}

GpxReadResult readRouteFile(const QString& path, const QString& failureText)
{
    return readGpxFile(path, routeFileReadOptions(failureText));
}

bool writeRouteFile(const QString& path, const PointList& points, QString* error)
{
    return writeGpxFile(path, buildRouteGpxText(points), error);
}

QString routeListLine(const GpxPoint& p)
{
    return fieldText(p.Name) + QStringLiteral(": ") + fieldText(p.Desc) + QStringLiteral(" (") + FormatLatitude(p.Lat)
           + QLatin1Char(',') + FormatLongitude(p.Lon) + QLatin1Char(')');
}

QString routeClipboardText(const PointList& points)
{
    QString text;
    for (const GpxPoint& p : points)
        text += csvLine({fieldText(p.Name), fieldText(p.Desc), FormatLatitude(p.Lat), FormatLongitude(p.Lon)})
                + QStringLiteral("\r\n");
    return text;
}

} // namespace corvane
