// The chart picture and view operations of the chart pane: loading, the stored area, pans,
// centring, the zoom and brightness keys, chart stepping and the View commands.
#include "chart_view_fixture.h"
#include "support/view_centring_checks.h"

#include "chart/chart_state.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/settings_store.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// Reads the four area values back as integers so that a test can compare them with a rectangle in
// picture pixels. Text that is no number comes back as 0.
QRect storedArea()
{
    auto v = [](const char* k) { return settings_store::get(QStringLiteral("Settings"), QString::fromLatin1(k)).toInt(); };
    return {v("Left"), v("Top"), v("Width"), v("Height")};
}

TEST_F(ChartPaneTest, AChartWithoutAStoredAreaOpensAtHalfSize)
{
    EXPECT_EQ(pane->oGdViewer()->Zoom(), 0.5);
    // -1 says that loading is over. It matters beyond this test because repaints store the
    // displayed area only once this is no longer 0.
    EXPECT_EQ(pane->AreaRestored, -1);
    EXPECT_EQ(pane->oGdViewer()->PictureWidth(), 2000);
    EXPECT_EQ(ChartPixelsPerDegLon, 1000.0);  // completed from the calibration when shown
    EXPECT_EQ(pane->Gdviewer2()->PictureWidth(), 150);
}

// The rule is "width above 10 or height above 10". 11 x 5 and 5 x 11 each pass by one side alone,
// while 10 x 10 sits exactly on the limit and fails, as does the negative size.
TEST_F(ChartPaneTest, TheStoredAreaIsRestoredWhenEitherSideIsAboveTen)
{
    struct Case { int l, t, w, h; bool restored; };
    const Case cases[] = {{100, 200, 1000, 750, true}, {300, 400, 11, 5, true}, {300, 400, 5, 11, true},
                          {300, 400, 10, 10, false}, {0, 0, -1, -1, false}};
    for (const Case& c : cases) {
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Left"), QString::number(c.l));
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Top"), QString::number(c.t));
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Width"), QString::number(c.w));
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Height"), QString::number(c.h));
        // Moves the zoom off 0.5 before each load, so that a 0.5 found afterwards was set by
        // DrawChart and not left over from the case before.
        pane->oGdViewer()->SetZoomPercent(100);
        ASSERT_TRUE(pane->DrawChart());
        if (c.restored) {
            EXPECT_NE(pane->oGdViewer()->Zoom(), 0.5) << c.w;
            // Only the corner is compared. The view keeps the shape of the window, so a stored 11
            // x 5 cannot come back with exactly that size.
            const QRect shown = pane->oGdViewer()->DisplayedArea();
            EXPECT_EQ(shown.left(), c.l) << c.w;
            EXPECT_EQ(shown.top(), c.t) << c.w;
        } else {
            EXPECT_EQ(pane->oGdViewer()->Zoom(), 0.5) << c.w;
        }
    }
}

// Whatever text the settings hold, DrawChart has to succeed and end with a view inside the
// picture. Each case pins the zoom that results; for the last one the height decides, as 600 / 12
// = 50 is far below 800 / 1.
TEST_F(ChartPaneTest, GarbledStoredAreasStillShowTheChart)
{
    struct Case { const char* l; const char* t; const char* w; const char* h; double zoom; };
    const Case cases[] = {
        {"abc", "", "x", "y", 0.5},                       // not numbers: 0, so the chart opens at 50 %
        {"-99999", "-99999", "99999999999", "5", 0.001},  // far too wide: the smallest fitting zoom
        {"12", "34", "1", "12", 50.0},                    // a few pixels: shown large
    };
    for (const Case& c : cases) {
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Left"), QString::fromLatin1(c.l));
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Top"), QString::fromLatin1(c.t));
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Width"), QString::fromLatin1(c.w));
        settings_store::set(QStringLiteral("Settings"), QStringLiteral("Height"), QString::fromLatin1(c.h));
        ASSERT_TRUE(pane->DrawChart());
        EXPECT_DOUBLE_EQ(pane->oGdViewer()->Zoom(), c.zoom) << c.w;
        const QRect shown = pane->oGdViewer()->DisplayedArea();
        // Holds even for the corner at -99999, so the stored position is brought back inside the
        // 2000 x 1600 picture and not taken as it is.
        EXPECT_TRUE(QRect(0, 0, 2000, 1600).contains(shown)) << c.w;
        // A repaint at these extreme zooms has to get through as well. It also runs the storing of
        // the area, and the next case writes all four values anew before it loads.
        pane->RedrawViewer();
    }
}

TEST_F(ChartPaneTest, EveryRepaintStoresTheDisplayedAreaForTheNextRun)
{
    setViewArea(300, 200, 80);
    pane->RedrawViewer();
    EXPECT_EQ(storedArea(), QRect(300, 200, 1000, 750));
    // While loading (AreaRestored 0) nothing is stored.
    pane->AreaRestored = 0;
    // The view really moves to another place, so finding the old rectangle afterwards proves that
    // the repaint skipped the storing.
    setViewArea(0, 0, 80);
    pane->RedrawViewer();
    EXPECT_EQ(storedArea(), QRect(300, 200, 1000, 750));

    // The second pane plays the next run. The first one still has AreaRestored at 0, so it cannot
    // store its own 0,0 area over the one that is about to be read.
    ChartPane second;
    // The same size is needed for the same zoom: the area is fitted to the window, and 800 / 1000
    // gives 0.8 only in a view 800 wide.
    second.resize(pane->size());
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    ASSERT_TRUE(second.DrawChart());
    EXPECT_EQ(second.oGdViewer()->DisplayedArea(), QRect(300, 200, 1000, 750));
    EXPECT_NEAR(second.oGdViewer()->Zoom(), 0.8, 1e-9);
}

