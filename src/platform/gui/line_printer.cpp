#include "platform/gui/line_printer.h"

#include "platform/gui/drawing.h"
#include "platform/gui/printer_choice.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace corvane {

LinePrinter::LinePrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printing::preparePrinter(*m_printer);
}

LinePrinter::LinePrinter(const QString& pdfPath) : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfPath);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    printing::keepInsidePaperEdges(*m_printer);
}

LinePrinter::~LinePrinter()
{
    if (m_started && !m_ended)
        EndDoc();
}

void LinePrinter::setPageSize(const QPageSize& size)
{
    if (!m_started) {
        m_printer->setPageSize(size);
        printing::keepInsidePaperEdges(*m_printer);
    }
}

void LinePrinter::setLandscape(bool landscape)
{
    if (!m_started) {
        m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printing::keepInsidePaperEdges(*m_printer);
    }
}

double LinePrinter::dotsPerTwipX() const { return m_printer->logicalDpiX() / 1440.0; }
double LinePrinter::dotsPerTwipY() const { return m_printer->logicalDpiY() / 1440.0; }
double LinePrinter::toDevX(double twips) const { return twips * dotsPerTwipX(); }
double LinePrinter::toDevY(double twips) const { return twips * dotsPerTwipY(); }

double LinePrinter::ScaleWidth() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).width() / dotsPerTwipX();
}

double LinePrinter::ScaleHeight() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).height() / dotsPerTwipY();
}

void LinePrinter::setFontName(const QString& family)
{
    m_fontName = family;
    applyFont();
}

void LinePrinter::setFontSize(double points)
{
    if (points > 0)
        m_fontSize = points;
    applyFont();
}

double LinePrinter::FontSize() const { return m_fontSize; }

void LinePrinter::setFontBold(bool bold)
{
    m_bold = bold;
    applyFont();
}

bool LinePrinter::FontBold() const { return m_bold; }

void LinePrinter::setDrawWidth(int width) { m_drawWidth = width > 0 ? width : 1; }

void LinePrinter::applyFont()
{
    if (!m_painter)
        return;
    QFont f(m_fontName);
    f.setPointSizeF(m_fontSize);
    f.setBold(m_bold);
    m_painter->setFont(f);
}

bool LinePrinter::ensureStarted()
{
    if (m_failed || m_ended)
        return false;
    if (m_started)
        return true;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_failed = true;
        m_error = QStringLiteral("The printer could not be started.");
        m_painter.reset();
        return false;
    }
    m_started = true;
    m_pages = 1;
    applyFont();
    m_painter->setPen(QPen(colourFromRGB(m_foreColour)));
    return true;
}

