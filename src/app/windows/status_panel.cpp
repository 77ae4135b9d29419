#include "app/windows/status_panel.h"

#include "platform/gui/name_label.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QPair>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace corvane {

namespace {
constexpr int kTextInset = 2;   // a little room between the frame and the text, each side
}

StatusPanel::StatusPanel(QWidget* parent)
    : QLabel(parent)
{
    // The text wraps (see linesFor) and the height follows the width.
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatusPanel::setText(const QString& text)
{
    m_caption.clear();
    m_name.clear();
    setToolTip(QString());
    QLabel::setText(text);
}

void StatusPanel::setName(const QString& caption, const QString& name)
{
    if (name.isEmpty()) {
        setText(caption);
        return;
    }
    m_caption = caption;
    m_name = name;
    refit();
    updateGeometry();
}

void StatusPanel::refit()
{
    if (m_name.isEmpty())
        return;
    QString name;
    namedLines(textRoom(width()), &name);
    setToolTip(name == m_name ? QString() : wholeText());
    if (m_caption + name != text())
        QLabel::setText(m_caption + name);
}

void StatusPanel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void StatusPanel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refit();
}

int StatusPanel::nameLeast() const
{
    const QFontMetrics fm = fontMetrics();
    return std::min(fm.horizontalAdvance(m_name), nameRoomWidth(fm, kNameRoomChars));
}

QStringList StatusPanel::wordLines(const QString& t, int room) const
{
    // As many lines as the text needs at this width, broken at blanks; a word wider than the
    // panel is broken where it reaches the edge, so no part of the text is ever cut off.
    const QFontMetrics fm = fontMetrics();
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

QStringList StatusPanel::linesFor(int room) const
{
    return m_name.isEmpty() ? wordLines(text(), room) : namedLines(room, nullptr);
}

QStringList StatusPanel::namedLines(int room, QString* shownName) const
{
    // The caption's words as a plain text's; the name on the caption's last line when the room
    // left there holds it whole or holds its least room, else on a line of its own; cut to its line.
    const QFontMetrics fm = fontMetrics();
    room = std::max(room, 1);
    qsizetype end = m_caption.size();
    while (end > 0 && m_caption[end - 1].isSpace())
        --end;
    QString name;
    QStringList lines;
    if (end == 0) {
        name = fittedName(fm, m_name, room);
        lines << name;
    } else {
        lines = wordLines(m_caption.left(end), room);
        const QString lead = lines.last() + m_caption.mid(end); // the caption's blank before the name
        const int left = room - fm.horizontalAdvance(lead);
        if (left >= nameLeast()) {
            name = fittedName(fm, m_name, left);
            lines.last() = lead + name;
        } else {
            name = fittedName(fm, m_name, room);
            lines << name;
        }
    }
    if (shownName)
        *shownName = name;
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
    if (m_name.isEmpty())
        return panelSize(fontMetrics().horizontalAdvance(text()), 1);
    return panelSize(fontMetrics().horizontalAdvance(m_caption) + nameLeast(), 1);
}

QSize StatusPanel::minimumSizeHint() const
{
    // Wide enough for the longest word of its text, so that the text breaks only at blanks
    // (one character wide at least).
    const QFontMetrics fm = fontMetrics();
    int widest = fm.horizontalAdvance(QLatin1Char('W'));
    const QStringList words = (m_name.isEmpty() ? text() : m_caption).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words)   // the glyphs as drawn may reach past the advance
        widest = std::max({widest, fm.horizontalAdvance(word), fm.boundingRect(word).width()});
    // A name is cut to its line, which holds at least its least room.
    if (!m_name.isEmpty())
        widest = std::max(widest, nameLeast());
    return panelSize(widest, 1);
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
    // The lines the panels' texts need at the width the row was last laid out at (kept apart
    // from geometry(), which a panel's change of text invalidates while the row is laid out).
    return m_laidWidth > 0 ? heightForWidth(m_laidWidth) : 0;
}

int StatusPanelRow::widestRow() const
{
    // The row as wide as it is on a window that fills its screen: the screen's width less the
    // room the window keeps beside the row (the bar's other panel, margins).
    const QWidget* row = parentWidget();
    const QScreen* screen = row ? row->screen() : nullptr;
    if (!screen)
        return std::numeric_limits<int>::max();
    const int beside = row->isVisible() ? std::max(0, row->window()->width() - row->width()) : 0;
    return std::max(0, screen->availableGeometry().width() - beside);
}

int StatusPanelRow::widthHoldingPanels() const
{
    // The narrowest row in which every panel's share is at least its least width (a panel is
    // as narrow as the longest word of its text), but no wider than the widest row. The shares
    // are cut by running totals, a pixel either side of the exact fraction: the first guess is
    // stepped up until all fit.
    const int limit = widestRow();
    QList<QPair<int, int>> panels;   // least width, weight, of the shown items
    long long weightSum = 0;
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEmpty()) {
            panels.append({m_items[i]->minimumSize().width(), m_weights[i]});
            weightSum += m_weights[i];
        }
    if (panels.isEmpty())
        return 0;
    const long long gaps = (panels.size() - 1) * spacing();
    long long room = 0;
    for (const auto& [least, weight] : panels)
        if (weightSum == 0)
            room = std::max<long long>(room, (long long)least * panels.size());
        else if (weight > 0)
            room = std::max<long long>(room, (least * weightSum + weight - 1) / weight);
    for (int step = 0; step <= panels.size() && room + gaps < limit; ++step) {
        const auto shares = widthsFor(int(room + gaps));
        bool fits = true;
        for (int k = 0; k < panels.size() && k < shares.size(); ++k)
            if ((weightSum == 0 || panels[k].second > 0) && shares[k].second < panels[k].first)
                fits = false;
        if (fits)
            break;
        ++room;
    }
    return int(std::min<long long>(room + gaps, limit));
}

QSize StatusPanelRow::minimumSize() const
{
    // Wide enough that no panel breaks a word of its text, unless the row would then be wider
    // than on a window filling its screen (a word longer than its panel then breaks where it
    // reaches the edge). As high as the lines their texts need at the row's present width (the
    // window above lays the bar out by its least size).
    int h = 0;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            h = std::max(h, item->sizeHint().height());
    return {widthHoldingPanels(), std::max(h, linesHeight())};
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
    m_laidWidth = rect.width();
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
