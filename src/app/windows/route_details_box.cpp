/*
 * Shows the route's lines in a combo box that stays quick with long lists and leaves most typing
 * to the chart. setLines changes only the rows that differ; the model's signals then keep a stored
 * width for each row, from which sizeHint takes the widest. Those widths must stay in step with
 * the model's rows, and a mismatch leads to a full measurement. Once passKeysTo has been called,
 * the event filter sends key presses the list does not need to the chart, and edits to the shown
 * text are undone.
 */
#include "app/windows/route_details_box.h"

#include "platform/gui/list_choice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <utility>

namespace corvane {

// Overwrites the rows both sides have, then removes or inserts the difference. Replacing 3 rows at
// 2 with 5 lines rewrites rows 2 to 4 and inserts rows 5 and 6. A range beyond the end is cut: in
// 10 lines, 5 rows from 8 become 2.
void RouteLinesModel::replace(qsizetype first, qsizetype count, const QStringList& with)
{
    first = std::clamp<qsizetype>(first, 0, m_lines.size());
    count = std::clamp<qsizetype>(count, 0, m_lines.size() - first);
    const qsizetype same = std::min(count, with.size());
    if (same > 0) {
        for (qsizetype i = 0; i < same; ++i)
            m_lines[first + i] = with[i];
        emit dataChanged(index(int(first)), index(int(first + same - 1)), {Qt::DisplayRole, Qt::EditRole});
    }
    if (count > same) {
        beginRemoveRows({}, int(first + same), int(first + count - 1));
        m_lines.remove(first + same, count - same);
        endRemoveRows();
    } else if (with.size() > same) {
        beginInsertRows({}, int(first + same), int(first + with.size() - 1));
        m_lines.insert(first + same, with.size() - same, QString());
        // The texts must be in place before endInsertRows, whose signal makes the box measure the
        // new rows.
        std::copy(with.cbegin() + same, with.cend(), m_lines.begin() + first + same);
        endInsertRows();
    }
}

int RouteLinesModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is one of the lines, and lines have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant RouteLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_lines[index.row()];
}

bool RouteLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_lines.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_lines[index.row()] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags RouteLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

// The new rows are empty. QComboBox adds an item to such a model by inserting a row and then
// setting its text, which arrives through setData and is measured there.
bool RouteLinesModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > m_lines.size() || count < 1)
        return false;
    beginInsertRows({}, row, row + count - 1);
    m_lines.insert(row, count, QString());
    endInsertRows();
    return true;
}

bool RouteLinesModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A range beyond the end is refused as a whole, not cut as in replace.
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_lines.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_lines.remove(row, count);
    endRemoveRows();
    return true;
}

RouteDetailsBox::RouteDetailsBox(int designWidth, QWidget* parent)
    : QComboBox(parent), m_designWidth(designWidth), m_lines(new RouteLinesModel(this))
{
    setModel(m_lines);
    // Qt's own measure is not used: with this policy it reads no line.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    connect(m_lines, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // The widths grow first; otherwise their number would differ from the lines and
        // measureRows would measure the whole list.
        m_widths.insert(first, last - first + 1, 0);
        measureRows(first, last);
    });
    connect(m_lines, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        m_widths.remove(first, std::min<qsizetype>(last - first + 1, m_widths.size() - first));
        // -1 marks the widest width as unknown, since the removed rows may have held it; sizeHint
        // then looks for it again.
        m_widest = -1;
        updateGeometry();
    });
    connect(m_lines, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                measureRows(topLeft.row(), bottomRight.row());
            });
    connect(m_lines, &QAbstractItemModel::modelReset, this, [this] { measureAll(); });
    connect(m_lines, &QAbstractItemModel::layoutChanged, this, [this] { measureAll(); });
}

// With A B C D held and A X C D given, head is 1 and tail is 2, so only row 1 is replaced. Equal
// lists send no change to the model, but the current line still goes back to the first.
void RouteDetailsBox::setLines(const QStringList& lines)
{
    const QStringList& held = m_lines->lines();
    const qsizetype oldCount = held.size();
    // The lines kept at the start and at the end; the ones between are replaced.
    qsizetype head = 0;
    const qsizetype shorter = std::min(oldCount, lines.size());
    while (head < shorter && held[head] == lines[head])
        ++head;
    qsizetype tail = 0;
    // The tail stops where the head ended, so repeated lines are not counted twice: going from A A
    // to A gives head 1 and tail 0, and one row is removed.
    while (tail < shorter - head && held[oldCount - 1 - tail] == lines[lines.size() - 1 - tail])
        ++tail;
    if (head < oldCount - tail || head < lines.size() - tail)
        m_lines->replace(head, oldCount - head - tail, lines.mid(head, lines.size() - head - tail));
    setCurrentIndex(lines.isEmpty() ? -1 : 0);
}

