#pragma once
// A small chart for the overlay tests: 1000 x 750 pixels from 50.9 N to 50.5 N and 1.6 W to
// 1.0 W, shown whole in an image of the same size on white (circle size 3), with settings fixed for the tests; and the
// comparison of a drawing with its control picture in tests/data/overlays/.
//
// Control pictures are rewritten by running the tests with CORVANE_UPDATE_OVERLAY_CONTROLS=1
// (the build target overlays_update_controls does that); commit a changed picture with a
// sentence saying why it changed.

#include "foundation/config.h"
#include "overlays/overlay_pass.h"
#include "overlays/overlay_view.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <functional>

class QPainter;

namespace corvane::test {

// The plain colours the layers draw in, and the course-over-ground line's.
inline const QColor Red(255, 0, 0), Green(0, 255, 0), White(255, 255, 255), Black(0, 0, 0), Blue(0, 0, 255),
    Magenta(255, 0, 255), CogColour(0, 89, 89);

class OverlayFixture : public ::testing::Test {
protected:
    static constexpr int Width = 1000;
    static constexpr int Height = 750;
    void SetUp() override;
    void TearDown() override;

    // The view of the small chart; `zoom` 2 shows the middle half of its width.
    OverlayView view(int zoom = 1) const;
    // A white image with the drawing done into it.
    QImage render(const std::function<void(QPainter&, const OverlayView&)>& draw, int zoom = 1) const;
    QImage render(OverlayLayer& layer, int zoom = 1) const;
    // Pixels of the colour within `radius` of a point.
    static bool colourNear(const QImage& img, QPoint p, QColor colour, int radius = 1);
    // Pixels of the colour anywhere in a rectangle.
    static int countColour(const QImage& img, const QRect& r, QColor colour);
    // Anything but white.
    static int countInk(const QImage& img, const QRect& r);

    // The drawing against tests/data/overlays/<name>.png, allowing for antialiased text.
    static void expectMatchesControl(const QImage& img, const QString& name);

    ConfigRecord m_savedConfig;
};

} // namespace corvane::test
