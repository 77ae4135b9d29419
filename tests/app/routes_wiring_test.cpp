// Routes in the running program: laid on the sample chart with Shift+click, dragged, undone,
// cleared, saved and loaded again through the menus, as a person does it.
#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "routes/route_files.h"
#include "routes/windows/frm_delete_route.h"
#include "routes/windows/frm_route_load.h"
#include "routes/windows/frm_route_save.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "app/sample_program_fixture.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>
#include <QLabel>

using namespace corvane;

namespace {

// The helpers here turn chart positions into mouse events on the chart viewer's viewport, so the
// tests below go through the same event handling as a person's mouse. Menu commands, questions and
// file choices go through the base fixture instead.
class RoutesWiringTest : public test::SampleProgramTest {
protected:
    // The event is built by hand because the caller has to choose which buttons and modifiers it
    // carries. sendEvent delivers it before returning, so the chart has already dealt with the
    // move when the next line of a test runs.
    void move(QPoint p, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers mods = {})
    {
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent e(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, held, mods);
        QApplication::sendEvent(vp, &e);
    }
    // Moves the mouse to the position with Shift held before clicking, so the chart has seen the
    // pointer there first. The position becomes a whole pixel on the way, so the point laid is
    // only close to the one asked for, and checks on it need a tolerance.
    void shiftClick(float lat, float lon)
    {
        const QPoint p = viewerPoint(lat, lon);
        move(p, Qt::NoButton, Qt::ShiftModifier);
        QTest::mouseClick(pane->oGdViewer()->viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
    }
    // Runs `withWindow` on the modal window a command opens, then closes it if still open.
    static void onNextModal(std::function<void(QWidget*)> withWindow) { test::onNextModal(std::move(withWindow)); }
    QString routesFolder() const { return routesFolderIn(folders->documents()); }
};

} // namespace

TEST_F(RoutesWiringTest, StartUpKnowsTheRoutesFolderAndItsSampleRoute)
{
    EXPECT_TRUE(QFile::exists(routesFolder() + "/Sample Route.gpx"));
    EXPECT_EQ(readRouteFile(routesFolder() + "/Sample Route.gpx").points.size(), 11u);
    // The route menus wait for a route; those that open route windows are there.
    for (const char* item : {"mnuRouteSave", "mnuRouteReverse"})
        EXPECT_FALSE(window->item(item)->isEnabled()) << item;
    for (const char* item : {"mnuLoadExistRoute", "mnuLoadExistingRoute", "mnuRouteWaypoints", "mnuFileRouteDelete",
                             "mnurouteclear", "mnuRouteDrag", "mnuMouseWayPoint", "mnuWayMouse"})
        EXPECT_TRUE(window->item(item)->isEnabled()) << item;
}

TEST_F(RoutesWiringTest, ShiftClickLaysTheRouteAndUndoRestores)
{
    RouteService& route = parts.routes;
    shiftClick(51.05f, 1.45f);
    ASSERT_EQ(route.pointCount(), 1);
    EXPECT_NEAR(route.point(1).Lat, 51.05f, 0.01f);
    EXPECT_TRUE(window->windowTitle().endsWith(":  Creating Route"));
    shiftClick(50.95f, 1.45f);
    ASSERT_EQ(route.pointCount(), 2);
    // Both points share a longitude, so the distance is the difference in latitude alone: 51.05 -
    // 50.95 = 0.10 degrees, which is 6 minutes or 6 nautical miles. The 0.2 leaves room for the
    // rounding to pixels.
    EXPECT_NEAR(route.RouteDistance, 6.0f, 0.2f);
    // The same rounding can put the distance just under or just over 6, so the title may read 5.x
    // or 6.x. The closing "$" makes the distance the last thing in the title.
    EXPECT_TRUE(window->windowTitle().contains(QRegularExpression(":  Route = [56]\\.\\dnm$")))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(window->item("mnuRouteSave")->isEnabled());
    EXPECT_TRUE(window->routeCombo()->isVisible());
    EXPECT_EQ(window->routeCombo()->count(), 4);
    EXPECT_TRUE(window->statusPanel(4)->text().startsWith("Route= "));

    // Drag mode on and off (the drag itself is driven in the chart pane's tests).
    test::chooseMenuItem(*window, "mnuRouteDrag");
    // The mode is held as -1 for on and 0 for off, so a comparison with 1 would fail. Choosing the
    // same menu item again turns it off.
    EXPECT_EQ(pane->state.RouteDragMode, -1);
    EXPECT_TRUE(window->buttonPressed(FrmChart::ToolbarId::Main, "DRAGWAYPOINT"));
    test::chooseMenuItem(*window, "mnuRouteDrag");
    EXPECT_EQ(pane->state.RouteDragMode, 0);

    // Backspace drops the last point again.
    QTest::keyClick(pane->oGdViewer(), Qt::Key_Backspace);
    EXPECT_EQ(route.pointCount(), 1);
}

TEST_F(RoutesWiringTest, ClearAsksAndEmptiesTheRoute)
{
    shiftClick(51.05f, 1.45f);
    shiftClick(50.95f, 1.45f);
    test::chooseMenuItem(*window, "mnuMouseWayPoint"); // snap on: stays on through a clear
    // First the question is answered No, which must leave both points in place, and then Yes,
    // which must empty the route.
    answer = false;
    test::chooseMenuItem(*window, "mnurouteclear");
    // Compares the whole list, so one question and no other may have been asked up to here. It has
    // to come before the second clear.
    EXPECT_EQ(questions, QStringList{"Clear existing route?"});
    EXPECT_EQ(parts.routes.pointCount(), 2);
    answer = true;
    test::chooseMenuItem(*window, "mnurouteclear");
    EXPECT_EQ(parts.routes.pointCount(), 0);
    EXPECT_FALSE(window->routeCombo()->isVisible());
    EXPECT_FALSE(window->item("mnuRouteSave")->isEnabled());
    // Snap mode ends with the route: its tick and its button alike.
    EXPECT_FALSE(window->item("mnuMouseWayPoint")->isChecked());
    EXPECT_FALSE(window->buttonPressed(FrmChart::ToolbarId::Main, "ROUTESNAP"));
    EXPECT_FALSE(window->windowTitle().contains("Route"));
}

TEST_F(RoutesWiringTest, SaveThenLoadTheRouteThroughTheMenus)
{
    shiftClick(51.05f, 1.45f);
    shiftClick(50.95f, 1.45f);
    // The name is given without an extension, yet the check after the save looks for
    // "Crossing.gpx", so saving has to add it.
    nextFile = routesFolder() + "/Crossing";
    QString seen;
    // Has to be set up before the menu command, because a modal window holds that command until it
    // closes. The lambda runs inside the command, so the locals it captures by reference are still
    // alive.
    onNextModal([&](QWidget* w) {
        auto* save = qobject_cast<FrmRouteSave*>(w);
        // With some other window, `seen` stays empty and the title check after the command fails.
        if (!save)
            return;
        seen = save->windowTitle();
        QTest::mouseClick(save->cmdOK, Qt::LeftButton);
    });
    test::chooseMenuItem(*window, "mnuSaveCurrentRoute");
    EXPECT_EQ(seen, "Save Route");
    ASSERT_TRUE(QFile::exists(routesFolder() + "/Crossing.gpx"));
    EXPECT_EQ(parts.routes.point(1).Name, "WAYPT001");

    // Clear, then load it back from File > Route > "Load Existing Route".
    test::chooseMenuItem(*window, "mnurouteclear");
    // Without this, the two points counted after loading could be the ones laid by hand rather
    // than those read from the file.
    ASSERT_EQ(parts.routes.pointCount(), 0);
    nextFile = routesFolder() + "/Crossing.gpx";
    int listed = 0;
    onNextModal([&](QWidget* w) {
        auto* load = qobject_cast<FrmRouteLoad*>(w);
        if (!load)
            return;
        // The points may arrive after the window is shown, so this keeps events running until they
        // are in or the wait runs out. On a timeout the macro leaves the lambda with `listed`
        // still 0, which the check after the command catches.
        QTRY_VERIFY(load->PointsRead);
        listed = load->lstNewPoints->count();
        QTest::mouseClick(load->cmdOK, Qt::LeftButton);
    });
    test::chooseMenuItem(*window, "mnuLoadExistRoute");
    EXPECT_EQ(listed, 2);
    ASSERT_EQ(parts.routes.pointCount(), 2);
    EXPECT_EQ(parts.routes.point(2).Name, "WAYPT002");
    EXPECT_TRUE(window->routeCombo()->isVisible());
    EXPECT_EQ(window->routeCombo()->count(), 4);
    EXPECT_TRUE(window->item("mnucalcrte")->isEnabled() || !window->hasCommand("mnucalcrte"));
}

// File > Delete > Route File: the clicked file's points are listed with their names padded to
// the 20 characters of the field, so the positions line up.
TEST_F(RoutesWiringTest, DeleteRouteListsThePointsWithTheirNamesPadded)
{
    // The texts are copied out while the window is open, and checked once the command has
    // returned.
    QStringList listed;
    withModals([&] { test::chooseMenuItem(*window, "mnuFileRouteDelete"); }, [&](QWidget* w) {
        auto* d = qobject_cast<FrmDeleteRoute*>(w);
        if (!d)
            return;
        const QList<QListWidgetItem*> sample = d->File1->findItems("Sample Route.gpx", Qt::MatchExactly);
        // If the sample file is not listed exactly once, nothing is clicked and `listed` stays
        // empty, so the size check below fails.
        if (sample.size() == 1) {
            QTest::mouseClick(d->File1->viewport(), Qt::LeftButton, {}, d->File1->visualItemRect(sample[0]).center());
            for (int i = 0; i < d->List1->count(); ++i)
                listed << d->List1->item(i)->text();
        }
        QTest::mouseClick(d->Command2, Qt::LeftButton);
    });
    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(listed.size(), 11);
    // "Dover East Entrance" has 19 characters and gets one space, "South Foreland SE" has 17 and
    // gets three. Either way the colon stands at index 20, which the loop below checks for the
    // whole list.
    EXPECT_TRUE(listed[0].startsWith("Dover East Entrance :  (51.06.90N,")) << listed[0].toStdString();
    EXPECT_TRUE(listed[1].startsWith("South Foreland SE   :  (51.05.40N,")) << listed[1].toStdString();
    for (const QString& line : listed)
        EXPECT_EQ(line.indexOf(":  ("), 20) << line.toStdString();
}

// Route > Reverse Route is offered only while there is a route of two points or more to turn
// round; with none, or a single point laid, it is greyed.
TEST_F(RoutesWiringTest, ReverseRouteIsOfferedOnlyForARouteToTurnRound)
{
    // The rows build on one another: the route is not cleared between them, so they run with 0, 1,
    // 2 and 3 points. Reordering them or adding one in the middle changes what the later rows
    // test.
    const struct Case {
        const char* what;
        float layLat; // a point laid with Shift and a click first, or none (0)
        bool offered;
    } cases[] = {
        {"no route", 0, false},
        {"one point laid", 51.05f, false},
        {"two points", 50.95f, true},
        {"three points", 50.90f, true},
    };
    for (const Case& c : cases) {
        if (c.layLat != 0)
            shiftClick(c.layLat, 1.45f);
        EXPECT_EQ(window->item("mnuRouteReverse")->isEnabled(), c.offered) << c.what;
    }
}

TEST_F(RoutesWiringTest, ReverseAndWaypointClickMode)
{
    shiftClick(51.05f, 1.45f);
    shiftClick(50.95f, 1.45f);
    // Read before reversing. Points are numbered from 1, so in a two-point route the first becomes
    // point 2. The latitude is compared exactly, since reversing must move the stored value and
    // not work it out afresh.
    const float first = parts.routes.point(1).Lat;
    test::chooseMenuItem(*window, "mnuRouteReverse");
    EXPECT_EQ(parts.routes.point(2).Lat, first);
    test::chooseMenuItem(*window, "mnuWayMouse");
    EXPECT_EQ(pane->state.ClickMode, ClickModeWaypointEntry);
    EXPECT_TRUE(window->buttonPressed(FrmChart::ToolbarId::Main, "WAYPOINTCLICK"));
    test::chooseMenuItem(*window, "mnuWayMouse");
    EXPECT_EQ(pane->state.ClickMode, ClickModeRoute);
}

// The click mode shown is the mode in force, whichever way it changes: after each way, the W+
// button, the Waypoints menu's tick and the status bar's mode panel say what a Shift+click on the
// chart then does (opens the mouse waypoint window, lays a route point, or nothing while a route
// point is marked). Each row starts from a two-point route, in waypoint entry or route creation.
TEST_F(RoutesWiringTest, TheClickModeShownIsTheModeInForce)
{
    enum class Adds { Waypoint, RoutePoint, Nothing };
    const QString entryText = "Mode = Waypoint Input (Shift + Click using mouse)";
    const QString routeText = "Mode = Route Creation (Use Route Menu or Shift + Click using mouse)";
    const QString markedText = "Mode = RoutePoint Marked (Delete (Del Key); Insert (Insert key))";
    QToolBar* bar = window->toolbar(FrmChart::ToolbarId::Main);
    QAction* wPlus = bar->findChild<QAction*>("WAYPOINTCLICK");
    ASSERT_TRUE(wPlus);
    // Clicks the button's own widget rather than triggering the action, so the path from the mouse
    // through the toolbar is covered too.
    auto clickWPlus = [&] { QTest::mouseClick(bar->widgetForAction(wPlus), Qt::LeftButton); };
    // A key on the chart with the mouse over a position.
    auto key = [&](Qt::Key k, float lat, float lon) {
        // The key acts on the position under the mouse, so the pointer has to be there before the
        // key is pressed.
        move(viewerPoint(lat, lon));
        QTest::keyClick(pane->oGdViewer(), k);
    };
    struct Case {
        const char* way;
        bool fromEntry;
        std::function<void()> change;
        Adds adds;
        QString status;
    };
    // The changes are held as functions because they may run only after the loop has laid the
    // route and set the starting mode for their row.
    const Case cases[] = {
        {"menu item ticked", false, [&] { window->item("mnuWayMouse")->trigger(); }, Adds::Waypoint, entryText},
        {"menu item cleared", true, [&] { window->item("mnuWayMouse")->trigger(); }, Adds::RoutePoint, routeText},
        {"W+ pressed", false, clickWPlus, Adds::Waypoint, entryText},
        {"W+ released", true, clickWPlus, Adds::RoutePoint, routeText},
        {"M on a route point", true, [&] { key(Qt::Key_M, 51.05f, 1.45f); }, Adds::Nothing, markedText},
        {"M away from the route", true, [&] { key(Qt::Key_M, 51.0f, 1.25f); }, Adds::RoutePoint, routeText},
        {"M on a route point, then W+", false,
         [&] {
             // The first key marks the point, which by itself makes a Shift+click do nothing.
             // Pressing W+ from there must lead to waypoint entry, not back to route creation.
             key(Qt::Key_M, 51.05f, 1.45f);
             clickWPlus();
         },
         Adds::Waypoint, entryText},
        {"Esc", true, [&] { key(Qt::Key_Escape, 51.0f, 1.25f); }, Adds::RoutePoint, routeText},
        {"Route > Clear", true, [&] { test::chooseMenuItem(*window, "mnurouteclear"); }, Adds::RoutePoint, routeText},
        {"the toolbar's Cancel Route", true, [&] { window->clickButton(FrmChart::ToolbarId::Main, 22); },
         Adds::RoutePoint, routeText},
        {"Waypoint Manager", true,
         [&] { withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [](QWidget* w) { w->close(); }); },
         Adds::RoutePoint, routeText},
        {"Insert key answered No", true,
         [&] {
             // Latitude 51.0 on longitude 1.45 lies halfway along the leg from 51.05 to 50.95.
             // Even when the insertion is declined, waypoint entry ends.
             answer = false;
             key(Qt::Key_Insert, 51.0f, 1.45f);
         },
         Adds::RoutePoint, routeText},
        {"Delete key answered No", true,
         [&] {
             // Unlike the Insert key, a declined Delete leaves waypoint entry on, which is why
             // this row expects `Waypoint`. Answered Yes, in the next row, it ends in route
             // creation.
             answer = false;
             key(Qt::Key_Delete, 51.05f, 1.45f);
         },
         Adds::Waypoint, entryText},
        {"Delete key answered Yes", true, [&] { key(Qt::Key_Delete, 51.05f, 1.45f); }, Adds::RoutePoint, routeText},
        {"Reset All", true, [&] { window->clickButton(FrmChart::ToolbarId::Main, 27); }, Adds::RoutePoint, routeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // The rows share one running program, so the state left by the row before is undone first.
        // Yes is needed here for the question that clearing the route asks.
        answer = true;
        if (parts.routes.pointCount() > 0)
            test::chooseMenuItem(*window, "mnurouteclear");
        // The menu item toggles, so triggering it without this test would switch waypoint entry on
        // when it was already off.
        if (pane->state.ClickMode != ClickModeRoute)
            window->item("mnuWayMouse")->trigger();
        ASSERT_EQ(pane->state.ClickMode, ClickModeRoute);
        // Laid while still in route creation, because in waypoint entry a Shift+click opens the
        // mouse waypoint window instead. That is why entry is switched on only afterwards.
        shiftClick(51.05f, 1.45f);
        shiftClick(50.95f, 1.45f);
        ASSERT_EQ(parts.routes.pointCount(), 2);
        if (c.fromEntry)
            window->item("mnuWayMouse")->trigger();

        c.change();
        // Some rows set the answer to No for their own question; the Shift+click below must not
        // inherit it.
        answer = true;
        // A marked route point counts as not in entry, so button and tick must be off for
        // `Nothing` as well as for `RoutePoint`. Only the status text tells those two apart.
        const bool entry = c.adds == Adds::Waypoint;
        EXPECT_EQ(window->buttonPressed(FrmChart::ToolbarId::Main, "WAYPOINTCLICK"), entry);
        EXPECT_EQ(wPlus->isChecked(), entry);
        EXPECT_EQ(window->item("mnuWayMouse")->isChecked(), entry);
        EXPECT_EQ(window->statusPanel(1)->text(), c.status);

        // Counted after the change, since some rows clear the route or delete a point. After Route
        // > Clear, for example, the count must go from 0 to 1.
        const int before = parts.routes.pointCount();
        bool mouseInput = false;
        withModals([&] { shiftClick(51.02f, 1.35f); }, [&](QWidget* w) {
            // The "or" keeps a mouse waypoint window that was seen from being forgotten if another
            // window opens after it. Closing the window enters nothing, so the route count stays
            // as it was.
            mouseInput = mouseInput || qobject_cast<FrmMouseInput*>(w) != nullptr;
            w->close();
        });
        EXPECT_EQ(mouseInput, c.adds == Adds::Waypoint);
        EXPECT_EQ(parts.routes.pointCount(), before + (c.adds == Adds::RoutePoint ? 1 : 0));
    }
}

TEST_F(RoutesWiringTest, MouseInputOfWaypointsRefusesATypedOverPositionOffTheGlobe)
{
    test::chooseMenuItem(*window, "mnuWayMouse");
    const QString file = parts.waypoints.currentWaypointFilePath();
    const QByteArray before = test::readFile(file);
    // An empty result would let the comparison at the end pass without proving that the file was
    // left alone.
    ASSERT_FALSE(before.isEmpty());
    // One part is out of range in each row: 95 degrees against a limit of 90, 60 minutes where 59
    // is the highest allowed, and 181 degrees against 180. The message has to name that part and
    // quote the text as typed.
    const struct { const char* lat; const char* lon; const char* message; } bad[] = {
        {"95.00.00N", "001.15.00E", "Latitude \"95.00.00N\": the degrees must be from 0 to 90"},
        {"50.60.00N", "001.15.00E", "Latitude \"50.60.00N\": the minutes must be below 60"},
        {"51.00.00N", "181.00.00E", "Longitude \"181.00.00E\": the degrees must be from 0 to 180"},
    };
    bool seen = false;
    withModals([&] { shiftClick(51.05f, 1.45f); }, [&](QWidget* modal) {
        auto* w = qobject_cast<FrmMouseInput*>(modal);
        if (!w)
            return;
        seen = true;
        test::retype(w->txtWaypointName, "Bad");
        for (const auto& c : bad) {
            SCOPED_TRACE(c.lat);
            test::retype(w->txtLatitude, c.lat);
            test::retype(w->txtLongitude, c.lon);
            // Emptied for each row, so the comparison below sees only the messages from this click
            // on OK.
            messages.clear();
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(w->isVisible()); // open, with what was typed
        }
        // The refusals leave the window open, so it has to be dismissed here for the Shift+click
        // that opened it to return.
        w->reject();
    });
    // The checks inside the window run only if it opened, so without this the test could pass
    // having tried nothing.
    ASSERT_TRUE(seen);
    EXPECT_EQ(test::readFile(file), before);
}
