#pragma once
// The current route on the chart: a red circle and "Start" at the first point, a blue circle
// and the name (or "Waypoint k") at every other point, a black line along every leg, and the
// wind arrow at every point while the wind over the route is shown.

#include "overlays/overlay_layer.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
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

    // A label's glyphs: runs [first, first + count) of m_runs; count -1 while not laid out.
    struct LabelGlyphs {
        int first = 0;
        int count = -1;
    };
    // One run of a label's glyphs in one font: glyphs [first, first + count) of m_glyphIndexes
    // and m_glyphPositions, from the label's baseline start.
    struct KeptRun {
        int font = 0;   // in m_fonts
        int first = 0;
        int count = 0;
        QGlyphRun::GlyphRunFlags flags;
    };
    // Lays `text` out in the label font and keeps its glyphs after those kept already.
    LabelGlyphs layOut(const QString& text, QPaintDevice* device);
    // Copies the glyphs some label still uses into fresh arrays, once the arrays hold more than
    // twice as many (labels renamed, a route loaded over another).
    void dropUnusedGlyphs();

    const RouteService& m_route;
    // Each point's label (by point number) and where its glyphs are, in the font and at the
    // resolution they were laid out for. All labels' glyphs lie side by side in a few arrays:
    // drawing a label reads the next stretch of them, not objects of its own scattered over
    // the heap, and labels with the same text share theirs.
    struct KeptLabel {
        QString text;
        LabelGlyphs glyphs;
    };
    std::vector<KeptLabel> m_labels;
    std::vector<KeptRun> m_runs;
    std::vector<quint32> m_glyphIndexes;
    std::vector<QPointF> m_glyphPositions;
    std::vector<QRawFont> m_fonts;
    // The run handed to the painter, pointed at each kept run in turn (its data is not copied).
    QGlyphRun m_drawn;
    int m_drawnFont = -1;
    bool m_laidOutThisPaint = false;
    // During a paint, the glyphs kept by text: a label that moved to another point (a reversed
    // route, a point inserted before it) or that another point shows too is not laid out again.
    QHash<QString, LabelGlyphs> m_byText;
    bool m_byTextMade = false;
    QFont m_labelFont;
    int m_labelDpi = 0;
};

} // namespace corvane
