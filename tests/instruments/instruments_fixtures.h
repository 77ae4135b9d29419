#pragma once
// Helpers shared by the instruments tests.
#include "foundation/nmea_checksum.h"

#include <QString>

namespace corvane::instruments::test {

// "$" + body + "*" + its checksum.
inline QString sentence(const char* body)
{
    const QString b = QString::fromLatin1(body);
    return QLatin1Char('$') + b + QLatin1Char('*') + corvane::NMEAChecksum(b);
}
inline QString aisSentence(const char* body)
{
    const QString b = QString::fromLatin1(body);
    return QLatin1Char('!') + b + QLatin1Char('*') + corvane::NMEAChecksum(b);
}

} // namespace corvane::instruments::test
