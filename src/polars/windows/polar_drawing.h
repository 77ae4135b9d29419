#pragma once
// Drawing the boat's polar: the polar diagram (a half disk with the boat at the middle of its
// straight edge, wind from the top, one ring a knot out to 10 kn, one curve per true wind
// speed) and the two speed graphs (boat speed against true wind angle for one wind column,
// boat speed against true wind speed for one angle row). Every routine draws into any QPainter
// over a rectangle, in the picture's own units:
//
//  - the diagram: 200 units from the top edge (y = -100) to the bottom edge (y = +100), the
//    same unit across, x = 0 at the left edge; the boat (0, 0) at the middle of the left edge;
//    10 units a knot; a speed s at a true wind angle a is (10 s sin a, -10 s cos a). The picture
//    is 1/1.75 as wide as it is high, so x runs to about 114: the right half of the disk and a
//    margin for the angle labels.
//  - the graphs: x from 0 at the left edge to W at the right (30 kn of wind or 180 degrees),
//    y from 0 at the bottom to the axis top T (boat speed in knots) at the top; their label
//    strips run x the same way and y from 0 at the bottom to 100 at the top.
//
// Texts stand with their top-left corner at the point given, in the painter's font.
// A cell without a value (no number in the table) is never drawn as a speed: the diagram passes
// over it, the graphs bridge it as they bridge a speed of 0.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace corvane {

// The wind columns the diagram and the graphs draw: 2, 4, ... 30 kn (index 1 to 15; a wind
// option i stands for 2i kn, option 0 is "No Plot").
constexpr int kPolarWindColumns = 15;
// Width / height of the diagram's picture.
constexpr double kPolarPictureNarrowing = 1.75;

// One row of a polar table as drawn: its true wind angle and the boat speed of each wind
// column, speed[i] for 2i kn (speed[0] unused). A missing speed is a cell without a value.
struct PolarPlotRow {
    double angle = 0;
    std::array<std::optional<float>, kPolarWindColumns + 1> speed{};
};

// One element of the column last loaded: true wind angle and boat speed (a cell the reader
// could not read holds -99).
struct PolarColumnPoint {
    float angle = 0;
    float speed = 0;
};

// The colour of a wind column on the graphs and the viewer's diagram: red, yellow, blue, mauve,
// white for 2 to 10 kn and again for 12 to 20 and 22 to 30 kn. Black for anything else.
QColor PolarColumnColour(int windKn);
// The editor's diagram draws its 20 kn curve in black, every other curve as above.
QColor PolarEditorCurveColour(int windKn);
// The pictures' background: the grey of the window face, so the white curves show.
QColor PolarPictureBackground();

// ---- the diagram

// Where a diagram point lies in `picture` (pixels), and back.
QPointF PolarDiagramToPixel(const QRectF& picture, QPointF unit);
QPointF PolarDiagramFromPixel(const QRectF& picture, QPointF pixel);

// The frame: 19 black radials (0, 10, ... 180 degrees) and 11 black rings (radius 0, 10, ...
// 100 units) about the boat.
void DrawPolarFrame(QPainter& painter, const QRectF& picture);
// The angle labels "30°" ... "160°" and the caption "True Wind Angle", in `textColour`.
void DrawPolarGrid(QPainter& painter, const QRectF& picture, const QColor& textColour);
// One wind column's curve (windKn 2, 4, ... 30) in `colour`: every row with a speed above 0,
// in row order, at the row's own angle; the first point is a dot, each further point joined to
// the last one drawn, so rows without a speed are bridged.
void PlotPolarCurve(QPainter& painter, const QRectF& picture, const std::vector<PolarPlotRow>& rows, int windKn,
                    const QColor& colour);
// The points a curve joins, in diagram units, in drawing order (what PlotPolarCurve draws).
std::vector<QPointF> PolarCurvePoints(const std::vector<PolarPlotRow>& rows, int windKn);

// The whole diagram: background, frame, labels, then the curves of `windsKn` in that order;
// `editorColours` picks the editor's colours (black 20 kn curve).
void DrawPolarDiagram(QPainter& painter, const QRectF& picture, const std::vector<PolarPlotRow>& rows,
                      const std::vector<int>& windsKn, bool editorColours, const QColor& textColour);

