#include "app/windows/status_panel.h"

#include <QPainter>
#include <QWidget>
#include <QPair>
#include <algorithm>

namespace corvane {

namespace {
constexpr int kTextInset = 2;   // a little room between the frame and the text, each side
}

StatusPanel::StatusPanel(QWidget* parent)
    : QLabel(parent)
{
    // The text wraps (on two lines at most, see linesFor) and the height follows the width.
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList StatusPanel::linesFor(int room) const
{
    // As many lines as the text needs at this width, broken at blanks; a word wider than the
    // panel is broken where it reaches the edge, so no part of the text is ever cut off.
    const QFontMetrics fm = fontMetrics();
    const QString t = text();
    if (fm.horizontalAdvance(t) <= room)
        return {t};
    room = std::max(room, 1);
    QStringList lines;
    QString line;
    const QStringList words = t.split(QLatin1Char(' '));
    for (const QString& word : words) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fm.horizontalAdvance(joined) <= room || joined.isEmpty()) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        while (line.size() > 1 && fm.horizontalAdvance(line) > room) {
            qsizetype n = line.size() - 1;
            while (n > 1 && fm.horizontalAdvance(line.left(n)) > room)
                --n;
            lines << line.left(n);
            line = line.mid(n);
        }
    }
    lines << line;
    return lines;
}

QSize StatusPanel::panelSize(int textWidth, int lines) const
{
    const QMargins m = contentsMargins();
    return QSize(textWidth + m.left() + m.right() + 2 * (margin() + kTextInset),
                 lines * fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * margin());
}

int StatusPanel::textRoom(int panelWidth) const
{
    const QMargins m = contentsMargins();
    return panelWidth - m.left() - m.right() - 2 * (margin() + kTextInset);
}

QSize StatusPanel::sizeHint() const
{
    return panelSize(fontMetrics().horizontalAdvance(text()), 1);
}

QSize StatusPanel::minimumSizeHint() const
{
    // The panel's width is its share of the bar, not its text's: one character wide at least.
    return panelSize(fontMetrics().horizontalAdvance(QLatin1Char('W')), 1);
}

int StatusPanel::heightForWidth(int width) const
{
    return panelSize(0, int(linesFor(textRoom(width)).size())).height();
}

QStringList StatusPanel::shownLines() const
{
    return linesFor(textRoom(width()));
}

void StatusPanel::paintEvent(QPaintEvent*)
{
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
    return {w + std::max(0, shown - 1) * spacing(), std::max(h, linesHeight())};
}

int StatusPanelRow::linesHeight() const
{
    // The lines the panels' texts need at the width the row has now.
    const QRect r = geometry();
    return r.width() > 0 ? heightForWidth(r.width()) : 0;
}

QSize StatusPanelRow::minimumSize() const
{
    // As narrow as the panels' least widths; as high as the lines their texts need at the
    // row's present width (the window above lays the bar out by its least size).
    int w = 0, h = 0, shown = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        w += item->minimumSize().width();
        h = std::max(h, item->sizeHint().height());
        ++shown;
    }
    return {w + std::max(0, shown - 1) * spacing(), std::max(h, linesHeight())};
}

QList<QPair<QLayoutItem*, int>> StatusPanelRow::widthsFor(int width) const
{
    // Each panel gets its weight's share of the row, whatever its text: the shares are cut by
    // running totals, so they add up to the row to the pixel and do not move as texts change.
    QList<QPair<QLayoutItem*, int>> out;
    QList<int> weights;
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEmpty()) {
            out.append({m_items[i], 0});
            weights << m_weights[i];
        }
    if (out.isEmpty())
        return out;
    const long long room = std::max<long long>(0, width - (out.size() - 1) * spacing());
    long long weightSum = 0;
    for (int w : weights)
        weightSum += w;
    long long before = 0, total = 0;
    for (int k = 0; k < out.size(); ++k) {
        total += weightSum > 0 ? weights[k] : 1;
        const long long upTo = room * total / (weightSum > 0 ? weightSum : out.size());
        out[k].second = int(upTo - before);
        before = upTo;
    }
    return out;
}

int StatusPanelRow::heightForWidth(int width) const
{
    int h = 0;
    for (const auto& [item, w] : widthsFor(width))
        h = std::max(h, item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height());
    return h;
}

void StatusPanelRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // A text that now needs more or fewer lines changes the row's least height, which the bar
    // above it does not hear of by itself: it is told, once for each height the row needs.
    const int needed = heightForWidth(rect.width());
    if (needed == rect.height()) {
        m_askedHeight = -1;
    } else if (needed != m_askedHeight) {
        m_askedHeight = needed;
        // The row's least size has changed: the bar's layout, and through it the window's,
        // take it at their next layout request.
        if (QWidget* row = parentWidget())
            row->updateGeometry();
    }
    int x = rect.left();
    for (const auto& [item, w] : widthsFor(rect.width())) {
        item->setGeometry(QRect(x, rect.top(), w, rect.height()));
        x += w + spacing();
    }
}

} // namespace corvane
