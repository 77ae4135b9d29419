#include "platform/gui/figure_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace corvane {

FigureLabel::FigureLabel(const QString& roomSample, QWidget* parent)
    : QLabel(parent), m_roomSample(roomSample)
{
    setTextFormat(Qt::PlainText);
}

QSize FigureLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int around = 2 * margin();
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(m_roomSample) + m.left() + m.right() + around,
                 fm.height() + m.top() + m.bottom() + around);
}

QSize FigureLabel::minimumSizeHint() const
{
    // The room of the figures it is made for: never squeezed below it, never widened by a text.
    return sizeHint();
}

void FigureLabel::fitted(QFont& font, QString& text) const
{
    font = this->font();
    text = this->text();
    const int room = std::max(0, contentsRect().width() - 2 * margin());
    if (text.isEmpty() || QFontMetrics(font).horizontalAdvance(text) <= room)
        return;
    // Smaller in steps of half a point while it does not fit, down to the least size.
    const qreal full = font.pointSizeF() > 0 ? font.pointSizeF() : kLeastPointSize;
    for (qreal size = full - 0.5; size >= kLeastPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            return;
    }
    font.setPointSizeF(std::min(full, kLeastPointSize));
    text = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
}

QString FigureLabel::shownText() const
{
    QFont font;
    QString text;
    fitted(font, text);
    return text;
}

qreal FigureLabel::shownPointSize() const
{
    QFont font;
    QString text;
    fitted(font, text);
    return font.pointSizeF();
}

void FigureLabel::paintEvent(QPaintEvent*)
{
    QFont font;
    QString text;
    fitted(font, text);
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(font);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text, foregroundRole());
    const QString tip = text == this->text() && font.pointSizeF() == this->font().pointSizeF() ? QString() : this->text();
    if (toolTip() != tip)
        setToolTip(tip);
}

bool FigureLabel::event(QEvent* event)
{
    // The whole text is the tooltip whenever it is drawn smaller or cut.
    if (event->type() == QEvent::ToolTip)
        setToolTip(shownText() == text() && shownPointSize() == font().pointSizeF() ? QString() : text());
    return QLabel::event(event);
}

} // namespace corvane
