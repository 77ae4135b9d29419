#pragma once
// Reading a recorded NMEA log: the sentences of its lines, the RMC fixes among them, their time
// and date as the sailor reads them, and the rows of the track export window's details pane.
//
// A fix row is "50.34.31N ,001.35.16W ,09:00 ,14/06/26" (position texts as the RMC parser
// gives them, time and date as received). A comment gives "COMMENT IN FILE", "Added at " with
// its position, time and date, then its text lines that are not empty and "COMMENT ENDS" after
// its last line. A fix or a comment at 0,0 (written before any fix) is no position and gives no
// row; the comment's text lines go with it. Sentences are told apart by their address field, so a comment whose text holds
// "RMC" is never taken for a fix.

#include "instruments/nmea_parsers.h"
#include "instruments/track_runs.h"

#include <QString>
#include <QStringList>

namespace corvane {

// A log line's sentence: the line from its first "$" on; an empty text when it has no "$" (AIS
// sentences, which start with "!", and anything else).
QString TrackLogSentence(const QString& line);

// True when the address is a talker's RMC (a proprietary sentence such as a comment never is).
bool IsRmcAddress(const instruments::SentenceAddress& address);

// "hhmmss" -> "hh:mm", the time of a fix as received.
QString TrackClockText(const QString& time);
// "ddmmyy" -> "dd/mm/yy", the date of a fix as received; empty when the fix carries none.
QString TrackDateText(const QString& date);

// One line of a log as the track export and the details pane both read it, so the pane lists
// the very fixes the export draws its track and marks from.
struct TrackLogFix {
    bool rmc = false;  // a talker's RMC sentence: it counts for the export's samples (a good
                       // one at 0,0 is no position and does not)
    bool good = false; // an RMC sentence whose status is good: a fix
    float lat = 0;     // the fix's position, decimal degrees
    float lon = 0;
    QString latText;   // the position texts the RMC parser gives ("50.34.31N", "001.35.16W")
    QString lonText;
    QString time;      // "HH:MM" as received
    QString date;      // "DD/MM/YY" as received
    instruments::FixMoment moment; // when it was taken, for where the recording broke
};
TrackLogFix ReadTrackLogFix(const QString& line);

// The rows of the log's lines. A damaged comment line (one without "*", a header with too few
// fields) gives no row of its own, and the lines after it are read on, so the pane lists every
// fix the export takes.
QStringList TrackDetailRows(const QStringList& logLines);

// The rows of a log file; no rows when it cannot be read.
QStringList TrackDetailRowsOfFile(const QString& path);

} // namespace corvane
