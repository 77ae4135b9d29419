#pragma once
// The four KML exports: the computed passage (route, course to steer per leg and the computed
// track over ground), a recorded NMEA log, a route's points and a waypoint list.
//
// Each comes in two forms: a document builder that takes the data and returns the bytes (no
// files, no messages), and the export that builds the document, writes it to
// <corvaneFolder>/Google Earth/<name>.kml and, on a failure, shows
// "Error - nothing saved <number>, <description>" before returning. Success shows nothing: the
// caller reports it. `corvaneFolder` is <Documents>/CorvaneVexa (CorvaneDocumentsFolder()).

#include "kml/kml_document.h"
#include "passage/passage_types.h"
#include "routes/route_leg.h"
#include "waypoints/gpx_point.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

// ---- the computed passage

// The label of route point i (from 1) of n in the passage export: the point's name trimmed,
// or "WAYPOINT 0i" below 10 and "WAYPOINT i" from 10 on; for i < n followed by
// " CTS =  " + course to steer as "000" + " @ " + boat speed as "0.0" + "kn", for the last
// point followed by two blanks.
QString CogPointBaseName(const RouteLeg& point, int index);
QString CogPointLabel(const RouteLeg& point, int index, int lastIndex, float boatSpeed);

// `currentRoute` as the route keeps it (element 0 holds no point, points 1..n), the computed
// track `cogPoints` (element 0 is the start and is not written; then every third element from
// 1: 1, 4, 7 ...), the settings' boat speed shown on every leg.
QByteArray CogKmlDocument(const QString& name, const std::vector<RouteLeg>& currentRoute,
                          const std::vector<CogPoint>& cogPoints, float boatSpeed);
KmlWriteResult ExportCOGToKML(const QString& fileName, const QString& corvaneFolder,
                              const std::vector<RouteLeg>& currentRoute, const std::vector<CogPoint>& cogPoints,
                              float boatSpeed);

// ---- a recorded NMEA log

// The log's lines (CR LF, LF or lone CR already taken off). The track line goes through the
// first RMC fix and then every ninth or tenth RMC sentence, time marks ("HH:MM", UTC as received)
// stand at the 1st, 12th, 23rd ... RMC sentence when it is a good fix, and "Finish at DD/MM/YY
// HH:MM" at the last good fix (none without one; "Finish at HH:MM" when it carries no date).
// Only sentences whose address is a talker + "RMC" count, and a good fix at 0,0 (no position)
// does not. Where the recording broke (instruments/track_runs.h: a log gone on with later) the
// line ends and a new one begins, as the log's first does (its first fix a vertex and a time mark): nothing joins two recordings.
// A run of two good fixes or more is a line even where the sample gives it fewer than two
// vertices: from its first good fix (or the one the sample took) to its last. Only a run of one
// fix is a point.
QByteArray TrackKmlDocument(const QStringList& logLines, const QString& trackName, const QString& description);
// Whether the log holds a good RMC fix; the export refuses a log without one and writes nothing.
bool TrackLogHasGoodFix(const QStringList& logLines);
// Reads <corvaneFolder>/Tracks/<logFileName> (a bare file name with its extension).
KmlWriteResult ExportTrackToKML(const QString& logFileName, const QString& corvaneFolder, const QString& trackName,
                                const QString& description);
// The lines of a log file as single-byte text; false with a description when it cannot be read.
bool ReadKmlLogLines(const QString& path, QStringList& lines, QString* error = nullptr);

// ---- a route's points (a GPX route or the current route)

// "WAYPOINT 0i" / "WAYPOINT i" for unnamed points, counting from 0.
QString RoutePointBaseName(const GpxPoint& point, int index);
QByteArray RouteKmlDocument(const QString& routeName, const QString& description, const PointList& points,
                            float boatSpeed);
// `exportRoutePoints` null: the window has not filled its list yet, which is a failure.
KmlWriteResult SaveRouteAsKML(const QString& corvaneFolder, const QString& routeName, const QString& description,
                              const PointList* exportRoutePoints, float boatSpeed);

// ---- a waypoint list

QByteArray WaypointKmlDocument(const QString& fileName, const QString& description, const PointList& points);
// `exportWaypoints` null (no file chosen yet) or empty (a file with no waypoint): a failure, nothing written.
KmlWriteResult SaveWaypointsAsKML(const QString& corvaneFolder, const QString& fileName, const QString& description,
                                  const PointList* exportWaypoints);

} // namespace corvane
