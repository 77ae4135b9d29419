#pragma once
// What the reader said of a GPX file a window shows and follows on the disk: said in a message
// box once per state of the file. A person's own opening of the file says it afresh; a refresh
// that finds the file as it was when the box was last shown (the same bytes: a file only partly
// readable, touched or written again alike by another program) says nothing again, while a
// refresh that finds the file changed says what the reader says of it now.

#include "waypoints/gpx_reader.h"

#include <QString>

#include <optional>

namespace corvane {

class GpxReadMessage {
public:
    enum class Read { Opened, Refreshed };
    // Shows `read.message` (when there is one) for the file at `path`, as said above.
    void say(const QString& path, const GpxReadResult& read, Read how);
    // The file found gone: when it is there again, what the reader says of it is said anew.
    void fileGone() { *this = GpxReadMessage(); }

private:
    QString m_path;                 // the file the last box was of
    std::optional<size_t> m_bytes;  // the bytes it was read from
    QString m_message;              // what the box said; empty when the last read said nothing
};

} // namespace corvane
