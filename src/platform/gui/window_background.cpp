/*
 * Puts the brush in the window's own palette and turns on auto-fill, without which a child widget
 * stays unfilled.
 */
#include "platform/gui/window_background.h"

#include <QPalette>
#include <QWidget>

namespace corvane {

void SetWindowBackgroundBrush(QWidget* window, const QBrush& brush, int32_t mode)
{
    if (!window || mode != 1)
        return;
    QPalette p = window->palette();
    p.setBrush(QPalette::Window, brush);
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

} // namespace corvane
