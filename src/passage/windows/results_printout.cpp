#include "passage/windows/results_printout.h"

#include "foundation/messages.h"
#include "passage/departure_optimisation.h"
#include "platform/gui/line_list_printout.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane {

namespace {

// The departures' table: its heading line starts so; its rows start with a departure and an
// arrival time (a calculation history lists the rows without the heading).
PrintedTable departuresTable()
{
    const QString heading = OptimiseHeaderLines(QString()).last();
    return PrintedTable{
        [heading](const QString& line) { return line.startsWith(heading.section(QLatin1Char('\t'), 0, 1) + QLatin1Char('\t')); },
        [](const QString& line) {
            static const QRegularExpression times(QStringLiteral("^\\d\\d:\\d\\d\t\\d\\d:\\d\\d\t"));
            return times.match(line).hasMatch();
        },
        heading.split(QLatin1Char('\t')),
    };
}

// The calculated tidal data: each row a time, the stream (rate@direction, or the word for a
// step without one: no diamond within reach, the streams not used), the position and, where
// shown, the diamond it came from; no heading line.
PrintedTable tidalDataTable()
{
    return PrintedTable{
        {},
        [](const QString& line) {
            static const QRegularExpression stream(QStringLiteral("^\\d\\d:\\d\\d\t(?:[^\t@]+@\\d{3}|")
                                                   + QRegularExpression::escape(NoDiamondCell()) + QLatin1Char('|')
                                                   + QRegularExpression::escape(StreamNotUsedCell())
                                                   + QStringLiteral(")\t"));
            return stream.match(line).hasMatch();
        },
        {},
    };
}

} // namespace

void PrintResultLines(LinePrinter& printer, const QStringList& lines, const QString& title)
{
    // The blank lines above the first text are the page's top margin, on the first page and on
    // every page the lines run on to (the printer keeps the first page's top).
    for (int i = 0; i < (title.isEmpty() ? 6 : 4); ++i)
        printer.Print();
    QStringList page;
    if (!title.isEmpty())
        page = QStringList{title, QString(), QString()};
    page << lines;
    PrintLineList(printer, page, {departuresTable(), tidalDataTable()});
}

void PrintResultLines(const QStringList& lines, const QString& title)
{
    if (printing::nothingToPrint(lines)) {
        ShowMessage(printing::nothingToPrintMessage(QStringLiteral("no result lines are chosen")), QStringLiteral("Print"));
        return;
    }
    if (!printing::printerAvailable()) {
        ShowMessage(printing::noPrinterMessage(), QStringLiteral("Print"));
        return;
    }
    LinePrinter printer;
    PrintResultLines(printer, lines, title);
}

} // namespace corvane
