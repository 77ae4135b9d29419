// corvane-bench gpx FILE
// Reads a GPX file through the program's own reader (waypoints, route points and track points)
// and prints one line per point read, "wpt|rtept|trkpt NAME LAT LON" (blanks in names as "_",
// signed decimal degrees to 6 decimals, "." always), then "# N points in T ms" (reading and
// parsing only, printing not counted). A file the reader refuses, or one it could read only
// in part (points refused for a garbled position, a read stopped part-way), prints the
// reader's message, which names the file and what is wrong, on standard error and exits with 1.
#include "waypoints/gpx_reader.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <string>

using namespace corvane;

int benchGpx(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: corvane-bench gpx FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[0]);
    QElapsedTimer timer;
    timer.start();
    const GpxReadResult r = readGpxFile(path, allPointsReadOptions());
    const double ms = timer.nsecsElapsed() / 1e6;

    std::string out;
    out.reserve(r.points.size() * 48);
    char numbers[64];
    const std::string kinds[] = {gpxKindName(GpxPointKind::Wpt).toStdString(), gpxKindName(GpxPointKind::Rtept).toStdString(),
                                 gpxKindName(GpxPointKind::Trkpt).toStdString()};
    for (const GpxPoint& p : r.points) {
        out += kinds[int(p.Kind)];
        out += ' ';
        const QByteArray name = p.Name.toUtf8();
        for (const char c : name)
            out += c == ' ' ? '_' : c;
        const int n = std::snprintf(numbers, sizeof numbers, " %.6f %.6f\n", static_cast<double>(p.Lat), static_cast<double>(p.Lon));
        out.append(numbers, size_t(n));
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::printf("# %zu points in %.3f ms\n", r.points.size(), ms);
    std::fflush(stdout);
    // A file read only in part (points refused, or the read stopped) is named with the reason.
    if (r.status != GpxReadStatus::Ok || !r.message.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.message.isEmpty() ? QStringLiteral("Bad GPX file") : r.message));
        if (!r.detail.isEmpty() && !r.message.contains(r.detail))
            std::fprintf(stderr, "%s\n", qPrintable(r.detail));
        return 1;
    }
    return 0;
}
