// Port files of a sea area (".hc"): the checked read, the chart's port list built from it, the
// message that reports it, and each sound record packed back to its own bytes.

#include "tides/port_file.h"
#include "tides/ports_list.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const corvane::PortFileLoad<corvane::PortRecord> load = corvane::parsePortFile(bytes, QStringLiteral("fuzz.hc"));
    const std::vector<corvane::PortListEntry> list = corvane::portListFrom(load);
    if (list.size() != load.records.size() + 1)
        std::abort();
    (void)load.problems.text(QStringLiteral("LoadPortsFile"));
    for (size_t i = 0; i < load.records.size(); ++i) {
        const qint64 n = qint64(i) + 1;
        // A port is predicted exactly when its record is sound.
        if (corvane::portPredictionFault(int(n), load.records[i], QStringLiteral("fuzz.hc")).isEmpty() != load.usable(n))
            std::abort();
        if (!load.usable(n))
            continue;
        // A sound record is exactly what its bytes say: packing it gives them back.
        const QByteArray own = bytes.mid(qsizetype(i) * corvane::kPortRecordLength, corvane::kPortRecordLength);
        if (corvane::packPortRecord(load.records[i]) != own)
            std::abort();
    }
    return 0;
}
