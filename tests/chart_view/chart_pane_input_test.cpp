// The chart's mouse, double-click, pop-up menu and editing keys, driven as a person would.
#include "chart_view_fixture.h"

#include "chart/chart_state.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/record_file.h"
#include "tides/reference_ports.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QStyleHints>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// Adds to the chart pane fixture a route held in a plain vector, which the route seam reads and
// appends to, so a test can set up a route or look at what a click added to it.
class ChartInputTest : public ChartPaneTest {
protected:
    void SetUp() override
    {
        ChartPaneTest::SetUp();
        // At 100% from the picture's corner, a viewport point and a picture pixel have the same
        // numbers; the tests below convert mouse points with PixelYToLat and PixelXToLon on that
        // ground.
        setViewArea(0, 0, 100);
        routeSeam.onRoutePoints = [this] { return route; };
        routeSeam.onAddRoutePoint = [this](float lat, float lon) {
            // The flags in the pane's state use -1 for on and 0 for off. The snapped name is taken
            // only while a snap is in force, so a stale name does not reach the route.
            route.push_back({lat, lon, pane->state.SnappedWaypointFound == -1 ? pane->state.SnappedWaypointName : QString()});
            return true;
        };
        // Captions show one decimal, so the tests expect 12.3nm from this.
        routeSeam.onRouteTotalDistance = [] { return 12.34f; };
    }
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        // The move comes first because the pane takes the position from its last mouse move; a
        // click alone would act at the old cursor position.
        moveMouseTo(at, Qt::NoButton, mods);
        QTest::mouseClick(pane->oGdViewer()->viewport(), b, mods, at);
    }
    // Indexed from 0 here, while the pane and its route seam count route points from 1.
    std::vector<ChartPoint> route;
};

TEST_F(ChartInputTest, MouseMoveSetsTheCursorPositionAndTheReadout)
{
    moveMouseTo(QPoint(250, 350));
    EXPECT_EQ(pane->state.CursorLat, PixelYToLat(350));
    EXPECT_EQ(pane->state.CursorLon, PixelXToLon(250));
    EXPECT_EQ(pane->state.CursorReadoutLat, pane->state.CursorLat);
    EXPECT_EQ(pane->state.CursorPixelX, 250.0f);
    // One move gives one readout, and the assertion also guards the index on the next line.
    ASSERT_EQ(host.readouts.size(), 1);
    EXPECT_EQ(host.readouts[0], QPointF(pane->state.CursorLat, pane->state.CursorLon));
    // With Ctrl held, a button held or the dividers on, the readout is left alone.
    moveMouseTo(QPoint(260, 350), Qt::NoButton, Qt::ControlModifier);
    moveMouseTo(QPoint(270, 350), Qt::RightButton);
    EXPECT_EQ(host.readouts.size(), 1);
    // The cursor position goes on following the mouse even when the readout does not.
    EXPECT_EQ(pane->state.CursorLon, PixelXToLon(270));
}

TEST_F(ChartInputTest, ShiftClickActsByClickModeAndTheDividers)
{
    struct Case {
        const char* name;
        int16_t clickMode;
        int16_t dividers;
        Qt::KeyboardModifiers mods;
        int routePoints;
        bool zeroPointSet;
        bool secondPointSet;
        int mouseInputs;
    };
    // With the dividers on, the same mode 3 sets divider points in place of route points: Shift
    // gives the reference point and a plain click the second one.
    const Case cases[] = {
        {"shift in route creation", 3, 0, Qt::ShiftModifier, 1, false, false, 0},
        {"plain click", 3, 0, {}, 0, false, false, 0},
        {"ctrl click", 3, 0, Qt::ControlModifier, 0, false, false, 0},
        {"shift ctrl click", 3, 0, Qt::ShiftModifier | Qt::ControlModifier, 0, false, false, 0},
        {"shift while loading", 1, 0, Qt::ShiftModifier, 0, false, false, 0},
        {"shift with a point marked", 7, 0, Qt::ShiftModifier, 0, false, false, 0},
        {"shift in waypoint entry", 2, 0, Qt::ShiftModifier, 0, false, false, 1},
        {"shift with dividers", 3, -1, Qt::ShiftModifier, 0, true, false, 0},
        {"plain click with dividers", 3, -1, {}, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        route.clear();
        int mouseInputs = 0;
        waypointSeam.onShowMouseInput = [&](float, float) { ++mouseInputs; };
        pane->state.ClickMode = c.clickMode;
        pane->state.DividersOn = c.dividers;
        // Zero stands for a point not set, so a value other than 0 after the click shows which of
        // the two it wrote.
        pane->state.DividersRefLat = pane->state.DividersLat = 0;
        click(QPoint(300, 200), Qt::LeftButton, c.mods);
        EXPECT_EQ(int(route.size()), c.routePoints) << c.name;
        EXPECT_EQ(pane->state.DividersRefLat != 0, c.zeroPointSet) << c.name;
        EXPECT_EQ(pane->state.DividersLat != 0, c.secondPointSet) << c.name;
        EXPECT_EQ(mouseInputs, c.mouseInputs) << c.name;
        // The clicked pixel is recorded for each kind of click, including those that do nothing
        // else.
        EXPECT_EQ(pane->state.ClickImageColumn, 300) << c.name;
        EXPECT_EQ(pane->state.ClickImageRow, LatToPixelY(pane->state.CursorLat)) << c.name;
        EXPECT_EQ(pane->ChartMouseDown, 0) << c.name;  // released again
    }
    // The last row of the table adds no route point, so the vector is known to be empty before the
    // position itself is checked.
    ASSERT_TRUE(route.empty());
    pane->state.ClickMode = 3;
    pane->state.DividersOn = 0;
    click(QPoint(300, 200), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0].lat, PixelYToLat(200));
    EXPECT_EQ(route[0].lon, PixelXToLon(300));
}

