#pragma once
// The current waypoint file and its points, kept for the whole program: the chart draws
// `CurrentWaypoints`, snaps to them and marks them; the waypoint windows change the file.
//
// One path names the current file for reading and for writing (currentWaypointFilePath): the
// folder and file name of the settings, the name used exactly as stored and given ".gpx" only
// when it has another ending or none. The file is rewritten around its waypoints
// (rewriteGpxFile): metadata, routes, tracks and whatever else it holds stay as read. A list
// that was not read whole (a broken file, one that stops part-way) is never written back over
// its file without asking. Every write is the change made to the list since the file was read,
// made to the file as it stands (changeGpxFile): another program's edit meanwhile is kept.
//
// Whatever changes the list the chart draws (the current file read, chosen or made anew, a
// point added or deleted, the file written by another window) tells the change listener once,
// so the chart and the status bar follow every command the same way.

#include "foundation/config.h"
#include "waypoints/gpx_point.h"
#include "waypoints/gpx_reader.h"

#include <QString>
#include <functional>

namespace corvane {

// "Harbour" and "Harbour.txt" -> "Harbour.gpx"; "Solent.2010.gpx" and "X.GPX" stay as they are.
QString gpxFileName(const QString& name);
// A name typed into a name box is a bare file name: not empty, not starting with ".", no folder
// separators, no control characters, nothing a file name cannot hold.
bool isTypedFileNameAcceptable(const QString& name);
// Why a typed name is refused, in a sentence that names the character at fault ("\"/\" is not
// allowed in a file name."); empty for a name isTypedFileNameAcceptable takes.
QString typedFileNameFault(const QString& name);
// The settings' waypoint folder and file name read as texts (cut at a NUL, blanks trimmed).
QString configWaypointFolder(const ConfigRecord& config);
QString configWaypointFileName(const ConfigRecord& config);

// Said when the current waypoint file the program read has gone since: the file named, the list
// empty, and that the next save makes a new file of that name.
QString CurrentFileGoneText(const QString& path);
// Asked before a point is saved while the program has no current file: where the new file goes.
QString NoCurrentFileQuestion(const QString& path);

class WaypointService {
public:
    explicit WaypointService(ConfigRecord& config);

    // The points of the current waypoint file; empty when it has none (or could not be read).
    PointList CurrentWaypoints;
    // False after a read that did not take the whole file (GpxReadResult::rewritable).
    bool CurrentWaypointsComplete = true;

    ConfigRecord& config() { return m_config; }

    // Told after every change of CurrentWaypoints or of the file it is read from (not for the
    // chart's own drag of a point, which redraws the chart at every step itself).
    void setChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // After a window wrote or deleted files of the waypoint folder itself: when the current file
    // is no longer what the list was last read from or written as, the list follows it (read
    // again; emptied, without a message, when the file was deleted) and the listener is told.
    void FollowCurrentFile();

    // The current waypoint file: <WaypointFolder>/<gpxFileName(WaypointFileName)>; empty when the
    // stored name is not a bare file name.
    QString currentWaypointFilePath() const;

    // Reads the current file into CurrentWaypoints, reporting failures as messages
    // ("Error trying to load waypoints", or the reader's own). The list is replaced even on
    // failure (by what was read). False on any failure.
    bool LoadCurrentWaypoints();

    // Writes the change made to CurrentWaypoints since the current file was read into the current
    // file as it stands (changeGpxFile), atomically; CurrentWaypoints then holds what the file
    // holds. Another path, or one not there, is written with CurrentWaypoints (rewriteGpxFile). The user has agreed to replace it (the overwrite question): a file that no longer
    // reads as GPX is replaced by the list. False with a description (the file gone, unreadable,
    // or not written).
    bool WriteGPXWaypoints(const QString& path, QString* error = nullptr);

    // Removes the point of CurrentWaypoints nearest the position from the current file (the
    // earlier of two at the same distance), made to the file as it stands. Nothing is written
    // (nor said in `error`) when the file was never there; nothing is written, and `error` says
    // why, when it has gone or cannot be read since, when the list holds no waypoint, or when the
    // list was not read whole and the user does not agree. False when nothing was written.
    bool DeleteNearestWaypoint(float lat, float lon, QString* error = nullptr);

    // Adds a point to the current file and, once the file is written, to CurrentWaypoints
    // (the mouse input of a waypoint, the GPS monitor's save). A list that was not read whole is
    // written only when the user agrees; with no current file (hasCurrentFile), the new file is
    // made only when the user agrees, the question naming it. False (the list unchanged) when
    // nothing was written.
    bool AppendWaypoint(const GpxPoint& point, QString* error = nullptr);

    // Whether the current file was there when it was last read or written: one not there now
    // has gone since (another program moved or deleted it), not a file never made.
    bool currentFileWasThere() const { return m_fileFound; }

    // False once the person deleted the current file (FollowCurrentFile found it gone) and until
    // a file is read, chosen or written there again: the program has no current file then, and
    // a point saved into it asks first whether to make a new file of that name (AppendWaypoint).
    bool hasCurrentFile() const;

    // Moves point `index` of CurrentWaypoints (the chart's drag; the file is not rewritten).
    // False for an index outside the list.
    bool MoveWaypoint(int index, float lat, float lon);

    // Writes <documents>/CorvaneVexa/Waypoints/Sample.gpx; on failure shows "Unable to create a
    // Sample Waypoint File." and returns false.
    static bool CreateSampleWaypointFile(const QString& documents);

    // Asked before a list that was not read whole is written over its file at path; true to go
    // on. `readFrom` names the file the list was read from when that is another one (a text
    // import that refused lines): the question then says that file was read in part and that
    // saving replaces the points of path.
    static bool askWriteIncomplete(const QString& path, const QString& readFrom = {});

private:
    // `changed` (CurrentWaypoints with a change made) written into the current file as it stands;
    // on success CurrentWaypoints and the points as read are what the file then holds.
    bool writeChange(const QString& path, const PointList& changed, QString* error, bool replaceUnkept = false);

    void tellListener();
    // The current file's bytes as last read or written (a digest), empty when it was not there.
    static QByteArray fileStamp(const QString& path);

    ConfigRecord& m_config;
    std::function<void()> m_listener;
    QByteArray m_stamp;
    // The points as the current file held them when last read or written, and whether it was
    // there then: the base each change is taken from.
    PointList m_asRead;
    bool m_fileFound = false;
    // The person deleted the current file (see hasCurrentFile).
    bool m_currentDeleted = false;
};

} // namespace corvane
