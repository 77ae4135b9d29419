// The points of waypoint files and of the route editor, printed field by field in a failure
// message; apart from the other records, since a point's position texts need the waypoints
// library, which only the tests of points link.

#include "support/qt_printers.h"

#include "routes/route_editor.h"
#include "waypoints/gpx_point.h"

namespace corvane {

void PrintTo(const GpxPoint& r, std::ostream* os)
{
    const char* kinds[] = {"wpt", "rtept", "trkpt"};
    const auto kind = static_cast<size_t>(r.Kind);
    test::RecordPrinter out(os, "GpxPoint");
    out.field("Lat", r.Lat)
        .field("Lon", r.Lon)
        .field("Name", r.Name)
        .field("Desc", r.Desc)
        .field("Ele", r.Ele)
        .field("Time", r.Time)
        .field("Sym", r.Sym)
        .field("Cmt", r.Cmt)
        .field("Type", r.Type)
        .raw("Kind", kind < std::size(kinds) ? kinds[kind] : "?");
    // Where the point came from, when it keeps it: not compared, but often why two differ.
    if (!r.PositionText.isEmpty())
        out.field("PositionText.lat", r.PositionText.lat()).field("PositionText.lon", r.PositionText.lon());
    if (r.Source)
        out.raw("Source", "its file's element");
}

void PrintTo(const EditorRoutePoint& r, std::ostream* os)
{
    test::RecordPrinter(os, "EditorRoutePoint").field("point", r.point).field("boatSpeed", r.boatSpeed);
}

} // namespace corvane
