#include "app/windows/ais_wiring.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/windows/chart_pane.h"

namespace corvane {

void WireAis(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ProgramAis* ais = &parts.programAis;
    ais->attach(window);
    w.seams.ais = ais;
    ChartPane* pane = w.chartPane();
    pane->setAis(ais);
    // The menu's list stops a running log replay first; it stays stopped until "Pause Log
    // Replay" is chosen again. The MOB readout's double-click opens the list as it is.
    w.setCommand(QStringLiteral("mnuAISTargetList"), [window, ais, p = &parts] {
        p->instruments.ReplayTimer.stop();
        ais->showAISTargetList(window);
        window->RedrawViewer();
    });
}

} // namespace corvane
