#include "platform/gui/text_boxes.h"

#include <QMimeData>

namespace corvane {

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab and Shift+Tab move on to the next control, as from every other box: passing through
    // never types a tab into the text a window saves or converts.
    setTabChangesFocus(true);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    // Nothing on the clipboard: nothing to insert, and the box stays as it is.
    if (source == nullptr || source->formats().isEmpty())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace corvane
