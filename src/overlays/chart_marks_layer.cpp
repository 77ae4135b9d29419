/*
 * Paints the dividers and the position marks in two layers. Each takes its own copy of the chart's
 * marks at the start of a pass, so one pass works on one set of values, and projects the positions
 * to client pixels. A pen put in with SelectPen is given back with RestorePen after the lines that
 * need it.
 */
#include "overlays/chart_marks_layer.h"

#include "ais/ais_service.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QPainter>

namespace corvane {

QString dividersText(float range, float bearing)
{
    return numtext::formatLocale(range, QStringLiteral("0.0")) + QStringLiteral("nm@") + numtext::formatLocale(bearing, QStringLiteral("000"))
           + QStringLiteral("°T");
}

void DividersLayer::draw(QPainter& dc, const OverlayView& view)
{
    const ChartMarks m = m_chart.chartMarks();
    if (m.DividersOn != -1 || m.DividersRefLat == 0)
        return;
    const int s = view.circleSize();
    const QPoint ref = view.toClient(m.DividersRefLat, m.DividersRefLon);
    // The label sits half a circle size above the reference point, whether or not the second point
    // is set.
    const int labelY = ref.y() - numtext::toInt32(s / 2.0);
    if (m.DividersLat == 0) {
        DrawCircleAt(dc, ref, s, 1, OverlayRed);
        DrawLabel(dc, view, QStringLiteral("Divider Ref."), ref.x(), labelY, Config.OverlayTextColour);
        return;
    }
    float range = 0, bearing = 0;
    DistanceAndBearing(m.DividersRefLat, m.DividersRefLon, m.DividersLat, m.DividersLon, range, bearing);
    const QPoint second = view.toClient(m.DividersLat, m.DividersLon);
    QPen keptPen = SelectPen(dc, 1, OverlayRed);
    DrawSegment(dc, view, second, ref);
    // Two points on the same spot give range 0, and the text is left out then and from 3000 up;
    // the line itself is still drawn.
    if (range > 0 && range < 3000)
        DrawLabel(dc, view, dividersText(range, bearing), second.x(), second.y(), OverlayBlack);
    RestorePen(dc, keptPen);
    // The circles come after the line so that they lie over its ends.
    DrawCircleAt(dc, ref, s, 1, OverlayRed);
    DrawLabel(dc, view, QStringLiteral("Divider Ref."), ref.x(), labelY, Config.OverlayTextColour);
    DrawCircleAt(dc, second, s, 1, OverlayBlue);
}

void PositionMarksLayer::draw(QPainter& dc, const OverlayView& view)
{
    const ChartMarks m = m_chart.chartMarks();
    const int s = view.circleSize();
    if (m.MOBActive == -1) {
        const QPoint c = view.toClient(m.MOBLat, m.MOBLon);
        if (view.insideTarget(c)) {
            DrawCircleAt(dc, c, 2 * s, 3, OverlayRed);
            QPen keptPen = SelectPen(dc, 1, OverlayBlack);
            // The two diagonals of a square reaching 2s each way: with c (100, 100) and s 5 the
            // first runs from (90, 90) to (110, 110).
            DrawLine(c.x() - 2 * s, c.y() - 2 * s, c.x() + 2 * s, c.y() + 2 * s, dc);
            DrawLine(c.x() + 2 * s, c.y() - 2 * s, c.x() - 2 * s, c.y() + 2 * s, dc);
            RestorePen(dc, keptPen);
        }
    }
    if (m.MarkedPointState == -1)
        DrawCircleAt(dc, view.toClient(m.MarkedPointLat, m.MarkedPointLon), 2 * s, 3, OverlayRed);
    if (m_ais && m_ais->MarkedAISPoint.Shown == -1) {
        const QPoint c = view.toClient(m_ais->MarkedAISPoint.Lat, m_ais->MarkedAISPoint.Lon);
        if (view.insideTarget(c))
            DrawCircleAt(dc, c, 2 * s, 3, OverlayRed);
    }
}

} // namespace corvane
