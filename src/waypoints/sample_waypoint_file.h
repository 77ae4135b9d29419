#pragma once
// The sample waypoint file every new user starts with: 47 marks of the English Channel and the
// Solent, written into <Documents>/CorvaneVexa/Waypoints/Sample.gpx when it is missing.

#include <QByteArray>
#include <QString>

namespace corvane {

// <documents>/CorvaneVexa/Waypoints
QString waypointsFolderIn(const QString& documents);
// <documents>/CorvaneVexa/Waypoints/Sample.gpx
QString sampleWaypointFilePath(const QString& documents);
// The fixed text of the sample file (positions as the table gives them).
QByteArray sampleWaypointText();
// Writes the sample file (creating its folders); false with a description on failure.
bool writeSampleWaypointFile(const QString& documents, QString* error = nullptr);

} // namespace corvane