// A failed load must leave three things as they were: the picture on show, its image id and the
// record on disk. The user gets one message, which names the chart path.
TEST_F(ChartPaneTest, AMissingPictureIsReportedAndLeavesChartAndSettingsAlone)
{
    const int shown = pane->ChartImageId;
    ASSERT_TRUE(QFile::remove(chartFile(chartPath(QStringLiteral("TV-10")), QStringLiteral(".l55"))));
    // Changes the record in memory only. The file still names TV-1, so the check at the end shows
    // that DrawChart did not save the path it failed to load.
    Config.ChartPath = chartPath(QStringLiteral("TV-10"));
    EXPECT_FALSE(pane->DrawChart());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Corvane: Error in Chart File\n")));
    EXPECT_TRUE(messages[0].contains(chartPath(QStringLiteral("TV-10"))));
    EXPECT_EQ(pane->ChartImageId, shown);
    EXPECT_EQ(pane->oGdViewer()->PictureWidth(), 2000);
    ConfigRecord onDisk;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), onDisk));
    EXPECT_EQ(onDisk.ChartPath, chartPath(QStringLiteral("TV-1")));
    EXPECT_EQ(onDisk.PortfolioName, QStringLiteral("Test Area"));
}

// Choosing a chart reads its calibration before its picture: when the picture then cannot be
// loaded, the chart still shown keeps its own transform and stays the current chart.
TEST_F(ChartPaneTest, AMissingPictureKeepsTheShownChartsTransform)
{
    const QString shown = chartPath(QStringLiteral("TV-1")), missing = chartPath(QStringLiteral("TV-10"));
    // Pixel positions of one fixed place serve as a fingerprint of the transform. If the
    // calibration changes, the same latitude and longitude land on another row and column.
    const int row = LatToPixelY(51.0f), col = LonToPixelX(1.4f);
    const size_t historySize = ChartHistory.size();
    ASSERT_TRUE(QFile::remove(chartFile(missing, QStringLiteral(".l55"))));
    ASSERT_TRUE(ChangeConfig([&](ConfigRecord& c) { c.ChartPath = missing; }));
    ASSERT_TRUE(test::chartSettingsLoad());
    // Makes sure that the other chart's calibration is now in force. Without this the comparisons
    // after DrawChart would pass even if nothing had to be put back.
    ASSERT_NE(LatToPixelY(51.0f), row);
    EXPECT_FALSE(pane->DrawChart());
    // The failed DrawChart has to undo the calibration read before it. Otherwise the TV-1 picture
    // would stay on show with TV-10's transform, and every position read from it would be wrong.
    EXPECT_EQ(LatToPixelY(51.0f), row);
    EXPECT_EQ(LonToPixelX(1.4f), col);
    EXPECT_EQ(ChartScale, 150000.0f);
    EXPECT_EQ(Config.ChartPath, shown);
    ConfigRecord onDisk;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), onDisk));
    EXPECT_EQ(onDisk.ChartPath, shown);
    // The failed chart must not stay in the history either, because "-" and Previous Chart go back
    // through that list.
    EXPECT_EQ(ChartHistory.size(), historySize);
    EXPECT_EQ(ChartHistory.back(), shown);

    // The same through the "=" key over the larger-scale chart.
    setViewArea(0, 0, 100);
    // Brings the place into view first, so that the mouse can be put over it. TV-10 covers this
    // place at a larger scale, which makes it the chart that "=" tries to load.
    pane->LocatePoint(51.0f, 1.4f);
    moveMouseTo(clientPointOf(51.0f, 1.4f));
    key(Qt::Key_Equal);
    EXPECT_EQ(pane->oGdViewer()->PictureWidth(), 2000);
    EXPECT_EQ(Config.ChartPath, shown);
    EXPECT_EQ(ChartScale, 150000.0f);
    EXPECT_EQ(LatToPixelY(51.0f), row);
    EXPECT_EQ(ChartHistory.back(), shown);
}

// A step is 4/5 of what is shown: 800 pixels across and 600 down for a 1000 x 750 view. The corner
// is then kept between 0 and 2000 - 1000 = 1000 across, and 1600 - 750 = 850 down. So down from
// 700 asks for 1300 and gets 850, and up from 500 asks for -100 and gets 0.
TEST_F(ChartPaneTest, PansMoveFourFifthsOfTheViewAndKeepTheZoom)
{
    // At 80 % the view shows 1000 x 750 picture pixels of the 2000 x 1600 picture.
    struct Case { const char* name; int left, top; void (ChartPane::*pan)(int); QPoint expected; };
    const Case cases[] = {
        {"left from 100", 100, 300, &ChartPane::PanChartLeft, {0, 300}},
        {"left from 900", 900, 300, &ChartPane::PanChartLeft, {100, 300}},
        {"right from 200", 200, 300, &ChartPane::PanChartRight, {1000, 300}},   // 1000 asked, 1000 fits
        {"right from 600", 600, 300, &ChartPane::PanChartRight, {1000, 300}},   // 1400 asked, kept inside
        {"down from 100", 400, 100, &ChartPane::PanChartDown, {400, 700}},
        {"down from 700", 400, 700, &ChartPane::PanChartDown, {400, 850}},
        {"up from 700", 400, 700, &ChartPane::PanChartUp, {400, 100}},
        {"up from 500", 400, 500, &ChartPane::PanChartUp, {400, 0}},
    };
    for (const Case& c : cases) {
        // Each case sets its own start, so the order of the table does not matter here.
        setViewArea(c.left, c.top, 80);
        (pane.get()->*c.pan)(0);
        EXPECT_EQ(pane->oGdViewer()->DisplayedArea(), QRect(c.expected, QSize(1000, 750))) << c.name;
        EXPECT_EQ(float(pane->oGdViewer()->Zoom()), 0.8f) << c.name;
        // The pane's own zoom factor is checked beside the viewer's zoom, as the two are separate
        // values that have to agree after a pan.
        EXPECT_EQ(pane->state.ZoomFactor, 0.8f) << c.name;
    }
}

