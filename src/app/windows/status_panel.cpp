#include "app/windows/status_panel.h"

#include <QPainter>
#include <QPair>
#include <algorithm>
#include <climits>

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
    int widest = 0;
    const QStringList lines = linesFor(0);
    for (const QString& line : lines)
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    return panelSize(widest, int(lines.size()));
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
    return {w + std::max(0, shown - 1) * spacing(), h};
}

QSize StatusPanelRow::minimumSize() const
{
    // As narrow as the panels' two-line widths; as low as one line (the height for the width
    // the row gets says how many lines it needs).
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

QList<QPair<QLayoutItem*, int>> StatusPanelRow::widthsFor(int width) const
{
    QList<QPair<QLayoutItem*, int>> out;
    QList<int> weights;
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEmpty()) {
            out.append({m_items[i], 0});
            weights << m_weights[i];
        }
    if (out.isEmpty())
        return out;
    const long long room = width - (out.size() - 1) * spacing();
    long long oneLine = 0, canGive = 0, weightSum = 0;
    for (int k = 0; k < out.size(); ++k) {
        const QSize hint = out[k].first->sizeHint();
        oneLine += hint.width();
        canGive += std::max(0, hint.width() - out[k].first->minimumSize().width());
        weightSum += weights[k];
    }
    // Shares are cut by running totals, so they add up to the whole to the pixel.
    long long before = 0, total = 0;
    auto share = [&](long long whole, long long amount, long long of) {
        total += amount;
        const long long upTo = of > 0 ? whole * total / of : 0;
        const long long mine = upTo - before;
        before = upTo;
        return mine;
    };
    for (int k = 0; k < out.size(); ++k) {
        const int hint = out[k].first->sizeHint().width();
        const int least = out[k].first->minimumSize().width();
        long long w = hint;
        if (room >= oneLine)
            w += weightSum > 0 ? share(room - oneLine, weights[k], weightSum) : share(room - oneLine, 1, out.size());
        else if (canGive > 0)
            w -= share(std::min(oneLine - room, canGive), std::max(0, hint - least), canGive);
        out[k].second = int(std::max<long long>(least, w));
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
    int x = rect.left();
    for (const auto& [item, w] : widthsFor(rect.width())) {
        item->setGeometry(QRect(x, rect.top(), w, rect.height()));
        x += w + spacing();
    }
}

} // namespace corvane
