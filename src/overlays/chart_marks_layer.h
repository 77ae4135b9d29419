#pragma once
// The chart's own marks: the dividers (line, distance and bearing, the circles at both ends),
// and the man-overboard mark, the marked point and the marked AIS point.

#include "overlays/chart_marks.h"
#include "overlays/overlay_layer.h"

#include <QString>

namespace corvane::ais {
class AisService;
}

namespace corvane {

using ais::AisService;

// "12.3nm@045°T": the dividers' distance and bearing.
QString dividersText(float range, float bearing);

class DividersLayer final : public OverlayLayer {
public:
    explicit DividersLayer(const OverlayChartState& chart) : m_chart(chart) {}
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const OverlayChartState& m_chart;
};

class PositionMarksLayer final : public OverlayLayer {
public:
    // `ais` may be null: no marked AIS point then.
    PositionMarksLayer(const OverlayChartState& chart, const AisService* ais) : m_chart(chart), m_ais(ais) {}
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const OverlayChartState& m_chart;
    const AisService* m_ais;
};

} // namespace corvane
