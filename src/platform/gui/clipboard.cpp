/*
 * Puts a text, picture or image on the system clipboard through Qt's application-wide QClipboard,
 * so the QGuiApplication must exist before a call. Each function clears the clipboard, then sets
 * its one content.
 */
#include "platform/gui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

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

} // namespace corvane
