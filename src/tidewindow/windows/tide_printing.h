#pragma once
// The tide window's printed pages, printed through a LinePrinter (the program's printer, or a
// PDF file): the day's curve, the 10-minute table, the month table and the month of sun times
// with the lunar phases. Each returns false with the printer's reason when the printer fails.

#include "tidewindow/tide_window_service.h"

#include <QString>
#include <QStringList>

namespace corvane {

class LinePrinter;

// Notice lines about the source and the use of the tidal data under the printed curve (three,
// an empty line, two).
QStringList tideNoticeLines();
// The same notice under the printed tables, six lines: the three about the source, two empty
// lines, and three about the use.
QStringList tideTableNoticeLines();
// The last line of the printed curve's foot, below an empty line: where the constants come from.
QString tideClosingNotice();

bool printTideCurve(LinePrinter& printer, const TideWindowService& tide, QString* error = nullptr);
bool printHourlyTable(LinePrinter& printer, const TideWindowService& tide, QString* error = nullptr);
// The month list as a weekday calendar (every day fits a cell of 8 lines) or in plain columns.
bool printMonthTable(LinePrinter& printer, const TideWindowService& tide, QString* error = nullptr);
bool printSunMonth(LinePrinter& printer, const TideWindowService& tide, QString* error = nullptr);
// The columns of the printed sun table (tab stops from the left of the page): date, sunrise,
// sunset, a gap, civil dawn and dusk, a gap, nautical dawn and dusk; last, where the table ends.
QList<double> sunMonthTabStops(const LinePrinter& printer, const SunMonthTable& table, int days);

} // namespace corvane
