// corvane-bench almanac NAME LAT LON ZONE SUMMER YEAR
// Works out a year of sun times and lunar phases with the routines the sun and moon windows
// use, and prints:
//   PLACE NAME LAT LON ZONE SUMMER
//   SUN YYYY-MM-DD ASTRO_DAWN NAUT_DAWN CIVIL_DAWN SUNRISE SUNSET CIVIL_DUSK NAUT_DUSK ASTRO_DUSK
//     (one line a day, HH:MM in the place's zone time, --:-- for an event that does not happen)
//   TIMESCALE TT
//   MOON YYYY-MM-DD HH:MM NEW|FQ|FULL|LQ   (every phase whose instant falls in the year)
//   # T ms
// LAT and LON are decimal degrees, north and east positive; ZONE is the place's offset from UTC
// in hours as the port files hold it (1 for UTC+1, added to UT); SUMMER 1 adds the summer hour,
// 0 does not.
#include "bench_args.h"
#include "foundation/position_text.h"
#include "tidewindow/lunar_phases.h"
#include "tidewindow/sun_times.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

int benchAlmanac(int argc, char** argv)
{
    using namespace corvane;
    if (argc != 6) {
        std::fprintf(stderr, "usage: corvane-bench almanac NAME LAT LON ZONE SUMMER YEAR\n");
        return 2;
    }
    std::string error;
    const auto lat = bench::realArg(argv[1], "LAT", -89.999, 89.999, error);
    const auto lon = lat ? bench::realArg(argv[2], "LON", -180, 180, error) : std::nullopt;
    const auto zone = lon ? bench::wholeArg(argv[3], "ZONE", -12, 12, error) : std::nullopt;
    const auto summer = zone ? bench::wholeArg(argv[4], "SUMMER", 0, 1, error) : std::nullopt;
    const auto year = summer ? bench::wholeArg(argv[5], "YEAR", 1901, 2099, error) : std::nullopt;
    if (!year) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<QDate, SunDay>> days;
    for (QDate d(int(*year), 1, 1); d.year() == *year; d = d.addDays(1))
        days.emplace_back(d, SunriseSunset(*lat, *lon, d.day(), d.month(), int(*year), int(*zone), *summer == 1));

    struct Phase {
        CalendarInstant when;
        MoonPhase phase;
    };
    std::vector<Phase> phases;
    const int firstLunation = lunationOfMonth(1, int(*year)) - 2;
    const int lastLunation = lunationOfMonth(12, int(*year)) + 2;
    for (int k = firstLunation; k <= lastLunation; ++k)
        for (int q = 0; q < 4; ++q) {
            const double lunation = k + 0.25 * q;
            const CalendarInstant when = calendarOfJulianDay(lunarPhaseInstant(lunation));
            if (when.year == *year)
                phases.push_back({when, moonPhaseOfLunation(lunation)});
        }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::printf("PLACE %s %.6f %.6f %lld %lld\n", argv[0], *lat, *lon, *zone, *summer);
    for (const auto& [date, sun] : days) {
        std::printf("SUN %s", qPrintable(date.toString(Qt::ISODate)));
        for (int e = 0; e < kSunEventCount; ++e)
            std::printf(" %s", sun.occurs[e] ? qPrintable(HoursToHHMM(float(sun.hours[e]))) : "--:--");
        std::printf("\n");
    }
    std::printf("TIMESCALE TT\n");
    static const char* names[] = {"NEW", "FQ", "FULL", "LQ"};
    for (const Phase& p : phases)
        std::printf("MOON %04d-%02d-%02d %02d:%02d %s\n", p.when.year, p.when.month, p.when.day, p.when.hour,
                    p.when.minute, names[int(p.phase)]);
    std::printf("# %.3f ms\n", ms);
    return 0;
}
