/*
 * Draws the tide day graph and turns mouse and key input on it into times of day. tideGraphIn
 * measures the metre figures and fixes a frame; the drawing functions then place their points
 * through that view's toDevice, while hoursAt turns a mouse position back into hours. The
 * functions take any painter, and TideGraphWidget calls them with a view made afresh for each
 * paint. The widget reads the day's data from the service and reports input by signals; its drawn
 * line moves only when setTimeCursor or setCursorHours is called.
 */
#include "tidewindow/windows/tide_graph.h"

#include "platform/gui/stepped_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace corvane {

// A straight scale in both directions, with y counted downwards, so the top height lands on the
// frame's upper edge. With the frame's left at 50 and a width of 480, hour 6 gives 50 + 0.25 * 480
// = 170. An empty or reversed height scale puts every height on the upper edge instead of dividing
// by zero. Values off the scale are not held back, so the callers clip.
QPointF TideGraphView::toDevice(double hours, double metres) const
{
    const double span = top - bottom;
    const double x = area.left() + hours / 24.0 * area.width();
    const double y = area.top() + (span > 0 ? (top - metres) / span : 0) * area.height();
    return {x, y};
}

// The reverse of toDevice for x: in the same frame, 170 gives 6. Positions beside the frame are
// held to 0 or 24, and a frame without width gives 0.
double TideGraphView::hoursAt(double x) const
{
    if (area.width() <= 0)
        return 0;
    return std::clamp((x - area.left()) / area.width() * 24.0, 0.0, 24.0);
}

FrameCorner frameCornerBesideFigures(QSizeF page, double widestFigure, double lineHeight, double gap)
{
    return {std::max(page.width() / 20, widestFigure + gap), std::max(page.height() / 15, 1.5 * lineHeight + gap)};
}

// With the frame's left at 40, a line at 100, a width of 20, a height of 16 and a gap of 4, the
// box starts at 16, 92 and ends at 36, a gap short of the frame.
QRectF figureBesideFrame(double frameLeft, double lineY, double width, double lineHeight, double gap)
{
    return {frameLeft - gap - width, lineY - lineHeight / 2, width, lineHeight};
}

namespace {
// The gap between a figure or a word and the frame, a quarter of a line of text.
double gapFor(const QFontMetricsF& fm) { return fm.height() / 4; }

// The whole metres from -1 up to the top that lie on the scale, each with its figure; the top
// one's figure carries `topUnit`.
QList<std::pair<int, QString>> metreFigures(double top, double bottom, const QString& topUnit)
{
    QList<std::pair<int, QString>> out;
    // int() cuts the top down to a whole metre: a scale from -0.4 to 5.6 gives 0 to 5, with the
    // unit on the 5 and -1 left out as below the scale.
    for (int m = -1; m <= int(top); ++m)
        if (m >= bottom)
            out.append({m, QString::number(m) + (m == int(top) ? topUnit : QString())});
    return out;
}

// The whole-metre lines across the frame, each with its figure beside the frame, level with
// its line; a line off the frame (below the lowest water shown) is neither drawn nor numbered.
void drawMetreLines(QPainter& p, const TideGraphView& v, const QString& topUnit)
{
    const QFontMetricsF fm(p.font());
    // tideGraphIn measures this same list to make room for the figures. The painter's font and the
    // unit must match those given there, or the figures may not fit beside the frame.
    for (const auto& [m, figure] : metreFigures(v.top, v.bottom, topUnit)) {
        const QPointF at = v.toDevice(0, m);
        p.drawLine(at, v.toDevice(24, m));
        const QRectF box = figureBesideFrame(v.area.left(), at.y(), fm.horizontalAdvance(figure), fm.height(), gapFor(fm));
        // The box is exactly as wide as the measured text, so clipping is turned off to keep
        // rounding from cutting a glyph.
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, figure);
    }
}
} // namespace

TideGraphView tideGraphIn(const QRectF& picture, const QFont& font, double top, double bottom, const QString& topUnit)
{
    const QFontMetricsF fm(font);
    double widest = 0;
    for (const auto& figure : metreFigures(top, bottom, topUnit))
        widest = std::max(widest, fm.horizontalAdvance(figure.second));
    const FrameCorner corner = frameCornerBesideFigures(picture.size(), widest, fm.height(), gapFor(fm));
    TideGraphView v;
    // The left margin is repeated on the right. Continuing the 800 by 300 example, the frame runs
    // from 40 to 760 across and from 28 to 300 - 9 = 291 down.
    v.area = picture.adjusted(corner.left, corner.top, -corner.left, -(fm.height() / 2 + 1));
    v.top = top;
    v.bottom = bottom;
    return v;
}

