#pragma once
// The tide day graph, drawn into any QPainter (screen, printer, PDF, image): the height curve
// on a 0..24 hour by TideGraphTop..TideGraphBottom metre scale, the dotted clearance curve,
// the 3-hour and whole-metre grid with its numbers, the sunrise and sunset lines, and the red
// cursor line.

#include "tidewindow/tide_window_service.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>
#include <array>

class QPainter;

namespace corvane {

struct TideGraphView {
    QRectF area; // the graph's frame on the device
    double top = 1, bottom = 0;
    QPointF toDevice(double hours, double metres) const;
    double hoursAt(double x) const;
};

// A tide graph's frame on its page or picture, with its metre figures beside it (left of its
// left edge) and its headings above it (the unit, the sun's words), clear of the curve: the
// frame's left edge a twentieth of the width in, further where the widest figure and the gap
// need more; its top a fifteenth of the height down, lower where a line and a half of text and
// the gap need more. In the page's own units (twips on paper, pixels on screen).
struct FrameCorner {
    double left = 0, top = 0;
};
FrameCorner frameCornerBesideFigures(QSizeF page, double widestFigure, double lineHeight, double gap);
// Where a metre figure `width` wide stands: ending a gap left of the frame's left edge, the
// middle of its line of text level with its line of the scale at `lineY`.
QRectF figureBesideFrame(double frameLeft, double lineY, double width, double lineHeight, double gap);
// The screen's graph in a picture: the frame inside it, as wide from the right edge as from the
// left, a half line of text above the foot for the lowest figure; figures "-1", "0" .. the top
// one followed by `topUnit`, in `font`.
TideGraphView tideGraphIn(const QRectF& picture, const QFont& font, double top, double bottom, const QString& topUnit);

// Terms of the constituent view in the order of the layers, and their colours.
struct ConstituentTicks {
    std::array<bool, kTideLayerCount> shown{true, true, true, true, true, true, true};
};

// The kept drawing of the day graph (curve, dots, grid, numbers, sun lines). The curve, the
// dots and the lines stand inside the view's frame, the figures and words outside it.
void drawTideDay(QPainter& painter, const TideGraphView& view, const TideWindowService& tide,
                 const QColor& foreground = Qt::black);
// The constituent view: the day's curve with each ticked term in its colour (M2 blue, S2 red,
// K1 black dots, O1 yellow, f4 green, f6 magenta, Z0 red dots) and its grid.
void drawTideLayers(QPainter& painter, const TideGraphView& view, const TideWindowService& tide,
                    const ConstituentTicks& ticks, const QColor& foreground = Qt::black);
// The sunrise and sunset lines: 25 grey dashes down the frame, each word just above its top
// edge, starting 1.5 hours before its line (kept over the frame's width).
void drawSunLines(QPainter& painter, const TideGraphView& view, const TideWindowService& tide,
                  const QColor& foreground = Qt::black);
// The red cursor line at a time of the day.
void drawTideCursor(QPainter& painter, const TideGraphView& view, double hours);

// Picture1: the graph on screen. It draws the kept graph, then what is drawn over it until
// the graph is drawn again: one red line (the cursor at TideTime, or the mouse's line) and, over
// the constituent view, the day's sun lines. It reports mouse moves as hours and presses; the
// keys move the line as the mouse does (platform/gui/stepped_keys.h), ten minutes a step, and
// Space or Return with the focus on the graph presses it as a click does.
class TideGraphWidget : public QWidget {
    Q_OBJECT
public:
    explicit TideGraphWidget(const TideWindowService* tide, QWidget* parent = nullptr);
    TideGraphView view() const;
    // The cursor at the window's time, over whatever else is drawn over the graph.
    void setTimeCursor(double hours);
    // The mouse's line (negative: none); it clears what was drawn over the graph before it.
    void setCursorHours(double hours);
    double cursorHours() const { return m_cursor; }
    // The sun lines drawn over the constituent view after a day's prediction (the day graph
    // has them as part of itself).
    void setSunLinesOverLayers(bool shown);
    bool sunLinesOverLayers() const { return m_sunOverLayers; }
    ConstituentTicks ticks;

signals:
    void mouseMovedTo(double hours);
    // A click on the graph, or Space or Return while it has the focus.
    void pressed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    const TideWindowService* m_tide;
    double m_cursor = -1;
    double m_keyHours = -1; // where the mouse or the keys last put the readout's line
    bool m_sunOverLayers = false;
};

} // namespace corvane
