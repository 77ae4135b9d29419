#pragma once
// The tide ports of the sea area's ports file, each marked on the chart by a small grey diamond
// holding a "T" (no name beside it). A port is marked when it lies strictly inside the chart's
// calibrated rectangle and its point strictly inside the view; the symbol is 16 pixels across
// at every zoom.

#include "overlays/overlay_layer.h"
#include "tides/ports_list.h"

#include <QPoint>
#include <array>
#include <vector>

namespace corvane {

struct ConfigRecord;

// The diamond round a port's client point: corners top, right, bottom, left; the bar and stem of
// the "T" inside it.
struct PortSymbol {
    std::array<QPoint, 4> corners;
    QPoint barFrom, barTo;
    QPoint stemFrom, stemTo;
};
// The symbol from its four corners (top, right, bottom, left).
PortSymbol portSymbolFromCorners(QPoint top, QPoint right, QPoint bottom, QPoint left);
// The symbol of a port at client point p: corners 8 pixels above, right of, below and left of it.
PortSymbol portSymbolAt(QPoint p);
// One symbol: light grey diamond with a black outline 2 pixels wide, the "T" 1 pixel wide.
void DrawPortSymbol(QPainter& painter, const PortSymbol& symbol);

class TidePortLayer final : public OverlayLayer {
public:
    // `ports`: element n is record n of the ports file (element 0 holds no port). Drawn while
    // `config.ShowTidePorts` is -1.
    TidePortLayer(const std::vector<PortListEntry>& ports, const ConfigRecord& config)
        : m_ports(ports), m_config(config)
    {
    }
    void draw(QPainter& painter, const OverlayView& view) override;

    // The client points of the ports that get a symbol (tests and the pick-up of a port).
    std::vector<QPoint> markedPoints(const OverlayView& view) const;

private:
    bool shown(const OverlayView& view) const;
    const std::vector<PortListEntry>& m_ports;
    const ConfigRecord& m_config;
};

} // namespace corvane
