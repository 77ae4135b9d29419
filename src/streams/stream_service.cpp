#include "streams/stream_service.h"

#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/stream_results.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "tides/reference_ports.h"

#include <algorithm>
#include <array>
#include <bit>

namespace corvane {

namespace {

constexpr std::array<int, 7> kFingerprintSamples{1, 100, 145, 200, 289, 350, 433};

constexpr int kFirstDaySample = 145; // 00:00 of the working day in a three-day curve
constexpr int kDaySamples = 145;     // samples 145 .. 289: 00:00 .. 24:00

// What a port's tide gives for every moment whose 10-minute sample is n: the high water the
// hour slot counts from and the range around the moment (both depend on the sample only), and
// the hour slot and minutes left of each of the sample's ten minutes.
struct SampleEntry {
    bool done = false;
    bool known = false;
    float range = 0; // as read back from its text
    QString hwText;
    QString rangeText;
    std::array<int16_t, 10> hourSlot{};
    std::array<int16_t, 10> slotMinutes{};
};

// The moments of one set of reference port curves (one day of one area).
struct TideState {
    RefPortCurvesMade made; // the day and the inputs the curves were made for
    std::vector<int16_t> ports;
    std::vector<std::array<float, kFingerprintSamples.size()>> fingerprint;
    std::vector<std::vector<SampleEntry>> samples; // [j][n - 145]
    // Which ports have tides (a record in Refports.hc), as the last full summary fill found.
    std::vector<char> portValid;
    bool portValidKnown = false;
    uint64_t lastUse = 0;
    // The reference port tides' generation at which these curves were last found to be the
    // current ones: while it is unchanged they still are.
    uint64_t checkedGeneration = 0;
    // What the last full summary fill for these curves left, for coming back to them after
    // other days: the summaries (their moment fields are written over from the samples) and,
    // when a port has tides, the last port's high and low waters of the day.
    std::vector<PortTideSummary> filled;
    bool filledTurningPoints = false;
    int16_t filledHighLowCount = 0;
    std::array<TurningPointValue, 16> filledValues{};
    std::array<TurningPointText, 16> filledTexts{};
};
// Curves of a few days are kept, so that look-ups that go back and forth across midnight (a
// passage that ends after it, the departure times tried one after another) find their minutes
// again.
constexpr size_t kTideStatesKept = 4;

struct ServiceState {
    std::vector<TideState> tides;
    int active = -1;      // the tide state the summaries were last brought up to date for
    uint64_t useCounter = 0;
    std::vector<PortMoment> moments; // the moment last prepared, like RefPortNumbers