// An empty list is given the width of seven x characters, and the result is never narrower than
// the design width.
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
        // Must be emptied before measuring, or lineWidth would add up the advances of the old
        // font.
        m_advances.clear();
        measureAll();
    }
    QComboBox::changeEvent(event);
}

// The text part applies only if the box already has a line edit, so it must be made editable
// before this call.
void RouteDetailsBox::passKeysTo(QWidget* chart)
{
    m_chart = chart;
    if (QLineEdit* text = lineEdit()) {
        text->setReadOnly(true);
        text->installEventFilter(this);
        // Read-only holds against the keys and the context menu, not against the edit's own
        // slots (a paste() reads the clipboard in whatever it is asked): a change that comes as
        // an edit is put back as it comes. The program's own texts (the heading, a line chosen
        // from the list) never come as edits.
        m_shownText = text->text();
        // QLineEdit sends textEdited before textChanged, so the flag is already set when the
        // change itself arrives.
        connect(text, &QLineEdit::textEdited, this, [this] { m_changeByHand = true; });
        connect(text, &QLineEdit::textChanged, this, [this, text](const QString& now) {
            if (!std::exchange(m_changeByHand, false)) {
                m_shownText = now;
                return;
            }
            // This sends textChanged again, but with the flag now cleared, so the nested call only
            // stores the text and the recursion ends.
            text->setText(m_shownText);
        });
    }
    installEventFilter(this);
}

namespace {
// The keys a list to choose from uses itself.
bool listKey(const QKeyEvent* key)
{
    // Shift is not in this test, so a shifted letter still goes to the chart.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    if (isListMoveKey(key->key()))
        return true;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F4: // opens the list
    case Qt::Key_Escape: // closes the open list; never the chart's reset
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}
} // namespace

// Keys from the box and from its line edit both pass here, and returning true keeps them from
// being handled a second time. The keypad flag is ignored, so the keypad's arrows act like the
// others.
bool RouteDetailsBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_chart && (watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The moves in the list reach the list from its text too (which would move its cursor).
        if (watched == lineEdit() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (isListMoveKey(key->key())) {
                keyPressEvent(key);
                return true;
            }
        }
        if (!listKey(key)) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                           ushort(key->count()));
            // sendEvent delivers before it returns, so the copy can live on the stack.
            QCoreApplication::sendEvent(m_chart, &copy);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// A plain move key opens the list instead of changing the current line; with no lines it is left
// to QComboBox.
void RouteDetailsBox::keyPressEvent(QKeyEvent* event)
{
    if (isListMoveKey(event->key()) && count() > 0
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// Adds up stored advances, which is much cheaper than measuring each text. A degree sign (0xB0) is
// within the table; one character above 0xFF has the whole line measured by the font metrics.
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

// Keeps the known widest value where it can. At 120, a row growing to 130 makes it 130, while the
// 120 row shrinking to 90 makes it unknown (-1), as another row may now be widest. Once unknown,
// it stays so until sizeHint searches.
void RouteDetailsBox::measureRows(int first, int last)
{
    const QStringList& lines = m_lines->lines();
    if (m_widths.size() != lines.size()) {
        measureAll();
        return;
    }
    for (qsizetype i = std::max(first, 0); i <= last && i < lines.size(); ++i) {
        const int before = m_widths[i];
        m_widths[i] = lineWidth(lines[i]);
        if (m_widest >= 0 && m_widths[i] >= m_widest)
            m_widest = m_widths[i];
        else if (before >= m_widest)
            m_widest = -1;   // the widest line may have narrowed
    }
    updateGeometry();
}

void RouteDetailsBox::measureAll()
{
    const QStringList& lines = m_lines->lines();
    // Brings the number of widths back in step with the lines, which measureRows relies on.
    m_widths.resize(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_widths[i] = lineWidth(lines[i]);
    m_widest = -1;
    updateGeometry();
}

} // namespace corvane
