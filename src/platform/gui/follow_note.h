#pragma once
// What a window says when a file it shows changed under it and it could not simply show the
// file anew: its chosen item gone from the file, or a list holding the person's unsaved changes
// that is kept rather than replaced. One line under the list, in the window, not a box that
// stops the person: the change came from outside what they are doing.

#include <QString>

class QLabel;
class QWidget;

namespace corvane {

// A label for the window's layout, hidden until there is something to say (objectName
// "followNote").
QLabel* makeFollowNote(QWidget* parent);
// Shows `text` in the note; an empty text hides it.
void sayFollowNote(QLabel* note, const QString& text);

// "<item> is no longer in <file>: nothing is chosen." (`item` the chosen line's name.)
QString chosenItemGoneText(const QString& item, const QString& file);
// "<file> is no longer there." (a file the window showed, deleted or moved away meanwhile).
QString fileGoneText(const QString& file);
// "<file> was changed by another program or window; your changes to this list are kept (not
// saved). Save them, or choose the file again to see it as it stands."
QString fileChangedUnderChangesText(const QString& file);

} // namespace corvane
