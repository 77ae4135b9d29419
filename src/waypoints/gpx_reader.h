#pragma once
// Reading GPX files from this program and from others: GPX 1.0 and 1.1, with or without
// namespaces, with extensions, CDATA, entities, any line ends, a byte-order mark, any attribute
// order and several elements on a line. Waypoints (wpt), route points (rtept) and track points
// (trkpt) are recognised; each list takes only the kinds it asks for.
//
// A file without an encoding declaration whose bytes are not UTF-8 is read one byte per
// character (Latin-1), as older files were written. A bare "&" or "<" in a one-line text
// element ("<name>Rocks <2m & more</name>"), written unescaped by older versions, is read as
// itself.
//
// Positions follow the one rule for numbers from files: lat a plain decimal number from -90
// to 90, lon from -180 to 180. A named point whose lat or lon is missing, empty, not such a
// number or out of range is refused and named in the message (line, kind, name and what is
// wrong); the rest of the file is read.

#include "waypoints/gpx_point.h"

#include <QByteArray>
#include <QString>

namespace corvane {

struct GpxReadOptions {
    bool takeWpt = true;
    bool takeRtept = false;
    bool takeTrkpt = false;
    // The message when the file has no <gpx> element (or is no XML at all): true for "There are
    // no waypoints in the file:" with the path (the current waypoint file), false for "Bad GPX
    // file".
    bool noWaypointsMessage = false;
    // First line of the message when the file cannot be opened or stops part-way.
    QString failureText = QStringLiteral("The gpx file cannot be fully read");
};

// The current waypoint file's reader and the point windows' reader (waypoints only).
GpxReadOptions currentWaypointReadOptions();
GpxReadOptions waypointWindowReadOptions();
// Every kind of point (the benchmark's reader).
GpxReadOptions allPointsReadOptions();

enum class GpxReadStatus {
    Ok,        // the whole file was read
    NoGpx,     // no <gpx> element: nothing read
    BadGpx,    // not XML at all: nothing read
    Failed,    // cannot be opened, or stopped part-way: `points` holds what came before
};
// Ok with a message: the whole file was read but `refused` points had no usable position.

struct GpxReadResult {
    PointList points;          // the named points kept, in file order (no placeholder)
    GpxReadStatus status = GpxReadStatus::Ok;
    QString message;           // what to show the user; empty when status is Ok
    int otherPoints = 0;       // named points of kinds this list does not take
    int refused = 0;           // named points refused for want of a usable position
    QString detail;            // what went wrong, line by line: the path, refused points, the parser's failure

    // The list is the whole file: writing it back over the source loses nothing.
    bool complete() const { return status == GpxReadStatus::Ok && otherPoints == 0 && refused == 0; }
};

// The points of a GPX text. `path` only goes into the messages.
GpxReadResult readGpxBytes(const QByteArray& bytes, const GpxReadOptions& options, const QString& path = QString());
GpxReadResult readGpxFile(const QString& path, const GpxReadOptions& options);

// "The gpx file cannot be fully read" + line break + the detail and a line break when there is
// one + "(You could try ...)."
QString gpxReadFailureMessage(const QString& firstLine, const QString& detail = QString());

} // namespace corvane
