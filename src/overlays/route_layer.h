#pragma once
// The current route on the chart: a red circle and "Start" at the first point, a blue circle
// and the name (or "Waypoint k") at every other point, a black line along every leg, and the
// wind arrow at every point while the wind over the route is shown.

#include "overlays/overlay_layer.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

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
    // Draws route point k's label as DrawLabel would, from its glyphs laid out once: shaping
    // each of a long route's labels anew on every paint was most of a repaint's time.
    void drawLabel(QPainter& painter, const OverlayView& view, int k, const QString& text, QPoint at, int ascent);
    const RouteService& m_route;
    // Each point's label (by point number) and its glyphs, baseline at 0, in the font and at the
    // resolution they were laid out for.
    struct KeptLabel {
        QString text;
        QList<QGlyphRun> glyphs;
    };
    std::vector<KeptLabel> m_labels;
    // During a paint, the glyphs kept before it by text: a label that moved to another point
    // (a reversed route, a point inserted before it) is not laid out again.
    QHash<QString, QList<QGlyphRun>> m_byText;
    bool m_byTextMade = false;
    QFont m_labelFont;
    int m_labelDpi = 0;
};

} // namespace corvane
