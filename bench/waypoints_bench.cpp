// corvane-bench gpx FILE
// Reads a GPX file through the program's own reader (waypoints, route points and track points)
// and prints one line per point read, "wpt|rtept|trkpt NAME LAT LON" (blanks in names as "_",
// signed decimal degrees to 6 decimals, "." always), then "# N points in T ms" (reading and
// parsing only, printing not counted). A file the reader refuses, or one it could read only
// in part, prints the reader's message on standard error and exits with 1.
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
    for (const GpxPoint& p : r.points) {
        QString name = p.Name;
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        out += gpxKindName(p.Kind).toStdString();
        out += ' ';
        out += name.toStdString();
        out += ' ';
        out += QString::number(static_cast<double>(p.Lat), 'f', 6).toStdString();
        out += ' ';
        out += QString::number(static_cast<double>(p.Lon), 'f', 6).toStdString();
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::printf("# %zu points in %.3f ms\n", r.points.size(), ms);
    std::fflush(stdout);
    if (r.status != GpxReadStatus::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.message.isEmpty() ? QStringLiteral("Bad GPX file") : r.message));
        if (!r.detail.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(r.detail));
        return 1;
    }
    return 0;
}
