/*
 * Turns tide port positions into diamond symbols in two steps: plain point geometry first,
 * painting second. The layer's draw and markedPoints walk the same list through the same tests, so
 * a change to one loop belongs in the other too, or the points reported would no longer match the
 * symbols drawn.
 */
#include "overlays/tide_port_layer.h"

#include "foundation/config.h"
#include "overlays/overlay_view.h"
#include "platform/number_text.h"

#include <QPainter>

namespace corvane {

PortSymbol portSymbolFromCorners(QPoint top, QPoint right, QPoint bottom, QPoint left)
{
    PortSymbol s;
    s.corners = {top, right, bottom, left};
    // The bar of the "T" stands 6 pixels below the top corner, half the diamond's half width to
    // each side; the stem runs from its middle to 4 pixels above the bottom corner.
    const int b = top.y() + 6;
    // For a port at (100, 100) the top is (100, 92) and the left corner (92, 100), so half is 4:
    // the bar runs from (96, 98) to (104, 98) and the stem from (100, 98) down to (100, 104).
    const int half = (top.x() - left.x()) / 2;
    s.barFrom = QPoint(top.x() - half, b);
    s.barTo = QPoint(top.x() + half, b);
    const int m = static_cast<int>(numtext::roundHalfEven((s.barFrom.x() + s.barTo.x()) / 2.0));
    s.stemFrom = QPoint(m, b);
    s.stemTo = QPoint(bottom.x(), bottom.y() - 4);
    return s;
}

PortSymbol portSymbolAt(QPoint p)
{
    return portSymbolFromCorners(p + QPoint(0, -8), p + QPoint(8, 0), p + QPoint(0, 8), p + QPoint(-8, 0));
}

void DrawPortSymbol(QPainter& painter, const PortSymbol& symbol)
{
    painter.setBrush(QColor(192, 192, 192));
    painter.setPen(QPen(Qt::black, 2));
    // The filled diamond goes first, because its grey fill would cover the "T" if painted after
    // it.
    painter.drawPolygon(symbol.corners.data(), 4);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(symbol.barFrom, symbol.barTo);
    painter.drawLine(symbol.stemFrom, symbol.stemTo);
}

bool TidePortLayer::shown(const OverlayView& view) const
{
    // Element 0 holds no port, so a list of one element has nothing to mark.
    return m_config.ShowTidePorts == -1 && !view.mouseDown && m_ports.size() > 1;
}

std::vector<QPoint> TidePortLayer::markedPoints(const OverlayView& view) const
{
    std::vector<QPoint> points;
    if (!shown(view))
        return points;
    for (size_t i = 1; i < m_ports.size(); ++i) {
        const PortListEntry& port = m_ports[i];
        if (!port.usable || !view.onChart(port.Lat, port.Lon))
            continue;
        const QPoint p = view.toClient(port.Lat, port.Lon);
        if (view.insideTarget(p))
            points.push_back(p);
    }
    return points;
}

void TidePortLayer::draw(QPainter& painter, const OverlayView& view)
{
    if (!shown(view))
        return;
    // DrawPortSymbol leaves its own pen and brush on the painter, so the state is kept here and
    // put back after the loop.
    painter.save();
    for (size_t i = 1; i < m_ports.size(); ++i) {
        const PortListEntry& port = m_ports[i];
        if (!port.usable || !view.onChart(port.Lat, port.Lon))
            continue;
        const QPoint p = view.toClient(port.Lat, port.Lon);
        if (view.insideTarget(p))
            DrawPortSymbol(painter, portSymbolAt(p));
    }
    painter.restore();
}

} // namespace corvane
