/*
 * Judges each typed character before the box sees it: changes it, lets it through, or drops it
 * with a beep. The box is the parent of the filter install() creates, so it deletes the filter
 * with itself.
 */
#include "tides/windows/key_filter.h"

#include "foundation/messages.h"
#include "platform/gui/typed_keys.h"

#include <QKeyEvent>

namespace corvane {

KeyFilter::KeyFilter(QString allowed, QString from, QString to, QObject* parent)
    : QObject(parent), m_allowed(std::move(allowed)), m_from(std::move(from)), m_to(std::move(to))
{
}

KeyFilter* KeyFilter::install(QLineEdit* box, const QString& allowed, const QString& from, const QString& to)
{
    auto* f = new KeyFilter(allowed, from, to, box);
    box->installEventFilter(f);
    return f;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Only typed characters are judged: Tab, Return, Esc, Backspace, the arrows and the
    // shortcuts act as in any box.
    const std::optional<QChar> typed = typedCharacter(event);
    if (!typed)
        return QObject::eventFilter(watched, event);
    const QChar c = *typed;
    const int changed = m_from.indexOf(c);
    // Changes are tried before m_allowed, so a character in both is changed. Returning true stops
    // the box from adding the typed character beside its replacement.
    if (changed >= 0) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->insert(QString(m_to.at(changed)));
        return true;
    }
    if (m_allowed.contains(c))
        return false;
    Beep();
    return true;
}

} // namespace corvane
