#pragma once
// Texts and small rules of the main window's frame: caption, status bar panels, the route
// list's start line, the toolbar's zoom steps, the start-up checks and the disclaimer.
// Plain functions on plain values, so the window only reads its state and shows the result.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// "Corvane - Selected Time = HH:MM  d/m/yyyy  " + status text (day, month, year without
// leading zeros; an empty status text leaves the two trailing blanks).
QString MainCaptionText(const QString& hhmm, int day, int month, int year, const QString& statusText);

// Status panel 1, the mouse mode. Each rule that holds writes its text, the last one wins;
// when none holds the panel keeps the text it had (returned unchanged).
QString ModePanelText(int clickMode, int dividersOn, int routeDragMode, const QString& previous);

// The chart's file title taken from its path: what follows the first "Charts" folder
// (either separator), trimmed; nullopt when the path holds no "Charts" folder.
std::optional<QString> ChartTitleFromPath(const QString& chartPath);
// The portfolio entry whose chart number (trimmed) equals the title exactly; 0 when none does.
// Exact equality: chart "9999-1" is not "9999-10".
int ChartEntryForTitle(const std::vector<QString>& chartNumbers, const QString& title);
// The name the status bar gives the chart shown from `chartPath`: the name of the portfolio
// entry whose number is its file title; its file title when no entry is (an empty or unreadable
// portfolio, a chart it does not list); NotAvailableText() when the path names no file.
QString ShownChartName(const QString& chartPath, const std::vector<QString>& chartNumbers,
                       const std::vector<QString>& chartNames);
// "Chart in use = " + name (trimmed): the caption and the name, which the panel cuts to its line.
QString ChartPanelText(const QString& chartName);
QString ChartPanelCaption();
QString ChartPanelName(const QString& chartName);
// "Waypoints = " + the file name after its last separator, in the same two parts.
QString WaypointPanelText(const QString& waypointFileName);
QString WaypointPanelCaption();
QString WaypointPanelName(const QString& waypointFileName);
// What panel 3 names when the program has no current waypoint file (the one it had deleted).
QString NoWaypointFileText();
// "Route= 12.3nm" for a route longer than 0, the number in the locale's own decimal separator as
// the route list writes its legs; nullopt leaves the panel as it was.
std::optional<QString> RoutePanelText(float routeDistance);
// "Chart issued " + whole part + "/" + the first four decimals as "0000" (12.2015 -> "12/2015");
// an issue date not known (not a number, or no month 1..12 before the point: the 0 a
// calibration typed whole stores) reads "Chart issued " + NotAvailableText().
QString ChartIssuedText(float issueDate);

// What the closed route list shows: "Start " + lat + " " + lon.
QString RouteStartText(const QString& lat, const QString& lon);

// The view toolbar's zoom steps on the viewer's zoom (1.0 = 100 %), in single precision:
// +-0.5 above 1, +-0.25 at or below; at most 2.5; one decimal (halves to even); out: at least 0.1.
float ToolbarZoomStep(float zoom, bool zoomIn);

// The folder that holds the program's folder: the text before the path's last separator
// ("C:\Apps\Nav\Prog" -> "C:\Apps\Nav", "C:\" -> "C:", "/opt/corvane/app" -> "/opt/corvane").
QString InstallPathParent(const QString& programFolder);

// Start-up date check, in the order the start-up form makes it.
enum class DateCheck { Ok, MonthReadsZero, NoDateOrder };
DateCheck CheckStartupDate(const QString& twoDigitMonth, const QString& dateFormatPattern);

// The start-up form's caption and its 30 disclaimer lines (line 1 first).
QString StartupCaption();
QStringList DisclaimerLines();

} // namespace corvane
