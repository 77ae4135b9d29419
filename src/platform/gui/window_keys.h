#pragma once
// What Return and Esc do in a window: the one rule every window of the program follows.
//
// A window names its main action (OK, Delete, Locate, Save, Accept, Calculate, Export) and,
// where it has one, its cancel button, once where it is built (setWindowKeys), and a button
// that stops what runs in it where it has one (setStopAction). Then:
//  - Return or Enter that no control of the window takes for itself (from a line edit, a spin
//    box, a combo box, a list, a check box) presses the main action when it is shown and
//    enabled; a window without one does nothing with it. A push button (or a toolbar's button)
//    a person moved the focus to (Tab, a click) takes Return itself, as a button does on Windows.
//  - A control that gives Return a meaning of its own keeps it: a multi-line text box starts a
//    new line, a list that adds its line on Return adds it (its own key handler accepts the key).
//  - While a stop button shows (a test running), Return and Esc both press it: the window
//    stays open, with what the test showed.
//  - Esc cancels: a dialog rejects (what its Cancel runs, past its close guard), a plain window
//    presses its cancel button or, naming none, closes as its close box closes it; so a window
//    holding unsaved work still asks. The program's menu windows (QMainWindow) are not closed
//    by Esc.
//  - Alt pressed and let go alone, or F10, opens the window's menu bar at its first menu, as on
//    Windows; the arrow keys, the items' access keys
//    and Return go on from there, Esc closes it. The menu windows keep their own keys here too
//    (F10 brightens the chart).
//  - Alt and a menu's letter open that menu from whatever control has the focus, a box
//    included, and type nothing into it: the letter a title marks with "&", or for a title
//    that marks none ("File") its first letter. Alt with a letter no menu has types nothing
//    into a box of a window with a menu bar.
//  - No button becomes the default by having the focus: every push button loses autoDefault,
//    and the main action shows as the default button.
//  - A window opens with the focus on its first entry box or list in tab order (one without
//    any: on its main action; one without either: on the window itself), never on a side
//    button that happens to come first.
//  - A window that is not modal takes the keyboard as it shows, as a modal one does: the
//    window it was opened from does not go on taking the keys meant for it. A command that
//    brings such a window to the front (opened anew, or already open behind another) does so
//    through showWithKeyboard, which raises it and hands it the keyboard again.
//  - As a modal window (a message box, a question, a file dialog) closes, the window it came
//    over has the keyboard back with the focus on the control that had it, so Return and Esc
//    work there at once, without a click. A window that asks for its file as it opens (Load
//    Route) is the window its file window came over even before the desktop made it active, so
//    it has the keyboard once the file is chosen, the focus on its list.
// A window that names nothing keeps the button it marked as the default (a message box: its
// default button; Esc: its escape button). Qt's own dialogs (file, colour, print) keep theirs.
// installWindowKeys() puts the rule in place for the whole program, once, before the first
// window shows.

#include <functional>

class QAbstractButton;
class QWidget;

namespace corvane {

// Installs the rule on the application (once; later calls do nothing).
void installWindowKeys();

// Names `window`'s main action and its cancel button; either may be null (none).
void setWindowKeys(QWidget* window, QAbstractButton* mainAction, QAbstractButton* cancel = nullptr);

// A part of a window with an action of its own (a frame that changes one leg beside a window
// that calculates the route): Return from a control inside `area` presses `action` instead of
// the window's main action.
void setAreaAction(QWidget* area, QAbstractButton* action);

// A button that stops what the window has running (a port test): while it is shown and
// enabled, Return and Esc both press it, ahead of the window's main action and its close, and
// it shows as the default button; once it hides again the window's keys are as they were. A
// push button that holds the focus still takes Return itself.
void setStopAction(QWidget* window, QAbstractButton* stop);

// A button that gives its place to another as it is pressed (Test Port and Stop Test): shows
// `replacement`, hides `pressed`, and where `pressed` held the focus hands it to `replacement`,
// so the next Space or Return works the button now standing there, never a control further on
// in the window (a check box that the next Space would untick).
void swapButton(QAbstractButton* pressed, QAbstractButton* replacement);

// The window's main action as named (or marked as its default button), and its cancel button;
// null when it has none. Neither looks at whether the button is enabled now.
QAbstractButton* mainActionButton(const QWidget* window);
QAbstractButton* cancelButton(const QWidget* window);

// The button Return presses in `window` as it stands now, from its focused control: the
// focused push button, else the action of the area holding the focus or the window's main
// action, while shown and enabled; null when none. (A control that takes Return for itself,
// a multi-line text box or a list that adds its line, keeps it all the same.)
QAbstractButton* returnButton(const QWidget* window);

// The keyboard handed back after a modal window: `rememberKeyboard` notes the window `modal`
// comes over and the control focused there, `giveKeyboardBack` gives that window the keyboard
// again with the focus on that control. Every modal window of the program does both by itself
// as it shows and hides; a modal window the desktop shows in its stead (a file window of the
// desktop's own, which never shows or hides as a window of the program) is handed to these by
// its caller, before it runs and after it closed. Calling both for a window that did it
// itself changes nothing.
void rememberKeyboard(QWidget* modal);
void giveKeyboardBack(QWidget* modal);

// Shows `window` and raises it, with the keyboard: the one way a command brings a window that
// is not modal to the front. Opening now, it takes the keyboard as it shows (the rule above);
// open already behind another window, it is handed the keyboard here.
void showWithKeyboard(QWidget* window);

// Every hand-over of the keyboard to a window of the program (a window that is not modal as it
// shows, showWithKeyboard, the window a modal one came over as it closes) goes through this one
// call, which asks the desktop to make the window active. A test puts its own in place to see
// each request, and passes it on to the one it replaced: the offscreen desktop makes every
// window active as it shows whether it was asked or not, so only the request tells. Returns
// the one in place before; an empty one puts the desktop's back.
using KeyboardHandOver = std::function<void(QWidget* window)>;
KeyboardHandOver setKeyboardHandOver(KeyboardHandOver handOver);

} // namespace corvane
