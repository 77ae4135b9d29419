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

void clearRoute(FrmChart* window, ProgramRoutes* routes, ChartPassage* passage)
{
    if (!AskYesNo(QStringLiteral("Clear existing route?"), QStringLiteral("Corvane"), window, DefaultButton::No))
        return;
    ChartPane* pane = window->chartPane();
    // Snap and drag mode end with the route they worked on: their buttons, ticks and the
    // status bar say so, and the next Shift+click neither snaps nor drags.
    pane->SetSnapToWaypoint(false);
    pane->SetRouteDragMode(false);
    // The route's change refreshes the caption, status bar, route list and menus and drops the
    // computed track and its animation.
    routes->ClearRoute();
    // The computed track and everything that marks a calculation as shown go with the route, so
    // the next Esc on the chart is the full reset, not the clearing of results.
    passage->ResetPassageState();
    pane->SetDividersOn(0);
    pane->SetClickMode(ClickModeRoute);
    // The working time returns to the copy kept while stepping or animating, when one is kept:
    // a time the user chose without stepping stays.
    if (SavedProgramTime.Saved == -1)
        RestoreProgramTime();
    // The route's length goes; the waypoint file named beside it is still the current one.
    window->SetStatusPanelText(4, QString());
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
    // The snap and drag modes: the item and its button (SN, DR) throw the mode's one switch.
    w.setCommand(QStringLiteral("mnuMouseWayPoint"),
                 [pane] { pane->SetSnapToWaypoint(pane->state.SnapToWaypointOn != -1); });
    w.setCommand(QStringLiteral("mnuRouteDrag"), [pane] { pane->SetRouteDragMode(pane->state.RouteDragMode != -1); });
    // The menu item and the W+ button: waypoint entry on from any other mode, off again to route
    // creation; the tick and the button follow the mode in force, however it came.
    w.setCommand(QStringLiteral("mnuWayMouse"), [pane] {
        pane->SetClickMode(pane->state.ClickMode == ClickModeWaypointEntry ? ClickModeRoute : ClickModeWaypointEntry);
    });
}

} // namespace corvane
