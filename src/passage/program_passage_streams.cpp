#include "passage/program_passage_streams.h"

#include "foundation/program_clock.h"

#include "streams/diamonds.h"
#include "streams/stream_engine.h"
#include "streams/stream_service.h"
#include "tides/reference_ports.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr int kMinutesOfDay = 1441;  // 00:00 to 24:00
constexpr size_t kDaysKept = 8;

const QString& noneLabel()
{
    static const QString none = QStringLiteral("NONE");
    return none;
}

} // namespace

// The tide moments of the days asked for and the diamond table they go with.
struct ProgramPassageStreams::Cache {
    struct Day {
        int16_t day = 0, year = 0;
        std::vector<PortMoment> moments; // minute m: entries m * ports .. m * ports + ports - 1
        std::vector<char> known;         // the minute was filled
        uint64_t lastUse = 0;
    };
    // What the kept days were made from: the diamond table and the inputs of the reference
    // ports' tides (clock, ports, constants; refTideInputsKey). A change of either empties them.
    bool built = false;
    uint64_t generation = 0;
    const DiamondRecord* data = nullptr;
    size_t size = 0;
    uint64_t tideInputs = 0;
    StreamLookup lookup;
    int lastDiamond = 0;
    std::vector<Day> days;
    uint64_t useCounter = 0;
    int portCount = 0;

    void validate()
    {
        const uint64_t tidesNow = refTideInputsKey();
        if (built && generation == diamondTableGeneration() && data == Diamond.data() && size == Diamond.size()
            && tideInputs == tidesNow)
            return;
        lookup = StreamLookup(Diamond, RefPortNumbers);
        generation = diamondTableGeneration();
        data = Diamond.data();
        size = Diamond.size();
        tideInputs = tidesNow;
        portCount = int(RefPortNumbers.size());
        lastDiamond = 0;
        days.clear();
        built = true;
    }

    // The day's table, made empty on first use.
    Day& dayOf(int16_t day, int16_t year)
    {
        for (Day& d : days)
            if (d.day == day && d.year == year) {
                d.lastUse = ++useCounter;
                return d;
            }
        if (days.size() >= kDaysKept) {
            auto oldest = std::min_element(days.begin(), days.end(),
                                           [](const Day& a, const Day& b) { return a.lastUse < b.lastUse; });
            days.erase(oldest);
        }
        Day d;
        d.day = day;
        d.year = year;
        d.lastUse = ++useCounter;
        d.moments.assign(size_t(kMinutesOfDay) * size_t(portCount), PortMoment{});
        d.known.assign(kMinutesOfDay, 0);
        days.push_back(std::move(d));
        return days.back();
    }

    // The minutes of the hour holding `minute`, worked out by the streams service (which brings
    // the reference ports' tides to the day when they are for another, and reads its own
    // per-sample table for the rest). A whole hour at a time keeps a passage that runs to and
    // fro across midnight from bringing the tides back and forth at every new minute.
    void fillHour(Day& d, int minute)
    {
        const int first = minute / 60 * 60;
        const int last = std::min(first + 59, kMinutesOfDay - 1);
        for (int m = first; m <= last; ++m) {
            if (d.known[size_t(m)])
                continue;
            const float hours = static_cast<float>(double(m) / 60.0);
            if (std::clamp(tideMomentMinutes(-1, hours), 0, kMinutesOfDay - 1) != m)
                continue;
            const PortMoment* moments = nullptr;
            const int n = PrepareStreamMoments(hours, d.day, d.year, &moments);
            if (n != portCount)
                continue;
            std::copy(moments, moments + n, d.moments.begin() + ptrdiff_t(m) * n);
            d.known[size_t(m)] = 1;
        }
    }
};

ProgramPassageStreams::ProgramPassageStreams(bool cacheMoments)
    : m_cache(cacheMoments ? std::make_unique<Cache>() : nullptr)
{
}

ProgramPassageStreams::~ProgramPassageStreams() = default;

bool ProgramPassageStreams::streamAt(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate,
                                     float& direction, QString* label)
{
    rate = 0;
    direction = 0;
    FollowAreaDiamondFile();
    if (Diamond.size() < 2) {
        // No diamonds loaded: no stream and no label.
        if (label)
            label->clear();
        return false;
    }
    if (m_cache) {
        Cache& c = *m_cache;
        c.validate();
        const int minute = std::clamp(tideMomentMinutes(-1, hours), 0, kMinutesOfDay - 1);
        Cache::Day& day = c.dayOf(dayOfYear, year);
        if (!day.known[size_t(minute)])
            c.fillHour(day, minute);
        if (day.known[size_t(minute)]) {
            const PortMoment* moments = day.moments.data() + ptrdiff_t(minute) * c.portCount;
            const StreamAtPosition r = streamAtPosition(c.lookup, moments, c.portCount, lat, lon, c.lastDiamond);
            if (r.diamond > 0)
                c.lastDiamond = r.diamond;
            if (r.kind == StreamAtPosition::Kind::Stream) {
                rate = r.value.Rate;
                direction = r.value.Direction;
                if (label)
                    *label = c.lookup.positionLabel(r.diamond);
                return true;
            }
            if (label)
                *label = noneLabel();
            return false;
        }
    }
    int16_t slot = 0;
    QString text;
    const bool found = CalculateStreamAtPosition(lat, lon, hours, dayOfYear, year, rate, direction, slot, text);
    if (!found) {
        rate = 0;
        direction = 0;
    }
    if (label)
        *label = text;
    return found;
}

void ProgramPassageStreams::lookAtFiles()
{
    LookAtStreamFiles();
}

void ProgramPassageStreams::restoreTides(float hours, int16_t dayOfYear, int16_t year)
{
    if (!refPortTidesAreFor(dayOfYear, year))
        InitialiseTides(dayOfYear, year);
    FillPortTideSummaries(-1, hours);
}

void ProgramPassageStreams::restoreWorkingDate()
{
    // The last leg left the summaries at its own moment, on the working day or another one.
    TidesAtWorkingTime();
}

std::vector<ReferencePortTides> ProgramPassageStreams::referencePortTides()
{
    std::vector<ReferencePortTides> out;
    for (size_t j = 1; j < PortTideSummaries.size(); ++j) {
        const PortTideSummary& p = PortTideSummaries[j];
        ReferencePortTides port;
        port.name = p.RefName;
        for (int e = 1; e <= p.EventCount && e < 16; ++e)
            port.eventLines.push_back(p.EventTexts[1][size_t(e)] + QLatin1Char('\t') + p.EventTexts[2][size_t(e)]);
        out.push_back(port);
    }
    return out;
}

} // namespace corvane
