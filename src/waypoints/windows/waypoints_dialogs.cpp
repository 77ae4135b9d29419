/*
 * Supplies the waypoint windows with file dialogs, printing, clipboard and text editor through one
 * shared set of replaceable functions, and lists a folder's GPX files. The set is filled with the
 * system's versions on first use; callers reach it through waypointsDialogs(), so a replaced
 * function serves every later call until resetWaypointsDialogs.
 */
#include "waypoints/windows/waypoints_dialogs.h"

#include "platform/folders.h"
#include "foundation/messages.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/folder_list.h"
#include "platform/gui/line_list_printout.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QWidget>

namespace corvane {

namespace {
WaypointsDialogs makeDefaults()
{
    WaypointsDialogs d;
    d.openFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return askForFile(parent, FileAsk::Open, folder, filter);
    };
    d.saveFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return askForFile(parent, FileAsk::Save, folder, filter);
    };
    d.openOrNewFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return askForFile(parent, FileAsk::OpenOrNew, folder, filter);
    };
    d.print = [](const QStringList& lines) {
        // Asked before a LinePrinter is made, so without a printer the command ends in a message.
        if (!printing::printerAvailable()) {
            ShowMessage(printing::noPrinterMessage(), QStringLiteral("Print"));
            return;
        }
        LinePrinter printer;
        PrintLineList(printer, lines);
    };
    d.clipboard = putTextOnClipboard;
    // fromLocalFile keeps characters such as # part of the path instead of reading them as URL
    // syntax.
    d.openInEditor = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return d;
}
} // namespace

WaypointsDialogs& waypointsDialogs()
{
    static WaypointsDialogs d = makeDefaults();
    return d;
}

// Assigns into the same object, so references already taken from waypointsDialogs() stay valid and
// see the defaults.
void resetWaypointsDialogs() { waypointsDialogs() = makeDefaults(); }

void OpenTextFileInEditor(const QString& path, QWidget* parent)
{
    if (waypointsDialogs().openInEditor(path))
        return;
    ShowMessage(QStringLiteral("No text editor could open the file:") + QLatin1Char('\n') + QDir::toNativeSeparators(path)
                    + QLatin1Char('\n') + QStringLiteral("Open it with a text editor of your choice."),
                QStringLiteral("Corvane"), MessageIcon::Exclamation, parent);
}

QString chosenPathWithExtension(const QString& chosen, const QString& dotExtension)
{
    // "passage.GPX" is returned untouched, since on a case-sensitive file system "passage.gpx"
    // would be another file.
    return chosen.endsWith(dotExtension, Qt::CaseInsensitive) ? chosen : withExtension(chosen, dotExtension);
}

QStringList gpxFilesIn(const QString& folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.gpx")}); // name filters ignore case
    return dir.entryList(QDir::Files, QDir::Name);
}

void listGpxFilesIn(QListWidget* list, const QString& what, const QString& folder)
{
    // The lambda holds its own copy of `folder`, because it can be called after this function has
    // returned.
    followFolderList(list, what, folder, [folder] { return gpxFilesIn(folder); }, nullptr);
}

} // namespace corvane
