#include "platform/gui/list_choice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>

#include <utility>

namespace corvane {

namespace {

// The object names that mark a list wired by onLineChosen (its chooser handles Space itself)
// and a list whose lines are selected one by one.
const char* const kChooserName = "corvaneLineChooser";
const char* const kOneByOneName = "corvaneSpaceOnItsLine";

// What a key does to the line it lands on.
enum class Landing {
    None,     // not a key that lands on a line (Tab, Return, Escape, Ctrl+C...)
    Move,     // Up, Down, Home, End, Page Up, Page Down
    Space,    // Space (or Select): the line it is on
    Typed,    // a character: the list searches for a line starting with it
};

Landing landingOf(const QAbstractItemView* list, const QKeyEvent* key)
{
    if (isListMoveKey(key->key()))
        return Landing::Move;
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select: {
        // A line with an editor opened by any key keeps Space for its editor.
        const QModelIndex current = list->currentIndex();
        if ((list->editTriggers() & QAbstractItemView::AnyKeyPressed) && current.isValid()
            && (current.flags() & Qt::ItemIsEditable))
            return Landing::None;
        return Landing::Space;
    }
    default:
        break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Landing::None;
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return Landing::Typed;
    return Landing::None;
}

// Space on the list's current line: the selection the list gives that line (in a list whose
// lines are selected one by one, the line toggled), and nothing else: the blank is not typed
// text that would send the list to the next line starting with a blank.
void spaceOnItsLine(QAbstractItemView* list, QKeyEvent* key)
{
    key->accept();
    const QModelIndex current = list->currentIndex();
    QItemSelectionModel* selection = list->selectionModel();
    if (!current.isValid() || !selection)
        return;
    QItemSelectionModel::SelectionFlags flags;
    switch (list->selectionMode()) {
    case QAbstractItemView::NoSelection:
        return;
    case QAbstractItemView::MultiSelection:
        flags = QItemSelectionModel::Toggle;
        break;
    case QAbstractItemView::ExtendedSelection:
        flags = (key->modifiers() & Qt::ControlModifier) ? QItemSelectionModel::Toggle
                                                          : QItemSelectionModel::ClearAndSelect;
        break;
    default:
        flags = QItemSelectionModel::ClearAndSelect;
        break;
    }
    if (list->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    else if (list->selectionBehavior() == QAbstractItemView::SelectColumns)
        flags |= QItemSelectionModel::Columns;
    selection->select(current, flags);
}

bool sameLine(const QModelIndex& a, const QModelIndex& b)
{
    return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

// Watches one list: which input is being handled (a key, a mouse button held) tells a line
// the person chose from a line the program made current.
class LineChooser : public QObject {
public:
    LineChooser(QAbstractItemView* list, std::function<void(int)> chosen, LineChosenByCode byCode)
        : QObject(list), m_list(list), m_chosen(std::move(chosen)), m_byCode(byCode)
    {
        setObjectName(QLatin1String(kChooserName));
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

    // The current line moved to `index`.
    void currentMoved(const QModelIndex& index)
    {
        if (!index.isValid()) {
            m_chosenLine = QPersistentModelIndex();
            return;
        }
        if (m_takingFocus) {
            // The list makes a line current as it takes the keyboard focus: the focus alone
            // chooses nothing, in every list (the key that follows on that line does).
            m_chosenLine = QPersistentModelIndex();
            return;
        }
        if (m_running || m_byCode == LineChosenByCode::Runs) {
            // A list whose every current line is a choice; a change the handler itself
            // makes is one too, as it was for such a list.
            if (m_byCode == LineChosenByCode::Runs)
                run(index);
            else
                m_chosenLine = QPersistentModelIndex(); // the handler's own refill chooses nothing
            return;
        }
        if (m_buttonDown)
            m_movedByMouse = true; // chosen where the click acts, when the button comes up
        else if (m_keyDown)
            run(index);
        else
            m_chosenLine = QPersistentModelIndex(); // the program's line, or the focus's: no choice yet
    }

    // A click ended on `index`.
    void clicked(const QModelIndex& index)
    {
        if (std::exchange(m_ranAtRelease, false))
            return; // the click moved to this line and has chosen it already
        // A click that moved the current line ran it when the line moved (or at the release);
        // one on the line already current, or a click the program itself sends, runs it here.
        if (m_rowAtPress == kNoPress || index.row() == m_rowAtPress)
            run(index);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == m_list) {
                if (!m_inKey) {
                    auto* key = static_cast<QKeyEvent*>(event);
                    const Landing landing = landingOf(m_list, key);
                    if (landing != Landing::None) {
                        handleKey(key, landing);
                        return true; // handled by the list here; an ignored key goes on to its window
                    }
                }
                m_keyDown = true;
                afterThisEvent();
            }
            break;
        case QEvent::FocusIn:
            // The list's own focus handling (which makes its first line current when none is)
            // runs here, inside the watch, so the line it makes current is known as the focus's.
            if (watched == m_list && !m_takingFocus) {
                const QPointer<LineChooser> alive(this);
                m_takingFocus = true;
                static_cast<QObject*>(m_list)->event(event);
                if (alive)
                    m_takingFocus = false;
                return true;
            }
            break;
        case QEvent::FocusOut:
            // The person went to another part of the window (Tab, a click), where the boxes the
            // line fills may have been changed: the line stands for something else now, and a key
            // that lands on it when the person comes back chooses it again. A menu or another
            // window taking the focus for a while changes nothing here.
            if (watched == m_list) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                    m_chosenLine = QPersistentModelIndex();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == m_list->viewport()) {
                m_buttonDown = true;
                m_movedByMouse = false;
                m_ranAtRelease = false;
                m_rowAtPress = m_list->currentIndex().row();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched == m_list->viewport() && m_buttonDown) {
                m_buttonDown = false;
                if (std::exchange(m_movedByMouse, false)) {
                    const QModelIndex current = m_list->currentIndex();
                    if (current.isValid()) {
                        m_ranAtRelease = true;
                        run(current);
                    }
                }
                afterThisEvent();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kNoPress = -2;

    // A key that lands on a line: the list handles it now (Space here, on its own line), and
    // where it left the current line where it was, that line is chosen unless it already is.
    void handleKey(QKeyEvent* key, Landing landing)
    {
        const QPointer<LineChooser> alive(this);
        const QPointer<QAbstractItemView> list(m_list);
        const int runsBefore = m_runs;
        m_inKey = true;
        m_keyDown = true;
        if (landing == Landing::Space)
            spaceOnItsLine(m_list, key);
        else
            static_cast<QObject*>(m_list)->event(key); // the list's own handling, past the filters
        if (!alive || !list)
            return;
        m_inKey = false;
        m_keyDown = false;
        afterThisEvent();
        if (m_runs != runsBefore)
            return; // the key moved to a line and chose it (or its handler changed the list)
        const QModelIndex current = m_list->currentIndex();
        if (!current.isValid() || sameLine(current, m_chosenLine))
            return;
        if (landing == Landing::Typed
            && !current.data(Qt::DisplayRole).toString().startsWith(key->text(), Qt::CaseInsensitive))
            return; // no line starts with what was typed
        highlightAlone(current);
        run(current);
    }

    // The line a key chose where it stood is highlighted as a click highlights it: the line
    // the list made current as it took the focus is current without being highlighted, and
    // a key that does not move leaves it so. (A list whose lines are selected one by one keeps
    // its selection: there only a click or Space toggles a line.)
    void highlightAlone(const QModelIndex& current)
    {
        QItemSelectionModel* selection = m_list->selectionModel();
        if (!selection || selection->isSelected(current))
            return;
        const QAbstractItemView::SelectionMode mode = m_list->selectionMode();
        if (mode != QAbstractItemView::SingleSelection && mode != QAbstractItemView::ExtendedSelection)
            return;
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (m_list->selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
        selection->select(current, flags);
    }

    // What the key or the click set holds for this event only: it is undone as soon as the
    // event has been handled, so a later change by the program is not taken for the person's.
    void afterThisEvent()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_keyDown = false;
                if (!m_buttonDown) {
                    m_rowAtPress = kNoPress;
                    m_ranAtRelease = false;
                }
            },
            Qt::QueuedConnection);
    }

    void run(const QModelIndex& index)
    {
        m_chosenLine = QPersistentModelIndex(index);
        ++m_runs;
        const bool wasRunning = std::exchange(m_running, true);
        const QPointer<LineChooser> alive(this);
        m_chosen(index.row());
        if (alive)
            m_running = wasRunning;
    }

    QAbstractItemView* m_list;
    std::function<void(int)> m_chosen;
    LineChosenByCode m_byCode;
    QPersistentModelIndex m_chosenLine; // the line last chosen while it stays current
    int m_runs = 0;
    bool m_keyDown = false;
    bool m_inKey = false;
    bool m_buttonDown = false;
    bool m_movedByMouse = false;
    bool m_ranAtRelease = false;
    bool m_running = false;
    bool m_takingFocus = false; // the list is taking the keyboard focus
    int m_rowAtPress = kNoPress;
};

// Space in a list whose lines are selected one by one and that chooses no line itself.
class SpaceOnItsLine : public QObject {
public:
    explicit SpaceOnItsLine(QAbstractItemView* list) : QObject(list), m_list(list)
    {
        setObjectName(QLatin1String(kOneByOneName));
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (landingOf(m_list, key) != Landing::Space)
            return false;
        // A list that also chooses its lines handles Space with the choice (wherever its
        // filter stands among the list's filters).
        if (m_list->findChild<QObject*>(QLatin1String(kChooserName), Qt::FindDirectChildrenOnly))
            return false;
        spaceOnItsLine(m_list, key);
        return true;
    }

private:
    QAbstractItemView* m_list;
};

// Watches a drop-down box one may type into: an entry Qt reports as chosen counts only while
// the person's own input that chooses one is being handled (see onEntryChosen).
class EntryChooser : public QObject {
public:
    EntryChooser(QComboBox* box, std::function<void(int)> chosen)
        : QObject(box), m_box(box), m_chosen(std::move(chosen))
    {
        box->installEventFilter(this);
        // The open list: asking for the view makes it and its own filters, so this one, put
        // after them, sees each key and click on the list first.
        QAbstractItemView* list = box->view();
        m_list = list;
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

    void activated(int index)
    {
        if (m_box->isEditable() && !m_choosing)
            return; // the typed text taken for an entry as the box lost the focus, or Return in it
        const QPointer<EntryChooser> alive(this);
        m_chosen(index);
        if (alive)
            m_choosing = false; // once per input
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && watched == m_box) {
            m_choosing = false; // leaving the box (its own list opening too) chooses nothing
            return false;
        }
        if (m_delivering || !m_box->isEditable() || !choosesAnEntry(watched, event))
            return false;
        // The input is handled here, whole, by its own way through the filters and the box or
        // its list, with the choice open while it lasts and closed as soon as it is over.
        const QPointer<EntryChooser> alive(this);
        m_delivering = true;
        m_choosing = true;
        const QEvent::Type type = event->type();
        QCoreApplication::sendEvent(watched, event);
        if (alive) {
            m_delivering = false;
            m_choosing = false;
        }
        // Delivered whole, to the parents too where it was not taken: it goes no further. A
        // shortcut's question keeps its answer (taken, or left to the shortcuts).
        if (type != QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    // The person's input that may choose an entry: a click (its release) or a key on the open
    // list, and with the list closed a key that steps to another entry or the wheel.
    bool choosesAnEntry(QObject* watched, QEvent* event) const
    {
        if (m_list && watched == m_list->viewport())
            return event->type() == QEvent::MouseButtonRelease;
        if (watched == m_list) // Return takes the entry as the key's shortcut question comes
            return event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false; // Alt+Down opens the list; Ctrl+Up and Ctrl+Down complete the typed text
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

    QComboBox* m_box;
    QPointer<QAbstractItemView> m_list;
    std::function<void(int)> m_chosen;
    bool m_choosing = false;
    bool m_delivering = false;
};

} // namespace

bool isListMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

void onEntryChosen(QComboBox* box, QObject* context, std::function<void(int index)> chosen)
{
    if (!box || !chosen)
        return;
    auto* chooser = new EntryChooser(box, std::move(chosen));
    if (context && context != box)
        QObject::connect(context, &QObject::destroyed, chooser, [chooser] { delete chooser; });
    QObject::connect(box, &QComboBox::activated, chooser, [chooser](int index) { chooser->activated(index); });
}

void onLineChosen(QAbstractItemView* list, QObject* context, std::function<void(int row)> chosen,
                  LineChosenByCode byCode)
{
    if (!list || !list->selectionModel() || !chosen)
        return;
    auto* chooser = new LineChooser(list, std::move(chosen), byCode);
    // The handler lives no longer than its context (the list's own life bounds it anyway).
    if (context && context != list)
        QObject::connect(context, &QObject::destroyed, chooser, [chooser] { delete chooser; });
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, chooser,
                     [chooser](const QModelIndex& current) { chooser->currentMoved(current); });
    if (auto* items = qobject_cast<QListWidget*>(list)) {
        QObject::connect(items, &QListWidget::itemClicked, chooser, [chooser, items](QListWidgetItem* item) {
            if (item)
                chooser->clicked(items->indexFromItem(item));
        });
    } else {
        QObject::connect(list, &QAbstractItemView::clicked, chooser, [chooser](const QModelIndex& index) {
            if (index.isValid())
                chooser->clicked(index);
        });
    }
}

void onItemChosen(QListWidget* list, QObject* context, std::function<void(QListWidgetItem* item)> chosen,
                  LineChosenByCode byCode)
{
    if (!list || !chosen)
        return;
    onLineChosen(
        list, context,
        [list, chosen = std::move(chosen)](int row) {
            if (QListWidgetItem* item = list->item(row))
                chosen(item);
        },
        byCode);
}

void markCurrentLine(QAbstractItemView* list, int row)
{
    if (!list || !list->model() || !list->selectionModel())
        return;
    QItemSelectionModel* selection = list->selectionModel();
    const QModelIndex index = row >= 0 ? list->model()->index(row, 0, list->rootIndex()) : QModelIndex();
    if (!index.isValid()) {
        selection->clearCurrentIndex();
        selection->clearSelection();
        return;
    }
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (list->selectionMode() == QAbstractItemView::NoSelection)
        flags = QItemSelectionModel::NoUpdate;
    else if (list->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selection->setCurrentIndex(index, flags);
    list->scrollTo(index);
}

int markCurrentLine(QListWidget* list, const QString& text)
{
    if (!list)
        return -1;
    int row = -1;
    for (int r = 0; r < list->count() && row < 0 && !text.isEmpty(); ++r)
        if (list->item(r)->text() == text)
            row = r;
    markCurrentLine(list, row);
    return row;
}

void selectLinesOneByOne(QAbstractItemView* list)
{
    if (!list)
        return;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    if (!list->findChild<QObject*>(QLatin1String(kOneByOneName), Qt::FindDirectChildrenOnly))
        new SpaceOnItsLine(list);
}

} // namespace corvane
