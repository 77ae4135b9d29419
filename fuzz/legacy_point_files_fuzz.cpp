// The older binary waypoint and route files: any bytes give records, their GPX text is
// well-formed and reads back whole with one point per record whose position is sound (a waypoint
// without a name is written too, and read back as a point left out and named); a record
// whose position (or a route point's speed) is garbage (NaN, infinite, out of its range), or that
// is all zero bytes, is left out and named, and so is a file's cut end, and the records handed on as points by the shared
// rule (usableLegacyWaypoints, usableLegacyRoutePoints) are exactly the sound ones.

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
    const auto sound = [](float lat, float lon) { return std::fabs(lat) <= 90.0f && std::fabs(lon) <= 180.0f; };
    const auto waypoints = legacyWaypointsFromBytes(bytes);
    QStringList wayRefused;
    const GpxReadResult way = readGpxBytes(legacyWaypointsToGpx(waypoints, &wayRefused), allPointsReadOptions());
    size_t soundWaypoints = 0;
    for (const LegacyWaypointRecord& r : waypoints)
        soundWaypoints += r.Damage.isEmpty() && sound(r.Lat, r.Lon) ? 1 : 0;
    if (way.status != GpxReadStatus::Ok || way.points.size() + size_t(way.refused) != soundWaypoints
        || wayRefused.isEmpty() != (soundWaypoints == waypoints.size()))
        std::abort();
    const auto route = legacyRoutePointsFromBytes(bytes);
    QStringList rteRefused;
    const GpxReadResult rte = readGpxBytes(legacyRoutePointsToGpx(route, &rteRefused), allPointsReadOptions());
    size_t soundRoute = 0;
    const auto soundPoint = [&](const LegacyRoutePointRecord& r) {
        return r.Damage.isEmpty() && sound(r.Lat, r.Lon) && legacy_fields::kBoatSpeed.contains(r.BoatSpeed);
    };
    for (const LegacyRoutePointRecord& r : route)
        soundRoute += soundPoint(r) ? 1 : 0;
    if (rte.status != GpxReadStatus::Ok || rte.refused != 0 || rte.points.size() != soundRoute
        || rteRefused.isEmpty() != (soundRoute == route.size()))
        std::abort();
    for (const GpxPoint& p : rte.points)
        if (!sound(p.Lat, p.Lon))
            std::abort();
    // The one rule every reader of these files uses: exactly the sound records, in order, each
    // route point named; no record with damage or an off-globe position is handed on.
    const auto handedOn = [&](const auto& records, const auto& usable, const auto& soundRecord) {
        size_t next = 0;
        for (const auto& r : records) {
            if (!soundRecord(r))
                continue;
            if (next >= usable.records.size())
                std::abort();
            const auto& u = usable.records[next++];
            if (!u.Damage.isEmpty() || !sound(u.Lat, u.Lon) || u.Lat != r.Lat || u.Lon != r.Lon)
                std::abort();
        }
        if (next != usable.records.size() || usable.refused.isEmpty() != (next == records.size()))
            std::abort();
    };
    handedOn(waypoints, usableLegacyWaypoints(waypoints),
             [&](const LegacyWaypointRecord& r) { return r.Damage.isEmpty() && sound(r.Lat, r.Lon); });
    const LegacyUsableRoutePoints usableRoute = usableLegacyRoutePoints(route);
    handedOn(route, usableRoute, soundPoint);
    for (const LegacyRoutePointRecord& r : usableRoute.records)
        if (r.Name.isEmpty())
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
