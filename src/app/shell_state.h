#pragma once
// Program-wide values that the start-up form and the main window own, under the names the
// rest of the program uses for them.

#include <QString>
#include <cstdint>

namespace corvane {

// Set by the start-up form before any settings are read.
extern QString DocumentsFolder;        // user's documents folder, no trailing separator
extern QString AppDataFolder;          // user's application-data folder
extern QString ConfigFileRelPath;      // "/CorvaneVexa/VexaConfigv800.cfg", appended to AppDataFolder
extern QString WindConfigFileRelPath;  // "/CorvaneVexa/WindConfig.cfg", appended to AppDataFolder
extern int32_t ScreenHeightPixels;     // inner height of a full-screen window, in pixels

// Main window.
extern QString CaptionStatusText;      // appended to the caption by route, mouse and key commands
extern int16_t ClockTickCount;         // clock ticks since the last refresh of the working time
extern int16_t MOBActive;              // -1 while a man-overboard mark is set
extern float MOBLat;
extern float MOBLon;
extern int16_t ShowAISTargets;         // -1 while AIS targets are drawn

// Fills the four folder values above from the platform's folders; the start-up form calls it
// before any settings are read.
void SetStartupFolders();

} // namespace corvane
