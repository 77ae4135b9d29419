#pragma once
// Tidal streams made up for the tests: none at all, one uniform stream everywhere, one that
// runs only while a clock window is open, one that turns steadily with time. Each one counts its
// look-ups and remembers the last tide restore it was asked for.

#include "passage/passage_streams.h"

#include <QString>

#include <cmath>
#include <functional>
#include <vector>

namespace corvane::test {

class FakeStreams : public PassageStreams {
public:
    // rate (knots) and direction (degrees true, the way the stream runs) at a place and time.
    using Field = std::function<void(float lat, float lon, float hours, int16_t day, int16_t year, float& rate,
                                     float& direction)>;
    explicit FakeStreams(Field field, QString label = QStringLiteral("1, 1")) : m_field(std::move(field)), m_label(std::move(label)) {}

    bool streamAt(float lat, float lon, float hours, int16_t day, int16_t year, float& rate, float& direction,
                  QString* label) override
    {
        ++lookups;
        lastDayAsked = day;
        m_field(lat, lon, hours, day, year, rate, direction);
        if (label)
            *label = m_label;
        return true;
    }
    void restoreTides(float hours, int16_t day, int16_t year) override
    {
        ++restores;
        restoredHours = hours;
        restoredDay = day;
        restoredYear = year;
    }
    void restoreWorkingDate() override { ++workingDateRestores; }
    std::vector<ReferencePortTides> referencePortTides() override { return ports; }

    long lookups = 0;
    int restores = 0;
    float restoredHours = -1;
    int16_t restoredDay = 0, restoredYear = 0, lastDayAsked = 0;
    int workingDateRestores = 0;
    std::vector<ReferencePortTides> ports;

private:
    Field m_field;
    QString m_label;
};

// No stream anywhere.
inline FakeStreams::Field noStream()
{
    return [](float, float, float, int16_t, int16_t, float& rate, float& direction) { rate = 0, direction = 0; };
}

// The same stream everywhere, always.
inline FakeStreams::Field uniformStream(float rate, float direction)
{
    return [rate, direction](float, float, float, int16_t, int16_t, float& r, float& d) { r = rate, d = direction; };
}

// A stream that sets `direction` at `rate` and turns through 360 degrees every `period` hours
// of the day (a rotary stream, as offshore).
inline FakeStreams::Field turningStream(float rate, float direction, float period)
{
    return [=](float, float, float hours, int16_t, int16_t, float& r, float& d) {
        r = rate;
        d = std::fmod(direction + hours / period * 360.0f, 360.0f);
    };
}

} // namespace corvane::test
