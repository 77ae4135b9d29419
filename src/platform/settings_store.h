#pragma once
// The program's small key/value store for window places and install values:
// an INI file <AppData>/CorvaneVexa/Corvane.ini with sections and keys as named by callers,
// e.g. section "Settings", keys "Left", "Top", "Width", "Height"; "InstallPath".

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace corvane::settings_store {

QString filePath();
QVariant get(const QString& section, const QString& key, const QVariant& defaultValue = {});
void set(const QString& section, const QString& key, const QVariant& value);
// Several keys of one section in one write of the file.
void set(const QString& section, const std::vector<std::pair<QString, QVariant>>& values);

} // namespace corvane::settings_store
