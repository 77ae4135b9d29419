// corvane-bench streams AREAFILE YEAR DAY LAT LON HOURS STEPMIN
// The tidal stream at one position from 00:00 of a day for HOURS hours at STEPMIN-minute steps,
// through the program's own stream service (CalculateStreamAtPosition, with the reference port
// tides of <App>/Refports.hc; <App> is CORVANE_APP_DIR or else the folder above AREAFILE's).
// Prints one line per step "YYYY-MM-DD HH:MM RATE DIR SLOT" (knots to 2 decimals, degrees true,
// hour slot from high water), then "# first pass: ..." (the time those look-ups took, printing
// not counted), "# N lookups in T ms" for a separate timed loop of the same look-ups repeated,
// and the look-ups per second on one core.
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/stream_service.h"
#include "tides/reference_ports.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Step {
    QDate date;
    int16_t day;
    int16_t year;
    float hours;
};

} // namespace

int benchStreams(int argc, char** argv)
{
    using namespace corvane;
    if (argc < 7) {
        std::fprintf(stderr, "usage: corvane-bench streams AREAFILE YEAR DAY LAT LON HOURS STEPMIN\n");
        return 2;
    }
    const QString area = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    const int year = std::atoi(argv[1]);
    const int day = std::atoi(argv[2]);
    const float lat = static_cast<float>(std::atof(argv[3]));
    const float lon = static_cast<float>(std::atof(argv[4]));
    const double hours = std::atof(argv[5]);
    const int stepMinutes = std::atoi(argv[6]);
    const QDate first = QDate(year, 1, 1).addDays(day - 1);
    if (!first.isValid() || day < 1 || day > 366 || hours <= 0 || stepMinutes < 1) {
        std::fprintf(stderr, "bad YEAR, DAY, HOURS or STEPMIN\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("CORVANE_APP_DIR"))
        qputenv("CORVANE_APP_DIR", QFileInfo(area).dir().absoluteFilePath(QStringLiteral("..")).toLocal8Bit());

    // The chart chain: reference ports of the area, their tides, the diamonds.
    std::vector<int16_t> ports;
    if (!findRefPortNumbers(area, ports)) {
        std::fprintf(stderr, "cannot open %s\n", argv[0]);
        return 1;
    }
    RefPortNumbers = ports;
    DiamondTableLoad load = loadDiamondTable(area, false);
    if (!load.ok) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[0], qPrintable(load.error));
        return 1;
    }
    Diamond = std::move(load.diamonds);
    DiamondTableChanged();
    if (!InitialiseTides(static_cast<int16_t>(day), static_cast<int16_t>(year)))
        return 1;
    FillPortTideSummaries(-1, 0.0f);

    std::vector<Step> steps;
    for (long m = 0; m <= static_cast<long>(hours * 60.0 + 1e-9); m += stepMinutes) {
        const QDate date = first.addDays(m / 1440);
        steps.push_back({date, static_cast<int16_t>(date.dayOfYear()), static_cast<int16_t>(date.year()),
                         static_cast<float>((m % 1440) / 60.0)});
    }

    // First pass, timed on its own: every step is a moment not asked before, as in one passage
    // calculation (the reference port tides are recomputed at each new day).
    using Clock = std::chrono::steady_clock;
    struct Answer {
        float rate = 0, dir = 0;
        int16_t slot = 0;
    };
    std::vector<Answer> answers(steps.size());
    const auto firstStart = Clock::now();
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        QString label;
        CalculateStreamAtPosition(lat, lon, s.hours, s.day, s.year, answers[k].rate, answers[k].dir, answers[k].slot,
                                  label);
    }
    const double firstElapsed = std::chrono::duration<double>(Clock::now() - firstStart).count();
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        const int minute = static_cast<int>(s.hours * 60.0f + 0.5f);
        std::printf("%s %02d:%02d %.2f %03.0f %d\n", qPrintable(s.date.toString(QStringLiteral("yyyy-MM-dd"))),
                    minute / 60, minute % 60, answers[k].rate, answers[k].dir, answers[k].slot);
    }
    std::printf("# first pass: %zu lookups in %.3f ms\n", steps.size(), firstElapsed * 1000.0);

    // Timed loop: the same look-ups again and again, nothing printed; at least a second of work
    // and a million look-ups, or ten seconds, whichever comes first.
    double checksum = 0;
    long lookups = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    while ((lookups < 1000000 || elapsed < 1.0) && elapsed < 10.0) {
        for (const Step& s : steps) {
            float rate = 0, dir = 0;
            int16_t slot = 0;
            QString label;
            CalculateStreamAtPosition(lat, lon, s.hours, s.day, s.year, rate, dir, slot, label);
            checksum += rate + slot;
        }
        lookups += static_cast<long>(steps.size());
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::printf("# %ld lookups in %.0f ms\n", lookups, elapsed * 1000.0);
    std::printf("# %.0f lookups per second on one core (checksum %.1f)\n", lookups / elapsed, checksum);
    return 0;
}
