#include "platform/file_writes.h"

#include "platform/file_follow.h"

#include <QFileInfo>
#include <QHash>

#include <mutex>
#include <utility>
#include <vector>

namespace corvane {

namespace {

struct Listeners {
    std::mutex lock;
    int next = 1;
    std::vector<std::pair<int, FileWriteListener>> all;
};

Listeners& listeners()
{
    static Listeners l;
    return l;
}

// A file as its size and time of change give it, when a change of it was last heard.
struct SeenAs {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const SeenAs&) const = default;
};

SeenAs seenAs(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

struct HeardOf {
    uint64_t count = 0;
    SeenAs seen;
};

struct Heard {
    std::mutex lock;
    QHash<QString, HeardOf> files; // by followedPath
};

Heard& heard()
{
    static Heard h;
    return h;
}

// Notes the file's size and time of change as seen now; with `count`, counts the change when
// they are what they were at the change heard before (or when it began to be watched): only then
// can a stamp not tell the change by itself. A notice that comes after a reader has already read
// the file as changed is then no second change of it.
void noteSeen(const QString& path, bool count)
{
    const QString key = followedPath(path);
    if (key.isEmpty())
        return;
    const SeenAs now = seenAs(key);
    Heard& h = heard();
    const std::lock_guard<std::mutex> hold(h.lock);
    const auto it = h.files.find(key);
    if (count && (it == h.files.end() || it->seen == now))
        ++h.files[key].count;
    h.files[key].seen = now;
}

} // namespace

void fileChangeHeard(const QString& path) { noteSeen(path, true); }

void fileWatchBegins(const QString& path) { noteSeen(path, false); }

uint64_t fileChangesHeard(const QString& path)
{
    const QString key = followedPath(path);
    Heard& h = heard();
    const std::lock_guard<std::mutex> hold(h.lock);
    return h.files.value(key).count;
}

void fileWritten(const QString& path)
{
    // Not counted as heard here: the file system's notice of this write is heard by the follow
    // service in its turn (once, when it leaves the size and time as they were), and a reader
    // that read the file after this write would otherwise read it again for nothing.
    std::vector<std::pair<int, FileWriteListener>> now;
    {
        Listeners& l = listeners();
        const std::lock_guard<std::mutex> hold(l.lock);
        if (l.all.empty())
            return;
        now = l.all;
    }
    // Called outside the lock: a listener may stop listening, or write, while it is told.
    for (const auto& [id, listener] : now)
        listener(path);
}

int listenToFileWrites(FileWriteListener listener)
{
    Listeners& l = listeners();
    const std::lock_guard<std::mutex> hold(l.lock);
    const int id = l.next++;
    l.all.emplace_back(id, std::move(listener));
    return id;
}

void stopListeningToFileWrites(int id)
{
    Listeners& l = listeners();
    const std::lock_guard<std::mutex> hold(l.lock);
    std::erase_if(l.all, [id](const auto& entry) { return entry.first == id; });
}

} // namespace corvane
