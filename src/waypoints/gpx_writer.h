#pragma once
// The GPX text this program writes for a point list: GPX 1.1 with its namespace and creator,
// one point element per point, names and descriptions escaped, positions with nine decimals
// and "." in every locale, CR LF line ends and one empty line at the end.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <gpx version="1.1" creator="Corvane Vexa" xmlns="http://www.topografix.com/GPX/1/1">
//      <wpt lat="50.500000000" lon="-1.250000000">
//         <name>NAB</name>
//         <desc>...</desc>      only when not empty
//         <sym>...</sym>        only when not empty
//      </wpt>
//   </gpx>

#include "platform/held_file.h"
#include "waypoints/gpx_point.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// How a waypoint file's points are written (buildGpxText).
struct GpxWriteOptions {
    bool writeUnnamed = false;  // also elements without a name (with an empty <name>)
    bool alwaysDesc = false;    // a <desc> line also when the description is empty
    bool alwaysSym = false;
};

// One point as written: the position texts are used as they are (the sample file keeps its
// own texts); formatGpxCoordinate gives the usual ones.
struct GpxTextPoint {
    QString lat, lon, name, desc, sym;
};

// A point read from a file keeps what its element held there (GpxPoint::Source): it is written
// back as read (texts whole, its position's texts, elevation, time, comments, links, extensions
// with their own prefixes and namespace declarations, each in its place), with only the fields
// changed since put in; a point made by the program is written from its fields as above. The
// file is GPX 1.1, or GPX 1.0 when the points kept from files came from GPX 1.0 files alone
// (so their 1.0 elements stand where that version defines them). The placeholder of an empty
// list is no point: its file holds none.
QByteArray buildGpxText(const PointList& points, const GpxWriteOptions& options = {});
QByteArray buildGpxText(const std::vector<GpxTextPoint>& points, const GpxWriteOptions& options);

// Every route written as GPX, from the route windows or converted from an older route file:
// its points as rtept elements inside one <rte> (the form other programs read as a route),
// every point written, an unnamed one with an empty <name>, the rest as buildGpxText writes
// a point, except its position: always in the one number form (formatGpxCoordinate), never the
// texts a waypoint file it was taken from gave it.
//
//   <gpx version="1.1" creator="Corvane Vexa" xmlns="http://www.topografix.com/GPX/1/1">
//      <rte>
//         <rtept lat="50.500000000" lon="-1.250000000">
//            <name>NAB</name>
//         </rtept>
//      </rte>
//   </gpx>
QByteArray buildRouteGpxText(const PointList& points);
QByteArray buildRouteGpxText(const std::vector<GpxTextPoint>& points);

// A waypoint file rewritten with `points`: the file's own text (`existing`) kept as it stands,
// declaration, metadata, routes, tracks, extensions, comments, layout and all, with only its
// waypoints (the wpt elements a waypoint list takes) replaced by the list. A point still as its
// element holds it keeps that element's text; a changed point is written in its element's
// place, a new one after the point before it in the list, and an element whose point the list
// no longer holds goes with its line. A file without waypoints gets them where GPX 1.1 puts
// them: after the metadata, before routes, tracks and extensions. The text is UTF-8 (the
// declaration says so when it named another encoding). A text that is no whole GPX file is
// written anew, as buildGpxText writes the list.
QByteArray rewriteGpxText(const QByteArray& existing, const PointList& points);
// rewriteGpxText over the file at path (buildGpxText when there is none), written atomically.
// A file whose text cannot be laid out around its waypoints (an encoding that cannot be
// decoded, entities of its own) would lose everything but the list: it is replaced only when
// the user has agreed to that (`replaceUnkept`, after the "not read completely" or "overwrite"
// question); otherwise nothing is written and `error` says why.
bool rewriteGpxFile(const QString& path, const PointList& points, QString* error = nullptr, bool replaceUnkept = false);

// The one way a waypoint file the program holds is changed: the change the program made to the
// points it read from the file (`asRead` to `changed`) is made to the file as it stands
// (changeHeldFile: read again once, just before the write), carried over to the points it holds
// now (carryPointChange) and written in as rewriteGpxText does, so an edit another program made
// meanwhile stays, its points and the elements this program does not read with them. `written`
// gets the points the file holds after the write. A file gone or unreadable is not written, nor
// one that no longer reads as GPX unless `replaceUnkept` (the user agreed to lose what cannot be
// kept): then the file is replaced by `changed`. `mayCreate`: the program never found the file,
// and its first write makes it. A point the program edited or deleted that the file no longer
// holds (another program removed it) is not written back: the write is Refused, `error` names
// the point (heldRecordGoneText) and `pointGone`, when given, is set.
HeldFileWrite changeGpxFile(const QString& path, const PointList& asRead, const PointList& changed, PointList* written,
                            QString* error = nullptr, bool replaceUnkept = false, bool mayCreate = false,
                            bool* pointGone = nullptr);
// How a refusal names a point of a waypoint file: "waypoint NAB", or by its position when it has
// no name.
QString heldPointName(const GpxPoint& point);

// A list a window holds saved to the file `path` the person chose. The file the list was read
// from (`heldPath`, which held `asRead`) takes the list's change as it stands now, another
// program's edit meanwhile kept, and `*held` becomes what that file holds (to show and to hold
// as read again); any other file, or the list's own file gone since, is written with the list.
// False, with the reason in `error`, when nothing was written.
bool saveHeldListAs(const QString& path, const QString& heldPath, const PointList& asRead, const PointList& list,
                    std::optional<PointList>* held, QString* error);

// The text of a file with no point.
inline QByteArray emptyGpxText() { return buildGpxText(PointList{}, {}); }

// Writes text to path atomically: the old file stays whole until the new one is complete.
// False with a description when the file cannot be written.
bool writeGpxFile(const QString& path, const QByteArray& text, QString* error = nullptr);

} // namespace corvane
