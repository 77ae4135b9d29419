/*
 * Turns a year and day number into a whole-degree argument and a factor for each of the M2, S2, K1
 * and O1 groups. The year's starting longitudes are moved on to the day at fixed rates, and each
 * group's terms are built from them. combine then adds the terms as vectors, so the small ones
 * shift the size and angle of the main one. The last stepped year is kept between calls, per
 * thread.
 */
#include "tides/astronomical_arguments.h"

#include "foundation/plane_sailing.h"
#include "platform/number_text.h"

#include <cmath>

namespace corvane {

namespace {

// 00:00 of 1 January, 1991..2000.
const FundamentalLongitudes kYearTable[10] = {
    {100.91f, 280.15f, 77.11f, 299.13f, 282.78f},  // 1991
    {230.30f, 279.91f, 117.78f, 279.80f, 282.80f}, // 1992
    {12.86f, 280.66f, 158.55f, 260.42f, 282.82f},  // 1993
    {142.24f, 280.42f, 199.21f, 241.09f, 282.84f}, // 1994
    {271.63f, 280.18f, 239.87f, 221.76f, 282.85f}, // 1995
    {41.01f, 279.94f, 280.54f, 202.44f, 282.87f},  // 1996
    {183.57f, 280.69f, 321.31f, 183.06f, 282.89f}, // 1997
    {312.96f, 280.45f, 1.97f, 163.73f, 282.90f},   // 1998
    {82.34f, 280.21f, 42.64f, 144.40f, 282.92f},   // 1999
    {211.73f, 279.97f, 83.30f, 125.07f, 282.94f},  // 2000
};

// Daily rates, degrees per day.
constexpr float kRateS = 13.176396f;
constexpr float kRateH = 0.985647f;
constexpr float kRateP = 0.111404f;
// Negative because the node moves backwards, a full circle in 360 / 0.052954 = about 6798 days, or
// 18.6 years.
constexpr float kRateN = -0.052954f;
constexpr float kRateP1 = 0.000047f;

void step(FundamentalLongitudes& v, float days)
{
    v.s = NormalisedBearing(v.s + kRateS * days);
    v.h = NormalisedBearing(v.h + kRateH * days);
    v.p = NormalisedBearing(v.p + kRateP * days);
    v.N = NormalisedBearing(v.N + kRateN * days);
    v.p1 = NormalisedBearing(v.p1 + kRateP1 * days);
}

double sinDeg(float deg) { return std::sin(DegreesToRadians(deg)); }
double cosDeg(float deg) { return std::cos(DegreesToRadians(deg)); }

// One term of a group: angle V (brought into 0..360) and amplitude a.
struct Term {
    float V;
    float a;
};

// Factor and argument of a group of terms.
void combine(const Term* terms, int n, bool roundAfterRange, float& A, float& F)
{
    float E = 0, Nn = 0;
    for (int i = 0; i < n; ++i) {
        float e, nn;
        ComponentsFromBearing(NormalisedBearing(terms[i].V), terms[i].a, e, nn);
        E += e;
        Nn += nn;
    }
    F = float(std::sqrt(double(E) * E + double(Nn) * Nn));
    const float B = BearingFromComponents(E, Nn);
    // The sign is reversed: a resultant at 30 degrees gives 330. Arguments so fall with time,
    // which speedOf in height_prediction.cpp relies on when it subtracts the day's argument from
    // the previous one.
    const float raw = 360.0f - B;
    // The order matters near the top of the range: 359.7 rounded last is returned as 360, while
    // rounded first it passes through NormalisedBearing as 360.
    if (roundAfterRange)
        A = float(numtext::roundHalfEven(NormalisedBearing(raw)));
    else
        A = NormalisedBearing(float(numtext::roundHalfEven(raw)));
}

} // namespace

FundamentalLongitudes yearStartLongitudes(int year)
{
    if (year >= 1991 && year <= 2000)
        return kYearTable[year - 1991];
    // Stepping costs one pass per year away from 1992, so the last result is kept for runs over
    // many days of one year.
    thread_local int lastYear = 0;
    thread_local FundamentalLongitudes lastStart;
    if (year == lastYear)
        return lastStart;
    FundamentalLongitudes v = kYearTable[1992 - 1991];
    int y = 1992;
    while (y < year) {
        // The step is the length of the year being left: from 1992, h becomes 279.91 + 366 *
        // 0.985647 = 640.66, brought to 280.66, the tabled 1993 value.
        step(v, IsLeapYear(int16_t(y)) ? 366.0f : 365.0f);
        ++y;
    }
    while (y > year) {
        // Lowered before the step, because the days to take off are those of the earlier year: 365
        // from 1992 to 1991.
        --y;
        step(v, IsLeapYear(int16_t(y)) ? -366.0f : -365.0f);
    }
    lastYear = year;
    lastStart = v;
    return v;
}

FundamentalLongitudes dayLongitudes(int year, int day)
{
    const FundamentalLongitudes start = yearStartLongitudes(year);
    const float k = float(day - 1);
    FundamentalLongitudes v;
    v.s = NormalisedBearing(start.s + k * kRateS);
    v.h = NormalisedBearing(start.h + k * kRateH);
    v.p = NormalisedBearing(start.p + k * kRateP);
    v.N = NormalisedBearing(start.N + k * kRateN);
    // Left out of the range reduction: p1 gains only about 0.017 degrees in a year, and the terms
    // that use it are normalised in combine.
    v.p1 = start.p1 + k * kRateP1;
    return v;
}

AstroArguments AstronomicalArguments(int year, int day)
{
    const FundamentalLongitudes L = dayLongitudes(year, day);
    const float s = L.s, h = L.h, p = L.p, N = L.N, p1 = L.p1;
    const float N2 = NormalisedBearing(2.0f * N);
    const float N3 = NormalisedBearing(3.0f * N);
    const double sN = sinDeg(N), s2N = sinDeg(N2), s3N = sinDeg(N3);
    const double cN = cosDeg(N), c2N = cosDeg(N2), c3N = cosDeg(N3);

    // Node terms.
    const float uM2 = float(-2.14 * sN);
    // Runs from 0.9633 at N = 0 to 1.0379 at N = 180; fO1 goes the other way, from 1.1827 to
    // 0.8057.
    const float fM2 = float(1.0004 - 0.0373 * cN + 0.0002 * c2N);
    const float uO1 = float(10.80 * sN - 1.34 * s2N + 0.19 * s3N);
    const float fO1 = float(1.0089 + 0.1871 * cN - 0.0147 * c2N + 0.0014 * c3N);
    const float uK1 = float(-8.86 * sN + 0.68 * s2N - 0.07 * s3N);
    const float fK1 = float(1.0060 + 0.1150 * cN - 0.0088 * c2N + 0.0006 * c3N);
    const float uJ1 = float(-12.94 * sN + 1.34 * s2N - 0.19 * s3N);
    const float fJ1 = float(1.0129 + 0.1676 * cN - 0.0170 * c2N + 0.0016 * c3N);
    const float uK2 = float(-17.74 * sN + 0.68 * s2N - 0.04 * s3N);
    const float fK2 = float(1.0246 + 0.2863 * cN + 0.0083 * c2N - 0.0015 * c3N);

    // L2.
    const float p2 = NormalisedBearing(2.0f * p);
    const float p2N = NormalisedBearing(2.0f * p - N);
    const float p22N = NormalisedBearing(2.0f * p - 2.0f * N);
    const float Xs = float(-0.25 * sinDeg(p2) - 0.1102 * sinDeg(p2N) - 0.0156 * sinDeg(p22N) - 0.037 * sN);
    const float Xc = float(1.0 - 0.25 * cosDeg(p2) - 0.1102 * cosDeg(p2N) - 0.0156 * cosDeg(p22N) - 0.037 * cN);
    // Xs and Xc are the sine and cosine sums of one vector, whose angle and length are the
    // correction and factor. Xc cannot fall below 1 - 0.4128 = 0.5872, so the angle is always
    // defined.
    const float uL2 = BearingFromComponents(Xs, Xc);
    const float fL2 = float(std::sqrt(double(Xs) * Xs + double(Xc) * Xc));

    AstroArguments out;
    const Term m2[] = {
        {2 * h - 4 * s + 2 * p + 30 + uM2, float(0.02534 * fM2)},
        {4 * h - 4 * s + 30 + uM2, float(0.03057 * fM2)},
        {2 * h - 3 * s + p + 15 + uM2, float(0.19146 * fM2)},
        {4 * h - 3 * s - p + 15 + uM2, float(0.03636 * fM2)},
        {2 * h - 2 * s + uM2, fM2},
        {-s + p + 180 - 15 + uM2, float(0.00738 * fM2)},
        {2 * h - s - p + 180 - 15 + uL2, float(0.02827 * fL2)},
    };
    // combine sees only a pointer, so the count must be changed with the rows.
    combine(m2, 7, false, out.A_M2, out.F_M2);
    const Term s2[] = {
        {-h + p1, 0.05861f},
        {0, 1},
        {2 * h + uK2, float(0.27215 * fK2)},
    };
    combine(s2, 3, true, out.A_S2, out.F_S2);
    const Term k1[] = {
        {-2 * h + p1 - 90, 0.01939f},
        {-h - 90, 0.33093f},
        {h + 90 + uK1, fK1},
        {3 * h + 90, 0.01424f},
        {s + h - p + 90 + uJ1, float(0.05591 * fJ1)},
    };
    combine(k1, 5, false, out.A_K1, out.F_K1);
    const Term o1[] = {
        {h - 4 * s + 2 * p - 90 + uO1, float(0.02534 * fO1)},
        {3 * h - 4 * s - 90 + uO1, float(0.03056 * fO1)},
        {h - 3 * s + p - 90 + uO1, float(0.19460 * fO1)},
        {3 * h - 3 * s - p - 90 + uO1, float(0.03637 * fO1)},
        {h - 2 * s - 90 + uO1, fO1},
    };
    combine(o1, 5, false, out.A_O1, out.F_O1);
    return out;
}

} // namespace corvane
