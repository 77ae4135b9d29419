#pragma once
// Drawing wrappers for the chart's overlays: a solid pen selected and put back, straight
// lines, a bold overlay font and text with an opaque or transparent background, on any
// QPainter (Qt Gui only: the overlays draw with these and need no widgets). Colours are stored
// values: red + 256 * green + 65536 * blue. Nothing is kept between calls: the pen a selection
// replaced is handed back to its caller, and every pass selects its own fonts from the settings.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QString>
#include <cstdint>
#include <functional>

namespace corvane {

QColor colourFromRGB(int32_t rgb);
int32_t rgbFromColour(const QColor& c);

// A solid pen of the width (pixels; 0 draws one pixel wide) and colour, selected into the
// painter; returns the painter's pen it replaced, for RestorePen.
QPen SelectPen(QPainter& dc, int16_t width, int32_t colour);
// `kept` (what SelectPen returned) back into the painter.
void RestorePen(QPainter& dc, const QPen& kept);
// A line from (x1, y1) to (x2, y2) in the current pen.
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QPainter& dc);
// A bold font of the face and height in pixels (the font's pixel size; a negative height is
// taken as its size too; 0 keeps the face's own size), selected into the painter.
QFont SelectBoldFont(QPainter& dc, const QString& face, int16_t height);
// The text with its top-left corner at (x, y) in the text colour; on a box of the background
// colour when `opaque` is -1, on a transparent background otherwise. The painter's pen is kept.
void DrawOverlayText(const QString& text, int16_t x, int16_t y, QPainter& dc, int32_t textColour,
                     int32_t backColour, int16_t opaque);

// Labels set small enough to stand clear of each other: the font from its own size (9 points
// when it has none) down in half points, the first size at which `fits` holds, and no smaller
// than `smallestPoints`.
QFont fontSmallEnough(QFont f, double smallestPoints, const std::function<bool(const QFont&)>& fits);

// twips / 1440 * the screen's logical dots per inch on the axis (0 horizontal), halves to even.
int32_t TwipsToPixels(int32_t twips, int32_t axis);
// Height taken from the primary screen by the task bar and panels (full less available area).
int32_t TaskbarHeight();

} // namespace corvane
