#include "waypoints/windows/position_key_filter.h"

#include "foundation/messages.h"
#include "platform/gui/typed_keys.h"
#include "waypoints/point_list.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace corvane {

PositionKeyFilter::PositionKeyFilter(QLineEdit* box, Kind kind) : QObject(box), m_box(box), m_kind(kind)
{
    box->installEventFilter(this);
}

bool PositionKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    // Only typed characters are judged: Tab, Return, Esc, Backspace, Delete, the arrows and the
    // shortcuts (paste) act as in any box.
    const std::optional<QChar> typed = typedCharacter(event);
    if (!typed)
        return false;
    const QChar c = *typed;
    const KeyVerdict v = m_kind == Latitude ? FilterLatitudeKey(c) : FilterLongitudeKey(c);
    if (!v.keep) {
        if (v.beep)
            Beep();
        return true;
    }
    if (v.ch != c) {
        m_box->insert(QString(v.ch));
        return true;
    }
    return false;
}

} // namespace corvane
