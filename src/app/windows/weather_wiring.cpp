#include "app/windows/weather_wiring.h"

#include "foundation/windows/clipboard_copy.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"

#include "app/windows/program_routes.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "weather/grib_request.h"
#include "weather/wind_source.h"
#include "weather/windows/frm_true_app_wind.h"
#include "weather/windows/frm_grib_import.h"
#include "weather/windows/frm_view_smart_met.h"

#include <QGuiApplication>
#include <QMenu>
#include <QString>

namespace corvane {

namespace {

} // namespace

// ---- The wind source commands, the GRIB request and the true and apparent wind window

void ShowWindSourceMarks(FrmChart& w)
{
    const bool manual = !GribWindInUse(Config);
    w.setItemChecked(QStringLiteral("mnuUserEntered"), manual);
    w.setItemChecked(QStringLiteral("mnuSmartMet"), !manual);
}

void WireWindCommands(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    RouteService* routes = &parts.routes;

    // The setting, its file and both check marks change together; then the route's winds.
    auto chooseSource = [window, routes](int16_t source) {
        ChangeConfig([source](ConfigRecord& c) { c.UseManualWind = source; });
        ShowWindSourceMarks(*window);
        if (GribWindInUse(Config))
            GiveRouteGribWind(*routes, ProgramRoutes::workingTime());
        else
            GiveRouteManualWind(*routes);
        window->RedrawViewer();
    };
    w.setCommand(QStringLiteral("mnuUserEntered"), [chooseSource] { chooseSource(ManualWindSource); });
    w.setCommand(QStringLiteral("mnuSmartMet"),
                 [chooseSource] { chooseSource(WindSourceAfterGribToggle(Config.UseManualWind)); });
    // Another window may have changed the setting: the marks show it whenever the menu opens.
    if (QMenu* menu = w.menu(QStringLiteral("mnuWind")))
        QObject::connect(menu, &QMenu::aboutToShow, window, [window] { ShowWindSourceMarks(*window); });

    w.setCommand(QStringLiteral("mnuSaildocs"), [window] {
        const GribRequest request = SaildocsGribRequest(ChartLowerLat, ChartUpperLat, ChartLeftLon, ChartRightLon);
        if (!request.ok()) {
            ShowMessage(request.message, ApplicationTitle(), MessageIcon::Exclamation, window);
            return;
        }
        if (!copyToClipboard(window, request.text))
            return;
        ShowMessage(GribRequestInstructions(GribRequestAddress()), ApplicationTitle(), MessageIcon::None, window);
    });

    WindEntryState* wind = &parts.windEntry;
    w.setCommand(QStringLiteral("mnuWindTrueApp"), [window, wind] {
        FrmTrueAppWind dialog(wind->TrueWindSpeed, wind->TrueWindDirection, window);
        dialog.exec();
    });
}

// ---- The GRIB import, the wind file viewer and the wind file as the routes' wind

void WireGribWindows(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ProgramParts* p = &parts;

    // The routes, the passage calculation and the wind entry look the imported wind up in the
    // program's wind file.
    parts.gribWind = std::make_unique<GribWindFile>(WindFilePath());
    parts.routes.setWindSource(parts.gribWind.get());

    w.setCommand(QStringLiteral("mnuWindGribImport"), [window, p] {
        const bool gribBefore = GribWindInUse(Config);
        bool replaced = false;
        FrmGribImport dialog(window, p->gribWind->path());
        QObject::connect(&dialog, &FrmGribImport::windFileReplaced, &dialog, [p, &replaced] {
            replaced = true;
            // The route winds' look-ups read the new file, whatever its size and time.
            p->gribWind->forget();
            // The chart's wind grid reads the new file at its next repaint.
            p->overlays.windGrid.clear();
        });
        // The marks follow the options the window stored, so the next toggle flips the right way.
        QObject::connect(&dialog, &FrmGribImport::windSettingsChanged, &dialog, [window] {
            ShowWindSourceMarks(*window);
            const bool grid = Config.ShowWindGrid == -1;
            window->setItemChecked(QStringLiteral("mnuWindDisplay"), grid);   // and its button
        });
        dialog.exec();
        // The route's winds follow the source chosen, and a new file while the imported wind
        // is in use.
        if (GribWindInUse(Config) && (replaced || !gribBefore))
            GiveRouteGribWind(p->routes, ProgramRoutes::workingTime());
        else if (!GribWindInUse(Config) && gribBefore)
            GiveRouteManualWind(p->routes);
        window->RedrawViewer();
    });

    w.setCommand(QStringLiteral("mnuViewSmartMet"), [window, p] {
        FrmViewSmartMet dialog(window, p->gribWind->path());
        dialog.exec();
    });
}

void WireWeather(FrmChart& w, ProgramParts& parts)
{
    WireWindCommands(w, parts);
    WireGribWindows(w, parts);
}

} // namespace corvane
