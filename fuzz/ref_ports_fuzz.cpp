// The reference ports file ("Refports.hc"): the checked read, then the three-day tide curves
// and the turning points of the first few sound ports, as the stream routines use them.

#include "tides/port_file.h"
#include "tides/reference_ports.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const corvane::PortFileLoad<corvane::RefPortRecord> load =
        corvane::parseRefPortFile(bytes, QStringLiteral("Refports.hc"));
    (void)load.problems.text(QStringLiteral("InitialiseTides"));

    // Record n is element n, as the program keeps them; ports 1..3 and one past the end.
    std::vector<corvane::RefPortRecord> records(1);
    records.insert(records.end(), load.records.begin(), load.records.end());
    std::vector<bool> bad(records.size(), false);
    for (const corvane::RecordProblem& p : load.problems.records)
        bad[size_t(p.record)] = true;
    const std::vector<int16_t> ports{0, 1, 2, 3, int16_t(records.size())};
    corvane::setRefPortDayCacheCapacity(0); // every input predicted afresh
    const corvane::RefPortTides tides = corvane::computeRefPortTides(records, ports, 2026, 152, false, bad);
    for (size_t j = 1; j < tides.curves.size(); ++j) {
        if (!tides.valid[j])
            continue;
        for (int moment : {0, 725, 1439})
            (void)corvane::portTurningPoints(tides.curves[j], moment);
    }
    return 0;
}
