#include "platform/gui/tab_columns.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace corvane {

namespace {

class TabColumns : public QStyledItemDelegate {
public:
    explicit TabColumns(QListView* list) : QStyledItemDelegate(list), m_list(list)
    {
        // The lines changed: measured again when next drawn or laid out (never here, where the
        // list may be on its way out, its model emptying as it goes).
        QAbstractItemModel* model = list->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this] { m_measured = false; });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { m_measured = false; });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_measured = false; });
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        measure();
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList cells = opt.text.split(QLatin1Char('\t'));
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        for (int k = 0; k < cells.size(); ++k) {
            const int x = area.left() + textMargin(widget) + columnLeft(k);
            const QRect cell(x, area.top(), std::max(0, area.right() + 1 - x), area.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cells[k]);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        measure();
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        const QStringList cells = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
        const int last = int(cells.size()) - 1;
        const int right = columnLeft(last) + metrics.horizontalAdvance(cells[last]);
        size.setWidth(std::max(size.width(), 2 * textMargin(option.widget) + right + 8));
        return size;
    }

private:
    static int textMargin(const QWidget* widget)
    {
        const QStyle* style = widget ? widget->style() : QApplication::style();
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    }

    int columnLeft(int k) const
    {
        if (k < int(m_lefts.size()))
            return m_lefts[size_t(k)];
        return m_lefts.empty() ? 0 : m_end;
    }

    void measure() const
    {
        if (m_measured)
            return;
        m_measured = true;
        const QFontMetrics metrics(m_list->font());
        std::vector<int> widths;
        const QAbstractItemModel* model = m_list->model();
        for (int r = 0; r < model->rowCount(m_list->rootIndex()); ++r) {
            const QStringList cells =
                model->index(r, m_list->modelColumn(), m_list->rootIndex()).data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
            // The last cell of a line needs no room after it: only the cells before a tab set
            // where the next column starts.
            for (int k = 0; k + 1 < cells.size(); ++k) {
                if (size_t(k) >= widths.size())
                    widths.push_back(0);
                widths[size_t(k)] = std::max(widths[size_t(k)], metrics.horizontalAdvance(cells[k]));
            }
        }
        const int gap = metrics.horizontalAdvance(QStringLiteral("    "));
        m_lefts.assign(1, 0);
        for (int w : widths)
            m_lefts.push_back(m_lefts.back() + w + gap);
        m_end = m_lefts.back();
    }

    QListView* m_list;
    mutable bool m_measured = false;
    mutable std::vector<int> m_lefts; // where each column starts, from the text's left edge
    mutable int m_end = 0;
};

} // namespace

void showTabColumns(QListView* list)
{
    list->setItemDelegate(new TabColumns(list));
}

} // namespace corvane
