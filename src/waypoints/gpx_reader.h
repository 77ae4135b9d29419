#pragma once
// Reading GPX files from this program and from others: GPX 1.0 and 1.1, with or without
// namespaces, with extensions, CDATA, entities, any line ends, a byte-order mark, any attribute
// order and several elements on a line. Waypoints (wpt), route points (rtept) and track points
// (trkpt) are recognised; each list takes only the kinds it asks for. A waypoint or track
// point without a name is no point: of a kind the list takes, it is left out and named in the
// message by its line; a route point without one is named by its number in its route,
// WAYPT001, WAYPT002 ... (legacyRoutePointName), so a route keeps every point.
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

#include <optional>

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
// Ok with a message: the whole file was read but `refused` points had no name or no usable position.

struct GpxReadResult {
    PointList points;          // the named points kept, in file order (no placeholder)
    GpxReadStatus status = GpxReadStatus::Ok;
    QString message;           // what to show the user; empty when status is Ok
    int otherPoints = 0;       // named points of kinds this list does not take
    int refused = 0;           // points of the kinds taken left out: without a name or a usable position
    QString detail;            // what went wrong, line by line: the path, refused points, the parser's failure
    // The bytes a file read took, as a key (readGpxFile): two reads of the file as it stood alike
    // give the same key, a change gives another. None when no byte was read.
    std::optional<size_t> bytesKey;

    // The list is the whole file: writing it out as a new file loses nothing.
    bool complete() const { return status == GpxReadStatus::Ok && otherPoints == 0 && refused == 0; }
    // The whole file was read: rewriting it with rewriteGpxFile (gpx_writer.h) loses nothing,
    // as every element the list does not hold (route and track points, points refused or
    // without a name, metadata, comments) stays in the file as read.
    bool rewritable() const { return status == GpxReadStatus::Ok; }
};

// The points of a GPX text. `path` only goes into the messages.
GpxReadResult readGpxBytes(const QByteArray& bytes, const GpxReadOptions& options, const QString& path = QString());
GpxReadResult readGpxFile(const QString& path, const GpxReadOptions& options);
// The same read by the quick reader alone: nothing when the bytes are not plain XML in UTF-8 or
// it is unsure of anything in them (then readGpxBytes has Qt's reader read them).
std::optional<GpxReadResult> readGpxBytesQuickly(const QByteArray& bytes, const GpxReadOptions& options,
                                                 const QString& path = QString());
// The same read by Qt's XML reader alone. readGpxBytes reads a plain UTF-8 file with a quicker
// reader of its own and must read every file as this does: the yardstick it is checked against.
GpxReadResult readGpxBytesThoroughly(const QByteArray& bytes, const GpxReadOptions& options,
                                     const QString& path = QString());

// A GPX text as a rewrite of its waypoints sees it: the text, and where in it stand the wpt
// elements a waypoint list takes (named, with a usable position: the points of
// waypointWindowReadOptions). Everything else is the file's own and stays as it is.
struct GpxWaypointSlot {
    qsizetype start = 0, end = 0; // the element, "<wpt" to its end tag, in `text`
    GpxPoint point;               // the point read from it
    QString indent;               // the blanks before it on its line; null when it shares the line
};
struct GpxFileLayout {
    bool ok = false;                // the whole text read as GPX; nothing else is set otherwise
    QString text;                   // the file as text (an older file's unescaped names escaped)
    bool utf8Mark = false;          // the file began with a UTF-8 byte-order mark
    qsizetype encodingStart = -1, encodingEnd = -1; // an encoding other than UTF-8 the declaration names
    QString lineEnd;                // the file's line end ("\r\n" when it has none)
    std::vector<GpxWaypointSlot> waypoints;
    // Where waypoints go in a file without any: before the first element of the <gpx> element
    // that is not <metadata> (rte, trk, extensions, as GPX 1.1 orders them), else before </gpx>.
    qsizetype insertAt = -1;
    QString insertIndent;           // the blanks before that place on its line, as a slot's indent
    qsizetype rootSelfClosing = -1; // "/>" of a <gpx/> that holds nothing, where it stands
    QString rootName;               // the <gpx> element's name as written (with its prefix)
    QString childIndent;            // the indent of the <gpx> element's first child ("" when none)
    // The <gpx> element's namespace declarations (prefix, uri), the default one with no prefix.
    std::vector<std::pair<QString, QString>> namespaces;
    bool foreignDefaultNamespace = false; // its default namespace is not a GPX one
    // The <gpx> element's own namespace when it is a GPX one (1.0 or 1.1, by prefix or by default):
    // the namespace a rewrite writes its new and changed elements in. Empty when it has none or
    // another one.
    QString gpxNamespace;
};
// The layout of a GPX text, decoded as readGpxBytes decodes it.
GpxFileLayout readGpxLayout(const QByteArray& bytes);

// The content of a point's element as read, but for its name, description and symbol, in file
// order (read again from the file's bytes when the point keeps its element as bytes).
std::vector<GpxXmlNode> gpxPointContent(const GpxPointSource& source);

// The namespaces in force where a point's element stood in its file, from outside it (prefix,
// uri; the default one with no prefix); of a prefix declared twice, the inner one last.
std::vector<std::pair<QString, QString>> gpxPointScope(const GpxPointSource& source);

// "The gpx file cannot be fully read" + line break + the detail and a line break when there is
// one + "(You could try ...)."
QString gpxReadFailureMessage(const QString& firstLine, const QString& detail = QString());

} // namespace corvane
