#include "app/windows/shell_wiring.h"

#include "app/sample_waypoints.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/frm_disclaimer.h"
#include "foundation/config.h"
#include "foundation/messages.h"

#include <QFileInfo>

namespace corvane {

void WireStartupForm(FrmDisclaimer& form)
{
    (void)form;
}

void WireMainWindow(FrmChart& w)
{
    ShellServices& s = w.services;
    s.loadCurrentWaypoints = [] {
        QString folder = Config.WaypointFolder.trimmed();
        if (folder.isEmpty())
            folder = DocumentsFolder + QStringLiteral("/CorvaneVexa/Waypoints/");
        QString name = Config.WaypointFileName.trimmed();
        const QString path = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
            + QFileInfo(name).completeBaseName() + QStringLiteral(".gpx");
        std::vector<GpxWaypointLite> points;
        QString error;
        if (!ReadGpxWaypoints(path, points, &error)) {
            ShowMessage(QStringLiteral("Error trying to load waypoints") + QLatin1Char('\n') + error);
            return false;
        }
        return true;
    };
}

} // namespace corvane
