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
#include <vector>

namespace corvane {

// One line of the text: latitude text, ", ", longitude text, ", ", name, CR LF.
QString CogWaypointLine(float lat, float lon, const QString& name);
// The whole text for a track; empty when the track holds no point beyond its start.
QString CogWaypointText(const std::vector<CogPoint>& points);

// The points of the text, in order. Lines end at LF (a CR before it is dropped); the last line
// counts as well. A line shorter than 23 characters, one without two commas, or one whose name
// is empty gives no point. The line is cut at its first two commas: latitude, longitude and the
// rest as the name (first 20 characters), each trimmed; positions read as typed position text.
PointList CogWaypointsFromText(const QString& text);

// The GPX text of the points: the waypoints' writer, each point with its (empty) description.
QByteArray CogWaypointsGpx(const PointList& points);

} // namespace corvane
