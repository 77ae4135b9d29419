#include "app/windows/passage_opt_wiring.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_opt_departure.h"

namespace corvane {

namespace {

// The route calculation window over the current route, its departure time (box and lists) set to
// `hour`; the user can still change it before "Calculate".
void showRouteCalculationAt(FrmChart* window, ProgramParts& parts, float hour)
{
    window->chartPane()->SetRouteDragMode(false);
    FrmCalcRoute dialog(CalcRouteContext{parts.routes, parts.passage, parts.passageStreams, parts.programPassage,
                                         &parts.passageGps, parts.programPassage.wind()},
                        window);
    dialog.setTrueWindDirection(parts.programPassage.trueWindDirection());
    dialog.offerDeparture(hour);
    dialog.exec();
    if (dialog.calculated())
        window->ShowVectorsButton(parts.passage.ResultsKind == ResultsRouteCourse);
}

} // namespace

void WirePassageOptimisation(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ProgramParts* p = &parts;
    // The OPTIMISE button runs this item's command.
    w.setCommand(QStringLiteral("mnuRouteOptimise"), [window, p] {
        const PassageSettings settings = PassageSettingsOf(Config);
        FrmRouteOptDeparture dialog(p->routes, p->passage, p->passageStreams, settings, window);
        QObject::connect(&dialog, &FrmRouteOptDeparture::resultsMenuEnabled, window,
                         [window] { window->setItemEnabled(QStringLiteral("mnuRouteResults"), true); });
        QObject::connect(&dialog, &FrmRouteOptDeparture::runFinished, window, [window] { window->DropCalculationResults(); });
        // Its Reverse Route changes the route through the route's own operation: the main window
        // follows that change by itself, run or cancelled.
        // The sweep tries departures all day (and into the next); run or cancelled, the tides
        // go back to the working time.
        if (dialog.exec() != QDialog::Accepted) {
            window->ShowTidesAtWorkingTime();
            return;
        }
        window->ShowTidesAtWorkingTime();
        FrmOptResults results(p->passage, window);
        QObject::connect(&results, &FrmOptResults::calculateCourseToSteer, window,
                         [window, p](float hour) { showRouteCalculationAt(window, *p, hour); });
        results.exec();
        window->ShowTidesAtWorkingTime();
    });
}

} // namespace corvane
