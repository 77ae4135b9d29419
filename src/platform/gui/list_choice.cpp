#include "platform/gui/list_choice.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace corvane {

namespace {

// Watches one list: which input is being handled (a key, a mouse button held) tells a line
// the person chose from a line the program made current.
class LineChooser : public QObject {
public:
    LineChooser(QAbstractItemView* list, std::function<void(int)> chosen, LineChosenByCode byCode)
        : QObject(list), m_list(list), m_chosen(std::move(chosen)), m_byCode(byCode)
    {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

    // The current line moved to `row`.
    void currentMoved(int row)
    {
        if (row < 0)
            return;
        if (m_running || m_byCode == LineChosenByCode::Runs) {
            // A list whose every current line is a choice; a change the handler itself
            // makes is one too, as it was for such a list.
            if (m_byCode == LineChosenByCode::Runs)
                run(row);
            return;
        }
        if (m_buttonDown)
            m_movedByMouse = true; // chosen where the click acts, when the button comes up
        else if (m_keyDown)
            run(row);
    }

    // A click ended on `row`.
    void clicked(int row)
    {
        if (std::exchange(m_ranAtRelease, false))
            return; // the click moved to this line and has chosen it already
        // A click that moved the current line ran it when the line moved (or at the release);
        // one on the line already current, or a click the program itself sends, runs it here.
        if (m_rowAtPress == kNoPress || row == m_rowAtPress)
            run(row);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == m_list) {
                m_keyDown = true;
                afterThisEvent();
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
                    const int row = m_list->currentIndex().row();
                    if (row >= 0) {
                        m_ranAtRelease = true;
                        run(row);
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

    void run(int row)
    {
        const bool wasRunning = std::exchange(m_running, true);
        const QPointer<LineChooser> alive(this);
        m_chosen(row);
        if (alive)
            m_running = wasRunning;
    }

    QAbstractItemView* m_list;
    std::function<void(int)> m_chosen;
    LineChosenByCode m_byCode;
    bool m_keyDown = false;
    bool m_buttonDown = false;
    bool m_movedByMouse = false;
    bool m_ranAtRelease = false;
    bool m_running = false;
    int m_rowAtPress = kNoPress;
};

} // namespace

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
                     [chooser](const QModelIndex& current) { chooser->currentMoved(current.isValid() ? current.row() : -1); });
    if (auto* items = qobject_cast<QListWidget*>(list)) {
        QObject::connect(items, &QListWidget::itemClicked, chooser, [chooser, items](QListWidgetItem* item) {
            if (item)
                chooser->clicked(items->row(item));
        });
    } else {
        QObject::connect(list, &QAbstractItemView::clicked, chooser, [chooser](const QModelIndex& index) {
            if (index.isValid())
                chooser->clicked(index.row());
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

} // namespace corvane