TEST_F(ChartInputTest, SnappingPicksTheFirstNearestWaypointWithinTheRadius)
{
    pane->state.SnapToWaypointOn = -1;
    const float lat = PixelYToLat(300), lon = PixelXToLon(400);
    // Far is 6 nm off; the other two are 0.005 degree, or 0.3 nm, to the north and south. Of that
    // pair the one listed first has to win.
    waypointSeam.positions = {{lat + 0.1f, lon, QStringLiteral("Far")},
                 {lat + 0.005f, lon, QStringLiteral("First")},
                 {lat - 0.005f, lon, QStringLiteral("Second")}};
    // Snapping is worked out on the mouse move, not on the click, so the pointer shape already
    // tells the user what a click would take.
    moveMouseTo(QPoint(400, 300));
    EXPECT_EQ(pane->state.SnappedWaypointFound, -1);
    EXPECT_EQ(pane->state.SnappedWaypointName, QStringLiteral("First"));
    EXPECT_EQ(pane->oGdViewer()->MousePointer(), int(ChartViewer::PointerSizeAll));
    click(QPoint(400, 300), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0].name, QStringLiteral("First"));
    Config.SearchRadius = 0.1f;  // 0.3 nm away now is outside
    // A changed radius takes effect at the next move, even to the same point.
    moveMouseTo(QPoint(400, 300));
    EXPECT_EQ(pane->state.SnappedWaypointFound, 0);
    EXPECT_EQ(pane->oGdViewer()->MousePointer(), int(ChartViewer::PointerCross));
}

