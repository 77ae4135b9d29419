/*
 * Draws lines and text on the caller's QPainter and converts colours and screen measures.
 * SelectPen hands back the pen it replaced for a later RestorePen; DrawLine uses the current pen
 * and DrawOverlayText the current font, so selections come first.
 */
#include "platform/gui/drawing.h"

#include "platform/number_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace corvane {

QColor colourFromRGB(int32_t rgb)
{
    // Red sits in the lowest byte: 33023 (255 + 256 * 128) gives red 255, green 128, blue 0.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

int32_t rgbFromColour(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

QPen SelectPen(QPainter& dc, int16_t width, int32_t colour)
{
    QPen pen(colourFromRGB(colour));
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(width > 0 ? width : 0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QPen replaced = dc.pen();
    dc.setPen(pen);
    return replaced;
}

void RestorePen(QPainter& dc, const QPen& kept) { dc.setPen(kept); }

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QPainter& dc) { dc.drawLine(x1, y1, x2, y2); }

// Returns the font just selected, not the one replaced, so a caller that wants the old font back
// keeps it first.
QFont SelectBoldFont(QPainter& dc, const QString& face, int16_t height)
{
    QFont f(face);
    f.setBold(true);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    if (height != 0)
        f.setPixelSize(height > 0 ? height : -height);
    dc.setFont(f);
    return f;
}

void DrawOverlayText(const QString& text, int16_t x, int16_t y, QPainter& dc, int32_t textColour,
                     int32_t backColour, int16_t opaque)
{
    const QFontMetrics fm(dc.font(), dc.device());
    if (opaque == -1)
        dc.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), colourFromRGB(backColour));
    const QPen kept = dc.pen();
    dc.setPen(colourFromRGB(textColour));
    // drawText takes the baseline, so the ascent is added to bring the text's top to y.
    dc.drawText(QPoint(x, y + fm.ascent()), text);
    dc.setPen(kept);
}

int32_t TwipsToPixels(int32_t twips, int32_t axis)
{
    double dpi = 96.0;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        dpi = axis == 0 ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    return numtext::twipsToPixels(twips, dpi);
}

int32_t TaskbarHeight()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return 0;
    // Only heights count: 1080 with 1040 available gives 40, while a panel at the side gives 0.
    return s->geometry().height() - s->availableGeometry().height();
}

QFont fontSmallEnough(QFont f, double smallestPoints, const std::function<bool(const QFont&)>& fits)
{
    double points = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
    f.setPointSizeF(points);
    // Once the least size is reached the loop ends without asking fits, so the font returned may
    // still not fit.
    while (points > smallestPoints && !fits(f)) {
        points -= 0.5;
        f.setPointSizeF(points);
    }
    return f;
}

} // namespace corvane
