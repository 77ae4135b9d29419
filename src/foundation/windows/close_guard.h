#pragma once
// The one way a window that holds work the user keeps is closed. Every way out passes it: the
// close box and close() (a Close event), Esc on a dialog, and the window's own Exit or Cancel,
// which call mayClose() (a dialog's reject() override does) or close the window with close().
// While the window holds unsaved work the guard asks the window's own question first:
//   - SaveOrDiscard: Yes saves (a failed save keeps the window open), No closes without saving;
//   - DiscardOrStay: Yes closes and drops the work, No keeps the window open.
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
    QString question() const { return work_.question; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Work work_;
    bool letGo_ = false;
};

} // namespace corvane