TEST_F(ChartInputTest, RightPressOpensThePopUpWithItsItemsEnabledByState)
{
    // The first three columns are the state before the press, the last four the expected enabling.
    // Deleting needs one route point and inserting needs more than one; the tidal stream and AIS
    // items follow their own switches.
    struct Case { int points; float streams; bool ais; bool insert, del, stream, aisItem; };
    const Case cases[] = {
        {0, 0.0f, false, false, false, false, false},
        {1, 1.0f, false, false, true, true, false},
        {1, 2.0f, false, false, true, true, false},  // any value but 0 shows the streams
        {3, 1.0f, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Only the number of points matters here, so they may all share one position.
        route.assign(size_t(c.points), ChartPoint{51, 1, {}});
        Config.ShowTidalStreams = c.streams;
        host.ais = c.ais;
        ChartPoint last;
        routeSeam.onSetLastPoint = [&](float lat, float lon) { last = {lat, lon, {}}; };
        moveMouseTo(QPoint(200, 200));
        // Far enough apart in time not to make a double-click.
        QTest::mousePress(pane->oGdViewer()->viewport(), Qt::RightButton, {}, QPoint(200, 200),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
        ASSERT_TRUE(pane->mnuPopUP()->isVisible());
        EXPECT_EQ(pane->popupItem(QStringLiteral("mnuPUInsert"))->isEnabled(), c.insert);
        EXPECT_EQ(pane->popupItem(QStringLiteral("mnuPUDeleteRoutePoint"))->isEnabled(), c.del);
        EXPECT_EQ(pane->popupItem(QStringLiteral("mnuPUTidalStream"))->isEnabled(), c.stream);
        EXPECT_EQ(pane->popupItem(QStringLiteral("mnuPUAISDetails"))->isEnabled(), c.aisItem);
        // The press hands the cursor position to the routes as the last point, which the menu's
        // commands then work from.
        EXPECT_EQ(last.lat, pane->state.CursorLat);
        // No release has been sent, so the flag must be cleared by the press that opened the menu;
        // otherwise the next move would count as a drag.
        EXPECT_EQ(pane->ChartMouseDown, 0);
        // Closed before the next round, so that its visibility check cannot be met by the menu
        // left from this one.
        pane->mnuPopUP()->hide();
    }
    // In drag mode (dividers off) the right button drags instead.
    pane->state.RouteDragMode = -1;
    QTest::mousePress(pane->oGdViewer()->viewport(), Qt::RightButton, {}, QPoint(200, 200),
                      QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
    EXPECT_FALSE(pane->mnuPopUP()->isVisible());
    EXPECT_EQ(pane->ChartMouseDown, -1);
    // Ends the drag that the press began, as no menu took over the button.
    QTest::mouseRelease(pane->oGdViewer()->viewport(), Qt::RightButton, {}, QPoint(200, 200));
}

// The pop-up menu from the keyboard, the chart focused: the Menu key and Shift+F10 open it as a
// right click opens it at the same place (where the pointer is while it is over the chart, the
// view's centre once it has left): the same items, enabled alike, at the same spot, the same
// place taken for its commands. Esc closes it and leaves the chart as it was.
TEST_F(ChartInputTest, ThePopUpMenuOpensFromTheKeyboardAsFromTheRightButton)
{
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // When false, the expected place is the view's centre and not the spot where the pointer
        // was last seen.
        bool pointerOver; // else it has left the chart, last seen elsewhere on it
        int points;
        bool ais;
    };
    const Row rows[] = {
        {"the Menu key, the pointer over the chart", Qt::Key_Menu, {}, true, 3, false},
        {"Shift+F10, the pointer over the chart", Qt::Key_F10, Qt::ShiftModifier, true, 1, true},
        {"the Menu key, the pointer gone from the chart", Qt::Key_Menu, {}, false, 1, true},
        {"Shift+F10, the pointer gone from the chart", Qt::Key_F10, Qt::ShiftModifier, false, 3, false},
    };
    QWidget* viewport = pane->oGdViewer()->viewport();
    // What a person sees of a menu: each item's caption, enabled or greyed, its tick; submenus too.
    std::function<QStringList(const QMenu*)> itemsOf = [&](const QMenu* menu) {
        QStringList seen;
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            // State is folded into the caption text, so comparing two lists covers the order, the
            // wording, the enabling and the ticks at once.
            seen << a->text() + (a->isEnabled() ? "" : " (greyed)") + (a->isChecked() ? " (ticked)" : "");
            if (a->menu())
                for (const QString& sub : itemsOf(a->menu()))
                    seen << "  " + sub;
        }
        return seen;
    };
    // Null when no pop-up is open or when the open one is not a menu, so it serves both to find
    // the menu and to prove it closed.
    auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    int resets = 0;
    // On the chart itself Esc resets the route, so this count shows whether the key went through
    // the menu to the chart.
    routeSeam.onReset = [&] { ++resets; };
    Config.ShowTidalStreams = 1.0f;
    pane->activateWindow();
    // Keyboard focus is given only in an active window; without this wait the focus assertion
    // below could fail by chance.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        route.assign(size_t(row.points), ChartPoint{51, 1, {}});
        host.ais = row.ais;
        ChartPoint last;
        routeSeam.onSetLastPoint = [&](float lat, float lon) { last = {lat, lon, {}}; };
        const QPoint at = row.pointerOver ? QPoint(250, 180) : viewport->rect().center();

        // The right click there, the pointer moved there as a person moves it.
        QCursor::setPos(viewport->mapToGlobal(at));
        moveMouseTo(at);
        QTest::mousePress(viewport, Qt::RightButton, {}, at, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
        QMenu* byClick = openMenu();
        ASSERT_TRUE(byClick);
        const QStringList clickItems = itemsOf(byClick);
        // Read while the menu is still open, together with the place it took, as the reference for
        // the keyboard's turn.
        const QPoint clickSpot = byClick->pos();
        const ChartPoint clickPlace = last;
        byClick->hide();
        ASSERT_FALSE(openMenu());

        // Then the pointer stays, or leaves the chart from another spot on it.
        if (!row.pointerOver) {
            // The last spot seen on the chart is well away from the centre, so a pane that used
            // its remembered cursor position would be found out.
            QCursor::setPos(viewport->mapToGlobal(QPoint(600, 450)));
            moveMouseTo(QPoint(600, 450));
            // 40 pixels past the bottom right corner of the pane, in both directions.
            QCursor::setPos(pane->mapToGlobal(QPoint(pane->width() + 40, pane->height() + 40)));
            ASSERT_NE(QApplication::widgetAt(QCursor::pos()), viewport);
        } else {
            ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), viewport);
        }
        // A chosen brightness and click mode, read again after Esc to show that closing the menu
        // leaves them alone.
        pane->setBrightnessLevel(70);
        pane->state.ClickMode = ClickModeRoute;
        pane->setFocus();
        // Focus given to the pane has to land on the viewer, since the key below goes to whichever
        // widget holds it.
        ASSERT_EQ(QApplication::focusWidget(), pane->oGdViewer());
        const QRect area = pane->oGdViewer()->DisplayedArea();
        const double zoom = pane->oGdViewer()->Zoom();
        // Cleared so that the place compared below can only come from the keyboard's opening, not
        // from the right click before it.
        last = {};
        QTest::keyClick(QApplication::focusWidget(), row.key, row.mods);
        QMenu* byKey = openMenu();
        ASSERT_TRUE(byKey) << "no pop-up menu opened";
        EXPECT_EQ(byKey, pane->mnuPopUP());
        // Joined into one string, a mismatch prints both whole menus, which is easier to read than
        // the first differing item.
        EXPECT_EQ(itemsOf(byKey).join("\n").toStdString(), clickItems.join("\n").toStdString());
        EXPECT_EQ(byKey->pos(), clickSpot) << "not opened where the right click opens it";
        EXPECT_EQ(last.lat, clickPlace.lat) << "its commands would work at another place";
        EXPECT_EQ(last.lon, clickPlace.lon) << "its commands would work at another place";

        // Esc closes it, and nothing else happens.
        QTest::keyClick(byKey, Qt::Key_Escape);
        EXPECT_FALSE(openMenu()) << "Esc left the menu open";
        EXPECT_EQ(pane->oGdViewer()->DisplayedArea(), area);
        EXPECT_EQ(pane->oGdViewer()->Zoom(), zoom);
        EXPECT_EQ(int(route.size()), row.points);
        EXPECT_EQ(pane->state.ClickMode, ClickModeRoute);
        EXPECT_EQ(pane->BrightnessLevel, 70);
        EXPECT_EQ(resets, 0) << "Esc reached the chart and reset it";
    }
}

