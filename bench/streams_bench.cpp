// corvane-bench streams AREAFILE YEAR DAY LAT LON HOURS STEPMIN
// The tidal stream at one position from 00:00 of a day for HOURS hours at STEPMIN-minute steps,
// through the program's own stream service (CalculateStreamAtPosition), the program started on
// the area as it starts (bench/program_start.h: its settings, the area's diamonds, the reference
// ports of <App>/Refports.hc and their tides; AREAFILE is <App>/TS/NAME.l25, <App> is
// CORVANE_APP_DIR or else the folder above AREAFILE's).
// Prints one line per step "YYYY-MM-DD HH:MM RATE DIR SLOT" (knots to 2 decimals, degrees true,
// hour slot from high water), then "# first pass: ..." (the time those look-ups took, printing
// not counted), "# N lookups in T ms" for a separate timed loop of the same look-ups repeated,
// and the look-ups per second on one core. An area or reference ports file it cannot use, or a
// position no diamond serves, is named on standard error with the reason, exit status 1, and
// nothing is timed.
#include "bench_args.h"
#include "program_start.h"
#include "foundation/prediction_years.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/stream_service.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A year of hours at most: at one-minute steps half a million look-ups.
constexpr double kMaxHours = 366 * 24;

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
    if (argc != 7) {
        std::fprintf(stderr, "usage: corvane-bench streams AREAFILE YEAR DAY LAT LON HOURS STEPMIN\n");
        return 2;
    }
    // Every number in its range and finite before anything is read or sized.
    std::string error;
    auto refuse = [&error] {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    };
    const auto yearArg = bench::wholeArg(argv[1], "YEAR", FirstPredictionYear, LastPredictionYear, error);
    if (!yearArg)
        return refuse();
    const auto dayArg = bench::wholeArg(argv[2], "DAY", 1, QDate(int(*yearArg), 1, 1).daysInYear(), error);
    if (!dayArg)
        return refuse();
    const auto latArg = bench::realArg(argv[3], "LAT", -90, 90, error);
    if (!latArg)
        return refuse();
    const auto lonArg = bench::realArg(argv[4], "LON", -180, 180, error);
    if (!lonArg)
        return refuse();
    const auto hoursArg = bench::realArg(argv[5], "HOURS", 0, kMaxHours, error);
    if (!hoursArg)
        return refuse();
    const auto stepArg = bench::wholeArg(argv[6], "STEPMIN", 1, 1440, error);
    if (!stepArg)
        return refuse();
    const QString area = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    const int year = int(*yearArg);
    const int day = int(*dayArg);
    const float lat = static_cast<float>(*latArg);
    const float lon = static_cast<float>(*lonArg);
    const double hours = *hoursArg;
    const int stepMinutes = int(*stepArg);
    const QDate first = QDate(year, 1, 1).addDays(day - 1);
    // The last step stays within the prediction years.
    const long lastMinute = static_cast<long>(hours * 60.0 + 1e-9);
    if (!isPredictionYear(first.addDays(lastMinute / 1440).year())) {
        std::fprintf(stderr, "HOURS from day %d of %d run past the end of %d\n", day, year, LastPredictionYear);
        return 2;
    }
    const std::string areaName = argv[0];
    if (const int refused = bench::startAsTheProgram(area, areaName, day, year, 0.0f))
        return refused;

    std::vector<Step> steps;
    steps.reserve(size_t(lastMinute / stepMinutes + 1));
    for (long m = 0; m <= lastMinute; m += stepMinutes) {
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
        bool known = false; // false: no diamond within reach or no tides for its port
    };
    std::vector<Answer> answers(steps.size());
    const auto firstStart = Clock::now();
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        QString label;
        answers[k].known = CalculateStreamAtPosition(lat, lon, s.hours, s.day, s.year, answers[k].rate, answers[k].dir,
                                                     answers[k].slot, label);
    }
    const double firstElapsed = std::chrono::duration<double>(Clock::now() - firstStart).count();
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        const int minute = static_cast<int>(s.hours * 60.0f + 0.5f);
        if (!answers[k].known) {
            std::printf("%s %02d:%02d n/a\n", qPrintable(s.date.toString(QStringLiteral("yyyy-MM-dd"))), minute / 60,
                        minute % 60);
            continue;
        }
        std::printf("%s %02d:%02d %.2f %03.0f %d\n", qPrintable(s.date.toString(QStringLiteral("yyyy-MM-dd"))),
                    minute / 60, minute % 60, answers[k].rate, answers[k].dir, answers[k].slot);
    }
    std::printf("# first pass: %zu lookups in %.3f ms\n", steps.size(), firstElapsed * 1000.0);
    std::fflush(stdout);
    size_t known = 0;
    for (const Answer& a : answers)
        known += a.known ? 1 : 0;
    if (known == 0)
        return bench::refuseInput(areaName, "no diamond gives a stream at " + std::string(argv[3]) + " " + std::string(argv[4])
                                                + " (no diamond within reach, or no tide for its reference port)");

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
