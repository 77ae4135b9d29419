#pragma once
// The files the chart is drawn from, followed on the disk, so that what the chart shows follows
// them without a key or a click: a file written by another program (in place, or a new file
// renamed over it, or made again after it was deleted) or by this program (the notice of
// platform/file_writes.h) asks the chart for one repaint, and that paint looks at its files
// once, as every paint does. Nothing here asks the disk on a timer: the file system tells of
// another program's writes (QFileSystemWatcher over each file and the folder it lies in), and
// the set followed is the set the chart's paints name (`follow`, from each paint).
//
// A burst of changes (a program writing a file in pieces, a save's rename, several files at
// once) is one repaint: another program's write is taken a moment after its first change, so
// the file is whole by then; the program's own write, which is whole when it is told, at once.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <set>
#include <vector>

namespace corvane {

class FrmChart;
class ProgramParts;

class ChartFileWatch : public QObject {
    Q_OBJECT
public:
    // What a file is to the chart: what is done with it again before the repaint.
    enum class Kind {
        Streams,          // the area's diamond file, Refports.hc: looked at by the paint itself
        Wind,             // ~wind.dat: the wind grid and the route winds, looked at by the paint
        HistoricTrack,    // the historical track drawn: read again by the paint when it changed
        Waypoints,        // the current waypoint file: its points read again
        ChartCalibration, // the chart's .cht: the calibration in use brought to the file
        ChartPicture,     // the chart's picture: shown again, the view kept
        Portfolio,        // the area's .xrf: the chart boundaries
    };
    struct File {
        QString path;
        Kind kind = Kind::Streams;
        bool operator==(const File&) const = default;
    };

    // `react` is told, once per burst, the kinds of the files that changed; it brings what the
    // program holds to them and asks for the repaint.
    explicit ChartFileWatch(std::function<void(const std::set<Kind>&)> react, QObject* parent = nullptr);
    ~ChartFileWatch() override;

    // Follows these files from now on; the same files again change nothing (and ask the file
    // system nothing). A file not there is followed through its folder until it is made.
    void follow(std::vector<File> files);
    const std::vector<File>& followed() const { return m_files; }

    // How long another program's change is let settle before the repaint, in milliseconds.
    static constexpr int kSettleMs = 250;

private:
    void changed(const QString& path, bool ownWrite);
    void folderChanged(const QString& folder);
    // Every followed file that is there and not watched (made again, or renamed over its old
    // self, which ends the old file's watch) watched again; true when any was.
    bool watchAgain();
    void settle();

    std::function<void(const std::set<Kind>&)> m_react;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    std::vector<File> m_files;
    std::set<Kind> m_pending;
    int m_listener = 0;
};

// The files the chart and what it draws read now: the area's diamond file, Refports.hc,
// ~wind.dat, the current waypoint file, the current chart's calibration and picture, the area's
// portfolio and the historical track while it is drawn. Asks the disk nothing.
std::vector<ChartFileWatch::File> chartFilesOf(const ProgramParts& parts);

// The watch of the main window's chart over the program's files: made with the window, told
// the files at each paint, and on a change it brings the waypoints, the calibration, the picture
// and the boundaries to their files and repaints the chart.
void WireChartFileWatch(FrmChart& w, ProgramParts& parts);

} // namespace corvane
