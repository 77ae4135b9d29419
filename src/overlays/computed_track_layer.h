#pragma once
// The computed track over ground of the last calculation: the line through its points on the
// chart, a circle at every sixth point, and the highlighted point (T key, animation, tide
// steps) with its label. Drawn while the results store's ShowComputedTrack is -1.

#include "overlays/overlay_layer.h"

namespace corvane {

class PassageService;

class ComputedTrackLayer final : public OverlayLayer {
public:
    explicit ComputedTrackLayer(const PassageService& results) : m_results(results) {}
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const PassageService& m_results;
};

} // namespace corvane