    // What the prepared diamond table was built from.
    bool haveLookup = false;
    uint64_t generation = 0;
    const DiamondRecord* data = nullptr;
    size_t size = 0;
    std::vector<int16_t> lookupPorts;
    StreamLookup lookup;
    int lastDiamond = 0; // answer of the previous look-up, where the next search starts
    // The nearest diamond of the last position searched (a position asked at one time after
    // another: a chart's marked point through the day, the departure times tried from one
    // place), by the bits of its latitude and longitude.
    bool haveLastPosition = false;
    uint32_t lastLatBits = 0, lastLonBits = 0;
    int lastNearest = 0;
    float lastNearestDistance = 0;
};

ServiceState& state()
{
    static ServiceState s;
    return s;
}

// Whether a kept tide state is the one the reference port tables hold now.
bool describesCurrentTides(const TideState& t)
{
    if (!(t.made == refPortCurvesMade()) || t.ports != RefPortNumbers)
        return false;
    if (RefPortCurves.size() != t.fingerprint.size())
        return false;
    for (size_t j = 0; j < RefPortCurves.size(); ++j) {
        for (size_t k = 0; k < kFingerprintSamples.size(); ++k) {
            if (RefPortCurves[j].Height[static_cast<size_t>(kFingerprintSamples[k])] != t.fingerprint[j][k])
                return false;
        }
    }
    return true;
}

TideState stateOfCurrentTides()
{
    TideState t;
    t.made = refPortCurvesMade();
    t.ports = RefPortNumbers;
    t.fingerprint.assign(RefPortCurves.size(), {});
    for (size_t j = 0; j < RefPortCurves.size(); ++j)
        for (size_t k = 0; k < kFingerprintSamples.size(); ++k)
            t.fingerprint[j][k] = RefPortCurves[j].Height[static_cast<size_t>(kFingerprintSamples[k])];
    t.samples.assign(RefPortNumbers.size(), std::vector<SampleEntry>());
    return t;
}

// Index of the kept state for the current tides, made (in place of the least recently used
// one) when there is none.
int currentTideState(ServiceState& s)
{
    // Look-ups mostly stay on the day they were on, and the curves stay as they were.
    const uint64_t generation = refPortTidesGeneration();
    if (s.active >= 0) {
        const TideState& t = s.tides[static_cast<size_t>(s.active)];
        if (t.checkedGeneration == generation && t.made == refPortCurvesMade())
            return s.active;
    }
    for (size_t k = 0; k < s.tides.size(); ++k) {
        if (describesCurrentTides(s.tides[k])) {
            s.tides[k].checkedGeneration = generation;
            return static_cast<int>(k);
        }
    }
    if (s.tides.size() < kTideStatesKept) {
        s.tides.push_back(stateOfCurrentTides());
        s.tides.back().checkedGeneration = generation;
        return static_cast<int>(s.tides.size()) - 1;
    }
    size_t oldest = 0;
    for (size_t k = 1; k < s.tides.size(); ++k)
        if (s.tides[k].lastUse < s.tides[oldest].lastUse)
            oldest = k;
    s.tides[oldest] = stateOfCurrentTides();
    s.tides[oldest].checkedGeneration = generation;
    if (s.active == static_cast<int>(oldest))
        s.active = -1;
    return static_cast<int>(oldest);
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

// The high water and range of a port's summary for the moments of sample n: both depend on
// the sample only (the hour slot and minutes left follow from the minute), so the summaries'
// own turning-point search is run once for the sample's first minute.
void workOutSample(const RefPortCurve& curve, int n, SampleEntry& e)
{
    const int first = (n - kFirstDaySample) * 10;
    const TurningPointsResult r = portTurningPoints(curve, first, false);
    e.hwText = r.hwText;
    const int hwMinutes = e.hwText.left(2).toInt() * 60 + e.hwText.mid(3, 2).toInt();
    for (int m = 0; m < 10; ++m)
        hourSlotFor(first + m - hwMinutes, e.hourSlot[static_cast<size_t>(m)], e.slotMinutes[static_cast<size_t>(m)]);
    e.rangeText = tideNumberText(r.range);
    e.range = tideNumberFromText(e.rangeText);
    e.known = true;
}

// Neighbouring samples mostly count from the same high water and give the same range: their
// texts share one copy, so that a look-up moving on to the next sample finds the summary's text
// already the one it would give.
void shareTextsWithNeighbours(std::vector<SampleEntry>& row, size_t i)
{
    SampleEntry& e = row[i];
    for (size_t k : {i - 1, i + 1}) {
        if (k >= row.size() || !row[k].known)
            continue;
        if (row[k].hwText == e.hwText)
            e.hwText = row[k].hwText;
        if (row[k].rangeText == e.rangeText)
            e.rangeText = row[k].rangeText;
    }
}

// Texts are shared, not copied: taking the sample's text is a reference count, cheaper than
// comparing the two first.
void assignIfDifferent(QString& to, const QString& from)
{
    if (to.constData() != from.constData())
        to = from;
}

// After a full FillPortTideSummaries for the current curves: which ports have tides, and what
// the fill left.
void keepFill(TideState& tides)
{
    tides.portValid.assign(RefPortNumbers.size(), 0);
    bool any = false;
    for (size_t j = 1; j < tides.portValid.size() && j < PortTideSummaries.size(); ++j) {
        tides.portValid[j] = PortTideSummaries[j].Valid ? 1 : 0;
        any = any || PortTideSummaries[j].Valid;
    }
    tides.portValidKnown = true;
    tides.filled = PortTideSummaries;
    // The fill works out the turning points of every port with tides, the last one's stay.
    tides.filledTurningPoints = any;
    tides.filledHighLowCount = HighLowCount;
    tides.filledValues = TurningPointValues;
    tides.filledTexts = TurningPointTexts;
}

void restoreFill(const TideState& tides)
{
    PortTideSummaries = tides.filled;
    for (size_t j = 1; j < PortTideSummaries.size(); ++j)
        PortTideSummaries[j].RefName = j < RefPortNames.size() ? RefPortNames[j] : QString();
    if (tides.filledTurningPoints) {
        HighLowCount = tides.filledHighLowCount;
        TurningPointValues = tides.filledValues;
        TurningPointTexts = tides.filledTexts;
    }
}

// Keeps the tide state as a full FillPortTideSummaries(-1, hours) would leave it, using the
// per-minute table when the curves are the ones it was made from.
void prepare(ServiceState& s, float hours, int16_t dayOfYear, int16_t year)
{
    bool initialised = false;
    // Curves of another day, or made from other inputs (summer time switched since, another
    // area's ports), are made again first.
    if (!refPortTidesAreFor(dayOfYear, year)) {
        InitialiseTides(dayOfYear, year);
        initialised = true;
    }
    const int k = currentTideState(s);
    TideState& tides = s.tides[static_cast<size_t>(k)];
    tides.lastUse = ++s.useCounter;
    // After new curves the summaries' day part (high and low waters) must be filled once; so
    // too when someone has emptied the summaries since (new tides without a fill).
    bool fill = initialised || k != s.active || !tides.portValidKnown
        || PortTideSummaries.size() != std::max<size_t>(RefPortNumbers.size(), 1);
    for (size_t j = 1; !fill && j < tides.portValid.size(); ++j)
        fill = tides.portValid[j] && !PortTideSummaries[j].Valid;
    if (fill) {
        s.active = k;
        if (tides.portValidKnown) {
            // These curves were filled before: what that fill left is restored (the names as
            // the tides have them now), the moment's fields follow below.
            restoreFill(tides);
        } else {
            FillPortTideSummaries(-1, hours);
            keepFill(tides);
            momentsFromSummaries(s);
            return;
        }
    }
    // The moment is taken within 00:00 .. 24:00 of the working day, as the summaries take it.
    const int t = std::clamp(tideMomentMinutes(-1, hours), 0, 1440);
    const int n = kFirstDaySample + t / 10;
    s.moments.resize(RefPortNumbers.size());
    for (size_t j = 1; j < RefPortNumbers.size(); ++j) {
        std::vector<SampleEntry>& row = tides.samples[j];
        if (row.empty())
            row.resize(kDaySamples);
        SampleEntry& e = row[static_cast<size_t>(n - kFirstDaySample)];
        PortTideSummary& summary = PortTideSummaries[j];
        if (!e.done) {
            e.done = true;
            if (tides.portValid[j] && j < RefPortCurves.size()) {
                workOutSample(RefPortCurves[j], n, e);
                shareTextsWithNeighbours(row, static_cast<size_t>(n - kFirstDaySample));
            }
        }
        PortMoment& m = s.moments[j];
        m = PortMoment{};
        if (!e.known)
            continue;
        m.Known = true;
        m.HourSlot = e.hourSlot[static_cast<size_t>(t % 10)];
        m.SlotMinutes = e.slotMinutes[static_cast<size_t>(t % 10)];
        m.Range = e.range;
        assignIfDifferent(summary.HWTimeText, e.hwText);
        assignIfDifferent(summary.TideRangeText, e.rangeText);
        summary.HourSlot = m.HourSlot;
        summary.SlotMinutes = m.SlotMinutes;
        summary.TideRange = m.Range;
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
        s.haveLastPosition = false;
    }
    return s.lookup;
}

// The nearest diamond of a position and its distance, as StreamLookup::nearest gives them.
int nearestDiamond(ServiceState& s, const StreamLookup& table, float lat, float lon, float& distance)
{
    const uint32_t latBits = std::bit_cast<uint32_t>(lat);
    const uint32_t lonBits = std::bit_cast<uint32_t>(lon);
    if (!s.haveLastPosition || latBits != s.lastLatBits || lonBits != s.lastLonBits) {
        s.lastNearest = table.nearest(lat, lon, s.lastDiamond, &s.lastNearestDistance);
        s.lastLatBits = latBits;
        s.lastLonBits = lonBits;
        s.haveLastPosition = true;
    }
    distance = s.lastNearestDistance;
    return s.lastNearest;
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
    FollowAreaDiamondFile();
    ServiceState& s = state();
    prepare(s, hours, dayOfYear, year);
    if (moments)
        *moments = s.moments.data();
    return static_cast<int>(s.moments.size());
}

bool CalculateStreamAtPosition(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate,
                               float& direction, int16_t& slot, QString& label)
{
    FollowAreaDiamondFile();
    if (Diamond.size() < 2)
        return false;
    ServiceState& s = state();
    prepare(s, hours, dayOfYear, year);
    const StreamLookup& table = preparedLookup(s);
    float distance = 0;
    const int nearest = nearestDiamond(s, table, lat, lon, distance);
    const StreamAtPosition r =
        streamFromNearest(table, s.moments.data(), static_cast<int>(s.moments.size()), nearest, distance);
    if (r.diamond > 0)
        s.lastDiamond = r.diamond;
    if (r.kind == StreamAtPosition::Kind::Stream) {
        rate = r.value.Rate;
        direction = r.value.Direction;
        slot = r.value.Slot;
        label = table.positionLabel(r.diamond);
        return true;
    }
    rate = 0;
    direction = 0;
    slot = 0;
    label = noneLabel();
    return false;
}

bool CalcDaysStream(const DiamondRecord& diamond, float hours, int16_t dayOfYear, int16_t year, float& rate,
                    float& direction, int16_t& slot, QString& label)
{
    FollowAreaDiamondFile();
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
        return true;
    }
    rate = 0;
    direction = 0;
    slot = 0;
    label = noneLabel();
    return false;
}

int NearestDiamond(float lat, float lon)
{
    FollowAreaDiamondFile();
    if (Diamond.size() < 2)
        return 0;
    ServiceState& s = state();
    float distance = 0;
    return nearestDiamond(s, preparedLookup(s), lat, lon, distance);
}

void CalculateTidalStreams(int16_t& intNoDiamonds)
{
    FollowAreaDiamondFile();
    const size_t n = Diamond.empty() ? 0 : Diamond.size() - 1;
    intNoDiamonds = static_cast<int16_t>(std::min<size_t>(n, 32767));
    if (n < 1)
        return;
    ServiceState& s = state();
    // The summaries the arrows are worked from were filled from the tides as they were then:
    // tides made from inputs no longer in force (the reference ports' file changed by another
    // program since) are made again for their day, and the summaries filled at the working time,
    // before they are read.
    const RefPortCurvesMade made = refPortCurvesMade();
    if (made.inputs != 0 && made.inputs != refTideInputsKey())
        prepare(s, ProgramHours, made.day, made.year);
    const StreamLookup& table = preparedLookup(s);
    std::vector<PortMoment> moments(RefPortNumbers.size());
    for (size_t j = 0; j < moments.size(); ++j)
        moments[j] = momentFromSummary(j);
    computeStreamTable(table, moments.data(), static_cast<int>(moments.size()), StreamResults);
}

} // namespace corvane
