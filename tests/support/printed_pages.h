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
