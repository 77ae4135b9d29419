#pragma once
// What a person sees of a window: every visible control inside the control that holds it, and
// the text of every label, button, check box, group title and column header whole in the room
// its control gives it. Written for the gallery of every window, usable by a window's own test.

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

namespace corvane::test {

// The window's class name without its namespace ("FrmWind").
QString windowClassName(const QWidget* window);

// One line per control that lies outside its parent or cuts its text, naming the control,
// its text and the room it has; empty when the window shows everything whole.
QStringList clippedControls(QWidget* window);

// Everything a person would find cut or covered in the window as it stands now: what
// clippedControls finds, and besides
//  - a text box, spin box or combo box too narrow for its current text, for the longest value
//    of its kind (a position box for "51.06.90N" / "001.20.70E", a time box for "23:59", a spin
//    box for its range, a combo box for its longest item, a box with a short fixed length for
//    that many digits),
//    and an empty box a person types into for a few digits at least,
//  - a list, tree or table whose rows need horizontal scrolling or cut a cell's text,
//  - a list whose lines pad a field with blanks to line up what follows (": ") in a font that
//    does not line it up (not fixed-pitch),
//  - a toolbar that hides buttons behind its extension arrow,
//  - two visible controls of one parent lying over each other,
//  - text the window paints itself (graphs, readouts, panels) outside its control or its clip,
//    or over other painted text.
// One line per fault, naming the control and the text; empty when the window is whole.
QStringList galleryFaults(QWidget* window);

// The texts a control paints itself (a graph's labels, a readout), each with its letters'
// outline in the control's pixels, in the order it paints them.
struct PaintedWords {
    QString text;
    QRectF ink;
};
QList<PaintedWords> paintedTexts(QWidget* control);

// Where a list's lines are cells between tabs, one line per column whose cells do not start at
// one place in every line shown, and one per cell whose text ends less than a space before the
// next cell begins (read from where the list paints them); empty when they line up apart.
QStringList tabColumnFaults(QAbstractItemView* view);

// The button Return presses in the window as it stands (platform's returnButton), as a person
// reads it: its text without "&" ("O.K.", "Calculate"), or "none".
QString returnKeyButton(const QWidget* window);

// A fault when Return presses a button that is no main action: the window's cancel button, or a
// button that cancels, exits, searches, tests, prints, opens a file dialog or picks a colour
// (read from its text). Empty when Return presses the main action or nothing.
QString returnKeyFault(const QWidget* window);

// A fault when the window, as it opens, has the keyboard focus on a push button other than its
// main action (a side button first in the tab order would take Return); empty otherwise.
QString openingFocusFault(const QWidget* window);

// The smallest size a person can drag the window to: its minimum size, or where it sets none,
// the least its layout takes.
QSize smallestWindowSize(const QWidget* window);

// Where the window's frame runs past the free area of the screen it shows on (the screen less
// its taskbars): "frame 633,369 600x510 runs past the screen's free area 0,0 1366x768"; empty
// when the whole window lies on the screen.
QString outsideScreen(const QWidget* window);
// The same for the smallest screen the windows are made for (`least`, a 1366x768 laptop's): on a
// screen whose free area is that large or larger, as above; on a smaller one (the offscreen
// platform's own 800x800) the window is measured against a free area of `least` by its size (one
// filling the smaller screen's free area one way would fill the least's): "frame 1350x640 is
// wider than a 1366x768 screen's free area"; empty when it would lie whole on one.
QString outsideScreen(const QWidget* window, const QSize& least);

// Saves the window's picture as <folder>/<name>.png when the environment names a gallery
// folder (CORVANE_GALLERY_DIR); returns the path written, or empty.
QString saveGalleryPicture(QWidget* window, const QString& name);

} // namespace corvane::test
