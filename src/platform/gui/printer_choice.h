#pragma once
// The printer this program prints on: every window and the line printer print on the program's
// own choice. Choosing a printer ("Select Printer") changes only that choice, never the system's
// default printer. The choice is one of two kinds, held together in one place: a printer of the
// machine by its name, or "Print to File (PDF)" with the PDF file it writes; with it the paper
// chosen in the same dialog. It lasts while the program runs.

#include <QPageSize>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace corvane::printing {

// The chosen printer's name; empty means the system's default printer. Choosing a printer by
// name ends printing to a PDF file.
QString chosenPrinter();
void setChosenPrinter(const QString& printerName);

// While set, the choice is "Print to File (PDF)": every print writes this PDF file instead of
// going to a printer. Empty goes back to the printer chosen by name.
QString printToFile();
void setPrintToFile(const QString& pdfPath);

// The paper every print is laid out on, as last chosen in the printer dialog; invalid (the
// start) leaves the printer's own paper (A4 for a PDF file). Changing the printer keeps it.
QPageSize chosenPaper();
void setChosenPaper(const QPageSize& paper);

// Whether a print has somewhere to go: the PDF file above, or a printer installed on the
// machine. Where it has not, the print says so with noPrinterMessage() and prints nothing.
bool printerAvailable();
// "No printer is installed.", then where to choose one.
QString noPrinterMessage();
// What a print command with nothing to print says, naming what is missing (`why`: "no document
// is shown", "the list holds no points" ...); such a print writes no file and sends no page.
QString nothingToPrintMessage(const QString& why);
// Whether `lines` hold nothing to print: no line with a letter or a digit (none at all, or only
// the blank lines and rules ("=====", "-----") that part a list's blocks). A print of such
// lines says nothingToPrintMessage and prints no page.
bool nothingToPrint(const QStringList& lines);
// A print's own failure message (`firstLine`); while no printer is chosen or installed, followed
// by where to choose one, so the user learns why nothing came out.
QString printerErrorMessage(const QString& firstLine);

// How far inside each edge of the paper everything printed stands: a printer cannot print close to
// the paper's edge (most leave 4 to 6 mm blank), so no text or line comes nearer than 6 mm.
constexpr double kPaperEdgeMillimetres = 6.0;
// The margin that keeps 6 mm (17.008 pt) in whole points, taken up: a printer works its page rect
// out from its margins held in whole points (rounded to the nearest) and then in its own dots,
// so a margin of 17 pt put the page rect's edge 16.98 pt from the paper (283 dots of 1200 an
// inch), inside the 6 mm. 18 pt keeps it beyond 6 mm in a printer's dots too.
constexpr double kPaperEdgeMarginPoints = 18.0;
static_assert(kPaperEdgeMarginPoints >= kPaperEdgeMillimetres * 72.0 / 25.4
                  && kPaperEdgeMarginPoints - 1 < kPaperEdgeMillimetres * 72.0 / 25.4,
              "the margin is 6 mm taken up to the next whole point");
// Widens the printer's page margins to at least kPaperEdgeMarginPoints on every side (a wider
// margin of the printer's own stays, taken up to the next whole point so that it is not rounded
// into its printer's edge): its page rect, where a painter's origin lies and what a printout
// lays itself out in, is then inside what any printer prints.
void keepInsidePaperEdges(QPrinter& printer);

// Points a printer at the program's choice (or at the PDF file while printing to a file), on the
// chosen paper, with its margins kept inside the paper's edges (keepInsidePaperEdges).
void preparePrinter(QPrinter& printer);

// The printer dialog, starting on the program's choice; OK makes the chosen printer (a printer
// of the machine, or "Print to File (PDF)" with its file) and the paper set in it (its
// Properties) the program's choice. Cancel and any failure of the dialog change nothing.
// Returns true on OK.
bool selectPrinter(QWidget* parent);

} // namespace corvane::printing
