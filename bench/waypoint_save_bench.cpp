// corvane-bench gpx-save FILE
// The GPS monitor's Save Waypoint under it: a copy of FILE is made the current waypoint file
// (in a temporary folder; FILE itself is not written), read as the program reads it at start,
// and then a point "GPSSAVE" at 50.5 N 1.25 W is saved into it by WaypointService::AppendWaypoint,
// which is what the monitor's save calls. Prints the points before and after, the bytes of the
// file before and after, and the time of the save alone (the first read not counted), then
// "# saved in T ms". A file that cannot be read whole, or a save that fails, exits with 1.
#include "foundation/config.h"
#include "waypoints/waypoint_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvane;

int benchGpxSave(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: corvane-bench gpx-save FILE\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir folder;
    const QString name = QStringLiteral("Bench.gpx");
    const QString path = QDir(folder.path()).filePath(name);
    if (!folder.isValid() || !QFile::copy(source, path)) {
        std::fprintf(stderr, "cannot copy %s into a temporary folder\n", argv[0]);
        return 1;
    }
    ConfigRecord config;
    config.WaypointFolder = folder.path() + QLatin1Char('/');
    config.WaypointFileName = name;
    WaypointService waypoints(config);
    if (!waypoints.LoadCurrentWaypoints() || !waypoints.CurrentWaypointsComplete) {
        std::fprintf(stderr, "%s cannot be read whole\n", argv[0]);
        return 1;
    }
    const size_t before = waypoints.CurrentWaypoints.size();
    const qint64 bytesBefore = QFileInfo(path).size();
    GpxPoint point;
    point.Name = QStringLiteral("GPSSAVE");
    point.Lat = 50.5f;
    point.Lon = -1.25f;
    QString error;
    QElapsedTimer timer;
    timer.start();
    const bool saved = waypoints.AppendWaypoint(point, &error);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!saved) {
        std::fprintf(stderr, "not saved: %s\n", qPrintable(error));
        return 1;
    }
    const GpxPoint& last = waypoints.CurrentWaypoints.back();
    std::printf("points %zu -> %zu\n", before, waypoints.CurrentWaypoints.size());
    std::printf("bytes %lld -> %lld\n", static_cast<long long>(bytesBefore), static_cast<long long>(QFileInfo(path).size()));
    std::printf("last %s %.6f %.6f\n", qPrintable(last.Name), static_cast<double>(last.Lat), static_cast<double>(last.Lon));
    std::printf("# saved in %.3f ms\n", ms);
    return 0;
}
