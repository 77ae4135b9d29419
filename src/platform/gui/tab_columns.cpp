/*
 * Lines up the tab-separated cells of a list's lines in columns, and can draw a heading's captions
 * over those columns. A delegate measures the widest cell of each column on first need and keeps
 * the column starts until the lines or the heading's text change. Painting, size hints and the
 * heading's captions all read those same starts, which is what keeps them aligned. The heading
 * reaches the delegate through its list, and paints as a plain line edit when the list has another
 * delegate.
 */
#include "platform/gui/tab_columns.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace corvane {

namespace {

class TabColumns : public QStyledItemDelegate {
public:
    // The list must already have its model: the signals that drop the measurements are connected
    // here, to the model it holds now. The list is the parent and so deletes the delegate.
    explicit TabColumns(QListView* list, QLineEdit* heading = nullptr)
        : QStyledItemDelegate(list), m_list(list), m_heading(heading), m_runsAsOne(heading != nullptr)
    {
        // The lines changed: measured again when next drawn or laid out (never here, where the
        // list may be on its way out, its model emptying as it goes).
        QAbstractItemModel* model = list->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this] { m_measured = false; });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { m_measured = false; });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_measured = false; });
    }

    // The cells of a line or of the heading.
    QStringList cellsOf(const QString& text) const
    {
        // Under a heading a run of tabs parts two cells once, so "a\t\tb" is two cells; without
        // one it is three, the empty middle cell keeping its column.
        QStringList cells = text.split(QLatin1Char('\t'), m_runsAsOne ? Qt::SkipEmptyParts : Qt::KeepEmptyParts);
        // Skipping empty parts leaves nothing of an empty line or one of tabs only; one empty cell
        // keeps cells[last] valid in sizeHint().
        if (cells.isEmpty())
            cells << QString();
        return cells;
    }
    // A heading that is empty leaves the lines as they stand.
    bool inColumns() const { return !m_runsAsOne || (m_heading && !m_heading->text().isEmpty()); }
    void remeasure() { m_measured = false; }

    // Where cell k of the lines starts, in the list's viewport pixels, as paint() draws it.
    int cellX(int k) const
    {
        measure();
        const QAbstractItemModel* model = m_list->model();
        const QModelIndex first = model->index(0, m_list->modelColumn(), m_list->rootIndex());
        // With no line to ask, the text's left edge is taken as the viewport's, moved by the
        // sideways scroll. A first line's visualRect already holds that scroll, so below it
        // replaces this value rather than adding to it.
        int left = -m_list->horizontalScrollBar()->value();
        if (first.isValid()) {
            QStyleOptionViewItem opt;
            opt.initFrom(m_list);
            opt.rect = m_list->visualRect(first);
            opt.widget = m_list;
            initStyleOption(&opt, first);
            left = m_list->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_list).left();
        }
        return left + textMargin(m_list) + columnLeft(k);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!inColumns()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        measure();
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList cells = cellsOf(opt.text);
        // The style still draws the background, selection and icon, but no text: the cells are
        // drawn over it one by one, and the whole line would show beneath them.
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
            // QRect::right() is the last pixel inside, hence the + 1: an area from 3, 100 wide,
            // has right() 102, and a cell at 43 gets 60. A column starting past the area gets
            // width 0.
            const QRect cell(x, area.top(), std::max(0, area.right() + 1 - x), area.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cells[k]);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!inColumns())
            return QStyledItemDelegate::sizeHint(option, index);
        measure();
        // The base hint gives the height and a least width. The width then grows to the end of the
        // last cell as drawn, so the list can scroll to it: margin 3, column start 60 and text 25
        // give 6 + 85 + 8 = 99.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        const QStringList cells = cellsOf(index.data(Qt::DisplayRole).toString());
        const int last = int(cells.size()) - 1;
        const int right = columnLeft(last) + metrics.horizontalAdvance(cells[last]);
        size.setWidth(std::max(size.width(), 2 * textMargin(option.widget) + right + 8));
        return size;
    }

