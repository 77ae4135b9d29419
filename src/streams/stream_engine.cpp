#include "streams/stream_engine.h"

#include "foundation/plane_sailing.h"
#include "platform/number_text.h"
#include "streams/diamond_file.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
constexpr float kBestStart = 9999.0f;
} // namespace

StreamValue streamOfDiamond(const DiamondRecord& d, const PortMoment& m, StreamRule rule, bool* ok)
{
    StreamValue v;
    if (!m.Known || m.HourSlot < -6 || m.HourSlot > 6 || m.SlotMinutes < 0 || m.SlotMinutes > 60) {
        if (ok)
            *ok = false;
        return v;
    }
    if (ok)
        *ok = true;

    const int s = m.HourSlot + 7;     // 1..13
    const int t = s + 1 > 13 ? 1 : s + 1; // six hours after HW is followed by six hours before the next
    const float dirS = d.Dir[s], sprS = d.SpRate[s], npS = d.NpRate[s];
    const float dirT = d.Dir[t], sprT = d.SpRate[t], npT = d.NpRate[t];
    const bool emptyS = isEmptySlot(d, s);
    const bool emptyT = isEmptySlot(d, t);
    // Two empty slots side by side are slack water, unless the diamond has no rates at all.
    if (emptyS && emptyT && holdsNoStream(d)) {
        if (ok)
            *ok = false;
        return v;
    }

    float range = m.Range;
    if (range < d.Nprange)
        range = d.Nprange;
    else if (range > d.Sprange)
        range = d.Sprange;

    // Spring factor: 0 at neaps, 1 at springs. Equal ranges give no scale: use the spring rates.
    const double span = static_cast<double>(d.Sprange) - d.Nprange;
    const double k = span == 0.0 ? 1.0 : (static_cast<double>(range) - d.Nprange) / span;

    double rS = npS + k * (static_cast<double>(sprS) - npS);
    if (rule == StreamRule::ChartTable)
        rS = numtext::roundHalfEven(rS * 100.0) / 100.0;
    const float rT = static_cast<float>(npT + k * (static_cast<double>(sprT) - npT));
    const double minutesLeft = m.SlotMinutes;
    // From rS with the whole hour left to rT with none left.
    const float rate = static_cast<float>(rS - (60.0 - minutesLeft) * (rS - rT) / 60.0);

    float dir = m.SlotMinutes < 30 ? dirT : dirS;
    if (rule != StreamRule::DaysStream) {
        if (emptyT)
            dir = dirS;
        if (emptyS)
            dir = dirT;
    }

    if (!std::isfinite(rate) || !std::isfinite(dir)) {
        // A damaged record (not a number in a rate, direction or range) gives no stream.
        if (ok)
            *ok = false;
        return StreamValue{};
    }
    v.Slot = static_cast<int16_t>(s - 7);
    if (rule == StreamRule::ChartTable) {
        v.Direction = static_cast<float>(numtext::roundHalfAway(dir, 0));
        v.Rate = static_cast<float>(numtext::roundHalfAway(rate, 1));
    } else {
        v.Direction = dir;
        v.Rate = rate;
    }
    return v;
}

float planeSailingDistance(float lat1, float lon1, float lat2, float lon2)
{
    return PlaneSailingDistance(lat1, lon1, lat2, lon2);
}

StreamLookup::StreamLookup(const std::vector<DiamondRecord>& diamonds, const std::vector<int16_t>& refPortNumbers)
{
    const size_t n = diamonds.empty() ? 0 : diamonds.size() - 1;
    m_lat.reserve(n + 1);
    m_lon.reserve(n + 1);
    m_cosLat.reserve(n + 1);
    m_port.reserve(n + 1);
    m_posLabel.reserve(n + 1);
    m_tableLabel.reserve(n + 1);
    m_diamonds.reserve(n + 1);
    for (size_t i = 1; i <= n; ++i) {
        const DiamondRecord& d = diamonds[i];
        m_lat.push_back(d.Lat);
        m_lon.push_back(d.Lon);
        m_cosLat.push_back(static_cast<float>(std::cos(DegreesToRadians(d.Lat))));
        m_port.push_back(refPortIndex(refPortNumbers, d.RefPortNo));
        m_posLabel.push_back(diamondPositionLabel(d));
        m_tableLabel.push_back(diamondTableLabel(d));
        m_diamonds.push_back(d);
        m_byLatitude = m_byLatitude && std::isfinite(d.Lat) && std::isfinite(d.Lon);
    }
    if (m_byLatitude) {
        m_latOrder.resize(n);
        for (size_t k = 0; k < n; ++k)
            m_latOrder[k] = static_cast<int>(k + 1);
        std::sort(m_latOrder.begin(), m_latOrder.end(), [this](int a, int b) {
            return m_lat[static_cast<size_t>(a)] < m_lat[static_cast<size_t>(b)]
                || (m_lat[static_cast<size_t>(a)] == m_lat[static_cast<size_t>(b)] && a < b);
        });
        m_orderedLat.reserve(n);
        for (int i : m_latOrder)
            m_orderedLat.push_back(m_lat[static_cast<size_t>(i)]);
    }
}

