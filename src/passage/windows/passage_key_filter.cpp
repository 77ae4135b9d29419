/*
 * Judges characters typed into a text box before the box sees them: the filter installs itself on
 * the box, then passes a key press on (false) or swallows it (true) by the kind chosen at
 * construction.
 */
#include "passage/windows/passage_key_filter.h"

#include "foundation/messages.h"
#include "platform/gui/typed_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace corvane {

// The box is the parent, so the filter is deleted with it.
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
    // Only typed characters are judged: Tab, Return, Esc, Backspace, Delete, the arrows and
    // the shortcuts (copy, paste) act as in any box.
    const std::optional<QChar> typed = typedCharacter(event);
    if (!typed)
        return false;
    const QChar c = *typed;
    bool keep = false;
    QChar entered = c;
    // isDigit also accepts other scripts' digits; the limit leaves 0 to 9.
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
    case Refuse:
        return true;
    case Drop:
        // Swallowed without a beep; characters outside m_dropped reach the box.
        return m_dropped.contains(c);
    }
    if (!keep) {
        if (m_beep)
            Beep();
        return true;
    }
    // A typed n enters a latitude box as N, replacing any selection; returning true keeps the
    // original n from following it.
    if (entered != c) {
        if (auto* line = qobject_cast<QLineEdit*>(m_box))
            line->insert(QString(entered));
        return true;
    }
    return false;
}

} // namespace corvane
