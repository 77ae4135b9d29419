#pragma once
// The printer this program prints on: every window and the line printer print on the program's
// own choice. Choosing a printer ("Select Printer") changes only that choice, never the system's
// default printer.

#include <QString>

class QPrinter;
class QWidget;

namespace corvane::printing {

// The chosen printer's name; empty means the system's default printer.
QString chosenPrinter();
void setChosenPrinter(const QString& printerName);

// When set, every print goes to this PDF file instead of a printer (used by the tests and
// by anyone who wants a file copy); empty switches it off.
QString printToFile();
void setPrintToFile(const QString& pdfPath);

// Whether a print has somewhere to go: the PDF file above, or a printer installed on the
// machine. Where it has not, the print says so with noPrinterMessage() and prints nothing.
bool printerAvailable();
QString noPrinterMessage(); // "No printer is installed.\rChoose or install a printer and try again."

// Points a printer at the program's choice (or at the PDF file while printing to a file).
void preparePrinter(QPrinter& printer);

// The printer dialog, starting on the program's choice; OK makes the chosen printer the
// program's choice. Cancel and any failure of the dialog change nothing. Returns true on OK.
bool selectPrinter(QWidget* parent);

} // namespace corvane::printing
