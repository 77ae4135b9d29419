#include "tides/windows/key_filter.h"

#include "foundation/messages.h"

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
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace)
        return false;
    // Keys that type nothing (arrows, Tab, function keys) move around the window as usual.
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    if (text.size() == 1) {
        const QChar c = text.at(0);
        const int changed = m_from.indexOf(c);
        if (changed >= 0) {
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (box)
                box->insert(QString(m_to.at(changed)));
            return true;
        }
        if (c.unicode() >= 32 && m_allowed.contains(c))
            return false;
    }
    Beep();
    return true;
}

} // namespace corvane
