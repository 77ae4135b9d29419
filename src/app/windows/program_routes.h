#pragma once
// The routes for the main window and the chart pane, over the program's RouteService: the
// route list and status texts, the route windows of the menus, and the chart's route editing
// (Shift+click and the pop-up's "Add Route Point", drag, insert, delete, undo).
//
// The main window follows the route through one path: attach() makes routeChanged() the
// service's change listener, so whatever changes the route (a command here, a route window, a
// calculation window) is followed by the same refresh: the computed track of the old route and
// its animation dropped, the status bar's route length, the caption, the route menus and the
// route list as the route now stands, the chart redrawn.

#include "app/windows/shell_seams.h"
#include "chart/windows/chart_seams.h"
#include "routes/route_service.h"

#include <QPointer>
#include <QStringList>

#include <vector>

namespace corvane {

class FrmChart;
class ChartPane;

class ProgramRoutes final : public ShellRoutes, public ChartRoutes {
public:
    explicit ProgramRoutes(RouteService& route) : m_route(route) {}
    // The main window whose caption, status bar and route list follow the route.
    void attach(FrmChart* window);

    RouteService& route() { return m_route; }
    // The working time the route's arrival times are counted from.
    static RouteWorkingTime workingTime();
    // The refresh after every change to the route (the service's change listener).
    void routeChanged(RouteChange change);

    // ShellRoutes
    float RouteDistance() const override { return m_route.RouteDistance; }
    int RoutePointCount() const override { return m_route.pointCount(); }
    QStringList routeListLines() override;
    std::pair<QString, QString> routeStart() const override;
    bool routePoint1(float& lat, float& lon) const override;
    void ResetRouteAndPassageState() override { m_route.ResetRouteAndPassageState(); }
    void SetRouteBoatSpeed(float boatSpeed) override { m_route.SetRouteBoatSpeed(boatSpeed); }
    bool InstallSampleRoute() override;
    void ReverseRoute() override;
    void ClearRoute() override { m_route.ClearRoute(); }
    bool showLoadRoute(QWidget* parent) override;
    bool showSaveRoute(QWidget* parent) override;
    void showDeleteRoute(QWidget* parent) override;
    bool showRouteFromWaypoints(QWidget* parent) override;
    void FollowRouteWinds() override { m_route.FollowRouteWinds(workingTime(), true); }

    // ChartRoutes
    std::vector<ChartPoint> routePoints() const override;
    bool AddRoutePoint(float lat, float lon) override;
    void DragRoutePoint(int index, float lat, float lon) override;
    void RefreshRouteWindsAfterDrag() override;
    void RelinkRouteLegs() override { m_route.RelinkRouteLegs(); }
    ChartPoint lastPoint() const override { return {m_route.LastPointLat, m_route.LastPointLon, {}}; }
    void setLastPoint(float lat, float lon) override;
    float RouteTotalDistance() override;
    void UndoLastRoutePoint() override;
    void InsertMarkInRoute(float lat, float lon) override;
    void DeleteNearestRoutePoint(float lat, float lon) override;
    void RefreshRouteWinds() override;

private:
    RouteService& m_route;
    // The legs the route list was last given, with their lines: a leg whose ends (position and
    // name) and start speed are as they were keeps its lines, so a long route's list is written
    // again only where it changed.
    struct ListedLeg {
        float fromLat = 0, fromLon = 0, fromSpeed = 0, toLat = 0, toLon = 0;
        QString fromName, toName;
        QStringList lines;
        bool isLeg(const RouteLeg& from, const RouteLeg& to) const;
    };
    std::vector<ListedLeg> m_listedLegs;
    QPointer<FrmChart> m_window;
};

} // namespace corvane