TEST_F(ChartInputTest, ARightDragFromNearARoutePointMovesIt)
{
    // The points sit at pixels (100, 100) and (300, 300), so the move to (302, 301) is 2 columns
    // and 1 row from the second.
    route = {{PixelYToLat(100), PixelXToLon(100), {}}, {PixelYToLat(300), PixelXToLon(300), {}}};
    std::vector<std::tuple<int, float, float>> moves;
    int windRefreshes = 0, relinks = 0;
    routeSeam.onDragRoutePoint = [&](int i, float lat, float lon) {
        moves.emplace_back(i, lat, lon);
        // The seam counts from 1, hence the - 1. Writing the new position back keeps the route in
        // step with the drag, as the next mouse move reads it again.
        route[size_t(i - 1)] = {lat, lon, {}};
    };
    routeSeam.onRefreshRouteWindsAfterDrag = [&] { ++windRefreshes; };
    routeSeam.onRelinkRouteLegs = [&] { ++relinks; };
    pane->state.RouteDragMode = -1;
    moveMouseTo(QPoint(302, 301));
    EXPECT_EQ(pane->state.DragPointInReach, -1);
    EXPECT_EQ(pane->state.DragPointIndex, 2);
    moveMouseTo(QPoint(305, 303), Qt::RightButton);  // picks the point up
    moveMouseTo(QPoint(360, 330), Qt::RightButton);  // and it follows beyond reach
    // Each of the two button-held moves reports a position, the one that picks the point up
    // included.
    ASSERT_EQ(moves.size(), 2u);
    // Still point 2 at (360, 330), 60 columns from where it began: once picked up, the point is
    // held by its index and not searched for again.
    EXPECT_EQ(std::get<0>(moves[1]), 2);
    EXPECT_EQ(std::get<2>(moves[1]), PixelXToLon(360));
    EXPECT_EQ(host.captionText, QStringLiteral(":  Route = 12.3nm"));
    QTest::mouseRelease(pane->oGdViewer()->viewport(), Qt::RightButton, {}, QPoint(360, 330));
    // The winds and the leg links are brought up to date once, on release, and not for each step
    // of the drag.
    EXPECT_EQ(windRefreshes, 1);
    EXPECT_EQ(relinks, 1);
    EXPECT_EQ(pane->state.DragPointInReach, 0);
    EXPECT_EQ(pane->DraggingRoutePoint, 0);
    // Far from every point nothing is in reach.
    moveMouseTo(QPoint(700, 550));
    EXPECT_EQ(pane->state.DragPointInReach, 0);
}

TEST_F(ChartInputTest, DividersLabelShowsRangeAndBearingOnceAZeroPointIsSet)
{
    pane->state.DividersOn = -1;
    moveMouseTo(QPoint(300, 300));
    // Until a reference point is set there is nothing to measure from, so the label tells the user
    // how to set one.
    EXPECT_EQ(pane->lbldividers()->text(), QStringLiteral("Shift + Click - Ref. point"));
    click(QPoint(300, 300), Qt::LeftButton, Qt::ShiftModifier);
    // One minute of latitude due north is one nautical mile.
    const float lat = pane->state.DividersRefLat + 1.0f / 60.0f;
    moveMouseTo(clientPointOf(lat, pane->state.DividersRefLon));
    // The mouse lands on a whole pixel, so the range is not exactly 1; within 0.05 it still reads
    // 1.0 in the label.
    EXPECT_NEAR(pane->state.DividersRange, 1.0f, 0.05f);
    EXPECT_TRUE(pane->lbldividers()->text().startsWith(QStringLiteral("Range 1.0nm @")));
    EXPECT_TRUE(pane->lbldividers()->text().endsWith(QStringLiteral("°T")));
    EXPECT_TRUE(host.readouts.size() >= 2);
}

TEST_F(ChartInputTest, ZoomRectangleFromThePopUpZoomsToTheRectangleOnce)
{
    pane->popupItem(QStringLiteral("mnuPUZoomRect"))->trigger();
    EXPECT_EQ(pane->state.ZoomRectangleMode, -1);
    EXPECT_TRUE(host.buttons.value(QStringLiteral("view:ZOOMRECT")));
    // With the GPS running, the instrument timer is stopped by the press and started again by the
    // release, so it does not run while the rectangle is being drawn.
    host.gps = true;
    QWidget* vp = pane->oGdViewer()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(host.instrumentTimer);
    moveMouseTo(QPoint(300, 250), Qt::LeftButton);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(300, 250));
    // The mode serves for one rectangle: the state flag, the toolbar button, the menu tick and the
    // viewer's mouse mode must all go back together.
    EXPECT_EQ(pane->state.ZoomRectangleMode, 0);
    EXPECT_FALSE(host.buttons.value(QStringLiteral("view:ZOOMRECT")));
    EXPECT_FALSE(pane->popupItem(QStringLiteral("mnuPUZoomRect"))->isChecked());
    EXPECT_EQ(pane->oGdViewer()->MouseMode(), int(ChartViewer::MouseNormal));
    // The rectangle is 200 by 150 pixels in a view of 800 by 600: 800 / 200 = 600 / 150 = 4.
    EXPECT_DOUBLE_EQ(pane->oGdViewer()->Zoom(), 4.0);
    EXPECT_EQ(pane->oGdViewer()->DisplayedArea().topLeft(), QPoint(100, 100));
    EXPECT_TRUE(host.instrumentTimer);
    // Chosen twice, the mode is switched off again.
    pane->mnuPUZoomRect_Click();
    pane->mnuPUZoomRect_Click();
    EXPECT_EQ(pane->state.ZoomRectangleMode, 0);
    EXPECT_FALSE(host.buttons.value(QStringLiteral("view:ZOOMRECT")));
}

TEST_F(ChartInputTest, PopUpZoomItems)
{
    struct Case { const char* item; double zoom; };
    // The numbered items stand for tenths, so 7 is 0.7. The view is 800 by 600 and the picture
    // 2000 by 1600, which gives 0.4 for the width and 0.375 for the height.
    const Case cases[] = {{"mnuZoom2", 0.2}, {"mnuZoom10", 1.0}, {"mnuZoom7", 0.7},
                          {"mnuPUZoomtoWidth", 800.0 / 2000}, {"mnuPUZoomToHeight", 600.0 / 1600}};
    for (const Case& c : cases) {
        pane->popupItem(QString::fromLatin1(c.item))->trigger();
        EXPECT_DOUBLE_EQ(pane->oGdViewer()->Zoom(), c.zoom) << c.item;
        // The state keeps the zoom in single precision, so the viewer's double is narrowed before
        // the two are compared.
        EXPECT_EQ(pane->state.ZoomFactor, float(pane->oGdViewer()->Zoom())) << c.item;
    }
}

