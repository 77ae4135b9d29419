#include "app/windows/passage_cog_wiring.h"

#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "foundation/config.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "passage/windows/frm_results.h"
#include "platform/folders.h"

namespace corvane {

void WirePassageCourseOverGround(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ProgramParts* p = &parts;

    w.setCommand(QStringLiteral("mnuCalcCOG"), [window, p] {
        ProgramPassage& main = p->programPassage;
        FrmCalcCOG dialog(LegSetupContext{p->routes, p->passage, p->passageStreams, main, &p->passageGps, main.wind()},
                          window);
        if (dialog.exec() == QDialog::Accepted) {
            main.SetResultsMenuEnabled(true);
            main.AnimateMenusEnable();
            FrmResults results(p->passage, p->routes, main, window);
            results.exec();
            main.DividersOff();
        }
        window->ShowTidesAtWorkingTime();
    });

    // The MOBPLOT button runs this item's command.
    w.setCommand(QStringLiteral("mnuCalcMOB"), [window, p] {
        const MobMark mark{MOBActive == -1, MOBLat, MOBLon};
        FrmCalcMOB dialog(p->routes, p->passage, p->passageStreams, &p->passageGps, mark, window, &p->programWind);
        if (dialog.exec() == QDialog::Accepted) {
            // The drift is the whole result now: the legs' drift constructions and what the main
            // window showed of the calculation before go, and "Show Last Results" shows the
            // drift's own summary and rows.
            p->routes.DropRouteComputedData();
            window->ShowRouteWithoutResults();
            p->programPassage.SetResultsMenuEnabled(true);
            p->programPassage.AnimateMenusEnable();
        }
        window->ShowTidesAtWorkingTime();
    });

    w.setCommand(QStringLiteral("mnuFileCOGExport"), [window, p] {
        FrmCOGexport dialog(p->passage, documentsFolder(), window);
        dialog.exec();
    });

    w.setCommand(QStringLiteral("mnuSaveCOG"), [window, p] {
        FrmCOGToWayExport dialog(p->passage, Config.WaypointFolder.trimmed(), window);
        dialog.exec();
    });
}

} // namespace corvane
