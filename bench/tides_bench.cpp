// corvane-bench tides PORTSFILE RECORD YEAR FIRSTDAY DAYS
// Predicts a port (RECORD 0: every port of the file) for DAYS days from FIRSTDAY of YEAR with
// the program's high and low waters of consecutive days (highsAndLowsOfDays), and prints each
// high or low water as "YYYY-MM-DD HH:MM H.HH HW|LW" (port zone time, metres above chart
// datum), then "# N days in T ms" (prediction and search only, printing not counted).
#include "bench_args.h"
#include "foundation/prediction_years.h"
#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/port_file.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// At most this many port days in one run (about 5 high and low waters each are kept).
constexpr long long kMaxPortDays = 1000000;

struct Event {
    int port;
    QDate date;
    int minute; // minutes of the day
    float height;
    bool high;
};

} // namespace

int benchTides(int argc, char** argv)
{
    using namespace corvane;
    if (argc != 5) {
        std::fprintf(stderr, "usage: corvane-bench tides PORTSFILE RECORD YEAR FIRSTDAY DAYS\n");
        return 2;
    }
    // The numbers first, each in its range, before the file is read or anything is sized.
    std::string error;
    auto refuse = [&error] {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    };
    const auto recordArg = bench::wholeArg(argv[1], "RECORD", 0, 32767, error);
    if (!recordArg)
        return refuse();
    const auto year = bench::wholeArg(argv[2], "YEAR", FirstPredictionYear, LastPredictionYear, error);
    if (!year)
        return refuse();
    const auto firstDay = bench::wholeArg(argv[3], "FIRSTDAY", 1, QDate(int(*year), 1, 1).daysInYear(), error);
    if (!firstDay)
        return refuse();
    // The last day predicted is 31 December of the last prediction year at the latest.
    const QDate first = QDate(int(*year), 1, 1).addDays(*firstDay - 1);
    const auto days = bench::wholeArg(argv[4], "DAYS", 1, first.daysTo(QDate(LastPredictionYear, 12, 31)) + 1, error);
    if (!days)
        return refuse();

    const QString path = QString::fromLocal8Bit(argv[0]);
    const PortFileLoad<PortRecord> load = loadPortFile(path);
    const std::vector<PortRecord>& ports = load.records;
    if (!load.opened || ports.empty()) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[0],
                     qPrintable(load.opened ? QStringLiteral("it holds no whole port record") : load.error));
        return 1;
    }
    // A damaged file is told on stderr; its bad ports are not predicted.
    if (!load.problems.empty())
        std::fprintf(stderr, "%s\n", qPrintable(load.problems.text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
    const int record = int(*recordArg);
    if (record > int(ports.size())) {
        std::fprintf(stderr, "record %d is not in %s (%zu ports)\n", record, argv[0], ports.size());
        return 1;
    }
    if (record != 0 && !load.usable(record)) {
        std::fprintf(stderr, "record %d of %s holds values out of bounds: no tide is predicted for it\n", record, argv[0]);
        return 1;
    }
    if (record == 0 && load.problems.records.size() == ports.size()) {
        std::fprintf(stderr, "no port of %s can be used\n", argv[0]);
        return 1;
    }
    const int firstPort = record == 0 ? 1 : record;
    const int lastPort = record == 0 ? int(ports.size()) : record;
    // Every day predicted keeps its high and low waters until they are printed.
    if (!bench::checkedCount(*days * (lastPort - firstPort + 1), "DAYS times the ports predicted", 1, kMaxPortDays,
                             error))
        return refuse();

    std::vector<Event> events;
    events.reserve(size_t(*days) * 5 * size_t(lastPort - firstPort + 1));
    long dayCount = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int p = firstPort; p <= lastPort; ++p) {
        if (!load.usable(p))
            continue;
        const std::vector<DayHighsAndLows> tides = highsAndLowsOfDays(ports[size_t(p - 1)], first, int(*days), false);
        for (int i = 0; i < int(*days); ++i) {
            ++dayCount;
            // A turning point at midnight is listed at 00:00 of the day it begins.
            for (const HighLowEvent& e : tides[size_t(i)].events)
                events.push_back({p, first.addDays(i), int(std::lround(double(e.Time) * 60.0)), e.Height, e.High});
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    int lastPrintedPort = 0;
    for (const Event& e : events) {
        if (record == 0 && e.port != lastPrintedPort) {
            std::printf("# port %d %s\n", e.port, qPrintable(ports[size_t(e.port - 1)].PortName.trimmed()));
            lastPrintedPort = e.port;
        }
        std::printf("%04d-%02d-%02d %02d:%02d %.2f %s\n", e.date.year(), e.date.month(), e.date.day(),
                    e.minute / 60, e.minute % 60, double(e.height), e.high ? "HW" : "LW");
    }
    std::printf("# %ld days in %.1f ms\n", dayCount, ms);
    return 0;
}