// Writes a ports file of the test area with ports at the given positions (record n = port n).
void writePorts(const QString& app, const std::vector<QPointF>& latLon)
{
    // Each QPointF carries the latitude in x and the longitude in y.
    std::vector<QByteArray> records;
    for (const QPointF& p : latLon) {
        // Records have a fixed length of 197 bytes, and the same length must be given to the file
        // below, or the records would not line up.
        RecordWriter w(197);
        w.text(0, 20, QStringLiteral("Port"));
        w.f32(40, float(p.x()));
        w.f32(44, float(p.y()));
        records.push_back(w.bytes());
    }
    // The ports file goes in the TS folder under the program folder; the tests then name it in
    // Config.PortsFileName without a path.
    RecordFile f(joinPath(joinPath(app, QStringLiteral("TS")), QStringLiteral("Test Ports.hc")), 197);
    ASSERT_TRUE(f.writeAll(records));
}

TEST_F(ChartInputTest, DoubleClickOpensTideWindowThenDiamondThenTarget)
{
    moveMouseTo(QPoint(400, 300));
    const float lat = pane->state.CursorLat, lon = pane->state.CursorLon;
    // Ports 1, 2 and 4 lie within the 1 nm radius: 0.6 nm north, at most 0.3 nm east and 0.3 nm
    // south. Port 3 is 30 nm away. Port 4 is expected, so the last port in reach is picked and not
    // the nearest.
    writePorts(folders->app(), {{lat + 0.01, lon}, {lat, lon + 0.005}, {lat + 0.5, lon}, {lat - 0.005, lon}});
    Config.PortsFileName = QStringLiteral("Test Ports.hc");
    Config.ShowTidePorts = -1;
    Config.ShowTidalStreams = 1.0f;
    Config.SearchRadius = 1.0f;
    host.ais = true;
    QStringList opened;
    // The window gets the picked port and the pane still holds it while the window is open.
    tideWindow.onShow = [&](int16_t port) {
        opened << QStringLiteral("tides %1").arg(port);
        EXPECT_EQ(pane->state.PickedPortIndex, port);
    };
    streams.diamondPositions = {{lat + 1, lon, {}}, {lat, lon + 0.001f, {}}};
    streams.onShowDiamondInfo = [&] { opened << QStringLiteral("diamond"); };
    // Both targets are far beyond the search radius, at 120 and 60 nm. The second still opens,
    // since a target is chosen as the nearest at whatever distance.
    aisSeam.onTargets = [&] { return std::vector<ChartPoint>{{lat + 2, lon, {}}, {lat + 1, lon, {}}}; };
    aisSeam.onShowDetails = [&](int i) { opened << QStringLiteral("target %1").arg(i); };
    QTest::mouseDClick(pane->oGdViewer()->viewport(), Qt::LeftButton, {}, QPoint(400, 300));
    // One double-click runs through all three layers in this order; a hit in one does not stop the
    // next.
    EXPECT_EQ(opened.join(QLatin1Char(',')), QStringLiteral("tides 4,diamond,target 2"));
    // The picked port is forgotten once the tide window has returned.
    EXPECT_EQ(pane->state.PickedPortIndex, -1);

    // Hidden layers and an empty target table open nothing.
    opened.clear();
    Config.ShowTidePorts = 0;
    Config.ShowTidalStreams = 0;
    aisSeam.onTargets = [] { return std::vector<ChartPoint>{}; };
    pane->oGdViewer_DblClick();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ChartInputTest, TidalHeightPredictionPicksWithinTwoMilesWhateverTheSearchRadius)
{
    moveMouseTo(QPoint(400, 300));
    const float lat = pane->state.CursorLat, lon = pane->state.CursorLon;
    // 1.5 and 2.5 nm north, on either side of the menu command's fixed 2 nm limit, and both
    // outside the search radius of 0.5 nm set below.
    writePorts(folders->app(), {{lat + 1.5 / 60, lon}, {lat + 2.5 / 60, lon}});
    Config.PortsFileName = QStringLiteral("Test Ports.hc");
    Config.ShowTidePorts = -1;
    Config.SearchRadius = 0.5f;
    // Ports are numbered from 1, so 0 means that no window was opened.
    int picked = 0;
    tideWindow.onShow = [&](int16_t port) { picked = port; };
    pane->mnuPUTidalHeights_Click();
    EXPECT_EQ(picked, 1);
    picked = 0;
    pane->oGdViewer_DblClick();  // the double-click keeps to the search radius
    EXPECT_EQ(picked, 0);
    // A name that leads out of the TS folder must open no port, and must not leave a new file in
    // the folder above either.
    Config.PortsFileName = QStringLiteral("../escape.hc");
    pane->mnuPUTidalHeights_Click();
    EXPECT_EQ(picked, 0);
    EXPECT_FALSE(QFile::exists(joinPath(folders->app(), QStringLiteral("escape.hc"))));
    Config.PortsFileName = QStringLiteral("Missing.hc");
    pane->mnuPUTidalHeights_Click();
    // Looking for ports in a file that does not exist must not create an empty one.
    EXPECT_FALSE(QFile::exists(joinPath(joinPath(folders->app(), QStringLiteral("TS")), QStringLiteral("Missing.hc"))));
}

