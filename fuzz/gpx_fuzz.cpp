// GPX files from anywhere: whatever the reader keeps, the writer writes and the reader reads
// back the same, from the points' fields alone or from the elements as read.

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
    // Written back as read (the elements the program does not read, texts whole), the points
    // read again the same, and so does a second rewrite, byte for byte.
    const QByteArray asRead = buildGpxText(all.points);
    const GpxReadResult back = readGpxBytes(asRead, allPointsReadOptions());
    if (back.status != GpxReadStatus::Ok || back.points.size() != all.points.size())
        std::abort();
    for (size_t i = 0; i < all.points.size(); ++i) {
        const GpxPoint& a = all.points[i];
        const GpxPoint& b = back.points[i];
        if (a.Name != b.Name || a.Desc != b.Desc || a.Sym != b.Sym || a.Lat != b.Lat || a.Lon != b.Lon || a.Time != b.Time
            || a.Type != b.Type || a.Ele != b.Ele)
            std::abort();
    }
    if (buildGpxText(back.points) != asRead)
        std::abort();
    return 0;
}
