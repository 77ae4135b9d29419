#pragma once
// What a printed PDF holds where a reader sees it: every page's size and each word's box as
// pdftotext -bbox places them, in points from the page's top left. Ligatures ("ﬀ") read as their
// letters. Empty when pdftotext could not read the file.

#include "platform/gui/printer_choice.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvane::test {

struct PrintedSheet {
    double width = 0, height = 0;
    struct Word {
        QString text;
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    std::vector<Word> words;
};

std::vector<PrintedSheet> printedSheets(const QString& pdf);

// The printed lines in reading order: the words of one page at one height, left to right,
// joined by single spaces, with the line's page (from 1), its left edge and its top.
struct PrintedLine {
    int page = 0;
    double x = 0, y = 0;
    QString text;
    std::vector<PrintedSheet::Word> words;
};
std::vector<PrintedLine> printedLines(const QString& pdf);
// The printed lines' texts alone.
QStringList printedTexts(const QString& pdf);

// What a printout's pages must keep apart, beyond what every page keeps (printoutLayoutFaults).
// Lines are named by a piece of their text.
struct PrintoutShape {
    QStringList heading;       // the heading's lines, at the head of a page
    QStringList footer;        // the footer's lines, at the foot of a page, all on one page
    QStringList outsideFrames; // lines that stand outside every frame drawn on their page (a graph's)
    // A printed table: its heading names the columns (a name may be more than one word), its
    // rows are the lines below that match `rows` (whole line), one word to a column. Each word
    // of a row starts under its own column's name, before the next column's.
    struct Table {
        QStringList columns;
        QString rows;
    };
    std::vector<Table> tables;
    // Blocks that belong together (a heading with its first line, a paragraph), each named by
    // pieces of its lines: a page that holds one of a block's lines holds every one of them.
    std::vector<QStringList> together = {};
};

// Everything that would spoil a printout on paper, one line per fault naming the page and the
// words; empty when every page is laid out inside itself:
//  - a word, or any ink (a drawn line, a curve's dot, a picture), outside the page's printable
//    area: at least 6 mm inside each edge of the paper, where every printer prints (a word's box
//    read to the hundredth of a point, at or beyond 17.01 pt; ink to the dot of the page drawn),
//  - two words printed over each other (their boxes meet, on one line or on two),
//  - a word struck through by a drawn line (a straight run of ink across the whole word and past
//    both its ends),
//  - a line of the heading or the footer with a word of the body beside, between or over it,
//  - a footer split across pages (a page holding one of its lines and not another), or printed
//    on no page; a block the shape keeps together split so,
//  - two words of one size side by side on nearly one line but not on one baseline (a cell of a
//    row printed a little above or below the others),
//  - a line the shape keeps outside the frames inside a drawn frame (the box around the long
//    straight lines of a graph),
//  - a row of one of the shape's tables with a word out of its column, or standing above its
//    table's heading on the heading's page (rows run on over the heading of the next columns).
// A PDF that cannot be read is a fault too.
QStringList printoutLayoutFaults(const QString& pdf, const PrintoutShape& shape = {});

// Runs `print` (a click on a Print button, a menu item) with the program's printer "Print to File
// (PDF)" into the file `pdf`, as a person chooses it with Select Printer.
template <class Print>
void printInto(const QString& pdf, Print&& print)
{
    printing::setPrintToFile(pdf);
    print();
    printing::setPrintToFile(QString());
}

} // namespace corvane::test
