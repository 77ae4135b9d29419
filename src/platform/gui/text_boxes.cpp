#include "platform/gui/text_boxes.h"

#include <QMimeData>

namespace corvane {

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    // Nothing on the clipboard: nothing to insert, and the box stays as it is.
    if (source == nullptr || source->formats().isEmpty())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace corvane
