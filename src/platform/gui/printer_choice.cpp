#include "platform/gui/printer_choice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace corvane::printing {

namespace {
struct PrinterChoice {
    QString printerName; // a printer of the machine; empty: the system's default
    QString pdfFile;     // set: "Print to File (PDF)" into this file
    QPageSize paper;     // valid: the paper every print is laid out on
};

PrinterChoice& choice()
{
    static PrinterChoice chosen;
    return chosen;
}

QString whereToChoose()
{
    return QStringLiteral("Choose a printer, or \"Print to File (PDF)\", with File > Select Printer and try again.");
}
} // namespace

QString chosenPrinter() { return choice().printerName; }
void setChosenPrinter(const QString& printerName)
{
    choice().printerName = printerName;
    choice().pdfFile.clear();
}
QString printToFile() { return choice().pdfFile; }
void setPrintToFile(const QString& pdfPath) { choice().pdfFile = pdfPath; }

QPageSize chosenPaper() { return choice().paper; }
void setChosenPaper(const QPageSize& paper) { choice().paper = paper; }

bool printerAvailable() { return !choice().pdfFile.isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty(); }

QString noPrinterMessage() { return QStringLiteral("No printer is installed.\r") + whereToChoose(); }

QString nothingToPrintMessage(const QString& why)
{
    return QStringLiteral("There is nothing to print: ") + why + QLatin1Char('.');
}

bool nothingToPrint(const QStringList& lines)
{
    for (const QString& line : lines)
        for (const QChar c : line)
            if (c.isLetterOrNumber())
                return false;
    return true;
}

QString printerErrorMessage(const QString& firstLine)
{
    return printerAvailable() ? firstLine : firstLine + QLatin1Char('\r') + whereToChoose();
}

void keepInsidePaperEdges(QPrinter& printer)
{
    const QMarginsF now = printer.pageLayout().margins(QPageLayout::Point);
    // Whole points, taken up (a margin a hair over a whole point, as one set in millimetres
    // reads back, stays on its point): the printer rounds its margins to whole points.
    const auto side = [](double margin) { return std::max(std::ceil(margin - 1e-6), kPaperEdgeMarginPoints); };
    const QMarginsF wanted(side(now.left()), side(now.top()), side(now.right()), side(now.bottom()));
    if (wanted != now)
        printer.setPageMargins(wanted, QPageLayout::Point);
}

void preparePrinter(QPrinter& printer)
{
    if (!choice().pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice().pdfFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!choice().printerName.isEmpty())
            printer.setPrinterName(choice().printerName);
    }
    // After the printer: naming a printer puts its own paper back.
    if (choice().paper.isValid())
        printer.setPageSize(choice().paper);
    keepInsidePaperEdges(printer);
}

bool selectPrinter(QWidget* parent)
{
    QPrinter printer;
    preparePrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog's "Print to File (PDF)" leaves the printer writing PDF into its file (also where
    // the machine has no printer at all); any other entry is a printer of the machine by name.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return false;
        setPrintToFile(printer.outputFileName());
    } else {
        setChosenPrinter(printer.printerName());
    }
    setChosenPaper(printer.pageLayout().pageSize());
    return true;
}

} // namespace corvane::printing
