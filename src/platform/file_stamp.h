#pragma once
// What a file is as it stands on the disk, for a table read from it to notice that another
// program has changed it since: whether it is there, its size and its time of last change. A
// table keeps the stamp of the file as it read it and compares the stamp as the file stands
// where its figures are read; a different stamp means the file is read again.

#include <QDateTime>
#include <QString>

namespace corvane {

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` now.
FileStamp fileStampOf(const QString& path);

} // namespace corvane
