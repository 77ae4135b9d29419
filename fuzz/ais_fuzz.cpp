// AIS from a receiver or a log: sentence framing and checksum, fragment joining, payload
// unpacking, the message tables, the JSON text and the target table with its CPA.

#include "ais/ais_fragments.h"
#include "ais/ais_messages.h"
#include "ais/ais_service.h"
#include "foundation/config.h"

#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace corvane::ais;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The whole input as one payload, its first byte giving the fill bits.
    if (size > 0) {
        AisMessage m;
        if (decodeAisPayload(text.substr(1), data[0] % 8, m) == AisDecodeStatus::Ok) {
            const std::string json = aisMessageJson(m);
            if (json.empty() || json.front() != '{' || json.back() != '}')
                std::abort();
        }
    }

    // Line by line through the AIS state object, the clock moving on a little per line.
    corvane::ConfigRecord config;
    config.StreamDataAvailable = 0;
    AisService service(config);
    int64_t ms = 0;
    const QDateTime start(QDate(2026, 6, 14), QTime(23, 50));
    service.setClock([&] { return start.addMSecs(ms); }, [&] { return ms; });
    size_t at = 0;
    while (at < size) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = size;
        service.receiveSentence(text.substr(at, end - at));
        ms += 1000 * static_cast<int64_t>(end - at);
        at = end + 1;
    }
    service.CalculateTargetsCPA(51.0f, 1.4f, {6.0f, 114.0f});
    const auto& targets = service.AISTargets();
    if (targets.empty() || targets.size() > AisTargetTable::kMaxTargets + 1)
        std::abort();
    for (size_t i = 1; i < targets.size(); ++i) {
        const AISTarget& t = targets[i];
        // Only positions on the globe are stored; the CPA is a distance or "not closing".
        if (!(std::fabs(t.Lat) <= 90 && std::fabs(t.Lon) <= 180))
            std::abort();
        if (!(t.CPA >= 0 || t.CPA == -12))
            std::abort();
        // A received call sign has at most 7 characters; a SAR aircraft's holds its altitude.
        const bool altitude = t.CallSign.startsWith(QStringLiteral("Altitude = "));
        if (service.table.indexOf(t.MMSI) != static_cast<int>(i) || t.VesselName.size() > kAidNameMaxChars ||
            t.CallSign.size() > (altitude ? 24 : 20))
            std::abort();
    }
    return 0;
}
