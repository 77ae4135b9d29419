#pragma once
// The details pane of the track export window: the good fixes and the comments of an NMEA log,
// one row each, as the sailor reads them before exporting the log.
//
// A fix row is "50.34.31N ,001.35.16W ,09:00 ,14/06/26" (position texts as the RMC parser
// gives them, time and date as received). A comment gives "COMMENT IN FILE", "Added at " with
// its position, time and date, then its text lines that are not empty and "COMMENT ENDS" after
// its last line. Sentences are told apart by their address field, so a comment whose text holds
// "RMC" is never taken for a fix.

#include <QString>
#include <QStringList>

namespace corvane {

// The rows of the log's lines. A comment line without "*", or a comment header with too few
// fields, ends the rows there: what came before stays.
QStringList TrackDetailRows(const QStringList& logLines);

// The rows of a log file; no rows when it cannot be read.
QStringList TrackDetailRowsOfFile(const QString& path);

} // namespace corvane
