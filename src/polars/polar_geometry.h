#pragma once
// The arithmetic of a boat's polar: the table's rows and wind columns, the one rule that turns a
// cell's text into a number, the wind's angle off the bow and the tack, the polar row and wind
// band that bracket a wind, and the diagram's point-to-angle conversions. Plain functions, no
// database: the store (polar_store.h) and the lookup (boat_speed.h) build on them.

#include "platform/number_text.h"

#include <QString>

#include <array>
#include <optional>
#include <cstdint>

namespace corvane {

// One element of PolarRows: a true wind angle (degrees) and the boat speed there (knots).
struct PolarRow {
    float Angle = 0;
    float Speed = 0;
};

// PolarRows: elements 0 to 35; element 0 is never written, elements 1.. receive the records of
// the polar table in order. A read writes only the rows of the records it visits.
constexpr int kPolarRowsSize = 36;
using PolarRowTable = std::array<PolarRow, kPolarRowsSize>;

// A polar table: 31 rows for true wind angles 30, 35, ... 180.
constexpr int kPolarTableRows = 31;
constexpr int kPolarFirstAngle = 30;
constexpr int kPolarLastAngle = 180;
constexpr int kPolarAngleStep = 5;   // PolarAngleStep

// Speeds read from a cell without a value by the column readers.
constexpr float kPolarNoValue = -99.0f;

// The largest boat speed a polar cell may hold: no small craft sails this fast, so a larger number
// in a cell is damage, not a polar.
constexpr double kPolarSpeedMaxKnots = numtext::kSpeedMaxKnots;
// The largest angle a `windangle` cell may hold (a full circle).
constexpr double kPolarAngleMax = 360.0;

// The polar table's field names, spelled as the database spells them (matched without regard
// to case).
inline constexpr const char* kWindAngleField = "windangle";
// The wind column of an even wind speed 0, 2, ... 30 kn: "Wind0kn", "wind2kn" ... "Wind12kn" ...
// "Wind30kn"; an empty text for any other speed.
QString PolarWindField(int windKnots);
// True for 2, 4, ... 30: the columns the editor writes (never 0 and never the angle).
bool IsWritableWindColumn(int windKnots);

// The column the boat speed lookup reads for a true wind speed s: `Wind0kn` for 0 <= s <= 2,
// `wind2kn` for 2 < s <= 4, ... `Wind28kn` for 28 < s <= 30, and `Wind30kn` for anything else
// (below 0, above 30, not a number).
QString PolarLookupField(float windSpeed);
// The wind speed (0, 2, ... 30 kn) of that column.
int PolarLookupKnots(float windSpeed);

// The number a boat speed text holds by the one rule for numbers from outside files: the whole
// text a plain decimal number from 0 to kPolarSpeedMaxKnots ("." as the decimal point), else nothing.
std::optional<double> PolarSpeedNumber(const QString& text);

// The number at the start of a text, as the editor's checks take it to tell an empty or zero entry
// (cells themselves are read by PolarSpeedNumber's rule): leading blanks, tabs and line feeds skipped, an optional sign, digits with at
// most one "." as the decimal point, an optional exponent ("e" or "E", optional sign, digits).
// A comma is never a decimal separator ("6,5" -> 6). "6.5kn" -> 6.5; a text that does not start
// with a number, or whose number is not finite, gives 0 (`found` false).
double PolarLeadingNumber(const QString& text, bool* found = nullptr);

// WindAngleOffBow: the true wind angle off the bow (0..180) and the tack for a wind from
// `windDir` and a heading `heading` (degrees true). `angle` is left unchanged when
// heading + 360 - windDir falls outside 0..720; `starboard` is true on starboard tack (wind over
// the starboard side), false on port tack and for a direction outside 0..360.
void WindAngleOffBow(float windDir, float heading, float& angle, bool& starboard);

// calcAngle: the polar row angle at or below a wind angle off the bow, the next row angle and the
// remainder: intWindDir = floor(sngWindDir / 5) * 5, intNextAngle = intWindDir + 5,
// sngX = sngWindDir - intWindDir (0 <= sngX < 5).
void calcAngle(float sngWindDir, int16_t& intWindDir, int16_t& intNextAngle, float& sngX);

// NearestWindSpeed: the even wind speed of the band holding `InWindSpeed`, the even speed above
// it and the band weight. Exactly 0, 2, ... 38: (s, s + 2, 2). Otherwise for the smallest k from
// 0 to 19 with 2k <= s <= 2k + 2: (2k, 2k + 2, s - 2k). Anything else: (40, 42, s - 40).
void NearestWindSpeed(float InWindSpeed, float& outNearestWind, float& outNextWind, float& outWindDiff);

// XYToPolar: a point's distance from the origin and its angle in degrees from the upward axis
// towards +x, for the point's y (upward positive) and x: 90 when y = 0; atan(x / y) * 57.29577951
// when y > 0; (atan(x / y) + 3.14159265358598) * 57.29577951 when y < 0.
void XYToPolar(float y, float x, float& distance, float& angle);

// RoundToPolarAngle: the table angle of an angle a (both bounds of each range included, the
// first that holds winning): 0..27.5 -> 30; 27.5..32.5 -> 30; c - 2.5..c + 2.5 -> c for
// c = 35, 40, ... 175; 177.5..180.5 -> 180. A value exactly halfway takes the lower angle. For a
// below 0 or above 180.5 (or not a number) `result` keeps what the caller put there.
void RoundToPolarAngle(float a, float& result);

} // namespace corvane
