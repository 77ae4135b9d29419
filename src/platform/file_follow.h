#pragma once
// Every view that shows what a file holds follows that file on the disk, through one service:
// the chart, the status bar and every open window that lists or draws a file's content. A view
// makes a FileFollower (a child of the view, so it ends with it), names the files it shows now
// (`follow`, again whenever that set changes) and is asked for one refresh per burst of changes,
// with the files that changed:
// - another program's write (in place, a new file renamed over the old, the file deleted and
//   made again), told by the file system and taken `kSettleMs` after its first change, so a file
//   written in pieces is whole by then and a burst is one refresh;
// - this program's own write (platform/file_writes.h), whole when it is told, taken as soon as
//   the command that wrote is back in the event loop.
// Nothing here asks the disk on a timer, and nothing reads a file: the refresh looks at its files
// once, as every reader does. A refresh keeps what the person typed and has not applied, keeps
// the chosen line by its name, and says when a chosen item is gone.
//
// A command that asks a question or opens a dialog before it acts on a chosen item holds the
// refresh of its own view while the question or dialog is open (`FollowHold`): the question's
// event loop would otherwise run the view's refresh inside the command, which would then act on
// a list that changed under it. The views of the window the question belongs to wait; every
// other view follows as before, and so does that view outside a command. The change waiting is
// given once the command is back in the event loop (a second question of the same command holds
// it still), and the command finds its item again in the file as it stands.
//
// One QFileSystemWatcher serves every follower: it watches the union of the files followed and
// the folder of each (so a file that is not there yet, or was renamed over, is watched again
// once it is there).
//
// A view that lists the files of a folder names the folder (`followFolders`): a file made,
// removed or renamed in it asks for the refresh as a file's change does, the folder among the
// paths changed (platform/gui/folder_list.h keeps a list of a folder's files that way).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace corvane {

class FileFollower : public QObject {
public:
    using Refresh = std::function<void(const QStringList& changed)>;

    // `view` owns the follower; `what` names it in the register of followers (the view's
    // name, e.g. "status bar", "Waypoint Manager"). `refresh` is called once per burst.
    FileFollower(QObject* view, QString what, Refresh refresh);
    ~FileFollower() override;

    // Follows these files from now on (paths in any spelling; empty ones are dropped). The same
    // set again changes nothing and asks the file system nothing.
    void follow(const QStringList& paths);
    const QStringList& followed() const { return m_paths; }
    // Follows these folders' lists of files from now on (the files' own content is not followed
    // by this). The same set again changes nothing.
    void followFolders(const QStringList& folders);
    const QStringList& followedFolders() const { return m_folders; }
    const QString& what() const { return m_what; }
    QObject* view() const { return parent(); }

    // How long another program's change is let settle before the refresh, in milliseconds.
    static constexpr int kSettleMs = 250;

    // Called by the service: `path` (one of ours) changed.
    void changed(const QString& path, bool ownWrite);

    // The refresh asked for now, when a change is waiting for it: for a view whose own refresh
    // reads what another view's refresh brings in (the status bar after the chart's), so that
    // one runs first whichever settles first. Nothing waiting, nothing done.
    void settleNow();
    bool waiting() const { return !m_pending.isEmpty(); }
    // A change came and its refresh waits for a command's question or dialog to close.
    bool heldBack() const { return m_heldBack; }
    // Called by the service: the question or dialog that held this view is closed; a change held
    // back is refreshed from the event loop.
    void holdEnded();

private:
    void settle();
    // Puts the clean spelling of `paths` in `followed` (the files or the folders followed).
    void followNow(QStringList& followed, const QStringList& paths);

    QString m_what;
    Refresh m_refresh;
    QStringList m_paths;
    QStringList m_folders;
    QStringList m_pending;
    QTimer m_settle;
    bool m_heldBack = false;
};

// Held for the life of a question or dialog a command opens: the followers whose view belongs to
// the same window as `asker` (the question's parent; null, the window active now) refresh only
// once the hold has ended and the command is back in the event loop.
class FollowHold {
public:
    explicit FollowHold(QObject* asker);
    ~FollowHold();
    FollowHold(const FollowHold&) = delete;
    FollowHold& operator=(const FollowHold&) = delete;

private:
    QPointer<QObject> m_window;
};

// Which window an object belongs to, by which a hold finds the views it holds. The windows layer
// gives the widgets' answer at the program's start (installFollowHolds); without one an object's
// top-most parent stands for its window, and a null asker holds nothing.
class FollowWindows {
public:
    virtual ~FollowWindows() = default;
    // The window `o` belongs to; for a null `o`, the window active now (null where none is).
    virtual QObject* windowOf(QObject* o) const = 0;
};
// The follow service keeps `windows` from now on, in place of the one it had.
void useFollowWindows(std::unique_ptr<FollowWindows> windows);

// One spelling per file, whichever way a writer or a reader named it: absolute and clean.
QString followedPath(const QString& path);

// The followers alive now, in the order they were made: the register tests read.
std::vector<const FileFollower*> fileFollowers();

// The paths the one watcher watches now (files and folders): for tests.
QStringList fileFollowWatched();

} // namespace corvane
