#pragma once
// The printout of result lines, the one every results window prints with (the calculation's
// results, the optimum departures, the calculation history and the route calculations): six
// blank lines, or for a window with a printed title ("Optimise route departure Time") four blank
// lines, the title and two blank lines; then every line as PrintLineList (platform/gui/line_list_printout.h) lays a list out, from the left margin
// (a fifteenth of the page's width), running on at the page's foot at that margin. The blank
// lines at the top are the top margin of every page: a page the lines run on to starts as low.
//
// The optimisation's table prints as a table: its heading line ("Depart", "Arrive", "Time
// Taken", "Effective Speed", "Ground Distance", "Water Distance") and the departure lines under
// it stand in columns, each as wide as its heading or its widest figure and a gap, so every
// figure stands under its own heading and the last column ends inside the page, wherever the
// lines are printed from. A departure's remark after the last column ("* leg 2 not achieved")
// follows the columns when the page has room, else it stands on a line of its own under its row.
// The calculated tidal data (a time, the stream, the position and the diamond on each line)
// prints as a table in the same way, so its positions stay inside a narrow page.

#include <QStringList>

namespace corvane {

class LinePrinter;

void PrintResultLines(LinePrinter& printer, const QStringList& lines, const QString& title = QString());
// On the program's printer; with none to print to, or no line with text (an empty list, no line
// chosen), it says so and prints nothing.
void PrintResultLines(const QStringList& lines, const QString& title = QString());

} // namespace corvane
