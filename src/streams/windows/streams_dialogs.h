#pragma once
// The file dialogs, printer and clipboard of the diamond windows, behind replaceable functions so
// tests can answer them without a modal dialog. Their messages and questions go through
// ShowMessage and AskYesNo (foundation/messages.h).

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace corvane {

class LinePrinter;

struct StreamsDialogs {
    // Open and save dialogs; an empty result means cancelled.
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> openFile;
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> saveFile;
    // The printer a report goes to (the default printer, no dialog).
    std::function<std::unique_ptr<LinePrinter>()> printer;
    // Copies text to the clipboard.
    std::function<void(const QString& text)> clipboard;
};

// The dialogs in use (file dialogs, the default printer and the system clipboard unless replaced).
StreamsDialogs& streamsDialogs();
// Puts back the defaults.
void resetStreamsDialogs();

} // namespace corvane
