#pragma once
// Route files: GPX 1.1 with the points inside one <rte>, written by the waypoints' GPX writer
// (escaped texts, "." decimals in every locale, atomic replacement) and read by its reader,
// which takes route points and, for files of other programs, waypoints as well.

#include "waypoints/gpx_point.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"

#include <QByteArray>
#include <QString>

namespace corvane {

// <documents>/CorvaneVexa/Routes
QString routesFolderIn(const QString& documents);

// The file a dialog's choice names: the chosen path itself, with ".gpx" only when its own
// name ends otherwise ("leg.one.txt" -> "leg.one.gpx", "Passage" -> "Passage.gpx"; the folders
// and the dots of the name stay).
QString routeFilePath(const QString& chosen);
// The file's title as a person reads it: its name without ".gpx" ("Passage.gpx" -> "Passage").
QString routeFileTitle(const QString& path);

// The reader of route files: route points and waypoints alike, "Bad GPX file" for a file
// without GPX, `failureText` first when it cannot be read whole.
GpxReadOptions routeFileReadOptions(const QString& failureText = QStringLiteral("The destination gpx file cannot be fully read"));
GpxReadResult readRouteFile(const QString& path, const QString& failureText = QStringLiteral("The destination gpx file cannot be fully read"));

// Writes buildRouteGpxText (gpx_writer.h) of the points atomically; false with a description when the file cannot be written (the old
// file, if any, is then as it was).
bool writeRouteFile(const QString& path, const PointList& points, QString* error = nullptr);

// The route list line of a point: name, ": ", description, " (", latitude, ",", longitude, ")".
QString routeListLine(const GpxPoint& p);
// The clipboard text of a route: "name,desc,lat,lon" + CR LF per point.
QString routeClipboardText(const PointList& points);

} // namespace corvane