TEST_F(ChartInputTest, MPicksTheLastPointWithinTheRadius)
{
    moveMouseTo(QPoint(400, 300));
    const float lat = pane->state.CursorLat, lon = pane->state.CursorLon;
    Config.SearchRadius = 1.0f;
    // The first and third are 0.3 nm away, the second 30 nm. The third wins because a later point
    // within the radius replaces an earlier one.
    waypointSeam.positions = {{lat + 0.005f, lon, {}}, {lat + 0.5f, lon, {}}, {lat - 0.005f, lon, {}}};
    key(Qt::Key_M);
    EXPECT_EQ(pane->state.MarkedPointState, -1);
    // Kind 1 is a waypoint and kind 2, further down, a route point.
    EXPECT_EQ(pane->state.MarkedPointKind, 1);
    // Waypoints are indexed from 0, so this is the third. The route point index checked at the end
    // counts from 1 and there 2 means the second.
    EXPECT_EQ(pane->state.MarkedWaypointIndex, 2);
    // With a route, a waypoint alone is picked but not drawn; a route point is marked.
    route = {{lat + 0.5f, lon, {}}};
    key(Qt::Key_M);
    EXPECT_EQ(pane->state.MarkedPointKind, 1);
    EXPECT_EQ(pane->state.MarkedPointState, 0);
    EXPECT_EQ(pane->state.ClickMode, 3);
    // Now a route point is within reach as well, and it takes precedence over the waypoints that
    // are still there.
    route.push_back({lat, lon + 0.001f, {}});
    key(Qt::Key_M);
    EXPECT_EQ(pane->state.MarkedPointKind, 2);
    EXPECT_EQ(pane->state.MarkedPointState, -1);
    EXPECT_EQ(pane->state.DragPointIndex, 2);
    // Marking a route point moves the click mode from 3 to 7, a mode in which Shift and click adds
    // no route point.
    EXPECT_EQ(pane->state.ClickMode, 7);
}

TEST_F(ChartInputTest, InsertNeedsTwoRoutePointsAndThenInsertsAtTheMouse)
{
    moveMouseTo(QPoint(400, 300));
    route = {{51, 1, {}}};
    std::vector<QPointF> inserted;
    routeSeam.onInsertMarkInRoute = [&](float lat, float lon) { inserted.emplace_back(lat, lon); };
    const int captions = host.captionUpdates;
    key(Qt::Key_Insert);
    // The question comes before the count of points is checked, so with a single point the user
    // answers Yes and is then told that nothing was done.
    EXPECT_EQ(questions, QStringList({QStringLiteral("Insert Point: Insert a route point?")}));
    EXPECT_EQ(messages, QStringList({QStringLiteral("Corvane: You need to have entered at least 2 points - nothing done")}));
    EXPECT_TRUE(inserted.empty());
    EXPECT_EQ(host.captionUpdates, captions);  // the refusal leaves the caption alone

    route.push_back({51.1f, 1.1f, {}});
    // The mark and mode 7 are set beforehand so that their clearing by the insert can be seen.
    pane->state.MarkedPointState = -1;
    pane->state.ClickMode = 7;
    key(Qt::Key_Insert);
    ASSERT_EQ(inserted.size(), 1u);
    // The new point goes to the mouse position, not to the marked point.
    EXPECT_EQ(inserted[0], QPointF(pane->state.CursorLat, pane->state.CursorLon));
    EXPECT_EQ(pane->state.MarkedPointState, 0);
    EXPECT_EQ(pane->state.ClickMode, 3);
    EXPECT_EQ(host.captionText, QStringLiteral(":  Route = 12.3nm"));

    // Answered No: nothing inserted, the mark and the mode are cleared all the same.
    answer = false;
    pane->state.MarkedPointState = -1;
    pane->state.ClickMode = 7;
    key(Qt::Key_Insert);
    // Still the one insert from the Yes above.
    EXPECT_EQ(inserted.size(), 1u);
    EXPECT_EQ(pane->state.MarkedPointState, 0);
    EXPECT_EQ(pane->state.ClickMode, 3);
}

