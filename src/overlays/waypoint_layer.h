#pragma once
// The points of the current waypoint file: as mark symbols whose shape and colours come from
// each point's symbol text (icon style), or as plain circles with a centre dot. Names, and
// descriptions when there are any, are written beside them. Drawn while the View menu's
// waypoints are on (Config.ShowWaypoints 1.0).

#include "overlays/overlay_layer.h"

#include <QString>
#include <cstdint>

namespace corvane {

class WaypointService;

// What a symbol text asks for: the figure (1, 2 or 3 bands) and its colours, top first.
// A text outside the table is a one-colour mark in `fallback`.
struct WaypointMark {
    int bands = 1;
    int32_t c1 = 0, c2 = 0, c3 = 0;
};
WaypointMark waypointMarkForSymbol(const QString& sym, int32_t fallback);

class WaypointLayer final : public OverlayLayer {
public:
    explicit WaypointLayer(const WaypointService& waypoints) : m_waypoints(waypoints) {}
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const WaypointService& m_waypoints;
};

} // namespace corvane
