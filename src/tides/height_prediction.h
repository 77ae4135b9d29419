#pragma once
// Harmonic height prediction of one port over one day at 10-minute samples.
//
// The sea is worked in the port's zone time. A prediction runs 300 samples from 00:00 of the
// day before (sample k at (k - 1)/6 hours, the counter kept in single precision), so sample
// 145 is 00:00 of the day asked for. Each constituent group's phase runs linearly between the
// whole-degree astronomical arguments of the two midnights; the M2 and S2 vector gives the
// shallow-water terms (F4 R^2 cos(2a + f4) and F6 R^3 cos(3a + f6)).

#include "tides/port_file.h"

#include <QString>
#include <array>
#include <cstdint>

namespace corvane {

constexpr int kTideSampleCount = 300;   // samples of one prediction run
constexpr int kTideDayFirstSample = 145; // 00:00 of the day asked for

// Constituent layers, in the order the tide window shows them.
enum TideLayer { LayerM2 = 0, LayerS2, LayerK1, LayerO1, LayerF4, LayerF6, LayerZ0, kTideLayerCount };

// One prediction run. Arrays are indexed by sample number k (1..300); only the samples asked
// for are written.
struct TideDaySamples {
    std::array<float, kTideSampleCount + 1> height{};
    std::array<std::array<float, kTideSampleCount + 1>, kTideLayerCount> layer{};
    float meanLevel = 0;   // Z0 with the month's DeltaZ0
    float m2Amplitude = 0; // the month's MonthlyM2Hm (M2Hm outside days 0..366)
};

// The time counter at sample k (hours after 00:00 of the day before), as the single-precision
// counter reaches it.
float tideSampleTime(int k);
// Month (1..12) whose monthly values a day of the year takes (0..31 January ... 335..366
// December); 0 for a day outside 0..366.
int tideMonthOfDay(int day);

// Predicts samples firstSample..lastSample (1..300) of the run for that day and year.
// Layers are filled only when withLayers is set.
void predictTideSamples(const HarmonicConstants& port, int year, int day, int firstSample,
                        int lastSample, TideDaySamples& out, bool withLayers);

// ---- The tide port's day (read by the tide window) --------------------------------------

// DayCurve[1][p] is the time of point p in decimal hours of the day, DayCurve[2][p] its
// height in metres; row 0 and point 0 are not used.
using DayCurveTable = std::array<std::array<double, 501>, 3>;
// One constituent's layer: [1][p] time, [2][p] that constituent's term of the height.
using LayerCurveTable = std::array<std::array<double, 201>, 3>;
using LayerCurveSet = std::array<LayerCurveTable, kTideLayerCount>;

extern DayCurveTable DayCurve;
extern LayerCurveSet LayerCurves;
extern int16_t DayCurvePointCount; // 147 after a prediction
extern float TideMeanLevel;

// Engine form of the day prediction: clears curve points 1..500, then writes points 1..148
// (1..154 with the PC clock on summer time, which starts the day at sample 139, an hour
// earlier on the port's clock) of the curve and of each layer, times (p - 1)/6. Layer points
// past those written are left as they were.
void predictDayCurve(const HarmonicConstants& port, int year, int day, bool summerTime,
                     DayCurveTable& curve, LayerCurveSet& layers, float& meanLevel);

// Predicts record Config.HomePortIndex of the area ports file (<App>/TS/Config.PortsFileName)
// for that day of ProgramYear into DayCurve, LayerCurves and TideMeanLevel; sets
// DayCurvePointCount to 147, clears HighLowTable, sets port to Config.HomePortIndex and
// counter to 301. When the ports file cannot be read or the record is not in it, the curve is
// left cleared and false is returned with the reason in error.
bool PredictDayCurve(int16_t& port, int16_t& day, int16_t& counter, QString* error = nullptr);

// ---- Reference port rows ---------------------------------------------------------------

// One reference port's prediction output: indexes 1..148 written per call.
struct RefPortWorkRow {
    std::array<float, 641> Time{};
    std::array<float, 641> Height{};
};

// Engine form: writes indexes 1..148 of the row with times (m - 1)/6 and the heights of
// samples 145..292 (139..286 on summer time).
void predictPortDayHeights(const HarmonicConstants& port, int year, int day, bool summerTime,
                           RefPortWorkRow& row);

// Predicts RefPortRecords[port] for that day and year into RefPortWorkRows[row], clears
// HighLowTable, sets counter to 147. Either index outside its table: nothing is predicted
// and false is returned.
bool PredictPortDayHeights(int16_t row, int16_t port, int16_t year, int16_t day, int16_t& counter);

} // namespace corvane
