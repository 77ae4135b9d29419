#include "platform/file_writes.h"

#include <QDir>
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

struct Heard {
    std::mutex lock;
    QHash<QString, uint64_t> changes; // by the file's absolute, clean path
};

Heard& heard()
{
    static Heard h;
    return h;
}

QString heardKey(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void fileChangeHeard(const QString& path)
{
    const QString key = heardKey(path);
    if (key.isEmpty())
        return;
    Heard& h = heard();
    const std::lock_guard<std::mutex> hold(h.lock);
    ++h.changes[key];
}

uint64_t fileChangesHeard(const QString& path)
{
    const QString key = heardKey(path);
    Heard& h = heard();
    const std::lock_guard<std::mutex> hold(h.lock);
    return h.changes.value(key, 0);
}

void fileWritten(const QString& path)
{
    fileChangeHeard(path);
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
