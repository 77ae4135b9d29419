/*
 * Draws report text and lines on a paged device, with positions kept in twips and turned into
 * device units only for painting. The constructor opens the painter and measures the page; after
 * that isActive guards the drawing, so when the painter did not open nothing is painted but the
 * print position still moves. Font changes go to m_font first because text is measured with that
 * copy.
 */
#include "streams/windows/report_page.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

namespace corvane {

ReportPage::ReportPage(QPagedPaintDevice* device)
    : m_device(device)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(10);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(device))
        return;
    // Not reached when begin fails: the page then keeps 72 dpi and a width and height of 0.
    m_dpi = device->logicalDpiY();
    m_width = device->width() * 1440.0 / device->logicalDpiX();
    m_height = device->height() * 1440.0 / m_dpi;
    m_painter->setFont(m_font);
}

ReportPage::~ReportPage()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool ReportPage::isActive() const { return m_painter && m_painter->isActive(); }

void ReportPage::setFontSize(double points)
{
    m_font.setPointSizeF(points);
    if (isActive())
        m_painter->setFont(m_font);
}

void ReportPage::setBold(bool bold)
{
    m_font.setBold(bold);
    if (isActive())
        m_painter->setFont(m_font);
}

double ReportPage::textHeight(const QString& text) const
{
    QFontMetricsF fm(m_font, m_device);
    Q_UNUSED(text);
    return fm.height() * 1440.0 / m_dpi;
}

void ReportPage::printAt(double x, double y, const QString& text)
{
    if (isActive() && !text.isEmpty()) {
        QFontMetricsF fm(m_font, m_device);
        const double stop = toDevice(720);
        double dx = toDevice(x);
        // drawText places text by its baseline, while y is the top of the line.
        const double baseline = toDevice(y) + fm.ascent();
        const QStringList parts = text.split(QLatin1Char('\t'));
        const double start = dx;
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                const double used = dx - start;
                // Text ending exactly on a stop still moves on: at 600 dpi a stop is 300 units, so
                // 300 used and 450 used both go to 600.
                dx = start + (std::floor(used / stop) + 1) * stop;
            }
            m_painter->drawText(QPointF(dx, baseline), parts[i]);
            dx += fm.horizontalAdvance(parts[i]);
        }
    }
    currentY = y + textHeight();
    currentX = 0;
}

void ReportPage::print(const QString& text) { printAt(currentX, currentY, text); }

void ReportPage::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    if (!isActive())
        return;
    QPen pen(colour);
    // Draw widths count 96 to the inch: width 1 at 600 dpi is 6.25 units.
    pen.setWidthF(std::max(1.0, m_drawWidth * m_dpi / 96.0));
    m_painter->setPen(pen);
    m_painter->drawLine(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)));
    // Text uses the same pen, so without this later text would take the line's colour.
    m_painter->setPen(QPen(Qt::black));
}

void ReportPage::newPage()
{
    if (isActive())
        m_device->newPage();
    currentX = 0;
    currentY = 0;
}

bool ReportPage::end()
{
    if (!isActive())
        return false;
    return m_painter->end();
}

} // namespace corvane
