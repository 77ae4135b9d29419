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

} // namespace corvane
