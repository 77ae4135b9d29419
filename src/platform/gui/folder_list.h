#pragma once
// A list of the files of a folder (the logs to replay or delete, the waypoint files, the ports
// files, the files a KML export offers) follows its folder as a point list follows its file: a
// file made, removed or renamed in the folder, by another program or by this one, and the list
// shows the folder as it stands within about a second, as the window opened anew would list it.
// The line the person chose is kept by its file name; a chosen file gone from the folder is said
// in the window's note under the list (platform/gui/follow_note.h), nothing else chosen in its
// place, and chosen again when a file of that name is back. Refilling chooses nothing by itself:
// no line's click runs, so nothing is loaded, asked or deleted by a change on the disk.

#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QString;

namespace corvane {

class FileFollower;

// Fills `list` with `names()` now, and again at each change of `folder`. `what` names the list
// in the register of followers (the window's name). `note` says a chosen file gone; null, the
// note beside the list, else the window's note (made later than the list) says it. `refilled` (may be empty) runs after each refill, for a window that shows more from
// the list (a count, a button's state). The follower is a child of the list; a window whose
// folder changes names the new one with `followFolders` and lists it with `names`.
FileFollower* followFolderList(QListWidget* list, const QString& what, const QString& folder,
                               std::function<QStringList()> names, QLabel* note,
                               std::function<void()> refilled = {});

// What the refresh of such a list does, for a window that fills its list its own way (lines
// carrying data, two folders) and follows the folder with a FileFollower of its own
// (`followFolders`): `refill` fills the list anew, the line chosen before (or the name in `lost`,
// a chosen file the folder had lost) is chosen again by its text, without running its click, and
// one gone is said in `note` (null: the note beside the list, else the window's) and kept in
// `lost` until it is back.
void refillKeepingChoice(QListWidget* list, const std::function<void()>& refill, QLabel* note, QString& lost);

// The line of `list` chosen now (current and selected), or empty.
QString chosenLineText(const QListWidget* list);

} // namespace corvane