TEST_F(ChartInputTest, DeleteAsksForTheRoutePointThenForAPickedWaypoint)
{
    moveMouseTo(QPoint(400, 300));
    int routeDeletes = 0, waypointDeletes = 0, reloads = 0;
    routeSeam.onDeleteNearestRoutePoint = [&](float, float) { ++routeDeletes; };
    waypointSeam.onDeleteNearest = [&](float, float) { ++waypointDeletes; };
    waypointSeam.onLoad = [&] { ++reloads; };
    // The answer to the first question and the kind of point picked with M, then the expected
    // deletions and the number of questions asked.
    struct Case { bool yes; int16_t kind; int routeDeletes, waypointDeletes, questions; };
    const Case cases[] = {
        {true, 1, 1, 0, 1},   // the route point goes; the picked waypoint is forgotten
        {false, 1, 0, 1, 2},  // No to the route point: asked about the waypoint
        {false, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        routeDeletes = waypointDeletes = 0;
        questions.clear();
        // Used only until a question rule is set. The rule stays for the later rows, so a Yes row
        // has to come before the first No row.
        answer = c.yes;
        pane->state.MarkedPointKind = c.kind;
        if (!c.yes)
            questionRule = [this](const QString& text, const QString& title) {
                // The rule records the question itself and answers by title: No to the route
                // point, Yes to the waypoint.
                questions << title + QStringLiteral(": ") + text;
                return title == QStringLiteral("Delete Waypoint");
            };
        key(Qt::Key_Delete);
        EXPECT_EQ(routeDeletes, c.routeDeletes);
        EXPECT_EQ(waypointDeletes, c.waypointDeletes);
        EXPECT_EQ(questions.size(), c.questions);
        // The pick is dropped whatever was answered, so a second Delete cannot act on an old
        // waypoint.
        EXPECT_EQ(pane->state.MarkedPointKind, 0);
    }
    // The waypoints are loaded again only after one of them was deleted, which happens in the
    // second row alone.
    EXPECT_EQ(reloads, 1);
}

// The passage calculation's results as the chart's keys see them, each answer the test's.
struct FakePassage final : ChartPassage {
    // A test fills in only the functions it needs. Calling an empty std::function throws, so each
    // override checks first; an unset question then answers false and an unset command does
    // nothing.
    std::function<bool()> running, trackShown;
    std::function<void()> clearResults, resetState, resetTime;
    bool RouteCalcRunning() const override { return running && running(); }
    void ClearComputedResults() override { if (clearResults) clearResults(); }
    void ResetPassageState() override { if (resetState) resetState(); }
    void ResetWorkingTime() override { if (resetTime) resetTime(); }
    bool ComputedTrackShown() const override { return trackShown && trackShown(); }
};

TEST_F(ChartInputTest, EscapeClearsResultsFirstThenResetsEverything)
{
    bool running = true;
    int cleared = 0, resets = 0, timeResets = 0;
    FakePassage passage;
    pane->setPassage(&passage);
    passage.running = [&] { return running; };
    // Clearing the results also ends the running state, so the next Esc takes the other path, the
    // full reset.
    passage.clearResults = [&] { ++cleared; running = false; };
    passage.resetState = [&] { ++resets; };
    passage.resetTime = [&] { ++timeResets; };
    // The route, its winds, the last good wind and the coverage warning go back in the routes.
    int routeResets = 0;
    routeSeam.onReset = [&] { ++routeResets; };
    // These are set away from their resting values, so that each change made by the two key
    // presses can be told apart.
    pane->state.DividersOn = -1;
    pane->state.DividersRefLat = 51;
    pane->state.RouteDragMode = -1;
    pane->state.ClickMode = 7;
    key(Qt::Key_Escape);
    EXPECT_EQ(cleared, 1);
    // While there are results, the first Esc goes no further than clearing them and switching the
    // dividers off; the reference point is kept until the second.
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(pane->state.DividersOn, 0);
    EXPECT_EQ(pane->state.DividersRefLat, 51.0f);
    key(Qt::Key_Escape);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(timeResets, 1);
    EXPECT_EQ(routeResets, 1);
    EXPECT_EQ(pane->state.ClickMode, 3);
    EXPECT_EQ(pane->state.RouteDragMode, 0);
    EXPECT_EQ(pane->state.DividersRefLat, 0.0f);
    EXPECT_FALSE(pane->lbldividers()->isVisible());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("HideRouteList")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("DisableRouteMenus")));
    EXPECT_TRUE(host.enabled.value(QStringLiteral("mnuCalcCOG")));
    // The default of "x" tells a panel that was emptied from one that was never written.
    EXPECT_EQ(host.panels.value(3, QStringLiteral("x")), QString());
}

// Without the passage calculation the full reset takes the working time from the computer clock
// itself, gives UserTimeSet back its saved copy and makes the reference ports' tides for today.
TEST_F(ChartInputTest, FullResetTakesTheWorkingTimeBackToNow)
{
    // The program's clock is put on a past day that the user has set, so the values expected below
    // must have been written by the reset.
    ProgramYear = 1999;
    ProgramDayOfYear = 40;
    UserTimeSet = -1;
    // The saved copy says that the time was not set by the user; the reset has to hand this 0 back
    // in place of the -1 above.
    SavedProgramTime.UserTimeSet = 0;
    SavedProgramTime.Saved = -1;
    // Day 0 does not exist in a year, so today's number shows that the tides were made again.
    RefTidesDayOfYear = 0;
    key(Qt::Key_Escape);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(ProgramYear, today.year());
    EXPECT_EQ(ProgramDayOfYear, today.dayOfYear());
    EXPECT_EQ(UserTimeSet, 0);
    // The saved copy is used up by the restore and no longer counts as saved.
    EXPECT_EQ(SavedProgramTime.Saved, 0);
    EXPECT_EQ(RefTidesDayOfYear, today.dayOfYear());
}

TEST_F(ChartInputTest, TargetKeysActOnTheNearestTargetOnlyWhileAisRuns)
{
    moveMouseTo(QPoint(400, 300));
    const float lat = pane->state.CursorLat, lon = pane->state.CursorLon;
    // The first is 60 nm away and the other two are level at 6 nm; of equal distances the earlier
    // one is kept, so the keys act on target 2.
    std::vector<ChartPoint> targets = {{lat + 1, lon, {}}, {lat + 0.1f, lon, {}}, {lat + 0.1f, lon, {}}};
    aisSeam.onTargets = [&] { return targets; };
    QStringList done;
    aisSeam.onShowDetails = [&](int i) { done << QStringLiteral("details %1").arg(i); };
    aisSeam.onFlip = [&](int i, int f) { done << QStringLiteral("flip %1 %2").arg(i).arg(f); };
    // Neither live AIS nor a replay is running, so the key is ignored although there are targets.
    key(Qt::Key_F2);
    EXPECT_TRUE(done.isEmpty());
    // A replay alone is enough to make the target keys work.
    host.replay = true;
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6})
        key(k);
    // F2 shows the details, while F3 to F6 pass 0 to 3 to the flip, in that order.
    EXPECT_EQ(done.join(QLatin1Char(',')), QStringLiteral("details 2,flip 2 0,flip 2 1,flip 2 2,flip 2 3"));
    // With no targets there is no nearest one, and the keys must not pass on an index.
    targets.clear();
    done.clear();
    key(Qt::Key_F2);
    key(Qt::Key_F3);
    EXPECT_TRUE(done.isEmpty());
}

