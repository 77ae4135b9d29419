#pragma once
// Comma-separated point text, for users who keep their marks in a text editor or a sheet:
//   name,latitude,longitude,description,symbol
//   NAB,50.30.000N,001.15.000W,Tower,R
// Positions are written as degrees, minutes and hemisphere ("coordinates") or as signed decimal
// degrees with "." ("decimal"); both read back. A field holding a comma or a double quote is
// written in double quotes.

#include "waypoints/gpx_point.h"

#include <QByteArray>
#include <QString>

namespace corvane {

// The leading number of a text read the way typed numbers always were: blanks anywhere
// ignored, an optional sign, digits with one ".", an optional exponent; no number gives 0.
double valNumber(const QString& text);

// The export file's text (header, one line per element, CR LF, an empty line at the end).
QByteArray buildWaypointText(const PointList& list, bool asDecimal);
// The route editor's export: "Name,Latitude,Longitude", then name, latitude and longitude of
// each point, CR LF line ends, one byte a character (Latin-1); reads back with
// importWaypointText.
QByteArray buildRoutePointsText(const PointList& list, bool asDecimal);

struct PointTextImport {
    bool ok = false;
    PointList points;   // the points read (complete only when ok)
    int failedLine = 0; // line number (from 1) where reading stopped
};
// Reads the points of a text: a line gives a point when it has at least 3 characters, two
// commas and does not start with a comma; name, latitude and longitude are read, the rest
// ignored. The header line of an export is no point. Fails on a longitude that cannot be read,
// a position that is no number, or a text without any point.
PointTextImport importWaypointText(const QByteArray& text);

// A latitude or longitude field: decimal degrees when it is a plain signed decimal number;
// otherwise degrees "." minutes, every "S" (latitude) or "W" (longitude) turning the sign, and
// for a longitude the last character (its hemisphere letter) not read. False when the field
// cannot be read.
bool readTextLatitude(const QString& field, float& value);
bool readTextLongitude(const QString& field, float& value);

} // namespace corvane
