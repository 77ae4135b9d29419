#pragma once
// Where the program and the user's files live.
//   <App>       the program's folder with its (writable) data: TS/, Charts/, PDF/, Refports.hc ...
//   <AppData>   the user's application-data folder; settings live in <AppData>/CorvaneVexa
//   <Documents> the user's documents folder; own files live in <Documents>/CorvaneVexa
// CORVANE_APP_DIR, CORVANE_APPDATA and CORVANE_DOCUMENTS override each of them.

#include <QByteArray>
#include <QString>

namespace corvane {

QString appFolder();        // <App>, no trailing slash
QString appDataFolder();    // <AppData>
QString documentsFolder();  // <Documents>

// Joins folder and name with exactly one "/".
QString joinPath(const QString& folder, const QString& name);

// A name typed by the user or read from a data file's record must be a bare file name:
// not empty, no "/" or "\\", not "." or "..", no NUL.
bool isBareFileName(const QString& name);
// folder + "/" + name when name is a bare file name, otherwise an empty string.
QString resolveInside(const QString& folder, const QString& name);

// The same path with its file name's own extension replaced ("a.b/c.d.txt", ".csv" -> "a.b/c.d.csv");
// a name without an extension gets it appended.
QString withExtension(const QString& path, const QString& dotExtension);

// A file name a person typed, given the extension of the file kind the window asks for when
// the name has none of its own: "Zulu" -> "Zulu.gpx", "a.b/Zulu" -> "a.b/Zulu.gpx" (only the
// file name is looked at, never a folder). A name with an extension of its own ("leg.one",
// ".profile"), an empty name or extension, and a folder's name stay as they are.
QString typedNameWithExtension(const QString& path, const QString& dotExtension);

// Writes a whole file atomically: the old file stays until the new one is complete.
bool writeFileAtomic(const QString& path, const QByteArray& contents, QString* error = nullptr);

} // namespace corvane
