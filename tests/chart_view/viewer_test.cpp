// The chart viewer's contract: zoom read-back, displayed area round trips, scroll limits,
// picture coordinates under the mouse, key codes and the order of mouse events.
#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/viewer/chart_viewer.h"

#include <QPainter>
#include <QScrollBar>
#include <QtTest>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace corvane;

namespace {

// Each channel climbs by its own step and wraps at 256, so neighbouring pixels differ and a view
// shifted by one pixel shows another colour. Pixel (40, 0) has red 280 & 255 = 24.
QImage testPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    return img;
}

// A viewer with an 800 x 600 viewport showing the 4200 x 3500 test picture, as it opens.
void showTestPicture(ChartViewer& viewer, ChartImaging& imaging, int& id)
{
    viewer.setImaging(&imaging);
    // The scroll bars' own width and height are added to the outer size, so that 800 x 600 is left
    // for the viewport. The zooms and areas expected in the tests are worked out from that size,
    // which is why it is asserted below.
    viewer.resize(800 + viewer.verticalScrollBar()->sizeHint().width(),
                  600 + viewer.horizontalScrollBar()->sizeHint().height());
    viewer.show();
    // A failed ASSERT returns from this helper alone. In SetUp, GoogleTest then skips the test
    // body; a test that calls the helper itself must wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well. ASSERT also needs a void function, so the picture's id comes back through a
    // reference.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    ASSERT_EQ(viewer.viewport()->size(), QSize(800, 600));
    id = imaging.AddImage(testPicture(4200, 3500));
    viewer.DisplayImage(id);
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override { showTestPicture(viewer, imaging, id); }
    // Declared before the viewer, so it is destroyed after it: the viewer holds a pointer to it
    // from setImaging.
    ChartImaging imaging;
    ChartViewer viewer;
    int id = 0;
};

TEST_F(ViewerTest, ZoomReadsBackExactlyAsSet)
{
    // The comparison is exact, so the float must be widened to double before it is divided by 100.
    // Dividing as a float first would round once more and could miss the expected value in its
    // last digits.
    for (float percent : {10.0f, 12.5f, 20.0f, 33.3f, 50.0f, 80.0f, 120.00001f, 170.0f, 250.0f}) {
        viewer.SetZoomPercent(percent);
        EXPECT_EQ(viewer.Zoom(), double(percent) / 100.0) << percent;
    }
    // 0.1000000014901161 and 1.2000000476837158 are what 0.1f and 1.2f become as doubles. They
    // must come back as they are, not tidied to 0.1 or 1.2.
    for (double z : {0.1000000014901161, 0.7, 1.2000000476837158, 2.5}) {
        viewer.SetZoom(z);
        EXPECT_EQ(viewer.Zoom(), z);
    }
}

TEST_F(ViewerTest, ShowingTheDisplayedAreaAgainKeepsZoomAndArea)
{
    // A fresh fit of the whole-pixel area would let the zoom drift. At 33.3% the viewport spans
    // about 2402.4 picture pixels, and 800 / 2402 is 0.33306, not 0.333. At 10% the picture is
    // smaller than the viewport, and fitting its full 4200 x 3500 would give 0.171. So the viewer
    // has to keep its zoom when asked for an area of the size it already shows.
    for (float percent : {10.0f, 20.0f, 33.3f, 50.0f, 70.0f, 100.0f, 120.0f, 170.0f, 250.0f}) {
        viewer.SetZoomPercent(percent);
        viewer.SetScrollPosition(viewer.HorizontalScrollMax() / 3, viewer.VerticalScrollMax() / 2);
        const double zoom = viewer.Zoom();
        int l, t, w, h;
        viewer.GetDisplayedArea(l, t, w, h);
        viewer.SetAreaRectangle(l, t, w, h);
        viewer.ZoomToAreaRectangle();
        viewer.ClearAreaRectangle();
        EXPECT_EQ(viewer.Zoom(), zoom) << percent;
        EXPECT_EQ(viewer.DisplayedArea(), QRect(l, t, w, h)) << percent;
        // The same size elsewhere keeps the zoom too (the pans rely on it).
        viewer.SetAreaRectangle(l / 2, t / 2, w, h);
        viewer.ZoomToAreaRectangle();
        EXPECT_EQ(viewer.Zoom(), zoom) << percent;
    }
}