TEST_F(ChartInputTest, SecondDiamondFileIsSteppedAndCopiedWithinItsBounds)
{
    streams.secondPositions = {{51.0f, 1.0f, 1}, {51.2f, 1.5f, 2}};
    // A reference and not a copy, so that it shows what later keys append.
    const std::vector<int>& appended = streams.appended;
    bool chooseCancelled = false;
    streams.onChooseSecondFile = [&] {
        // A cancelled choice returns without touching the pane's file name or index.
        if (chooseCancelled)
            return;
        pane->state.SecondDiamondFileName = QStringLiteral("Other.l25");
        // Index 0 means that no diamond has been shown yet; the first F11 steps to 1.
        pane->state.SecondDiamondIndex = 0;
    };
    key(Qt::Key_F8);  // the Tools menu is hidden: nothing
    EXPECT_TRUE(pane->state.SecondDiamondFileName.isEmpty());
    host.toolsVisible = true;
    key(Qt::Key_F12);  // nothing shown yet: nothing copied
    EXPECT_TRUE(appended.empty());
    key(Qt::Key_F8);
    key(Qt::Key_F11);
    key(Qt::Key_F11);
    EXPECT_EQ(pane->state.SecondDiamondIndex, 2);
    EXPECT_EQ(pane->state.MarkedPointState, -1);
    EXPECT_EQ(pane->state.MarkedPointLat, 51.2f);
    // The fraction of 51.2 is shown in minutes: 0.2 * 60 = 12.000.
    EXPECT_TRUE(host.panels.value(1).startsWith(QStringLiteral("No in File 2 : 51.12.000N, ")));
    key(Qt::Key_F11);
    // A third step with two diamonds in the file gives the message and leaves the index at 2, as
    // the copies below confirm.
    EXPECT_EQ(messages, QStringList({QStringLiteral("Corvane: End of File")}));
    key(Qt::Key_F12);
    key(Qt::Key_F12);
    // F12 copies the diamond now shown and does not step on, so pressing it twice adds the same
    // one twice.
    EXPECT_EQ(appended, std::vector<int>({2, 2}));
    EXPECT_TRUE(host.clockTimer);
    // A cancelled choice keeps the file and the diamond reached.
    chooseCancelled = true;
    key(Qt::Key_F8);
    EXPECT_EQ(pane->state.SecondDiamondIndex, 2);
    key(Qt::Key_F12);
    EXPECT_EQ(appended, std::vector<int>({2, 2, 2}));
    chooseCancelled = false;
    // A shorter file loaded next starts again from its first diamond.
    streams.secondPositions.resize(1);
    key(Qt::Key_F8);
    // Had the index stayed at 2, it would point past the end of a file that now holds one diamond.
    EXPECT_EQ(pane->state.SecondDiamondIndex, 0);
    key(Qt::Key_F12);
    // No diamond of the new file is shown yet, so there is nothing to copy and the count stays at
    // 3.
    EXPECT_EQ(appended.size(), 3u);
    key(Qt::Key_F11);
    EXPECT_EQ(pane->state.SecondDiamondIndex, 1);
}

// The animation's T key, recorded.
struct FakeAnimation final : ChartAnimation {
    // Each entry holds the latitude in x and the longitude in y, as the cursor position is
    // compared below.
    std::vector<QPointF> marked;
    void MarkNearestTrackPoint(float lat, float lon) override { marked.emplace_back(lat, lon); }
};

TEST_F(ChartInputTest, BackspaceAndTRunTheirCommands)
{
    int undos = 0;
    routeSeam.onUndoLastRoutePoint = [&] { ++undos; };
    FakeAnimation animation;
    pane->setAnimation(&animation);
    const std::vector<QPointF>& marked = animation.marked;
    bool trackShown = false;
    FakePassage passage;
    pane->setPassage(&passage);
    passage.trackShown = [&] { return trackShown; };
    key(Qt::Key_Backspace);
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("AnimateMenusDisable")));
    moveMouseTo(QPoint(10, 20));
    key(Qt::Key_T);
    // T marks a point of the computed track, so without a track on show it must not reach the
    // animation.
    EXPECT_TRUE(marked.empty());
    trackShown = true;
    key(Qt::Key_T);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0], QPointF(pane->state.CursorLat, pane->state.CursorLon));
}

} // namespace

namespace {

TEST_F(ChartPaneTest, MouseOverAnEmptyChartChangesNothing)
{
    ChartPane empty;
    QStringList shown;
    // Collects the messages raised while the empty pane is used, so the test can require that
    // there were none.
    MessageRecorder ownMessages([&](const QString& text, const QString&) { shown << text; });
    empty.resize(400, 300);
    empty.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&empty));
    const QByteArray settings = readFile(ConfigFilePath());
    // An odd value in the fixture's own pane, which would change if the empty chart's mouse
    // handling reached it.
    pane->state.CursorLat = 1.5f;
    QWidget* vp = empty.oGdViewer()->viewport();
    // Built by hand because the fixture's mouse helper moves over its own pane and not over this
    // one.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), vp->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(pane->state.CursorLat, 1.5f);
    // The settings file must be the same to the byte, so handling the mouse without a picture may
    // not save anything.
    EXPECT_EQ(readFile(ConfigFilePath()), settings);
}

} // namespace
