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
#include <charconv>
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

    // The lines go out a block at a time, as a program writing a large file writes it.
    constexpr size_t kBlock = 64 * 1024;
    std::string out;
    out.reserve(kBlock + 256);
    char numbers[64];
    const std::string kinds[] = {gpxKindName(GpxPointKind::Wpt).toStdString(), gpxKindName(GpxPointKind::Rtept).toStdString(),
                                 gpxKindName(GpxPointKind::Trkpt).toStdString()};
    for (const GpxPoint& p : r.points) {
        out += kinds[int(p.Kind)];
        out += ' ';
        // A plain ASCII name goes straight into the line; any other is converted whole.
        bool ascii = true;
        for (const QChar c : p.Name)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            for (const QChar c : p.Name)
                out += c == u' ' ? '_' : char(c.unicode());
        } else {
            const QByteArray name = p.Name.toUtf8();
            for (const char c : name)
                out += c == ' ' ? '_' : c;
        }
        // Fixed notation to six places, exact as printf's "%.6f" is.
        for (const float v : {p.Lat, p.Lon}) {
            out += ' ';
            const auto [end, ec] = std::to_chars(numbers, numbers + sizeof numbers, static_cast<double>(v),
                                                 std::chars_format::fixed, 6);
            out.append(numbers, ec == std::errc() ? size_t(end - numbers) : 0);
        }
        out += '\n';
        if (out.size() >= kBlock) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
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
