#pragma once
// The message boxes, file dialogs and printer of the diamond windows, behind replaceable
// functions so tests can answer them without a modal box.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace corvane {

class LinePrinter;

struct StreamsDialogs {
    // An OK message box.
    std::function<void(QWidget* parent, const QString& text, const QString& title)> message;
    // An OK message box with the exclamation icon (a failure the user must notice).
    std::function<void(QWidget* parent, const QString& text, const QString& title)> warning;
    // A Yes/No question; true for Yes.
    std::function<bool(QWidget* parent, const QString& text, const QString& title)> question;
    // Open and save dialogs; an empty result means cancelled.
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> openFile;
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> saveFile;
    // The printer a report goes to (the default printer, no dialog).
    std::function<std::unique_ptr<LinePrinter>()> printer;
    // Copies text to the clipboard.
    std::function<void(const QString& text)> clipboard;
};

// The dialogs in use (message boxes, file dialogs, the default printer and the system clipboard
// unless replaced).
StreamsDialogs& streamsDialogs();
// Puts back the defaults.
void resetStreamsDialogs();

// The application's title for message boxes.
QString applicationTitle();

// Centres a window on its screen: left = (screen width - window width) / 2, top likewise.
void centreOnScreen(QWidget* window);

} // namespace corvane
