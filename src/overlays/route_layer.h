#pragma once
// The current route on the chart: a red circle and "Start" at the first point, a blue circle
// and the name (or "Waypoint k") at every other point, a black line along every leg, and the
// wind arrow at every point while the wind over the route is shown.

#include "overlays/overlay_layer.h"

#include <QString>

namespace corvane {

class RouteService;

// The label of route point k (k from 2): its name without surrounding blanks, or
// "Waypoint k" when that is empty.
QString routePointLabel(const QString& name, int k);

class RouteLayer final : public OverlayLayer {
public:
    explicit RouteLayer(const RouteService& route) : m_route(route) {}
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    void drawPoints(QPainter& painter, const OverlayView& view);
    void drawConnections(QPainter& painter, const OverlayView& view);
    const RouteService& m_route;
};

} // namespace corvane
