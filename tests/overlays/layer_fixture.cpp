/*
 * Gives the overlay tests a small chart with known pixel positions and two ways to examine what a
 * layer draws on it. A layer can be painted onto a white picture, which is then searched for ink
 * or compared with a stored control picture. Or it can be drawn on a recording device, whose paint
 * engine turns the painter's calls into a list of shapes with their pen, brush and font. The
 * engine belongs to the device and appends to the device's list, so the shapes can be read once
 * the drawing is done.
 */
#include "layer_fixture.h"

#include "support/test_support.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextItem>
#include <cstdlib>
#include <QPainterPath>

namespace corvane::test {

// Ties the upper latitude to y 0, the lower to y = height, and the left and right longitudes to x
// 0 and x = width. The calibration has to be applied before the transform is completed for the
// picture.
ChartTransform calibratedChart(float upperLat, float lowerLat, float leftLon, float rightLon, int width, int height)
{
    ChartCalibration c;
    c.upperLat = upperLat;
    c.upperPixels = 0;
    c.lowerLat = lowerLat;
    c.lowerPixels = float(height);
    c.leftLon = leftLon;
    c.leftPixels = 0;
    c.rightLon = rightLon;
    c.rightPixels = float(width);
    c.width = float(width);
    c.height = float(height);
    ChartTransform t;
    t.applyCalibration(c);
    t.completeForPicture();
    return t;
}

// One degree each way on 400 by 400 pixels, so a longitude is easily worked out by hand: 1.5 W is
// x 200.
ChartTransform smallChartTransform() { return calibratedChart(51.0f, 50.0f, -2.0f, -1.0f, 400, 400); }

OverlayView smallChartView() { return smallChartView(QRect(0, 0, 400, 400), QSize(400, 400)); }

// The area is the part of the picture on show and the target the size it is shown at. An area
// starting at x 200 puts longitude 1.5 W at client x 0.
OverlayView smallChartView(QRect area, QSize target)
{
    OverlayView v = OverlayView::forPicture(smallChartTransform(), QSize(400, 400), area, target);
    // A fixed height keeps sizes derived from it the same whatever screen the tests run on.
    v.screenHeightPixels = 1050;
    return v;
}

ConfigRecord defaultSettings() { return defaultConfig(QStringLiteral("/app"), QStringLiteral("/documents")); }

QImage renderLayer(OverlayLayer& layer, const OverlayView& view)
{
    QImage image(view.target, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layer.draw(painter, view);
    // The painter must be finished before the image is handed back, as it would otherwise still be
    // active on it.
    painter.end();
    return image;
}

// Counts every pixel that isn't pure white, faint blended edges included. The mask drops the alpha
// byte, so only the colour decides.
int inkedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}

// Searches a square of side 2 * radius + 1, so a radius of 1 looks at nine pixels. Those outside
// the image are passed over, which lets p lie at or beyond an edge.
bool inkNear(const QImage& image, QPoint p, int radius)
{
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

// Compares a picture with its stored control. A failed comparison writes its reason through why,
// so why must point to a string.
bool matchesControl(const QImage& image, const QString& name, QString* why, int tolerance)
{
    const QString folder = testDataFolder() + QStringLiteral("/overlays");
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // In this mode the picture becomes the new control and nothing is compared. The result only
    // tells whether it was saved.
    if (qEnvironmentVariableIntValue("CORVANE_UPDATE_OVERLAY_CONTROLS") == 1) {
        QDir().mkpath(folder);
        return image.save(path, "PNG");
    }
    QImage control(path);
    if (control.isNull()) {
        *why = QStringLiteral("no control picture ") + path;
        return false;
    }
    control = control.convertToFormat(QImage::Format_ARGB32);
    const QImage got = image.convertToFormat(QImage::Format_ARGB32);
    // Must come before the pixel loop, which reads both pictures at the same coordinates.
    if (control.size() != got.size()) {
        *why = QStringLiteral("size differs from the control");
        return false;
    }
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = control.pixel(x, y);
            // A pixel counts once if any channel is off by more than 48, so a difference of 48
            // passes and 49 does not. This absorbs small differences in edge smoothing. Alpha is
            // not compared.
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48
                || std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differing;
        }
    if (differing > tolerance) {
        *why = QStringLiteral("%1 pixels differ from %2 (at most %3 may)").arg(differing).arg(path).arg(tolerance);
        // Keeps the picture that failed in the temporary folder, so it can be laid beside the
        // control.
        image.save(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-got.png"), "PNG");
        return false;
    }
    return true;
}

namespace {

// Claims all features so that QPainter passes its calls on as they are instead of emulating some
// of them. In return the engine has to apply the transform to every coordinate itself.
class RecordingEngine final : public QPaintEngine {
public:
    explicit RecordingEngine(RecordingDevice& device) : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // QPainter reports only what has changed since the last call, so the engine keeps its own copy
    // of pen, brush, font and transform for the shapes that follow.
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & QPaintEngine::DirtyPen)
            m_pen = s.pen();
        if (s.state() & QPaintEngine::DirtyBrush)
            m_brush = s.brush();
        if (s.state() & QPaintEngine::DirtyFont)
            m_font = s.font();
        if (s.state() & QPaintEngine::DirtyTransform)
            m_transform = s.transform();
    }
    // Pixmaps leave no trace in the list of shapes.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // An open polyline is recorded as one Line with all its points, and every other mode as a
        // Polygon.
        DrawnShape d = shape(mode == PolylineMode ? DrawnShape::Line : DrawnShape::Polygon);
        for (int i = 0; i < count; ++i)
            d.points << m_transform.map(points[i]);
        m_device.shapes.push_back(d);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF f;
        for (int i = 0; i < count; ++i)
            f << QPointF(points[i]);
        drawPolygon(f.constData(), count, mode);
    }
    // Each line becomes a shape of its own, so a call with three lines adds three entries and
    // tests can count them singly.
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            DrawnShape d = shape(DrawnShape::Line);
            d.points << m_transform.map(lines[i].p1()) << m_transform.map(lines[i].p2());
            m_device.shapes.push_back(d);
        }
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawEllipse(const QRectF& r) override
    {
        DrawnShape d = shape(DrawnShape::Ellipse);
        // Only the bounding rectangle is kept, and the shape's points stay empty.
        d.rect = m_transform.mapRect(r);
        m_device.shapes.push_back(d);
    }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
    void drawPath(const QPainterPath& path) override
    {
        DrawnShape d = shape(DrawnShape::Polygon);
        // toFillPolygon() flattens curves and joins all subpaths, so a path is always a single
        // Polygon entry.
        d.points = m_transform.map(path.toFillPolygon());
        m_device.shapes.push_back(d);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        DrawnShape d = shape(DrawnShape::Text);
        d.baseline = m_transform.map(p);
        d.text = item.text();
        d.font = item.font();
        m_device.shapes.push_back(d);
    }

