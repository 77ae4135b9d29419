#pragma once
// The bounding rectangle of every chart of the sea area's portfolio, a red outline 2 pixels
// wide with no fill and no label, so the user sees where the other charts lie. A box reaching
// past the view is cut at the view's edge like any other line: a chart left of the view shows
// only the part of its outline that lies in view, and nothing when none does.

#include "chart/chart_files.h"
#include "overlays/overlay_layer.h"

#include <QPoint>
#include <vector>

namespace corvane {

struct ConfigRecord;

// Corner A (west, south) and corner B (east, north) of a chart's box in client pixels.
struct ChartBox {
    QPoint a;
    QPoint b;
};
ChartBox chartBoxOnView(const PortfolioChart& chart, const OverlayView& view);

class ChartBoundsLayer final : public OverlayLayer {
public:
    // Drawn while `config.ShowChartBoundaries` is -1.
    ChartBoundsLayer(const std::vector<PortfolioChart>& portfolio, const ConfigRecord& config)
        : m_portfolio(portfolio), m_config(config)
    {
    }
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const std::vector<PortfolioChart>& m_portfolio;
    const ConfigRecord& m_config;
};

} // namespace corvane
