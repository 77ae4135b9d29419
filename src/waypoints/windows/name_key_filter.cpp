#include "waypoints/windows/name_key_filter.h"

#include "platform/gui/typed_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace corvane {

NameKeyFilter::NameKeyFilter(QLineEdit* box, QString refused) : QObject(box), m_box(box), m_refused(std::move(refused))
{
    box->installEventFilter(this);
}

bool NameKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    // Only typed characters are judged: Tab, Return and Esc keep their meaning.
    const std::optional<QChar> typed = typedCharacter(event);
    return typed && m_refused.contains(*typed);
}

} // namespace corvane
