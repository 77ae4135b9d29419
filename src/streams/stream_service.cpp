#include "streams/stream_service.h"

#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/stream_results.h"
#include "tides/reference_ports.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

constexpr int kMinutesInTable = 1441; // 00:00 .. 24:00 (a moment of 23:59.7 counts as 24:00)
constexpr std::array<int, 5> kFingerprintSamples{100, 145, 200, 289, 350};

struct MinuteEntry {
    bool done = false;
    PortMoment moment;
    QString hwText;
    QString rangeText;
};

struct ServiceState {
    // What the per-minute moments were worked out from.
    bool haveTides = false;
    int16_t day = 0, year = 0;
    std::vector<int16_t> ports;
    std::vector<std::array<float, kFingerprintSamples.size()>> fingerprint;
    std::vector<std::vector<MinuteEntry>> minutes; // [j][T]
    std::vector<PortMoment> moments;               // the moment last prepared, like RefPortNumbers

    // What the prepared diamond table was built from.
    bool haveLookup = false;
    uint64_t generation = 0;
    const DiamondRecord* data = nullptr;
    size_t size = 0;
    std::vector<int16_t> lookupPorts;
    StreamLookup lookup;
    int lastDiamond = 0; // answer of the previous look-up, where the next search starts
};

ServiceState& state()
{
    static ServiceState s;
    return s;
}

bool tidesUnchanged(const ServiceState& s)
{
    if (!s.haveTides || s.day != RefTidesDayOfYear || s.year != RefTidesYear || s.ports != RefPortNumbers)
        return false;
    if (RefPortCurves.size() != s.fingerprint.size()
        || PortTideSummaries.size() != std::max<size_t>(RefPortNumbers.size(), 1))
        return false;
    for (size_t j = 0; j < RefPortCurves.size(); ++j) {
        for (size_t k = 0; k < kFingerprintSamples.size(); ++k) {
            if (RefPortCurves[j].Height[static_cast<size_t>(kFingerprintSamples[k])] != s.fingerprint[j][k])
                return false;
        }
    }
    return true;
}

void rememberTides(ServiceState& s)
{
    s.haveTides = true;
    s.day = RefTidesDayOfYear;
    s.year = RefTidesYear;
    s.ports = RefPortNumbers;
    s.fingerprint.assign(RefPortCurves.size(), {});
    for (size_t j = 0; j < RefPortCurves.size(); ++j)
        for (size_t k = 0; k < kFingerprintSamples.size(); ++k)
            s.fingerprint[j][k] = RefPortCurves[j].Height[static_cast<size_t>(kFingerprintSamples[k])];
    s.minutes.assign(RefPortNumbers.size(), std::vector<MinuteEntry>());
}

PortMoment momentFromSummary(size_t j)
{
    PortMoment m;
    if (j == 0 || j >= PortTideSummaries.size())
        return m;
    const PortTideSummary& p = PortTideSummaries[j];
    m.Known = p.Valid;
    m.HourSlot = p.HourSlot;
    m.SlotMinutes = p.SlotMinutes;
    m.Range = p.TideRange;
    return m;
}

void momentsFromSummaries(ServiceState& s)
{
    s.moments.resize(RefPortNumbers.size());
    for (size_t j = 0; j < s.moments.size(); ++j)
        s.moments[j] = momentFromSummary(j);
}

void assignIfDifferent(QString& to, const QString& from)
{
    if (to.constData() != from.constData() && to != from)
        to = from;
}

