/*
 * Fills one result entry per diamond for the chart's arrows, taking each stream from the moment of
 * the diamond's reference port and clearing the entries beyond the last diamond.
 */
#include "streams/stream_results.h"

#include "foundation/plane_sailing.h"

#include <algorithm>

namespace corvane {

std::vector<StreamResult> StreamResults(kStreamResultsMinimum);

void computeStreamTable(const StreamLookup& table, const PortMoment* moments, int momentCount,
                        std::vector<StreamResult>& results)
{
    const int n = table.count();
    const size_t size = std::max<size_t>(kStreamResultsMinimum, static_cast<size_t>(n) + 1);
    // The table only grows, so indexes up to 700 stay valid when a smaller area follows.
    if (results.size() < size)
        results.resize(size);
    for (int i = 1; i <= n; ++i) {
        const DiamondRecord& d = table.diamond(i);
        StreamResult& e = results[static_cast<size_t>(i)];
        e = StreamResult{};
        e.Lat = d.Lat;
        e.Lon = d.Lon;
        const int j = table.portIndex(i);
        bool ok = false;
        StreamValue v;
        // Port index 0 means the diamond's port is not listed; `ok` then stays false and the entry
        // becomes "NONE".
        if (j > 0 && j < momentCount)
            v = streamOfDiamond(d, moments[j], StreamRule::ChartTable, &ok);
        if (!ok) {
            // The entry keeps its position, and Valid stays false from the reset above.
            e.Label = QStringLiteral("NONE").leftJustified(10, QLatin1Char(' '));
            continue;
        }
        e.Label = table.tableLabel(i);
        e.Direction = v.Direction;
        e.DirectionRadians = static_cast<float>(v.Direction * DegToRad);
        e.Rate = v.Rate;
        e.Valid = true;
    }
    // Nothing of an earlier, larger area stays behind.
    for (size_t i = static_cast<size_t>(n) + 1; i < results.size(); ++i)
        results[i] = StreamResult{};
}

} // namespace corvane
