/*
 * Takes a file's stamp from the disk and from its changes heard, counting each stamp as a look.
 */
#include "platform/file_stamp.h"

#include "platform/file_writes.h"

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
    if (path.isEmpty())
        return {};
    // Read before the size and time: a change counted in between leaves the older count here, so
    // the next stamp differs.
    const uint64_t heard = fileChangesHeard(path);
    if (!info.exists())
        return {false, 0, QDateTime(), heard};
    return {true, info.size(), info.lastModified(), heard};
}

} // namespace corvane
