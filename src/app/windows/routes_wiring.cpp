#include "app/windows/routes_wiring.h"

#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "platform/number_text.h"
#include "tides/reference_ports.h"

#include <QAction>

namespace corvane {

namespace {

// A menu item that switches a mode: its check mark is reversed; true when now checked.
bool flipCheck(FrmChart* window, const QString& item)
{
    QAction* a = window->item(item);
    const bool on = a && !a->isChecked();
    window->setItemChecked(item, on);
    return on;
}

void clearRoute(FrmChart* window, ProgramRoutes* routes, ChartPassage* passage)
{
    if (!AskYesNo(QStringLiteral("Clear existing route?"), QStringLiteral("Corvane"), window, DefaultButton::No))
        return;
    ChartPane* pane = window->chartPane();
    // The snap and drag buttons are shown released; the modes and their menu checks stay.
    window->setButtonPressed(FrmChart::ToolbarId::Main, QStringLiteral("ROUTESNAP"), false);
    window->setButtonPressed(FrmChart::ToolbarId::Main, QStringLiteral("DRAGWAYPOINT"), false);
    // The route's change refreshes the caption, status bar, route list and menus and drops the
    // computed track and its animation.
    routes->ClearRoute();
    // The computed track and everything that marks a calculation as shown go with the route, so
    // the next Esc on the chart is the full reset, not the clearing of results.
    passage->ResetPassageState();
    pane->SetDividersOn(0);
    window->setItemChecked(QStringLiteral("mnuDividersOn"), false);
    pane->SetClickMode(ClickModeRoute);
    // The working time returns to the copy kept while stepping or animating, when one is kept:
    // a time the user chose without stepping stays.
    if (SavedProgramTime.Saved == -1)
        RestoreProgramTime();
    window->SetStatusPanelText(3, QString());
    // The working time may have gone back to the copy kept: the tides follow it.
    window->ShowTidesAtWorkingTime();
}

} // namespace

void WireRoutes(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ChartPane* pane = w.chartPane();
    ProgramRoutes* routes = &parts.programRoutes;
    routes->attach(window);
    w.seams.routes = routes;
    pane->setRoutes(routes);

    auto load = [window, routes] { routes->showLoadRoute(window); };
    w.setCommand(QStringLiteral("mnuLoadExistRoute"), load);
    w.setCommand(QStringLiteral("mnuLoadExistingRoute"), load);
    auto save = [window, routes] { routes->showSaveRoute(window); };
    w.setCommand(QStringLiteral("mnuRouteSave"), save);
    w.setCommand(QStringLiteral("mnuSaveCurrentRoute"), save);
    w.setCommand(QStringLiteral("mnuFileRouteDelete"), [window, routes] { routes->showDeleteRoute(window); });
    w.setCommand(QStringLiteral("mnuRouteWaypoints"), [window, routes] {
        // A cancelled window changes nothing; a route made there is shown with the window's own
        // caption in place of the route's usual one.
        if (!routes->showRouteFromWaypoints(window))
            return;
        window->SetCaptionStatusText(QStringLiteral("Route distance = ")
                                     + numtext::formatLocale(routes->RouteTotalDistance(), QStringLiteral("0.0"))
                                     + QStringLiteral("nm."));
        window->UpdateCaption();
    });
    w.setCommand(QStringLiteral("mnuRouteReverse"), [routes] { routes->ReverseRoute(); });
    ChartPassage* passage = &parts.programPassage;
    w.setCommand(QStringLiteral("mnurouteclear"), [window, routes, passage] { clearRoute(window, routes, passage); });
    w.setCommand(QStringLiteral("mnuMouseWayPoint"), [window, pane] {
        const bool on = flipCheck(window, QStringLiteral("mnuMouseWayPoint"));
        pane->state.SnapToWaypointOn = on ? -1 : 0;
        // Off, no waypoint stays snapped: the next point goes where the mouse is.
        if (!on)
            pane->state.SnappedWaypointFound = 0;
        window->setButtonPressed(FrmChart::ToolbarId::Main, QStringLiteral("ROUTESNAP"), on);
    });
    w.setCommand(QStringLiteral("mnuRouteDrag"), [window, pane] {
        const bool on = flipCheck(window, QStringLiteral("mnuRouteDrag"));
        pane->state.RouteDragMode = on ? -1 : 0;
        window->setButtonPressed(FrmChart::ToolbarId::Main, QStringLiteral("DRAGWAYPOINT"), on);
        window->UpdateStatusBar();
    });
    // The menu item and the W+ button: waypoint entry on from any other mode, off again to route
    // creation; the tick and the button follow the mode in force, however it came.
    w.setCommand(QStringLiteral("mnuWayMouse"), [pane] {
        pane->SetClickMode(pane->state.ClickMode == ClickModeWaypointEntry ? ClickModeRoute : ClickModeWaypointEntry);
    });
}

} // namespace corvane