void drawTideDay(QPainter& p, const TideGraphView& v, const TideWindowService& tide, const QColor& fg)
{
    p.save();
    const int n = tide.DayCurvePointCount;
    // The curve arrays count from 1: curve[1][i] is the hour of point i and curve[2][i] its height
    // in metres.
    const auto& curve = tide.PlottedDayCurve;
    const bool haveCurve = tide.dayPredicted && tide.settings.displayOption >= 1 && tide.settings.displayOption <= 3;

    QPen pen(fg, 1);
    p.setPen(pen);
    if (haveCurve) {
        p.setClipRect(v.area);
        QPainterPath path(v.toDevice(curve[1][1], curve[2][1]));
        for (int i = 2; i <= n; ++i)
            path.lineTo(v.toDevice(curve[1][i], curve[2][i]));
        p.drawPath(path);
        if (tide.showsClearanceCurve()) {
            // The dots show the height left after draught and clearance: with 1.5 m and 0.5 m, a
            // height of 3.2 m is dotted at 1.2 m.
            const double less = double(tide.settings.draught) + double(tide.settings.underKeelClearance);
            for (int i = 1; i <= n; ++i)
                p.drawPoint(v.toDevice(curve[1][i], curve[2][i] - less));
        }
        // Must come before the grid, because the metre figures stand outside the frame and would
        // be clipped away.
        p.setClipping(false);
    }
    // Grid every three hours and every whole metre, the metres numbered beside the frame.
    for (int h = 0; h <= 21; h += 3)
        p.drawLine(v.toDevice(h, v.top), v.toDevice(h, v.bottom));
    drawMetreLines(p, v, QStringLiteral("M"));
    // The sun's times belong to the port: without its record there are none to draw.
    if (tide.dayPredicted)
        drawSunLines(p, v, tide, fg);
    else
        p.drawText(v.area, Qt::AlignCenter, QStringLiteral("No prediction for this day"));
    p.restore();
}

void drawSunLines(QPainter& p, const TideGraphView& v, const TideWindowService& tide, const QColor& fg)
{
    // 25 grey dashes down the frame at each time, the word above the frame 1.5 h before it.
    p.save();
    p.setClipRect(v.area);
    const double span = v.top - v.bottom;
    p.setPen(QPen(QColor(128, 128, 128), 2));
    // The height is cut into 50 parts and every second one drawn, from j = 0 to 48, which makes 25
    // dashes. On a 5 m scale each dash and each gap is 0.1 m.
    for (double t : {tide.SunriseTime, tide.SunsetTime})
        for (int j = 0; j <= 48; j += 2)
            p.drawLine(v.toDevice(t, v.top - j * span / 50), v.toDevice(t, v.top - (j + 1) * span / 50));
    p.setClipping(false);
    p.setPen(QPen(fg, 1));
    const QFontMetricsF fm(p.font());
    // drawText takes the baseline, so the descent is taken off as well to keep the whole line of
    // text a gap above the frame.
    const double baseline = v.area.top() - gapFor(fm) - fm.descent();
    for (const auto& [t, word] : {std::pair{tide.SunriseTime, QStringLiteral("Sunrise")},
                                  std::pair{tide.SunsetTime, QStringLiteral("Sunset")}}) {
        // A sunrise at 6 puts the word at 4.5 h; a word that would run past the right edge is
        // moved left to end there. The inner max keeps the upper limit from falling below the
        // lower one when the word is wider than the frame, which std::clamp does not allow.
        const double x = std::clamp(v.toDevice(t - 1.5, v.top).x(), v.area.left(),
                                    std::max(v.area.left(), v.area.right() - fm.horizontalAdvance(word)));
        p.drawText(QPointF(x, baseline), word);
    }
    p.restore();
}

void drawTideLayers(QPainter& p, const TideGraphView& v, const TideWindowService& tide, const ConstituentTicks& ticks,
                    const QColor& fg)
{
    p.save();
    p.setClipRect(v.area);
    const int n = tide.DayCurvePointCount;
    const auto& curve = tide.DayCurve;
    struct Term {
        TideLayer layer;
        QColor colour;
        bool dots;
    };
    // At each step the terms are drawn in this order, so a later row covers an earlier one where
    // they meet.
    const Term terms[] = {{LayerM2, QColor(0, 0, 255), false},   {LayerS2, QColor(255, 0, 0), false},
                          {LayerK1, fg, true},                   {LayerO1, QColor(255, 255, 0), false},
                          {LayerF4, QColor(0, 255, 0), false},   {LayerF6, QColor(255, 0, 255), false},
                          {LayerZ0, QColor(255, 0, 0), true}};
    // Each step reads point i + 1 as well, so the last point read is n - 1, or 200 at the most.
    for (int i = 1; i <= std::min(n - 2, 199); ++i) {
        // Set again at every step, because the terms below leave their own colour in the pen.
        p.setPen(QPen(fg, 1));
        p.drawLine(v.toDevice(curve[1][i], curve[2][i]), v.toDevice(curve[1][i + 1], curve[2][i + 1]));
        for (const Term& t : terms) {
            if (!ticks.shown[size_t(t.layer)])
                continue;
            const auto& l = tide.LayerCurves[size_t(t.layer)];
            p.setPen(QPen(t.colour, 1));
            if (t.dots)
                p.drawPoint(v.toDevice(l[1][i], l[2][i]));
            else
                p.drawLine(v.toDevice(l[1][i], l[2][i]), v.toDevice(l[1][i + 1], l[2][i + 1]));
        }
    }
    p.setClipping(false);
    p.setPen(QPen(fg, 1));
    for (int h = 0; h <= 21; h += 3)
        p.drawLine(v.toDevice(h, v.top), v.toDevice(h, v.bottom));
    drawMetreLines(p, v, QStringLiteral(" Metres"));
    p.restore();
}

