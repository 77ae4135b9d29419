#pragma once
// The course-to-steer construction of every computed leg: the leg's start carried by the
// stream alone, step by step (DriftTrack up to DriftCount), a circle where that drift ends and
// the line from there to the leg's end. Drawn while course-to-steer results are stored and the
// View menu's vectors are on; only a leg whose start is on the chart is drawn.

#include "overlays/overlay_layer.h"

namespace corvane {

class OverlayChartState;
class PassageService;
class RouteService;

class CtsVectorsLayer final : public OverlayLayer {
public:
    CtsVectorsLayer(const RouteService& route, const PassageService& results, const OverlayChartState& chart)
        : m_route(route), m_results(results), m_chart(chart)
    {
    }
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const RouteService& m_route;
    const PassageService& m_results;
    const OverlayChartState& m_chart;
};

} // namespace corvane
