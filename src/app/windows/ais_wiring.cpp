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
    // The menu's list pauses a running log replay first, so the list holds still while it is
    // read; the replay stays paused after the list closes, its menu offering "Resume Log
    // Replay". The MOB readout's double-click opens the list as it is.
    w.setCommand(QStringLiteral("mnuAISTargetList"), [window, ais, p = &parts] {
        if (p->instruments.ReplayTimer.isActive())
            p->instruments.SetReplayPaused(true);
        ais->showAISTargetList(window);
        window->RedrawViewer();
    });
}

} // namespace corvane
