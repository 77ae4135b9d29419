/*
 * Makes the folder tree the program writes into, turns a registry-style write into a settings
 * store entry and converts twips to pixels. The folder routines join fixed names to the base path
 * they are given and end in mkpath, which also succeeds on a folder that exists, so calling them
 * again at the next start changes nothing.
 */
#include "foundation/user_folders.h"

#include "platform/settings_store.h"
#include "platform/number_text.h"

#include <QDir>

namespace corvane {

namespace {
void makeFolder(const QString& path)
{
    QDir().mkpath(path); // parents too (a fresh account may have no Documents yet); a refusal is passed over
}
void makeInDocuments(const QString& documents, const QString& name)
{
    const QString own = joinPath(documents, QStringLiteral("CorvaneVexa"));
    makeFolder(own);
    makeFolder(joinPath(own, name));
}
} // namespace

void CreateAppDataFolder(const QString& appData) { makeFolder(joinPath(appData, QStringLiteral("CorvaneVexa"))); }
void CreateRoutesFolder(const QString& documents) { makeInDocuments(documents, QStringLiteral("Routes")); }
void CreateWaypointsFolder(const QString& documents) { makeInDocuments(documents, QStringLiteral("Waypoints")); }
void CreateTracksFolder(const QString& documents) { makeInDocuments(documents, QStringLiteral("Tracks")); }
void CreateGoogleEarthFolder(const QString& documents) { makeInDocuments(documents, QStringLiteral("Google Earth")); }
void CreateGribDataFolder(const QString& documents) { makeFolder(joinPath(documents, QStringLiteral("Grib Data"))); }

void CreateUserFolders(const QString& appData, const QString& documents)
{
    CreateAppDataFolder(appData);
    CreateRoutesFolder(documents);
    CreateWaypointsFolder(documents);
    CreateTracksFolder(documents);
    CreateGoogleEarthFolder(documents);
    CreateGribDataFolder(documents);
}

// The base folder itself, without the CorvaneVexa part that CreateAppDataFolder adds.
QString GetAppDataFolder() { return appDataFolder(); }

void WriteRegistryString(const QString&, const QString& subKey, const QString& valueName, const QString& data)
{
    QString section = subKey;
    // Either slash is accepted and empty parts are skipped, so "Software/Corvane/" and
    // "Software\Corvane" both give the section "Corvane".
    section.replace(QLatin1Char('/'), QLatin1Char('\\'));
    section = section.section(QLatin1Char('\\'), -1, -1, QString::SectionSkipEmpty);
    if (section.isEmpty())
        section = QStringLiteral("General");
    settings_store::set(section, valueName, data);
}

int32_t TwipsToPixels(int32_t twips, int32_t axis, double dpiX, double dpiY)
{
    // Axis 0 picks dpiX and any other value dpiY; at 96 dots per inch 1440 twips give 96 pixels.
    return numtext::twipsToPixels(twips, axis == 0 ? dpiX : dpiY);
}

} // namespace corvane
