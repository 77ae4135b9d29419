#pragma once
// The wind in the main window: the Wind menu's commands (importing a GRIB file, viewing the
// imported wind, choosing where the wind comes from) and the wind file as the routes' wind.

namespace corvane {

class FrmChart;
class ProgramParts;

void WireWeather(FrmChart& w, ProgramParts& parts);

// The Wind menu's source commands (manual wind, GRIB wind), the GRIB request to the clipboard
// and the true and apparent wind window; WireWeather calls it.
void WireWindCommands(FrmChart& w, ProgramParts& parts);
// The two wind source check marks from Config.UseManualWind (manual for any value but 0). A
// window that changes the setting calls it so the marks stay in step.
void ShowWindSourceMarks(FrmChart& w);
// Wind > "&Import from GRIB File" (and the WIND button), Wind > "&View Imported Data", and the
// wind file as the routes' wind source; WireWeather calls it.
void WireGribWindows(FrmChart& w, ProgramParts& parts);

} // namespace corvane
