#pragma once
// The sample waypoint file the program ships in the user's Waypoints folder, and a small
// reader of GPX waypoints for the main window's start-up (the waypoint windows read the same
// files with their own, fuller reader).

#include <QString>
#include <vector>

namespace corvane {

// <Documents>/CorvaneVexa/Waypoints/Sample.gpx under the given documents folder.
QString SampleWaypointFilePath(const QString& documentsFolder);
// The sample file's text: a GPX 1.1 document with waypoints in the sample chart's area.
QByteArray SampleWaypointFileText();
// Writes the sample file when it is missing; true when it exists afterwards. An existing file
// is never touched.
bool CreateSampleWaypointFileIfMissing(const QString& documentsFolder);

struct GpxWaypointLite {
    float lat = 0;
    float lon = 0;
    QString name;
};
// The <wpt> elements of a GPX file; false with a description on an unreadable or malformed file.
bool ReadGpxWaypoints(const QString& path, std::vector<GpxWaypointLite>& out, QString* error = nullptr);

} // namespace corvane
