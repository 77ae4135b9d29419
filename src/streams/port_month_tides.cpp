#include "streams/port_month_tides.h"

#include "tides/height_prediction.h"
#include "tides/port_file.h"

#include <memory>

namespace corvane {


PortMonthTides predictPortMonthTides(const QString& portsFileName, int port, int year, int month, bool summerTime)
{
    PortMonthTides out;
    int days = 0, first = 0;
    QString monthName;
    GetMonthDetails(year, month, days, first, monthName);
    if (month < 1 || month > 12 || days < 1)
        return out;
    PortRecord record;
    // A port that cannot be predicted gives no days, only the reason.
    if (!readPortForPrediction(portsFileName, port, record, out.error))
        return out;
    // The curve tables are large; one set serves the whole month.
    auto curve = std::make_unique<DayCurveTable>();
    auto layers = std::make_unique<LayerCurveSet>();
    out.days.reserve(static_cast<size_t>(days));
    for (int d = first; d <= first + days - 1; ++d) {
        PortDayTides day;
        day.dayOfYear = static_cast<int16_t>(d);
        float meanLevel = 0;
        predictDayCurve(record, year, d, summerTime, *curve, *layers, meanLevel);
        DayHighsAndLows h = findHighsAndLows(*curve);
        day.events = std::move(h.events);
        if (day.events.size() > static_cast<size_t>(kMaxTideEvents))
            day.events.resize(static_cast<size_t>(kMaxTideEvents));
        day.range = h.range;
        out.days.push_back(std::move(day));
    }
    return out;
}

} // namespace corvane
