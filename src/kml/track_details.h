#pragma once
// Reading a recorded NMEA log: the sentences of its lines, the RMC fixes among them, their time
// and date as the sailor reads them, and the rows of the track export window's details pane.
//
// A fix row is "50.34.31N ,001.35.16W ,09:00 ,14/06/26" (position texts as the RMC parser
// gives them, time and date as received). A comment gives "COMMENT IN FILE", "Added at " with
// its position, time and date, then its text lines that are not empty and "COMMENT ENDS" after
// its last line. Sentences are told apart by their address field, so a comment whose text holds
// "RMC" is never taken for a fix.

#include "instruments/nmea_parsers.h"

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
// "ddmmyy" -> "dd/mm/yy", the date of a fix as received.
QString TrackDateText(const QString& date);

// The rows of the log's lines. A comment line without "*", or a comment header with too few
// fields, ends the rows there: what came before stays.
QStringList TrackDetailRows(const QStringList& logLines);

// The rows of a log file; no rows when it cannot be read.
QStringList TrackDetailRowsOfFile(const QString& path);

} // namespace corvane
