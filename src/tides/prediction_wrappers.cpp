// The prediction routines as the program calls them: they read the settings, the program
// clock and the reference port tables, and write the program-wide results.
#include "tides/height_prediction.h"
#include "tides/high_low.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"

#include "foundation/config.h"
#include "foundation/program_clock.h"

namespace corvane {

namespace {
void clearHighLowTable()
{
    for (int k = 1; k <= kMaxTideEvents; ++k)
        HighLowTable[k] = HighLowEvent{};
}
} // namespace

// `port` is output only: the home port index from the settings replaces whatever the caller
// passed. The tables are cleared before the record is read, so a refused port returns false with a
// zero DayCurve, not the curve of an earlier call.
bool PredictDayCurve(int16_t& port, int16_t& day, int16_t& counter, QString* error)
{
    port = Config.HomePortIndex;
    counter = 301;
    clearHighLowTable();
    for (int p = 1; p <= 500; ++p) {
        DayCurve[1][p] = 0;
        DayCurve[2][p] = 0;
    }
    DayCurvePointCount = 147;

    PortRecord rec;
    QString why;
    if (!readPortForPrediction(Config.PortsFileName, port, rec, why)) {
        if (error)
            *error = why;
        return false;
    }
    // Summer time counts as on only when the setting is exactly -1; a 1 is predicted as off.
    predictDayCurve(rec, ProgramYear, day, Config.PCClockSummerTime == -1, DayCurve, LayerCurves,
                    TideMeanLevel);
    if (error)
        error->clear();
    return true;
}

bool PredictPortDayHeights(int16_t row, int16_t port, int16_t year, int16_t day, int16_t& counter)
{
    counter = 147;
    clearHighLowTable();
    // InitialiseTides sizes both tables; until it has run they hold element 0 alone, so a row or
    // port of 1 is refused.
    if (row < 0 || size_t(row) >= RefPortWorkRows.size() || port < 0 || size_t(port) >= RefPortRecords.size())
        return false;
    predictPortDayHeights(RefPortRecords[size_t(port)], year, day, Config.PCClockSummerTime == -1,
                          RefPortWorkRows[size_t(row)]);
    return true;
}

} // namespace corvane
