/*
 * Keeps a widget's drawing in an image and lays the cross-hair over it at paint time. New content
 * or a resize only marks the image stale; renderKept draws it again at the next paint or when
 * keptImage asks for it. Moving the cross-hair just schedules a paint, which copies the image and
 * adds two lines. Mouse positions go through the pixel-to-unit mapping before they are emitted,
 * and the cross-hair's ends come back through the opposite one.
 */
#include "polars/windows/polar_picture.h"

#include "polars/windows/polar_drawing.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvane {

PolarPicture::PolarPicture(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
    // Qt no longer erases the widget first, so the kept image has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Units equal pixels until setMapping is called; an empty std::function would throw when
    // toUnits or toPixels calls it.
    m_toUnits = [](const QRectF&, QPointF p) { return p; };
    m_toPixels = m_toUnits;
}

void PolarPicture::setMapping(Mapping toUnits, Mapping toPixels)
{
    m_toUnits = std::move(toUnits);
    m_toPixels = std::move(toPixels);
    update();
}

void PolarPicture::setContent(Content content)
{
    m_content = std::move(content);
    m_keptValid = false;
    m_cross.reset();
    update();
}

void PolarPicture::setCrossHairSpan(double xFrom, double xTo, double yFrom, double yTo)
{
    m_xFrom = xFrom;
    m_xTo = xTo;
    m_yFrom = yFrom;
    m_yTo = yTo;
}

void PolarPicture::showCrossHair(QPointF unit)
{
    m_cross = unit;
    update();
}

void PolarPicture::clearOverlay()
{
    m_cross.reset();
    update();
}

QPointF PolarPicture::toUnits(QPointF pixel) const
{
    return m_toUnits(QRectF(rect()), pixel);
}

QPointF PolarPicture::toPixels(QPointF unit) const
{
    return m_toPixels(QRectF(rect()), unit);
}

void PolarPicture::renderKept() const
{
    if (m_keptValid && m_kept.size() == size())
        return;
    // At least one pixel each way, because QPainter cannot paint on a null image.
    m_kept = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_kept.fill(PolarPictureBackground());
    if (m_content) {
        QPainter painter(&m_kept);
        painter.setFont(font());
        m_content(painter, QRectF(rect()));
        ++m_draws;
    }
    m_keptValid = true;
}

QImage PolarPicture::keptImage() const
{
    renderKept();
    return m_kept;
}

void PolarPicture::paintEvent(QPaintEvent*)
{
    renderKept();
    QPainter painter(this);
    painter.drawImage(0, 0, m_kept);
    if (m_cross) {
        QPen pen(palette().color(QPalette::WindowText));
        // Width 0 is Qt's cosmetic pen, one pixel wide under whatever scaling.
        pen.setWidth(0);
        painter.setPen(pen);
        painter.drawLine(toPixels({m_xFrom, m_cross->y()}), toPixels({m_xTo, m_cross->y()}));
        painter.drawLine(toPixels({m_cross->x(), m_yFrom}), toPixels({m_cross->x(), m_yTo}));
    }
}

void PolarPicture::resizeEvent(QResizeEvent* event)
{
    m_keptValid = false;
    QWidget::resizeEvent(event);
}

void PolarPicture::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(toUnits(event->position()), event->buttons());
}

void PolarPicture::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(toUnits(event->position()), event->button());
}

} // namespace corvane
