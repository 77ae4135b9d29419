#pragma once
// Messages that engines and their wrappers show to the user. The program installs a handler
// that opens a message box; without one the text goes to the log. Tests install their own.

#include <QString>
#include <functional>

namespace corvane {

using MessageHandler = std::function<void(const QString& text, const QString& title)>;

// Installs the handler and returns the one it replaces.
MessageHandler setMessageHandler(MessageHandler handler);
// Shows an OK message with the application's title.
void ShowMessage(const QString& text, const QString& title = QStringLiteral("Corvane"));

// The short warning sound of a refused key or entry. Without a handler nothing sounds; the
// program installs one (see foundation/windows/message_box.h).
using BeepHandler = std::function<void()>;
BeepHandler setBeepHandler(BeepHandler handler);
void Beep();

} // namespace corvane
