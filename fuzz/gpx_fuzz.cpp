// GPX files from anywhere: the quick reader reads whatever it reads as Qt's reader does, down to
// what the points keep of their elements; whatever the reader keeps, the writer writes and the reader reads
// back the same, from the points' fields alone or from the elements as read; a file rewritten
// around its waypoints keeps every other point.

#include "../tests/support/gpx_read_difference.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)readGpxBytes(bytes, currentWaypointReadOptions(), QStringLiteral("fuzz.gpx"));
    if (const std::optional<GpxReadResult> quick = readGpxBytesQuickly(bytes, allPointsReadOptions(), QStringLiteral("f"))) {
        const GpxReadResult thorough = readGpxBytesThoroughly(bytes, allPointsReadOptions(), QStringLiteral("f"));
        const std::string difference = test::gpxReadDifference(*quick, thorough);
        if (!difference.empty()) {
            std::fprintf(stderr, "quick and thorough readings differ: %s\n", difference.c_str());
            std::abort();
        }
        if (buildGpxText(quick->points) != buildGpxText(thorough.points))
            std::abort();
    }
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

    // A waypoint file rewritten around its waypoints: as read, it reads back the same; with a
    // point added, it holds one more; emptied, it holds none, and every other point of the
    // file (route and track points) is still there.
    const GpxReadResult way = readGpxBytes(bytes, waypointWindowReadOptions());
    if (!way.rewritable())
        return 0;
    const auto same = [](const PointList& a, const PointList& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].Name != b[i].Name || a[i].Lat != b[i].Lat || a[i].Lon != b[i].Lon || a[i].Desc != b[i].Desc)
                return false;
        return true;
    };
    const GpxReadResult kept2 = readGpxBytes(rewriteGpxText(bytes, way.points), waypointWindowReadOptions());
    if (!kept2.rewritable() || !same(kept2.points, way.points) || kept2.otherPoints != way.otherPoints)
        std::abort();
    PointList more = way.points;
    GpxPoint added;
    added.Lat = 50.5f;
    added.Lon = -1.25f;
    added.Name = QStringLiteral("Fuzz");
    more.push_back(added);
    const GpxReadResult plus = readGpxBytes(rewriteGpxText(bytes, more), waypointWindowReadOptions());
    if (!plus.rewritable() || !same(plus.points, more) || plus.otherPoints != way.otherPoints)
        std::abort();
    const GpxReadResult none = readGpxBytes(rewriteGpxText(bytes, PointList(1)), waypointWindowReadOptions());
    if (!none.rewritable() || !none.points.empty() || none.otherPoints != way.otherPoints)
        std::abort();
    return 0;
}
