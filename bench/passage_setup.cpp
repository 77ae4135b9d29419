/*
 * Turns the arguments of the passage benchmarks into a loaded program and route, and shapes the
 * fields of their output lines. The argument readers fill a PassageArgs and stop at the first
 * wrong value with the error text set. prepare then takes that checked PassageArgs, starts the
 * program on the area and fills the caller's RouteService, so it must run before any calculation.
 * The text helpers keep no state.
 */
#include "passage_setup.h"

#include "bench_args.h"
#include "program_start.h"
#include "foundation/config.h"
#include "foundation/prediction_years.h"
#include "foundation/program_clock.h"
#include "passage/route_calculation.h"
#include "platform/number_text.h"
#include "routes/route_files.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "tides/reference_ports.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace corvane::bench {

// "HH:MM", 00:00 to 23:59.
namespace {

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

} // namespace

// The date moves on by one day at most, so hours must stay below 48 after rounding. For example
// 23.995 gives 1439.7, rounds to 1440 minutes and prints as 00:00 of the next day.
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
    // The remainder comes after the rounding, so 359.6 becomes 360 and then 0. It keeps the sign
    // in C++: -0.6 rounds to -1 and needs the 360 added below to give 359.
    d %= 360;
    return d < 0 ? d + 360 : d;
}

QString nameField(const QString& name)
{
    QString s = name.trimmed();
    // An empty field would shift the later columns of a line split at blanks.
    if (s.isEmpty())
        return QStringLiteral("-");
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return s;
}

int prepare(const PassageArgs& a, RouteService& routes)
{
    // The start comes first because it loads the settings from which Config.BoatSpeed is taken
    // below.
    if (const int refused = startAsTheProgram(a.areaFile, a.areaFile.toStdString(), a.day, a.year, a.departureHours))
        return refused;

    // A route read only in part is another route: it is not timed.
    const GpxReadResult read = readRouteFile(a.routeFile);
    if (!read.message.isEmpty())
        return bench::refuseInput(a.routeFile.toStdString(), read.message.toStdString());
    if (read.points.empty())
        return bench::refuseInput(a.routeFile.toStdString(), "it holds no route point");
    // The boat speed of the settings, as the program's start gives it to the route.
    routes.SetRouteBoatSpeed(Config.BoatSpeed);
    routes.SetCurrentRoute(read.points);
    // Set last, so that SPEED overrides the settings' speed given above.
    if (a.speed)
        routes.SetRouteBoatSpeed(*a.speed);
    if (routes.legCount() < 1)
        return bench::refuseInput(a.routeFile.toStdString(), "it holds a single route point: no leg to sail");
    return 0;
}

bool commonArgs(char** argv, PassageArgs& a, std::string& error)
{
    a.routeFile = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    a.areaFile = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const auto year = bench::wholeArg(argv[2], "YEAR", FirstPredictionYear, LastPredictionYear, error);
    if (!year)
        return false;
    // The year is read first because it sets the upper limit: day 366 passes only in a leap year.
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

} // namespace corvane::bench