// ---- the graphs

// The top of the speed axis of the speed-against-wind-speed graph from the largest speed of
// the row (at least 0): 10 up to 8, 15 up to 13, 20 up to 17, otherwise 30.
float SpeedAxisTopForRow(float largest);
// The top of the speed axis of the speed-against-angle graph from the column's largest speed
// (-1 for no speed, -99 for a column that could not be read): 10 from -1 to 8, 15 up to 13,
// 20 up to 17, otherwise 30.
float SpeedAxisTopForColumn(float largest);

// A graph's point in `graph` (pixels) for graph units x (0 to width) and y (0 to top), and back.
QPointF GraphToPixel(const QRectF& graph, double width, double top, QPointF unit);
QPointF GraphFromPixel(const QRectF& graph, double width, double top, QPointF pixel);

// What the speed-against-wind-speed graph shows of one row: its fifteen speeds (index 1 to 15
// for 2 to 30 kn; a missing one is a cell without a value) and the axis top.
struct SpeedVsWindGraph {
    std::array<std::optional<float>, kPolarWindColumns + 1> speed{};
    float top = 10;
};
// The graph (grid, the wind lines at 5 to 25 kn, red lines where a speed is missing or below
// the least speed, the black curve) into `graph`, and its wind labels into `scale`.
void DrawSpeedVsWindGraph(QPainter& painter, const QRectF& graph, const QRectF& scale, const SpeedVsWindGraph& content,
                          const QColor& textColour);
// The curve's points from 2 to 30 kn, after the missing speeds are replaced, and the wind
// speeds at which a red line marks a missing speed.
struct SpeedVsWindCurve {
    std::vector<QPointF> points;
    std::vector<int> missingAt;
};
SpeedVsWindCurve SpeedVsWindCurvePoints(const SpeedVsWindGraph& content);

// What the speed-against-angle graph shows: the column's points (element 1 of the loaded
// column first), its colour and the axis top.
struct SpeedVsAngleGraph {
    std::vector<PolarColumnPoint> points;
    QColor colour = Qt::black;
    float top = 10;
};
// The graph (angle lines at 30 to 180 degrees, the speed grid, the curve) into `graph`, and its
// angle labels into `scale`.
void DrawSpeedVsAngleGraph(QPainter& painter, const QRectF& graph, const QRectF& scale, const SpeedVsAngleGraph& content,
                           const QColor& textColour);
// The curve's segments: for each pair of neighbouring points, from the first (its speed, or the
// last speed above 0 when it has none) to the second (its speed when at least 0.1, else the held
// speed). At most 30 segments.
std::vector<std::pair<QPointF, QPointF>> SpeedVsAngleSegments(const std::vector<PolarColumnPoint>& points);

// ---- the painted texts, where they stand

// A text painted into a picture and the rectangle (pixels) it covers.
struct PolarPaintedText {
    QString text;
    QRectF rect;
};
// The diagram's angle labels and caption as DrawPolarGrid prints them: each at its place in the
// grid's table, moved up or left just as far as it takes to lie whole inside the picture (a
// label at the diagram's foot would otherwise lose its lower part).
std::vector<PolarPaintedText> PolarGridLabels(const QRectF& picture, const QFontMetricsF& metrics);
// The labels of the graphs' scale strips as they are printed: "(Wind)", "5kn" ... "25kn" under
// the speed-against-wind-speed graph, "30°" ... "150°" under the speed-against-angle graph.
std::vector<PolarPaintedText> SpeedVsWindScaleLabels(const QRectF& scale, const QFontMetricsF& metrics);
std::vector<PolarPaintedText> SpeedVsAngleScaleLabels(const QRectF& scale, const QFontMetricsF& metrics);
// True when every text lies inside `picture` and no two of them overlap.
bool PolarTextsApart(const std::vector<PolarPaintedText>& texts, const QRectF& picture);
// The least width, from `width` up, at which a strip `height` high shows both scales' labels whole
// and apart in this font.
int PolarScaleWidthForLabels(int width, int height, const QFontMetricsF& metrics);

// A text with its top-left corner at `pixel`.
void DrawTextTopLeft(QPainter& painter, QPointF pixel, const QString& text);

} // namespace corvane
