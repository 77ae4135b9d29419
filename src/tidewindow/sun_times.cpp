/*
 * Works out the eight dawn, sunrise, sunset and dusk times of a day from two positions of the sun,
 * one per half of the day. SunriseSunset finds declination and right ascension for each pass,
 * SunEventTime turns them and a zenith cosine into a UT hour, and sunZoneTime puts that on the
 * port's clock. The calculation runs in radians with west longitude positive, so SunriseSunset
 * first converts its degrees and turns the sign of lon.
 */
#include "tidewindow/sun_times.h"

#include "foundation/plane_sailing.h"

#include <cmath>

namespace corvane {

namespace {

double wrapTurn(double a)
{
    while (a < 0)
        a += five_figures::FullTurn;
    while (a >= five_figures::FullTurn)
        a -= five_figures::FullTurn;
    return a;
}

} // namespace

int almanacDayOfYear(int day, int month, int year)
{
    // For 1 March 2100, k is 1 and the sum is 91 - 1 + 1 - 30 = 61. In January and February k is
    // multiplied by 0.
    const int k = (year % 4 == 0) ? 1 : 2;
    return static_cast<int>(std::floor(275.0 * month / 9.0)) -
           k * static_cast<int>(std::floor((month + 9) / 12.0)) + day - 30;
}

double sunZoneTime(double utHours, int zoneHours, bool summerTime)
{
    // The port's clock runs its zone hours ahead of UT: a port on UTC+1 (letter "K") sees the
    // sun rise at 09:01 when it rises at 08:01 UT.
    double r = utHours + zoneHours;
    // 23.5 UT on UTC+2 gives 25.5, wrapped to 1.5. The summer hour is added after the wrap, so
    // 23.5 can become 24.5.
    if (r > 24)
        r -= 24;
    if (r < 0)
        r += 24;
    return summerTime ? r + 1 : r;
}

bool SunEventTime(double zenithCosine, double declination, double latitude, double longitudeWest,
                  bool setting, double dayTime, double rightAscension, double& utHours)
{
    const double cosH = (zenithCosine - std::sin(declination) * std::sin(latitude)) /
                        (std::cos(declination) * std::cos(latitude));
    // The sun stays above or below that height all day; utHours is left as it was.
    if (std::fabs(cosH) > 1)
        return false;
    double h;
    // This is arccos by way of atan. The two ends are taken apart because the root would be zero
    // there.
    if (cosH == 1)
        h = 0;
    else if (cosH == -1)
        h = five_figures::HalfTurn;
    else
        h = five_figures::QuarterTurn - std::atan(cosH / std::sqrt(1 - cosH * cosH));
    // h counts from noon, so a morning event is the mirror of the evening one: 120 degrees becomes
    // 240.
    if (!setting)
        h = five_figures::FullTurn - h;
    const double localMean = h + rightAscension - 0.0172028 * dayTime - 1.73364;
    utHours = wrapTurn(localMean + longitudeWest) * five_figures::RadToHours;
    return true;
}

SunDay SunriseSunset(double lat, double lon, int day, int month, int year, int zoneHours,
                     bool summerTime)
{
    SunDay out;
    const double phi = five_figures::DegToRad * lat;
    const double lonWest = -five_figures::DegToRad * lon;
    const int n = almanacDayOfYear(day, month, year);

    for (int pass = 0; pass < 2; ++pass) {
        const bool evening = pass == 1;
        const double a = evening ? five_figures::ThreeQuarterTurn : five_figures::QuarterTurn;
        const double t = n + (a + lonWest) / five_figures::FullTurn;
        const double m = 0.017202 * t - 0.0574039;
        double l = m + 0.0334405 * std::sin(m) + 0.000349066 * std::sin(2 * m) + 4.93289;
        l = wrapTurn(l);
        // The tangent has no finite value at odd quarter turns, so an l exactly on a quarter is
        // moved on by about one second of arc.
        const double q = l / five_figures::QuarterTurn;
        if (q == std::floor(q))
            l += 4.84814e-6;
        double ra = std::atan(0.91746 * std::tan(l));
        // atan answers only within a quarter turn of zero, so ra is brought to the quadrant of l:
        // 200 degrees gives 18.5, then 198.5.
        if (l > five_figures::ThreeQuarterTurn)
            ra += five_figures::FullTurn;
        else if (l > five_figures::QuarterTurn)
            ra += five_figures::HalfTurn;
        const double s = 0.39782 * std::sin(l);
        const double decl = std::atan(s / std::sqrt(1 - s * s));

        static constexpr double morning[4] = {kZenithAstronomical, kZenithNautical, kZenithCivil,
                                              kZenithSunrise};
        for (int j = 0; j < 4; ++j) {
            // Morning: outputs 0..3 from 108 deg inwards; evening: 4..7 from 90 deg 50 outwards.
            const int index = evening ? 4 + j : j;
            const double zenith = evening ? morning[3 - j] : morning[j];
            double ut = 0;
            if (!SunEventTime(zenith, decl, phi, lonWest, evening, t, ra, ut))
                continue;
            out.hours[index] = sunZoneTime(ut, zoneHours, summerTime);
            out.occurs[index] = true;
        }
    }
    return out;
}

} // namespace corvane
