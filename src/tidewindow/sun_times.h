#pragma once
// Sunrise, sunset and the three twilights of one date at one place, by the sunrise method of
// the Almanac for Computers: the sun's position is worked out once for the morning pass and
// once for the evening pass, and each zenith distance is turned into a time from it.
// Accurate to a minute or two between the polar circles; near them the day of a grazing
// event can be a day out, as with any method of this kind.

#include <array>
#include <cstdint>

namespace corvane {

// Zenith cosines: astronomical (108 deg), nautical (102 deg), civil (96 deg) and the visible
// sunrise or sunset (90 deg 50 min: refraction and the sun's semi-diameter).
constexpr double kZenithAstronomical = -0.309017;
constexpr double kZenithNautical = -0.207912;
constexpr double kZenithCivil = -0.104528;
constexpr double kZenithSunrise = -0.0145439;

enum SunEventIndex {
    AstroDawn = 0, NauticalDawn, CivilDawn, Sunrise, Sunset, CivilDusk, NauticalDusk, AstroDusk,
    kSunEventCount
};

// One time from the sun's position at a pass, in Universal Time hours [0, 24); false when the
// sun does not reach that zenith distance. Angles in radians, longitude positive west.
bool SunEventTime(double zenithCosine, double declination, double latitude, double longitudeWest,
                  bool setting, double dayTime, double rightAscension, double& utHours);

// Day of the year as the almanac counts it: every year divisible by 4 is a leap year (1 March
// 2100 is day 61), and a day past a month's end runs on into the next month.
int almanacDayOfYear(int day, int month, int year);

// A UT time on the port's clock: UT plus the port's zone hours (its offset from UTC, +1 for a
// port on UTC+1, zone letter "K"), wrapped once into 0..24 (24 itself stays), then one hour
// later with summer time, with no second wrap. The tide times are on the same clock.
double sunZoneTime(double utHours, int zoneHours, bool summerTime);

// The eight times of a day on the port's clock (sunZoneTime): an evening time can reach 25. `occurs` tells a real event
// from one that does not happen that day; `hours` keeps the program's convention of 0 for the
// latter, so the windows and tables read it as they always have.
struct SunDay {
    std::array<double, kSunEventCount> hours{};
    std::array<bool, kSunEventCount> occurs{};
};

// lat in degrees north (strictly inside -90..90), lon in degrees east.
// zoneHours is the port's offset from UTC (zoneHoursFromLetter of its zone letter).
SunDay SunriseSunset(double lat, double lon, int day, int month, int year, int zoneHours,
                     bool summerTime);

} // namespace corvane
