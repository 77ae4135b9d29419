#pragma once
// Angle helpers of the tide engine, with the constants the stored tables were made with:
// pi as 3.14159265358598, the right-angle cases in single precision, radians to degrees by
// 57.29577951. Internal to the tides library.

#include <cmath>

namespace corvane::tidemath {

constexpr double kPi = 3.14159265358598;
constexpr double kHalfPi = 1.57079632679299;
constexpr double kThreeHalfPi = 4.71238898037897;
constexpr double kRadToDeg = 57.29577951;
constexpr double kDegToRad = 0.017453293; // the prediction's own conversion

// Angle into 0..360: below 0 add 360 until >= 0; above 360 take 360 off until <= 360;
// exactly 360 becomes 0 (so 720 gives 360).
inline float normaliseBearing(float a)
{
    while (a < 0.0f)
        a += 360.0f;
    while (a > 360.0f)
        a -= 360.0f;
    if (a == 360.0f)
        a = 0.0f;
    return a;
}

inline double degreesToRadians(float deg) { return double(deg) * kPi / 180.0; }

// Direction (degrees, 0 up to 360) of the vector with east component e and north component n.
inline float bearingFromComponents(double e, double n)
{
    double r;
    if (e > 0) {
        if (n > 0)
            r = std::atan(e / n);
        else if (n < 0)
            r = std::atan(std::fabs(n / e)) + kHalfPi;
        else
            r = double(1.5707964f);
    } else if (e == 0) {
        r = n >= 0 ? 0.0 : double(3.1415927f);
    } else {
        if (n > 0)
            r = std::atan(std::fabs(n / e)) + kThreeHalfPi;
        else if (n < 0)
            r = std::atan(std::fabs(e / n)) + kPi;
        else
            r = double(4.712389f);
    }
    return float(r * kRadToDeg);
}

// East and north components of a direction (degrees) and magnitude; the radians in single
// precision.
inline void componentsFromBearing(float direction, float magnitude, float& east, float& north)
{
    const float r = float(double(direction) * 2.0 / 360.0 * kPi);
    east = float(double(magnitude) * std::sin(double(r)));
    north = float(double(magnitude) * std::cos(double(r)));
}

} // namespace corvane::tidemath
