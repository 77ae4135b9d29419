/*
 * Filters a window's close, Escape and show events and asks about unsaved work before letting it
 * go. The event filter and the window's own exits share mayClose, whose consent stays in letGo_
 * until the next Show event, while mayDiscard neither reads nor changes letGo_, so a later close
 * still asks if work is unsaved.
 */
#include "foundation/windows/close_guard.h"

#include "foundation/messages.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace corvane {

// The window is also the QObject parent, so it deletes the guard along with itself.
CloseGuard::CloseGuard(QWidget* window, Work work)
    : QObject(window), window_(window), work_(std::move(work))
{
    setObjectName(QStringLiteral("closeGuard"));
    window_->installEventFilter(this);
}

// Without an `unsaved` callback the work counts as saved and no question is asked.
bool CloseGuard::unsaved() const { return work_.unsaved && work_.unsaved(); }

bool CloseGuard::mayClose()
{
    if (letGo_ || !unsaved()) {
        // Set even when nothing was unsaved, so a second check during the same closing passes
        // straight through.
        letGo_ = true;
        return true;
    }
    const QString title = work_.title.isEmpty() ? ApplicationTitle() : work_.title;
    switch (work_.kind) {
    case Kind::SaveOrDiscard:
        switch (AskYesNoCancel(work_.question, title, window_)) {
        case Answer::Yes:
            // A save that failed has said why; the work stays on screen.
            letGo_ = !work_.save || work_.save();
            break;
        case Answer::No:
            letGo_ = true;
            break;
        case Answer::Cancel:
            letGo_ = false;
            break;
        }
        break;
    case Kind::DiscardOrStay:
        letGo_ = AskYesNo(work_.question, title, window_, DefaultButton::No);
        break;
    }
    return letGo_;
}

bool CloseGuard::mayDiscard(const QString& question)
{
    if (!unsaved())
        return true;
    const QString title = work_.title.isEmpty() ? ApplicationTitle() : work_.title;
    switch (work_.kind) {
    case Kind::SaveOrDiscard:
        switch (AskYesNoCancel(question, title, window_)) {
        case Answer::Yes:
            // A save that failed has said why; the work stays on screen.
            return !work_.save || work_.save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            return false;
        }
        return false;
    case Kind::DiscardOrStay:
        return AskYesNo(question, title, window_, DefaultButton::No);
    }
    return false;
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        letGo_ = false;
        break;
    case QEvent::Close:
        if (!mayClose()) {
            // The ignore keeps the window open, and returning true keeps the event from the
            // window's own closeEvent.
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
        // Esc closes a dialog through reject() without a Close event.
        if (qobject_cast<QDialog*>(window_) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && !mayClose()) {
            // Swallowed here, so QDialog does not see the key and does not call reject().
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
