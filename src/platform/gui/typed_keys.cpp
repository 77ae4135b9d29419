#include "platform/gui/typed_keys.h"

#include <QKeyEvent>

namespace corvane {

std::optional<QChar> typedCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty())
        return std::nullopt; // arrows, Home, End, function keys, a modifier alone
    const QChar c = text.at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || !c.isPrint())
        return std::nullopt; // control characters: Ctrl+letter, Esc, Tab as text
    // Ctrl (or Meta) with a key is a shortcut; Ctrl with Alt is AltGr on many keyboards, which types.
    const Qt::KeyboardModifiers m = key->modifiers();
    const bool control = m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::MetaModifier);
    if (control && !m.testFlag(Qt::AltModifier))
        return std::nullopt;
    return c;
}

std::optional<QChar> typedCharacter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return std::nullopt;
    return typedCharacter(static_cast<const QKeyEvent*>(event));
}

} // namespace corvane
