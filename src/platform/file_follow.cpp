#include "platform/file_follow.h"

#include "platform/file_writes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace corvane {

QString followedPath(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

namespace {

// Which file a path names now: a new file renamed over the old (or the old deleted and another
// made) is another file. Where the system gives no file number, whether it is there.
struct FileId {
    bool exists = false;
    quint64 device = 0;
    quint64 number = 0;
    bool operator==(const FileId&) const = default;
};

FileId fileIdOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino)};
#else
    return {QFileInfo::exists(path), 0, 0};
#endif
}

// The one watch over the files every follower shows. Lives with the application object.
class FileFollowService : public QObject {
public:
    static FileFollowService& get()
    {
        if (!service())
            service() = new FileFollowService(QCoreApplication::instance());
        return *service();
    }
    // The service if it is there (it ends with the application object).
    static FileFollowService* existing() { return service().data(); }

    void add(FileFollower* f) { m_followers.push_back(f); }
    void remove(FileFollower* f)
    {
        std::erase(m_followers, f);
        rewatch();
    }
    const std::vector<FileFollower*>& followers() const { return m_followers; }
    QStringList watched() const { return m_watcher.files() + m_watcher.directories(); }

    // Brings the watcher to the union of what the followers follow, and their folders.
    void rewatch()
    {
        QStringList files, folders;
        for (const FileFollower* f : m_followers)
            for (const QString& p : f->followed()) {
                files << p;
                folders << QFileInfo(p).absolutePath();
            }
        for (const FileFollower* f : m_followers)
            folders << f->followedFolders();
        files.removeDuplicates();
        folders.removeDuplicates();
        QStringList gone;
        for (const QString& p : m_watcher.files())
            if (!files.contains(p))
                gone << p;
        for (const QString& p : m_watcher.directories())
            if (!folders.contains(p))
                gone << p;
        if (!gone.isEmpty()) {
            m_watcher.removePaths(gone);
            for (const QString& p : gone)
                m_ids.remove(p);
        }
        // A file not there yet is followed through its folder; a folder not there is not.
        QStringList add;
        const QStringList dirs = m_watcher.directories();
        for (const QString& folder : folders)
            if (!dirs.contains(folder) && QFileInfo(folder).isDir())
                add << folder;
        if (!add.isEmpty())
            m_watcher.addPaths(add);
        addFiles(missingFiles());
    }

    // Every followed file that is there and not watched (made again, or renamed over its old
    // self, which ends the old file's watch) watched again, and so is one whose watch is on
    // another file than the path names now: a file renamed over one that something still holds
    // open keeps the old file's watch alive, and the next write in place to the new one would
    // go unheard. A watch of a file gone is ended here. The files whose watch began or ended.
    QStringList watchAgain()
    {
        QStringList changed;
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
            if (fileIdOf(it.key()) != it.value())
                changed << it.key();
        if (!changed.isEmpty()) {
            // The file system's own notice of the old file may not come once its watch ends
            // here: the change is told with these.
            m_watcher.removePaths(changed);
            for (const QString& p : changed)
                m_ids.remove(p);
        }
        const QStringList add = missingFiles();
        addFiles(add);
        for (const QString& p : add)
            if (!changed.contains(p))
                changed << p;
        return changed;
    }

private:
    static QPointer<FileFollowService>& service()
    {
        static QPointer<FileFollowService> one;
        return one;
    }

    explicit FileFollowService(QObject* parent) : QObject(parent)
    {
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
            if (!lookAgain().contains(path)) {
                fileChangeHeard(path);
                tell(path, false);
            }
        });
        // A folder changes with every file made, renamed or deleted in it: for a followed file a
        // change only when it is there again, or is another file than the one watched; for a
        // view listing the folder, always.
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
            (void)lookAgain();
            tellFolder(followedPath(folder));
        });
        // The program's own writes: told inside the writer, taken up once the command that wrote
        // is back in the event loop.
        QPointer<FileFollowService> self(this);
        m_listener = listenToFileWrites([self](const QString& path) {
            if (self)
                QMetaObject::invokeMethod(self.data(), [self, path] {
                    if (!self)
                        return;
                    // A whole file written by this program is a new file renamed over the old:
                    // its watch is made again here, so another program's write in place next is
                    // heard whatever still holds the old one open.
                    (void)self->lookAgain();
                    self->tell(followedPath(path), true);
                }, Qt::QueuedConnection);
        });
    }
    ~FileFollowService() override { stopListeningToFileWrites(m_listener); }

public:
    // The files watched again (watchAgain) heard as changed and told to their followers; the
    // ones told.
    QStringList lookAgain()
    {
        const QStringList again = watchAgain();
        for (const QString& path : again) {
            fileChangeHeard(path);
            tell(path, false);
        }
        return again;
    }

