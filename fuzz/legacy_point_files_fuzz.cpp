// The older binary waypoint and route files: any bytes give records, their GPX text is
// well-formed and reads back with one route point per record (a record whose position is
// garbage is refused by the reader, and counted).

#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"

#include <QByteArray>
#include <cmath>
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
    if (rte.status != GpxReadStatus::Ok || rte.points.size() + size_t(rte.refused) != route.size())
        std::abort();
    // The same bytes as a point text file for the older files' import, cut into lines as the
    // import window reads it (UTF-8 or one byte a character; CR LF, LF or a lone CR).
    const QStringList lines = legacyTextFileLines(bytes);
    for (const QString& line : lines)
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            std::abort();
    for (bool withSpeed : {false, true}) {
        const LegacyTextCheck check = checkLegacyTextLines(lines, withSpeed);
        // every listed line gives its record, none holds a position or speed out of bounds
        if (legacyWaypointsFromLines(check.lines).size() != check.lines.size())
            std::abort();
        const auto records = legacyRoutePointsFromLines(check.lines, 5.0f);
        if (withSpeed && records.size() != check.lines.size())
            std::abort();
        for (const LegacyRoutePointRecord& r : records)
            if (!(std::fabs(r.Lat) <= 90.0f && std::fabs(r.Lon) <= 180.0f && r.BoatSpeed >= 0.0f && r.BoatSpeed <= 100.0f))
                std::abort();
    }
    return 0;
}
