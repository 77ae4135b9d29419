#pragma once
// The benchmarks that compute or paint start as the program starts: its own loading
// (app/program_loading.h: the settings, then the area's chart settings, reference ports, the
// day's tides and the diamonds), so whatever that loading switches on is in what they time.

#include <QString>

#include <string>

namespace corvane::bench {

// Loads as the program does for the sea area of AREAFILE (<App>/TS/NAME.l25, chosen as the chart
// choice chooses an area) at the working time `hours` of `day` of `year`, set as the date entry
// sets it. <App> is CORVANE_APP_DIR, else the folder above AREAFILE's. The settings are the
// program's own at CORVANE_APPDATA, else a first start's in a temporary folder that lasts as long
// as the benchmark (its documents folder too, unless CORVANE_DOCUMENTS names one).
// The program's messages go to standard error; a step that failed is named there. Prints one
// line "# loaded as the program starts: ..." naming what was loaded. Returns the exit status:
// 0 when the diamonds and the reference port tides are ready, else (after bench::refuseInput)
// 1. `areaName` is the area file as given, for the messages.
int startAsTheProgram(const QString& areaFile, const std::string& areaName, int day, int year, float hours);

// The program's messages from here on go to standard error, each line indented.
void messagesToStandardError();

} // namespace corvane::bench
