#include "overlays/computed_track_layer.h"

#include "foundation/config.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "passage/passage_service.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QPainter>

#include <vector>

namespace corvane {

void ComputedTrackLayer::draw(QPainter& dc, const OverlayView& view)
{
    if (m_results.ShowComputedTrack != -1)
        return;
    const auto& pts = m_results.CogPoints;
    const int last = int(pts.size()) - 1;
    if (last < 2)
        return;
    const int32_t colour = Config.PredictedCOGColour;
    const int rounded = numtext::toInt32(Config.TrackLineWidth);
    const int width = (rounded >= 2 && rounded <= 5) ? rounded : 1;
    // The line joins the points on the chart, passing over those off it; it starts at the
    // first point on the chart, so a track whose start lies off the chart is clipped there,
    // never drawn in from a corner of the view. Every sixth point is circled.
    std::vector<QPoint> line;
    line.reserve(pts.size());
    std::vector<QPoint> circled;
    for (int i = 0; i <= last; ++i) {
        if (!view.onChart(pts[size_t(i)].Lat, pts[size_t(i)].Lon))
            continue;
        const QPoint c = view.toClient(pts[size_t(i)].Lat, pts[size_t(i)].Lon);
        line.push_back(c);
        if (i > 0 && i % 6 == 0)
            circled.push_back(c);
    }
    QPen keptPen = SelectPen(dc, int16_t(1), colour);
    dc.setBrush(Qt::NoBrush);
    for (const QPoint& c : circled)
        dc.drawEllipse(QRect(c.x() - 6, c.y() - 6, 12, 12));
    RestorePen(dc, keptPen);
    keptPen = SelectPen(dc, int16_t(width), colour);
    DrawPolyline(dc, view, line);
    RestorePen(dc, keptPen);
    const int h = m_results.HighlightedTrackPoint;
    if (h >= 1 && h <= last) {
        const QPoint c = view.toClient(pts[size_t(h)].Lat, pts[size_t(h)].Lon);
        DrawCircleAt(dc, c, 6, 2, OverlayRed);
        SelectBoldFont(dc, QStringLiteral("Arial"), int16_t(Config.AnimationTextSize));
        // Up and to the right of the point, kept inside the chart: at the track's last point by
        // the chart's edge the label stands to its left.
        DrawLabelInside(dc, view, m_results.HighlightedTrackLabel, c, QPoint(6, -6), OverlayBlack);
    }
}

} // namespace corvane
