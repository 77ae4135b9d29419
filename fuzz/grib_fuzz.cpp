// GRIB edition 1 files: the walk that finds and frames the messages, the section decoders, the
// wind file and the grid file built from what they decode, and a look-up in the wind file.

#include "weather/grib_file.h"
#include "weather/grib_grid_file.h"
#include "weather/wind_file.h"
#include "weather/wind_lookup.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const GribReadResult r = ReadGribBytes(GribOctets(data, size));
    if (r.lines.size() != qsizetype(r.GribMessages.size()))
        std::abort();
    for (const GribMessageIndex& m : r.GribMessages) {
        // Every decoded grid holds exactly its points, within the cap.
        if (m.Ni <= 0 || m.Nj <= 0 || int64_t(m.Ni) * m.Nj > GribMaxGridPoints
            || m.Values.size() != size_t(m.Ni) * size_t(m.Nj))
            std::abort();
        if (m.Month < 1 || m.Month > 12 || m.Day < 1 || m.Day > 31 || !(m.ValidHour >= 0 && m.ValidHour < 24))
            std::abort();
    }
    const WindFileBuild b = BuildWindRecords(r.GribMessages);
    if (b.records.empty() || b.records.size() != 1 + size_t(b.steps) * size_t(b.columns) * size_t(b.rows))
        std::abort();
    for (size_t k = 1; k < b.records.size(); ++k) {
        const WindFileRecord& w = b.records[k];
        if (w.Speed != WindNoValueSpeed && !(w.Speed >= 0 && w.Direction >= 0 && w.Direction < 360))
            std::abort();
    }
    // The grid file, for inputs of modest grids (its size grows fourfold with the refinement).
    int64_t points = 0;
    for (const GribMessageIndex& m : r.GribMessages)
        points += int64_t(m.Values.size());
    if (points <= (int64_t(1) << 18)) {
        const std::vector<GribGridRecord> grid = BuildGribGridRecords(r.GribMessages);
        if (UnpackGribGridFile(PackGribGridFile(grid)) != grid && grid.size() > 0) {
            // NaN never reaches a record, so a record always equals itself after the round trip.
            std::abort();
        }
    }
    // The round trip through the file's bytes.
    if (UnpackWindFile(PackWindFile(b.records)).size() != b.records.size())
        std::abort();
    if (b.records.size() > 1) {
        const WindFileRecord& first = b.records[1];
        float speed = 0, direction = 0;
        LookupGribWind(b.records, first.Lat, first.Lon, 1, 2026, 12.0f, speed, direction);
    }
    return 0;
}
