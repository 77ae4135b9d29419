/*
 * Turns positions and vectors into distances and bearings, and back, on a flat-earth
 * approximation. Distances go through legParts, which reduces two positions to east and north
 * miles, then legDistance; bearings go through QuadrantAngle, in radians clockwise from north.
 * Most sums are done in double and rounded to single on the way out, so the order of the casts
 * decides the last digits. The functions share no state.
 */
#include "foundation/plane_sailing.h"

#include "platform/number_text.h"

#include <cmath>
#include <limits>

namespace corvane {

double QuadrantAngle(double e, double n)
{
    // Each quadrant adds its starting angle to an arctangent below a quarter turn: east 1, north
    // -1 gives 45 + 90 = 135 degrees.
    if (e > 0) {
        if (n > 0)
            return std::atan(e / n);
        if (n < 0)
            return std::atan(std::fabs(n / e)) + HalfPi;
        return double(1.5707964f);
    }
    // A vector of no length counts as north, so a leg between two equal positions has bearing 0.
    if (e == 0)
        return n >= 0 ? 0.0 : double(3.1415927f);
    if (n > 0)
        return std::atan(std::fabs(n / e)) + ThreeHalfPi;
    if (n < 0)
        return std::atan(std::fabs(e / n)) + Pi;
    return double(4.712389f);
}

double ShortLongitudeDifference(double degrees)
{
    // Infinity is returned as it came, since fmod would turn it into not-a-number.
    if (!std::isfinite(degrees) || (degrees >= -180.0 && degrees <= 180.0))
        return degrees;
    // Exact: fmod of two doubles rounds nothing, and one turn added or taken off is exact for
    // the differences of two longitudes.
    double r = std::fmod(degrees, 360.0);
    // The remainder lies between -360 and 360, so one turn is enough: 359.8 becomes -0.2, and 540
    // leaves 180, which stays.
    if (r > 180.0)
        r -= 360.0;
    else if (r < -180.0)
        r += 360.0;
    return r;
}

float NormalisedLongitude(float lon)
{
    if (!std::isfinite(lon) || (lon >= -180.0f && lon <= 180.0f))
        return lon;
    return static_cast<float>(ShortLongitudeDifference(double(lon)));
}

namespace {

// The eastward (departure at the mid-latitude) and northward parts of a leg, nautical miles.
inline void legParts(float lat1, float lon1, float lat2, float lon2, float& dE, float& dN)
{
    dN = lat1 == lat2 ? 0.0f : static_cast<float>((double(lat2) - lat1) * 60.0);
    const double dL = lon1 == lon2 ? 0.0 : ShortLongitudeDifference(double(lon2) - lon1);
    const float midRad = static_cast<float>((double(lat1) + lat2) / 2.0 * Pi / 180.0);
    // A degree of longitude shrinks with the cosine of the latitude: at 60 north one degree is 30
    // miles.
    dE = static_cast<float>(dL * std::cos(double(midRad)) * 60.0);
}

inline float legDistance(float dE, float dN) { return static_cast<float>(std::sqrt(double(dE) * dE + double(dN) * dN)); }

} // namespace

float PlaneSailingDistance(float lat1, float lon1, float lat2, float lon2)
{
    float dE = 0, dN = 0;
    legParts(lat1, lon1, lat2, lon2, dE, dN);
    return legDistance(dE, dN);
}

void DistanceAndBearing(float lat1, float lon1, float lat2, float lon2, float& distance, float& bearing)
{
    float dE = 0, dN = 0;
    legParts(lat1, lon1, lat2, lon2, dE, dN);
    distance = legDistance(dE, dN);
    double b = QuadrantAngle(dE, dN) * RadToDeg;
    // A bearing such as 359.99999 would round up to 360 in single precision; cutting it to 359
    // keeps the result below 360.
    if (numtext::roundHalfEven(b) >= 360.0)
        b = std::trunc(b);
    bearing = static_cast<float>(b);
}

void OffsetPosition(float lat, float lon, float east, float north, float& newLat, float& newLon)
{
    const double c = std::cos(double(lat) * Pi / 180.0);
    newLat = static_cast<float>(double(lat) + north / 60.0);
    // Scaling by the starting latitude, not the middle one, means DistanceAndBearing gives back
    // slightly different figures when the move also changes latitude.
    newLon = std::fabs(c) < 1e-12 ? lon : NormalisedLongitude(static_cast<float>(double(lon) + east / c / 60.0));
}

void ComponentsFromBearing(float direction, float magnitude, float& east, float& north)
{
    // The rounded angle leaves a trace where a component should vanish: direction 90, magnitude 10
    // gives a north of about -0.0000004, not 0.
    const float r = static_cast<float>(double(direction) * 2.0 / 360.0 * Pi);
    east = static_cast<float>(magnitude * std::sin(double(r)));
    north = static_cast<float>(magnitude * std::cos(double(r)));
}

void VectorComponentsByQuadrant(float direction, float magnitude, float& east, float& north)
{
    ComponentsFromBearing(direction, magnitude, east, north);
}

float BearingFromComponents(double east, double north)
{
    return static_cast<float>(QuadrantAngle(east, north) * RadToDeg);
}

void PolarFromComponents(float east, float north, float& magnitude, float& direction)
{
    magnitude = static_cast<float>(std::sqrt(double(east) * east + double(north) * north));
    direction = BearingFromComponents(east, north);
}

float NormaliseBearing(float& angle)
{
    if (!std::isfinite(angle)) {
        angle = std::numeric_limits<float>::quiet_NaN(); // no direction to bring into range
        return angle;
    }
    // fmod is exact, so the remainder is what adding or taking off 360 one turn at a time
    // reaches; for a negative angle the last turn added rounds once, as it does step by step.
    if (angle == 360.0f) {
        angle = 0.0f;
    } else if (angle < 0.0f) {
        const float r = std::fmod(angle, 360.0f);
        angle = r < 0.0f ? r + 360.0f : 0.0f;
    } else if (angle > 360.0f) {
        const float r = std::fmod(angle, 360.0f);
        // Whole turns above 360 end at 360, not 0.
        angle = r == 0.0f ? 360.0f : r;
    }
    return angle;
}

double DegreesToRadians(float degrees) { return double(degrees) * Pi / 180.0; }

bool IsLeapYear(int16_t year)
{
    if (year % 400 == 0)
        return true;
    if (year % 100 == 0)
        return false;
    return year % 4 == 0;
}

} // namespace corvane
