#include "platform/file_stamp.h"

#include <QFileInfo>

#include <atomic>

namespace corvane {

namespace {
std::atomic<uint64_t> g_diskLooks{0};
} // namespace

uint64_t diskLooks()
{
    return g_diskLooks.load(std::memory_order_relaxed);
}

void countDiskLook()
{
    g_diskLooks.fetch_add(1, std::memory_order_relaxed);
}

FileStamp fileStampOf(const QString& path)
{
    countDiskLook();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

} // namespace corvane
