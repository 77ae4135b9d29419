#pragma once
// A small chart for the layer tests: 400 x 400 pixels from 50 N to 51 N and 2 W to 1 W, shown
// whole in a 400 x 400 target; settings at their defaults; and the control pictures of
// tests/data/overlays, compared within a tolerance for antialiasing. Run the tests with
// CORVANE_UPDATE_OVERLAY_CONTROLS=1 (the build target overlays_update_controls) to write the
// control pictures afresh; then look at them and say in the commit why they changed.

#include "chart/chart_transform.h"
#include "foundation/config.h"
#include "overlays/overlay_layer.h"
#include "overlays/overlay_view.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QString>
#include <memory>
#include <vector>

namespace corvane::test {

ChartTransform smallChartTransform();
// A Mercator chart picture of `width` x `height` pixels from (upperLat, leftLon) at its top left
// corner to (lowerLat, rightLon) at its bottom right.
ChartTransform calibratedChart(float upperLat, float lowerLat, float leftLon, float rightLon, int width, int height);
// The whole small chart in a target of the same size.
OverlayView smallChartView();
// The small chart with `area` of the picture filling `target`.
OverlayView smallChartView(QRect area, QSize target);
// Settings at the program's defaults.
ConfigRecord defaultSettings();

// The layer drawn on white into an image of the view's target size.
QImage renderLayer(OverlayLayer& layer, const OverlayView& view);
// Pixels of `image` that differ from white.
int inkedPixels(const QImage& image);
// True when a pixel within `radius` of p differs from white.
bool inkNear(const QImage& image, QPoint p, int radius = 1);

// Compares `image` with tests/data/overlays/<name>.png: at most `tolerance` pixels may differ by
// more than a small amount in any channel. `why` says what differed. With
// CORVANE_UPDATE_OVERLAY_CONTROLS=1 the control picture is written and the comparison passes.
bool matchesControl(const QImage& image, const QString& name, QString* why, int tolerance = 40);

// A paint device that keeps what is drawn on it instead of pixels: polygons, lines, ellipses and
// texts with the pen and brush they were drawn with, so a test reads the points a layer placed.
struct DrawnShape {
    enum Kind { Polygon, Line, Ellipse, Text } kind = Line;
    QPolygonF points;   // polygon corners; a line's two ends
    QRectF rect;        // an ellipse's box
    QPointF baseline;   // a text's baseline start
    QString text;
    QFont font;
    QColor pen;
    qreal penWidth = 0;
    Qt::BrushStyle brush = Qt::NoBrush;
    QColor brushColour;
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size);
    ~RecordingDevice() override;
    QPaintEngine* paintEngine() const override;
    std::vector<DrawnShape> shapes;
    std::vector<DrawnShape> of(DrawnShape::Kind kind) const;
    // The top of a text drawn at `baseline` in `font` on this device.
    qreal textTop(const DrawnShape& text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};

// The layer drawn into a recording device of the view's target size.
void recordLayer(OverlayLayer& layer, const OverlayView& view, RecordingDevice& device);

} // namespace corvane::test
