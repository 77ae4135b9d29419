#pragma once
// Angle helpers of the tide engine, with the constants the stored tables were made with:
// pi as 3.14159265358598, the right-angle cases in single precision, radians to degrees by
// 57.29577951. Internal to the tides library.

#include <bit>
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


// Sine and cosine of an angle in radians (|x| up to a few hundred), to within an ulp or two of
// the library's: reduced to the nearest quarter turn (pi/2 split in two parts, so the reduction
// is exact for the angles of a tide day), then the classic minimax polynomials on +-pi/4. The
// day prediction takes four per sample; this keeps a year of a whole ports file well under a
// second.
inline void sinCos(double x, double& sine, double& cosine)
{
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kPio2Hi = 1.57079632673412561417e+00;
    constexpr double kPio2Lo = 6.07710050650619224932e-11;
    // Nearest whole number of quarter turns by the 1.5 * 2^52 rounding trick (exact here).
    constexpr double kRound = 6755399441055744.0;
    const double shifted = x * kTwoOverPi + kRound;
    const double q = shifted - kRound;
    const double r = (x - q * kPio2Hi) - q * kPio2Lo;
    const double z = r * r;
    const double sr = r + r * z * (-1.66666666666666324348e-01 + z * (8.33333333332248946124e-03
                          + z * (-1.98412698298579493134e-04 + z * (2.75573137070700676789e-06
                          + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    const double cr = w + (((1.0 - w) - hz) + z * z * (4.16666666666666019037e-02
                          + z * (-1.38888888888741095749e-03 + z * (2.48015872894767294178e-05
                          + z * (-2.75573143513906633035e-07 + z * (2.08757232129817482790e-09
                          + z * -1.13596475577881948265e-11))))));
    // Quarter turns: 1 swaps sine and cosine and negates the cosine, 2 negates both. The low
    // bits of the shifted sum are those of q (two's complement for negative q); the choice is
    // made with bit masks, without branches, so that loops over many angles run as vector code.
    using Bits = unsigned long long;
    const Bits quarter = std::bit_cast<Bits>(shifted);
    const Bits swap = Bits(0) - (quarter & 1);             // all ones for an odd quarter
    const Bits sineSign = (quarter & 2) << 62;             // quarters 2 and 3
    const Bits cosineSign = ((quarter + 1) & 2) << 62;     // quarters 1 and 2
    const Bits sBits = std::bit_cast<Bits>(sr), cBits = std::bit_cast<Bits>(cr);
    sine = std::bit_cast<double>(((cBits & swap) | (sBits & ~swap)) ^ sineSign);
    cosine = std::bit_cast<double>(((sBits & swap) | (cBits & ~swap)) ^ cosineSign);
}

} // namespace corvane::tidemath
