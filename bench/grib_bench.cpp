// corvane-bench grib [--quiet] FILE...
// Decodes every message of each GRIB file through the program's own file walk and decoder.
// Per file "FILE <name>", then per decoded message one line
//   MSG n=<position in file> param= ltype= level= ref=YYYYMMDDHHMM step=<hours> ni= nj= la1= lo1=
//   la2= lo2= di= dj= scan=<octet> npts= nmiss= bits= E= D= R=
// followed by "lat lon value" for every grid point in the data section's order (missing points
// "nan"), and "ERROR <text>" for every message or file refused (filler between and after the
// messages is stepped over without a line; an empty file or one without a message that decodes
// is refused, named on standard error, exit status 1). With --quiet the points and
// message lines are not printed, only "# N messages, M values in T ms" (decoding from memory;
// reading the files and printing are not counted).
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "bench_args.h"
#include "weather/grib_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace corvane;

namespace {

void printMessage(const GribMessageIndex& m)
{
    std::printf("MSG n=%d param=%d ltype=%d level=%d ref=%04d%02d%02d%02d%02d step=%.10g ni=%d nj=%d la1=%.3f lo1=%.3f "
                "la2=%.3f lo2=%.3f di=%.3f dj=%.3f scan=%d npts=%lld nmiss=%lld bits=%d E=%d D=%d R=%.10g\n",
                m.Position, m.Parameter, m.LevelType, m.Level, m.RefYear, m.RefMonth, m.RefDay,
                int(m.RefMinutes) / 60, int(m.RefMinutes) % 60, m.ForecastMinutes / 60.0, m.Ni, m.Nj,
                double(m.FirstLat), double(m.FirstLon), double(m.LastLat), double(m.LastLon), double(m.LonStep),
                double(m.LatStep), int(m.ScanMode), (long long)m.Values.size(), (long long)m.MissingCount,
                m.BitsPerValue, m.BinaryScale, m.DecimalScale, m.Reference);
    const int64_t n = int64_t(m.Values.size());
    for (int64_t k = 0; k < n; ++k) {
        int i = 0, j = 0;
        GribDataOrderPoint(m, k, i, j);
        double lat = 0, lon = 0;
        GribPointPosition(m, i, j, lat, lon);
        if (m.present(i, j))
            std::printf("%.6f %.6f %.10g\n", lat, lon, m.value(i, j));
        else
            std::printf("%.6f %.6f nan\n", lat, lon);
    }
}

} // namespace

int benchGrib(int argc, char** argv)
{
    bool quiet = false;
    std::vector<const char*> files;
    for (int k = 0; k < argc; ++k) {
        if (std::strcmp(argv[k], "--quiet") == 0)
            quiet = true;
        else
            files.push_back(argv[k]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: corvane-bench grib [--quiet] FILE...\n");
        return 2;
    }
    long long messages = 0, values = 0;
    double ms = 0;
    int status = 0;
    for (const char* name : files) {
        const QString path = QString::fromLocal8Bit(name);
        std::printf("FILE %s\n", QFileInfo(path).fileName().toLocal8Bit().constData());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::printf("ERROR the file could not be read: %s\n", file.errorString().toLocal8Bit().constData());
            status = bench::refuseInput(name, file.errorString().toStdString());
            continue;
        }
        const QByteArray bytes = file.readAll();
        // Each message is decoded into the same record, printed (or not) and let go, so the
        // time is the decoding's own and not the growth of a list of grids.
        GribWalk walk(GribOctets(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
        GribMessageIndex m;
        QElapsedTimer timer;
        timer.start();
        qsizetype shown = 0; // notices printed so far, in file order with the messages
        auto showNotices = [&] {
            for (; shown < walk.notices.size(); ++shown)
                std::printf("ERROR %s\n", walk.notices[shown].toLocal8Bit().constData());
        };
        long long decoded = 0;
        while (walk.next(m)) {
            ++decoded;
            ++messages;
            values += (long long)m.Values.size();
            if (!quiet) {
                ms += double(timer.nsecsElapsed()) / 1e6;
                showNotices();
                printMessage(m);
                timer.start();
            }
        }
        ms += double(timer.nsecsElapsed()) / 1e6;
        showNotices();
        // Filler between and after the messages is stepped over without a word; a file with
        // nothing to decode is refused.
        if (walk.messagesFound == 0) {
            std::printf("ERROR the file holds no GRIB message\n");
            status = bench::refuseInput(name, bytes.isEmpty() ? "the file is empty" : "the file holds no GRIB message");
        } else if (decoded == 0) {
            std::printf("ERROR no message of the file could be decoded\n");
            status = bench::refuseInput(name, "no message of the file could be decoded");
        }
    }
    if (quiet)
        std::printf("# %lld messages, %lld values in %.3f ms\n", messages, values, ms);
    return status;
}
