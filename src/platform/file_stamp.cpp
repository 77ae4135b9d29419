#include "platform/file_stamp.h"

#include <QFileInfo>

namespace corvane {

FileStamp fileStampOf(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

} // namespace corvane
