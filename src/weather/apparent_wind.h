#pragma once
// True and apparent wind for a boat under way. Directions are the directions the wind blows
// from, in degrees clockwise from the bow: the boat heads 000, so its own motion is a wind from
// 000 at the boat's speed. The arithmetic is single precision, as the window has always shown it.
//
// The calculator's texts: every box a calculation or the exit reads passes the one entry check
// (CheckFieldEntry against the range of the wind settings field it is kept in, the boat's speed
// against the boat speed's): a plain decimal number, "." or the locale's decimal separator, so
// "7,5" is 7.5 in a comma locale and refused elsewhere, never read as 7; nothing typed counts as
// 0. The results are written as "0.0" for speeds and "000" for directions.

#include "foundation/config.h"
#include "weather/wind_scale.h"

#include <QString>
#include <cstdint>

namespace corvane {

struct WindVector {
    float speed = 0;     // knots
    float direction = 0; // degrees from the bow, 0 up to 360
};

// The apparent wind of a true wind from `trueDirection` at `trueSpeed` on a boat making
// `boatSpeed`. No apparent wind at all (a following wind exactly as fast as the boat) is 0 from 000.
WindVector ApparentWindFromTrue(float trueDirection, float trueSpeed, float boatSpeed);
// The true wind of an apparent wind; no true wind at all is 0 from 000.
WindVector TrueWindFromApparent(float apparentDirection, float apparentSpeed, float boatSpeed);

// The direction boxes of the true and apparent wind window take 0 to 359 degrees: one range a box,
// used by the calculations and the exit and named by their refusals; within the wind settings
// fields' 0 to 360, so what the window keeps reads back. The speed boxes take their fields' ranges.
inline constexpr FieldRange kTrueAppTrueDirection{"true wind direction", 0, 359, "degrees"};
inline constexpr FieldRange kTrueAppApparentDirection{"apparent wind direction", 0, 359, "degrees"};
static_assert(kTrueAppTrueDirection.hi <= kWindTrueDirectionText.hi
              && kTrueAppApparentDirection.hi <= kWindApparentDirectionText.hi);

// The texts of one calculation, or why it was refused.
struct WindCalculation {
    QString message;       // not empty: refused with this message, no box changes
    QString speedText;     // "0.0"
    QString directionText; // "000"; a direction that rounds to 360, or the direction of a
                           // wind that shows as "0.0", is shown as "000"
    bool ok() const { return message.isEmpty(); }
};
// "Calculate Apparent Wind": the boat speed box first ("Set boat speed" when it is 0), then the
// direction ("Check True Wind Direction" outside 0 to 359), then the speed. A box the entry check refuses
// gives its line ("Set boat speed", "Check True Wind Direction", "Check True Wind Speed") with the
// refusal naming the box below it, as the exit does.
WindCalculation CalculateApparentWind(const QString& trueDirectionText, const QString& trueSpeedText,
                                      const QString& boatSpeedText);
// "Calculate True Wind": the same with "Set Speed Over Ground", "Check Apparent Wind Direction"
// and "Check Apparent Wind Speed".
WindCalculation CalculateTrueWind(const QString& apparentDirectionText, const QString& apparentSpeedText,
                                  const QString& boatSpeedText);

// What the true and apparent wind window keeps at its exit.
struct TrueAppWindEntries {
    int16_t trueDirectionIndex = 0;
    int16_t trueForceIndex = 0;
    int16_t apparentDirectionIndex = 0;
    int16_t apparentForceIndex = 0;
    QString trueSpeedText;
    QString trueDirectionText;
    QString apparentSpeedText;
    QString apparentDirectionText;

    bool operator==(const TrueAppWindEntries&) const = default;
};
// The entries into the wind settings record: the indexes as they are, each text cut to its
// field's width (speeds 4 characters, directions 3) and written with "." as its decimal point
// (numtext::typedNumberFileText), so the record in memory holds what its file holds and every
// reader reads it. The set-up index keeps its value.
void StoreTrueAppWindEntries(WindConfigRecord& settings, const TrueAppWindEntries& entries);
// The refusal of the window's exit when a box holds what its field of the wind settings cannot
// hold (checked against the box's range: the directions' above, the speeds' fields' kWind...): the window's own
// line ("Check True Wind Speed") and below it the box named and why; empty when all fit.
QString TrueAppWindEntriesRefusal(const TrueAppWindEntries& entries);

} // namespace corvane
