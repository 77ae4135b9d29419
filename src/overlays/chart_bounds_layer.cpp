/*
 * Outlines each chart of the portfolio by projecting two opposite corners to client pixels and
 * drawing the four sides as separate segments, with the painter's state saved and restored around
 * the loop.
 */
#include "overlays/chart_bounds_layer.h"

#include "foundation/config.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"

#include <QPainter>

namespace corvane {

ChartBox chartBoxOnView(const PortfolioChart& chart, const OverlayView& view)
{
    return {view.toClient(chart.lowerLat, chart.lowerLon), view.toClient(chart.upperLat, chart.upperLon)};
}

void ChartBoundsLayer::draw(QPainter& painter, const OverlayView& view)
{
    // The outlines are also hidden while the mouse button is down.
    if (m_config.ShowChartBoundaries != -1 || view.mouseDown || m_portfolio.empty())
        return;
    painter.save();
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    for (const PortfolioChart& chart : m_portfolio) {
        // Each side is cut at the view's edges; a side wholly out of view draws nothing.
        const ChartBox c = chartBoxOnView(chart, view);
        // The first corner is repeated as the fifth, so the segment from k to k + 1 closes the box
        // at k = 3.
        const QPointF corners[5] = {QPointF(c.a.x(), c.a.y()), QPointF(c.b.x(), c.a.y()), QPointF(c.b.x(), c.b.y()),
                                    QPointF(c.a.x(), c.b.y()), QPointF(c.a.x(), c.a.y())};
        for (int k = 0; k < 4; ++k)
            DrawSegment(painter, view, corners[k], corners[k + 1]);
    }
    painter.restore();
}

} // namespace corvane
