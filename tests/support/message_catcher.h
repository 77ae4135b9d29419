#pragma once
// Collects the messages a test's windows show instead of opening boxes, and counts their beeps,
// for the life of the object.

#include "foundation/messages.h"

#include <QString>
#include <QStringList>

namespace corvane::test {

class MessageCatcher {
public:
    MessageCatcher()
    {
        m_old = setMessageHandler([this](const QString& text, const QString& title) {
            texts << text;
            titles << title;
        });
        m_oldBeep = setBeepHandler([this] { ++beeps; });
    }
    ~MessageCatcher()
    {
        setMessageHandler(m_old);
        setBeepHandler(m_oldBeep);
    }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    QStringList texts;
    QStringList titles;
    int beeps = 0;

private:
    MessageHandler m_old;
    BeepHandler m_oldBeep;
};

} // namespace corvane::test
