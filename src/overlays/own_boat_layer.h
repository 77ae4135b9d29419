#pragma once
// The own boat while it is plotted: its symbol pointing along the course with a heading line (a
// round mark without one while the course is not known),
// the range circles (horizon, VHF and radar ranges) and the chain of dead-reckoned positions
// ahead (none while her speed, or her course while she moves, is not known). Without a current fix only a grey outline where it was last known. During a log replay the boat is drawn once more over the AIS targets
// (OwnBoatLayer::ReplayOnly).

#include "overlays/overlay_layer.h"

#include <QPolygon>

#include <optional>

namespace corvane::instruments {
class InstrumentService;
}
namespace corvane::ais {
class AisService;
}

namespace corvane {

struct OverlayView;

// The boat symbol's six corners round target point c for heading `heading` (degrees true) and
// size s (pixels): stern corners abeam, sides 2s long, the bow 4s ahead.
QPolygon boatSymbolPoints(QPoint c, double heading, double s);

class OwnBoatLayer final : public OverlayLayer {
public:
    enum Mode { Plotted, ReplayOnly };
    // `ais` keeps the positions ahead (recomputed every pass); may be null: none are drawn.
    OwnBoatLayer(const instruments::InstrumentService& instruments, ais::AisService* ais, Mode mode = Plotted)
        : m_instruments(instruments), m_ais(ais), m_mode(mode)
    {
    }
    void draw(QPainter& painter, const OverlayView& view) override;

    // The boat pointing along `heading` with its heading line; with no heading known (the fix
    // did not send a course) a round mark and no heading line.
    static void drawBoat(QPainter& painter, const OverlayView& view, float lat, float lon,
                         std::optional<float> heading);
    // The boat where it was last known when the fix is not current: its outline in grey only.
    static void drawStaleBoat(QPainter& painter, const OverlayView& view, float lat, float lon,
                              std::optional<float> heading);
    static void drawRangeRings(QPainter& painter, const OverlayView& view, float lat, float lon);

private:
    static void drawHull(QPainter& painter, QPoint centre, std::optional<float> heading, double size);
    void drawPositionsAhead(QPainter& painter, const OverlayView& view);
    const instruments::InstrumentService& m_instruments;
    ais::AisService* m_ais;
    Mode m_mode;
};

} // namespace corvane
