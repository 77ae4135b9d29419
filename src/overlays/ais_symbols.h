#pragma once
// The corner points of the AIS symbols in client pixels: the hull of a vessel and the figure of
// a search-and-rescue aircraft, both pointing along a heading and sized by s (a fraction of the
// screen height, so a symbol keeps its size at every zoom). Every point is rounded to whole
// pixels, halves to even, as it is worked out, and a point built on another uses that point's
// rounded value.

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <array>
#include <cstdint>
#include <optional>

class QPainter;

namespace corvane {

struct ConfigRecord;
struct OverlayView;

// Forward (up the screen at heading 0) and starboard unit vectors of a heading in degrees true,
// in client pixels (x right, y down).
struct ClientDirections {
    double fx = 0, fy = 0; // forward: (sin h, -cos h)
    double rx = 0, ry = 0; // starboard: (cos h, sin h)
    static ClientDirections of(double headingDegrees);
};

// Nearest whole pixel, halves to even, of a client point.
QPoint roundedPoint(double x, double y);

// The hull P0..P5: P0 the middle of the stern edge (the reported position), P1 port quarter,
// P2 port shoulder, P3 the bow, P4 starboard shoulder, P5 starboard quarter.
std::array<QPoint, 6> aisHullPoints(QPointF c, double s, double headingDegrees);

// The aircraft: T the tail end 4s astern, U a stub s to starboard of it, V1/V2 the ends of the
// bar through U, A1..A4 the ends of the crossed arms 3s from the position at 45 degrees.
struct SarFigure {
    QPoint C, T, U, V1, V2, A1, A2, A3, A4;
};
SarFigure aisSarPoints(QPointF c, double s, double headingDegrees);

// What the symbols are drawn with, made once for a whole pass so that drawing a thousand targets
// makes no pens: the settings (Config.AISAsBoatIcon, Config.AISLineWidth, the class colours) and
// the symbol size s = screen height / 150.
struct AisSymbolKit {
    AisSymbolKit(const ConfigRecord& config, int screenHeightPixels);
    bool asIcons = true;     // Config.AISAsBoatIcon -1: hulls and aircraft; else a black ring
    int width = 2;           // Config.AISLineWidth
    double s = 5.12;
    int32_t classAColour = 0;
    int32_t classBColour = 0;
    QPen classAPen, classBPen, ringPen, iconPen, sarPen;
    QBrush classAFill, classBFill;
    // The hull pen and fill of a colour (the class colours' own, else made for it).
    QPen hullPen(int32_t colour) const;
    QBrush hullFill(int32_t colour) const;
};

// The diamond of a vessel whose course is not known: its corners 2s north, east, south and west
// of the position, so it points nowhere (N, E, S, W).
std::array<QPoint, 4> aisNoCoursePoints(QPointF c, double s);

// A vessel's hull at its position, pointing along its course over ground: filled in `colour`
// when `style` is not 0 (the CPA alarm), hollow otherwise, with a black ring of radius 4 at the
// reported position and, when `headingVector` is -1, a line to where it will be in half an hour.
// A vessel whose course is not known (empty) is drawn as a diamond round her position in the
// same pen and fill, which implies no course. Nothing is drawn for a position not strictly inside
// the chart.
void DrawInAISBoat(QPainter& painter, const OverlayView& view, const AisSymbolKit& kit, int style, int32_t colour,
                   float lat, float lon, std::optional<float> course, float speed, int16_t headingVector);
// A search-and-rescue aircraft in red: a ring of radius 8, the fuselage astern with its tail
// bar, and crossed wings; its half-hour heading vector in the same red pen. With no course known
// the ring and the crossed wings alone, which point nowhere.
void DrawInAIS_SAR(QPainter& painter, const OverlayView& view, const AisSymbolKit& kit, float lat, float lon,
                   std::optional<float> course, float speed, int16_t headingVector);

} // namespace corvane
