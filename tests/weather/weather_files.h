#pragma once
// The weather tests' recorded files (tests/data/weather).

#include "support/test_support.h"

#include <QLatin1String>
#include <QString>

namespace corvane::test {

inline QString weatherFixture(const char* name)
{
    return testDataFolder() + QStringLiteral("/weather/") + QLatin1String(name);
}

} // namespace corvane::test
