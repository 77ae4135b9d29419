/*
 * Serves the main window and the chart from the one RouteService. Edits and menu commands go to
 * the service, which reports changes back through the listener set in attach; routeChanged then
 * brings the stored length and the window up to date, so the commands here need little refreshing
 * of their own. The route list keeps the text of its legs between calls and writes again only the
 * stretch that differs. Route points are numbered from 1, while the lists built here start at 0.
 */
#include "app/windows/program_routes.h"

#include "app/shell_text.h"
#include "app/windows/frm_chart.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/number_text.h"
#include "routes/route_files.h"
#include "routes/windows/frm_delete_route.h"
#include "routes/windows/frm_route_load.h"
#include "routes/windows/frm_route_save.h"
#include "routes/windows/frm_route_way_points.h"
#include "waypoints/waypoint_service.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace corvane {

// The listener captures this object, which must therefore outlive any route change the service
// reports. It may be set with a null window, since routeChanged then returns at once.
void ProgramRoutes::attach(FrmChart* window)
{
    m_window = window;
    m_route.setChangeListener([this](RouteChange change) { routeChanged(change); });
}

// Read from the program clock at each call, so every route command that passes it on counts from
// the time of that command.
RouteWorkingTime ProgramRoutes::workingTime() { return {ProgramDayOfYear, ProgramYear, ProgramHours}; }

void ProgramRoutes::routeChanged(RouteChange change)
{
    if (!m_window)
        return;
    // Stored before the window is refreshed, because RouteDistance() only hands out the stored
    // value and does not add up the legs itself.
    m_route.RouteDistance = m_route.TotalDistance();
    // The results were worked out over the old route: they go, and with them everything the
    // main window showed of them.
    if (change == RouteChange::Points)
        m_window->DropCalculationResults();
    else
        m_window->ShowRouteWithoutResults();
    // The strip's range from the last point laid is of this route: a route cleared or reset
    // takes it at once, not at the next move of the mouse.
    m_window->chartPane()->MouseReadout();
}

// The comparison is exact, so the smallest move of a point has its legs written again. The end
// point's speed is left out on purpose of the match: it belongs to the next leg, where it is
// compared as the start speed.
bool ProgramRoutes::ListedLeg::isLeg(const RouteLeg& from, const RouteLeg& to) const
{
    return fromLat == from.Lat && fromLon == from.Lon && fromSpeed == from.BoatSpeed && fromName == from.Name
           && toLat == to.Lat && toLon == to.Lon && toName == to.Name;
}

// Finds the unchanged legs at both ends and writes only those between. With points A B C D E
// listed and X inserted after B, AB matches from the start (head 1) and DE and CD from the end
// (tail 2); only legs 2 and 3, BX and XC, are written, giving 1 + 2 + 2 = 5 legs.
QStringList ProgramRoutes::routeListLines()
{
    const int legs = m_route.legCount();
    const size_t listed = m_listedLegs.size();
    // Leg k runs from point k to point k + 1 and counts from 1, so entry head of the stored list
    // is compared with leg head + 1.
    const auto leg = [this](int k) -> std::pair<const RouteLeg&, const RouteLeg&> {
        return {m_route.point(k), m_route.point(k + 1)};
    };
    // The legs listed before that are still there, from the start and from the end (a point
    // inserted or deleted moves the legs after it without changing them).
    size_t head = 0;
    while (head < listed && int(head) < legs) {
        const auto [from, to] = leg(int(head) + 1);
        if (!m_listedLegs[head].isLeg(from, to))
            break;
        ++head;
    }
    size_t tail = 0;
    // The first limit keeps a stored leg from being counted at both ends, which would move its
    // text out twice; the second does the same for the legs of the present route.
    while (tail < listed - head && int(head + tail) < legs) {
        const auto [from, to] = leg(legs - int(tail));
        if (!m_listedLegs[listed - 1 - tail].isLeg(from, to))
            break;
        ++tail;
    }
    std::vector<ListedLeg> now;
    now.reserve(size_t(legs));
    for (size_t i = 0; i < head; ++i)
        now.push_back(std::move(m_listedLegs[i]));
    // Carries the text of one leg to the next. The first leg written has no predecessor in this
    // loop and passes null.
    RouteLegText before;
    for (int k = int(head) + 1; k <= legs - int(tail); ++k) {
        const auto [from, to] = leg(k);
        // Each point's position is written once, for the leg it ends and the one it starts.
        before = RouteLegTextOf(from, to, k > int(head) + 1 ? &before : nullptr);
        now.push_back({from.Lat, from.Lon, from.BoatSpeed, to.Lat, to.Lon, from.Name, to.Name,
                       RouteLegLines(before, RouteLegStyle::MainWindowList)});
    }
    // The kept legs of the end are appended last, so the stored list is in route order again
    // before the lines are gathered.
    for (size_t i = listed - tail; i < listed; ++i)
        now.push_back(std::move(m_listedLegs[i]));
    m_listedLegs = std::move(now);
    QStringList lines;
    // Only a size hint of four lines a leg; another number of lines still gives the right list.
    lines.reserve(4 * qsizetype(legs));
    for (const ListedLeg& l : m_listedLegs)
        lines << l.lines;
    return lines;
}

