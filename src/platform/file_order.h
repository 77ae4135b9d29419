#pragma once
// The one order of every list of files the program shows (the log windows, the GPS and AIS
// enable windows, the replay, the track delete, the exports): the order a file manager lists
// them in. Letters are compared without regard to case ("alpha" before "Zeta"), a run of digits
// by its number ("Log 9" before "Log 10"); names alike but for case, or for zeros before a
// number, keep one fixed order between them.

#include <QString>
#include <QStringList>

namespace corvane {

// Below 0 when `a` comes before `b`, above 0 after, 0 only for the same name.
int fileManagerCompare(QStringView a, QStringView b);

// The names sorted in that order.
void sortAsFileManager(QStringList& names);

// The names of the files of `folder` that match one of `patterns` ("*.nmea"; every file when
// there is none), in that order. Empty when the folder is not there.
QStringList folderFileNames(const QString& folder, const QStringList& patterns = {});

} // namespace corvane
