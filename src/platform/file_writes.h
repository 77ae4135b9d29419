#pragma once
// The files this program writes, told as each is written: a whole file replaced
// (writeFileAtomic, and so RecordFile::writeAll), a record written in place (RecordFile::put),
// lines added to a log. Whatever shows what a file holds hears of the program's own writes here,
// at the moment they are made, as it hears of another program's through the file system. One
// notice for every writer: a window that writes a file tells no one itself.

#include <QString>

#include <cstdint>
#include <functional>

namespace corvane {

// Told by each writer once the file holds what it wrote, with the path it wrote to; a file this
// program deletes or makes by a copy is told the same way once it is gone or whole. Every call of
// the program that writes a file is in the register of writers
// (tests/app/file_writers_register_test.cpp), which says why one needs not tell.
void fileWritten(const QString& path);

// The changes of a file heard so far, this program's and another program's, as the file system
// told the follow service (platform/file_follow.h) for a file a view follows.
// A file's stamp (platform/file_stamp.h) holds the count, so two writes that leave the same size
// and time of change (twice within the file system's tick, the same bytes' length, a copy that
// keeps times) are still two changes to whatever compares stamps. Any spelling of the path counts
// as the same file.
// A change is counted when the file's size and time of change are those it had at the change
// heard before, or when its watch began (fileWatchBegins): a change that leaves them different is
// told by the stamp itself.
void fileChangeHeard(const QString& path);
void fileWatchBegins(const QString& path);
uint64_t fileChangesHeard(const QString& path);

// Hears every write from now on, with its path, until stopped by the number returned. A listener
// is called on the thread that wrote, inside the writer's call: it notes the write and acts
// later (a write is often one step of a command that is not over yet).
using FileWriteListener = std::function<void(const QString& path)>;
int listenToFileWrites(FileWriteListener listener);
void stopListeningToFileWrites(int id);

} // namespace corvane
