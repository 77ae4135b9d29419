#pragma once
// The walk through a GRIB file: each message found by its "GRIB" marker and its stated length,
// its sections cut out and checked against the message, decoded, and dated at its valid time.
// A message the program cannot use is left out with a notice and the walk goes on with the
// next one; bytes that are no GRIB message (padding many producers add, a mail header or
// footer) are stepped over without a notice, counted for one quiet note at most; a file cut
// short keeps every message before the cut.

#include "weather/grib_decoder.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

struct GribReadResult {
    bool opened = true;      // false: the file could not be read (the reason is in notices)
    bool readToEnd = true;   // false: the file ends inside a message
    int messagesFound = 0;   // messages met, decoded or not
    // Decoded messages in file order, each dated at its valid time (Day, Month, Year and
    // ValidHour) with its reference date kept in RefDay, RefMonth, RefYear.
    std::vector<GribMessageIndex> GribMessages;
    // One line per decoded message: its record number (RecordNumber(), the file's messages
    // from 0, so a message left out leaves its number out), tab, valid hour, tab, parameter.
    QStringList lines;
    // What was left out, and why; one line each.
    QStringList notices;
    // Notices that concern message `Position` (from 1) alone, for the benchmark's ERROR lines.
    std::vector<std::pair<int, QString>> messageNotices;
    // The one note about bytes stepped over that are no GRIB data; empty when there were none.
    QString fillerNote;
};

// The walk one message at a time, for callers that use each grid and let it go: next() decodes
// the next usable message into `m` (reusing its memory) and returns false at the end of the
// bytes. What was left out on the way is in notices and messageNotices as the walk goes.
class GribWalk {
public:
    explicit GribWalk(GribOctets bytes) : m_bytes(bytes) {}
    bool next(GribMessageIndex& m);

    bool readToEnd = true;
    int messagesFound = 0;
    QStringList notices;
    std::vector<std::pair<int, QString>> messageNotices;
    // Bytes that are no GRIB data, stepped over before, between and after the messages.
    size_t fillerOctets = 0;
    int fillerStretches = 0;
    size_t firstFillerOffset = 0; // from 0
    // "N octets at octet K are not GRIB data - stepped over" (one stretch) or "N octets in M
    // places ..."; empty when the walk met none.
    QString fillerNote() const;

private:
    void stepOver(size_t offset, size_t octets);
    void leaveOut(int position, size_t offset, const QString& why);
    GribOctets m_bytes;
    size_t m_offset = 0;
    bool m_stopped = false;
};

// The walk over bytes already in memory; messages beyond `maxPoints` points in all are left out.
GribReadResult ReadGribBytes(GribOctets bytes, int64_t maxPoints = GribMaxFilePoints);
// The walk over a file.
GribReadResult ReadGribFile(const QString& path);

// The valid time of a decoded message: its reference date and time moved on by the forecast
// offset into Day, Month, Year and ValidHour.
void SetGribValidTime(GribMessageIndex& m);
// "0\t12\t33": the import list's line for the message numbered `index` (RecordNumber()). The hour is written in its shortest
// form (up to seven significant digits) with the locale's decimal separator.
QString GribListLine(int index, const GribMessageIndex& m);

} // namespace corvane
