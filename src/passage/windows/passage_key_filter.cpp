#include "passage/windows/passage_key_filter.h"

#include "foundation/messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace corvane {

PassageKeyFilter::PassageKeyFilter(QLineEdit* box, Kind kind, bool beep)
    : QObject(box), m_box(box), m_kind(kind), m_beep(beep)
{
    box->installEventFilter(this);
}

PassageKeyFilter::PassageKeyFilter(QPlainTextEdit* box, Kind kind, const QString& dropped)
    : QObject(box), m_box(box), m_kind(kind), m_beep(false), m_dropped(dropped)
{
    box->installEventFilter(this);
}

bool PassageKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy) || key->text().isEmpty())
        return false;
    const QChar c = key->text().at(0);
    if (c.unicode() < 32 || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return false; // Backspace, Return and the other control keys
    bool keep = false;
    QChar entered = c;
    const bool digit = c.isDigit() && c.unicode() < 128;
    switch (m_kind) {
    case Latitude:
    case Longitude: {
        const QChar up = c.toUpper();
        const bool hemisphere = m_kind == Latitude ? (up == QLatin1Char('N') || up == QLatin1Char('S'))
                                                   : (up == QLatin1Char('E') || up == QLatin1Char('W'));
        keep = digit || c == QLatin1Char('.') || hemisphere;
        if (hemisphere)
            entered = up;
        break;
    }
    case Number:
        keep = digit || c == QLatin1Char('.');
        break;
    case Refuse:
        return true;
    case Drop:
        return m_dropped.contains(c);
    }
    if (!keep) {
        if (m_beep)
            Beep();
        return true;
    }
    if (entered != c) {
        if (auto* line = qobject_cast<QLineEdit*>(m_box))
            line->insert(QString(entered));
        return true;
    }
    return false;
}

} // namespace corvane
