#include "tides/height_prediction.h"

#include "foundation/plane_sailing.h"
#include "tides/astronomical_arguments.h"
#include "tides/tide_math.h"

#include <algorithm>
#include <cmath>

namespace corvane {

using namespace tidemath;

DayCurveTable DayCurve{};
LayerCurveSet LayerCurves{};
int16_t DayCurvePointCount = 0;
float TideMeanLevel = 0;

namespace {

// The sample counter as the single-precision loop reaches it: t starts at 0 and is advanced by
// 1/6 while it does not exceed 50, which gives 300 samples.
struct SampleTimes {
    std::array<float, kTideSampleCount + 1> t{};
    SampleTimes()
    {
        const float step = 1.0f / 6.0f;
        float v = 0.0f;
        int k = 1;
        while (v <= 50.0f && k <= kTideSampleCount) {
            t[k++] = v;
            v += step;
        }
    }
};
const SampleTimes& sampleTimes()
{
    static const SampleTimes times;
    return times;
}

// Speed in degrees per hour from the whole-degree arguments at the two midnights.
float speedOf(float aBefore, float aDay, float threshold)
{
    float sum = aBefore - aDay;
    while (!(sum > threshold))
        sum += 360.0f;
    return sum / 24.0f;
}

struct Constituent {
    float g = 0;      // phase lag
    float a0 = 0;     // argument at 00:00 of the day before
    float sigma = 0;  // speed, degrees per hour
    float f0 = 0;     // factor at 00:00 of the day before
    float slope = 0;  // factor change per hour
    float H = 0;      // amplitude
};

inline double phaseRadians(const Constituent& c, float t)
{
    float phi = c.g + c.a0 - c.sigma * t;
    phi = phi >= 360.0f ? phi - 360.0f : phi;
    phi = phi < 0.0f ? phi + 360.0f : phi;
    return double(phi) * DegToRad;
}

inline float amplitude(const Constituent& c, float t) { return (c.f0 + c.slope * t) * c.H; }

// Phases in radians of one group at n sample times (into 0..360 degrees first, one turn each way).
void phasesOf(const Constituent& c, const float* t, int n, double* out)
{
    for (int i = 0; i < n; ++i)
        out[i] = phaseRadians(c, t[i]);
}

void sinCosAll(const double* x, int n, double* sine, double* cosine)
{
    for (int i = 0; i < n; ++i)
        sinCos(x[i], sine[i], cosine[i]);
}

struct SampleTerms {
    const Constituent& m2;
    const Constituent& s2;
    const Constituent& k1;
    const Constituent& o1;
    float mean;
    double F4, F6, c4, s4, c6, s6;
    bool shallow4, shallow6;
};

// Heights (and layers) of samples first..first+n-1 from the groups' sines and cosines.
template <bool Layers>
void combineSamples(const SampleTerms& c, const float* times, int first, int n,
                    const double* sine, const double* cosine,
                    TideDaySamples& out)
{
    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(first + i);
        const float t = times[k];
        const float aM2 = amplitude(c.m2, t), aS2 = amplitude(c.s2, t);
        const float aK1 = amplitude(c.k1, t), aO1 = amplitude(c.o1, t);
        const double m2c = aM2 * cosine[i], s2c = aS2 * cosine[n + i];
        const double X = m2c + s2c;
        const double Y = aM2 * sine[i] + aS2 * sine[n + i];
        // Shallow-water terms of the semidiurnal vector (radius R, angle a from the X axis
        // towards Y): F4 R^2 cos(2a + f4) and F6 R^3 cos(3a + f6), with the multiple angles
        // written out in X and Y (R^2 cos 2a = X^2 - Y^2, R^2 sin 2a = 2XY, and so on).
        const double q4 = c.F4 * ((X * X - Y * Y) * c.c4 - 2.0 * X * Y * c.s4);
        const double q6 = c.F6 * ((X * X * X - 3.0 * X * Y * Y) * c.c6 - (3.0 * X * X * Y - Y * Y * Y) * c.s6);
        const double quarter = c.shallow4 ? q4 : 0.0;
        const double sixth = c.shallow6 ? q6 : 0.0;
        const double k1c = aK1 * cosine[2 * n + i], o1c = aO1 * cosine[3 * n + i];
        double h = o1c;
        h += k1c;
        h += X;
        h += c.mean;
        h += quarter;
        h += sixth;
        out.height[k] = float(h);
        if constexpr (Layers) {
            out.layer[LayerM2][k] = float(m2c);
            out.layer[LayerS2][k] = float(s2c);
            out.layer[LayerK1][k] = float(k1c);
            out.layer[LayerO1][k] = float(o1c);
            out.layer[LayerF4][k] = float(quarter);
            out.layer[LayerF6][k] = float(sixth);
            out.layer[LayerZ0][k] = c.mean;
        }
    }
}

// Consecutive days share a midnight, and a run over many ports repeats the same days: keep the
// arguments of recent days (they depend on the year and day only), one slot per day number.
AstroArguments cachedArguments(int year, int day)
{
    struct Entry {
        int year = 0, day = -100000;
        AstroArguments a;
    };
    thread_local std::array<Entry, 512> cache;
    Entry& e = cache[size_t(day & 511)];
    if (e.year != year || e.day != day) {
        e.year = year;
        e.day = day;
        e.a = AstronomicalArguments(year, day);
    }
    return e.a;
}

} // namespace

