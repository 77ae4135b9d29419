#pragma once
// The printout of a list window's lines, the one every list prints with: each line from the left
// margin (a fifteenth of the page's width), in the printer's font, a line that meets the page's
// foot going on at the top of the next page at that margin (LinePrinter's run-on). Tabs in a
// line move to the printer's tab stops, counted from the margin. A line of words too long for
// the page's width goes on at the margin on the lines below (LinePrinter::PrintWrapped).
//
// A table among the lines prints as a table: its heading line and the rows under it (blank lines
// between them belong to it) stand in columns, each as wide as its heading or its widest cell and
// a gap, so every cell stands under its own heading and the last column ends inside the page.
// (Tabs alone put the cells where a fixed tab width takes them, and on paper that is under the
// wrong heading and past the page's edge.) A row's cells past the heading's last column are its
// remark: it follows the columns when the page has room, else it stands on a line of its own
// under its row. Where the columns do not fit the page at the printout's font, the table prints
// smaller. A line's cells are its tab-separated texts, the empty ones between double tabs left out.

#include <QStringList>

#include <functional>
#include <vector>

namespace corvane {

class LinePrinter;

// Which lines of a list make a table: its heading line, and the rows that follow it. A list that
// gives the rows without their heading prints them as a table all the same, from its first row.
// Where columns are named, every column is at least as wide as its name, so the rows stand at the
// same places with and without their heading, and a row's cells past the last named column are
// its remark; otherwise the heading line (or the first row) gives the columns.
struct PrintedTable {
    std::function<bool(const QString& line)> isHeading;
    std::function<bool(const QString& line)> isRow;
    QStringList columns;
};

// Prints the lines and ends the document.
void PrintLineList(LinePrinter& printer, const QStringList& lines, const std::vector<PrintedTable>& tables = {});

} // namespace corvane
