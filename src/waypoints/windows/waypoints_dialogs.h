#pragma once
// The file dialogs, printer, clipboard and text editor of the waypoint windows, behind
// replaceable functions so tests answer them without a modal dialog. Messages and questions
// go through ShowMessage and AskYesNo (foundation/messages.h).

#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;
class QWidget;

namespace corvane {

struct WaypointsDialogs {
    // Open and save dialogs; an empty result means cancelled. A save dialog does not ask
    // about overwriting: the windows ask themselves.
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> openFile;
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> saveFile;
    // An open dialog that also takes the name of a file not there yet (the caller creates it).
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> openOrNewFile;
    // Prints lines on the program's printer, laid out as every list prints (PrintLineList).
    std::function<void(const QStringList& lines)> print;
    // Copies text to the clipboard (emptied first).
    std::function<void(const QString& text)> clipboard;
    // Opens a text file in the desktop's text editor (never through a shell); false when no
    // program could open it.
    std::function<bool(const QString& path)> openInEditor;
};

// The dialogs in use: the system's unless replaced.
WaypointsDialogs& waypointsDialogs();
void resetWaypointsDialogs();

// A path chosen in a file dialog, used as chosen when it ends in the extension (any case);
// otherwise only its file name's own extension changes ("a.b/passage.old" -> "a.b/passage.gpx").
QString chosenPathWithExtension(const QString& chosen, const QString& dotExtension);

// Opens a text file just written or read in the text editor; says so, naming the file, when no
// editor could open it.
void OpenTextFileInEditor(const QString& path, QWidget* parent);

// The GPX files of a folder (any case of ".gpx"), sorted by name.
QStringList gpxFilesIn(const QString& folder);
// Lists them in `list` and keeps the list following the folder (`what` names the window in the
// register of followers), the chosen file kept by its name (platform/gui/folder_list.h).
void listGpxFilesIn(QListWidget* list, const QString& what, const QString& folder);

} // namespace corvane
