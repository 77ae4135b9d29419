#pragma once
// A line printer over QPrinter with the model the report windows print with: a current
// position (CurrentX, CurrentY in twips from the top-left of the printable area), a font size
// and weight, Print (text at the current position, then the start of the next line; an empty
// Print moves one line down), Line, TextHeight / TextWidth, NewPage and EndDoc.
// A line that would run past the bottom of the page starts a new page, at the same x and at the
// first page's top margin (where the highest text of the first page stands: the blank lines a
// printout leaves above its first text are its top margin on every page it runs on to; blank
// lines printed at the top of such a page are left out, so its first text stands there); lines
// that belong together go to the next page together (PrintTogether, KeepTogether).
// Tabs in a printed text move to the next tab stop, every TabWidth twips from where that text
// starts (CurrentX), so tabbed columns line up the same at any left edge.

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QPainter;
class QPrinter;

namespace corvane {

class LinePrinter {
public:
    // The program's chosen printer, no dialog (platform/gui/printer_choice.h): a printer of the
    // machine (the system's default until one is chosen), or the PDF file of "Print to File (PDF)".
    LinePrinter();
    // Prints into a PDF file instead (A4 unless setPageSize says otherwise).
    explicit LinePrinter(const QString& pdfPath);
    ~LinePrinter(); // ends the document when EndDoc was not called
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // Page size and orientation: only before the first output.
    void setPageSize(const QPageSize& size);
    void setLandscape(bool landscape);

    // The printable area in twips: the printer's page, at least 6 mm inside each edge of the
    // paper (printing::keepInsidePaperEdges), so whatever a printout puts inside it a printer
    // prints, on any paper.
    double ScaleWidth() const;
    double ScaleHeight() const;

    double CurrentX = 0;
    double CurrentY = 0;
    // Where a page begun by a run-on starts (twips from the top of the printable area): the top
    // of the highest text printed on the first page, so a printout that leaves a top margin there
    // leaves the same on every page it runs on to (0 before any text, and where that text
    // stands lower than a third of the page: not under a margin but where the printout's own
    // layout put it). A page begun by NewPage starts at the top.
    double runOnTop() const;

    void setFontName(const QString& family);
    void setFontSize(double points);
    double FontSize() const;
    void setFontBold(bool bold);
    bool FontBold() const;
    // Pen width of Line, in printer dots as the report windows give it (1 = thinnest).
    void setDrawWidth(int width);
    double TabWidth = 0; // twips; 0 means fourteen widths of "0" in the current font
    // A table's columns: while stops are set (twips from where a printed text starts), the n-th
    // tab of a text goes to stop n whatever the width of the text before it, so every column
    // of a table starts at its own place; tabs past the last stop go on every TabWidth. An
    // empty list goes back to plain tab stops.
    void setTabStops(const QList<double>& stops) { m_tabStops = stops; }

    // Text at (CurrentX, CurrentY); then CurrentX = 0 and CurrentY one line lower.
    void Print(const QString& text = QString());
    // Text at (CurrentX, CurrentY) as Print puts it, broken at blanks (wrapped) into as many
    // lines as keep it left of `right` (twips from the left of the printable area; its whole
    // width when 0). Tabs before the text indent every line alike: each further line starts
    // where the text after them starts. A text with tabs among its words is printed as Print
    // prints it.
    void PrintWrapped(const QString& text, double right = 0);
    // The height PrintWrapped(text, right) would take from the current position.
    double WrappedHeight(const QString& text, double right = 0) const;
    // Lines that belong together (a notice, a page's foot, a heading with its first line) whole
    // on one page: when they do not all fit below the current position, the next page is begun
    // first (at runOnTop(), CurrentX kept), unless they would not fit on a whole page either. Then
    // each line is printed at this x as PrintWrapped prints it.
    void PrintTogether(const QStringList& lines, double right = 0);
    // The `height` twips printed next kept on one page, as PrintTogether keeps its lines: for a
    // block printed piece by piece (a table's heading, the blank line under it and its first row).
    void KeepTogether(double height);
    // Text at (CurrentX, CurrentY); CurrentX moves past it, CurrentY stays.
    void PrintInline(const QString& text);
    // A straight line between two points in twips in a colour (red + 256 * green + 65536 * blue);
    // the current position moves to the end.
    void Line(double x1, double y1, double x2, double y2, int32_t colour = 0);
    // A dot at a point in twips: a filled disc as wide as a line of the drawing width (a line
    // of no length paints nothing on many printers and in PDF).
    void Dot(double x, double y, int32_t colour = 0);
    // Colour of the printed text (stored form, black by default).
    void setForeColour(int32_t colour);
    double TextHeight(const QString& text = QStringLiteral("M")) const;
    double TextWidth(const QString& text) const;
    // The text cut into lines no wider than `width` twips in the current font, broken at blanks
    // (a word wider than the whole width is broken where it must be). An empty text is one empty
    // line.
    QStringList wrapped(const QString& text, double width) const;
    void NewPage();
    // Finishes the document (sends it to the printer or closes the PDF file).
    bool EndDoc();

    bool hasFailed() const { return m_failed; }
    QString errorString() const { return m_error; }
    int pageCount() const { return m_pages; }

private:
    // PrintWrapped's lines of `text` and the x they start at; none for a text printed whole.
    QStringList wrappedAtCurrentX(const QString& text, double right, double* x) const;
    bool runsPastFoot(double lineHeight) const; // a line here would cross the foot of the page
    void runOn(); // the page is full: the next page, the print position keeping its x
    bool ensureStarted();
    double toDevX(double twips) const;
    double toDevY(double twips) const;
    double dotsPerTwipX() const;
    double dotsPerTwipY() const;
    void drawTextAt(double x, double y, const QString& text, double* endX);
    // Where the n-th tab (from 1) of a text started at x takes the text, `pos` being where the
    // text before it ends.
    double tabPosition(double x, double pos, int n) const;
    void applyFont();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false;
    int m_drawWidth = 1;
    int32_t m_foreColour = 0;
    bool m_started = false;
    bool m_ended = false;
    bool m_failed = false;
    int m_pages = 0;
    double m_firstTextTop = -1; // where the highest text of the first page stands; -1 before any
    // A page begun by a run-on with nothing on it yet, and where it began: blank lines printed
    // there are left out, so its first text stands at the top margin.
    bool m_blankRunOnPage = false;
    double m_runOnY = 0;
    QString m_error;
    QList<double> m_tabStops;
};

} // namespace corvane
