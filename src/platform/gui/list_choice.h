#pragma once
// How a line of a list is chosen: the one rule every list of the program follows.
//
// A line is chosen when it becomes the list's current line by the person's hand: a mouse
// click, the arrow keys, Home, End, Page Up, Page Down, or typing a line's first letters.
// The line's handler then runs once for that change, so the highlighted line is always the
// one the next command works on. A click on the line that is already current runs it again,
// as a click always did; a click that moves to another line runs it once, not twice.
// A line made current by the mouse runs its handler when the button comes up (where a click
// acts), a line made current by a key at once.
//
// A line made current by the program (filling or refilling the list, setCurrentRow) runs
// the handler only where the list asks for it (LineChosenByCode::Runs): a list refilled by
// the window must not load or delete anything by itself. Row -1 (an empty list, clear())
// never runs it. The line a list marks as current when it takes the keyboard focus is no
// choice either.

#include <QObject>

#include <functional>

class QAbstractItemView;
class QListWidget;
class QListWidgetItem;

namespace corvane {

enum class LineChosenByCode {
    Ignored, // a line made current by the program chooses nothing
    Runs,    // a line made current by the program is chosen too (the window's own choices)
};

// Runs `chosen(row)` each time a line of `list` is chosen as above. `context` bounds the
// connection's life (usually the window; the handler may use it). A double-click keeps its
// own signal: this does not touch it.
void onLineChosen(QAbstractItemView* list, QObject* context, std::function<void(int row)> chosen,
                  LineChosenByCode byCode = LineChosenByCode::Ignored);

// The same for a list of items, handing over the chosen item (never null).
void onItemChosen(QListWidget* list, QObject* context, std::function<void(QListWidgetItem* item)> chosen,
                  LineChosenByCode byCode = LineChosenByCode::Ignored);

} // namespace corvane
