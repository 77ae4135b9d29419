/*
 * Holds a route as a plain list for editing, apart from the route service until it is applied.
 * editorRouteFrom fills the list, the insert, append and remove functions change it, and
 * applyEditorRoute hands it back to the service. Typed boxes are to pass EditedPointProblem before
 * editedPoint reads them, since editedPoint reports no errors. List indexes start at 0 while the
 * service counts its points from 1.
 */
#include "routes/route_editor.h"

#include "foundation/position_text.h"
#include "platform/csv_text.h"
#include "routes/route_service.h"
#include "waypoints/point_list.h"

#include <cmath>

namespace corvane {

namespace {

// A position box holds a number first ("50.30.00N", "-1.25"); anything else is no position.
bool startsWithNumber(const QString& text)
{
    // Steps over one sign at most, then wants a digit: "-1.25" passes, while "N50" and a lone "-"
    // do not.
    const QString t = text.trimmed();
    int i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    return i < t.size() && t.at(i).isDigit();
}

// Also turns away -1 and any index into an empty route, so the callers need no test of their own.
bool validIndex(const EditorRoute& route, int i) { return i >= 0 && i < int(route.size()); }

} // namespace

EditorRoute editorRouteFrom(const RouteService& service)
{
    EditorRoute route;
    route.reserve(size_t(service.pointCount()));
    for (int k = 1; k <= service.pointCount(); ++k) {
        const RouteLeg& leg = service.point(k);
        EditorRoutePoint p;
        p.point.Lat = leg.Lat;
        p.point.Lon = leg.Lon;
        p.point.Name = fieldText(leg.Name);
        // A point without a name is called after its number in the service, so the third becomes
        // "Waypt3".
        if (p.point.Name.isEmpty())
            p.point.Name = QStringLiteral("Waypt") + QString::number(k);
        p.point.Kind = GpxPointKind::Rtept;
        // 0 stands for no speed of its own; applyEditorRoute passes on only speeds above 0.
        p.boatSpeed = leg.BoatSpeed > 0 ? leg.BoatSpeed : 0;
        route.push_back(std::move(p));
    }
    return route;
}

EditorRoute editorRouteFrom(const PointList& points)
{
    EditorRoute route;
    // Entries that are not points are dropped, so indexes in the result can differ from those in
    // `points`. The speeds start at 0.
    for (const GpxPoint& p : points)
        if (p.isPoint())
            route.push_back({p, 0});
    return route;
}

PointList editorPointList(const EditorRoute& route)
{
    PointList out;
    out.reserve(route.size());
    for (const EditorRoutePoint& p : route)
        out.push_back(p.point);
    return out;
}

QString routeEditorLine(const GpxPoint& p)
{
    return fieldText(p.Name) + QStringLiteral(":  (") + FormatLatitude(p.Lat) + QLatin1Char(',')
           + FormatLongitude(p.Lon) + QLatin1Char(')');
}

QString waypointEditorLine(const GpxPoint& p) { return paddedPointListLine(p); }

bool insertEditorPoint(EditorRoute& route, int selected, EditorPlace place, const EditorRoutePoint& p)
{
    if (!validIndex(route, selected))
        return false;
    // With `selected` 2, After inserts at index 3 and the new point follows the selected one;
    // otherwise it takes index 2 and the selected one moves up.
    const int at = place == EditorPlace::After ? selected + 1 : selected;
    route.insert(route.begin() + at, p);
    return true;
}

void appendEditorPoint(EditorRoute& route, const EditorRoutePoint& p) { route.push_back(p); }

bool removeEditorPoint(EditorRoute& route, int selected)
{
    if (!validIndex(route, selected))
        return false;
    route.erase(route.begin() + selected);
    return true;
}

// Returns the first problem found, or an empty string when the entries can be used. The order
// decides which message appears: empty position boxes, then short ones, then the name, then the
// leading digit, and last the full position check, each time latitude before longitude.
QString EditedPointProblem(const QString& latText, const QString& lonText, const QString& name)
{
    // An empty box is refused by the shared position check, by its name.
    if (latText.trimmed().isEmpty())
        return EntryRefusal(QStringLiteral("Latitude"), latText, CheckLatitudeEntry(latText));
    if (lonText.trimmed().isEmpty())
        return EntryRefusal(QStringLiteral("Longitude"), lonText, CheckLongitudeEntry(lonText));
    // Three characters or fewer are refused, so "50N" is too short although it starts with a
    // number.
    if (latText.trimmed().size() <= 3)
        return QStringLiteral("Latitude: too short for a position");
    if (lonText.trimmed().size() <= 3)
        return QStringLiteral("Longitude: too short for a position");
    if (fieldText(name).isEmpty())
        return QStringLiteral("Name: the box is empty");
    if (!startsWithNumber(latText))
        return EntryRefusal(QStringLiteral("Latitude"), latText, EntryCheck{.ok = false, .value = 0, .why = QStringLiteral("it is not a position")});
    if (!startsWithNumber(lonText))
        return EntryRefusal(QStringLiteral("Longitude"), lonText, EntryCheck{.ok = false, .value = 0, .why = QStringLiteral("it is not a position")});
    if (const EntryCheck c = CheckLatitudeEntry(latText); !c.ok)
        return EntryRefusal(QStringLiteral("Latitude"), latText, c);
    if (const EntryCheck c = CheckLongitudeEntry(lonText); !c.ok)
        return EntryRefusal(QStringLiteral("Longitude"), lonText, c);
    return {};
}

bool EditedPointIsValid(const QString& latText, const QString& lonText, const QString& name)
{
    return EditedPointProblem(latText, lonText, name).isEmpty();
}

// `shown` is the point the boxes were filled from, or null for a new one, in which case everything
// is read from the text. The formatted text may hold less precision than the stored position, so
// reading an untouched box again could shift the point slightly; the stored value is taken
// instead. The kind becomes a route point whatever `shown` was.
GpxPoint editedPoint(const QString& latText, const QString& lonText, const QString& name, const GpxPoint* shown)
{
    GpxPoint p;
    const QString lat = latText.trimmed();
    const QString lon = lonText.trimmed();
    // A box left as the point filled it gives back the point's stored value.
    auto unchanged = [](const QString& shownText, const QString& text) {
        return StoredEntryUnchanged(StoredEntry{shownText, 0}, text);
    };
    p.Lat = shown && unchanged(FormatLatitude(shown->Lat), lat) ? shown->Lat : ParseLatitudeText(lat);
    p.Lon = shown && unchanged(FormatLongitude(shown->Lon), lon) ? shown->Lon : ParseLongitudeText(lon);
    p.Name = shown && unchanged(shown->Name, name) ? shown->Name : fieldText(name);
    p.Kind = GpxPointKind::Rtept;
    return p;
}

// An empty box counts as speed 0 and succeeds. On failure `knots` keeps the value it had.
bool readEditorSpeed(const QString& text, float& knots)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        knots = 0;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Some will type the comma of their own locale.
    const double value = ok ? v : QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 99)
        return false;
    knots = float(value);
    return true;
}

