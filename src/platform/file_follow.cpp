#include "platform/file_follow.h"

#include "platform/file_writes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>

#include <algorithm>

namespace corvane {

QString followedPath(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

namespace {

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
        if (!gone.isEmpty())
            m_watcher.removePaths(gone);
        // A file not there yet is followed through its folder; a folder not there is not.
        QStringList add;
        const QStringList dirs = m_watcher.directories();
        for (const QString& folder : folders)
            if (!dirs.contains(folder) && QFileInfo(folder).isDir())
                add << folder;
        add += missingFiles();
        if (!add.isEmpty())
            m_watcher.addPaths(add);
    }

    // Every followed file that is there and not watched (made again, or renamed over its old
    // self, which ends the old file's watch) watched again; the ones that were.
    QStringList watchAgain()
    {
        const QStringList add = missingFiles();
        if (!add.isEmpty())
            m_watcher.addPaths(add);
        return add;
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
            watchAgain();
            tell(path, false);
        });
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
            // A folder changes with every file made, renamed or deleted in it: a change of what
            // a view listing it shows, and, for a followed file, only when it is there again.
            for (const QString& path : watchAgain())
                tell(path, false);
            tellFolder(followedPath(folder));
        });
        // The program's own writes: told inside the writer, taken up once the command that wrote
        // is back in the event loop.
        QPointer<FileFollowService> self(this);
        m_listener = listenToFileWrites([self](const QString& path) {
            if (self)
                QMetaObject::invokeMethod(self.data(), [self, path] {
                    if (self)
                        self->tell(followedPath(path), true);
                }, Qt::QueuedConnection);
        });
    }
    ~FileFollowService() override { stopListeningToFileWrites(m_listener); }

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
    std::vector<FileFollower*> m_followers;
    int m_listener = 0;
};

} // namespace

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

void FileFollower::follow(const QStringList& paths)
{
    QStringList clean;
    for (const QString& p : paths) {
        const QString c = followedPath(p);
        if (!c.isEmpty() && !clean.contains(c))
            clean << c;
    }
    if (clean == m_paths)
        return;
    m_paths = std::move(clean);
    m_pending.removeIf([this](const QString& p) { return !m_paths.contains(p) && !m_folders.contains(p); });
    FileFollowService::get().rewatch();
}

void FileFollower::followFolders(const QStringList& folders)
{
    QStringList clean;
    for (const QString& p : folders) {
        const QString c = followedPath(p);
        if (!c.isEmpty() && !clean.contains(c))
            clean << c;
    }
    if (clean == m_folders)
        return;
    m_folders = std::move(clean);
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
    // A file renamed over after its first change is watched by now.
    FileFollowService::get().watchAgain();
    QStringList changed;
    changed.swap(m_pending);
    if (!changed.isEmpty() && m_refresh)
        m_refresh(changed);
}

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