// Chooses a width whose 4/5 is not whole, to tell rounding from cutting off: 900 - 802 = 98,
// whereas a step of 801 would end at 99.
TEST_F(ChartPaneTest, APanStepIsRoundedToTheNearestPixel)
{
    // 1002 pixels shown: the step is 802 (801.6 rounded).
    pane->oGdViewer()->SetZoom(800.0 / 1002.0);
    setViewArea(900, 0, float(80000.0 / 1002.0));
    // The zoom passes through a float percentage on its way, so the width is confirmed first. With
    // 1001 or 1003 pixels the expected 98 would mean nothing.
    ASSERT_EQ(pane->oGdViewer()->DisplayedArea().width(), 1002);
    pane->PanChartLeft(0);
    EXPECT_EQ(pane->oGdViewer()->DisplayedArea().left(), 98);
}

// Shift, Ctrl and Alt each turn a pan into a jump to the edge. At 100 % the 800 x 600 view can go
// no further than 1200 across and 1000 down in the 2000 x 1600 picture.
TEST_F(ChartPaneTest, PansWithAModifierGoToTheEdge)
{
    setViewArea(500, 400, 100);
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; QPoint expected; };
    // The cases run on from one another, so their order matters. L, for instance, starts from the
    // 1200 reached by Ctrl+Right and goes to 1200 - 640 = 560, and the last R adds 640 again to
    // arrive at exactly 1200.
    const Case cases[] = {
        {Qt::Key_Left, Qt::ShiftModifier, {0, 400}},
        {Qt::Key_Right, Qt::ControlModifier, {1200, 400}},
        {Qt::Key_Down, Qt::AltModifier, {1200, 1000}},
        {Qt::Key_PageUp, Qt::ShiftModifier, {1200, 0}},
        {Qt::Key_L, Qt::NoModifier, {560, 0}},       // 4/5 of 800
        {Qt::Key_D, Qt::NoModifier, {560, 480}},     // 4/5 of 600
        {Qt::Key_U, Qt::NoModifier, {560, 0}},
        {Qt::Key_R, Qt::NoModifier, {1200, 0}},
    };
    for (const Case& c : cases) {
        key(c.key, c.mods);
        EXPECT_EQ(pane->oGdViewer()->DisplayedArea().topLeft(), c.expected) << c.key;
        EXPECT_EQ(pane->oGdViewer()->Zoom(), 1.0) << c.key;
    }
}

// Names a failing combination by chart, window size, point and keys. The checks sit in nested
// loops, where a line number alone would not tell which round failed.
std::string caseName(const char* chart, QSize port, QPoint p, const char* how)
{
    return std::string(chart) + " in " + std::to_string(port.width()) + "x" + std::to_string(port.height()) + ", " + how
           + " at " + std::to_string(p.x()) + "," + std::to_string(p.y());
}

// Runs every chart, window size, key pair and point together. Each round sets the zoom, puts the
// point off centre, moves the mouse over it and zooms. The view must then be centred on the
// mouse's place or, where the picture ends too soon, be held at the edge.
TEST_F(ChartPaneTest, ZoomKeysAtTheMouseCentreTheViewOnItOrHoldItAtTheEdge)
{
    struct Chart {
        const char* number;
        std::vector<QPoint> points;  // picture pixels: the middle, near each edge and corner
    };
    const Chart charts[] = {
        {"TV-1", {{1000, 800}, {1300, 800}, {1500, 800}, {60, 700}, {1960, 700}, {900, 40}, {900, 1560},
                  {30, 30}, {1970, 1570}}},
        {"TV-10", {{600, 500}, {50, 950}, {1150, 40}}},
    };
    // The last size is larger than the 1200 x 1000 picture of TV-10, so at 100 % that chart fits
    // whole and there is nothing to scroll.
    const QSize ports[] = {{800, 600}, {1200, 900}, {500, 400}, {1400, 1100}};
    struct Step {
        Qt::Key zoom;  // the digit key that sets the zoom first
        Qt::Key key;   // then, the mouse over the point: I or O
        const char* how;
    };
    const Step steps[] = {{Qt::Key_0, Qt::Key_I, "100 % then I"}, {Qt::Key_5, Qt::Key_I, "50 % then I"},
                          {Qt::Key_0, Qt::Key_O, "100 % then O"}, {Qt::Key_3, Qt::Key_O, "30 % then O"}};
    ChartViewer* v = pane->oGdViewer();
    // The pane is made larger by the width and height of the scroll bars, so that what remains for
    // the picture is exactly the size under test.
    const QSize bars(v->verticalScrollBar()->sizeHint().width(), v->horizontalScrollBar()->sizeHint().height());
    for (const Chart& chart : charts) {
        showChart(QString::fromLatin1(chart.number));
        for (QSize port : ports) {
            pane->resize(port + bars);
            // The resize has to reach the viewer before its viewport is measured, and the
            // assertion after it stops the test if the layout gave another size.
            QCoreApplication::processEvents();
            ASSERT_EQ(v->viewport()->size(), port);
            for (const Step& step : steps) {
                for (QPoint p : chart.points) {
                    // The zoom has to be set before the displayed area is read, because the size
                    // of that area depends on it.
                    key(step.zoom);
                    // The point in view, a third of the way in, and the mouse over it.
                    const QSize shown = v->DisplayedArea().size();
                    setViewArea(p.x() - shown.width() / 3, p.y() - shown.height() / 3, float(v->Zoom() * 100));
                    int vx = 0, vy = 0;
                    // Near an edge the view cannot put the point a third of the way in, so the
                    // viewer is asked where the point really ended up.
                    v->ImageToViewerPoint(p.x(), p.y(), vx, vy);
                    moveMouseTo(QPoint(vx, vy));
                    const double before = v->Zoom();
                    key(step.key);
                    // A key that left the zoom alone would make the centring check say nothing
                    // about zooming.
                    ASSERT_NE(v->Zoom(), before) << step.how;
                    // Centring is measured from the place the pane itself recorded for the mouse,
                    // not from p. The mouse stands on whole screen pixels, and at 30 % one of them
                    // covers about 3.3 picture pixels, so the two may differ slightly; hence the
                    // limit of 6 for both directions together.
                    const QPoint mouse(LonToPixelX(pane->state.CursorLon), LatToPixelY(pane->state.CursorLat));
                    ASSERT_LE((mouse - p).manhattanLength(), 6) << "the mouse is over the point";
                    expectCentredOn(v, mouse, caseName(chart.number, port, p, step.how));
                }
            }
        }
    }
}

