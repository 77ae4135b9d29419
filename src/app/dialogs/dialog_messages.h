#pragma once
// Message boxes of the settings dialog and the help windows. The program shows a modal box
// (title "Corvane", an OK button); tests install their own hook and read the texts back.

#include <QString>
#include <functional>

class QWidget;

namespace corvane {

using DialogMessageHook = std::function<void(QWidget* parent, const QString& text, const QString& title)>;

// Installs a hook (an empty one restores the message box) and returns the previous one.
DialogMessageHook setDialogMessageHook(DialogMessageHook hook);
// Shows the message, after a beep when asked.
void showDialogMessage(QWidget* parent, const QString& text, bool beep = false,
                       const QString& title = QStringLiteral("Corvane"));

} // namespace corvane
