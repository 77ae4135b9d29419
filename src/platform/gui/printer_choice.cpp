#include "platform/gui/printer_choice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace corvane::printing {

namespace {
QString& printerSlot()
{
    static QString name;
    return name;
}
QString& fileSlot()
{
    static QString path;
    return path;
}
} // namespace

QString chosenPrinter() { return printerSlot(); }
void setChosenPrinter(const QString& printerName) { printerSlot() = printerName; }
QString printToFile() { return fileSlot(); }
void setPrintToFile(const QString& pdfPath) { fileSlot() = pdfPath; }

bool printerAvailable() { return !fileSlot().isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty(); }

QString noPrinterMessage()
{
    return QStringLiteral("No printer is installed.\rChoose or install a printer and try again.");
}

void preparePrinter(QPrinter& printer)
{
    if (!fileSlot().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileSlot());
        return;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!printerSlot().isEmpty())
        printer.setPrinterName(printerSlot());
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
    if (printer.outputFormat() == QPrinter::NativeFormat)
        setChosenPrinter(printer.printerName());
    return true;
}

} // namespace corvane::printing
