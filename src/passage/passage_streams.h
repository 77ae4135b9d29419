#pragma once
// What the passage calculation asks of the tidal streams: the stream at a place and time, and
// the reference ports' tides put back for the start of a leg once it has been sailed. The
// program's answer is ProgramPassageStreams (over the streams service); tests give fakes
// (no stream, a uniform stream, a stream across the leg, one that turns with time ...).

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
    // After a leg: the reference ports' tides and summaries for the leg's start again.
    virtual void restoreTides(float hours, int16_t dayOfYear, int16_t year) { (void)hours, (void)dayOfYear, (void)year; }
    // After a route calculation or a departure sweep: the tides of the working date again, with
    // the summaries at the working time (TidesAtWorkingTime).
    virtual void restoreWorkingDate() {}
    // The reference ports of the area with their high and low waters, as they stand now.
    virtual std::vector<ReferencePortTides> referencePortTides() { return {}; }
};

// The settings a calculation reads (from Config).
struct PassageSettings {
    float CalcInterval = 5;       // minutes a step
    float ErrorCircle = 1;        // nautical miles within which a leg's end counts as reached
    float MagneticVariation = -2; // degrees, west negative
};

} // namespace corvane
