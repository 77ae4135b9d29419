#include "waypoints/waypoint_service.h"

#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "platform/folders.h"
#include "platform/record_file.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/sample_waypoint_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace corvane {

QString gpxFileName(const QString& name)
{
    if (name.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive) && name.size() > 4)
        return name;
    return withExtension(name, QStringLiteral(".gpx"));
}

QString typedFileNameFault(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("A file name of blanks only is no name.");
    if (n.startsWith(QLatin1Char('.')))
        return QStringLiteral("A file name may not begin with \".\".");
    for (const QChar c : n) {
        if (c.unicode() < 0x20 || c == QChar(0x7f))
            return QStringLiteral("A control character (a Tab, for one) is not allowed in a file name.");
        if (QStringLiteral("/\\<>:\"|?*").contains(c))
            return QStringLiteral("\"%1\" is not allowed in a file name.").arg(c);
    }
    if (n.contains(QLatin1String("..")))
        return QStringLiteral("\"..\" is not allowed in a file name.");
    return QString();
}

bool isTypedFileNameAcceptable(const QString& name)
{
    const QString n = name.trimmed();
    // The fault said names every refusal; the bare-name test stays as the last word.
    return typedFileNameFault(n).isEmpty() && isBareFileName(n) && QFileInfo(n).fileName() == n;
}

QString configWaypointFolder(const ConfigRecord& config) { return TrimAtNul(config.WaypointFolder).trimmed(); }
QString configWaypointFileName(const ConfigRecord& config) { return TrimAtNul(config.WaypointFileName).trimmed(); }

QString CurrentFileGoneText(const QString& path)
{
    return QStringLiteral("The waypoint file %1 is no longer there (another program may have moved or deleted it).")
               .arg(path)
        + QLatin1Char('\n') + QStringLiteral("Its list is empty; the next save makes a new file of that name.");
}

QString NoCurrentFileQuestion(const QString& path)
{
    return QStringLiteral("There is no current waypoint file: %1 was deleted.").arg(QFileInfo(path).fileName())
        + QLatin1Char('\n') + QStringLiteral("Make a new waypoint file") + QLatin1Char('\n') + path + QLatin1Char('\n')
        + QStringLiteral("holding this point?");
}

WaypointService::WaypointService(ConfigRecord& config) : m_config(config) {}

bool WaypointService::hasCurrentFile() const
{
    return !m_currentDeleted || QFileInfo::exists(currentWaypointFilePath());
}

QString WaypointService::currentWaypointFilePath() const
{
    const QString name = configWaypointFileName(m_config);
    if (!isBareFileName(name))
        return QString();
    return joinPath(configWaypointFolder(m_config), gpxFileName(name));
}

bool WaypointService::LoadCurrentWaypoints()
{
    const QString path = currentWaypointFilePath();
    if (path.isEmpty()) {
        ShowMessage(QStringLiteral("Error trying to load waypoints") + QLatin1Char('\n')
                        + QStringLiteral("The waypoint file name \"%1\" is not a file name.").arg(configWaypointFileName(m_config)),
                    ApplicationTitle());
        return false;
    }
    const GpxReadResult r = readGpxFile(path, currentWaypointReadOptions());
    m_currentDeleted = false;
    CurrentWaypoints = r.points;
    m_asRead = r.points;
    m_fileFound = QFileInfo::exists(path);
    m_stamp = fileStamp(path);
    CurrentWaypointsComplete = r.rewritable();
    tellListener();
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    return r.status == GpxReadStatus::Ok;
}

void WaypointService::tellListener()
{
    if (m_listener)
        m_listener();
}

QByteArray WaypointService::fileStamp(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

void WaypointService::FollowCurrentFile()
{
    const QString path = currentWaypointFilePath();
    if (fileStamp(path) == m_stamp)
        return;
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        // Deleted by the person: no points, and no current file (the status bar says so, and a
        // save asks before it makes the file again); no message about a file they chose to delete.
        CurrentWaypoints.clear();
        m_asRead.clear();
        m_stamp.clear();
        m_fileFound = false;
        CurrentWaypointsComplete = true;
        m_currentDeleted = true;
        tellListener();
        return;
    }
    LoadCurrentWaypoints();
}

