#include "app/windows/status_panel.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <climits>

namespace corvane {

namespace {
constexpr int kTextInset = 2;   // a little room between the frame and the text, each side
}

StatusPanel::StatusPanel(QWidget* parent)
    : QLabel(parent)
{
}

QStringList StatusPanel::linesFor(int room) const
{
    const QFontMetrics fm = fontMetrics();
    const QString t = text();
    if (fm.horizontalAdvance(t) <= room || !t.contains(QLatin1Char(' ')))
        return {t};
    // Two lines, broken at the blank that makes the longer of them shortest.
    int best = -1;
    int bestWidth = INT_MAX;
    for (qsizetype i = t.indexOf(QLatin1Char(' ')); i >= 0; i = t.indexOf(QLatin1Char(' '), i + 1)) {
        const int w = std::max(fm.horizontalAdvance(t.left(i)), fm.horizontalAdvance(t.mid(i + 1)));
        if (w < bestWidth) {
            bestWidth = w;
            best = int(i);
        }
    }
    return {t.left(best), t.mid(best + 1)};
}

QSize StatusPanel::panelSize(int textWidth, int lines) const
{
    const QMargins m = contentsMargins();
    return QSize(textWidth + m.left() + m.right() + 2 * (margin() + kTextInset),
                 lines * fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * margin());
}

int StatusPanel::textRoom() const
{
    return contentsRect().width() - 2 * (margin() + kTextInset);
}

QSize StatusPanel::sizeHint() const
{
    return panelSize(fontMetrics().horizontalAdvance(text()), m_lines);
}

QSize StatusPanel::minimumSizeHint() const
{
    int widest = 0;
    for (const QString& line : linesFor(0))
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    return panelSize(widest, m_lines);
}

QStringList StatusPanel::shownLines() const
{
    return linesFor(textRoom());
}

void StatusPanel::fitLines()
{
    const int lines = int(shownLines().size());
    if (lines != m_lines) {
        m_lines = lines;
        updateGeometry();
    }
}

void StatusPanel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitLines();
}

void StatusPanel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitLines();
}

void StatusPanel::paintEvent(QPaintEvent*)
{
    // setText does not resize the panel: a new text that no longer fits on one line breaks
    // here, and the panel asks for its second line.
    if (int(shownLines().size()) != m_lines) {
        m_lines = int(shownLines().size());
        updateGeometry();
    }
    QPainter p(this);
    drawFrame(&p);
    const int inset = margin() + kTextInset;
    const QRect r = contentsRect().adjusted(inset, margin(), -inset, -margin());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, shownLines().join(QLatin1Char('\n')));
}

} // namespace corvane