bool applyEditorRoute(RouteService& service, const EditorRoute& route)
{
    PointList points;
    std::vector<float> speeds;
    // Points and speeds are gathered in the same pass, so speeds[k - 1] belongs to point k even
    // after entries that are not points are left out.
    for (const EditorRoutePoint& p : route)
        if (p.point.isPoint()) {
            points.push_back(p.point);
            speeds.push_back(p.boatSpeed);
        }
    // The batch has to outlive the speed loop below; it ends when the function returns, also on
    // the early return.
    RouteService::ChangeBatch batch(service); // one change: the points with their own speeds
    if (!service.SetCurrentRoute(points))
        return false;
    // Bounded by both counts, so neither the service nor `speeds` is asked for an element it
    // lacks. A speed of 0 is not sent, which leaves the point with whatever SetCurrentRoute gave
    // it.
    for (int k = 1; k <= service.pointCount() && k <= int(speeds.size()); ++k)
        if (speeds[size_t(k - 1)] > 0)
            service.SetPointBoatSpeed(k, speeds[size_t(k - 1)]);
    return true;
}

QString editorRouteClipboardText(const EditorRoute& route)
{
    QString text;
    // One line a point with name, latitude and longitude, without the boat speed. The last line
    // ends in a line break too, and an empty route gives empty text.
    for (const EditorRoutePoint& p : route)
        text += csvLine({fieldText(p.point.Name), FormatLatitude(p.point.Lat), FormatLongitude(p.point.Lon)})
                + QStringLiteral("\r\n");
    return text;
}

} // namespace corvane
