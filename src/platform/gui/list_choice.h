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
// A key that lands on the line already current chooses it too: Up, Down, Home, End, Page Up,
// Page Down, Space, or a typed character the line starts with, on the line the list made
// current when it took the keyboard focus, on the only line of a list, or on a line the
// program made current. It does so once: the same key again on the line it has chosen (a
// second Home on the top line, Up at the top) runs nothing more, as the line is already the
// one the next command works on; a click on it still runs it again. Once the focus has left
// the list for another part of the window (Tab, a click; not a menu or another window), the
// other boxes may have changed what the line stands for: the next key that lands on it chooses
// it again. A key that does not land on a line (Tab, Return, a character no line starts with)
// chooses nothing.
//
// A line made current by the program (filling or refilling the list, setCurrentRow) runs
// the handler only where the list asks for it (LineChosenByCode::Runs): a list refilled by
// the window must not load or delete anything by itself. Row -1 (an empty list, clear())
// never runs it. Taking the keyboard focus by itself chooses nothing either, in every list
// (one whose program-made lines run it included): the line the list makes current as the focus
// comes (its first, where none was current) is current without being chosen or highlighted,
// and only the key that follows on it chooses it.
//
// Space works on the line it is on and on no other: it selects that line (toggles it in a
// list whose lines are selected one by one) and is never taken as typed text that searches
// for a line starting with a blank.

#include <QObject>

#include <functional>

class QAbstractItemView;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QString;

namespace corvane {

// Up, Down, Home, End, Page Up and Page Down: the keys that move a list from line to line.
bool isListMoveKey(int key);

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

// Makes line `row` the list's current line as the program's (see LineChosenByCode): the one
// line highlighted and scrolled into view, where the focus frame stands while the list has the
// keyboard focus, so the arrows move from it and Space works on it. A window opens its list of
// files on the file it shows as its current one with this. Row -1 leaves no line current or
// highlighted (the list then makes its first line current when it takes the focus).
void markCurrentLine(QAbstractItemView* list, int row);

// The same for the line of `list` that reads `text` exactly, or none when no line does (row -1).
// Returns the row marked.
int markCurrentLine(QListWidget* list, const QString& text);

// Makes `list` one whose lines are selected one by one (results, histories, details to copy
// or print a part of): a click or Space toggles the line it is on and only that line.
void selectLinesOneByOne(QAbstractItemView* list);

// How an entry of a drop-down box is chosen: by the person, from its open list (a click on an
// entry, Return on it), or with the list closed by the keys that step to another entry (Up,
// Down, Page Up, Page Down) or the mouse wheel. `chosen(index)` then runs once for that entry.
//
// In a box one may type into, that is all. Qt takes such a box's text for the entry that reads
// the same whenever the box loses the keyboard focus (Tab, a click elsewhere, its own list
// opening) or Return is pressed in it, and reports that entry as chosen: a box filled with a
// text while another entry was current would choose by itself the first time the person passed
// through it. Here the typed text, leaving the box, and opening and closing its list choose
// nothing; what was typed is the caller's to read when it acts (OK). In a box one cannot type
// into, every entry Qt reports as chosen is the person's choice.
// A window connects `activated` or `currentIndexChanged` of a box for this itself nowhere.
void onEntryChosen(QComboBox* box, QObject* context, std::function<void(int index)> chosen);

} // namespace corvane
