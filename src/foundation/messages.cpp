#include "foundation/messages.h"

#include <QDebug>

namespace corvane {

namespace {
MessageHandler& handlerSlot()
{
    static MessageHandler h;
    return h;
}
} // namespace

MessageHandler setMessageHandler(MessageHandler handler)
{
    MessageHandler old = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return old;
}

void ShowMessage(const QString& text, const QString& title)
{
    if (handlerSlot())
        handlerSlot()(text, title);
    else
        qWarning().noquote() << title << ":" << text;
}

namespace {
BeepHandler& beepSlot()
{
    static BeepHandler h;
    return h;
}
} // namespace

BeepHandler setBeepHandler(BeepHandler handler)
{
    BeepHandler old = std::move(beepSlot());
    beepSlot() = std::move(handler);
    return old;
}

void Beep()
{
    if (beepSlot())
        beepSlot()();
}

} // namespace corvane
