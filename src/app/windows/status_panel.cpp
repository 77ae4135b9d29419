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

StatusPanelRow::StatusPanelRow(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

StatusPanelRow::~StatusPanelRow()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void StatusPanelRow::addPanel(QWidget* panel, int weight)
{
    addChildWidget(panel);
    m_items.append(new QWidgetItem(panel));
    m_weights.append(std::max(0, weight));
    invalidate();
}

void StatusPanelRow::addItem(QLayoutItem* item)
{
    m_items.append(item);
    m_weights.append(0);
}

QLayoutItem* StatusPanelRow::itemAt(int index) const { return m_items.value(index); }

QLayoutItem* StatusPanelRow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    m_weights.removeAt(index);
    return m_items.takeAt(index);
}

int StatusPanelRow::count() const { return int(m_items.size()); }

QSize StatusPanelRow::sizeHint() const
{
    int w = 0, h = 0, shown = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        w += item->sizeHint().width();
        h = std::max(h, item->sizeHint().height());
        ++shown;
    }
    return {w + std::max(0, shown - 1) * spacing(), h};
}

QSize StatusPanelRow::minimumSize() const
{
    int w = 0, h = 0, shown = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        w += item->minimumSize().width();
        h = std::max(h, item->sizeHint().height());
        ++shown;
    }
    return {w + std::max(0, shown - 1) * spacing(), h};
}

void StatusPanelRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QList<int> shown;
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEmpty())
            shown << i;
    if (shown.isEmpty())
        return;
    const int room = rect.width() - int(shown.size() - 1) * spacing();
    long long oneLine = 0, canGive = 0, weights = 0;
    for (int i : shown) {
        oneLine += m_items[i]->sizeHint().width();
        canGive += std::max(0, m_items[i]->sizeHint().width() - m_items[i]->minimumSize().width());
        weights += m_weights[i];
    }
    QList<int> widths;
    for (int i : shown) {
        const int hint = m_items[i]->sizeHint().width();
        const int least = m_items[i]->minimumSize().width();
        long long w = hint;
        if (room >= oneLine) {
            const long long spare = room - oneLine;
            w += weights > 0 ? spare * m_weights[i] / weights : spare / shown.size();
        } else if (canGive > 0) {
            const long long lack = std::min(oneLine - room, canGive);
            w -= lack * std::max(0, hint - least) / canGive;
        }
        widths << int(std::max<long long>(least, w));
    }
    // Whole pixels lost to rounding go to the last panel, so the row ends at its edge.
    int used = 0;
    for (int w : widths)
        used += w;
    if (used < room)
        widths.last() += room - used;
    int x = rect.left();
    for (int k = 0; k < shown.size(); ++k) {
        m_items[shown[k]]->setGeometry(QRect(x, rect.top(), widths[k], rect.height()));
        x += widths[k] + spacing();
    }
}

} // namespace corvane
