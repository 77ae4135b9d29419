/*
 * Steps a control by keyboard through an event filter installed on it: a key is turned into a
 * target step, held within the range, then handed to the caller's choose function. The filter is
 * the control's child, so it lives as long as the control.
 */
#include "platform/gui/stepped_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace corvane {

namespace {

class StepKeys : public QObject {
public:
    StepKeys(QWidget* control, KeySteps steps) : QObject(control), m_steps(std::move(steps)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys on the number pad carry KeypadModifier and still step; with Shift, Ctrl or
        // Alt the key is left to the control.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QObject::eventFilter(watched, event);
        // Asked anew at each key, since the range may change; never below first, which std::clamp
        // needs.
        const int last = std::max(m_steps.first, m_steps.last ? m_steps.last() : m_steps.first);
        const int now = m_steps.current ? m_steps.current() : m_steps.first;
        int to = now;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: to = now - 1; break;
        case Qt::Key_Down:
        case Qt::Key_Right: to = now + 1; break;
        case Qt::Key_PageUp: to = now - m_steps.page; break;
        case Qt::Key_PageDown: to = now + m_steps.page; break;
        case Qt::Key_Home: to = m_steps.first; break;
        case Qt::Key_End: to = last; break;
        default: return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // The key is the control's, not a shortcut's of the window.
            event->accept();
            return true;
        }
        // With last 30, Page Down by 7 from 28 gives 35, held to 30. At an end nothing is chosen,
        // yet the key is still consumed.
        to = std::clamp(to, m_steps.first, last);
        if (to != now && m_steps.choose)
            m_steps.choose(to);
        return true;
    }

private:
    KeySteps m_steps;
};

} // namespace

void stepByKeys(QWidget* control, KeySteps steps)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new StepKeys(control, std::move(steps)));
}

} // namespace corvane
