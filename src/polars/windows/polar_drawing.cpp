/*
 * Turns polar tables into pictures by working out geometry first and painting second. Separate
 * functions compute curve points, segments and label rectangles without a painter, and the Draw
 * functions map those results to pixels and paint them. The conversions between picture units and
 * pixels are shared, so a change of scale there moves grid, curves and labels together. Each full
 * drawing fills its background first, sets a clip rectangle so that oversized lines are cut at the
 * edge, and lays the curve on last. Painter state is saved and restored around the clipped work,
 * so the caller's pen, brush and clip survive.
 */
#include "polars/windows/polar_drawing.h"

#include "foundation/plane_sailing.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace corvane {

namespace {


const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kMauve(192, 0, 192);
const QColor kWhite(255, 255, 255);

// One-pixel solid lines, as the pictures' own pen draws them.
QPen thinPen(const QColor& colour)
{
    // Width 0 makes a cosmetic pen in Qt: it stays one pixel wide whatever transformation the
    // painter carries, where a width of 1 would grow with the scale.
    QPen pen(colour);
    pen.setWidth(0);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

void drawUnitLine(QPainter& painter, const QRectF& picture, QPointF a, QPointF b)
{
    painter.drawLine(PolarDiagramToPixel(picture, a), PolarDiagramToPixel(picture, b));
}

struct LabelAt {
    const char* text;
    double x, y;
};

// The angle labels in the order they are printed.
const LabelAt kDiagramLabels[] = {
    {"30°", 51, -92},   {"150°", 51, 88},  {"40°", 66, -81},  {"140°", 66, 77}, {"50°", 77, -69},
    {"130°", 77, 65},   {"60°", 88, -54},  {"120°", 88, 50},  {"70°", 95, -39}, {"110°", 95, 35},
    {"80°", 99, -21},   {"100°", 99, 17},  {"90°", 102, -4},  {"160°", 34, 95}, {"True Wind Angle", 61, -95},
};

// The speed axis grid both graphs share: lines and their labels, in graph units.
void drawSpeedGrid(QPainter& painter, const QRectF& graph, double width, double top, const QColor& textColour)
{
    // An axis top of 10 gets lines at 2, 4, 6 and 8 kn; the taller axes get 5, 10, 15 and 20. With
    // a top of 15 the 20 kn line falls above the graph, so the caller must have clipped to `graph`
    // beforehand.
    const bool low = top < 11;
    const double step = low ? 2 : 5;
    const double raise = low ? 0.9 : 2;
    for (int i = 1; i <= 4; ++i) {
        const double v = step * i;
        painter.setPen(thinPen(Qt::black));
        painter.drawLine(GraphToPixel(graph, width, top, {0, v}), GraphToPixel(graph, width, top, {width, v}));
        painter.setPen(textColour);
        // The text hangs down from its point, so it starts `raise` units above its line: with a
        // top of 10 the "2kn" label begins at 2.9. The pen is left in the text colour, and callers
        // have to set their own before drawing a curve.
        DrawTextTopLeft(painter, GraphToPixel(graph, width, top, {0, v + raise}),
                        QString::number(int(v)) + QStringLiteral("kn"));
    }
}

// A text with its top-left corner at `at`, moved up or left as far as it takes to lie whole
// inside `picture` (never above or left of it).
PolarPaintedText textInside(const QString& text, QPointF at, const QRectF& picture, const QFontMetricsF& metrics)
{
    QRectF r(at, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    // Right and bottom are corrected before left and top, so the later pair wins when a text is
    // larger than the picture: its beginning stays visible and its end runs over.
    if (r.right() > picture.right())
        r.moveRight(picture.right());
    if (r.bottom() > picture.bottom())
        r.moveBottom(picture.bottom());
    if (r.left() < picture.left())
        r.moveLeft(picture.left());
    if (r.top() < picture.top())
        r.moveTop(picture.top());
    return {text, r};
}

// The positions are where a text begins, not the value it names. Each starts a little to the left
// of its value, such as 4.5 for "5kn" or 20 for "30°", so that the text stands roughly about its
// line.
const std::pair<double, const char*> kWindScaleLabels[] = {{0.5, "(Wind)"}, {4.5, "5kn"},   {9.5, "10kn"},
                                                           {14.5, "15kn"},  {19.5, "20kn"}, {24.5, "25kn"}};
const std::pair<double, const char*> kAngleScaleLabels[] = {
    {20, "30°"}, {50, "60°"}, {80, "90°"}, {110, "120°"}, {140, "150°"}};

// Positions are in the graph's own x units, so `width` must equal the one the graph is drawn with
// (30 or 180) or the labels drift from their lines. The strip is 100 units high and texts start at
// 80, a fifth of the way down.
std::vector<PolarPaintedText> scaleLabels(const QRectF& scale, const QFontMetricsF& metrics, double width,
                                          const std::pair<double, const char*>* labels, size_t count)
{
    std::vector<PolarPaintedText> texts;
    for (size_t i = 0; i < count; ++i)
        texts.push_back(textInside(QString::fromUtf8(labels[i].second),
                                   GraphToPixel(scale, width, 100, {labels[i].first, 80}), scale, metrics));
    return texts;
}

} // namespace

// Labels are placed in table order and an earlier one never moves again, so reordering the table
// changes which label gives way. The caption is last and therefore yields to the angles.
std::vector<PolarPaintedText> PolarGridLabels(const QRectF& picture, const QFontMetricsF& metrics)
{
    std::vector<PolarPaintedText> texts;
    // Captures the list by reference, so each test sees the labels placed so far.
    auto meets = [&texts](const QRectF& r) {
        return std::any_of(texts.begin(), texts.end(), [&r](const PolarPaintedText& t) { return t.rect.intersects(r); });
    };
    for (const LabelAt& label : kDiagramLabels) {
        PolarPaintedText t = textInside(QString::fromUtf8(label.text), PolarDiagramToPixel(picture, {label.x, label.y}),
                                        picture, metrics);
        // A label that meets one printed before it (the caption beside "30°" in a small picture)
        // moves the shortest way clear of it that keeps it inside the picture.
        if (meets(t.rect)) {
            // Stays empty when no shift fits; the label then keeps its place and overlaps, which
            // PolarTextsApart would report.
            std::optional<QRectF> best;
            for (const PolarPaintedText& other : texts) {
                if (!other.rect.intersects(t.rect))
                    continue;
                const QRectF o = other.rect;
                // Four candidates per obstacle, each along one axis and ending one pixel beyond
                // its edge. With the obstacle's right edge at 75 and the label's left at 60, the
                // first shift is 16 and the label lands at 76.
                const QPointF shifts[] = {{o.right() - t.rect.left() + 1, 0},
                                          {o.left() - t.rect.right() - 1, 0},
                                          {0, o.bottom() - t.rect.top() + 1},
                                          {0, o.top() - t.rect.bottom() - 1}};
                for (const QPointF& shift : shifts) {
                    const QRectF moved = t.rect.translated(shift);
                    // Clearing one label may run into another, so every candidate is tested
                    // against all the placed ones, not just the one it was derived from.
                    if (!picture.contains(moved) || meets(moved))
                        continue;
                    // The strict comparison keeps the first of two equally short moves, so the
                    // result does not waver between repaints.
                    if (!best || QLineF(t.rect.topLeft(), moved.topLeft()).length()
                                     < QLineF(t.rect.topLeft(), best->topLeft()).length())
                        best = moved;
                }
            }
            if (best)
                t.rect = *best;
        }
        texts.push_back(t);
    }
    return texts;
}

std::vector<PolarPaintedText> SpeedVsWindScaleLabels(const QRectF& scale, const QFontMetricsF& metrics)
{
    return scaleLabels(scale, metrics, 30, kWindScaleLabels, std::size(kWindScaleLabels));
}

std::vector<PolarPaintedText> SpeedVsAngleScaleLabels(const QRectF& scale, const QFontMetricsF& metrics)
{
    return scaleLabels(scale, metrics, 180, kAngleScaleLabels, std::size(kAngleScaleLabels));
}

bool PolarTextsApart(const std::vector<PolarPaintedText>& texts, const QRectF& picture)
{
    // Each pair is compared once. An empty list passes, and rectangles that merely share an edge
    // do not count as overlapping.
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!picture.contains(texts[i].rect))
            return false;
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].rect.intersects(texts[j].rect))
                return false;
    }
    return true;
}

