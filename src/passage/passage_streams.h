#pragma once
// What the passage calculation asks of the tidal streams: the stream at a place and time, and
// the reference ports' tides put back for the start of a leg once it has been sailed. The
// program's answer is ProgramPassageStreams (over the streams service); tests give fakes
// (no stream, a uniform stream, a stream across the leg, one that turns with time ...).

#include "foundation/config.h"

#include <QString>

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
    // The stream at a position and moment. False: no stream there (rate and direction 0); the
    // label is then "NONE" beyond reach of any diamond, or empty when no diamonds are loaded.
    // `label` may be null when the caller does not keep labels.
    virtual bool streamAt(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate,
                          float& direction, QString* label) = 0;
    // Where a calculation begins (a route, a departure sweep, a course over ground, a single
    // leg): the files the streams are read from are looked at as they stand on the disk, once, so
    // a file another program changed since is read again before the first look-up. streamAt
    // itself asks the disk nothing. Streams read from no file have nothing to look at.
    virtual void lookAtFiles() {}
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