// Steps to the harbour chart and back at each place. The corner places matter because there the
// new chart may be unable to centre the mouse and has to stop at its edge.
TEST_F(ChartPaneTest, EqualsAndMinusCentreTheNextChartOnTheMouse)
{
    // Places on the test strait that the harbour chart covers: its middle and near its corners.
    const QPointF places[] = {{51.0, 1.4}, {51.09, 1.59}, {50.91, 1.21}, {51.09, 1.21}, {50.91, 1.59}, {51.0, 1.25}};
    for (QPointF place : places) {
        // In these points x carries the latitude and y the longitude.
        const float lat = float(place.x()), lon = float(place.y());
        showChart(QStringLiteral("TV-1"));
        key(Qt::Key_0);
        pane->LocatePoint(lat, lon);
        moveMouseTo(clientPointOf(lat, lon));
        // Kept as latitude and longitude because the chart change replaces the transform. The
        // pixel position is worked out only after each key, with the calibration of the chart then
        // shown.
        const float mouseLat = pane->state.CursorLat, mouseLon = pane->state.CursorLon;
        key(Qt::Key_Equal);
        ASSERT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-10")));
        expectCentredOn(pane->oGdViewer(), QPoint(LonToPixelX(mouseLon), LatToPixelY(mouseLat)),
                        "\"=\" onto the harbour chart at " + std::to_string(lat) + "," + std::to_string(lon));
        // The mouse is not moved between the two keys, and "-" still has to centre on the place it
        // was over before "=".
        key(Qt::Key_Minus);
        ASSERT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-1")));
        expectCentredOn(pane->oGdViewer(), QPoint(LonToPixelX(mouseLon), LatToPixelY(mouseLat)),
                        "\"-\" back to the strait at " + std::to_string(lat) + "," + std::to_string(lon));
    }
}

// The diamonds are put straight into the list, in place of reading a file, and each F11 goes one
// further. The points near the edges check that the view stops at the picture's border.
TEST_F(ChartPaneTest, SteppingThroughADiamondFileCentresTheViewOnEachDiamond)
{
    host.toolsVisible = true;
    pane->state.SecondDiamondFileName = QStringLiteral("Second.dia");
    // The diamonds in picture pixels of the test strait: the middle, the east side, each edge.
    const QPoint diamonds[] = {{1000, 800}, {1300, 800}, {1960, 700}, {40, 700}, {900, 20}, {900, 1580}};
    int record = 0;
    for (QPoint d : diamonds)
        streams.secondPositions.push_back({PixelYToLat(d.y()), PixelXToLon(d.x()), ++record});
    key(Qt::Key_0);
    for (QPoint d : diamonds) {
        key(Qt::Key_F11);
        // The pane's index counts from 1 and the list from 0, hence the subtraction.
        const SecondDiamondPoint& shown = streams.secondPositions[size_t(pane->state.SecondDiamondIndex - 1)];
        // The position goes back through the chart's transform and is not taken from d, so the
        // target is the pixel that the stored latitude and longitude really give.
        expectCentredOn(pane->oGdViewer(), QPoint(LonToPixelX(shown.lon), LatToPixelY(shown.lat)),
                        "F11 onto " + std::to_string(d.x()) + "," + std::to_string(d.y()));
    }
}

// Starts each time from the top-left corner, so a boat at 1950,1550 forces a move. At 200 % only
// 400 x 300 picture pixels are shown, while at 50 % it is 1600 x 1200.
TEST_F(ChartPaneTest, FollowingTheBoatKeepsItInViewAtEveryZoom)
{
    for (float percent : {50.0f, 80.0f, 100.0f, 200.0f, 250.0f}) {
        for (QPoint boat : {QPoint(1950, 1550), QPoint(1000, 800), QPoint(20, 30), QPoint(1990, 10)}) {
            setViewArea(0, 0, percent);
            pane->LocateGPS(PixelYToLat(boat.y()), PixelXToLon(boat.x()));
            const QRect shown = pane->oGdViewer()->DisplayedArea();
            // One pixel of slack on each side allows for rounding when the boat's pixel is turned
            // into latitude and longitude and back.
            EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(boat)) << percent << " " << boat.x() << "," << boat.y();
            EXPECT_EQ(pane->oGdViewer()->Zoom(), double(percent) / 100) << percent;
        }
    }
}

TEST_F(ChartPaneTest, HomeCentresThePictureWithoutTouchingTheZoomFactor)
{
    setViewArea(0, 0, 100);
    // Set out of step with the real zoom of 1.0 on purpose: if Home wrote the factor at all, 0.3
    // would be gone.
    pane->state.ZoomFactor = 0.3f;
    key(Qt::Key_Home);
    // Half of what does not fit in the view: (2000 - 800) / 2 = 600 and (1600 - 600) / 2 = 500.
    EXPECT_EQ(pane->oGdViewer()->DisplayedArea().topLeft(), QPoint(600, 500));
    EXPECT_EQ(pane->state.ZoomFactor, 0.3f);
}

