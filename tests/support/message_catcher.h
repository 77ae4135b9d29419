#pragma once
// Collects the messages a test's windows show instead of opening boxes, and counts their beeps,
// for the life of the object.

#include "foundation/messages.h"
#include "foundation/windows/message_box.h"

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

// The program's own message boxes for the life of the object, in place of the test's hooks:
// messages and questions show as a person sees them, to be read and answered in their box.
struct RealMessageBoxes {
    MessageHandler oldHook;
    QuestionHandler oldQuestion;
    MessagePresenter oldPresenter;
    BeepHandler oldBeep;
    RealMessageBoxes()
    {
        oldHook = setMessageHandler({});
        oldQuestion = setQuestionHandler({});
        oldPresenter = setMessagePresenter({});
        oldBeep = setBeepHandler({});
        installMessageBoxHandlers();
    }
    ~RealMessageBoxes()
    {
        setMessagePresenter(oldPresenter);
        setBeepHandler(oldBeep);
        setQuestionHandler(oldQuestion);
        setMessageHandler(oldHook);
    }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;
};

} // namespace corvane::test
