#pragma once
// The boat speed lookup: for a true wind speed, a true wind direction and a heading, the boat's
// speed from the selected set-up's polar table and the tack it sails on.
//
// Between the closest sailing angle and 175 degrees the speed is the bilinear interpolation of
// the polar between the two rows that bracket the wind angle (5 degrees apart) and the two wind
// columns that bracket the wind speed (2 kn apart); from 175 to 180 degrees it is the 175 degree
// row; above 30 kn the 30 kn column. Below the closest sailing angle the speed is the polar speed
// at that angle scaled by angle / closest sailing angle, a straight line to nothing head to wind
// that does not jump at the angle (but not below 0.5 kn, nor that least speed above the polar
// speed at the closest sailing angle: in no wind the boat makes no way). Every cell is read
// by PolarStore::speed, whatever the locale: a cell that is not a plain number of knots from 0 to
// kPolarSpeedMaxKnots ("1e308", "-3", "fast", "7,5") has no value and fails the lookup.
//
// Errors are returned as the texts the window shows in a box titled "Corvane".

#include "polars/polar_geometry.h"

#include <QString>

#include <cstdint>

namespace corvane {

class PolarStore;

// The messages of the lookup.
inline constexpr const char* kSelectASetUpMessage = "Select a set up";
inline constexpr const char* kPolarCellErrorMessage = "Error in database for this wind and angle";

// What the lookup keeps from one estimate to the next (program-wide in the windows' terms).
struct PolarLookupState {
    int16_t PolarAngleStep = kPolarAngleStep;
    int16_t PolarRowIndex = 0;     // record (from 1) of the row at or below the wind angle
    int16_t NextPolarRowIndex = 0; // record of the row 5 degrees above it
    int16_t PolarLookupError = 0;  // 0 after a good cell read, 1 after a failed one
};

// BoatSpeedFromWindEntryAndSpeed: the text of the cell of record `intEntryNo` (from 1; above 30
// it is set to 30 in the caller's variable; 1 or less reads the first record) in the column that
// PolarLookupField picks for `sngSpeedIn`. Sets PolarLookupError. On failure (no table, empty
// cell, missing column or record) returns kPolarCellErrorMessage, `strDataOut` keeps what it held.
QString BoatSpeedFromWindEntryAndSpeed(const PolarStore& store, int16_t& intEntryNo, float sngSpeedIn,
                                       QString& strDataOut, int16_t& PolarLookupError);

// The polar speed at a true wind angle (30..180; from 175 on the 175 degree row) and a true wind
// speed (0 up; above 30 the 30 kn column), interpolated as described above, with no closest
// sailing angle. Empty text on success; kPolarCellErrorMessage when a cell it needs cannot be read
// or the table has no row for the angle. Cells whose weight is 0 are not read.
QString PolarSpeedAt(const PolarStore& store, float windAngle, float windSpeed, float& speed,
                     PolarLookupState& state);

// The result of one boat speed estimate.
struct BoatSpeedEstimate {
    QString error;        // empty on success
    bool sideSet = false; // the tack is known (set before any cell is read)
    int16_t windSide = 0; // 1 port tack, 2 starboard tack
    float windAngle = 0;  // true wind angle off the bow, 0..180
    float speed = 0;      // boat speed, knots (valid on success)
    bool ok() const { return error.isEmpty(); }
    // The speed by the pattern "0.0" with the locale's decimal separator, made when asked (a
    // route calculation needs only the number).
    QString speedText() const;
};

// CalcRouteElement: the whole estimate for one leg. `selectedSetUp` is the selected set-up name
// (empty: kSelectASetUpMessage, nothing else done). Headings and wind directions are taken
// modulo 360; a wind speed below 0 or not a number, or a direction not a number, is refused with
// a message. `closestSailingAngle` is Config.ClosestSailingAngle (a value below the table's first
// angle, 30, counts as 30).
BoatSpeedEstimate CalcRouteElement(const PolarStore& store, const QString& selectedSetUp, float WindSpeed,
                                   float WindDir, float VesselHeading, float closestSailingAngle,
                                   PolarLookupState& state);

} // namespace corvane
