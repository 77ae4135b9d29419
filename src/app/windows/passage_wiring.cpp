#include "app/windows/passage_wiring.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"

namespace corvane {

void WirePassage(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ChartPane* pane = w.chartPane();
    ProgramPassage* passage = &parts.programPassage;
    passage->attach(window);
    passage->setGps(&parts.passageGps);
    w.seams.passage = passage;
    pane->setPassage(passage);
    // The computed track is drawn from the start.
    parts.passage.ShowComputedTrack = -1;

    // Route > "Calculate Course for Route" and the CALC button.
    w.setCommand(QStringLiteral("mnucalcrte"), [window, pane, passage, service = &parts.passage] {
        pane->SetRouteDragMode(false);
        passage->showCalcRoute();
        window->ShowTidesAtWorkingTime();
        // VC is offered while a route course's vectors are held: a window cancelled after the
        // results were cleared (the kind of the last calculation stays) holds none.
        window->ShowVectorsButton(service->ResultsKind == ResultsRouteCourse && service->RouteCalcRunning == 1);
    });
    // Route > Results.
    w.setCommand(QStringLiteral("mnuLastRouteResults"), [passage] { passage->showLastResults(); });
    w.setCommand(QStringLiteral("mnuRouteResultsReview"), [passage] { passage->showHistory(); });
    w.setCommand(QStringLiteral("mnurouteresultsclear"), [window] {
        if (!AskYesNo(QStringLiteral("    Clear Results?"), QStringLiteral("Corvane"), window))
            return;
        // The calculation goes everywhere it shows, through the one clearing every other way of
        // dropping it takes: the track and its marked point, the result lines, the caption's
        // passage figures, the route list's heading, the status bar's track time and the
        // Animate menu. The history of earlier calculations stays; the Results menu that
        // leads to it waits for the next calculation.
        window->DropCalculationResults();
        window->setItemEnabled(QStringLiteral("mnuRouteResults"), false);
    });
}

} // namespace corvane
