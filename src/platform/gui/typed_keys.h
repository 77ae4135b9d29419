#pragma once
// What a box's key filter may judge: the one rule for every box a person types into.
//
// A key filter refuses typed characters only. A key that types nothing a box would hold keeps
// its meaning whatever the box takes: Tab and Shift+Tab move the focus on and back, Return and
// Enter and Esc reach the window (then the rule of window_keys.h holds), Backspace, Delete, the
// arrows, Home, End and the other control keys edit and move as in any box, and a shortcut
// (Ctrl with a key: copy, paste, select all, undo) does what it does. Only a printable
// character is the filter's to take, change or drop.
//
// A box that takes a decimal number has one rule, DecimalBoxFilter
// (foundation/windows/decimal_keys.h): "." and "," pass in every locale, and what the box holds is
// read by numtext::typedNumber, which refuses "7,5" by the box's name where "," is no decimal
// separator.

#include <QString>
#include <optional>

class QEvent;
class QKeyEvent;

namespace corvane {

// The printable character `key` types, for a filter to judge; none for every other key.
std::optional<QChar> typedCharacter(const QKeyEvent* key);
// The same for any event: none unless it is a key press.
std::optional<QChar> typedCharacter(const QEvent* event);

} // namespace corvane
