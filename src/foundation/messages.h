#pragma once
// Messages that engines, their wrappers and windows show to the user, and the questions they
// ask. One place for all of them, so the program shows real message boxes and tests read the
// texts back and answer the questions without a modal box.
//
// Who sees a message, in this order:
//   1. the message hook (setMessageHandler), when one is installed: it gets the text and the
//      title of every message (tests install it to read the texts back);
//   2. otherwise the presenter (setMessagePresenter), which the program installs once at
//      start-up (installMessageBoxHandlers in foundation/windows/message_box.h): a modal box
//      with the icon, over the given parent or the active window;
//   3. otherwise the log.
// A question goes to the question hook (setQuestionHandler) when one is installed; otherwise,
// while a message hook is installed, the hook sees the question's text and the answer is No;
// otherwise the presenter asks; with neither the answer is No.

#include <QString>
#include <functional>

class QObject;

namespace corvane {

// The icon of a message box.
enum class MessageIcon { None, Information, Exclamation, Critical, Question };

// The program's title on its message boxes: the application's name, "Corvane" without one.
QString ApplicationTitle();

// What every readout, list and window shows for a value it does not have (no fix, a field a
// sentence left empty, a stream or wind not known): never a 0 that reads as a figure.
QString NotAvailableText();

using MessageHandler = std::function<void(const QString& text, const QString& title)>;
// Installs the message hook and returns the one it replaces (an empty one removes it).
MessageHandler setMessageHandler(MessageHandler handler);

using QuestionHandler = std::function<bool(const QString& text, const QString& title)>;
// Installs the question hook (true answers Yes) and returns the one it replaces.
QuestionHandler setQuestionHandler(QuestionHandler handler);

// The answers of a question that offers Cancel beside Yes and No.
enum class Answer { Yes, No, Cancel };

// What shows messages and asks questions when no hook is installed. `parent` is the window the
// box belongs to (null: the active window).
// The button a question's box starts on (Enter answers it).
enum class DefaultButton { Yes, No };

struct MessagePresenter {
    std::function<void(const QString& text, const QString& title, MessageIcon icon, QObject* parent)> show;
    // Asks with Yes as the default button.
    std::function<bool(const QString& text, const QString& title, QObject* parent)> ask;
    // Asks with the given default button; when not set, `ask` asks.
    std::function<bool(const QString& text, const QString& title, QObject* parent, DefaultButton defaultButton)> askWithDefault;
    // Asks Yes, No or Cancel (Esc answers Cancel); when not set, `ask` asks Yes or No.
    std::function<Answer(const QString& text, const QString& title, QObject* parent)> askYesNoCancel;
    // Asks OK or Cancel with the question icon, starting on OK (Esc answers Cancel); true for
    // OK. When not set, `ask` asks Yes or No.
    std::function<bool(const QString& text, const QString& title, QObject* parent)> askOkCancel;
};
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// What an export command with nothing to export says, naming what is missing (`why`: "the list
// holds fewer than two route points" ...); such an export writes no file. A print says the same
// in its own words (printing::nothingToPrintMessage).
QString NothingToExportText(const QString& why);

// What a command says when the file it works on cannot be opened or changed: the file's name
// and the system's reason ("Track 3.nmea: No such file or directory"), never the reason alone.
QString FileProblemText(const QString& path, const QString& why);

// An OK message ("Corvane" is the program's title).
void ShowMessage(const QString& text, const QString& title = QStringLiteral("Corvane"));
// An OK message with an icon, over a parent window.
void ShowMessage(const QString& text, const QString& title, MessageIcon icon, QObject* parent = nullptr);
// A Yes/No question; true for Yes. The box starts on Yes unless `defaultButton` says No.
bool AskYesNo(const QString& text, const QString& title = QStringLiteral("Corvane"), QObject* parent = nullptr,
              DefaultButton defaultButton = DefaultButton::Yes);

// An OK/Cancel question; true for OK. It goes where a Yes/No question goes (the question hook
// answers true for OK), and the presenter asks it with OK and Cancel.
bool AskOkCancel(const QString& text, const QString& title = QStringLiteral("Corvane"), QObject* parent = nullptr);

// A Yes/No/Cancel question, the box starting on Yes, asked by the presenter's
// `askYesNoCancel`. Without it the question hook answers Yes or No; with only the message hook,
// the hook sees the text and the answer is Cancel, which changes nothing.
Answer AskYesNoCancel(const QString& text, const QString& title = QStringLiteral("Corvane"), QObject* parent = nullptr);

// The short warning sound of a refused key or entry. Without a handler nothing sounds; the
// program installs one (see foundation/windows/message_box.h).
using BeepHandler = std::function<void()>;
BeepHandler setBeepHandler(BeepHandler handler);
void Beep();

} // namespace corvane
