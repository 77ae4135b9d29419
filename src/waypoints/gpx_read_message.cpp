#include "waypoints/gpx_read_message.h"

#include "foundation/messages.h"

namespace corvane {

void GpxReadMessage::say(const QString& path, const GpxReadResult& read, Read how)
{
    const bool saidAlready = how == Read::Refreshed && !read.message.isEmpty() && path == m_path
                             && read.bytesKey == m_bytes && read.message == m_message;
    m_path = path;
    m_bytes = read.bytesKey;
    m_message = read.message;
    if (!read.message.isEmpty() && !saidAlready)
        ShowMessage(read.message, ApplicationTitle());
}

} // namespace corvane