TEST_F(ChartPaneTest, DigitKeysSetTheZoomInTenths)
{
    const Qt::Key keys[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                            Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
    for (int d = 0; d <= 9; ++d) {
        key(keys[d]);
        // 0 stands for 100 %, not for no zoom; the other digits give ten per cent each, so 3 gives
        // 30 %.
        const float percent = d == 0 ? 100.0f : 10.0f * d;
        EXPECT_EQ(pane->oGdViewer()->Zoom(), double(percent) / 100) << d;
        EXPECT_EQ(pane->state.ZoomFactor, float(double(percent) / 100)) << d;
    }
}

// Zooming in starts with a quarter: 0.1 + 0.25 = 0.35, shown as 0.4. Above 1.0 the steps are a
// half, as from 1.2 to 1.7. The range ends at 2.5 and 0.2, where a further press changes nothing.
TEST_F(ChartPaneTest, ZoomKeysStepAndRoundToATenth)
{
    struct Case { float start; Qt::Key key; Qt::KeyboardModifiers mods; std::vector<float> steps; };
    const Case cases[] = {
        {100, Qt::Key_I, {}, {1.2f, 1.7f, 2.2f, 2.5f, 2.5f}},
        {100, Qt::Key_Plus, Qt::ShiftModifier, {1.2f, 1.7f}},
        {50, Qt::Key_O, {}, {0.2f, 0.2f}},
        {250, Qt::Key_O, {}, {2.0f, 1.5f, 1.0f, 0.5f, 0.2f}},
        // Kept in single precision: 0.35 rounds to 0.4, 0.85 to 0.8, 0.95 to 1.0, 1.15 to 1.2.
        {10, Qt::Key_I, {}, {0.4f}},
        {60, Qt::Key_I, {}, {0.8f}},
        {70, Qt::Key_I, {}, {1.0f}},
        {90, Qt::Key_I, {}, {1.2f}},
    };
    moveMouseTo(QPoint(400, 300));
    for (const Case& c : cases) {
        // Sets the viewer's zoom directly and not by a key. The first expected step counts from
        // this value, not from the factor the previous case ended with.
        pane->oGdViewer()->SetZoomPercent(c.start);
        for (float expected : c.steps) {
            key(c.key, c.mods);
            EXPECT_EQ(pane->state.ZoomFactor, expected) << c.start << " " << c.key;
            // The viewer holds a double, so it is narrowed before it is compared with the
            // single-precision steps.
            EXPECT_EQ(float(pane->oGdViewer()->Zoom()), expected) << c.start;
        }
    }
}

// The caption is refreshed once for each key press, whether or not the key has a command. The view
// starts away from 0,0 so that an unwanted move would show.
TEST_F(ChartPaneTest, EveryKeyRefreshesTheCaptionAndUnknownKeysDoNothingElse)
{
    setViewArea(200, 100, 100);
    const int before = host.captionUpdates;
    key(Qt::Key_E);
    key(Qt::Key_Q);
    key(Qt::Key_F1);
    EXPECT_EQ(host.captionUpdates, before + 3);
    EXPECT_EQ(pane->oGdViewer()->DisplayedArea().topLeft(), QPoint(200, 100));
    EXPECT_TRUE(host.calls.isEmpty());
}

// The picture's offset is the level less 100, so 70 means -30. The level stays between 10 and 100,
// and the keys and the menu item move it by the same ten.
TEST_F(ChartPaneTest, BrightnessKeysAndMenuStepByTenAndNormalViewRestoresAtOnce)
{
    ChartImaging* im = pane->Imaging1();
    key(Qt::Key_F10);  // at 100 nothing changes but the day colours come back
    EXPECT_EQ(pane->BrightnessLevel, 100);
    EXPECT_EQ(im->BrightnessOffset(pane->ChartImageId), 0);
    EXPECT_EQ(host.stripBackground, QColor(223, 234, 255));
    EXPECT_EQ(host.stripText, QColor(Qt::black));

    pane->mnuViewNight_Click();
    EXPECT_EQ(host.stripBackground, QColor(Qt::black));
    EXPECT_EQ(host.stripText, QColor(0, 255, 0));
    key(Qt::Key_F9);
    key(Qt::Key_F9);
    // Night view has already taken one step down, from 100 to 90, and the two F9 presses lead on
    // to 70.
    EXPECT_EQ(pane->BrightnessLevel, 70);
    EXPECT_EQ(im->BrightnessOffset(pane->ChartImageId), -30);
    // Goes back to 100 in one go and brings the day colours with it; no steps through 80 and 90
    // are needed.
    pane->mnuViewNormal_Click();
    EXPECT_EQ(pane->BrightnessLevel, 100);
    EXPECT_EQ(im->BrightnessOffset(pane->ChartImageId), 0);
    EXPECT_EQ(host.stripBackground, QColor(223, 234, 255));

    // Twelve presses are more than the range holds: nine lead from 100 to 10, and the other three
    // must change nothing.
    for (int i = 0; i < 12; ++i)
        key(Qt::Key_F9);
    EXPECT_EQ(pane->BrightnessLevel, 10);
    EXPECT_EQ(im->BrightnessOffset(pane->ChartImageId), -90);
    pane->mnuIncreaseIntensity_Click();
    EXPECT_EQ(pane->BrightnessLevel, 20);
    EXPECT_EQ(im->BrightnessOffset(pane->ChartImageId), -80);
}

TEST_F(ChartPaneTest, ANewChartPictureGetsTheChosenBrightness)
{
    key(Qt::Key_F9);
    key(Qt::Key_F9);
    showChart(QStringLiteral("TV-10"));
    // The level belongs to the pane and not to a picture, so the newly loaded chart must start at
    // -20 without another key press.
    EXPECT_EQ(pane->Imaging1()->BrightnessOffset(pane->ChartImageId), -20);
    key(Qt::Key_F10);
    key(Qt::Key_F10);
    EXPECT_EQ(pane->Imaging1()->BrightnessOffset(pane->ChartImageId), 0);
    // Compares a pixel with a freshly made test picture. The brightening has to bring the original
    // colours back exactly, not only set the offset to 0.
    EXPECT_EQ(pane->oGdViewer()->picture().pixel(5, 5),
              testChartPicture(1200, 1000).pixel(5, 5));
}

// C opens the main window's calibration window only while the Tools menu shows.
TEST_F(ChartPaneTest, CAsksTheMainWindowForTheCalibrationOnlyInToolsMode)
{
    setViewArea(0, 0, 100);
    key(Qt::Key_C);
    EXPECT_FALSE(host.calls.contains(QStringLiteral("ShowChartCalibration")));
    host.toolsVisible = true;
    key(Qt::Key_C);
    // The press made while the tools were hidden left no call behind, so the one counted here
    // comes from the second press alone.
    EXPECT_EQ(host.calls.count(QStringLiteral("ShowChartCalibration")), 1);
}

// Goes to the larger scale and back, and checks that configuration, picture, scale, history and
// the record on disk all change together.
TEST_F(ChartPaneTest, EqualsGoesToTheLargerScaleChartAndMinusComesBack)
{
    host.toolsVisible = true;
    setViewArea(0, 0, 100);
    pane->LocatePoint(51.0f, 1.4f);
    moveMouseTo(clientPointOf(51.0f, 1.4f));
    key(Qt::Key_Equal);
    EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-10")));
    EXPECT_EQ(pane->oGdViewer()->PictureWidth(), 1200);
    EXPECT_EQ(ChartScale, 50000.0f);
    EXPECT_EQ(ChartHistory.back(), chartPath(QStringLiteral("TV-10")));
    ASSERT_FALSE(messages.isEmpty());
    // With the Tools menu showing, "=" also lists the charts that cover the place, from the
    // smaller scale to the larger. The numbers are padded to one width, and tabs part the columns.
    EXPECT_EQ(messages.last(), QStringLiteral("clipboard: TV-1            \tTest Strait\t150000\r\n"
                                              "TV-10           \tTest Harbour Approaches\t50000\r\n"));
    // The record on disk names the chart shown.
    ConfigRecord onDisk;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), onDisk));
    EXPECT_EQ(onDisk.ChartPath, chartPath(QStringLiteral("TV-10")));

    key(Qt::Key_Minus);
    EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-1")));
    EXPECT_EQ(pane->oGdViewer()->PictureWidth(), 2000);
    EXPECT_EQ(pane->oGdViewer()->Zoom(), 1.0);
    // "-" has taken TV-10 off the history again, so its last entry is once more the chart on show.
    EXPECT_EQ(ChartHistory.back(), chartPath(QStringLiteral("TV-1")));
    // With one chart left in the history, "-" shows it again.
    const size_t left = ChartHistory.size();
    key(Qt::Key_Minus);
    EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-1")));
    EXPECT_EQ(ChartHistory.size(), left);
}