double LinePrinter::TextHeight(const QString& text) const
{
    QFont f(m_fontName);
    f.setPointSizeF(m_fontSize);
    f.setBold(m_bold);
    const QFontMetricsF fm(f, m_printer.get());
    const int lines = std::max<int>(1, static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
    return fm.lineSpacing() * lines / dotsPerTwipY();
}

double LinePrinter::TextWidth(const QString& text) const
{
    QFont f(m_fontName);
    f.setPointSizeF(m_fontSize);
    f.setBold(m_bold);
    const QFontMetricsF fm(f, m_printer.get());
    return fm.horizontalAdvance(text) / dotsPerTwipX();
}

QStringList LinePrinter::wrapped(const QString& text, double width) const
{
    if (text.isEmpty() || TextWidth(text) <= width)
        return {text};
    QStringList lines;
    QString current;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString tried = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (TextWidth(tried) <= width) {
            current = tried;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        current = word;
        while (current.size() > 1 && TextWidth(current) > width) {
            int fits = 1;
            while (fits < current.size() && TextWidth(current.left(fits + 1)) <= width)
                ++fits;
            lines << current.left(fits);
            current = current.mid(fits);
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

double LinePrinter::tabPosition(double x, double pos, int n) const
{
    // Tab stops count from where the text starts, so a tabbed table lines up the same wherever
    // its left edge is.
    const double tab = TabWidth > 0 ? TabWidth : 14 * TextWidth(QStringLiteral("0"));
    if (!m_tabStops.isEmpty())
        return x + (n <= m_tabStops.size() ? m_tabStops[n - 1] : m_tabStops.last() + (n - m_tabStops.size()) * tab);
    // A piece that ends on a stop (an empty piece between two tabs) goes on to the next stop:
    // the quotient is nudged before the floor so a stop's own position, carried in doubles,
    // never rounds back to the stop before it.
    return x + (std::floor((pos - x) / tab + 1e-9) + 1) * tab;
}

void LinePrinter::drawTextAt(double x, double y, const QString& text, double* endX)
{
    m_blankRunOnPage = false;
    // The highest text of the first page sets the top margin the pages run on to keep (a graph's
    // scale may be printed after the figures under it).
    if (m_pages == 1 && !text.trimmed().isEmpty() && (m_firstTextTop < 0 || y < m_firstTextTop))
        m_firstTextTop = y;
    const QFontMetricsF fm(m_painter->font(), m_printer.get());
    double pos = x;
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            pos = tabPosition(x, pos, i);
        if (!pieces[i].isEmpty())
            m_painter->drawText(QPointF(toDevX(pos), toDevY(y) + fm.ascent()), pieces[i]);
        pos += TextWidth(pieces[i]);
    }
    if (endX)
        *endX = pos;
}

void LinePrinter::Print(const QString& text)
{
    if (!ensureStarted())
        return;
    const double h = TextHeight();
    if (runsPastFoot(h)) {
        runOn();
        // A blank line that meets the foot ends the page: the next page starts with text at
        // its top margin, not with the blank.
        if (text.isEmpty())
            return;
    }
    // Nor with the blank lines after it: the blanks that part a block from the one above it
    // stay on the page they part.
    if (text.isEmpty() && m_blankRunOnPage && CurrentY == m_runOnY)
        return;
    if (!text.isEmpty())
        drawTextAt(CurrentX, CurrentY, text, nullptr);
    CurrentX = 0;
    CurrentY += h;
}

QStringList LinePrinter::wrappedAtCurrentX(const QString& text, double right, double* x) const
{
    qsizetype tabs = 0;
    while (tabs < text.size() && text[tabs] == QLatin1Char('\t'))
        ++tabs;
    const QString words = text.mid(tabs);
    *x = CurrentX;
    if (words.contains(QLatin1Char('\t')))
        return {}; // printed whole, as Print prints it
    for (int n = 1; n <= tabs; ++n)
        *x = tabPosition(CurrentX, *x, n);
    const double room = (right > 0 ? right : ScaleWidth()) - *x;
    return wrapped(words, room);
}

double LinePrinter::WrappedHeight(const QString& text, double right) const
{
    double x = 0;
    return TextHeight() * double(std::max<qsizetype>(1, wrappedAtCurrentX(text, right, &x).size()));
}

void LinePrinter::PrintWrapped(const QString& text, double right)
{
    double x = 0;
    const QStringList lines = wrappedAtCurrentX(text, right, &x);
    if (lines.isEmpty()) {
        Print(text);
        return;
    }
    for (const QString& line : lines) {
        CurrentX = x;
        Print(line);
    }
}

double LinePrinter::runOnTop() const
{
    // A first page whose highest text stands lower than a third of the page has it where the
    // printout's own layout put it (under a graph, at a foot), not under a top margin.
    return m_firstTextTop > 0 && m_firstTextTop <= ScaleHeight() / 3 ? m_firstTextTop : 0.0;
}

void LinePrinter::KeepTogether(double height)
{
    if (!ensureStarted())
        return;
    const double top = runOnTop();
    const double rounding = 0.5; // twips, as for a single line
    if (CurrentY > top && runsPastFoot(height) && top + height <= ScaleHeight() + rounding)
        runOn();
}

void LinePrinter::PrintTogether(const QStringList& lines, double right)
{
    const double x = CurrentX;
    double height = 0;
    for (const QString& line : lines)
        height += WrappedHeight(line, right);
    KeepTogether(height);
    for (const QString& line : lines) {
        CurrentX = x;
        PrintWrapped(line, right);
    }
}

void LinePrinter::PrintInline(const QString& text)
{
    if (!ensureStarted())
        return;
    if (runsPastFoot(TextHeight()))
        runOn();
    double end = CurrentX;
    drawTextAt(CurrentX, CurrentY, text, &end);
    CurrentX = end;
}

void LinePrinter::setForeColour(int32_t colour)
{
    m_foreColour = colour;
    if (m_painter)
        m_painter->setPen(QPen(colourFromRGB(m_foreColour)));
}

void LinePrinter::Line(double x1, double y1, double x2, double y2, int32_t colour)
{
    if (!ensureStarted())
        return;
    QPen pen(colourFromRGB(colour));
    pen.setWidthF(std::max(1.0, double(m_drawWidth)) * m_printer->logicalDpiX() / 300.0);
    m_painter->setPen(pen);
    m_blankRunOnPage = false;
    m_painter->drawLine(QPointF(toDevX(x1), toDevY(y1)), QPointF(toDevX(x2), toDevY(y2)));
    m_painter->setPen(QPen(colourFromRGB(m_foreColour)));
    CurrentX = x2;
    CurrentY = y2;
}

void LinePrinter::Dot(double x, double y, int32_t colour)
{
    if (!ensureStarted())
        return;
    const double diameter = std::max(1.0, double(m_drawWidth)) * m_printer->logicalDpiX() / 300.0;
    m_blankRunOnPage = false;
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(colourFromRGB(colour));
    m_painter->drawEllipse(QPointF(toDevX(x), toDevY(y)), diameter / 2, diameter / 2);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->setPen(QPen(colourFromRGB(m_foreColour)));
    CurrentX = x;
    CurrentY = y;
}

bool LinePrinter::runsPastFoot(double lineHeight) const
{
    // A line that ends on the foot itself, its place summed up from many line heights, fits.
    const double rounding = 0.5; // twips
    return CurrentY > 0 && CurrentY + lineHeight > ScaleHeight() + rounding;
}

void LinePrinter::runOn()
{
    // A list that runs past the foot of the page goes on at the next one's top margin (the
    // first page's) at its own left edge, not at the edge of the paper.
    const double x = CurrentX;
    const double top = runOnTop();
    NewPage();
    CurrentX = x;
    CurrentY = top;
    m_blankRunOnPage = true;
    m_runOnY = top;
}

void LinePrinter::NewPage()
{
    if (!ensureStarted())
        return;
    if (!m_printer->newPage()) {
        m_failed = true;
        m_error = QStringLiteral("A new page could not be started.");
        return;
    }
    ++m_pages;
    m_blankRunOnPage = false;
    CurrentX = 0;
    CurrentY = 0;
}

bool LinePrinter::EndDoc()
{
    if (m_ended)
        return !m_failed;
    if (!m_started && !ensureStarted())
        return false; // an empty document still makes one blank page
    m_ended = true;
    if (m_painter && !m_painter->end()) {
        m_failed = true;
        m_error = QStringLiteral("The document could not be finished.");
    }
    m_painter.reset();
    return !m_failed;
}

} // namespace corvane
