#pragma once
// The AIS windows open in the middle of the screen's free area.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace corvane::ais {

inline void centreOnScreen(QWidget* w)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        w->move(s.x() + (s.width() - w->width()) / 2, s.y() + (s.height() - w->height()) / 2);
    }
}

} // namespace corvane::ais