// With no larger-scale chart under the mouse, "=" loads the present one again. It works with Ctrl
// held down too.
TEST_F(ChartPaneTest, EqualsOnTheLargestScaleChartReloadsItCentredOnTheMouse)
{
    setViewArea(0, 0, 100);
    moveMouseTo(QPoint(100, 100));  // over TV-1 only
    const float lat = pane->state.CursorLat, lon = pane->state.CursorLon;
    key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-1")));
    const QRect shown = pane->oGdViewer()->DisplayedArea();
    // Asks only that the place is in view. The mouse is 100 pixels from the corner, so centring it
    // would need a view that starts left of the picture.
    EXPECT_TRUE(shown.contains(QPoint(LonToPixelX(lon), LatToPixelY(lat))));
    EXPECT_TRUE(messages.isEmpty());  // no clipboard list while the Tools menu is hidden
}

TEST_F(ChartPaneTest, ChartNumbersThatAreNotFileNamesAreRefused)
{
    // The chart number becomes part of the file path, so one that contains a path of its own is
    // refused. The shown chart stays, and the message quotes the number.
    ChartPortfolio[1].chartNo = QStringLiteral("../TV-10");
    setViewArea(0, 0, 100);
    pane->LocatePoint(51.0f, 1.4f);
    moveMouseTo(clientPointOf(51.0f, 1.4f));
    key(Qt::Key_Equal);
    EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-1")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("../TV-10")));
}

// Each item is clicked twice, on and then off. After each click the check, the record in memory
// and the record on disk have to agree.
TEST_F(ChartPaneTest, LayerTogglesFlipTheirCheckAndStoreTheState)
{
    struct Case {
        const char* item;
        void (ChartPane::*click)();
        // The record does not mark "on" in one way only: some fields use 1.0 and others -1. Each
        // case therefore brings its own test of the field.
        std::function<bool(const ConfigRecord&)> shown;
    };
    const Case cases[] = {
        {"mnuShowTidalStreams", &ChartPane::mnuShowTidalStreams_Click,
         [](const ConfigRecord& c) { return c.ShowTidalStreams == 1.0f; }},
        {"mnushowTideHeights", &ChartPane::mnushowTideHeights_Click,
         [](const ConfigRecord& c) { return c.ShowTidePorts == -1; }},
        {"mnuShowWaypoints", &ChartPane::mnuShowWaypoints_Click,
         [](const ConfigRecord& c) { return c.ShowWaypoints == 1.0f; }},
        {"mnuWindDisplay", &ChartPane::mnuWindDisplay_Click,
         [](const ConfigRecord& c) { return c.ShowWindGrid == -1; }},
        {"mnuViewVectors", &ChartPane::mnuViewVectors_Click,
         [](const ConfigRecord& c) { return c.ShowCTSVectors == -1; }},
        {"mnuViewChartBoundaries", &ChartPane::mnuViewChartBoundaries_Click,
         [](const ConfigRecord& c) { return c.ShowChartBoundaries == -1; }},
        {"mnuToolBarVisible", &ChartPane::mnuToolBarVisible_Click,
         [](const ConfigRecord& c) { return c.ToolbarsVisible == -1; }},
    };
    for (const Case& c : cases) {
        const QString item = QString::fromLatin1(c.item);
        for (bool expected : {true, false}) {
            (pane.get()->*c.click)();
            EXPECT_EQ(host.checked.value(item), expected) << c.item;
            ConfigRecord onDisk;
            ASSERT_TRUE(readConfigFile(ConfigFilePath(), onDisk));
            EXPECT_EQ(c.shown(onDisk), expected) << c.item;
            EXPECT_EQ(c.shown(Config), expected) << c.item;
        }
    }
    // The toolbar's buttons follow the checks in the main window (LayerSwitches in the overlays tests).
    EXPECT_EQ(pane->CTSVectorsOn, 0);
    EXPECT_FALSE(host.toolbarsVisible);
}

