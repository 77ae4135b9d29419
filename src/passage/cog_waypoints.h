#pragma once
// The computed track turned into waypoints: the editable text of one point a line
// ("50.09.12N, 001.23.45W, WAY00001") and the points read back from it, which the waypoints'
// GPX writer writes.
//
// The text starts at the track's first point ("STARTWPT"), takes every third point from
// element 1 on ("WAY00001", "WAY00002" ...) and ends at the track's last point ("ENDWAYPT").

#include "passage/passage_types.h"
#include "waypoints/gpx_point.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

// One line of the text: latitude text, ", ", longitude text, ", ", name, CR LF.
QString CogWaypointLine(float lat, float lon, const QString& name);
// The whole text for a track; empty when the track holds no point beyond its start.
QString CogWaypointText(const std::vector<CogPoint>& points);

// The points of the text, in order, and the lines that are no point. Lines end at LF (a CR
// before it is dropped); the last line counts as well, and lines of blanks only are passed over.
// Every other line is cut at its first two commas: latitude, longitude and the rest as the name
// (first 20 characters), each trimmed. The positions must pass the typed position check
// (minutes below 60, within 90 / 180 degrees, their hemisphere letter) and the name must not be
// empty; a line that fails gives no point and one refusal naming it:
//   Line 3 "51.60.00N, 001.20.00E, MIN60": Latitude "51.60.00N": the minutes must be below 60
struct CogWaypointsRead {
    PointList points;
    QStringList refusals;
};
CogWaypointsRead ReadCogWaypointText(const QString& text);

// The message for refused lines: `firstLine`, then the refusals (the first ten, and how many
// more there are).
QString CogWaypointRefusalMessage(const QString& firstLine, const QStringList& refusals);

// The GPX text of the points: the waypoints' writer, each point with its (empty) description.
QByteArray CogWaypointsGpx(const PointList& points);

} // namespace corvane
