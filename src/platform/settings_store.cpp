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
    QDir().mkpath(joinPath(appDataFolder(), QStringLiteral("CorvaneVexa")));
    QSettings s(filePath(), QSettings::IniFormat);
    s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
}

} // namespace corvane::settings_store
