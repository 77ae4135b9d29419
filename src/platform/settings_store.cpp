/*
 * Reads and writes settings in one INI file, opening a new QSettings on the same path for each
 * call.
 */
#include "platform/settings_store.h"

#include "platform/folders.h"

#include <QDir>
#include <QSettings>

namespace corvane::settings_store {

QString filePath() { return joinPath(joinPath(appDataFolder(), QStringLiteral("CorvaneVexa")), QStringLiteral("Corvane.ini")); }

QVariant get(const QString& section, const QString& key, const QVariant& defaultValue)
{
    QSettings s(filePath(), QSettings::IniFormat);
    return s.value(section + QLatin1Char('/') + key, defaultValue);
}

void set(const QString& section, const QString& key, const QVariant& value)
{
    set(section, {{key, value}});
}

void set(const QString& section, const std::vector<std::pair<QString, QVariant>>& values)
{
    // Made before the write, so a first save has a folder to go into.
    QDir().mkpath(joinPath(appDataFolder(), QStringLiteral("CorvaneVexa")));
    QSettings s(filePath(), QSettings::IniFormat);
    // Joined with "/" just as get does, so both reach the same entry.
    for (const auto& [key, value] : values)
        s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
}

} // namespace corvane::settings_store
