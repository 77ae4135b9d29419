// The older binary waypoint and route files: any bytes give records, their GPX text is
// well-formed and reads back with one route point per record.

#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto waypoints = legacyWaypointsFromBytes(bytes);
    const GpxReadResult way = readGpxBytes(legacyWaypointsToGpx(waypoints), allPointsReadOptions());
    if (way.status != GpxReadStatus::Ok || way.points.size() > waypoints.size())
        std::abort();
    const auto route = legacyRoutePointsFromBytes(bytes);
    const GpxReadResult rte = readGpxBytes(legacyRoutePointsToGpx(route), allPointsReadOptions());
    if (rte.status != GpxReadStatus::Ok || rte.points.size() != route.size())
        std::abort();
    // The same bytes as point text lines for the older files' import.
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    const LegacyTextCheck check = checkLegacyTextLines(lines);
    (void)legacyWaypointsFromLines(check.lines);
    (void)legacyRoutePointsFromLines(check.lines, 5.0f);
    return 0;
}
