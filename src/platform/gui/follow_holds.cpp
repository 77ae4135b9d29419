/*
 * Tells the follow service which window an object belongs to, and keeps a FollowHold on a modal
 * window while a modal dialog over it is shown. One event filter on the application sees the
 * dialogs' Show and Hide events: a Show may store a hold under the dialog's pointer, and Hide or
 * destruction drops it.
 */
#include "platform/gui/follow_holds.h"

#include "platform/file_follow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace corvane {

namespace {

// A widget's own window; for a question with no parent, the modal window active now, else the
// active window.
class WidgetWindows : public FollowWindows {
public:
    QObject* windowOf(QObject* o) const override
    {
        if (!o) {
            QWidget* w = QApplication::activeModalWidget();
            return w ? w : QApplication::activeWindow();
        }
        // The walk starts at the object itself, so a plain QObject kept under a list widget
        // resolves to the list's window. With no widget in the chain, the topmost ancestor stands
        // for the window.
        for (QObject* p = o; p; p = p->parent())
            if (p->isWidgetType())
                return static_cast<QWidget*>(p)->window();
        while (o->parent())
            o = o->parent();
        return o;
    }
};

// Holds the views of a modal window while a modal dialog of its command is shown.
class DialogHolds : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && type == QEvent::Show)
                shown(dialog);
            else if (dialog)
                m_holds.remove(dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void shown(QDialog* dialog)
    {
        if (m_holds.contains(dialog) || dialog->windowModality() == Qt::NonModal)
            return;
        QWidget* parent = dialog->parentWidget();
        QWidget* owner = parent ? parent->window() : nullptr;
        if (!owner || owner == dialog || owner->windowModality() == Qt::NonModal)
            return;
        m_holds.insert(dialog, std::make_shared<FollowHold>(owner));
        // A dialog destroyed while its hold is stored must not leave its pointer as a key: a later
        // dialog at the same address would pass for one already held.
        connect(dialog, &QObject::destroyed, this, [this, dialog] { m_holds.remove(dialog); });
    }

    QHash<QObject*, std::shared_ptr<FollowHold>> m_holds;
};

} // namespace

void installFollowHolds()
{
    // The QPointer empties when the application deletes the filter, so a later application object
    // can install anew.
    static QPointer<DialogHolds> installed;
    if (installed || !qApp)
        return;
    useFollowWindows(std::make_unique<WidgetWindows>());
    installed = new DialogHolds(qApp);
    qApp->installEventFilter(installed);
}

} // namespace corvane
