#include "overlays/overlay_pass.h"

#include "overlays/overlay_view.h"

#include <QPainter>

#include <exception>

namespace corvane {

bool isHeavyPlace(OverlayPlace place)
{
    return place >= OverlayPlace::ChartBoundaries && place <= OverlayPlace::HistoricTrack;
}

OverlayLayer* OverlayPass::addLayer(OverlayPlace place, std::unique_ptr<OverlayLayer> layer)
{
    OverlayLayer* raw = layer.get();
    if (place >= OverlayPlace::Count || !layer)
        return nullptr;
    m_layers[size_t(place)].push_back(std::move(layer));
    return raw;
}

void OverlayPass::clear()
{
    for (auto& place : m_layers)
        place.clear();
}

void OverlayPass::draw(QPainter& painter, const OverlayView& view) const
{
    // Nothing is placed by position on a chart without a usable calibration.
    if (!view.transform.calibrated)
        return;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const auto place = OverlayPlace(i);
        if (view.mouseDown && isHeavyPlace(place))
            continue;
        for (const auto& layer : m_layers[i]) {
            painter.save();
            try {
                layer->draw(painter, view);
            } catch (const std::exception&) {
                // A layer that fails is missing from this repaint only; the rest still draw.
            }
            painter.restore();
        }
    }
}

} // namespace corvane