TEST_F(ChartPaneTest, KeysRunTheViewCommands)
{
    // S obeys the stream data flag: at 0 the key does nothing, and at -1 it switches the layer on.
    Config.StreamDataAvailable = 0;
    key(Qt::Key_S);
    EXPECT_FALSE(host.checked.value(QStringLiteral("mnuShowTidalStreams")));
    Config.StreamDataAvailable = -1;
    key(Qt::Key_S);
    EXPECT_TRUE(host.checked.value(QStringLiteral("mnuShowTidalStreams")));
    key(Qt::Key_P);
    EXPECT_TRUE(host.checked.value(QStringLiteral("mnushowTideHeights")));
    key(Qt::Key_W);
    EXPECT_TRUE(host.checked.value(QStringLiteral("mnuShowWaypoints")));
    key(Qt::Key_NumberSign);
    EXPECT_TRUE(host.checked.value(QStringLiteral("mnuWindDisplay")));
    key(Qt::Key_G);
    key(Qt::Key_N);
    // The whole list is compared, so it also shows that the keys before G and N asked nothing of
    // the main window, and that these two did so in order.
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("mnuGPSCentre"), QStringLiteral("mnuDisplayWindOverRoute")}));
}

TEST_F(ChartPaneTest, TheThumbnailToggleIsNotStored)
{
    EXPECT_TRUE(pane->Gdviewer2()->isVisible());
    // The click flips the check the host holds, so that check must first agree with the visible
    // thumbnail.
    host.checked[QStringLiteral("mnuThumbShow")] = true;
    const QByteArray before = readFile(ConfigFilePath());
    pane->mnuThumbShow_Click();
    EXPECT_FALSE(pane->Gdviewer2()->isVisible());
    // The fallback value is true, so an entry that was never written fails the check and does not
    // pass as unchecked.
    EXPECT_FALSE(host.checked.value(QStringLiteral("mnuThumbShow"), true));
    EXPECT_EQ(readFile(ConfigFilePath()), before);
}

// Layers are drawn in the order they were added. One added with true as its last argument is left
// out while the mouse button is down.
TEST_F(ChartPaneTest, OverlayLayersDrawInOrderAndHeavyOnesWaitForTheButton)
{
    QStringList drawn;
    pane->addOverlayLayer([&](QPainter&, const ChartView&) { drawn << QStringLiteral("route"); });
    const int heavy = pane->addOverlayLayer([&](QPainter&, const ChartView&) { drawn << QStringLiteral("streams"); }, true);
    pane->RedrawViewer();
    EXPECT_EQ(drawn.join(QLatin1Char(',')), QStringLiteral("route,streams"));
    drawn.clear();
    pane->ChartMouseDown = -1;
    pane->RedrawViewer();
    EXPECT_EQ(drawn.join(QLatin1Char(',')), QStringLiteral("route"));
    drawn.clear();
    pane->ChartMouseDown = 0;
    // Turns off the painting of all layers, the light ones too, whatever the button does.
    pane->state.OverlayPaintEnabled = 0;
    pane->RedrawViewer();
    EXPECT_TRUE(drawn.isEmpty());
    pane->state.OverlayPaintEnabled = -1;
    // The number returned when the layer was added is the handle for taking it away again; the
    // other layer keeps drawing.
    pane->removeOverlayLayer(heavy);
    pane->RedrawViewer();
    EXPECT_EQ(drawn.join(QLatin1Char(',')), QStringLiteral("route"));
}

} // namespace

namespace {

// The main view gives its area as fractions of the picture, and the thumbnail draws its frame from
// the same fractions, so the two need no common pixel size. 150 x 120 has the same shape as 2000 x
// 1600.
TEST_F(ChartPaneTest, TheThumbnailMarksTheDisplayedAreaInRed)
{
    setViewArea(500, 400, 100);
    float l, t, w, h;
    pane->oGdViewer()->GetDisplayedAreaUnits(l, t, w, h);
    EXPECT_EQ(pane->Gdviewer2()->AreaRectangleUnits(), QRectF(l, t, w, h));
    EXPECT_EQ(pane->Gdviewer2()->picture().size(), QSize(150, 120));
    const QImage thumb = pane->Gdviewer2()->Grab();
    // The frame's top-left corner: 500/2000 and 400/1600 of the thumbnail.
    const QPointF corner = pane->Gdviewer2()->ImageToViewer(QPointF(150 * 0.25, 120 * 0.25));
    EXPECT_EQ(QColor(thumb.pixel(corner.toPoint())), QColor(Qt::red));
    // A pan moves the frame with it.
    key(Qt::Key_Right);
    pane->oGdViewer()->GetDisplayedAreaUnits(l, t, w, h);
    EXPECT_EQ(pane->Gdviewer2()->AreaRectangleUnits(), QRectF(l, t, w, h));
    // The pan adds 4/5 of 800 to the left side: 500 + 640 = 1140 of 2000 pixels.
    EXPECT_FLOAT_EQ(l, 1140.0f / 2000);
}

} // namespace

