#include "waypoints/windows/position_key_filter.h"

#include "foundation/messages.h"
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
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste) || key->text().isEmpty())
        return false; // moves, deletes and pastes pass
    const QChar c = key->text().at(0);
    if (c.unicode() == 8 || key->key() == Qt::Key_Backspace)
        return false;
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
