// Where a view centred on a point of the chart picture goes.
#include "chart/view_centring.h"

#include <gtest/gtest.h>

using namespace corvane;

// The expected origin is the point less half the area, rounded to the even pixel, then held on
// each axis between 0 and the picture's size less the area's.
TEST(ViewCentring, ThePointGoesToTheCentreAndTheAreaIsHeldAtAnEdgeItWouldCross)
{
    struct Case {
        const char* what;
        QPoint point;
        QSize area, picture;
        // Empty when the point itself is off the picture; column 2000 of a 2000-wide picture is
        // already outside, as the last is 1999.
        std::optional<QPoint> origin;
    };
    const QSize big(2000, 1600), view(1000, 750);
    // With these sizes the origin may reach (1000, 850). The middle gives 1000 - 500 = 500 and 800
    // - 375 = 425; point x 1500 gives 1000, just at the limit, and 1990 would give 1490 and is
    // held at 1000.
    const Case cases[] = {
        {"the middle", {1000, 800}, view, big, QPoint(500, 425)},
        {"east of the middle, the area short of the right edge", {1300, 800}, view, big, QPoint(800, 425)},
        {"200 px further east", {1500, 800}, view, big, QPoint(1000, 425)},
        {"near the left edge", {100, 400}, view, big, QPoint(0, 25)},
        {"near the right edge", {1990, 400}, view, big, QPoint(1000, 25)},
        {"near the top", {1000, 10}, view, big, QPoint(500, 0)},
        {"near the bottom", {1000, 1550}, view, big, QPoint(500, 850)},
        {"the bottom right corner", {1999, 1599}, view, big, QPoint(1000, 850)},
        {"the top left corner", {0, 0}, view, big, QPoint(0, 0)},
        {"half a pixel to the even side", {1000, 800}, QSize(999, 751), big, QPoint(500, 424)},
        {"half a pixel to the even side, odd", {1001, 801}, QSize(999, 751), big, QPoint(502, 426)},
        {"an area the picture's size", {700, 100}, QSize(800, 600), QSize(800, 600), QPoint(0, 0)},
        {"an area larger than the picture", {700, 500}, view, QSize(800, 600), QPoint(0, 0)},
        {"wider than the picture, not as tall", {700, 1000}, QSize(1000, 400), QSize(800, 1600), QPoint(0, 800)},
        {"east of the picture", {2000, 800}, view, big, std::nullopt},
        {"west of the picture", {-1, 800}, view, big, std::nullopt},
        {"south of the picture", {1000, 1600}, view, big, std::nullopt},
        {"north of the picture", {1000, -5}, view, big, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredAreaOrigin(c.point, c.area, c.picture), c.origin) << c.what;
}