namespace {

// Previous Chart from the pop-up by either of its ways back: the charts gone through, or, with
// that list emptied, the covering chart of the next smaller scale. A chart whose picture cannot
// be shown is refused and the view stays where it was; the next Previous Chart that can be
// shown is fitted to the width as any other.
TEST_F(ChartPaneTest, ARefusedPreviousChartKeepsTheViewAndTheNextOneIsFitted)
{
    const QString picture = chartFile(chartPath(QStringLiteral("TV-1")), QStringLiteral(".l55"));
    // Keeps the good picture file in memory, since each round damages it and has to put it back
    // for the second half and for the next round.
    const QByteArray sound = test::readFile(picture);
    ASSERT_FALSE(sound.isEmpty());
    for (const bool historyEmptied : {false, true}) {
        SCOPED_TRACE(historyEmptied ? "the covering charts" : "the charts gone through");
        showChart(QStringLiteral("TV-1"));
        setViewArea(0, 0, 100);
        pane->LocatePoint(51.0f, 1.4f);
        moveMouseTo(clientPointOf(51.0f, 1.4f));
        pane->popupItem(QStringLiteral("mnuPUZoomToChart"))->trigger();
        ASSERT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-10")));
        if (historyEmptied)
            ResetChartHistory();
        setViewArea(100, 100, 100);
        // The mouse is placed again because the view has moved under it. With the history emptied,
        // the place beneath it decides which covering chart comes next.
        moveMouseTo(clientPointOf(51.0f, 1.4f));
        const QRect area = pane->oGdViewer()->DisplayedArea();
        const double zoom = pane->oGdViewer()->Zoom();
        // The view must not be in fit-to-width mode yet; otherwise the check after the refusal
        // could not tell whether the mode had been changed.
        ASSERT_NE(pane->oGdViewer()->ZoomMode(), int(ChartViewer::ZoomFitWidth));

        // An empty file still exists but holds no picture, so the load fails at reading it and not
        // at finding it.
        ASSERT_TRUE(test::writeFile(picture, QByteArray()));
        messages.clear();
        pane->popupItem(QStringLiteral("mnuPUPrevChart"))->trigger();
        EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-10")));
        EXPECT_EQ(pane->oGdViewer()->DisplayedArea(), area) << "the view moved";
        // The fit to width may be applied only after a chart has loaded. A mode left over from the
        // refused attempt would alter the view that is still on show.
        EXPECT_NE(pane->oGdViewer()->ZoomMode(), int(ChartViewer::ZoomFitWidth));
        EXPECT_DOUBLE_EQ(pane->oGdViewer()->Zoom(), zoom);

        ASSERT_TRUE(test::writeFile(picture, sound));
        pane->popupItem(QStringLiteral("mnuPUPrevChart"))->trigger();
        EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-1")));
        EXPECT_EQ(pane->oGdViewer()->ZoomMode(), int(ChartViewer::ZoomFitWidth));
        // Fitted to the width, the 2000 pixels of TV-1 share the 800 of the view, which gives 0.4.
        EXPECT_DOUBLE_EQ(pane->oGdViewer()->Zoom(), 800.0 / 2000);
        EXPECT_EQ(pane->state.ZoomFactor, float(800.0 / 2000));
    }
}

TEST_F(ChartPaneTest, PopUpToChartAndPreviousChartStepBetweenCharts)
{
    setViewArea(0, 0, 100);
    pane->LocatePoint(51.0f, 1.4f);
    moveMouseTo(clientPointOf(51.0f, 1.4f));
    const int statusUpdates = host.statusBarUpdates;
    pane->popupItem(QStringLiteral("mnuPUZoomToChart"))->trigger();
    EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-10")));
    // The pop-up must not leave the button marked as held down, or the heavy overlay layers would
    // stay hidden.
    EXPECT_EQ(pane->ChartMouseDown, 0);
    EXPECT_GE(host.statusBarUpdates, statusUpdates + 2);  // the chart step's and the item's own

    pane->popupItem(QStringLiteral("mnuPUPrevChart"))->trigger();
    EXPECT_EQ(Config.ChartPath, chartPath(QStringLiteral("TV-1")));
    EXPECT_EQ(pane->oGdViewer()->ZoomMode(), int(ChartViewer::ZoomFitWidth));
    EXPECT_DOUBLE_EQ(pane->oGdViewer()->Zoom(), 800.0 / 2000);
    EXPECT_EQ(pane->state.ZoomFactor, float(800.0 / 2000));
}

} // namespace

namespace {

// A new pane has no picture to darken, so the level has to be kept and applied when the first
// chart loads. Darker and the night view take ten each: 100, 90, 80, hence an offset of -20.
TEST_F(ChartPaneTest, BrightnessChosenBeforeAnyChartIsAppliedToTheFirstOne)
{
    ChartPane fresh;
    QStringList shown;
    // Collects the messages shown during this test, so that changing brightness or size without a
    // chart is seen to raise none.
    MessageRecorder ownMessages([&](const QString& text, const QString&) { shown << text; });
    fresh.resize(pane->size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    fresh.Darker();
    fresh.mnuViewNight_Click();
    fresh.resize(fresh.width() - 10, fresh.height());  // an area change with nothing shown
    QApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(fresh.DrawChart());
    EXPECT_EQ(fresh.BrightnessLevel, 80);
    EXPECT_EQ(fresh.Imaging1()->BrightnessOffset(fresh.ChartImageId), -20);
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
