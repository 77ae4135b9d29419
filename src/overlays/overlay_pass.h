#pragma once
// The overlay pass: every layer drawn over the chart picture, in a fixed order, into any
// QPainter (the chart on screen, a print, a screen copy, the benchmark's image). Nothing drawn
// is kept: each repaint runs the whole pass again from the current state.
//
// Order, bottom to top: the dividers, the route, the waypoints, the computed track, the own
// boat (symbol, range rings, positions ahead), the man-overboard mark, the marked point and the
// marked AIS point; then the heavy layers, left out while a mouse button is held on the chart:
// chart boundaries, tidal streams, tide ports, wind, AIS targets (with the replayed boat over
// them), the GPS track and its comments, the historical track; last the course-to-steer vectors.

#include "overlays/overlay_layer.h"

#include <array>
#include <memory>
#include <vector>

class QPainter;

namespace corvane {

struct OverlayView;

enum class OverlayPlace : int {
    Dividers,
    Route,
    Waypoints,
    ComputedTrack,
    OwnBoat,
    PositionMarks,   // man overboard, the marked point, the marked AIS point
    // ---- heavy: left out while a mouse button is held on the chart
    ChartBoundaries,
    TidalStreams,
    TidePorts,
    Wind,
    AisTargets,
    ReplayBoat,
    GpsTrack,
    HistoricTrack,
    // ---- light again
    CourseToSteer,
    Count
};

// True for the places left out while a mouse button is held on the chart.
bool isHeavyPlace(OverlayPlace place);

class OverlayPass {
public:
    // Adds a layer at its place (owned by the pass); layers at one place draw in the order
    // added. Returns the layer for the caller's own use.
    OverlayLayer* addLayer(OverlayPlace place, std::unique_ptr<OverlayLayer> layer);
    template <class L, class... Args> L* add(OverlayPlace place, Args&&... args)
    {
        auto layer = std::make_unique<L>(std::forward<Args>(args)...);
        L* raw = layer.get();
        addLayer(place, std::move(layer));
        return raw;
    }
    // Every layer gone.
    void clear();
    // The layers at a place, in drawing order.
    const std::vector<std::unique_ptr<OverlayLayer>>& layersAt(OverlayPlace place) const
    {
        return m_layers[size_t(place)];
    }

    // Draws every layer in order. A layer that throws is left out of this repaint and the pass
    // goes on with the next one; the painter is saved and restored around each layer.
    void draw(QPainter& painter, const OverlayView& view) const;

private:
    std::array<std::vector<std::unique_ptr<OverlayLayer>>, size_t(OverlayPlace::Count)> m_layers;
};

} // namespace corvane