int PolarScaleWidthForLabels(int width, int height, const QFontMetricsF& metrics)
{
    // Label positions scale with the strip while their text widths do not, so both sets are laid
    // out afresh at each width, one pixel at a time. A width below 1 starts at 1.
    for (int w = std::max(width, 1);; ++w) {
        const QRectF strip(0, 0, w, height);
        // A blank's width between neighbours, so no two read as one.
        auto apart = [&](std::vector<PolarPaintedText> texts) {
            // Half a blank on both sides of each text adds up to a whole blank between neighbours.
            // The strip is widened by the same half, so a label standing at its edge is not
            // rejected for the padding.
            const double half = metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
            for (PolarPaintedText& t : texts)
                t.rect.adjust(-half, 0, half, 0);
            return PolarTextsApart(texts, strip.adjusted(-half, 0, half, 0));
        };
        // The second condition ends the search when no width can help, for instance when the strip
        // is lower than the font. For a `width` of 50 it gives up at 401 and returns that, so the
        // result does not prove that the labels fit.
        if ((apart(SpeedVsWindScaleLabels(strip, metrics)) && apart(SpeedVsAngleScaleLabels(strip, metrics)))
            || w > 4 * std::max(width, 100))
            return w;
    }
}

QColor PolarColumnColour(int windKn)
{
    // Odd speeds are refused here because the halving below would otherwise give them the colour
    // of the even speed beneath.
    if (windKn < 2 || windKn > 30 || windKn % 2 != 0)
        return Qt::black;
    static const QColor cycle[] = {kRed, kYellow, kBlue, kMauve, kWhite};
    // 2 kn gives index 0, red; 12 kn gives (6 - 1) % 5 = 0, red again; 30 kn gives 14 % 5 = 4,
    // white.
    return cycle[(windKn / 2 - 1) % 5];
}

