#pragma once
// The system clipboard: emptied, then given a text, a picture or an image. Only a copy that has
// something to copy calls these; the Copy commands reach them through copyToClipboard, a layer
// above beside the message boxes, which says when there is nothing.

#include <QString>

class QImage;
class QPixmap;

namespace corvane {

void putTextOnClipboard(const QString& text);
void putPixmapOnClipboard(const QPixmap& picture);
void putImageOnClipboard(const QImage& image);

} // namespace corvane
