// Tidal diamond files (".l25"): the checked area read, the message that reports it, and the
// reference port numbers the loaded diamonds name.

#include "streams/diamond_file.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const corvane::DiamondTableLoad load = corvane::parseDiamondTable(bytes, QStringLiteral("Area.l25"));
    (void)load.problems.text(QStringLiteral("LoadDiamonds"));
    for (size_t i = 1; i < load.diamonds.size(); ++i) {
        const corvane::DiamondRecord& d = load.diamonds[i];
        // Only sound diamonds within the loaded band are kept.
        if (!corvane::diamondRecordFaults(d).isEmpty() || !corvane::inLoadedLatitudeBand(d.Lat))
            std::abort();
        (void)corvane::diamondTableLabel(d);
    }
    const std::vector<int16_t> ports = corvane::refPortNumbersOf(load.diamonds);
    for (size_t i = 1; i < load.diamonds.size(); ++i)
        if (corvane::refPortIndex(ports, load.diamonds[i].RefPortNo) == 0)
            std::abort();
    return 0;
}
