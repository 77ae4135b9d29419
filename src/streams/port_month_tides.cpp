/*
 * Builds a month's list of daily high and low waters by fixing the month's first day and length,
 * reading the port once and predicting all the days in one call.
 */
#include "streams/port_month_tides.h"

#include "tides/height_prediction.h"
#include "tides/port_file.h"

#include <QDate>

namespace corvane {

PortMonthTides predictPortMonthTides(const QString& portsFileName, int port, int year, int month, bool summerTime)
{
    PortMonthTides out;
    int days = 0, first = 0;
    QString monthName;
    GetMonthDetails(year, month, days, first, monthName);
    // The error text stays empty here, unlike the return for a port that cannot be predicted.
    if (month < 1 || month > 12 || days < 1)
        return out;
    PortRecord record;
    // A port that cannot be predicted gives no days, only the reason.
    if (!readPortForPrediction(portsFileName, port, record, out.error))
        return out;
    // first counts from 1, so February's 32 adds 31 days to 1 January.
    const QDate firstDate = QDate(year, 1, 1).addDays(first - 1);
    const std::vector<DayHighsAndLows> tides = highsAndLowsOfDays(record, firstDate, days, summerTime);
    out.days.reserve(static_cast<size_t>(days));
    for (int d = 0; d < days; ++d) {
        PortDayTides day;
        day.dayOfYear = static_cast<int16_t>(first + d);
        day.events = tides[static_cast<size_t>(d)].events;
        day.range = tides[static_cast<size_t>(d)].range;
        out.days.push_back(std::move(day));
    }
    return out;
}

} // namespace corvane
