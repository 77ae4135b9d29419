#pragma once
// Mark symbols: small buoy-like figures of one, two or three coloured bands standing on an
// anchor pixel (the middle of the base), with a red ring of radius 4 round the anchor. The
// waypoints draw the three mark shapes; the AIS targets draw the aids to navigation with the
// four upright shapes. Colours are red + 256 * green + 65536 * blue; c1 is the top band.
// `solid` non-zero fills each band in its own colour; `s` is the size in pixels, `w` the pen
// width of the band outlines. Nothing is drawn but the figure and the ring: labels are the
// caller's.

#include <QPoint>
#include <QPolygon>
#include <cstdint>
#include <vector>

class QPainter;

namespace corvane {

void DrawMarkSymbolOneColour(QPainter& dc, int x, int y, int32_t colour, int solid, int s, int w);
void DrawMarkSymbolTwoBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int solid, int s, int w);
void DrawMarkSymbolThreeBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int32_t c3, int solid, int s,
                              int w);
void DrawAtoNSymbolOneColour(QPainter& dc, int x, int y, int32_t colour, int solid, int s, int w);
void DrawAtoNSymbolTwoBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int solid, int s, int w);
void DrawAtoNSymbolThreeBands(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int32_t c3, int solid, int s,
                              int w);
// The same figure as DrawAtoNSymbolThreeBands (some aid types are listed under this name).
void DrawAtoNSymbolThreeBandsTwin(QPainter& dc, int x, int y, int32_t c1, int32_t c2, int32_t c3, int solid,
                                  int s, int w);

// The kinds of figure, and the polygons of each band in drawing order (the ring is drawn
// after the band at `ringAfter`), for the symbols above and for tests.
enum class MarkShape { MarkOneColour, MarkTwoBands, MarkThreeBands, AtoNOneColour, AtoNTwoBands, AtoNThreeBands };
struct MarkBand {
    QPolygon points;
    int colourIndex = 0;  // 0 = c1 (top), 1 = c2, 2 = c3
};
struct MarkFigure {
    std::vector<MarkBand> bands;  // in drawing order
    int ringAfter = 0;            // the ring follows band number ringAfter
};
MarkFigure markFigure(MarkShape shape, int x, int y, int s);

} // namespace corvane
