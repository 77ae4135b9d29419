#include "platform/gui/folder_list.h"

#include "platform/file_follow.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <memory>

namespace corvane {

QString chosenLineText(const QListWidget* list)
{
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

void refillKeepingChoice(QListWidget* list, const std::function<void()>& refill, QLabel* note, QString& lost)
{
    QString chosen = chosenLineText(list);
    if (chosen.isEmpty())
        chosen = lost;
    const int top = list->verticalScrollBar()->value();
    int row = -1;
    {
        // Nothing here is the person's choice: no line's click runs, even in a list whose
        // program-made lines run it.
        const QSignalBlocker block(list);
        const QSignalBlocker blockChoice(list->selectionModel());
        refill();
        if (!chosen.isEmpty())
            row = markCurrentLine(list, chosen);
    }
    list->verticalScrollBar()->setValue(top);
    list->viewport()->update();
    // The window's note: the one given, else the note beside the list, else the window's.
    if (!note && list->parentWidget())
        note = list->parentWidget()->findChild<QLabel*>(QStringLiteral("followNote"), Qt::FindDirectChildrenOnly);
    if (!note)
        note = list->window()->findChild<QLabel*>(QStringLiteral("followNote"));
    if (chosen.isEmpty())
        return;
    if (row >= 0) {
        if (!lost.isEmpty())
            sayFollowNote(note, QString());
        lost.clear();
    } else {
        lost = chosen;
        sayFollowNote(note, fileGoneText(chosen));
    }
}

FileFollower* followFolderList(QListWidget* list, const QString& what, const QString& folder,
                               std::function<QStringList()> names, QLabel* note, std::function<void()> refilled)
{
    list->clear();
    list->addItems(names());
    // The name of a chosen file the folder lost, chosen again when it is back.
    auto lost = std::make_shared<QString>();
    QPointer<QListWidget> alive(list);
    QPointer<QLabel> noteAlive(note);
    auto* follower = new FileFollower(list, what, [alive, noteAlive, names, refilled, lost](const QStringList&) {
        if (!alive)
            return;
        QListWidget* l = alive.data();
        // A file written anew (renamed over, made again) leaves the listing as it was: the list,
        // its current line and what the window shows from it stay untouched.
        const QStringList now = names();
        QStringList shown;
        for (int row = 0; row < l->count(); ++row)
            shown << l->item(row)->text();
        if (now == shown && lost->isEmpty())
            return;
        refillKeepingChoice(l, [l, &now] {
            l->clear();
            l->addItems(now);
        }, noteAlive.data(), *lost);
        if (refilled)
            refilled();
    });
    follower->followFolders({folder});
    return follower;
}

} // namespace corvane
