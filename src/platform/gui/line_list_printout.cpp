/*
 * Prints lines in order, and measures each table as a whole before its first line goes out. A line
 * that starts no table is wrapped at the margin; one that does gathers its rows, gets column
 * places and a font size from layOut, and is printed with tab stops set for it alone. Font size
 * and stops are put back after each table, because the printer carries them on to the next line.
 */
#include "platform/gui/line_list_printout.h"

#include "platform/gui/line_printer.h"

#include <algorithm>

namespace corvane {

namespace {

// Cells are trimmed and empty ones dropped, so "Alpha", two tabs and " 12 " give two cells, and 12
// is the second column.
QStringList cells(const QString& line)
{
    QStringList out;
    for (const QString& cell : line.split(QLatin1Char('\t')))
        if (!cell.trimmed().isEmpty())
            out << cell.trimmed();
    return out;
}

struct Layout {
    double fontSize = 0;
    std::vector<double> columns; // each column's left edge, twips from the margin
    double end = 0;              // where the last column ends, from the margin
    double gap = 0;
};

// Finds the largest type at which the columns fit in `room`. From 10 points it tries 10 with the
// wide gap, 10 with the narrow one, then 9.5 with the wide, down to 5. If nothing fits, the last
// try is returned, and the table runs past `room`. Cells beyond columnCount are not measured. The
// printer's own size is restored on return.
Layout layOut(LinePrinter& printer, const QList<QStringList>& table, int columnCount, double room)
{
    const double normal = printer.FontSize();
    Layout best;
    for (double size = normal; size >= 5.0; size -= 0.5) {
        printer.setFontSize(size);
        std::vector<double> widths(size_t(columnCount), 0.0);
        for (const QStringList& row : table)
            for (int j = 0; j < columnCount && j < row.size(); ++j)
                widths[size_t(j)] = std::max(widths[size_t(j)], printer.TextWidth(row[j]));
        // A wide gap while it fits, a narrow one before the type gets smaller.
        for (const QString& gapText : {QStringLiteral("0000"), QStringLiteral("00")}) {
            Layout l;
            l.fontSize = size;
            l.gap = printer.TextWidth(gapText);
            double x = 0;
            for (int j = 0; j < columnCount; ++j) {
                l.columns.push_back(x);
                // No gap follows the last column: widths 100 and 50 with a gap of 20 give columns
                // at 0 and 120 and an end of 170.
                x += widths[size_t(j)] + (j + 1 < columnCount ? l.gap : 0.0);
            }
            l.end = x;
            best = l;
            if (l.end <= room) {
                printer.setFontSize(normal);
                return l;
            }
        }
    }
    printer.setFontSize(normal);
    return best;
}

const PrintedTable* tableStartedBy(const std::vector<PrintedTable>& tables, const QString& line)
{
    for (const PrintedTable& t : tables)
        if ((t.isHeading && t.isHeading(line)) || (t.isRow && t.isRow(line)))
            return &t;
    return nullptr;
}

} // namespace

void PrintLineList(LinePrinter& printer, const QStringList& lines, const std::vector<PrintedTable>& tables)
{
    const double left = printer.ScaleWidth() / 15;
    const double room = printer.ScaleWidth() - left;
    const double normal = printer.FontSize();
    for (int i = 0; i < lines.size(); ++i) {
        const PrintedTable* kind = tableStartedBy(tables, lines[i]);
        if (!kind) {
            printer.CurrentX = left;
            printer.PrintWrapped(lines[i]);
            continue;
        }
        // The table: the heading (or the first row), the rows and the blank lines between them.
        int last = i;
        QList<QStringList> table{cells(lines[i])};
        // The names only widen the columns; what is printed comes from `lines`.
        if (!kind->columns.isEmpty())
            table << kind->columns;
        for (int k = i + 1; k < lines.size(); ++k) {
            if (kind->isRow && kind->isRow(lines[k]))
                table << cells(lines[k]);
            else if (!lines[k].trimmed().isEmpty())
                break;
            last = k;
        }
        // Blank lines at the table's end are no part of it.
        while (last > i && lines[last].trimmed().isEmpty())
            --last;
        const int columnCount = int(kind->columns.isEmpty() ? table.first().size() : kind->columns.size());
        const Layout l = layOut(printer, table, columnCount, room);
        printer.setFontSize(l.fontSize);
        QList<double> stops;
        // The first column stands at the margin and needs no stop, so three columns give two
        // stops.
        for (size_t j = 1; j < l.columns.size(); ++j)
            stops << l.columns[j];
        // The table's heading, the blank lines under it and its first row stand together on
        // one page.
        if (kind->isHeading && kind->isHeading(lines[i])) {
            int first = i + 1;
            while (first < last && lines[first].trimmed().isEmpty())
                ++first;
            // With the heading at 4, a blank at 5 and the first row at 6, three lines are kept
            // together; a heading without rows counts as one.
            printer.KeepTogether(printer.TextHeight() * (std::min(first, last) - i + 1));
        }
        for (int k = i; k <= last; ++k) {
            // Print sets CurrentX back to 0, so the margin is set again for each line.
            printer.CurrentX = left;
            if (lines[k].trimmed().isEmpty()) {
                printer.Print();
                continue;
            }
            const QStringList row = cells(lines[k]);
            const QStringList columns = row.mid(0, columnCount);
            const QString remark = row.mid(columnCount).join(QLatin1Char(' '));
            printer.setTabStops(stops);
            // A remark exists only when the row fills all columns, so the tab before it lands on
            // the extra stop, one gap past the last column. Otherwise it goes on the next line,
            // under the second column if there is one.
            if (!remark.isEmpty() && l.end + l.gap + printer.TextWidth(remark) <= room) {
                printer.setTabStops(stops + QList<double>{l.end + l.gap});
                printer.Print(columns.join(QLatin1Char('\t')) + QLatin1Char('\t') + remark);
            } else {
                printer.Print(columns.join(QLatin1Char('\t')));
                if (!remark.isEmpty()) {
                    printer.CurrentX = left + (l.columns.size() > 1 ? l.columns[1] : 0.0);
                    printer.Print(remark);
                }
            }
            printer.setTabStops({});
        }
        printer.setFontSize(normal);
        i = last;
    }
    // The printer takes no more text after this, so a caller must print anything of its own before
    // the list.
    printer.EndDoc();
}

} // namespace corvane
