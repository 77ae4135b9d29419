#pragma once
// The coast outline drawn into the chart picture itself (it becomes part of the picture and
// shows from the next repaint on), and the hazard polygon drawn over the chart.
//
// An outline is a list of positions; a latitude of 90 or more is a break: the pen is lifted
// there and the outline goes on from the next position. Every position of the list is joined,
// the last one included.

#include "chart/chart_transform.h"
#include "overlays/overlay_layer.h"

#include <QLineF>
#include <QString>
#include <cstdint>
#include <vector>

class QImage;

namespace corvane {

struct ConfigRecord;

struct OutlinePoint {
    float Lat = 0;
    float Lon = 0;
};

// Picture column of a longitude for the outline (unrounded): (lon - ChartLeftLon) x pixels per
// degree.
double outlineColumn(const ChartTransform& transform, float lon);

// The lines of an outline in picture pixels, each end rounded to whole pixels (halves to even).
std::vector<QLineF> outlineSegments(const ChartTransform& transform, const std::vector<OutlinePoint>& points);

// Draws the outline into `picture` with a black pen 2 pixels wide. A picture that cannot be
// drawn into (none loaded) or a transform without a picture scale is reported in a message
// titled "Corvane" and false returned; the picture is then unchanged.
bool DrawOutline(QImage& picture, const ChartTransform& transform, const std::vector<OutlinePoint>& points);

// The hazard polygon: the points joined into one closed polygon with a pen of
// Config.BoatLineWidth in Config.BoatColour, filled with a horizontal hatch in `fillColour` when
// `filled`. Nothing is drawn for fewer than two points.
class HazardLayer final : public OverlayLayer {
public:
    explicit HazardLayer(const ConfigRecord& config) : m_config(config) {}
    std::vector<OutlinePoint> points;
    bool filled = true;
    int32_t fillColour = 128; // RGB(128, 0, 0)
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const ConfigRecord& m_config;
};

} // namespace corvane
