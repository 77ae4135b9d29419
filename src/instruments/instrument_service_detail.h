#pragma once
// What the instrument service's two source files share (instrument_service.cpp: the sentence
// road, the timer and the links; instrument_log_replay.cpp: the log, its comments, recording and
// replay). Not part of the service's interface.

#include <QString>
#include <cstdint>

namespace corvane::instruments::detail {

// The title of the instruments' messages.
inline const QString kTitle = QStringLiteral("Corvane");

// Hour, minute and second (rounded, halves to even) of a time text hhmmss[.ss]; false when the
// text does not read as a time.
bool timeParts(const QString& time, int16_t& h, int16_t& m, int16_t& s);

} // namespace corvane::instruments::detail
