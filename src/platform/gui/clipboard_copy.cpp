/*
 * Fills the clipboard, and lets a copy go ahead only when there is something to copy. The text
 * form of copyToClipboard passes its test and a writing lambda to the general form, which writes
 * and returns true, or returns false after a message if one was asked for.
 */
#include "platform/gui/clipboard_copy.h"

#include "foundation/messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace corvane {

void putTextOnClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void putPixmapOnClipboard(const QPixmap& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setPixmap(picture);
}

void putImageOnClipboard(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}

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
    // Text of blanks alone counts as nothing, yet text that passes is written untrimmed. Capturing
    // by reference holds because the general form calls the lambda before it returns.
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
