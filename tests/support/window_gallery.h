#pragma once
// What a person sees of a window: every visible control inside the control that holds it, and
// the text of every label, button, check box, group title and column header whole in the room
// its control gives it. Written for the gallery of every window, usable by a window's own test.

#include <QString>
#include <QStringList>

class QWidget;

namespace corvane::test {

// The window's class name without its namespace ("FrmWind").
QString windowClassName(const QWidget* window);

// One line per control that lies outside its parent or cuts its text, naming the control,
// its text and the room it has; empty when the window shows everything whole.
QStringList clippedControls(QWidget* window);

// Saves the window's picture as <folder>/<name>.png when the environment names a gallery
// folder (CORVANE_GALLERY_DIR); returns the path written, or empty.
QString saveGalleryPicture(QWidget* window, const QString& name);

} // namespace corvane::test
