#include "app/windows/chart_file_watch.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "streams/diamonds.h"
#include "tides/port_file.h"
#include "weather/wind_file.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace corvane {

namespace {

// One spelling per file, whichever way a writer or a reader named it.
QString samePath(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

ChartFileWatch::ChartFileWatch(std::function<void(const std::set<Kind>&)> react, QObject* parent)
    : QObject(parent), m_react(std::move(react))
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &ChartFileWatch::settle);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) { changed(path, false); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ChartFileWatch::folderChanged);
    // The program's own writes: told inside the writer, taken up once the command that wrote is
    // back in the event loop.
    QPointer<ChartFileWatch> self(this);
    m_listener = listenToFileWrites([self](const QString& path) {
        if (self)
            QMetaObject::invokeMethod(self.data(), [self, path] {
                if (self)
                    self->changed(path, true);
            }, Qt::QueuedConnection);
    });
}

ChartFileWatch::~ChartFileWatch() { stopListeningToFileWrites(m_listener); }

void ChartFileWatch::follow(std::vector<File> files)
{
    for (File& f : files)
        f.path = samePath(f.path);
    std::erase_if(files, [](const File& f) { return f.path.isEmpty(); });
    if (files == m_files)
        return;
    m_files = std::move(files);

    QStringList wanted, folders;
    for (const File& f : m_files) {
        wanted << f.path;
        folders << QFileInfo(f.path).absolutePath();
    }
    folders.removeDuplicates();
    QStringList gone;
    for (const QString& path : m_watcher.files() + m_watcher.directories())
        if (!wanted.contains(path) && !folders.contains(path))
            gone << path;
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    // A file not there yet is followed through its folder; a folder not there is not followed.
    QStringList add;
    for (const QString& folder : folders)
        if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
            add << folder;
    for (const QString& path : wanted)
        if (!m_watcher.files().contains(path) && QFileInfo::exists(path))
            add << path;
    add.removeDuplicates();
    if (!add.isEmpty())
        m_watcher.addPaths(add);
}

void ChartFileWatch::changed(const QString& path, bool ownWrite)
{
    const QString file = samePath(path);
    bool followed = false;
    for (const File& f : m_files)
        if (f.path == file) {
            m_pending.insert(f.kind);
            followed = true;
        }
    if (!followed)
        return;
    // A file renamed over, or deleted, is no longer watched: watched again once it is there.
    if (!ownWrite)
        watchAgain();
    const int wait = ownWrite ? 0 : kSettleMs;
    if (!m_settle.isActive() || m_settle.remainingTime() > wait)
        m_settle.start(wait);
}

void ChartFileWatch::folderChanged(const QString& folder)
{
    // A folder changes with every file made, renamed or deleted in it; only a followed file that
    // is there again (made anew, or a save's rename over it) is a change of the chart's files.
    Q_UNUSED(folder);
    const QStringList before = m_watcher.files();
    if (!watchAgain())
        return;
    const QStringList after = m_watcher.files();
    for (const File& f : m_files)
        if (after.contains(f.path) && !before.contains(f.path))
            m_pending.insert(f.kind);
    if (!m_settle.isActive())
        m_settle.start(kSettleMs);
}

bool ChartFileWatch::watchAgain()
{
    const QStringList watched = m_watcher.files();
    QStringList add;
    for (const File& f : m_files)
        if (!watched.contains(f.path) && !add.contains(f.path) && QFileInfo::exists(f.path))
            add << f.path;
    if (add.isEmpty())
        return false;
    m_watcher.addPaths(add);
    return true;
}

void ChartFileWatch::settle()
{
    // A file renamed over after its first change is watched by now.
    watchAgain();
    std::set<Kind> kinds;
    kinds.swap(m_pending);
    if (!kinds.empty() && m_react)
        m_react(kinds);
}

std::vector<ChartFileWatch::File> chartFilesOf(const ProgramParts& parts)
{
    using Kind = ChartFileWatch::Kind;
    std::vector<ChartFileWatch::File> files = {
        {AreaDiamondFilePath(), Kind::Streams},
        {refPortsFilePath(), Kind::Streams},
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
    return files;
}

void WireChartFileWatch(FrmChart& w, ProgramParts& parts)
{
    using Kind = ChartFileWatch::Kind;
    ChartPane* pane = w.chartPane();
    QPointer<ChartPane> alive(pane);
    ProgramParts* p = &parts;
    auto* watch = new ChartFileWatch(
        [alive, p](const std::set<Kind>& kinds) {
            if (!alive)
                return;
            // A point being dragged is the person's: its file is read again after the drop, by
            // the next change or command.
            if (kinds.count(Kind::Waypoints) && !alive->ChartMouseDown)
                p->waypoints.FollowCurrentFile();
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
            // One repaint, which looks at the stream, wind and track files as every paint does.
            alive->oGdViewer()->viewport()->update();
        },
        &w);
    watch->setObjectName(QStringLiteral("chartFileWatch"));
    parts.overlays.fileWatch = watch;
    watch->follow(chartFilesOf(parts));
}

} // namespace corvane
