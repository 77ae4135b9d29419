#pragma once
// The files the chart is drawn from, followed through the one file follower
// (platform/file_follow.h), so that what the chart shows follows them without a key or a click:
// a file written by another program (in place, renamed over, made again after it was deleted)
// or by this program asks the chart for one refresh per burst. The refresh brings what the
// program holds to the files a paint does not look at itself (the waypoints, the calibration,
// the picture, the portfolio, the area's ports) and asks for one repaint, which looks at the
// stream, wind and track files once, as every paint does. The set followed is the set the
// chart's paints name (`followChartFiles`, from each paint).
//
// The status bar follows the portfolio and the chart's calibration with a follower of its own
// and writes its texts from what the chart's refresh brought in: its refresh lets the chart's
// pending refresh run first, so each file is read once.

#include <QString>

#include <set>
#include <vector>

namespace corvane {

class FrmChart;
class ProgramParts;

// What a file is to the chart: what is done with it again before the repaint.
enum class ChartFileKind {
    Streams,          // the area's diamond file, Refports.hc: looked at by the paint itself
    Wind,             // ~wind.dat: the wind grid and the route winds, looked at by the paint
    HistoricTrack,    // the historical track drawn: read again by the paint when it changed
    Waypoints,        // the current waypoint file: its points read again
    ChartCalibration, // the chart's .cht: the calibration in use brought to the file
    ChartPicture,     // the chart's picture: shown again, the view kept
    Portfolio,        // the area's .xrf: the chart boundaries, and the chart's title
    Ports,            // the area's ports file in TS: the tide port marks
};

struct ChartFile {
    QString path;
    ChartFileKind kind = ChartFileKind::Streams;
    bool operator==(const ChartFile&) const = default;
};

// The files the chart and what it draws read now: the area's diamond file, Refports.hc, the
// area's ports file, ~wind.dat, the current waypoint file, the current chart's calibration and
// picture, the area's portfolio and the historical track while it is drawn. Asks the disk nothing.
std::vector<ChartFile> chartFilesOf(const ProgramParts& parts);

// The kinds of the followed files among `changed` (paths as the follower gives them).
std::set<ChartFileKind> chartFileKinds(const std::vector<ChartFile>& followed, const QStringList& changed);

// The main window's chart subscribed to its files (made with the window, ended with it), and
// the status bar to the portfolio and the chart's calibration.
void WireChartFileFollow(FrmChart& w, ProgramParts& parts);

// Told at each paint: the files that paint drew from are the files followed for the next change.
// The same files again cost a comparison.
void followChartFiles(ProgramParts& parts);

} // namespace corvane
