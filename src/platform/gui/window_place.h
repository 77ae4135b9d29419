#pragma once
// Where a window opens on the screen, and that it lies whole on it.
//
// Every window that chooses its own place goes through placeWindow: the window is laid out as
// it will show (its style, its layouts, the size they ask for), made no larger than the free
// area of its screen (the screen less its taskbars), and put where it asks, its frame moved
// in as far as needed to lie whole on that area. It is placed again the first time it shows
// (what was filled in after the call is laid out too), and whenever it grows while it shows
// (a part shown, a list filled) it is moved back on the screen as far as needed.

#include <QRect>

class QScreen;
class QWidget;

namespace corvane {

struct WindowPlacement {
    enum class Kind {
        Centred,      // in the middle of the free area
        CentredAtTop, // across the middle, at the top edge of the free area
        CentredOver,  // in the middle of `over` (another window's frame)
        OverOwner,    // in the middle of the window that owns it (of the free area without one)
        Covering,     // on `over` (another window's inside), at its size where it fits
        Filling,      // the whole free area
    };
    Kind kind = Kind::Centred;
    QRect over;

    static WindowPlacement centred() { return {Kind::Centred, {}}; }
    static WindowPlacement centredAtTop() { return {Kind::CentredAtTop, {}}; }
    static WindowPlacement centredOver(const QRect& frame) { return {Kind::CentredOver, frame}; }
    static WindowPlacement overOwner() { return {Kind::OverOwner, {}}; }
    static WindowPlacement covering(const QRect& inside) { return {Kind::Covering, inside}; }
    static WindowPlacement filling() { return {Kind::Filling, {}}; }
};

// Lays `window` out, caps it at its screen's free area and places it as `placement` says,
// whole on the screen; and keeps it so (see above).
void placeWindow(QWidget* window, const WindowPlacement& placement = WindowPlacement::centred());

// Puts the placing in force for the whole program, once: every dialog of the program that chose
// no place of its own (no placeWindow, no move) is placed as it first shows, centred on the free
// area of its screen, at the size its own layout gave it. Left to Qt, such a dialog is centred over its
// owner and raised by a frame Qt guesses (40 pixels where the window system has drawn no frame
// yet), so over a main window not yet maximised it opens a hundred pixels above the middle of
// the screen. Qt's own dialogs (message boxes, file, colour, font, print dialogs) are left to Qt.
void installWindowPlacing();

// A window about to show a message (or ask) while it opens, before it shows: laid out and placed
// now as it will show, so the message, centred on its window, stands over it and not where a
// window not yet laid out happens to be (the screen's corner, at Qt's first size). A window
// that chose its place is placed as placeWindow put it; a dialog that chose none is centred on
// the free area at the size its layout gives it, and placed again as it first shows (what was
// filled in after the message is laid out too). A window already showing is left as it is.
void placeBeforeMessage(QWidget* window);

// The screen a window opens on: its owner's, else its own, else the primary screen.
QScreen* screenOfWindow(const QWidget* window);

// The free area of that screen, less the frame the window system draws around `window`: the
// largest rectangle the window's inside may take.
QRect freeAreaFor(const QWidget* window);

} // namespace corvane
