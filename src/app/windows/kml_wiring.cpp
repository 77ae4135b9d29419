#include "app/windows/kml_wiring.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "kml/kml_writers.h"
#include "kml/windows/frm_google_route_export.h"
#include "kml/windows/frm_google_track_select.h"
#include "kml/windows/frm_google_way_pt_export.h"
#include "platform/folders.h"

#include <QDir>
#include <QInputDialog>
#include <QLocale>

namespace corvane {

QString ProposedCogKmlName(const QDate& date)
{
    return QStringLiteral("COG ") + QLocale().toString(date, QStringLiteral("dd MMM yyyy"));
}

namespace {

// The day the passage was worked out for: the working date, which is today unless the user
// chose or stepped another.
QDate passageDate()
{
    const QDate working(ProgramYear, ProgramMonth, ProgramDay);
    return working.isValid() ? working : ComputerClockNow().date();
}

// Course Over Ground (Current Calculation): asks for a name and writes the computed passage;
// with no computed passage it says so and asks nothing.
void exportCourseOverGround(FrmChart* window, ProgramParts* p)
{
    // Before any calculation there is no track and no course to steer: nothing to export.
    if (p->passage.lastCogIndex() < 1) {
        ShowMessage(QStringLiteral("No Course Over Ground has been calculated - nothing to export.\n"
                                   "Calculate a Leg or Route first."),
                    QStringLiteral("Corvane"));
        return;
    }
    bool ok = false;
    const QString answer = QInputDialog::getText(window, QStringLiteral("Export Current Route to a Google Earth File"),
                                                 QStringLiteral("Enter a Destination File Name"), QLineEdit::Normal,
                                                 ProposedCogKmlName(passageDate()), &ok);
    const QString name = answer.trimmed();
    if (!ok || name.isEmpty())
        return;
    const QString problem = KmlNameProblem(name);
    if (!problem.isEmpty()) {
        ShowMessage(problem, QStringLiteral("Corvane"));
        return;
    }
    const QString corvaneFolder = CorvaneDocumentsFolder(documentsFolder());
    const KmlWriteResult result =
        ExportCOGToKML(name, corvaneFolder, p->routes.CurrentRoute, p->passage.CogPoints, Config.BoatSpeed);
    if (result.success)
        ShowMessage(name + QStringLiteral(".kml") + QStringLiteral(" written to") + QLatin1Char('\n')
                        + QDir::toNativeSeparators(GoogleEarthFolder(corvaneFolder)),
                    QStringLiteral("Corvane"));
    else
        ShowMessage(QStringLiteral("An error occurred, nothing written"), ApplicationTitle());
}

} // namespace

void WireKml(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ProgramParts* p = &parts;
    w.setCommand(QStringLiteral("mnuCOGToGoogle"), [window, p] { exportCourseOverGround(window, p); });
    // The track, route and waypoint export windows, each modal over the main window.
    w.setCommand(QStringLiteral("mnuGoogleTrackExport"), [window] {
        FrmGoogleTrackSelect dialog(documentsFolder(), window);
        dialog.exec();
    });
    w.setCommand(QStringLiteral("mnuRouteExportGoogle"), [window, p] {
        FrmGoogleRouteExport dialog(p->routes, Config, documentsFolder(), window);
        dialog.exec();
        // Unnamed route points have been given names: the route list and the chart show them.
        if (p->routes.pointCount() > 0) {
            window->UpdateRouteCombo();
            window->RedrawViewer();
        }
    });
    w.setCommand(QStringLiteral("mnuWayPtsToGoogle"), [window] {
        FrmGoogleWayPtExport dialog(documentsFolder(), window);
        dialog.exec();
    });
}

} // namespace corvane
