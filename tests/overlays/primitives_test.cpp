// The shared primitives: clipping, circles, arrows, the circle size and the on-chart test.
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace corvane;

// ClipSegment moves the end points it is given, so the tests read the result from the same
// variables.
TEST(OverlayPrimitives, ClipSegmentKeepsThePartInsideTheBox)
{
    const QRectF box(0, 0, 100, 100);
    QPointF a(-100, 50), b(50, 50);
    ASSERT_TRUE(ClipSegment(a, b, box));
    EXPECT_DOUBLE_EQ(a.x(), 0);
    EXPECT_DOUBLE_EQ(b.x(), 50);
    // Runs from x = -10 to x = -5, wholly left of the box, so nothing is left to draw.
    QPointF c(-10, -10), d(-5, 200);
    EXPECT_FALSE(ClipSegment(c, d, box));
    // The diagonal is cut at both ends; at coordinates of 1e9 doubles lose fine digits, hence the
    // tolerance.
    QPointF e(-1e9, -1e9), f(1e9, 1e9);
    ASSERT_TRUE(ClipSegment(e, f, box));
    EXPECT_NEAR(e.x(), 0, 1e-6);
    EXPECT_NEAR(f.y(), 100, 1e-6);
}

TEST(OverlayPrimitives, CircleSizeFollowsTheZoom)
{
    // With the picture width fixed at 2000, halving the area from 2000 to 1000 doubles the size
    // from 3 to 6, and widening the target from 1000 to 1200 raises it from 3 to 4.
    struct Case {
        int targetWidth;
        int areaWidth;
        int pictureWidth;
        int expected;
    } cases[] = {{1200, 2000, 2000, 4}, {1000, 2000, 2000, 3}, {1000, 1000, 2000, 6}};
    for (const Case& c : cases) {
        OverlayView v;
        v.target = QSize(c.targetWidth, 800);
        v.area = QRect(0, 0, c.areaWidth, 800);
        v.pictureWidth = c.pictureWidth;
        EXPECT_EQ(v.circleSize(), c.expected) << c.targetWidth << " " << c.areaWidth;
    }
}

TEST(OverlayPrimitives, ArrowDrawsShaftAndHeadAndNothingForAPoint)
{
    OverlayView v;
    v.target = QSize(100, 100);
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&img);
        // The tip is at (90, 50) and the head reaches 5 back and 5 to each side, hence the checks
        // at (85, 45) and (85, 55).
        DrawArrow(p, v, 10, 50, 90, 50, 5, -1, 0, 0, 255, 1);
        DrawArrow(p, v, 30, 30, 30, 30, 5, -1, 2, 3, 255, 1);
    }
    EXPECT_EQ(QColor(img.pixel(50, 50)), QColor(255, 0, 0)) << "shaft";
    EXPECT_EQ(QColor(img.pixel(85, 45)), QColor(255, 0, 0)) << "head, upper side";
    EXPECT_EQ(QColor(img.pixel(85, 55)), QColor(255, 0, 0)) << "head, lower side";
    EXPECT_EQ(QColor(img.pixel(30, 30)), QColor(Qt::white)) << "a zero-length arrow draws nothing";
}

TEST(OverlayPrimitives, PolylineThroughAPointFarOffTheViewKeepsBothVisibleParts)
{
    OverlayView v;
    v.target = QSize(200, 100);
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        // Out along y = 10 to a point ten million pixels away and back along y = 60.
        DrawPolyline(p, v, {QPoint(10, 10), QPoint(10000000, 10), QPoint(10000000, 60), QPoint(10, 60), QPoint(10, 80)});
    }
    // One pixel on the way out, one on the way back and one on the last short leg, which must
    // survive the far point before it.
    for (QPoint at : {QPoint(150, 10), QPoint(150, 60), QPoint(10, 70)})
        EXPECT_EQ(QColor(img.pixel(at)), QColor(Qt::black)) << at.x() << "," << at.y();
    // Lies midway between the two long runs, where a line wrongly joining their cut ends across
    // the view could show.
    EXPECT_EQ(QColor(img.pixel(150, 35)), QColor(Qt::white)) << "nothing drawn across the view";
}
