#pragma once
// The tidal stream at every diamond in view at the working time: a line arrow or an
// arrow-shaped polygon pointing the way the stream sets, with its rate and direction written
// at the diamond ("1.3@045°"), or "SLACK". A diamond with no stream (its reference port has no
// tides) is drawn as not available: its ring and "n/a", never an arrow or "SLACK".

#include "overlays/overlay_layer.h"
#include "streams/stream_results.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace corvane {

struct ConfigRecord;

// Length (pixels, unrounded) and pen width of a line arrow by rate, for a viewer `width` wide:
// below 1 kn W/50 and 1; 1 to 2 kn W/30 and 2; above 2 to 4 kn W/20 and 3; above 4 to 8 kn
// W/15 and 3; above 8 kn W/15 and 4.
struct StreamArrowClass {
    double length = 0;
    int width = 1;
};
StreamArrowClass streamArrowClass(float rate, int viewerWidth);

// The label of a stream: "" when details are hidden, " SLACK" for a rate of exactly 0, else the
// rate "0.0", "@", the direction "000" and "°" (both rounded halves away from zero).
QString streamLabel(float rate, float direction, bool hideDetails);
// The label of a diamond whose stream is not available.
QString streamNotAvailableLabel();

// The tip of a line arrow of length `length` from (x, y) setting towards `radians`, rounded.
QPoint streamArrowTip(int x, int y, double length, float radians);

// The arrow shape round client point c: size S = lengthFactor x rate (rounded, at least 4), a
// tail S + 1 wide through the diamond, a shaft S wide and 2S long, barbs S to each side and the
// tip 4S ahead. Points P0 (the diamond) .. P7.
struct StreamShape {
    int size = 4;
    std::array<QPoint, 8> points;
};
StreamShape streamShapePoints(QPointF c, float rate, float headingDegrees, int lengthFactor);

// One shape: filled in Config.StreamColour with a black outline when Config.StreamFilled is 1,
// else an outline of Config.StreamLineWidth in that colour; a black ring of radius 2 at the
// diamond.
void DrawStreamPoly(QPainter& painter, const ConfigRecord& config, const StreamShape& shape);

class StreamArrowLayer final : public OverlayLayer {
public:
    // `calculate` works out the stream at every diamond for the working time into `results`
    // (element i is diamond i) and returns the number of diamonds. Drawn while
    // Config.ShowTidalStreams is 1 and tidal streams are in use (Config.StreamDataAvailable -1).
    StreamArrowLayer(const ConfigRecord& config, const std::vector<StreamResult>& results,
                     std::function<int()> calculate)
        : m_config(config), m_results(results), m_calculate(std::move(calculate))
    {
    }
    // The program's: the stream files looked at (LookAtStreamFiles), then CalculateTidalStreams
    // into StreamResults.
    explicit StreamArrowLayer(const ConfigRecord& config);
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const ConfigRecord& m_config;
    const std::vector<StreamResult>& m_results;
    std::function<int()> m_calculate;
};

} // namespace corvane
