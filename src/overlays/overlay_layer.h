#pragma once
// One layer drawn over the chart picture: it reads the state it shows (held by reference or
// through a small read-only interface) and draws it into whatever painter the pass gives it.
// A layer decides from its own settings whether it has anything to draw, never reads or writes
// a file while it draws, and leaves the painter as it found it (the pass saves and restores it
// around every layer as well).

class QPainter;

namespace corvane {

struct OverlayView;

class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    virtual void draw(QPainter& painter, const OverlayView& view) = 0;
};

} // namespace corvane