namespace {

// The northward part of the distance from (lat) to a diamond at latDiamond, as the plane-sailing
// distance works it out; that distance is never less than it.
inline float northwardPart(float lat, float latDiamond)
{
    return std::fabs(latDiamond == lat ? 0.0f : static_cast<float>((static_cast<double>(latDiamond) - lat) * 60.0));
}

// The difference of longitude the plane-sailing distance uses (the short way round), degrees.
inline double longitudeApart(float lon, float lonDiamond)
{
    const double d = std::fabs(static_cast<double>(lonDiamond) - lon);
    return d <= 180.0 ? d : std::fabs(ShortLongitudeDifference(static_cast<double>(lonDiamond) - lon));
}

inline bool isLatitude(float v) { return v >= -90.0f && v <= 90.0f; }

// A search for the first diamond of the smallest distance (the smallest index among equal
// distances): the answer is the same whatever order the diamonds are looked at in. Distances
// are worked out in full only for diamonds that a cheap lower bound cannot rule out:
//  - the distance is never less than its northward part;
//  - the departure uses the cosine of the mid-latitude, which lies within half the difference
//    of latitude of the diamond's own, and a cosine changes no faster than the angle:
//    cos(mid) >= cos(diamond's latitude) - |difference of latitude| (a millionth less for the
//    rounding of both), so the eastward part is at least |dLon| x 60 x that.
// The bound is shrunk a little (a hundred thousandth) so that rounding never rules out a diamond
// whose distance in single precision would win or tie.
struct NearestSearch {
    float lat, lon;
    const float* lats;
    const float* lons;
    const float* cosLats;
    float best = kBestStart;
    int bestIndex = 0;

    void take(int i)
    {
        const float dist = planeSailingDistance(lat, lon, lats[i], lons[i]);
        if (dist < best || (dist == best && i < bestIndex)) {
            best = dist;
            bestIndex = i;
        }
    }
    // Diamond i looked at; false when its northward part alone puts it too far to win.
    bool visit(int i)
    {
        const float dN = northwardPart(lat, lats[i]);
        if (dN > best)
            return false;
        double factor = 0.0;
        if (isLatitude(lat) && isLatitude(lats[i]))
            factor = std::max(0.0, static_cast<double>(cosLats[i]) - std::fabs(static_cast<double>(lats[i]) - lat) * (Pi / 180.0) - 1e-6);
        const double east = longitudeApart(lon, lons[i]) * 60.0 * factor;
        // (a bound that is not a number rules nothing out)
        if (!((east * east + static_cast<double>(dN) * dN) * (1.0 - 2e-5) > static_cast<double>(best) * best))
            take(i);
        return true;
    }
};

} // namespace

int StreamLookup::nearest(float lat, float lon, float* distance) const
{
    return nearest(lat, lon, 0, distance);
}

int StreamLookup::nearest(float lat, float lon, int hint, float* distance) const
{
    NearestSearch search{lat, lon, m_lat.data(), m_lon.data(), m_cosLat.data()};
    const int n = count();
    if (hint >= 1 && hint <= n)
        search.take(hint);
    if (m_byLatitude && std::isfinite(lat) && std::isfinite(lon)) {
        // Out from the latitude asked both ways: the northward part only grows, so past the
        // first diamond it puts too far, all are too far.
        const int* order = m_latOrder.data();
        const float* ordered = m_orderedLat.data();
        const int first = static_cast<int>(std::lower_bound(ordered, ordered + n, lat) - ordered);
        for (int k = first; k < n && (order[k] == hint || search.visit(order[k])); ++k) {
        }
        for (int k = first - 1; k >= 0 && (order[k] == hint || search.visit(order[k])); --k) {
        }
    } else {
        // Positions that are not finite numbers, in index order (no diamond is within 9999 miles
        // of such a position, but two infinite longitudes are no degrees apart).
        for (int i = 1; i <= n; ++i)
            if (i != hint)
                search.visit(i);
    }
    if (distance)
        *distance = search.best;
    return search.bestIndex;
}

StreamAtPosition streamAtPosition(const StreamLookup& table, const PortMoment* moments, int momentCount,
                                  float lat, float lon, int hint)
{
    if (table.empty())
        return StreamAtPosition{};
    float best = kBestStart;
    const int i = table.nearest(lat, lon, hint, &best);
    return streamFromNearest(table, moments, momentCount, i, best);
}

StreamAtPosition streamFromNearest(const StreamLookup& table, const PortMoment* moments, int momentCount,
                                   int i, float best)
{
    StreamAtPosition r;
    if (table.empty())
        return r;
    if (i == 0 || best > kDiamondReachNm) {
        r.kind = StreamAtPosition::Kind::OutOfReach;
        return r;
    }
    r.diamond = i;
    const int j = table.portIndex(i);
    if (j <= 0 || j >= momentCount || !moments[j].Known) {
        r.kind = StreamAtPosition::Kind::UnknownPort;
        return r;
    }
    bool ok = false;
    r.value = streamOfDiamond(table.diamond(i), moments[j], StreamRule::AtPosition, &ok);
    r.kind = ok ? StreamAtPosition::Kind::Stream : StreamAtPosition::Kind::UnknownPort;
    return r;
}

} // namespace corvane
