#include "foundation/messages.h"
#include "foundation/ask_overwrite.h"
#include "foundation/messages_held.h"
#include "platform/file_follow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

namespace corvane {

namespace {

// One program-wide slot per kind of handler.
template <class Handler>
Handler& slotOf()
{
    static Handler h;
    return h;
}

template <class Handler>
Handler replaceSlot(Handler handler)
{
    Handler old = std::move(slotOf<Handler>());
    slotOf<Handler>() = std::move(handler);
    return old;
}

} // namespace

QString NotAvailableText() { return QStringLiteral("Not available"); }

QString ApplicationTitle()
{
    if (!QCoreApplication::instance())
        return QStringLiteral("Corvane");
    const QString name = QCoreApplication::applicationName();
    // Without a name of its own Qt reports the executable's file name; that is no title.
    if (name.isEmpty() || name == QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1))
        return QStringLiteral("Corvane");
    return name;
}

QString NothingToExportText(const QString& why)
{
    return QStringLiteral("There is nothing to export: ") + why + QLatin1Char('.');
}

QString FileProblemText(const QString& path, const QString& why)
{
    const QString name = QFileInfo(path).fileName();
    return (name.isEmpty() ? path : name) + QStringLiteral(": ") + why;
}

MessageHandler setMessageHandler(MessageHandler handler) { return replaceSlot(std::move(handler)); }
QuestionHandler setQuestionHandler(QuestionHandler handler) { return replaceSlot(std::move(handler)); }
BeepHandler setBeepHandler(BeepHandler handler) { return replaceSlot(std::move(handler)); }

MessagePresenter setMessagePresenter(MessagePresenter presenter)
{
    MessagePresenter old = std::move(slotOf<MessagePresenter>());
    slotOf<MessagePresenter>() = std::move(presenter);
    return old;
}

void ShowMessage(const QString& text, const QString& title) { ShowMessage(text, title, MessageIcon::None); }

namespace {
int g_messagesHeld = 0; // the MessagesHeld alive
} // namespace

MessagesHeld::MessagesHeld() { ++g_messagesHeld; }
MessagesHeld::~MessagesHeld() { --g_messagesHeld; }

void ShowMessage(const QString& text, const QString& title, MessageIcon icon, QObject* parent)
{
    // The box's own event loop runs no refresh of the views of the window it belongs to: the
    // command that said it goes on with what it had (hooks included, so a test's hook sees the
    // command as a person's open box does).
    const FollowHold hold(parent);
    if (const MessageHandler& hook = slotOf<MessageHandler>()) {
        hook(text, title);
        return;
    }
    if (const auto& show = slotOf<MessagePresenter>().show) {
        // A box opened now would run its own event loop inside what is held (a paint): it opens
        // as soon as that is over, over its window if that is still there.
        if (g_messagesHeld > 0 && QCoreApplication::instance()) {
            const QPointer<QObject> owner(parent);
            const bool hadParent = parent != nullptr;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [text, title, icon, owner, hadParent] {
                    if (const auto& later = slotOf<MessagePresenter>().show)
                        later(text, title, icon, hadParent ? owner.data() : nullptr);
                },
                Qt::QueuedConnection);
            return;
        }
        show(text, title, icon, parent);
        return;
    }
    qWarning().noquote() << title << ":" << text;
}

bool AskYesNo(const QString& text, const QString& title, QObject* parent, DefaultButton defaultButton)
{
    // While the question is open the views of its window wait: the command then acts on the item
    // the person chose, found again in the file as it stands when they answer.
    const FollowHold hold(parent);
    if (const QuestionHandler& answer = slotOf<QuestionHandler>())
        return answer(text, title);
    if (const MessageHandler& hook = slotOf<MessageHandler>()) {
        hook(text, title);
        return false;
    }
    if (const auto& ask = slotOf<MessagePresenter>().askWithDefault)
        return ask(text, title, parent, defaultButton);
    if (const auto& ask = slotOf<MessagePresenter>().ask)
        return ask(text, title, parent);
    qWarning().noquote() << title << ":" << text << "(answered No)";
    return false;
}

bool AskOkCancel(const QString& text, const QString& title, QObject* parent)
{
    const FollowHold hold(parent);
    if (const auto& ask = slotOf<MessagePresenter>().askOkCancel;
        ask && !slotOf<QuestionHandler>() && !slotOf<MessageHandler>())
        return ask(text, title, parent);
    return AskYesNo(text, title, parent);
}

bool AskOverwrite(QObject* parent)
{
    return AskYesNo(QStringLiteral("File exist - Overwrite?"), QStringLiteral("Corvane"), parent, DefaultButton::No);
}

Answer AskYesNoCancel(const QString& text, const QString& title, QObject* parent)
{
    const FollowHold hold(parent);
    if (const auto& ask = slotOf<MessagePresenter>().askYesNoCancel)
        return ask(text, title, parent);
    if (const QuestionHandler& answer = slotOf<QuestionHandler>())
        return answer(text, title) ? Answer::Yes : Answer::No;
    if (const MessageHandler& hook = slotOf<MessageHandler>()) {
        hook(text, title);
        return Answer::Cancel;
    }
    if (slotOf<MessagePresenter>().ask || slotOf<MessagePresenter>().askWithDefault)
        return AskYesNo(text, title, parent) ? Answer::Yes : Answer::No;
    qWarning().noquote() << title << ":" << text << "(answered Cancel)";
    return Answer::Cancel;
}

void Beep()
{
    if (const BeepHandler& beep = slotOf<BeepHandler>())
        beep();
}

} // namespace corvane
