#include "streams/port_month_tides.h"

#include "platform/record_file.h"
#include "tides/height_prediction.h"
#include "tides/port_file.h"

#include <memory>

namespace corvane {

namespace {

// The port's constants, or the reason they cannot be had.
bool readPort(const QString& portsFileName, int port, PortRecord& out, QString& error)
{
    const QString path = areaPortsFilePath(portsFileName);
    if (path.isEmpty()) {
        error = QStringLiteral("Bad ports file name: %1").arg(portsFileName.trimmed());
        return false;
    }
    RecordFile file(path, kPortRecordLength);
    if (!file.exists()) {
        error = QStringLiteral("File not found: %1").arg(path);
        return false;
    }
    const qint64 count = file.recordCount();
    if (port < 1 || port > count) {
        error = QStringLiteral("Port %1 is not in %2 (%3 ports)").arg(port).arg(path).arg(count);
        return false;
    }
    const QByteArray bytes = file.get(port);
    if (bytes.isEmpty()) {
        error = file.errorString();
        return false;
    }
    out = unpackPortRecord(bytes);
    return true;
}

} // namespace

PortMonthTides predictPortMonthTides(const QString& portsFileName, int port, int year, int month, bool summerTime)
{
    PortMonthTides out;
    int days = 0, first = 0;
    QString monthName;
    GetMonthDetails(year, month, days, first, monthName);
    if (month < 1 || month > 12 || days < 1)
        return out;
    PortRecord record;
    const bool readable = readPort(portsFileName, port, record, out.error);
    // The curve tables are large; one set serves the whole month.
    auto curve = std::make_unique<DayCurveTable>();
    auto layers = std::make_unique<LayerCurveSet>();
    out.days.reserve(static_cast<size_t>(days));
    for (int d = first; d <= first + days - 1; ++d) {
        PortDayTides day;
        day.dayOfYear = static_cast<int16_t>(d);
        if (readable) {
            float meanLevel = 0;
            predictDayCurve(record, year, d, summerTime, *curve, *layers, meanLevel);
            DayHighsAndLows h = findHighsAndLows(*curve);
            day.predicted = true;
            day.events = std::move(h.events);
            if (day.events.size() > static_cast<size_t>(kMaxTideEvents))
                day.events.resize(static_cast<size_t>(kMaxTideEvents));
            day.range = h.range;
        }
        out.days.push_back(std::move(day));
    }
    return out;
}

} // namespace corvane