TEST_F(ViewerTest, ZoomToANewAreaFitsItWithItsTopLeftAtTheArea)
{
    // The smaller of the two ratios wins: 800 / 400 is 2 but 600 / 600 is 1, so the zoom is 1. The
    // viewport then shows 800 columns, and the spare 400 lie to the right of the area, since its
    // top left stays in the corner.
    viewer.SetAreaRectangle(1000, 500, 400, 600);
    viewer.ZoomToAreaRectangle();
    EXPECT_DOUBLE_EQ(viewer.Zoom(), 1.0);  // 600 high fits 600 rows
    EXPECT_EQ(viewer.DisplayedArea().topLeft(), QPoint(1000, 500));
    // Here the width decides: 800 / 1600 = 0.5 against 600 / 600 = 1.
    viewer.SetAreaRectangle(0, 0, 1600, 600);
    viewer.ZoomToAreaRectangle();
    EXPECT_DOUBLE_EQ(viewer.Zoom(), 0.5);
}

// A held area (the view restored at start, while the window is still taking its size) is
// fitted again at each change of the viewer's size; once the view is moved, a change of size
// keeps the zoom again, as it does for a plain zoom to an area. Each way of moving the view
// starts from a viewer of its own.
TEST(HeldAreaTest, HeldAreaIsFittedAgainAtEachSizeUntilTheViewMoves)
{
    const QRect area(1000, 500, 1600, 1200);   // 0.5 in the full 800 x 600
    // One way of moving the view. The name labels a failure through SCOPED_TRACE; the id passed to
    // run is the picture on show, which the "another picture" entry displays again.
    struct Move {
        const char* name;
        std::function<void(ChartViewer&, int)> run;
    };
    const Move moves[] = {
        {"scroll", [](ChartViewer& v, int) { v.SetScrollPosition(10, 10); }},
        {"scroll bar", [](ChartViewer& v, int) {
             v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->value() + 40);
         }},
        {"zoom", [](ChartViewer& v, int) { v.SetZoomPercent(40); }},
        {"zoom to an area", [](ChartViewer& v, int) {
             v.SetAreaRectangle(0, 0, 1000, 1000);
             v.ZoomToAreaRectangle();
         }},
        {"another picture", [](ChartViewer& v, int id) { v.DisplayImage(id); }},
        {"mouse drag", [](ChartViewer& v, int) {
             // Pressed, moved and let go on the chart with the left button, as a hand drags it.
             QWidget* port = v.viewport();
             QTest::mousePress(port, Qt::LeftButton, {}, QPoint(400, 300));
             // A move event has no button of its own, so the button is NoButton, and the held
             // button goes in the next argument. That held LeftButton is what sets a drag apart
             // from plain hovering.
             QMouseEvent move(QEvent::MouseMove, QPointF(300, 250), port->mapToGlobal(QPointF(300, 250)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(port, &move);
             QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(300, 250));
         }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // A new pair for each move, so that a hold dropped by one move cannot hide a failure in
        // the next. The imaging again comes first, to outlive the viewer.
        ChartImaging imaging;
        ChartViewer viewer;
        int id = 0;
        ASSERT_NO_FATAL_FAILURE(showTestPicture(viewer, imaging, id));
        ASSERT_GT(id, 0);
        const QSize full = viewer.size();
        // Resizes the outer widget and lets events run until it reports the new size, because the
        // window system may answer later. It returns false if that size is not reached in time.
        const auto resized = [&](const QSize& size) {
            viewer.resize(size);
            return QTest::qWaitFor([&] { return viewer.size() == size; });
        };
        // The viewport goes down to 600 x 450, standing in for a window that has not yet reached
        // its final size.
        ASSERT_TRUE(resized(full - QSize(200, 150)));
        viewer.SetAreaRectangle(area.x(), area.y(), area.width(), area.height());
        // The hold takes the rectangle set just before it and must outlast the clearing that
        // follows; the refit at full size below depends on that.
        viewer.HoldAreaRectangle();
        viewer.ClearAreaRectangle();
        // 600 / 1600 and 450 / 1200 are both 0.375.
        EXPECT_EQ(viewer.Zoom(), 0.375);
        ASSERT_TRUE(resized(full));
        EXPECT_EQ(viewer.DisplayedArea(), area);
        EXPECT_EQ(viewer.Zoom(), 0.5);
        // Taken before the move, so that the check below can tell a move that did nothing from one
        // that worked. Without it, an entry that leaves the view alone would say nothing about the
        // hold.
        const QRect before = viewer.DisplayedArea();
        move.run(viewer, id);
        const double zoom = viewer.Zoom();
        const QRect moved = viewer.DisplayedArea();
        // Each move shows another view, so it is a move the held area must give way to.
        EXPECT_TRUE(moved != before || zoom != 0.5) << "the view did not move";
        // The viewport is now 700 x 500. An area still held would be fitted at min(700 / 1600, 500
        // / 1200) = 0.4167, which differs from the 0.5 that a scroll or a drag leaves behind.
        ASSERT_TRUE(resized(full - QSize(100, 100)));
        EXPECT_EQ(viewer.Zoom(), zoom);
        // Growing back catches a hold that outlived a zoom: the held area would return to 0.5,
        // where the "zoom" entry must stay at 0.4.
        ASSERT_TRUE(resized(full));
        EXPECT_EQ(viewer.Zoom(), zoom);
    }
}

TEST_F(ViewerTest, AreasPastThePictureEdgeAreKeptInsideIt)
{
    viewer.SetZoomPercent(80);  // 1000 x 750 picture pixels shown
    viewer.SetAreaRectangle(3800, 3200, 1000, 750);
    viewer.ZoomToAreaRectangle();
    // The area is shifted, not cut: 4200 - 1000 = 3200 and 3500 - 750 = 2750. Its size stays that
    // of the view, so the zoom stays at 80%.
    EXPECT_EQ(viewer.DisplayedArea(), QRect(3200, 2750, 1000, 750));
    viewer.SetAreaRectangle(-300, -20, 1000, 750);
    viewer.ZoomToAreaRectangle();
    EXPECT_EQ(viewer.DisplayedArea(), QRect(0, 0, 1000, 750));
}

TEST_F(ViewerTest, ScrollPositionsStayWithinTheirMaximaAtEveryZoom)
{
    for (float percent : {10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 250.0f}) {
        viewer.SetZoomPercent(percent);
        const double z = viewer.Zoom();
        // Scroll positions count screen pixels, so the maximum is the scaled picture less the
        // viewport: 2100 - 800 = 1300 across at 50%. At 10% the picture is 420 wide and fits, so
        // the maximum is 0 rather than negative. The checks allow one pixel for rounding.
        const int hmax = std::max(0, int(std::lround(4200 * z)) - 800);
        const int vmax = std::max(0, int(std::lround(3500 * z)) - 600);
        EXPECT_NEAR(viewer.HorizontalScrollMax(), hmax, 1) << percent;
        EXPECT_NEAR(viewer.VerticalScrollMax(), vmax, 1) << percent;
        // Far beyond the largest maximum here, 10500 - 800 = 9700 at 250%, so both axes must be
        // cut back to their limits.
        viewer.SetScrollPosition(1'000'000, 1'000'000);
        EXPECT_EQ(viewer.HorizontalScrollPosition(), viewer.HorizontalScrollMax());
        EXPECT_EQ(viewer.VerticalScrollPosition(), viewer.VerticalScrollMax());
        const QRect a = viewer.DisplayedArea();
        // QRect::right() is left + width - 1, so 4199 is the last column of the picture.
        EXPECT_LE(a.right(), 4199) << percent;
        EXPECT_LE(a.bottom(), 3499) << percent;
        viewer.SetHorizontalScroll(-5);
        viewer.SetVerticalScroll(-5);
        EXPECT_EQ(viewer.DisplayedArea().topLeft(), QPoint(0, 0));
    }
}

TEST_F(ViewerTest, ZoomModesFitThePicture)
{
    viewer.SetZoomMode(ChartViewer::ZoomFitWidth);
    // At this zoom, about 0.19, the picture is 667 rows high and runs past the viewport's 600.
    // Fitting the height gives about 0.171, where it is 720 wide and fits both ways, so
    // ZoomFitPicture must choose that one.
    EXPECT_DOUBLE_EQ(viewer.Zoom(), 800.0 / 4200);
    EXPECT_EQ(viewer.DisplayedArea().width(), 4200);
    viewer.SetZoomMode(ChartViewer::ZoomFitHeight);
    EXPECT_DOUBLE_EQ(viewer.Zoom(), 600.0 / 3500);
    EXPECT_EQ(viewer.DisplayedArea().height(), 3500);
    viewer.SetZoomMode(ChartViewer::ZoomFitPicture);
    EXPECT_DOUBLE_EQ(viewer.Zoom(), std::min(800.0 / 4200, 600.0 / 3500));
    EXPECT_EQ(viewer.DisplayedArea(), QRect(0, 0, 4200, 3500));
    float l, t, w, h;
    viewer.GetDisplayedAreaUnits(l, t, w, h);
    EXPECT_EQ(QRectF(l, t, w, h), QRectF(0, 0, 1, 1));
}

TEST_F(ViewerTest, DisplayedAreaInUnitsIsAFractionOfThePicture)
{
    viewer.SetZoomPercent(100);
    // The size equals what 100% shows, so this pans without changing the zoom. The corner is the
    // picture's middle: 2100 / 4200 and 1750 / 3500 are both 0.5.
    viewer.SetAreaRectangle(2100, 1750, 800, 600);
    viewer.ZoomToAreaRectangle();
    float l, t, w, h;
    viewer.GetDisplayedAreaUnits(l, t, w, h);
    EXPECT_FLOAT_EQ(l, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(w, 800.0f / 4200);
    EXPECT_FLOAT_EQ(h, 600.0f / 3500);
}

TEST_F(ViewerTest, MouseReportsThePicturePixelUnderThePointer)
{
    struct Case { float percent; int left, top; QPoint client; QPoint picture; };
    // The picture pixel is the view's corner plus the client position divided by the zoom, rounded
    // down. At 200%, 1000 + 11 / 2 = 1005.5 gives 1005; at 50%, 400 + 100 / 0.5 gives 600.
    const Case cases[] = {
        {100, 0, 0, {10, 20}, {10, 20}},
        {100, 1000, 500, {10, 20}, {1010, 520}},
        {200, 1000, 500, {11, 21}, {1005, 510}},
        {50, 400, 300, {100, 50}, {600, 400}},
    };
    for (const Case& c : cases) {
        viewer.SetZoomPercent(c.percent);
        // The rectangle takes the size already shown, so zooming to it moves the view and leaves
        // the case's zoom alone.
        const QSize shown = viewer.DisplayedArea().size();
        viewer.SetAreaRectangle(c.left, c.top, shown.width(), shown.height());
        viewer.ZoomToAreaRectangle();
        QPoint seen;
        // The picture coordinates are read inside the handler, so they must be up to date before
        // onMouseMove is called. sendEvent returns after delivery, so no waiting is needed before
        // the check.
        viewer.onMouseMove = [&](int, int, int, int) { seen = {viewer.MouseImageX(), viewer.MouseImageY()}; };
        QMouseEvent move(QEvent::MouseMove, QPointF(c.client), viewer.viewport()->mapToGlobal(QPointF(c.client)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewer.viewport(), &move);
        EXPECT_EQ(seen, c.picture) << c.percent;
        int vx = 0, vy = 0;
        viewer.ImageToViewerPoint(c.picture.x(), c.picture.y(), vx, vy);
        // Above 100% several screen pixels share one picture pixel, so the way back may land on
        // its neighbour: 1005 starts at screen column 10, while the pointer was at 11. At 100% and
        // below these cases come back exactly.
        EXPECT_NEAR(vx, c.client.x(), c.percent > 100 ? 1 : 0);
        EXPECT_NEAR(vy, c.client.y(), c.percent > 100 ? 1 : 0);
    }
}

TEST_F(ViewerTest, MouseEventsComeInTheOrderTheHandlersExpect)
{
    QStringList seen;
    // The handlers get plain numbers: left is 1 and right is 2; Shift is 1, Control 2 and Alt 4,
    // added together, so Control with Alt reads 6.
    viewer.onMouseDown = [&](int b, int s, int, int) { seen << QStringLiteral("down %1 %2").arg(b).arg(s); };
    viewer.onMouseUp = [&](int b, int s, int, int) { seen << QStringLiteral("up %1 %2").arg(b).arg(s); };
    viewer.onDblClick = [&] { seen << QStringLiteral("dblclick"); };
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    QTest::mouseClick(viewer.viewport(), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(50, 50));
    // A double-click as the window system delivers it: press, release, press and double-click,
    // release.
    auto send = [&](QEvent::Type type, ulong time, Qt::MouseButtons held) {
        const QPointF at(60, 60);
        QMouseEvent e(type, at, viewer.viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        // Times are set by hand, so the clicks lie the same distance apart on a slow machine.
        e.setTimestamp(time);
        QApplication::sendEvent(viewer.viewport(), &e);
    };
    send(QEvent::MouseButtonPress, 100000, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 100050, Qt::NoButton);
    // This press and the double-click carry the same time. The expected list has no second "down"
    // before "dblclick": the handlers see the double-click in its place, followed by an "up".
    send(QEvent::MouseButtonPress, 100150, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, 100150, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 100200, Qt::NoButton);
    EXPECT_EQ(seen.join(QLatin1Char(',')).toStdString(),
              "down 1 1,up 1 1,down 2 6,up 2 6,down 1 0,up 1 0,dblclick,up 1 0");
}

TEST_F(ViewerTest, KeysArriveAsWindowsCodesTheHandlerMayChange)
{
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; int code; int shift; };
    // Letters give the code of the capital whether or not Shift is held, which is passed
    // separately. A "+" without Shift is the exception: it is reported with shift 1, so it looks
    // the same to a handler as Shift and "=".
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65, 0},
        {Qt::Key_I, Qt::ShiftModifier, 73, 1},
        {Qt::Key_0, Qt::NoModifier, 48, 0},
        {Qt::Key_9, Qt::NoModifier, 57, 0},
        {Qt::Key_Backspace, Qt::NoModifier, 8, 0},
        {Qt::Key_Return, Qt::NoModifier, 13, 0},
        {Qt::Key_Escape, Qt::NoModifier, 27, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 33, 0},
        {Qt::Key_PageDown, Qt::ControlModifier, 34, 2},
        {Qt::Key_Home, Qt::NoModifier, 36, 0},
        {Qt::Key_Left, Qt::AltModifier, 37, 4},
        {Qt::Key_Up, Qt::NoModifier, 38, 0},
        {Qt::Key_Right, Qt::ShiftModifier, 39, 1},
        {Qt::Key_Down, Qt::NoModifier, 40, 0},
        {Qt::Key_Insert, Qt::NoModifier, 45, 0},
        {Qt::Key_Delete, Qt::NoModifier, 46, 0},
        {Qt::Key_F2, Qt::NoModifier, 113, 0},
        {Qt::Key_F12, Qt::NoModifier, 123, 0},
        {Qt::Key_Equal, Qt::NoModifier, 187, 0},
        {Qt::Key_Equal, Qt::ControlModifier, 187, 2},
        {Qt::Key_Plus, Qt::ShiftModifier, 187, 1},   // Shift and "=" on a UK or US keyboard
        {Qt::Key_Plus, Qt::NoModifier, 187, 1},      // a "+" key of its own zooms in as well
        {Qt::Key_Minus, Qt::NoModifier, 189, 0},
        {Qt::Key_NumberSign, Qt::NoModifier, 222, 0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a key that never reaches the handler fails instead of passing on
        // the values of the case before.
        int code = -1, shift = -1;
        viewer.onKeyDown = [&](int& k, int& s) { code = k; shift = s; };
        QTest::keyClick(&viewer, c.key, c.mods);
        EXPECT_EQ(code, c.code) << c.key;
        EXPECT_EQ(shift, c.shift) << c.key;
    }
}

TEST_F(ViewerTest, LeftDragPansAndKeepsTheZoom)
{
    viewer.SetZoomPercent(100);
    viewer.SetAreaRectangle(1000, 1000, 800, 600);
    viewer.ZoomToAreaRectangle();
    QTest::mousePress(viewer.viewport(), Qt::LeftButton, {}, QPoint(400, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 250), viewer.viewport()->mapToGlobal(QPointF(300, 250)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewer.viewport(), &move);
    QTest::mouseRelease(viewer.viewport(), Qt::LeftButton, {}, QPoint(300, 250));
    // The picture follows the hand: the pointer goes 100 left and 50 up, so at 100% the view moves
    // 100 right and 50 down. The release is at the point of the last move and adds nothing.
    EXPECT_EQ(viewer.DisplayedArea(), QRect(1100, 1050, 800, 600));
    EXPECT_EQ(viewer.Zoom(), 1.0);
}

TEST_F(ViewerTest, RubberBandSetsTheAreaTheNextZoomShows)
{
    viewer.SetZoomPercent(50);
    viewer.SetAreaRectangle(0, 0, 1600, 1200);
    viewer.ZoomToAreaRectangle();
    viewer.SetMouseMode(ChartViewer::MouseAreaSelect);
    QTest::mousePress(viewer.viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 250), viewer.viewport()->mapToGlobal(QPointF(300, 250)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewer.viewport(), &move);
    QTest::mouseRelease(viewer.viewport(), Qt::LeftButton, {}, QPoint(300, 250));
    // At 50% each screen pixel covers two picture pixels, so the band from (100, 100) to (300,
    // 250) becomes 400 x 300 at (200, 200).
    EXPECT_EQ(viewer.AreaRectangle(), QRect(200, 200, 400, 300));
    EXPECT_EQ(viewer.DisplayedArea().topLeft(), QPoint(0, 0));  // the band does not pan
    viewer.ZoomToAreaRectangle();
    // 800 / 400 and 600 / 300 are both 2, so the selected area fills the viewport exactly.
    EXPECT_DOUBLE_EQ(viewer.Zoom(), 2.0);
    EXPECT_EQ(viewer.DisplayedArea(), QRect(200, 200, 400, 300));
}

TEST_F(ViewerTest, RedrawPaintsAtOnceAndHandsAPainterToTheAfterPaintHook)
{
    int paints = 0;
    QSize device;
    // Set after the viewer is already on show, so earlier paints are not counted.
    viewer.onAfterPaint = [&](QPainter& p) { ++paints; device = QSize(p.device()->width(), p.device()->height()); };
    viewer.RedrawViewer();
    // No events are run between the call and this check, so a repaint merely queued with update()
    // would leave the count at 0.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(device, QSize(800, 600));
    const QImage shot = viewer.Grab();
    // Grab paints through the hook too, so what a handler draws there is part of the returned
    // image.
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(shot.pixel(0, 0), testPicture(4200, 3500).pixel(0, 0));
}

// A chart shown below 1:1 keeps its thin lines: every one-pixel grid line and the one-pixel
// "coast" still darken the screen all along their length, at whatever fraction of a pixel the
// zoom puts them.
TEST_F(ViewerTest, ScaledDownPictureKeepsThinLinesWhole)
{
    QImage chart(2400, 1800, QImage::Format_RGB32);
    chart.fill(Qt::white);
    {
        QPainter p(&chart);
        // Without smoothing, and with the zero-width pen that Qt draws one pixel wide, each line
        // is solid black, so any paleness on screen comes from the scaling.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 0));
        for (int x = 25; x < chart.width(); x += 50)
            p.drawLine(x, 0, x, chart.height() - 1);
        p.drawLine(0, 3, chart.width() - 1, 1203);   // the coast: one pixel, half a pixel down a column
    }
    viewer.DisplayImage(imaging.AddImage(chart));
    // At 0.27 and 0.2 the chart is smaller than the viewport (648 x 486 and 480 x 360) and is
    // centred; at the larger zooms it overflows it. The darkness limit follows the zoom: grey 187
    // at 0.8, 238 at 0.2.
    for (double zoom : {0.8, 0.63, 0.5, 0.37, 0.27, 0.2}) {
        SCOPED_TRACE(zoom);
        viewer.SetZoom(zoom);
        viewer.SetScrollPosition(0, 0);
        const QImage shot = viewer.Grab();
        // A picture narrower or lower than the screen is centred on it.
        const QPointF origin = viewer.ImageToViewer(QPointF(0, 0));
        const int ox = int(std::lround(origin.x()));
        const int oy = int(std::lround(origin.y()));
        // Rows and columns that show the chart, less two, so that its blended last edge is not
        // judged.
        const int rows = std::min(shot.height() - oy, int(chart.height() * zoom)) - 2;
        const int cols = std::min(shot.width() - ox, int(chart.width() * zoom)) - 2;
        // A line a pixel wide covers `zoom` of a screen pixel, perhaps split over two.
        const int darkEnough = 255 - int(255 * zoom / 3);
        // The darkest screen pixel of a block, in the picture's own screen columns and rows.
        auto darkest = [&](int x0, int x1, int y0, int y1) {
            // Starts at white, so a block with no dark pixel, or with no pixels at all, counts as
            // a broken line.
            int v = 255;
            for (int y = std::max(0, y0); y <= std::min(rows + 1, y1); ++y)
                for (int x = std::max(0, x0); x <= std::min(cols + 1, x1); ++x)
                    v = std::min(v, qGray(shot.pixel(ox + x, oy + y)));
            return v;
        };
        int brokenGrid = 0, brokenCoast = 0;
        for (int x = 25; x * zoom < cols; x += 50) {
            // The screen column under the middle of the picture column: for x = 25 at 0.5, 12.75
            // gives 12. One neighbour on each side is searched as well, because the line may be
            // split over two columns.
            const int c = int(std::floor((x + 0.5) * zoom));
            for (int y = 1; y < rows; y += 3)
                brokenGrid += darkest(c - 1, c + 1, y, y) > darkEnough;
        }
        for (int c = 1; c < cols; ++c) {
            // Goes from the middle of the screen column back to the picture, finds the coast
            // there, and scales its row again. At 0.5, column 99 is picture column 199, the coast
            // is at 102.5, and the screen row is 51.25.
            const double y = (3 + (c + 0.5) / zoom * 0.5) * zoom;
            if (y + 2 >= rows)
                break;
            brokenCoast += darkest(c, c, int(y) - 2, int(y) + 2) > darkEnough;
        }
        // Between the lines the sea stays white: the lines are not smeared wider.
        int greyedSea = 0;
        // x = 50 lies midway between the grid lines at 25 and 75, so even at 0.2 there are five
        // screen pixels to either line. Rows within three of the coast are left out, as it is dark
        // there by right.
        for (int x = 50; x * zoom < cols; x += 50) {
            const int c = int(std::floor(x * zoom));
            const double coastRow = (3 + x * 0.5) * zoom;
            for (int y = 1; y < rows; y += 3)
                greyedSea += std::abs(y - coastRow) > 3 && darkest(c, c, y, y) < 250;
        }
        EXPECT_EQ(brokenGrid, 0);
        EXPECT_EQ(brokenCoast, 0);
        EXPECT_EQ(greyedSea, 0);
    }
}

// Panned below 1:1, the reduced chart stays in register with the picture coordinates the
// overlays draw by, and a plain sea keeps its exact colour across the whole view.
TEST_F(ViewerTest, ScaledDownPictureStaysInRegisterWhenPanned)
{
    const QColor sea(200, 220, 240);
    QImage chart(3000, 2200, QImage::Format_RGB32);
    chart.fill(sea);
    QList<QPoint> marks;
    for (int y = 150; y < chart.height(); y += 300)
        for (int x = 150; x < chart.width(); x += 300) {
            marks << QPoint(x, y);
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    chart.setPixel(x + dx, y + dy, qRgb(0, 0, 0));
        }
    // The chart holds two colours, so a palette can carry both exactly. Scaling has to blend the
    // colours and not the palette indexes.
    viewer.DisplayImage(imaging.AddImage(chart.convertToFormat(QImage::Format_Indexed8)));
    for (double zoom : {0.73, 0.41}) {
        SCOPED_TRACE(zoom);
        viewer.SetZoom(zoom);
        viewer.SetScrollPosition(viewer.HorizontalScrollMax() / 3, viewer.VerticalScrollMax() / 2);
        const QImage shot = viewer.Grab();
        int seen = 0;
        for (QPoint m : marks) {
            // The half pixel aims at the middle of the mark. At 0.41 a 7-pixel mark is under three
            // screen pixels wide, so a view two pixels out of place would read sea, grey 216,
            // instead of black.
            const QPoint at = viewer.ImageToViewer(QPointF(m) + QPointF(0.5, 0.5)).toPoint();
            if (!QRect(2, 2, shot.width() - 4, shot.height() - 4).contains(at))
                continue;
            ++seen;
            EXPECT_LT(qGray(shot.pixel(at)), 60) << m.x() << "," << m.y();
            // Midway between four marks and far from each, where the colour must be the sea's own,
            // with no rounding error from the scaling.
            const QPoint between = viewer.ImageToViewer(QPointF(m) + QPointF(150.5, 150.5)).toPoint();
            if (shot.rect().contains(between)) {
                EXPECT_EQ(QColor(shot.pixel(between)), sea) << m.x() << "," << m.y();
            }
        }
        // Marks outside the view are skipped, so without this the test would pass with nothing
        // checked.
        EXPECT_GT(seen, 6);
    }
}

TEST(ChartImagingTest, BrightnessIsADisplayLevelOverTheOriginal)
{
    ChartImaging imaging;
    QImage indexed(4, 1, QImage::Format_Indexed8);
    // Black is the telling entry: lowered, it stops at 0, so raising the changed pixels again
    // would leave it too bright. Getting the original back needs the level applied to the
    // untouched picture each time.
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(100, 150, 200), qRgb(250, 250, 250), qRgb(20, 30, 40)});
    for (int x = 0; x < 4; ++x)
        indexed.setPixel(x, 0, uint(x));
    for (const QImage& original : {indexed, testPicture(16, 8)}) {
        const int id = imaging.AddImage(original);
        for (int delta : {-10, -10, -10})
            imaging.AdjustBrightness(delta);
        // Steps add up to one level, three times -10 being -30, and the +30 below brings it to 0.
        EXPECT_EQ(imaging.BrightnessOffset(id), -30);
        EXPECT_NE(imaging.Image(id).convertToFormat(QImage::Format_RGB32),
                  original.convertToFormat(QImage::Format_RGB32));
        imaging.AdjustBrightness(30);
        EXPECT_EQ(imaging.Image(id).convertToFormat(QImage::Format_RGB32),
                  original.convertToFormat(QImage::Format_RGB32));
    }
    const int id = imaging.AddImage(indexed);
    imaging.AdjustBrightness(-10);
    // A level of -10 takes 25 off each channel, giving (75, 125, 175); black stays at 0 and does
    // not wrap round.
    EXPECT_EQ(QColor(imaging.Image(id).pixel(1, 0)), QColor(100 - 25, 150 - 25, 200 - 25));
    EXPECT_EQ(QColor(imaging.Image(id).pixel(0, 0)), QColor(0, 0, 0));
}

TEST(ChartImagingTest, LoadFailuresGiveAStatusAndNoPicture)
{
    ChartImaging imaging;
    EXPECT_EQ(imaging.LoadImageFromFile(QStringLiteral("/no/such/chart.l55")), 0);
    EXPECT_EQ(imaging.LastStatus(), ChartImaging::FileNotFound);
    QTemporaryDir dir;
    const QString garbled = dir.filePath(QStringLiteral("garbled.l55"));
    QFile f(garbled);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and begins like a PNG but cannot be decoded, which must give a status other
    // than that of a missing file. It is closed before loading, so that the bytes are on disk.
    f.write("\x89PNG not really a picture");
    f.close();
    EXPECT_EQ(imaging.LoadImageFromFile(garbled), 0);
    EXPECT_EQ(imaging.LastStatus(), ChartImaging::CannotDecode);
    EXPECT_EQ(imaging.ImageWidth(), 0);
}

TEST(ChartImagingTest, ThumbnailFitsAndKeepsTheAspect)
{
    ChartImaging imaging;
    const int id = imaging.AddImage(testPicture(4200, 3500));
    const int thumb = imaging.CreateThumbnail(id, 150, 150);
    // The aspect is 4200 / 3500 = 1.2, so the width reaches 150 first and the height is 150 / 1.2
    // = 125.
    EXPECT_EQ(imaging.Image(thumb).size(), QSize(150, 125));
    // The thumbnail gets an id of its own without becoming the current picture, and stays until it
    // is released by that id.
    EXPECT_EQ(imaging.CurrentImageId(), id);
    imaging.ReleaseImage(thumb);
    EXPECT_FALSE(imaging.Contains(thumb));
}

} // namespace
