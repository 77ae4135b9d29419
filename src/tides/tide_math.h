#pragma once
// Fast sine and cosine for the tide day's prediction. Internal to the tides library; the angle
// constants and bearing helpers are in foundation/plane_sailing.h.

#include <bit>
#include <cmath>

namespace corvane::tidemath {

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
