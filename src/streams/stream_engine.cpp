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
    }
}

int StreamLookup::nearest(float lat, float lon, float* distance) const
{
    return nearest(lat, lon, 0, distance);
}

int StreamLookup::nearest(float lat, float lon, int hint, float* distance) const
{
    // The answer is the first diamond of the smallest distance. Distances are only worked out
    // in full for diamonds that a cheap lower bound cannot rule out:
    //  - the distance is never less than its northward part |dN|;
    //  - the departure uses the cosine of the mid-latitude, which is never below the smaller
    //    cosine of the two latitudes, so |dL| x 60 x min(cos) bounds the eastward part.
    // The bound is shrunk by a small margin so that rounding can never rule out a diamond
    // whose distance in single precision would win or tie.
    float best = kBestStart;
    int bestIndex = 0;
    const float* lats = m_lat.data();
    const float* lons = m_lon.data();
    const float* cosLats = m_cosLat.data();
    const int n = count();
    const float cosHere = static_cast<float>(std::cos(DegreesToRadians(lat)));
    auto inRange = [](float v) { return v >= -90.0f && v <= 90.0f; };
    auto consider = [&](int i) {
        const float dN =
            std::fabs(lats[i] == lat ? 0.0f : static_cast<float>((static_cast<double>(lats[i]) - lat) * 60.0));
        if (dN > best)
            return;
        const double dL = std::fabs(static_cast<double>(lons[i]) - lon) * 60.0;
        const double eastBound = dL * (inRange(lats[i]) && inRange(lat) ? std::max(0.0f, std::min(cosHere, cosLats[i])) : 0.0f);
        const double bound = std::sqrt(eastBound * eastBound + static_cast<double>(dN) * dN) * (1.0 - 1e-5);
        if (bound > best)
            return;
        const float dist = planeSailingDistance(lat, lon, lats[i], lons[i]);
        if (dist < best || (dist == best && i < bestIndex)) {
            best = dist;
            bestIndex = i;
        }
    };
    if (hint >= 1 && hint <= n)
        consider(hint);
    for (int i = 1; i <= n; ++i)
        if (i != hint)
            consider(i);
    if (distance)
        *distance = best;
    return bestIndex;
}

StreamAtPosition streamAtPosition(const StreamLookup& table, const PortMoment* moments, int momentCount,
                                  float lat, float lon, int hint)
{
    StreamAtPosition r;
    if (table.empty())
        return r;
    float best = kBestStart;
    const int i = table.nearest(lat, lon, hint, &best);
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
