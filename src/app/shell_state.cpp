/*
 * Holds the program-wide folder, caption, man-overboard and AIS values, and fills the folder ones
 * from the platform.
 */
#include "app/shell_state.h"

#include "platform/folders.h"

#include <QDir>

namespace corvane {

QString DocumentsFolder;
QString AppDataFolder;
QString ConfigFileRelPath;
QString WindConfigFileRelPath;
int32_t ScreenHeightPixels = 0;

QString CaptionStatusText;
int16_t ClockTickCount = 0;
int16_t MOBActive = 0;
float MOBLat = 0;
float MOBLon = 0;
int16_t ShowAISTargets = -1;

// Drops trailing separators of either kind but keeps the last character, so "/" stays a root.
static QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

void SetStartupFolders()
{
    QString docs = documentsFolder();
    // Without a documents folder the user's home folder stands in.
    DocumentsFolder = docs.isEmpty() ? QDir::homePath() : withoutTrailingSeparator(docs);
    AppDataFolder = withoutTrailingSeparator(appDataFolder());
    // The leading slash supplies the separator stripped from the folder it is appended to.
    ConfigFileRelPath = QStringLiteral("/CorvaneVexa") + QStringLiteral("/VexaConfigv800.cfg");
    WindConfigFileRelPath = QStringLiteral("/CorvaneVexa") + QStringLiteral("/WindConfig.cfg");
}

} // namespace corvane