// Not clipped: the hour has to lie within 0 to 24 for the line to stand inside the frame.
void drawTideCursor(QPainter& p, const TideGraphView& v, double hours)
{
    p.save();
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLine(v.toDevice(hours, v.top), v.toDevice(hours, v.bottom));
    p.restore();
}

TideGraphWidget::TideGraphWidget(const TideWindowService* tide, QWidget* parent) : QWidget(parent), m_tide(tide)
{
    setObjectName(QStringLiteral("Picture1"));
    setCursor(Qt::CrossCursor);
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The keys move the readout's line as the mouse does, ten minutes a step, an hour with the
    // Page keys, to midnight at either end with Home and End; from the cursor where it stands.
    stepByKeys(this, KeySteps{0, [] { return 144; }, 6,
                              [this] {
                                  // The starting point is the last place the mouse or keys
                                  // reported, then the drawn cursor, then the window's tide time;
                                  // negative values mean that there is none.
                                  const double at = m_keyHours >= 0 ? m_keyHours : m_cursor >= 0 ? m_cursor : m_tide->TideTime;
                                  // Steps are sixths of an hour, so 13.5 h is step 81 and the end
                                  // of the day is 24 * 6 = 144. A time between steps is rounded to
                                  // the nearest one first.
                                  return int(std::lround(at * 6));
                              },
                              [this](int step) {
                                  m_keyHours = step / 6.0;
                                  emit mouseMovedTo(m_keyHours);
                              }});
}

TideGraphView TideGraphWidget::view() const
{
    // The unit is chosen by the same test as in paintEvent and is the text that each drawing
    // function writes, so the margin fits the figure really drawn.
    return tideGraphIn(QRectF(rect()), font(), m_tide->TideGraphTop, m_tide->TideGraphBottom,
                       m_tide->TideLayersShown == 1 ? QStringLiteral(" Metres") : QStringLiteral("M"));
}

void TideGraphWidget::setTimeCursor(double hours)
{
    m_cursor = hours;
    // Forgets the last mouse or key position, so the next key step starts from this new cursor.
    m_keyHours = -1;
    update();
}

void TideGraphWidget::setCursorHours(double hours)
{
    m_cursor = hours;
    // The last mouse or key position is left alone here, so stepping by keys goes on from it.
    m_sunOverLayers = false;
    update();
}

void TideGraphWidget::setSunLinesOverLayers(bool shown)
{
    m_sunOverLayers = shown;
    update();
}

void TideGraphWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const TideGraphView v = view();
    if (m_tide->TideLayersShown == 1) {
        drawTideLayers(p, v, *m_tide, ticks, palette().color(QPalette::WindowText));
        // Only the constituent view needs this: drawTideDay draws the sun lines itself. Without a
        // prediction there are no sun times to show.
        if (m_sunOverLayers && m_tide->dayPredicted)
            drawSunLines(p, v, *m_tide, palette().color(QPalette::WindowText));
    } else
        drawTideDay(p, v, *m_tide, palette().color(QPalette::WindowText));
    // Drawn last so that the line lies over the curves and the grid.
    if (m_cursor >= 0)
        drawTideCursor(p, v, m_cursor);
}

void TideGraphWidget::mouseMoveEvent(QMouseEvent* e)
{
    // Remembered so that the keys carry on from where the mouse was.
    m_keyHours = view().hoursAt(e->position().x());
    emit mouseMovedTo(m_keyHours);
}

void TideGraphWidget::mousePressEvent(QMouseEvent*) { emit pressed(); }

void TideGraphWidget::keyPressEvent(QKeyEvent* e)
{
    // The Enter key on the number pad arrives with KeypadModifier set, so that one is disregarded;
    // with Shift, Ctrl or Alt the key does not count as a press.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The graph's own key: it never reaches the window's buttons (Return would step the day).
        // A key held down presses once.
        e->accept();
        // Repeats are still accepted above, so a held key neither presses again nor passes on to
        // the window.
        if (!e->isAutoRepeat())
            emit pressed();
        return;
    }
    // Other keys go to the base class, which ignores them, so that Qt offers them to the parent
    // widget.
    QWidget::keyPressEvent(e);
}

} // namespace corvane
