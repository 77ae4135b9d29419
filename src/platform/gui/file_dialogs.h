#pragma once
// Every file dialog of the program is asked here, so a name a person types without its
// extension finds the file the window is about: the window's file kind is the first pattern of
// its filter ("GPX file (*.gpx);;All files (*)" is a GPX file), and a typed name without an
// extension of its own takes that kind's ("Zulu" is read as "Zulu.gpx") before the dialog looks
// for the file, or asks before replacing it (typedNameWithExtension, platform/folders.h). A file
// picked in the dialog's list, a name with its own extension and a folder are taken as they are.

#include <QString>

class QWidget;

namespace corvane {

enum class FileAsk {
    Open,      // an existing file
    Save,      // a file to write; the window asks itself before replacing one
    SaveAsked, // a file to write; the dialog asks before replacing one
    OpenOrNew, // an existing file, or the name of one the window creates
};

// ".gpx" for "GPX file (*.gpx);;All files (*)", ".l25" for "*.l25"; empty when the filter's
// first kind names no extension ("All files (*)", "*.*").
QString fileKindExtension(const QString& filter);

// Shows the file dialog over `parent`, starting at `start` (a folder, or a folder and a file
// name), with `filter`; the path chosen, or empty when cancelled.
QString askForFile(QWidget* parent, FileAsk ask, const QString& start, const QString& filter,
                   const QString& title = QString());

} // namespace corvane
