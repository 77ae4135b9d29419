#include "waypoints/windows/name_key_filter.h"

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
    const QString text = static_cast<QKeyEvent*>(event)->text();
    return text.size() == 1 && m_refused.contains(text[0]);
}

} // namespace corvane
