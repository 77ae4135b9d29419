// corvane-bench passage ROUTEFILE AREAFILE YEAR DAY HH:MM [SPEED]
// corvane-bench sweep ROUTEFILE AREAFILE YEAR DAY HH:MM HOURS STEPMIN [SPEED]
// The passage calculation through the program's own engines: the route of a GPX route file,
// the reference ports, their tides and the diamonds of an area file (as `streams` loads them;
// <App> is CORVANE_APP_DIR or else the folder above AREAFILE's), the default settings (5-minute
// steps, 1 nm error circle, 2 degrees west), every leg at the default boat speed or at SPEED.
//
// passage: the route calculation departing at HH:MM of the day. One line per leg
//   "LEG i FROM TO CTS DDD COG DDD DIST N.NN TIME H:MM ETA YYYY-MM-DD HH:MM OK|NOTACHIEVED"
//   (names with blanks as "_", the course to steer and the course made good over ground in
//   whole degrees true, DIST the leg's length in nm, TIME the leg time), then "# passage in T ms".
// sweep: the departure sweep from HH:MM for HOURS hours at STEPMIN-minute steps (both ends
//   included). One line per departure "YYYY-MM-DD HH:MM MINUTES OK|NOTACHIEVED" (the passage
//   time in whole minutes), then "# N departures in T ms" and the quickest achieved departure.
#include "bench_args.h"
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

// The chart chain of an area file, its failures named (streams_bench.cpp).
int loadStreamArea(const QString& area, const std::string& areaName, int day, int year, float hours);

namespace {

using namespace corvane;

struct PassageArgs {
    QString routeFile;
    QString areaFile;
    int year = 0;
    int day = 0;
    float departureHours = 0;
    std::optional<float> speed;
};

// "HH:MM", 00:00 to 23:59.
bool clockArg(const char* text, float& hours, std::string& error)
{
    const DepartureTimeParse p = ParseDepartureTime(QString::fromLocal8Bit(text));
    if (!p.ok) {
        error = std::string("HH:MM must be a time of day from 00:00 to 23:59, not \"") + text + "\"";
        return false;
    }
    hours = p.hours;
    return true;
}

// "YYYY-MM-DD HH:MM" of a time of day, the minute rounded and carried into the next day.
QString momentText(float hours, int16_t day, int16_t year)
{
    long minutes = std::lround(double(hours) * 60.0);
    QDate date = QDate(year, 1, 1).addDays(day - 1);
    if (minutes >= 1440) {
        minutes -= 1440;
        date = date.addDays(1);
    }
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2")
                                                              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                                              .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int wholeDegrees(float angle)
{
    int d = int(numtext::roundHalfEven(angle));
    d %= 360;
    return d < 0 ? d + 360 : d;
}

QString nameField(const QString& name)
{
    QString s = name.trimmed();
    if (s.isEmpty())
        return QStringLiteral("-");
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return s;
}

// Loads the area and the route. Returns an exit code, 0 when all is ready.
int prepare(const PassageArgs& a, ConfigRecord& config, RouteService& routes)
{
    if (qEnvironmentVariableIsEmpty("CORVANE_APP_DIR"))
        qputenv("CORVANE_APP_DIR", QFileInfo(a.areaFile).dir().absoluteFilePath(QStringLiteral("..")).toLocal8Bit());
    ProgramYear = int16_t(a.year);
    ProgramDayOfYear = int16_t(a.day);
    ProgramHours = a.departureHours;
    if (const int refused = loadStreamArea(a.areaFile, a.areaFile.toStdString(), a.day, a.year, a.departureHours))
        return refused;

    // A route read only in part is another route: it is not timed.
    const GpxReadResult read = readRouteFile(a.routeFile);
    if (!read.message.isEmpty())
        return bench::refuseInput(a.routeFile.toStdString(), read.message.toStdString());
    if (read.points.empty())
        return bench::refuseInput(a.routeFile.toStdString(), "it holds no route point");
    (void)config;
    routes.SetCurrentRoute(read.points);
    if (a.speed)
        routes.SetRouteBoatSpeed(*a.speed);
    if (routes.legCount() < 1)
        return bench::refuseInput(a.routeFile.toStdString(), "it holds a single route point: no leg to sail");
    return 0;
}

PassageSettings settingsOf(const ConfigRecord& c)
{
    PassageSettings s;
    s.CalcInterval = c.CalcInterval;
    s.ErrorCircle = c.ErrorCircle;
    s.MagneticVariation = c.MagneticVariation;
    return s;
}

// ROUTEFILE AREAFILE YEAR DAY HH:MM, then the subcommand's own numbers.
bool commonArgs(char** argv, PassageArgs& a, std::string& error)
{
    a.routeFile = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    a.areaFile = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const auto year = bench::wholeArg(argv[2], "YEAR", FirstPredictionYear, LastPredictionYear, error);
    if (!year)
        return false;
    const auto day = bench::wholeArg(argv[3], "DAY", 1, QDate(int(*year), 1, 1).daysInYear(), error);
    if (!day)
        return false;
    a.year = int(*year);
    a.day = int(*day);
    return clockArg(argv[4], a.departureHours, error);
}

bool speedArg(const char* text, PassageArgs& a, std::string& error)
{
    const auto speed = bench::realArg(text, "SPEED", 0.6, config_bounds::kMaxBoatSpeedKnots, error);
    if (!speed)
        return false;
    a.speed = float(*speed);
    return true;
}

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
    ConfigRecord config = defaultConfig(QDir::currentPath(), QDir::currentPath());
    WindConfigRecord wind = defaultWindConfig();
    RouteService routes(config, wind);
    if (const int rc = prepare(a, config, routes))
        return rc;
    PassageService store;
    ProgramPassageStreams streams;
    RouteCalculationInput input;
    input.departureHours = a.departureHours;
    input.dayOfYear = int16_t(a.day);
    input.year = int16_t(a.year);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const RouteCalculationOutcome out = CalculateRoute(routes, store, streams, settingsOf(config), input);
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
    ConfigRecord config = defaultConfig(QDir::currentPath(), QDir::currentPath());
    WindConfigRecord wind = defaultWindConfig();
    RouteService routes(config, wind);
    if (const int rc = prepare(a, config, routes))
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
    DepartureSweep sweep(routes.CurrentRoute, input, settingsOf(config), streams, store);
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
