#include "overlays/route_layer.h"

#include "foundation/config.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "overlays/wind_layer.h"
#include "platform/gui/drawing.h"
#include "routes/route_service.h"

#include <QPainter>

namespace corvane {

QString routePointLabel(const QString& name, int k)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Waypoint ") + QString::number(k) : trimmed;
}

void RouteLayer::draw(QPainter& dc, const OverlayView& view)
{
    drawPoints(dc, view);
    drawConnections(dc, view);
}

void RouteLayer::drawPoints(QPainter& dc, const OverlayView& view)
{
    const int n = m_route.pointCount();
    if (n < 1)
        return;
    const int s = view.circleSize();
    // With the wind over the route shown, each point on the chart gets its wind arrow as well.
    const bool wind = Config.ShowWindOverRoute == -1;
    SelectBoldFont(dc, QStringLiteral("Arial"), int16_t(Config.WaypointTextSize));
    const RouteLeg& first = m_route.point(1);
    if (view.onChart(first.Lat, first.Lon)) {
        const QPoint c = view.toClient(first.Lat, first.Lon);
        DrawCircleAt(dc, c, s, 2, OverlayRed);
        DrawLabel(dc, view, QStringLiteral("Start"), c.x(), c.y(), OverlayBlack);
        if (wind)
            DrawInWind(dc, view, first.Lat, first.Lon, first.WindDirection, Config.ClosestSailingAngle);
    }
    for (int k = 2; k <= n; ++k) {
        const RouteLeg& p = m_route.point(k);
        if (!view.onChart(p.Lat, p.Lon))
            continue;
        const QPoint c = view.toClient(p.Lat, p.Lon);
        DrawCircleAt(dc, c, s, 2, OverlayBlue);
        if (view.insideTarget(c))
            DrawLabel(dc, view, routePointLabel(p.Name, k), c.x(), c.y(), OverlayBlack);
        if (wind)
            DrawInWind(dc, view, p.Lat, p.Lon, p.WindDirection, Config.ClosestSailingAngle);
    }
}

void RouteLayer::drawConnections(QPainter& dc, const OverlayView& view)
{
    const int n = m_route.pointCount();
    if (n < 2)
        return;
    QPen keptPen = SelectPen(dc, 1, OverlayBlack);
    for (int k = 1; k <= n; ++k) {
        const RouteLeg& p = m_route.point(k);
        if (p.NextLat == 0)
            continue;
        DrawSegment(dc, view, view.toClient(p.Lat, p.Lon), view.toClient(p.NextLat, p.NextLon));
    }
    RestorePen(dc, keptPen);
}

} // namespace corvane
