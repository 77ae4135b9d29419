#pragma once
// What the passage calculation asks of the tidal streams: the stream at a place and time, and
// the reference ports' tides put back for the start of a leg once it has been sailed. The
// program's answer is ProgramPassageStreams (over the streams service); tests give fakes
// (no stream, a uniform stream, a stream across the leg, one that turns with time ...).

#include "foundation/config.h"
#include "passage/passage_types.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace corvane {

// One reference port's tides as the result text lists them.
struct ReferencePortTides {
    QString name;
    std::vector<QString> eventLines; // "time<TAB>height" per high or low water
};

class PassageStreams {
public:
    virtual ~PassageStreams() = default;
    // The stream at a position and moment. False: no stream there (rate and direction 0), no
    // diamond within reach; the label is then "NONE" beyond reach of any diamond, or empty when
    // no diamonds are loaded. `label` may be null when the caller does not keep labels.
    virtual bool streamAt(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate,
                          float& direction, QString* label) = 0;
    // Where a calculation begins (a route, a departure sweep, a course over ground, a single
    // leg): the files the streams are read from are looked at as they stand on the disk, once, so
    // a file another program changed since is read again before the first look-up. streamAt
    // itself asks the disk nothing. Streams read from no file have nothing to look at.
    virtual void lookAtFiles() {}
    // The streams are asked at all. False for a calculation sailed in still water because the
    // tidal streams are not in use: its steps have no stream because none was asked for, not for
    // want of a diamond.
    virtual bool inUse() const { return true; }
    // After a leg: the reference ports' tides and summaries for the leg's start again.
    virtual void restoreTides(float hours, int16_t dayOfYear, int16_t year) { (void)hours, (void)dayOfYear, (void)year; }
    // After a route calculation or a departure sweep: the tides of the working date again, with
    // the summaries at the working time (TidesAtWorkingTime).
    virtual void restoreWorkingDate() {}
    // The reference ports of the area with their high and low waters, as they stand now.
    virtual std::vector<ReferencePortTides> referencePortTides() { return {}; }
};

// The settings a calculation reads (from Config). Held results carry the settings they were
// worked out with (PassageService::MarkCalculationRunning), so a change of any of them makes them
// no result.
struct PassageSettings {
    float CalcInterval = 5;       // minutes a step
    float ErrorCircle = 1;        // nautical miles within which a leg's end counts as reached
    float MagneticVariation = -2; // degrees, west negative
    // "Use Tidal Streams in Calculations": false sails every calculation in still water.
    bool UseTidalStreams = true;

    bool operator==(const PassageSettings&) const = default;
};

// The settings of a calculation as the settings record holds them: every calculation takes
// them from here, so none misses one.
inline PassageSettings PassageSettingsOf(const ConfigRecord& config)
{
    return PassageSettings{config.CalcInterval, config.ErrorCircle, config.MagneticVariation,
                           config.StreamDataAvailable == -1};
}

// What the results of a calculation made in still water say of it (its summary's first line),
// and what stands in each step's stream cell of its tidal data.
inline QString StreamsNotUsedText()
{
    return QStringLiteral("Tidal streams not used in this calculation: still water throughout.");
}
inline QString StreamNotUsedCell() { return QStringLiteral("not used"); }

// What stands in the stream cell of a step that no diamond within reach gave a stream (the
// stream is not available: never shown as a slack 0.0@000).
inline QString NoDiamondCell() { return QStringLiteral("no diamond"); }
// How that text begins (a list tells it from its rows by this).
inline QString NoDiamondStepsOpening() { return QStringLiteral("No tidal diamond within reach for "); }
// What the results of a calculation say when `without` of its `steps` had no diamond within
// reach; `departures` above 0: the steps are those of that many departures of a sweep.
inline QString NoDiamondStepsText(int without, int steps, int departures = 0)
{
    const QString of = departures > 0 ? QStringLiteral("%1 of the %2 steps of the %3 departures")
                                            .arg(without)
                                            .arg(steps)
                                            .arg(departures)
                                      : QStringLiteral("%1 of %2 steps").arg(without).arg(steps);
    return NoDiamondStepsOpening() + of + QStringLiteral(": no stream was used for those steps, taken as still water.");
}
// How many of the steps 1 to last - 1 of a computed track's streams (element 0 is the start)
// had no diamond within reach.
inline int NoDiamondStepCount(const std::vector<StepStreamInfo>& streams, size_t last)
{
    int n = 0;
    for (size_t i = 1; i < std::min(last, streams.size()); ++i)
        n += streams[i].NoDiamond ? 1 : 0;
    return n;
}

// The streams a calculation sails through, as its settings say: the streams' own answer while
// the tidal streams are in use, still water everywhere otherwise (no stream, no diamond label).
// The tides are put back as the streams put them back either way. Every stream look-up of a
// calculation goes through one of these.
class CalculationStreams final : public PassageStreams {
public:
    CalculationStreams(PassageStreams& streams, const PassageSettings& settings)
        : m_streams(streams), m_use(settings.UseTidalStreams)
    {
    }
    bool streamAt(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate, float& direction,
                  QString* label) override
    {
        if (m_use)
            return m_streams.streamAt(lat, lon, hours, dayOfYear, year, rate, direction, label);
        rate = 0;
        direction = 0;
        if (label)
            label->clear();
        return false;
    }
    void lookAtFiles() override { m_streams.lookAtFiles(); }
    bool inUse() const override { return m_use && m_streams.inUse(); }
    void restoreTides(float hours, int16_t dayOfYear, int16_t year) override
    {
        m_streams.restoreTides(hours, dayOfYear, year);
    }
    void restoreWorkingDate() override { m_streams.restoreWorkingDate(); }
    std::vector<ReferencePortTides> referencePortTides() override { return m_streams.referencePortTides(); }

private:
    PassageStreams& m_streams;
    bool m_use;
};

} // namespace corvane
