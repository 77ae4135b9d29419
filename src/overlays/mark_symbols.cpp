/*
 * Builds band polygons from an anchor pixel and a size, then paints them. The public draw
 * functions only pack their colours into a three-entry array and name a shape; drawFigure asks
 * markFigure for the geometry and does the painting. The two meet in colourIndex, which picks the
 * array entry for a band, and in ringAfter, which says when the red ring is drawn.
 */
#include "overlays/mark_symbols.h"

#include "overlays/overlay_primitives.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QPainter>

namespace corvane {

namespace {
int rnd(double v) { return numtext::toInt32(v); }

QPolygon poly(std::initializer_list<QPoint> pts) { return QPolygon(QList<QPoint>(pts)); }

// `colours` must have three entries, since a band may index up to 2. Pen and brush are put back
// after every band, so the painter leaves with the ones it came with. The ring is drawn inside the
// loop because a filled band drawn later would cover it; it therefore follows the band that stands
// on the anchor.
void drawFigure(QPainter& dc, MarkShape shape, int x, int y, const int32_t colours[3], int solid, int s, int w)
{
    const MarkFigure f = markFigure(shape, x, y, s);
    const QBrush keptBrush = dc.brush();
    for (size_t i = 0; i < f.bands.size(); ++i) {
        const MarkBand& band = f.bands[i];
        const int32_t colour = colours[band.colourIndex];
        // The -1 asks SetFillBrush for a solid fill, which makes its hatch argument of 0
        // irrelevant.
        dc.setBrush(solid != 0 ? SetFillBrush(-1, 0, colour) : QBrush(Qt::NoBrush));
        const QPen keptPen = SelectPen(dc, int16_t(w), colour);
        dc.drawPolygon(band.points);
        RestorePen(dc, keptPen);
        dc.setBrush(keptBrush);
        if (int(i) == f.ringAfter)
            DrawCircleAt(dc, QPoint(x, y), 4, 1, OverlayRed);
    }
}
} // namespace

// Heights are subtracted from y because pixels grow downwards. The base is s wide and centred on
// x; the mark shapes widen above it to 2 * s. With x = y = 100 and s = 10 the base runs from X0 =
// 95 to X1 = 105, the widest part from XL = 90 to XR = 110, and Y1 is 91. The factor 0.866025 is
// the sine of 60 degrees, so a side going out by s / 2 while rising to Y1 is about s long.
MarkFigure markFigure(MarkShape shape, int x, int y, int s)
{
    const int X0 = rnd(x - s / 2.0);
    const int X1 = X0 + s;
    const int XL = rnd(X0 - s / 2.0);
    const int XR = rnd(X1 + s / 2.0);
    const int Y1 = rnd(y - 0.866025 * s);
    MarkFigure f;
    switch (shape) {
    case MarkShape::MarkOneColour: {
        const int Yt = rnd(Y1 - s - s / 2.0);
        f.bands.push_back({poly({{X0, y}, {X1, y}, {XR, Y1}, {XR, Y1 - s}, {X1, Yt}, {X0, Yt}, {XL, Y1 - s}, {XL, Y1}}), 0});
        f.ringAfter = 0;
        break;
    }
    case MarkShape::MarkTwoBands: {
        // The lower band takes the slanted height and half of s in one step: for y = 100 and s =
        // 10, Ym is 86 and the figure's top is 76, the same top as the one-colour mark.
        const int Ym = rnd(y - 0.866025 * s - s / 2.0);
        f.bands.push_back({poly({{X0, y}, {X1, y}, {XR, Ym}, {XL, Ym}}), 1});
        f.bands.push_back({poly({{XL, Ym}, {XR, Ym}, {X1, Ym - s}, {X0, Ym - s}}), 0});
        f.ringAfter = 0;
        break;
    }
    case MarkShape::MarkThreeBands:
        // The middle band comes first and the lower one second, so ringAfter = 1 counts drawing
        // order, not height.
        f.bands.push_back({poly({{XL, Y1}, {XR, Y1}, {XR, Y1 - s}, {XL, Y1 - s}}), 1});
        f.bands.push_back({poly({{X0, y}, {X1, y}, {XR, Y1}, {XL, Y1}}), 2});
        f.bands.push_back({poly({{XL, Y1 - s}, {XR, Y1 - s}, {X1, Y1 - 2 * s}, {X0, Y1 - 2 * s}}), 0});
        f.ringAfter = 1;
        break;
    case MarkShape::AtoNOneColour: {
        const int Yr = rnd(y - 2 * s - s / 2.0);
        f.bands.push_back(
            {poly({{X0, y}, {X1, y}, {X1, y - s}, {X1, y - 2 * s}, {X1, Yr}, {X0, Yr}, {X0, y - 2 * s}, {X0, y - s}}), 0});
        f.ringAfter = 0;
        break;
    }
    case MarkShape::AtoNTwoBands: {
        const int Ym = rnd(y - s - s / 2.0);
        f.bands.push_back({poly({{X0, y}, {X1, y}, {X1, Ym}, {X0, Ym}}), 1});
        f.bands.push_back({poly({{X0, Ym}, {X1, Ym}, {X1, Ym - s}, {X0, Ym - s}}), 0});
        f.ringAfter = 0;
        break;
    }
    case MarkShape::AtoNThreeBands: {
        // Band k lies between k * s and (k + 1) * s above the anchor: with y = 100 and s = 10,
        // band(2) spans 80 up to 70.
        auto band = [&](int k) { return poly({{X0, y - k * s}, {X1, y - k * s}, {X1, y - (k + 1) * s}, {X0, y - (k + 1) * s}}); };
        f.bands.push_back({band(1), 1});
        f.bands.push_back({band(0), 2});
        f.bands.push_back({band(2), 0});
        f.ringAfter = 1;
        break;
    }
    }
    return f;
}

void DrawMarkSymbolOneColour(QPainter& dc, int x, int y, int32_t colour, int solid, int s, int w)
{
    const int32_t c[3] = {colour, colour, colour};
    drawFigure(dc, MarkShape::MarkOneColour, x, y, c, solid, s, w);
}

void DrawMarkSymbolTwoBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int solid, int s, int w)
{
    // The figure uses only indexes 0 and 1; the third entry just fills the array.
    const int32_t c[3] = {c1, c2, c2};
    drawFigure(dc, MarkShape::MarkTwoBands, x, y, c, solid, s, w);
}

void DrawMarkSymbolThreeBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int32_t c3, int solid, int s, int w)
{
    const int32_t c[3] = {c1, c2, c3};
    drawFigure(dc, MarkShape::MarkThreeBands, x, y, c, solid, s, w);
}

void DrawAtoNSymbolOneColour(QPainter& dc, int x, int y, int32_t colour, int solid, int s, int w)
{
    const int32_t c[3] = {colour, colour, colour};
    drawFigure(dc, MarkShape::AtoNOneColour, x, y, c, solid, s, w);
}

void DrawAtoNSymbolTwoBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int solid, int s, int w)
{
    const int32_t c[3] = {c1, c2, c2};
    drawFigure(dc, MarkShape::AtoNTwoBands, x, y, c, solid, s, w);
}

void DrawAtoNSymbolThreeBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int32_t c3, int solid, int s, int w)
{
    const int32_t c[3] = {c1, c2, c3};
    drawFigure(dc, MarkShape::AtoNThreeBands, x, y, c, solid, s, w);
}

void DrawAtoNSymbolThreeBandsTwin(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int32_t c3, int solid, int s,
                                  int w)
{
    DrawAtoNSymbolThreeBands(dc, x, y, c1, c2, c3, solid, s, w);
}

} // namespace corvane
