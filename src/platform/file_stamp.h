#pragma once
// What a file is as it stands on the disk, for a table read from it to notice that another
// program has changed it since: whether it is there, its size, its time of last change and the
// changes of it heard from the file system and the program's writers. A
// table keeps the stamp of the file as it read it; the stamp of the file as it stands is taken
// once where a reader of the table begins (a command, a paint, a calculation's start), never
// once per look-up: a look-up compares what was seen then.

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace corvane {

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    // The file's changes heard (platform/file_writes.h): a rewrite at the same size within the
    // file system's tick of time is a new stamp all the same.
    uint64_t heard = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` now (asks the disk).
FileStamp fileStampOf(const QString& path);

// How many times the program has asked the disk about a file of its tables: every stamp taken
// and every open of a file to read it (the record files, the wind file, the diamond and port
// files). It only counts up: a reader compares it before and after a run of look-ups.
uint64_t diskLooks();
// Raised by each such stamp or open; the file readers call it where they open a file.
void countDiskLook();

} // namespace corvane
