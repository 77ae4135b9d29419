// corvane-bench tides PORTSFILE RECORD YEAR FIRSTDAY DAYS
// Predicts a port (RECORD 0: every port of the file) for DAYS days from FIRSTDAY of YEAR with
// the program's day prediction and high/low water search, and prints each high or low water
// once as "YYYY-MM-DD HH:MM H.HH HW|LW" (port zone time, metres above chart datum), then
// "# N days in T ms" (prediction and search only, printing not counted).
#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/port_file.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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
    if (argc < 5) {
        std::fprintf(stderr, "usage: corvane-bench tides PORTSFILE RECORD YEAR FIRSTDAY DAYS\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[0]);
    const int record = std::atoi(argv[1]);
    const int year = std::atoi(argv[2]);
    const int firstDay = std::atoi(argv[3]);
    const int days = std::atoi(argv[4]);
    QString error;
    const std::vector<PortRecord> ports = readPortFile(path, &error);
    if (ports.empty()) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[0], qPrintable(error));
        return 1;
    }
    if (record < 0 || record > int(ports.size()) || days < 1 || firstDay < 1) {
        std::fprintf(stderr, "record %d is not in %s (%zu ports)\n", record, argv[0], ports.size());
        return 1;
    }
    const int firstPort = record == 0 ? 1 : record;
    const int lastPort = record == 0 ? int(ports.size()) : record;

    std::vector<Event> events;
    events.reserve(size_t(days) * 5 * size_t(lastPort - firstPort + 1));
    DayCurveTable curve{};
    LayerCurveSet layers{};
    float mean = 0;
    long dayCount = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int p = firstPort; p <= lastPort; ++p) {
        const PortRecord& port = ports[size_t(p - 1)];
        const QDate first = QDate(year, 1, 1).addDays(firstDay - 1);
        long lastMinuteSeen = -1;
        for (int i = 0; i < days; ++i) {
            const QDate date = first.addDays(i);
            predictDayCurve(port, date.year(), date.dayOfYear(), false, curve, layers, mean);
            const DayHighsAndLows hl = findHighsAndLows(curve);
            ++dayCount;
            for (const HighLowEvent& e : hl.events) {
                const int point = int(std::lround(double(e.Time) * 6.0)) + 1;
                const bool high = curve[2][point] > curve[2][point - 1];
                int minute = int(std::lround(double(e.Time) * 60.0));
                QDate d = date;
                if (minute >= 1440) {
                    minute -= 1440;
                    d = d.addDays(1);
                }
                // Days overlap at 24:00: keep each moment once.
                const long absolute = long(first.daysTo(d)) * 1440 + minute;
                if (absolute <= lastMinuteSeen)
                    continue;
                lastMinuteSeen = absolute;
                events.push_back({p, d, minute, e.Height, high});
            }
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
