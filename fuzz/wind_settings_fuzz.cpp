// The wind settings record (WindConfig.cfg): the checked read, then what it lets through written
// and read again.

#include "foundation/config.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList faults;
    const corvane::WindConfigRecord w = corvane::parseWindConfigRecord(bytes, &faults);
    // What the check lets through is written as the windows write it and reads back the same,
    // with nothing to say about it.
    const QByteArray written = corvane::packWindConfig(w);
    if (written.size() != corvane::WindConfigRecordLength)
        std::abort();
    QStringList again;
    if (!(corvane::parseWindConfigRecord(written, &again) == w) || !again.isEmpty())
        std::abort();
    return 0;
}