private:
    // Shared by paint(), cellX() and sizeHint(); a different margin in one of them would shift
    // captions from cells or cut the last cell.
    static int textMargin(const QWidget* widget)
    {
        const QStyle* style = widget ? widget->style() : QApplication::style();
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    }

    int columnLeft(int k) const
    {
        // A measured line of n cells gives n - 1 widths and so at least n starts, which keeps its
        // cells within the table. An index beyond it falls on the last start.
        if (k < int(m_lefts.size()))
            return m_lefts[size_t(k)];
        return m_lefts.empty() ? 0 : m_end;
    }

    // Walks every row of the model, so the result is cached; the cache is mutable because the
    // const paint() and sizeHint() fill it.
    void measure() const
    {
        if (m_measured)
            return;
        m_measured = true;
        const QFontMetrics metrics(m_list->font());
        std::vector<int> widths;
        // The last cell of a line needs no room after it: only the cells before a tab set
        // where the next column starts.
        auto take = [&widths](const QStringList& cells, const QFontMetrics& m) {
            for (int k = 0; k + 1 < cells.size(); ++k) {
                // k rises by one from 0, so it is at most one past the end and a single push is
                // enough.
                if (size_t(k) >= widths.size())
                    widths.push_back(0);
                widths[size_t(k)] = std::max(widths[size_t(k)], m.horizontalAdvance(cells[k]));
            }
        };
        const QAbstractItemModel* model = m_list->model();
        for (int r = 0; r < model->rowCount(m_list->rootIndex()); ++r)
            take(cellsOf(model->index(r, m_list->modelColumn(), m_list->rootIndex()).data(Qt::DisplayRole).toString()),
                 metrics);
        // The heading is measured in its own font, which may differ from the list's, so a caption
        // wider than its column's cells widens the column.
        if (m_heading)
            take(cellsOf(m_heading->text()), m_heading->fontMetrics());
        const int gap = metrics.horizontalAdvance(QStringLiteral("    "));
        // Widths 30 and 50 with a gap of 12 give the starts 0, 42 and 104. With no tabs anywhere
        // only the start 0 remains.
        m_lefts.assign(1, 0);
        for (int w : widths)
            m_lefts.push_back(m_lefts.back() + w + gap);
        m_end = m_lefts.back();
    }

    QListView* m_list;
    // Turns null if the heading is deleted before the list. m_runsAsOne stays true then, so
    // inColumns() turns false and the lines are drawn by the base delegate.
    QPointer<QLineEdit> m_heading;
    bool m_runsAsOne = false;
    mutable bool m_measured = false;
    mutable std::vector<int> m_lefts; // where each column starts, from the text's left edge
    mutable int m_end = 0;
};

} // namespace

void showTabColumns(QListView* list)
{
    // setItemDelegate() takes no ownership; the list owns the delegate as its parent.
    list->setItemDelegate(new TabColumns(list));
}

TabColumnsHeading::TabColumnsHeading(QWidget* parent) : QLineEdit(parent) {}

int TabColumnsHeading::captionX(int k) const
{
    const auto* columns = m_list ? dynamic_cast<const TabColumns*>(m_list->itemDelegate()) : nullptr;
    if (!columns)
        return 0;
    // mapTo() needs an ancestor to map to, and neither the list nor the heading need be the
    // other's, so the position goes by way of their common window. Both must stand in the same
    // one.
    const QPoint inList = m_list->viewport()->mapTo(window(), QPoint(columns->cellX(k), 0));
    return mapFrom(window(), inList).x();
}

void TabColumnsHeading::paintEvent(QPaintEvent* event)
{
    const auto* columns = m_list ? dynamic_cast<const TabColumns*>(m_list->itemDelegate()) : nullptr;
    if (!columns) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    painter.setPen(palette().color(QPalette::Text));
    // Split by the delegate's own rule, so caption k belongs to column k.
    const QStringList captions = columns->cellsOf(text());
    for (int k = 0; k < captions.size(); ++k) {
        // Negative once the list is scrolled past the column's start. The rectangle still ends at
        // the right edge: x -40 in a width of 300 gives 340.
        const int x = captionX(k);
        painter.drawText(QRect(x, 0, std::max(0, width() - x), height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, captions[k]);
    }
}

void showTabColumns(QListView* list, TabColumnsHeading* heading)
{
    auto* columns = new TabColumns(list, heading);
    list->setItemDelegate(columns);
    heading->m_list = list;
    // A new heading: the columns measured again, the lines laid out and drawn again.
    QObject::connect(heading, &QLineEdit::textChanged, columns, [columns, list] {
        // Must come before the layout, which asks sizeHint() for each line's width and would
        // otherwise get the old column starts.
        columns->remeasure();
        list->doItemsLayout();
        list->viewport()->update();
    });
    // New lines or a sideways scroll: the captions follow their columns.
    QAbstractItemModel* model = list->model();
    // update() only schedules a paint, so by the time captionX() asks for the columns the delegate
    // has already dropped its old measurements.
    auto follow = [heading] { heading->update(); };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model, signal, heading, follow);
    QObject::connect(model, &QAbstractItemModel::dataChanged, heading, follow);
    QObject::connect(model, &QAbstractItemModel::modelReset, heading, follow);
    QObject::connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, heading, follow);
}

} // namespace corvane