private:
    void addFiles(const QStringList& files)
    {
        if (files.isEmpty())
            return;
        // The file the watch is on, taken before the watch: a change made between the two is
        // seen as a change of file at the next look.
        for (const QString& p : files) {
            m_ids.insert(p, fileIdOf(p));
            fileWatchBegins(p);
        }
        const QStringList failed = m_watcher.addPaths(files);
        for (const QString& p : failed)
            m_ids.remove(p);
    }

    QStringList missingFiles() const
    {
        const QStringList watched = m_watcher.files();
        QStringList add;
        for (const FileFollower* f : m_followers)
            for (const QString& p : f->followed())
                if (!watched.contains(p) && !add.contains(p) && QFileInfo::exists(p))
                    add << p;
        return add;
    }

    void tell(const QString& path, bool ownWrite)
    {
        // A copy: a refresh may make or end followers.
        const std::vector<FileFollower*> now = m_followers;
        for (FileFollower* f : now)
            if (f->followed().contains(path))
                f->changed(path, ownWrite);
    }

    void tellFolder(const QString& folder)
    {
        const std::vector<FileFollower*> now = m_followers;
        for (FileFollower* f : now)
            if (f->followedFolders().contains(folder))
                f->changed(folder, false);
    }

    QFileSystemWatcher m_watcher;
    QHash<QString, FileId> m_ids; // the file each watched path named when its watch began
    std::vector<FileFollower*> m_followers;
    int m_listener = 0;

public:
    // ---- The holds of the questions and dialogs open now

    void useWindows(std::unique_ptr<FollowWindows> windows) { m_windows = std::move(windows); }

    QObject* windowFor(QObject* o) const
    {
        if (m_windows)
            return m_windows->windowOf(o);
        if (!o)
            return nullptr;
        while (o->parent())
            o = o->parent();
        return o;
    }

    void take(QObject* window)
    {
        for (Hold& h : m_holds)
            if (h.window == window) {
                ++h.count;
                return;
            }
        m_holds.push_back({QPointer<QObject>(window), 1});
    }

    void give(QObject* window)
    {
        for (auto it = m_holds.begin(); it != m_holds.end(); ++it)
            if (it->window == window && --it->count <= 0) {
                m_holds.erase(it);
                break;
            }
        std::erase_if(m_holds, [](const Hold& h) { return h.window.isNull(); });
        // What waited for this window is refreshed as after any change: from the event loop.
        const std::vector<FileFollower*> now = m_followers;
        for (FileFollower* f : now)
            if (f->heldBack() && !held(f))
                f->holdEnded();
    }

    bool held(const FileFollower* f) const
    {
        if (m_holds.empty())
            return false;
        QObject* window = windowFor(f->view());
        for (const Hold& h : m_holds)
            if (h.count > 0 && h.window && h.window == window)
                return true;
        return false;
    }

private:
    // A window held, and by how many questions or dialogs now.
    struct Hold {
        QPointer<QObject> window;
        int count = 0;
    };
    std::vector<Hold> m_holds;
    std::unique_ptr<FollowWindows> m_windows;
};

} // namespace

void useFollowWindows(std::unique_ptr<FollowWindows> windows)
{
    FileFollowService::get().useWindows(std::move(windows));
}

FollowHold::FollowHold(QObject* asker) : m_window(FileFollowService::get().windowFor(asker))
{
    if (m_window)
        FileFollowService::get().take(m_window);
}

FollowHold::~FollowHold()
{
    if (!m_window)
        return;
    // Given back once the command that asked is back in the event loop, not inside it: a second
    // question of the same command takes its own hold before this one is given, so the view
    // waits through both.
    QObject* window = m_window.data();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        FileFollowService::get().give(window);
        return;
    }
    QMetaObject::invokeMethod(app, [window] { FileFollowService::get().give(window); }, Qt::QueuedConnection);
}

FileFollower::FileFollower(QObject* view, QString what, Refresh refresh)
    : QObject(view), m_what(std::move(what)), m_refresh(std::move(refresh))
{
    setObjectName(QStringLiteral("fileFollower"));
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &FileFollower::settle);
    FileFollowService::get().add(this);
}

FileFollower::~FileFollower()
{
    m_paths.clear();
    if (FileFollowService* service = FileFollowService::existing())
        service->remove(this);
}

void FileFollower::follow(const QStringList& paths) { followNow(m_paths, paths); }

void FileFollower::followFolders(const QStringList& folders) { followNow(m_folders, folders); }

void FileFollower::followNow(QStringList& followed, const QStringList& paths)
{
    QStringList clean;
    for (const QString& p : paths) {
        const QString c = followedPath(p);
        if (!c.isEmpty() && !clean.contains(c))
            clean << c;
    }
    if (clean == followed)
        return;
    followed = std::move(clean);
    // A change waiting for a file or folder no longer followed is not this view's any more.
    m_pending.removeIf([this](const QString& p) { return !m_paths.contains(p) && !m_folders.contains(p); });
    FileFollowService::get().rewatch();
}

void FileFollower::changed(const QString& path, bool ownWrite)
{
    if (!m_pending.contains(path))
        m_pending << path;
    const int wait = ownWrite ? 0 : kSettleMs;
    if (!m_settle.isActive() || m_settle.remainingTime() > wait)
        m_settle.start(wait);
}

void FileFollower::settle()
{
    // A question or dialog of this view's command is open: the change waits for its end.
    if (FileFollowService::get().held(this)) {
        m_heldBack = true;
        return;
    }
    m_heldBack = false;
    // A file renamed over after its first change is watched by now.
    (void)FileFollowService::get().lookAgain();
    QStringList changed;
    changed.swap(m_pending);
    if (!changed.isEmpty() && m_refresh)
        m_refresh(changed);
}

void FileFollower::holdEnded() { m_settle.start(0); }

void FileFollower::settleNow()
{
    if (m_pending.isEmpty())
        return;
    m_settle.stop();
    settle();
}

std::vector<const FileFollower*> fileFollowers()
{
    const auto& all = FileFollowService::get().followers();
    return {all.begin(), all.end()};
}

QStringList fileFollowWatched() { return FileFollowService::get().watched(); }

} // namespace corvane
