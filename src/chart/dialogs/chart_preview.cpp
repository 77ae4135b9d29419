/*
 * Holds the loaded picture at full size with its path, and derives the pixmap shown from it after
 * each load or resize.
 */
#include "chart/dialogs/chart_preview.h"

#include <QPixmap>
#include <QResizeEvent>

namespace corvane {

ChartPreview::ChartPreview(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // An explicit minimum overrides the label's own hint, which follows the pixmap, so the preview
    // can shrink again.
    setMinimumSize(160, 160);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
}

bool ChartPreview::showPicture(const QString& path)
{
    QImage img(path);
    if (img.isNull()) {
        clearPicture();
        return false;
    }
    m_image = img;
    m_path = path;
    refit();
    return true;
}

void ChartPreview::clearPicture()
{
    m_image = QImage();
    m_path.clear();
    clear();
}

void ChartPreview::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    refit();
}

void ChartPreview::refit()
{
    if (m_image.isNull())
        return;
    // Scaling starts from the full-size image, so repeated resizing loses no detail: 800x400 in
    // 200x200 gives 200x100.
    setPixmap(QPixmap::fromImage(m_image.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace corvane
