#include "foundation/messages.h"
#include "foundation/ask_overwrite.h"

#include <QCoreApplication>
#include <QDebug>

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

void ShowMessage(const QString& text, const QString& title, MessageIcon icon, QObject* parent)
{
    if (const MessageHandler& hook = slotOf<MessageHandler>()) {
        hook(text, title);
        return;
    }
    if (const auto& show = slotOf<MessagePresenter>().show) {
        show(text, title, icon, parent);
        return;
    }
    qWarning().noquote() << title << ":" << text;
}

bool AskYesNo(const QString& text, const QString& title, QObject* parent, DefaultButton defaultButton)
{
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
