#pragma once
// The route editor's lists: the route being edited as a copy of the current route (or of a
// route file), and the operations its buttons call. Nothing here touches the current route
// until applyEditorRoute, so an editor that is cancelled leaves the route as it was.
//
// The copy holds named points only, so line k of the editor's route list is always point k:
// a file's unnamed placeholder or an empty import line never becomes a point at 0N 0E and
// never shifts the lines against the points.

#include "waypoints/gpx_point.h"

#include <QString>
#include <vector>

namespace corvane {

class RouteService;

struct EditorRoutePoint {
    GpxPoint point;
    float boatSpeed = 0; // knots through the water on the leg from here; 0: the settings' speed
    bool operator==(const EditorRoutePoint&) const = default;
};
using EditorRoute = std::vector<EditorRoutePoint>;

// The current route's points with their leg speeds. An unnamed point is named "Waypt" and its
// number (from 1) in the copy only.
EditorRoute editorRouteFrom(const RouteService& route);
// The named points of a list (a route file, a text import), each with the settings' speed.
EditorRoute editorRouteFrom(const PointList& points);
PointList editorPointList(const EditorRoute& route);

// The route list line: "WP1:  (50.30.00N,001.15.00W)".
QString routeEditorLine(const GpxPoint& p);
// The waypoint list line: the 20-character name, ": ", the description, " (", position, ")".
QString waypointEditorLine(const GpxPoint& p);

// The route as the copy button puts it on the clipboard: "name,latitude,longitude" and CR LF per
// point, the name trimmed, the positions as the route list shows them.
QString editorRouteClipboardText(const EditorRoute& route);

enum class EditorPlace { Before, After };
// Adds the point before or after point `selected` (from 0). False, and nothing changed, when
// `selected` is no point of the route.
bool insertEditorPoint(EditorRoute& route, int selected, EditorPlace place, const EditorRoutePoint& p);
void appendEditorPoint(EditorRoute& route, const EditorRoutePoint& p);
// False, and nothing changed, when `selected` is no point of the route.
bool removeEditorPoint(EditorRoute& route, int selected);

// The edit boxes: latitude and longitude texts of more than 3 characters, a name that is not
// blank, and positions that read as positions (a leading number, within +-90 and +-180).
bool EditedPointIsValid(const QString& latText, const QString& lonText, const QString& name);
// Why the edit boxes are refused (naming the box), empty when they are sound.
QString EditedPointProblem(const QString& latText, const QString& lonText, const QString& name);
// The point the boxes describe: a typed name cut to 20 characters. A box that still reads as
// `shown` filled it keeps that point's exact value, so renaming a point does not round its
// position to the hundredth of a minute the box shows, nor a new speed cut its name.
GpxPoint editedPoint(const QString& latText, const QString& lonText, const QString& name,
                     const GpxPoint* shown = nullptr);
// The speed box: empty is 0 (the settings' speed); false for a text that is no speed.
bool readEditorSpeed(const QString& text, float& knots);

// The edited route becomes the current route: its points in order, each with its own speed (the
// settings' speed where it has none) and the manual wind. False (the message shown, the route as
// it was) for more points than a route takes.
bool applyEditorRoute(RouteService& service, const EditorRoute& route);

} // namespace corvane