float tideSampleTime(int k)
{
    if (k < 1 || k > kTideSampleCount)
        return 0.0f;
    return sampleTimes().t[k];
}

int tideMonthOfDay(int day)
{
    static const int lastDay[12] = {31, 59, 90, 120, 151, 182, 212, 243, 273, 304, 334, 366};
    if (day < 0 || day > 366)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (day <= lastDay[m])
            return m + 1;
    return 0;
}

void predictTideSamples(const HarmonicConstants& port, int year, int day, int firstSample,
                        int lastSample, TideDaySamples& out, bool withLayers)
{
    const int month = tideMonthOfDay(day);
    const float hM2 = month ? port.MonthlyM2Hm[month - 1] : port.M2Hm;
    const float mean = month ? port.Z0 + port.DeltaZ0[month - 1] : port.Z0;
    out.meanLevel = mean;
    out.m2Amplitude = hM2;

    const AstroArguments before = cachedArguments(year, day - 1);
    const AstroArguments today = cachedArguments(year, day);

    auto make = [](float g, float H, float aB, float aD, float fB, float fD, float threshold) {
        Constituent c;
        c.g = g;
        c.H = H;
        c.a0 = aB;
        c.sigma = speedOf(aB, aD, threshold);
        c.f0 = fB;
        c.slope = (fD - fB) / 24.0f;
        return c;
    };
    const Constituent m2 = make(port.M2g, hM2, before.A_M2, today.A_M2, before.F_M2, today.F_M2, 600.0f);
    const Constituent s2 = make(port.S2g, port.S2Hm, before.A_S2, today.A_S2, before.F_S2, today.F_S2, 600.0f);
    const Constituent k1 = make(port.K1g, port.K1Hm, before.A_K1, today.A_K1, before.F_K1, today.F_K1, 300.0f);
    const Constituent o1 = make(port.O1g, port.O1Hm, before.A_O1, today.A_O1, before.F_O1, today.F_O1, 300.0f);

    const double F4 = port.F4, F6 = port.F6;
    const double c4 = std::cos(double(port.f4) * DegToRad), s4 = std::sin(double(port.f4) * DegToRad);
    const double c6 = std::cos(double(port.f6) * DegToRad), s6 = std::sin(double(port.f6) * DegToRad);
    const bool shallow4 = F4 != 0.0, shallow6 = F6 != 0.0;
    const auto& times = sampleTimes().t;
    if (firstSample < 1)
        firstSample = 1;
    if (lastSample > kTideSampleCount)
        lastSample = kTideSampleCount;

    const int n = lastSample - firstSample + 1;
    if (n <= 0)
        return;
    // Three passes over the samples, each simple enough to run as vector code: the phases,
    // their sines and cosines, then the heights. Group g of sample i is at [g * n + i].
    constexpr int kGroups = 4;
    const Constituent* groups[kGroups] = {&m2, &s2, &k1, &o1};
    alignas(64) double phase[kGroups * kTideSampleCount];
    alignas(64) double sine[kGroups * kTideSampleCount];
    alignas(64) double cosine[kGroups * kTideSampleCount];
    const float* sampleTime = times.data() + firstSample;
    for (int g = 0; g < kGroups; ++g)
        phasesOf(*groups[g], sampleTime, n, phase + g * n);
    sinCosAll(phase, kGroups * n, sine, cosine);

    const SampleTerms terms{m2, s2, k1, o1, mean, F4, F6, c4, s4, c6, s6, shallow4, shallow6};
    if (withLayers)
        combineSamples<true>(terms, times.data(), firstSample, n, sine, cosine, out);
    else
        combineSamples<false>(terms, times.data(), firstSample, n, sine, cosine, out);
}

void predictDayCurve(const HarmonicConstants& port, int year, int day, bool summerTime,
                     DayCurveTable& curve, LayerCurveSet& layers, float& meanLevel)
{
    const int first = summerTime ? 139 : 145;
    const int points = summerTime ? 154 : 148;
    // Points 1..points are written below; the rest of the curve is cleared.
    std::fill(curve[1].begin() + points + 1, curve[1].end(), 0.0);
    std::fill(curve[2].begin() + points + 1, curve[2].end(), 0.0);
    thread_local TideDaySamples s; // reused: only the samples asked for are read back
    predictTideSamples(port, year, day, first, first + points - 1, s, true);
    for (int p = 1; p <= points; ++p) {
        const int k = first + p - 1;
        const double time = double(p - 1) / 6.0;
        curve[1][p] = time;
        curve[2][p] = s.height[k];
        for (int L = 0; L < kTideLayerCount; ++L) {
            layers[L][1][p] = time;
            layers[L][2][p] = s.layer[L][k];
        }
    }
    meanLevel = s.meanLevel;
}

void predictPortDayHeights(const HarmonicConstants& port, int year, int day, bool summerTime,
                           RefPortWorkRow& row)
{
    const int first = summerTime ? 139 : 145;
    thread_local TideDaySamples s;
    predictTideSamples(port, year, day, first, first + 147, s, false);
    for (int m = 1; m <= 148; ++m) {
        row.Time[m] = float(double(m - 1) / 6.0);
        row.Height[m] = s.height[first + m - 1];
    }
}

} // namespace corvane
