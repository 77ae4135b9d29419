// Tidal diamond files (".l25"): the one reader every path goes through (the area, the second file
// of F8, the diamond editor, the merge), the message that reports what it refused, the area's
// table built on it and the reference port numbers the loaded diamonds name.

#include "streams/diamond_file.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const corvane::DiamondFileRead read = corvane::parseDiamondFile(bytes, QStringLiteral("Area.l25"));
    (void)read.problems.text(QStringLiteral("LoadSlDiamonds"));
    // Every whole record is either given, sound and in file order, or refused and named.
    if (static_cast<qint64>(read.records.size() + read.problems.records.size()) != read.wholeRecords)
        std::abort();
    int32_t last = 0;
    for (const corvane::DiamondRecord& d : read.records) {
        if (d.RecordNo <= last || d.RecordNo > read.wholeRecords || !corvane::diamondRecordFaults(d).isEmpty()
            || read.problems.recordIsBad(d.RecordNo))
            std::abort();
        last = d.RecordNo;
    }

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