bool WaypointService::WriteGPXWaypoints(const QString& path, QString* error)
{
    // The current file as it stands takes the list's change; another file, or one not there,
    // is written with the list (around what it holds).
    const QString current = currentWaypointFilePath();
    if (!current.isEmpty() && QFileInfo::exists(path) && QFileInfo(path) == QFileInfo(current))
        return writeChange(path, CurrentWaypoints, error, true);
    if (!rewriteGpxFile(path, CurrentWaypoints, error, true))
        return false;
    if (!current.isEmpty() && QFileInfo(path) == QFileInfo(current)) {
        // The current file made anew: the list is what it holds.
        m_asRead = CurrentWaypoints;
        m_fileFound = true;
        m_stamp = fileStamp(path);
        CurrentWaypointsComplete = true;
        tellListener();
    }
    return true;
}

bool WaypointService::writeChange(const QString& path, const PointList& changed, QString* error, bool replaceUnkept)
{
    // A list not read whole replaces what cannot be kept only when the user agreed (asked before).
    PointList written;
    if (changeGpxFile(path, m_asRead, changed, &written, error, replaceUnkept || !CurrentWaypointsComplete, !m_fileFound)
        != HeldFileWrite::Written)
        return false;
    CurrentWaypoints = written;
    m_asRead = std::move(written);
    CurrentWaypointsComplete = true;
    m_fileFound = true;
    m_stamp = fileStamp(path);
    tellListener();
    return true;
}

bool WaypointService::askWriteIncomplete(const QString& path, const QString& readFrom)
{
    if (!readFrom.isEmpty() && readFrom != path)
        return AskYesNo(QStringLiteral("The text file was not read completely:") + QLatin1Char('\n') + readFrom
                            + QLatin1Char('\n') + QStringLiteral("Saving now would replace the points of") + QLatin1Char('\n')
                            + path + QLatin1Char('\n')
                            + QStringLiteral("with the points that were read. Save anyway?"),
                        QStringLiteral("Corvane"), nullptr, DefaultButton::No);
    return AskYesNo(QStringLiteral("The waypoint file was not read completely:") + QLatin1Char('\n') + path
                        + QLatin1Char('\n') + QStringLiteral("Saving now would lose the points that were not read. Save anyway?"),
                    QStringLiteral("Corvane"), nullptr, DefaultButton::No);
}

bool WaypointService::DeleteNearestWaypoint(float lat, float lon, QString* error)
{
    const QString path = currentWaypointFilePath();
    // A file never found has nothing to delete, and nothing to say; one gone since it was read
    // is said by the write below.
    if (path.isEmpty() || (!m_fileFound && !QFileInfo(path).isFile()))
        return false;
    // No waypoint, nothing to delete: the file is not written.
    if (CurrentWaypoints.empty()) {
        if (error)
            *error = QStringLiteral("There is no waypoint to delete");
        return false;
    }
    if (!CurrentWaypointsComplete && !askWriteIncomplete(path))
        return false;
    size_t nearest = 0;
    float best = 9999;
    for (size_t i = 0; i < CurrentWaypoints.size(); ++i) {
        float d = 0, b = 0;
        DistanceAndBearing(lat, lon, CurrentWaypoints[i].Lat, CurrentWaypoints[i].Lon, d, b);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    PointList rest;
    for (size_t i = 0; i < CurrentWaypoints.size(); ++i)
        if (i != nearest)
            rest.push_back(CurrentWaypoints[i]);
    // Asked above when the list was not read whole: a yes there lets the file be replaced. The
    // caller reads the file again.
    return writeChange(path, rest, error);
}

bool WaypointService::AppendWaypoint(const GpxPoint& point, QString* error)
{
    const QString path = currentWaypointFilePath();
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The waypoint file name is not a file name");
        return false;
    }
    // The current file deleted: a new one is made only on Yes, the question saying where.
    if ((!hasCurrentFile() && !AskYesNo(NoCurrentFileQuestion(path), QStringLiteral("Corvane")))
        || (!CurrentWaypointsComplete && !askWriteIncomplete(path))) {
        if (error)
            *error = QStringLiteral("Not saved");
        return false;
    }
    PointList next = CurrentWaypoints;
    next.push_back(point);
    if (!writeChange(path, next, error))
        return false;
    m_currentDeleted = false;
    return true;
}

bool WaypointService::MoveWaypoint(int index, float lat, float lon)
{
    if (index < 0 || index >= static_cast<int>(CurrentWaypoints.size()))
        return false;
    CurrentWaypoints[static_cast<size_t>(index)].Lat = lat;
    CurrentWaypoints[static_cast<size_t>(index)].Lon = lon;
    return true;
}

bool WaypointService::CreateSampleWaypointFile(const QString& documents)
{
    if (writeSampleWaypointFile(documents))
        return true;
    ShowMessage(QStringLiteral("Unable to create a Sample Waypoint File."), ApplicationTitle());
    return false;
}

} // namespace corvane