std::pair<QString, QString> ProgramRoutes::routeStart() const
{
    // An empty route gives two empty texts.
    if (m_route.pointCount() < 1)
        return {};
    return {FormatLatitude(m_route.point(1).Lat), FormatLongitude(m_route.point(1).Lon)};
}

// On false the references are left as they were.
bool ProgramRoutes::routePoint1(float& lat, float& lon) const
{
    if (m_route.pointCount() < 1)
        return false;
    lat = m_route.point(1).Lat;
    lon = m_route.point(1).Lon;
    return true;
}

// A file already in place counts as success and is left untouched, so the user's changes to it
// survive.
bool ProgramRoutes::InstallSampleRoute()
{
    const QString folder = routesFolderIn(documentsFolder());
    const QString target = joinPath(folder, QStringLiteral("Sample Route.gpx"));
    if (QFile::exists(target))
        return true;
    const QString source = joinPath(joinPath(appFolder(), QStringLiteral("Routes")), QStringLiteral("Sample Route.gpx"));
    // QFile::copy does not create folders, so the folder has to exist first. A failure here is not
    // tested on its own; it shows up as a failed copy.
    QDir().mkpath(folder);
    if (!QFile::exists(source) || !QFile::copy(source, target)) {
        ShowMessage(QStringLiteral("Unable to create the Sample Route file in %1").arg(QDir::toNativeSeparators(folder)),
                    ApplicationTitle());
        return false;
    }
    // The copy takes over the permissions of its source, which may be read-only; the owner's write
    // permission is added to the rest.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    fileWritten(target);
    return true;
}

void ProgramRoutes::ReverseRoute() { m_route.ReverseRoute(workingTime()); }

bool ProgramRoutes::showLoadRoute(QWidget* parent)
{
    FrmRouteLoad w(m_route, parent);
    w.exec();
    // Tells whether the route was changed, which is not the same as how the dialog was closed.
    return w.RouteChanged;
}

bool ProgramRoutes::showSaveRoute(QWidget* parent)
{
    FrmRouteSave w(m_route, parent);
    w.exec();
    // Runs after a cancelled save as well; only the return value tells the two apart.
    if (m_window) {
        m_window->UpdateRouteCombo();
        m_window->RedrawViewer();
    }
    return w.result() == QDialog::Accepted;
}

void ProgramRoutes::showDeleteRoute(QWidget* parent)
{
    FrmDeleteRoute w(parent);
    w.exec();
}

bool ProgramRoutes::showRouteFromWaypoints(QWidget* parent)
{
    FrmRouteWayPoints w(m_route, configWaypointFolder(Config), configWaypointFileName(Config), parent);
    w.exec();
    return w.RouteChanged;
}

std::vector<ChartPoint> ProgramRoutes::routePoints() const
{
    std::vector<ChartPoint> out;
    for (int k = 1; k <= m_route.pointCount(); ++k)
        out.push_back({m_route.point(k).Lat, m_route.point(k).Lon, m_route.point(k).Name});
    return out;
}

bool ProgramRoutes::AddRoutePoint(float lat, float lon)
{
    // Works without a window too: the point is then added without a snapped waypoint, and the
    // result kind and readout are left alone.
    ChartPane* pane = m_window ? m_window->chartPane() : nullptr;
    std::optional<SnappedWaypoint> snapped;
    if (pane && pane->state.SnappedWaypointFound == -1)
        snapped = SnappedWaypoint{pane->state.SnappedWaypointLat, pane->state.SnappedWaypointLon,
                                  pane->state.SnappedWaypointName};
    const RouteService::AddResult r = m_route.AddRoutePoint(lat, lon, snapped, workingTime());
    if (!r.added || !m_window)
        return r.added;
    // Read back from the route, so the readout shows the point as stored and not the position
    // passed in.
    const RouteLeg& added = m_route.point(m_route.pointCount());
    if (m_window->seams.passage)
        m_window->seams.passage->SetResultsKind(r.first ? ResultsNone : ResultsRouteCourse);
    m_window->CursorReadout(added.Lat, added.Lon);
    return true;
}

void ProgramRoutes::DragRoutePoint(int index, float lat, float lon) { m_route.DragRoutePoint(index, lat, lon); }

void ProgramRoutes::RefreshRouteWindsAfterDrag() { m_route.RefreshRouteWinds(workingTime(), false); }

// Writes the two fields directly and leaves the route's own points alone.
void ProgramRoutes::setLastPoint(float lat, float lon)
{
    m_route.LastPointLat = lat;
    m_route.LastPointLon = lon;
}

// Also stores the sum, so RouteDistance() gives the same value afterwards.
float ProgramRoutes::RouteTotalDistance()
{
    m_route.RouteDistance = m_route.TotalDistance();
    return m_route.RouteDistance;
}

void ProgramRoutes::UndoLastRoutePoint() { m_route.UndoLastRoutePoint(); }

void ProgramRoutes::InsertMarkInRoute(float lat, float lon) { m_route.InsertMarkInRoute(lat, lon); }

void ProgramRoutes::DeleteNearestRoutePoint(float lat, float lon) { m_route.DeleteNearestRoutePoint(lat, lon); }

void ProgramRoutes::RefreshRouteWinds()
{
    m_route.RefreshRouteWinds(workingTime(), true);
}

} // namespace corvane
