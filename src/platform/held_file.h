#pragma once
// A change to a file the program holds in memory is made to the file as it stands: the file is
// read again just before the write (once, whatever the change), the change is applied to what
// it holds now, and the result replaces it atomically. So an edit another program made since
// the program read the file is kept. A file that has gone, or can no longer be read, is not
// written: the caller is told why and says so (and may ask before writing anything).

#include <QByteArray>
#include <QString>

#include <functional>

namespace corvane {

enum class HeldFileWrite {
    Written,    // the change is in the file
    Gone,       // the file is no longer there: nothing written
    Unreadable, // the file is there but cannot be read: nothing written
    Refused,    // the change could not be made to the file as it stands: nothing written
    Failed,     // the new file could not be written: the old one stays
};

// Reads `path` once and hands its bytes to `change`, which makes its change in them (false with
// a reason in `why` when it cannot: nothing is written). `mayCreate`: a file that is not there
// is changed as an empty one (a file the program never found, made by its first write);
// otherwise a file gone since it was read is Gone. `error` gets a sentence naming the file.
HeldFileWrite changeHeldFile(const QString& path, const std::function<bool(QByteArray& bytes, QString* why)>& change,
                             QString* error = nullptr, bool mayCreate = false);

} // namespace corvane
