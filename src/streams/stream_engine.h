#pragma once
// The tidal stream from tidal diamonds: where a moment falls in the tide of a diamond's
// reference port (hour slot from high water, minutes left in the slot, range of the day),
// the diamond's spring and neap rates scaled by that range and interpolated between hours,
// and the nearest diamond to a position. Pure functions: the program-wide tables are read
// and written by the wrappers in stream_service.h and stream_results.h.

#include "streams/diamond_record.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace corvane {

// What a stream needs to know of one reference port at one moment.
struct PortMoment {
    int16_t HourSlot = 0;    // -6..6, hour band from high water containing the moment
    int16_t SlotMinutes = 0; // 0..59, minutes left in that band
    float Range = 0;         // tidal range around the moment, metres
    bool Known = false;      // false: no summary for this port (no stream can be given)
};

// The three ways the system works a diamond's stream out.
enum class StreamRule {
    AtPosition, // the stream at a place: rates interpolated, empty slots give their direction up
    DaysStream, // one diamond's day table: as AtPosition but no empty-slot direction rules
    ChartTable, // the chart's stream arrows: slot rate to hundredths first, then whole degrees
                // and one decimal of a knot
};

struct StreamValue {
    float Rate = 0;      // knots
    float Direction = 0; // degrees true, towards which the stream sets
    int16_t Slot = 0;    // hour slot from high water used, -6..6
};

// The stream of one diamond at a moment of its reference port. Ranges are clamped to the
// diamond's neap..spring ranges. A diamond whose spring and neap ranges are equal cannot be
// scaled by the range: it gives its spring rates (the loader reports such diamonds once).
// The moment must be Known with an hour slot in -6..6 and minutes 0..60, and the record's
// numbers must give a finite rate and direction, and the diamond must hold some rate (not
// holdsNoStream); otherwise the result is rate 0, direction 0,
// slot 0 and `ok` false.
StreamValue streamOfDiamond(const DiamondRecord& d, const PortMoment& m, StreamRule rule, bool* ok = nullptr);

// Plane-sailing distance in nautical miles with the mid-latitude departure: the distance of the
// program's DistanceAndBearing.
float planeSailingDistance(float lat1, float lon1, float lat2, float lon2);

// Reach of a diamond: a position further than this from every diamond has no stream.
constexpr float kDiamondReachNm = 30.0f;

// A diamond table prepared for repeated look-ups: positions in flat arrays, the reference port
// index of each diamond resolved once, labels made once.
class StreamLookup {
public:
    StreamLookup() = default;
    // diamonds: element 0 placeholder, 1..n the diamonds; refPortNumbers: element 0 unused.
    StreamLookup(const std::vector<DiamondRecord>& diamonds, const std::vector<int16_t>& refPortNumbers);

    int count() const { return static_cast<int>(m_lat.size()) - 1; }
    bool empty() const { return count() < 1; }

    // Index (1..n) of the nearest diamond, the first of equal distances; 0 when there is none.
    // `distance` gets its distance (9999 when none).
    int nearest(float lat, float lon, float* distance = nullptr) const;
    // The same, starting the search from a diamond that is probably nearest (the answer of the
    // previous look-up); the answer is the same as without the hint.
    int nearest(float lat, float lon, int hint, float* distance) const;

    // Reference port index j (1..) in RefPortNumbers of diamond i; 0 when it is not listed.
    int portIndex(int i) const { return m_port[static_cast<size_t>(i)]; }
    const QString& positionLabel(int i) const { return m_posLabel[static_cast<size_t>(i)]; }
    const QString& tableLabel(int i) const { return m_tableLabel[static_cast<size_t>(i)]; }
    const DiamondRecord& diamond(int i) const { return m_diamonds[static_cast<size_t>(i)]; }

private:
    std::vector<float> m_lat{0.0f}, m_lon{0.0f};
    std::vector<float> m_cosLat{1.0f}; // cosine of each diamond's latitude, for the distance bound
    // The diamonds by latitude (equal latitudes by index), so that a search walks out from the
    // latitude asked and stops where the northward distance alone is too far. Only when every
    // position is a finite number; otherwise the search takes the diamonds in index order.
    bool m_byLatitude = true;
    std::vector<int> m_latOrder;
    std::vector<float> m_orderedLat;
    std::vector<int> m_port{0};
    std::vector<QString> m_posLabel{QString()}, m_tableLabel{QString()};
    std::vector<DiamondRecord> m_diamonds{DiamondRecord{}};
};

// The full answer for a position: the nearest diamond within reach and its stream.
struct StreamAtPosition {
    enum class Kind {
        NoDiamonds,  // the table holds no diamond: the caller's values stand
        OutOfReach,  // nearest diamond beyond 30 miles: rate 0, direction 0, slot 0, "NONE"
        UnknownPort, // nearest diamond's reference port has no summary: treated as out of reach
        Stream,      // value and label are the diamond's stream
    };
    Kind kind = Kind::NoDiamonds;
    StreamValue value;
    int diamond = 0; // index in the table, 0 when none
};

// moments: one PortMoment per RefPortNumbers element (index j; element 0 unused).
// hint: the diamond of the previous answer, or 0 (it only speeds up the search).
StreamAtPosition streamAtPosition(const StreamLookup& table, const PortMoment* moments, int momentCount,
                                  float lat, float lon, int hint = 0);
// The same answer once the search is done: `diamond` and `distance` as table.nearest gave them
// (for a caller that keeps the nearest diamond of a position it asks again).
StreamAtPosition streamFromNearest(const StreamLookup& table, const PortMoment* moments, int momentCount,
                                   int diamond, float distance);

} // namespace corvane
