#pragma once
// The user's folders made at start-up, the one registry value, and twips.
//   <AppData>/CorvaneVexa                       settings, wind settings, wind file
//   <Documents>/CorvaneVexa/{Routes,Waypoints,Tracks,Google Earth}
//   <Documents>/Grib Data                       beside CorvaneVexa, not inside it
// Folders are made with their parents. Creation never reports anything: a folder that cannot be made is simply missing later and
// the routine that needs it reports its own error.

#include "platform/folders.h"

#include <QString>
#include <cstdint>

namespace corvane {

void CreateAppDataFolder(const QString& appData = appDataFolder());
void CreateRoutesFolder(const QString& documents = documentsFolder());
void CreateWaypointsFolder(const QString& documents = documentsFolder());
void CreateTracksFolder(const QString& documents = documentsFolder());
void CreateGoogleEarthFolder(const QString& documents = documentsFolder());
void CreateGribDataFolder(const QString& documents = documentsFolder());
// All six, in the start-up order.
void CreateUserFolders(const QString& appData = appDataFolder(), const QString& documents = documentsFolder());

// The user's application-data folder.
QString GetAppDataFolder();

// The one registry value the program writes (the install folder, value "InstallPath" under
// "Software\Corvane"), kept in the settings store: section = the key path's last part.
// The root key has no meaning here. Failures pass silently.
void WriteRegistryString(const QString& rootKey, const QString& subKey, const QString& valueName, const QString& data);

// twips / 1440 * dots per inch of the axis (0 horizontal, other vertical), halves to even.
int32_t TwipsToPixels(int32_t twips, int32_t axis, double dpiX, double dpiY);

} // namespace corvane
