/*
 * Runs a clipboard write only when there is something to copy; the text overload judges its text
 * and hands the writing to the general one as a callback.
 */
#include "foundation/windows/clipboard_copy.h"

#include "foundation/messages.h"

#include <QWidget>

namespace corvane {

void sayNothingToCopy(QWidget* parent)
{
    ShowMessage(QStringLiteral("Nothing to copy"), ApplicationTitle(), MessageIcon::Information, parent);
}

bool copyToClipboard(QWidget* parent, bool anything, const std::function<void()>& write, WhenNothing nothing)
{
    if (!anything) {
        if (nothing == WhenNothing::Say)
            sayNothingToCopy(parent);
        return false;
    }
    if (write)
        write();
    return true;
}

bool copyToClipboard(QWidget* parent, const QString& text, const ClipboardWriter& write, WhenNothing nothing)
{
    // Trimming serves the test alone; the text is written with its blanks and line ends.
    return copyToClipboard(
        parent, !text.trimmed().isEmpty(),
        [&] {
            if (write)
                write(text);
            else
                putTextOnClipboard(text);
        },
        nothing);
}

} // namespace corvane
