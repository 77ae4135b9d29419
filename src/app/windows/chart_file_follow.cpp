#include "app/windows/chart_file_follow.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "streams/diamonds.h"
#include "tides/port_file.h"
#include "tides/ports_list.h"
#include "weather/wind_file.h"

#include <QFileInfo>
#include <QPointer>

namespace corvane {

std::vector<ChartFile> chartFilesOf(const ProgramParts& parts)
{
    using Kind = ChartFileKind;
    std::vector<ChartFile> files = {
        {AreaDiamondFilePath(), Kind::Streams},
        {refPortsFilePath(), Kind::Streams},
        {areaPortsFilePath(Config.PortsFileName), Kind::Ports},
        {WindFilePath(), Kind::Wind},
        {parts.waypoints.currentWaypointFilePath(), Kind::Waypoints},
        {portfolioPath(appFolder(), Config.PortfolioName), Kind::Portfolio},
    };
    const QString chart = Config.ChartPath.trimmed();
    if (!chart.isEmpty()) {
        files.push_back({chartFile(chart, QStringLiteral(".cht")), Kind::ChartCalibration});
        files.push_back({chartFile(chart, QStringLiteral(".l55")), Kind::ChartPicture});
    }
    // The historical track while the chart draws it (its layer's own condition): a log plotted
    // as the track, or the track file.
    const instruments::InstrumentService& s = parts.instruments;
    if (const QString log = s.plottedLogPath(); !log.isEmpty())
        files.push_back({log, Kind::HistoricTrack});
    else if ((s.LogReplayRunning == -1 || s.OwnBoatPlotOn == -1) && !s.HistoricTrackFile.isEmpty())
        files.push_back({s.HistoricTrackFile, Kind::HistoricTrack});
    // One spelling per file, as the follower gives the changed ones back.
    for (ChartFile& f : files)
        f.path = followedPath(f.path);
    return files;
}

std::set<ChartFileKind> chartFileKinds(const std::vector<ChartFile>& followed, const QStringList& changed)
{
    std::set<ChartFileKind> kinds;
    for (const ChartFile& f : followed)
        if (!f.path.isEmpty() && changed.contains(f.path))
            kinds.insert(f.kind);
    return kinds;
}

namespace {

QStringList pathsOf(const std::vector<ChartFile>& files, bool statusBarOnly)
{
    QStringList paths;
    for (const ChartFile& f : files)
        if (!statusBarOnly || f.kind == ChartFileKind::Portfolio || f.kind == ChartFileKind::ChartCalibration)
            paths << f.path;
    return paths;
}

// The area's ports read again for the tide port marks. A file that does not open now (another
// program part-way through it) leaves the marks as they are: the next command that reads it
// says why. A missing file has no ports to mark, as at load.
void followPortsFile()
{
    const QString path = areaPortsFilePath(Config.PortsFileName);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        PortList.assign(1, PortListEntry{});
        return;
    }
    const PortFileLoad<PortRecord> load = loadPortFile(path);
    if (load.opened)
        PortList = portListFrom(load);
}

} // namespace

void followChartFiles(ProgramParts& parts)
{
    ProgramOverlays& o = parts.overlays;
    if (!o.chartFollower)
        return;
    std::vector<ChartFile> files = chartFilesOf(parts);
    if (files == o.chartFiles)
        return;
    o.chartFiles = std::move(files);
    o.chartFollower->follow(pathsOf(o.chartFiles, false));
    if (o.statusFollower)
        o.statusFollower->follow(pathsOf(o.chartFiles, true));
}

void WireChartFileFollow(FrmChart& w, ProgramParts& parts)
{
    using Kind = ChartFileKind;
    ChartPane* pane = w.chartPane();
    QPointer<ChartPane> alive(pane);
    ProgramParts* p = &parts;
    auto* chart = new FileFollower(pane, QStringLiteral("chart"), [alive, p](const QStringList& changed) {
        if (!alive)
            return;
        const std::set<Kind> kinds = chartFileKinds(p->overlays.chartFiles, changed);
        // A point being dragged is the person's: its file is read again after the drop, by the
        // next change or command.
        if (kinds.count(Kind::Waypoints) && !alive->ChartMouseDown) {
            // The waypoint M marked follows its point; gone, the mark goes, said.
            const std::optional<ChartPoint> marked = alive->MarkedWaypoint();
            p->waypoints.FollowCurrentFile();
            alive->FollowMarkedWaypoint(
                marked, chosenItemGoneText(marked ? marked->name : QString(),
                                           p->waypoints.currentWaypointFilePath()));
        }
        if (kinds.count(Kind::ChartCalibration))
            FollowCalibrationFile(Config.ChartPath);
        if (kinds.count(Kind::ChartPicture))
            alive->FollowChartPicture();
        if (kinds.count(Kind::Portfolio)) {
            // A portfolio that does not read whole now (another program part-way through it)
            // leaves the boundaries drawn as they are: the next command that reads it says why.
            PortfolioRead r = readPortfolioFile(portfolioPath(appFolder(), Config.PortfolioName));
            if (r.ok)
                ChartPortfolio = std::move(r.charts);
        }
        if (kinds.count(Kind::Ports))
            followPortsFile();
        // One repaint, which looks at the stream, wind and track files as every paint does.
        alive->oGdViewer()->viewport()->update();
    });
    parts.overlays.chartFollower = chart;

    // The status bar names the chart by its portfolio entry and gives its calibration's issue
    // date: written again from what the chart's refresh brought in, which runs first.
    FrmChart* window = &w;
    QPointer<FileFollower> chartAlive(chart);
    parts.overlays.statusFollower = new FileFollower(&w, QStringLiteral("status bar"), [window, chartAlive](const QStringList&) {
        if (chartAlive)
            chartAlive->settleNow();
        window->UpdateStatusBar();
    });
    parts.overlays.chartFiles.clear();
    followChartFiles(parts);
}

} // namespace corvane