// Keeps the tide state as a full FillPortTideSummaries(-1, hours) would leave it, using the
// per-minute table when the curves are the ones it was made from.
void prepare(ServiceState& s, float hours, int16_t dayOfYear, int16_t year)
{
    if (dayOfYear != RefTidesDayOfYear || year != RefTidesYear)
        InitialiseTides(dayOfYear, year);

    if (!tidesUnchanged(s)) {
        FillPortTideSummaries(-1, hours);
        rememberTides(s);
        momentsFromSummaries(s);
        return;
    }
    // The turning points of a port depend on the minute of the day only (taken within 00:00 ..
    // 24:00), so the minute indexes the table.
    const int t = std::clamp(tideMomentMinutes(-1, hours), 0, kMinutesInTable - 1);
    s.moments.resize(RefPortNumbers.size());
    for (size_t j = 1; j < RefPortNumbers.size(); ++j) {
        std::vector<MinuteEntry>& row = s.minutes[j];
        if (row.empty())
            row.resize(kMinutesInTable);
        MinuteEntry& e = row[static_cast<size_t>(t)];
        PortTideSummary& summary = PortTideSummaries[j];
        if (!e.done) {
            e.done = true;
            if (summary.Valid && j < RefPortCurves.size()) {
                const TurningPointsResult r = portTurningPoints(RefPortCurves[j], t);
                e.hwText = r.hwText;
                e.rangeText = tideNumberText(r.range);
                e.moment.Known = true;
                e.moment.HourSlot = r.hourSlot;
                e.moment.SlotMinutes = r.slotMinutes;
                e.moment.Range = tideNumberFromText(e.rangeText);
            }
        }
        if (e.moment.Known) {
            assignIfDifferent(summary.HWTimeText, e.hwText);
            assignIfDifferent(summary.TideRangeText, e.rangeText);
            summary.HourSlot = e.moment.HourSlot;
            summary.SlotMinutes = e.moment.SlotMinutes;
            summary.TideRange = e.moment.Range;
        }
        s.moments[j] = e.moment;
    }
    if (!s.moments.empty())
        s.moments[0] = PortMoment{};
}

const StreamLookup& preparedLookup(ServiceState& s)
{
    if (!s.haveLookup || s.generation != diamondTableGeneration() || s.data != Diamond.data()
        || s.size != Diamond.size() || s.lookupPorts != RefPortNumbers) {
        s.lookup = StreamLookup(Diamond, RefPortNumbers);
        s.haveLookup = true;
        s.generation = diamondTableGeneration();
        s.data = Diamond.data();
        s.size = Diamond.size();
        s.lookupPorts = RefPortNumbers;
        s.lastDiamond = 0;
    }
    return s.lookup;
}

const QString& noneLabel()
{
    static const QString none = QStringLiteral("NONE");
    return none;
}

} // namespace

void ResetStreamService()
{
    state() = ServiceState{};
}

int PrepareStreamMoments(float hours, int16_t dayOfYear, int16_t year, const PortMoment** moments)
{
    ServiceState& s = state();
    prepare(s, hours, dayOfYear, year);
    if (moments)
        *moments = s.moments.data();
    return static_cast<int>(s.moments.size());
}

void CalculateStreamAtPosition(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate,
                               float& direction, int16_t& slot, QString& label)
{
    if (Diamond.size() < 2)
        return;
    ServiceState& s = state();
    prepare(s, hours, dayOfYear, year);
    const StreamLookup& table = preparedLookup(s);
    const StreamAtPosition r =
        streamAtPosition(table, s.moments.data(), static_cast<int>(s.moments.size()), lat, lon, s.lastDiamond);
    if (r.diamond > 0)
        s.lastDiamond = r.diamond;
    if (r.kind == StreamAtPosition::Kind::Stream) {
        rate = r.value.Rate;
        direction = r.value.Direction;
        slot = r.value.Slot;
        label = table.positionLabel(r.diamond);
    } else {
        rate = 0;
        direction = 0;
        slot = 0;
        label = noneLabel();
    }
}

void CalcDaysStream(const DiamondRecord& diamond, float hours, int16_t dayOfYear, int16_t year, float& rate,
                    float& direction, int16_t& slot, QString& label)
{
    ServiceState& s = state();
    prepare(s, hours, dayOfYear, year);
    const int j = refPortIndex(RefPortNumbers, diamond.RefPortNo);
    bool ok = false;
    StreamValue v;
    if (j > 0 && static_cast<size_t>(j) < s.moments.size())
        v = streamOfDiamond(diamond, s.moments[static_cast<size_t>(j)], StreamRule::DaysStream, &ok);
    if (ok) {
        rate = v.Rate;
        direction = v.Direction;
        slot = v.Slot;
        label = diamondPositionLabel(diamond);
    } else {
        rate = 0;
        direction = 0;
        slot = 0;
        label = noneLabel();
    }
}

void CalculateTidalStreams(int16_t& intNoDiamonds)
{
    const size_t n = Diamond.empty() ? 0 : Diamond.size() - 1;
    intNoDiamonds = static_cast<int16_t>(std::min<size_t>(n, 32767));
    if (n < 1)
        return;
    ServiceState& s = state();
    const StreamLookup& table = preparedLookup(s);
    std::vector<PortMoment> moments(RefPortNumbers.size());
    for (size_t j = 0; j < moments.size(); ++j)
        moments[j] = momentFromSummary(j);
    computeStreamTable(table, moments.data(), static_cast<int>(moments.size()), StreamResults);
}

} // namespace corvane
