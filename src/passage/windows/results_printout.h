#pragma once
// The printout of a calculation's result lines: six empty lines, then every line from the left
// margin (a fifteenth of the page's width), page breaks where the page is full.
//
// The optimisation's table prints as a table: its heading line ("Depart", "Arrive", "Time
// Taken", "Effective Speed", "Ground Distance", "Water Distance") and the departure lines under
// it stand in columns, each as wide as its heading or its widest figure and a gap, so every
// figure stands under its own heading and the last column ends inside the page. (Tabs alone put
// the figures where a fixed tab width takes them, and on paper that is under the wrong heading
// and past the page's edge.) A departure's remark after the last column ("* leg 2 not achieved")
// follows the columns when the page has room, else it stands on a line of its own under its row.
// Where the columns do not fit the page at the printout's font, the table prints smaller.

#include <QStringList>

namespace corvane {

class LinePrinter;

void PrintResultLines(LinePrinter& printer, const QStringList& lines);
// On the program's printer; with none to print to it says so and prints nothing.
void PrintResultLines(const QStringList& lines);

} // namespace corvane
