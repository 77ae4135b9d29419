#pragma once
// Comma-separated point text, for users who keep their marks in a text editor or a sheet:
//   name,latitude,longitude,description,symbol
//   NAB,50.30.000N,001.15.000W,Tower,R
// Positions are written as degrees, minutes and hemisphere ("coordinates") or as signed decimal
// degrees with "." ("decimal"); both read back. A field holding a comma or a double quote is
// written in double quotes, as every comma-separated text of the program is (csvField), and
// read back whole.

#include "waypoints/gpx_point.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane {

// The export file's text (header, one line per element, CR LF, an empty line at the end).
QByteArray buildWaypointText(const PointList& list, bool asDecimal);
// The route editor's export: "Name,Latitude,Longitude", then name, latitude and longitude of
// each point, CR LF line ends, one byte a character (Latin-1); reads back with
// importWaypointText.
QByteArray buildRoutePointsText(const PointList& list, bool asDecimal);

struct PointTextImport {
    bool ok = false;     // at least one point was read
    PointList points;    // the points read, in file order
    int failedLine = 0;  // the first line (from 1) refused, 0 when none was
    QStringList refused; // "line 7 (NAB): latitude "91" is not a position (...)", one a line refused
};
// Reads the points of a text: a line gives a point when it has at least 3 characters, two
// commas and does not start with a comma; name, latitude and longitude are read, the rest
// ignored. The header line of an export is no point. A line whose latitude or longitude is
// not a position is refused and named in `refused`; the other lines are read. Not ok when no
// line gives a point.
PointTextImport importWaypointText(const QByteArray& text);

// A latitude or longitude field by the one rule for positions in text files: a plain signed
// decimal number of degrees within -90..90 (-180..180), or degrees "." minutes (below 60, with
// their decimals) and a hemisphere letter N/S (E/W) in either case, north (east) when the letter
// is left out. Anything else is no position: false, `fault` saying what was there.
bool readTextLatitude(const QString& field, float& value, QString* fault = nullptr);
bool readTextLongitude(const QString& field, float& value, QString* fault = nullptr);

// The most refused lines a message spells out; the rest are counted.
constexpr int kRefusedLinesListed = 10;
// The refused lines for a message, one a line: the first few, then "and N more lines".
QString refusedLinesText(const QStringList& refused);
// "The file did not import correctly", the refused lines (the first few), and "Would you like
// to view it in Notepad and correct the errors? ".
QString importFailureQuestion(const QStringList& refused);

} // namespace corvane
