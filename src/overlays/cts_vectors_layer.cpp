/*
 * Each leg is drawn as a chain: point p starts at the first drift position and moves along one
 * arrow at a time, so after the inner loop it marks where the drift ends. The ring and the closing
 * line to the leg's next position both start from that p.
 */
#include "overlays/cts_vectors_layer.h"

#include "overlays/chart_marks.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "passage/passage_service.h"
#include "platform/gui/drawing.h"
#include "routes/route_service.h"

#include <QPainter>

#include <algorithm>

namespace corvane {

void CtsVectorsLayer::draw(QPainter& dc, const OverlayView& view)
{
    if (m_results.ResultsKind != ResultsRouteCourse || m_chart.chartMarks().CTSVectorsOn == 0)
        return;
    const int n = m_route.pointCount();
    if (n <= 1)
        return;
    QPen keptPen = SelectPen(dc, 1, OverlayRed);
    for (int k = 1; k <= n; ++k) {
        const RouteLeg& leg = m_route.point(k);
        // DriftCount never reaches past the positions the leg holds.
        const int count = std::min<int>(leg.DriftCount, int(leg.DriftTrack.size()) - 1);
        // The count is the index of the last position to draw: a DriftCount of 3 with three
        // positions held gives 2. An empty DriftTrack gives -1 and is dropped here, before
        // DriftTrack[0] is read.
        if (count <= 0 || !view.onChart(leg.Lat, leg.Lon))
            continue;
        QPoint p = view.toClient(leg.DriftTrack[0].lat, leg.DriftTrack[0].lon);
        for (int i = 1; i <= count; ++i) {
            const QPoint q = view.toClient(leg.DriftTrack[size_t(i)].lat, leg.DriftTrack[size_t(i)].lon);
            // With no head flag and no feathers, DrawArrow draws the shaft alone.
            DrawArrow(dc, view, p.x(), p.y(), q.x(), q.y(), 0, 0, 0, 0, OverlayRed, 1);
            p = q;
        }
        const QPoint e = view.toClient(leg.NextLat, leg.NextLon);
        DrawCircleAt(dc, p, 4, 1, OverlayRed);
        DrawArrow(dc, view, p.x(), p.y(), e.x(), e.y(), 0, 0, 0, 0, OverlayRed, 1);
    }
    RestorePen(dc, keptPen);
}

} // namespace corvane
