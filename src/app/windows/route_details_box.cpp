#include "app/windows/route_details_box.h"

#include <QEvent>
#include <QListView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace corvane {

RouteDetailsBox::RouteDetailsBox(int designWidth, QWidget* parent) : QComboBox(parent), m_designWidth(designWidth)
{
    // Qt's own measure is not used: with this policy it reads no line.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    QAbstractItemModel* m = model();
    const auto touched = [this] {
        if (!m_setting)
            m_listedIntact = false;
    };
    connect(m, &QAbstractItemModel::rowsInserted, this, [this, touched](const QModelIndex&, int first, int last) {
        touched();
        m_widths.insert(first, last - first + 1, 0);
        measureRows(first, last);
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this, touched](const QModelIndex&, int first, int last) {
        touched();
        m_widths.remove(first, std::min<qsizetype>(last - first + 1, m_widths.size() - first));
        m_widest = -1;
        updateGeometry();
    });
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this, touched](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                touched();
                measureRows(topLeft.row(), bottomRight.row());
            });
    connect(m, &QAbstractItemModel::modelReset, this, [this, touched] {
        touched();
        measureAll();
    });
    connect(m, &QAbstractItemModel::layoutChanged, this, [this, touched] {
        touched();
        measureAll();
    });
}

void RouteDetailsBox::setLines(const QStringList& lines)
{
    m_setting = true;
    const qsizetype oldCount = m_listedIntact ? m_listed.size() : 0;
    if (!m_listedIntact && count() > 0)
        clear();
    // The lines kept at the start and at the end; the ones between are replaced.
    qsizetype head = 0;
    const qsizetype shorter = std::min(oldCount, lines.size());
    while (head < shorter && m_listed[head] == lines[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && m_listed[oldCount - 1 - tail] == lines[lines.size() - 1 - tail])
        ++tail;
    const qsizetype oldMiddle = oldCount - head - tail;
    const qsizetype newMiddle = lines.size() - head - tail;
    // A line is rewritten in place only when few are: each rewrite is a change the list and its
    // completer follow on their own, where the lines between go out and the new ones come in at
    // one time each.
    if (oldMiddle == newMiddle && newMiddle <= 8) {
        for (qsizetype i = 0; i < newMiddle; ++i)
            setItemText(int(head + i), lines[head + i]);
    } else {
        if (oldMiddle > 0)
            model()->removeRows(int(head), int(oldMiddle));
        if (newMiddle > 0)
            insertItems(int(head), lines.mid(head, newMiddle));
    }
    m_listed = lines;
    m_listedIntact = true;
    setCurrentIndex(lines.isEmpty() ? -1 : 0);
    m_setting = false;
}

QSize RouteDetailsBox::sizeHint() const
{
    if (m_widest < 0)
        m_widest = m_widths.isEmpty() ? 0 : *std::max_element(m_widths.cbegin(), m_widths.cend());
    const QFontMetrics fm = fontMetrics();
    const QSize text(count() == 0 ? 7 * fm.horizontalAdvance(QLatin1Char('x')) : m_widest,
                     std::max(fm.height(), 14) + 2);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QSize s = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this);
    s.rwidth() += 6; // 2 px either side of the text in the edit line, and the cursor
    s.setWidth(std::max(s.width(), m_designWidth));
    return s;
}

void RouteDetailsBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_advances.clear();
        measureAll();
    }
    QComboBox::changeEvent(event);
}

int RouteDetailsBox::lineWidth(const QString& line) const
{
    if (m_advances.isEmpty()) {
        m_advances.resize(256);
        const QFontMetrics fm = fontMetrics();
        for (int k = 0; k < 256; ++k)
            m_advances[k] = fm.horizontalAdvance(QChar(char16_t(k)));
    }
    int width = 0;
    for (const QChar c : line) {
        if (c.unicode() > 0xff)
            return fontMetrics().boundingRect(line).width();
        width += m_advances[c.unicode()];
    }
    return width;
}

void RouteDetailsBox::measureRows(int first, int last)
{
    if (m_widths.size() != count()) {
        measureAll();
        return;
    }
    for (int i = std::max(first, 0); i <= last && i < count(); ++i) {
        const int before = m_widths[i];
        m_widths[i] = lineWidth(itemText(i));
        if (m_widest >= 0 && m_widths[i] >= m_widest)
            m_widest = m_widths[i];
        else if (before >= m_widest)
            m_widest = -1;   // the widest line may have narrowed
    }
    updateGeometry();
}

void RouteDetailsBox::measureAll()
{
    m_widths.resize(count());
    for (int i = 0; i < count(); ++i)
        m_widths[i] = lineWidth(itemText(i));
    m_widest = -1;
    updateGeometry();
}

} // namespace corvane
