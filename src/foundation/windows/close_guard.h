#pragma once
// The one way a window that holds work the user keeps is closed. Every way out passes it: the
// close box and close() (a Close event), Esc on a dialog, and the window's own Exit or Cancel,
// which call mayClose() (a dialog's reject() override does) or close the window with close().
// While the window holds unsaved work the guard asks the window's own question first:
//   - SaveOrDiscard: Yes saves (or applies) the work and closes (a failed save keeps the window
//     open), No closes without saving, Cancel keeps the window and its work;
//   - DiscardOrStay: Yes closes and drops the work, No keeps the window open; the box starts on
//     No, so Return keeps the work.
// The same work dropped without a close (the window is about to fill its boxes again: another
// entry picked in its list, another file read) passes mayDiscard() first, with the window's
// question for that moment:
//   - SaveOrDiscard: Yes saves and goes on (a failed save keeps the work), No goes on without
//     saving, Cancel keeps the work where it is;
//   - DiscardOrStay: Yes goes on and drops the work, No (the box's start) keeps it.
// One answer serves one closing: after the guard let the window go, a second check on the way out
// (the close box reaching reject(), say) does not ask again until the window is shown again.
// The guard is a child of its window, so a test finds every guarded window with
// findChild<CloseGuard*>().

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace corvane {

class CloseGuard : public QObject {
    Q_OBJECT
public:
    enum class Kind { SaveOrDiscard, DiscardOrStay };
    struct Work {
        std::function<bool()> unsaved;  // the window holds work not yet saved
        QString question;               // the window's own question
        Kind kind = Kind::SaveOrDiscard;
        std::function<bool()> save;     // SaveOrDiscard: writes the work; false when it failed
        QString title = {};             // the question's title; empty: the program's title
    };

    CloseGuard(QWidget* window, Work work);

    bool unsaved() const;
    // Asks when there is unsaved work; true when the window may close now.
    bool mayClose();
    // Asks `question` when there is unsaved work; true when the window may go on and fill its
    // boxes over that work now (it was saved, or the user let it go). The window stays open either way.
    bool mayDiscard(const QString& question);
    QString question() const { return work_.question; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Work work_;
    bool letGo_ = false;
};

} // namespace corvane
