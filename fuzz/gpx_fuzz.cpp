// GPX files from anywhere: whatever the reader keeps, the writer writes and the reader reads
// back the same.

#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)readGpxBytes(bytes, currentWaypointReadOptions(), QStringLiteral("fuzz.gpx"));
    const GpxReadResult all = readGpxBytes(bytes, allPointsReadOptions());
    if ((all.status != GpxReadStatus::Ok || all.refused > 0) && all.message.isEmpty())
        std::abort(); // every failure and every refused point says what happened
    PointList kept;
    for (const GpxPoint& p : all.points) {
        if (!p.isPoint() || p.Name.size() > GpxTextWidth || p.Type.size() > GpxTypeWidth)
            std::abort();
        // no position the file did not hold: every kept point has one in range
        if (!(std::fabs(p.Lat) <= 90.0f) || !(std::fabs(p.Lon) <= 180.0f))
            std::abort();
        GpxPoint q;
        q.Lat = p.Lat;
        q.Lon = p.Lon;
        q.Name = p.Name;
        q.Desc = p.Desc;
        q.Sym = p.Sym;
        kept.push_back(q);
    }
    const GpxReadResult again = readGpxBytes(buildGpxText(kept), waypointWindowReadOptions());
    if (again.status != GpxReadStatus::Ok || again.points.size() != kept.size())
        std::abort();
    for (size_t i = 0; i < kept.size(); ++i) {
        const GpxPoint& a = kept[i];
        const GpxPoint& b = again.points[i];
        if (a.Name != b.Name || a.Desc != b.Desc || a.Sym != b.Sym || a.Lat != b.Lat || a.Lon != b.Lon)
            std::abort();
    }
    return 0;
}