private:
    DrawnShape shape(DrawnShape::Kind kind) const
    {
        DrawnShape d;
        d.kind = kind;
        // Without a pen the colour is left invalid, so such a shape never matches a test that
        // looks for a real pen colour.
        d.pen = m_pen.style() == Qt::NoPen ? QColor() : m_pen.color();
        d.penWidth = m_pen.widthF();
        d.brush = m_brush.style();
        d.brushColour = m_brush.color();
        d.font = m_font;
        return d;
    }
    RecordingDevice& m_device;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
};

} // namespace

// The engine only stores the reference, so *this can be passed before the device is fully built.
RecordingDevice::RecordingDevice(QSize size) : m_size(size), m_engine(std::make_unique<RecordingEngine>(*this)) {}
RecordingDevice::~RecordingDevice() = default;
QPaintEngine* RecordingDevice::paintEngine() const { return m_engine.get(); }

// Returns copies in the order they were drawn.
std::vector<DrawnShape> RecordingDevice::of(DrawnShape::Kind kind) const
{
    std::vector<DrawnShape> out;
    for (const DrawnShape& d : shapes)
        if (d.kind == kind)
            out.push_back(d);
    return out;
}

// Text is recorded by its baseline, so the top is found by taking off the ascent, measured with
// this device's own resolution.
qreal RecordingDevice::textTop(const DrawnShape& text) const
{
    return text.baseline.y() - QFontMetricsF(text.font, this).ascent();
}

int RecordingDevice::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // 254 / 960 is 25.4 / 96, millimetres per pixel at the 96 dpi reported below. Whole-number
    // division cuts the result, so 400 pixels give 105.
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

// Shapes are added to those already in the device. The painter ends when the function returns.
void recordLayer(OverlayLayer& layer, const OverlayView& view, RecordingDevice& device)
{
    QPainter painter(&device);
    layer.draw(painter, view);
}

} // namespace corvane::test
