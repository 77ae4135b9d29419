// What a key filter may judge: only a printable character typed into a box. Every key that types
// nothing a box holds (moves, Tab, Return, Esc, Backspace, Delete, shortcuts) is the window's.
#include "platform/gui/typed_keys.h"

#include <QKeyEvent>
#include <QLocale>
#include <optional>

#include <gtest/gtest.h>

using namespace corvane;

// Having text does not make a key a typed character: Tab, Return, Esc, Backspace and Delete carry
// a control character, while Left and F1 carry no text.
TEST(TypedKeys, OnlyAPrintableCharacterIsAFiltersToJudge)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::optional<QChar> typed;
    };
    // The modifiers count as well as the text. Ctrl with A is refused although its text is the
    // printable "a", while Ctrl and Alt with "@" is accepted, because Windows reports AltGr as
    // those two together. Refusing every key held with Ctrl would keep such characters out of the
    // box.
    const Case cases[] = {
        {"a digit", Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), QChar('5')},
        {"a letter", Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"), QChar('q')},
        {"a blank", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), QChar(' ')},
        {"a comma", Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","), QChar(',')},
        {"AltGr with Q (@ on a German keyboard)", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"), QChar('@')},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), std::nullopt},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"), std::nullopt},
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), std::nullopt},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), std::nullopt},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), std::nullopt},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), std::nullopt},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), std::nullopt},
        {"Left", Qt::Key_Left, Qt::NoModifier, QString(), std::nullopt},
        {"F1", Qt::Key_F1, Qt::NoModifier, QString(), std::nullopt},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), std::nullopt},
        {"Ctrl+A given as a letter", Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(typedCharacter(&press), c.typed);
        // The release has the same key, modifiers and text as the press, so only the event type
        // tells them apart; without that check one keystroke would be judged twice. It is passed
        // as a plain QEvent, the type an event filter receives.
        const QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, c.text);
        EXPECT_EQ(typedCharacter(static_cast<const QEvent*>(&release)), std::nullopt);
    }
}