QColor PolarEditorCurveColour(int windKn)
{
    // The shared cycle would make 20 kn white, like 10 and 30 kn.
    return windKn == 20 ? QColor(Qt::black) : PolarColumnColour(windKn);
}

QColor PolarPictureBackground()
{
    return QColor(212, 208, 200);
}

QPointF PolarDiagramToPixel(const QRectF& picture, QPointF unit)
{
    // Height alone sets the scale for both axes, which keeps the rings round whatever the
    // picture's width. In a picture 400 high at the origin the scale is 2, and unit (50, -40)
    // lands on pixel (100, 120).
    const double scale = picture.height() / 200.0;
    return {picture.left() + unit.x() * scale, picture.top() + (unit.y() + 100.0) * scale};
}

QPointF PolarDiagramFromPixel(const QRectF& picture, QPointF pixel)
{
    const double scale = picture.height() / 200.0;
    // A picture without height yields (0, 0), which is also the boat's position, so callers cannot
    // tell the two apart from the result.
    if (scale <= 0)
        return {};
    return {(pixel.x() - picture.left()) / scale, (pixel.y() - picture.top()) / scale - 100.0};
}

void DrawPolarFrame(QPainter& painter, const QRectF& picture)
{
    painter.save();
    painter.setClipRect(picture);
    painter.setPen(thinPen(Qt::black));
    // An inherited brush would fill the rings, and each larger one would cover the radials and the
    // rings inside it.
    painter.setBrush(Qt::NoBrush);
    const double r = 100;
    for (int a = 0; a <= 180; a += 10) {
        const double t = a * Pi / 180.0;
        // The cosine is positive here, so the radials run from the foot upwards, against the wind
        // angle's sense. Steps of 10 degrees are symmetric about 90, so the same 19 lines result;
        // a step that does not divide evenly would need the sign used in PolarCurvePoints.
        drawUnitLine(painter, picture, {0, 0}, {r * std::sin(t), r * std::cos(t)});
    }
    const QPointF centre = PolarDiagramToPixel(picture, {0, 0});
    const double scale = picture.height() / 200.0;
    // The rings are drawn as whole circles about a centre on the left edge; the clip removes the
    // left half.
    for (int ring = 0; ring <= 10; ++ring) {
        const double radius = ring * 10.0 * scale;
        if (ring == 0)
            painter.drawPoint(centre);
        else
            painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

void DrawPolarGrid(QPainter& painter, const QRectF& picture, const QColor& textColour)
{
    painter.save();
    painter.setClipRect(picture);
    painter.setPen(textColour);
    // The metrics are taken for the painter's device, so the label rectangles agree with the size
    // at which the text is then drawn.
    for (const PolarPaintedText& label : PolarGridLabels(picture, QFontMetricsF(painter.font(), painter.device())))
        DrawTextTopLeft(painter, label.rect.topLeft(), label.text);
    painter.restore();
}

std::vector<QPointF> PolarCurvePoints(const std::vector<PolarPlotRow>& rows, int windKn)
{
    std::vector<QPointF> points;
    // Keeps the column index between 1 and 15, inside the row's array. A wind of 0 gives no
    // points, hence no curve.
    if (windKn < 2 || windKn > 30 || windKn % 2 != 0)
        return points;
    const size_t column = size_t(windKn / 2);
    for (const PolarPlotRow& row : rows) {
        const std::optional<float> s = row.speed[column];
        // Written as a negated test so that a speed that is not a number is skipped along with
        // zero and negative ones.
        if (!s || !(*s > 0))
            continue;
        // Ten units a knot with y negated, so angle 0 points to the top: 8 kn at 60 degrees
        // becomes about (69.3, -40).
        const double theta = row.angle * Pi / 180.0;
        const float x = float(*s * std::sin(theta) * 10.0);
        const float y = float(*s * std::cos(theta) * -10.0);
        points.emplace_back(x, y);
    }
    return points;
}

void PlotPolarCurve(QPainter& painter, const QRectF& picture, const std::vector<PolarPlotRow>& rows, int windKn,
                    const QColor& colour)
{
    const std::vector<QPointF> points = PolarCurvePoints(rows, windKn);
    if (points.empty())
        return;
    painter.save();
    painter.setClipRect(picture);
    painter.setPen(thinPen(colour));
    // Lines alone would leave a curve with a single usable row invisible; the dot shows it.
    painter.drawPoint(PolarDiagramToPixel(picture, points.front()));
    for (size_t i = 1; i < points.size(); ++i)
        drawUnitLine(painter, picture, points[i - 1], points[i]);
    painter.restore();
}

void DrawPolarDiagram(QPainter& painter, const QRectF& picture, const std::vector<PolarPlotRow>& rows,
                      const std::vector<int>& windsKn, bool editorColours, const QColor& textColour)
{
    painter.fillRect(picture, PolarPictureBackground());
    DrawPolarFrame(painter, picture);
    DrawPolarGrid(painter, picture, textColour);
    for (int w : windsKn)
        PlotPolarCurve(painter, picture, rows, w, editorColours ? PolarEditorCurveColour(w) : PolarColumnColour(w));
}

float SpeedAxisTopForRow(float largest)
{
    // Each limit leaves at least 2 kn of headroom: 8 gives 10, while 8.1 gives 15. A negative
    // value or one that is not a number fails every test and gets 30.
    if (largest >= 0 && largest <= 8)
        return 10;
    if (largest > 8 && largest <= 13)
        return 15;
    if (largest > 13 && largest <= 17)
        return 20;
    return 30;
}

float SpeedAxisTopForColumn(float largest)
{
    // Unlike the row version this accepts -1, so a column without speeds gets the small axis,
    // while -99 falls through to 30.
    if (largest >= -1 && largest <= 8)
        return 10;
    if (largest > 8 && largest <= 13)
        return 15;
    if (largest > 13 && largest <= 17)
        return 20;
    return 30;
}

QPointF GraphToPixel(const QRectF& graph, double width, double top, QPointF unit)
{
    // Graph y grows upwards and pixel y downwards, hence the subtraction from the bottom. `width`
    // and `top` are divisors and must not be 0; the graph routines replace an unusable top with 10
    // beforehand.
    return {graph.left() + unit.x() / width * graph.width(), graph.bottom() - unit.y() / top * graph.height()};
}

QPointF GraphFromPixel(const QRectF& graph, double width, double top, QPointF pixel)
{
    if (graph.width() <= 0 || graph.height() <= 0)
        return {};
    return {(pixel.x() - graph.left()) / graph.width() * width, (graph.bottom() - pixel.y()) / graph.height() * top};
}

SpeedVsWindCurve SpeedVsWindCurvePoints(const SpeedVsWindGraph& content)
{
    SpeedVsWindCurve curve;
    // This placeholder fills element 0, so that points[i] belongs to 2i kn just as speed[i] does.
    QPointF previous(-99, -99);
    curve.points.push_back(previous);
    for (int i = 1; i <= kPolarWindColumns; ++i) {
        const int w = 2 * i;
        // The limits are float constants to match the cells: a cell read as 0.01 equals 0.01f and
        // counts as present, but would fall just below a double 0.01.
        const float least = w == 2 ? 0.01f : 0.1f;
        const std::optional<float> cell = content.speed[size_t(i)];
        double v = cell ? *cell : 0.0;
        if (!cell || v < least) {
            curve.missingAt.push_back(w);
            // A gap repeats the previous point's speed, itself possibly carried over; at 2 kn
            // there is none, so it becomes 0. With nothing at 2, 1.5 at 4 and nothing at 6 kn, the
            // points are (2, 0), (4, 1.5), (6, 1.5), with marks at 2 and 6.
            v = w == 2 ? 0.0 : previous.y();
        }
        previous = QPointF(w, v);
        curve.points.push_back(previous);
    }
    return curve;
}

void DrawSpeedVsWindGraph(QPainter& painter, const QRectF& graph, const QRectF& scale, const SpeedVsWindGraph& content,
                          const QColor& textColour)
{
    const double width = 30, top = content.top > 0 ? content.top : 10;
    painter.save();
    painter.fillRect(graph, PolarPictureBackground());
    painter.fillRect(scale, PolarPictureBackground());

    painter.setClipRect(graph);
    drawSpeedGrid(painter, graph, width, top, textColour);
    painter.setPen(thinPen(Qt::black));
    for (int w = 5; w <= 25; w += 5)
        painter.drawLine(GraphToPixel(graph, width, top, {double(w), 0}), GraphToPixel(graph, width, top, {double(w), top}));

    painter.setClipRect(scale);
    painter.setPen(textColour);
    for (const PolarPaintedText& label : SpeedVsWindScaleLabels(scale, QFontMetricsF(painter.font(), painter.device())))
        DrawTextTopLeft(painter, label.rect.topLeft(), label.text);

    // The clip had moved to the label strip; without setting it back, the curve would be cut away.
    // The red marks go first so that the black curve stays readable across them.
    painter.setClipRect(graph);
    const SpeedVsWindCurve curve = SpeedVsWindCurvePoints(content);
    painter.setPen(thinPen(Qt::red));
    for (int w : curve.missingAt)
        painter.drawLine(GraphToPixel(graph, width, top, {double(w), 0}), GraphToPixel(graph, width, top, {double(w), top}));
    painter.setPen(thinPen(Qt::black));
    for (size_t i = 1; i < curve.points.size(); ++i)
        painter.drawLine(GraphToPixel(graph, width, top, curve.points[i - 1]), GraphToPixel(graph, width, top, curve.points[i]));
    painter.restore();
}

std::vector<std::pair<QPointF, QPointF>> SpeedVsAngleSegments(const std::vector<PolarColumnPoint>& points)
{
    std::vector<std::pair<QPointF, QPointF>> segments;
    double held = 0;
    // The size test comes before the subtraction because size_t is unsigned: an empty list would
    // otherwise wrap round to a huge count and the loop would read past the end.
    const size_t pairs = std::min<size_t>(30, points.size() > 0 ? points.size() - 1 : 0);
    for (size_t i = 0; i < pairs; ++i) {
        const PolarColumnPoint& a = points[i];
        const PolarColumnPoint& b = points[i + 1];
        double s1 = a.speed;
        // Only a segment's first point updates `held`. Speeds 0, 4, 0, 5 at 30, 40, 50, 60 degrees
        // give (30, 0)-(40, 4), (40, 4)-(50, 4) and (50, 4)-(60, 5), so the gap is bridged level.
        // A -99 cell is treated like a 0, and gaps before the first speed lie on the axis.
        if (s1 > 0)
            held = s1;
        else
            s1 = held;
        const double s2 = b.speed < 0.1f ? held : double(b.speed);
        segments.emplace_back(QPointF(a.angle, s1), QPointF(b.angle, s2));
    }
    return segments;
}

void DrawSpeedVsAngleGraph(QPainter& painter, const QRectF& graph, const QRectF& scale, const SpeedVsAngleGraph& content,
                           const QColor& textColour)
{
    // A top of 0 or less would divide by zero or turn the graph upside down.
    const double width = 180, top = content.top > 0 ? content.top : 10;
    painter.save();
    painter.fillRect(graph, PolarPictureBackground());
    painter.fillRect(scale, PolarPictureBackground());

    painter.setClipRect(graph);
    painter.setPen(thinPen(Qt::black));
    for (int x = 30; x <= 180; x += 30)
        painter.drawLine(GraphToPixel(graph, width, top, {double(x), 0}), GraphToPixel(graph, width, top, {double(x), top}));

    painter.setClipRect(scale);
    painter.setPen(textColour);
    for (const PolarPaintedText& label : SpeedVsAngleScaleLabels(scale, QFontMetricsF(painter.font(), painter.device())))
        DrawTextTopLeft(painter, label.rect.topLeft(), label.text);

    painter.setClipRect(graph);
    drawSpeedGrid(painter, graph, width, top, textColour);
    // Has to follow drawSpeedGrid, which leaves the painter with the label colour.
    painter.setPen(thinPen(content.colour));
    for (const auto& [a, b] : SpeedVsAngleSegments(content.points))
        painter.drawLine(GraphToPixel(graph, width, top, a), GraphToPixel(graph, width, top, b));
    painter.restore();
}

void DrawTextTopLeft(QPainter& painter, QPointF pixel, const QString& text)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Qt places text by its baseline, so the ascent is added: with an ascent of 11, a top at 20
    // puts the baseline at 31.
    painter.drawText(QPointF(pixel.x(), pixel.y() + metrics.ascent()), text);
}

} // namespace corvane
