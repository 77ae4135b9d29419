// corvane-bench passage ROUTEFILE AREAFILE YEAR DAY HH:MM [SPEED]
// corvane-bench sweep ROUTEFILE AREAFILE YEAR DAY HH:MM HOURS STEPMIN [SPEED]
// The passage calculation through the program's own engines: the program started on the area
// of AREAFILE as it starts (bench/program_start.h: the settings, the area's diamonds, their
// reference ports and the tides of the day; <App> is CORVANE_APP_DIR or else the folder above
// AREAFILE's), the route of a GPX route file, the calculation settings of the program's settings
// (a first start's: 5-minute steps, 1 nm error circle, 2 degrees west), every leg at the
// settings' boat speed or at SPEED.
//
// passage: the route calculation departing at HH:MM of the day. One line per leg
//   "LEG i FROM TO CTS DDD COG DDD DIST N.NN TIME H:MM ETA YYYY-MM-DD HH:MM OK|NOTACHIEVED"
//   (names with blanks as "_", the course to steer and the course made good over ground in
//   whole degrees true, DIST the leg's length in nm, TIME the leg time), then "# passage in T ms".
// sweep: the departure sweep from HH:MM for HOURS hours at STEPMIN-minute steps (both ends
//   included). One line per departure "YYYY-MM-DD HH:MM MINUTES OK|NOTACHIEVED" (the passage
//   time in whole minutes), then "# N departures in T ms" and the quickest achieved departure.
#include "bench_args.h"
#include "passage_setup.h"
#include "foundation/config.h"
#include "foundation/prediction_years.h"
#include "foundation/program_clock.h"
#include "passage/departure_sweep.h"
#include "passage/program_passage_streams.h"
#include "passage/route_calculation.h"
#include "platform/number_text.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "tides/reference_ports.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using namespace corvane;
using namespace corvane::bench;

} // namespace

int benchPassage(int argc, char** argv)
{
    using namespace corvane;
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: corvane-bench passage ROUTEFILE AREAFILE YEAR DAY HH:MM [SPEED]\n");
        return 2;
    }
    PassageArgs a;
    std::string error;
    if (!commonArgs(argv, a, error) || (argc == 6 && !speedArg(argv[5], a, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    RouteService routes(Config, WindSettings);
    if (const int rc = prepare(a, routes))
        return rc;
    PassageService store;
    ProgramPassageStreams streams;
    RouteCalculationInput input;
    input.departureHours = a.departureHours;
    input.dayOfYear = int16_t(a.day);
    input.year = int16_t(a.year);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const RouteCalculationOutcome out = CalculateRoute(routes, store, streams, PassageSettingsOf(Config), input);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    for (const RouteLegOutcome& leg : out.legs) {
        const float minutes = std::lround(double(leg.result.legTime) * 60.0);
        std::printf("LEG %d %s %s CTS %03d COG %03d DIST %.2f TIME %d:%02d ETA %s %s\n", leg.leg,
                    qPrintable(nameField(leg.fromName)), qPrintable(nameField(leg.toName)),
                    wholeDegrees(leg.result.courseToSteer), wholeDegrees(leg.courseMadeGood), double(leg.range),
                    int(minutes) / 60, int(minutes) % 60,
                    qPrintable(momentText(leg.arrivalHours, leg.arrivalDay, leg.arrivalYear)),
                    leg.result.achieved ? "OK" : "NOTACHIEVED");
    }
    std::printf("# passage in %.3f ms\n", elapsed * 1000.0);
    return 0;
}

int benchSweep(int argc, char** argv)
{
    using namespace corvane;
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: corvane-bench sweep ROUTEFILE AREAFILE YEAR DAY HH:MM HOURS STEPMIN [SPEED]\n");
        return 2;
    }
    PassageArgs a;
    std::string error;
    std::optional<long long> hours, stepMinutes, departures;
    if (commonArgs(argv, a, error) && (hours = bench::wholeArg(argv[5], "HOURS", 0, 24 * 31, error))
        && (stepMinutes = bench::wholeArg(argv[6], "STEPMIN", 1, 1440, error))
        && (departures = bench::checkedCount(*hours * 60 / *stepMinutes + 1, "departures", 1, 100000, error))
        && (argc == 7 || speedArg(argv[7], a, error))) {
    } else {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // The last departure (and a day of sailing after it) stays within the prediction years.
    const QDate last = QDate(a.year, 1, 1).addDays(a.day - 1).addDays(long(*hours / 24) + 2);
    if (!isPredictionYear(last.year())) {
        std::fprintf(stderr, "HOURS from day %d of %d run past the end of %d\n", a.day, a.year, LastPredictionYear);
        return 2;
    }
    RouteService routes(Config, WindSettings);
    if (const int rc = prepare(a, routes))
        return rc;
    PassageService store;
    ProgramPassageStreams streams;
    DepartureSweepInput input;
    input.startHours = a.departureHours;
    input.startDay = int16_t(a.day);
    input.startYear = int16_t(a.year);
    input.stepMinutes = int(*stepMinutes);
    input.departures = int(*departures);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    DepartureSweep sweep(routes.CurrentRoute, input, PassageSettingsOf(Config), streams, store);
    sweep.runAll();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    for (const SweepDeparture& d : sweep.results())
        std::printf("%s %d %s\n", qPrintable(momentText(d.departureHours, d.departureDay, d.departureYear)),
                    d.passageMinutes(), d.achieved ? "OK" : "NOTACHIEVED");
    std::printf("# %d departures in %.3f ms\n", sweep.total(), elapsed * 1000.0);
    if (const auto q = sweep.quickestIndex()) {
        const SweepDeparture& d = sweep.results()[size_t(*q)];
        std::printf("# quickest %s %d minutes\n",
                    qPrintable(momentText(d.departureHours, d.departureDay, d.departureYear)), d.passageMinutes());
    } else {
        std::printf("# no departure achieved every leg\n");
    }
    return 0;
}
