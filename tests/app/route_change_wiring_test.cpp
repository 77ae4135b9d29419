// Every way the current route changes, run as a person runs it on the sample program after a
// calculation has drawn its track: the main window then shows the route as it stands (the
// status bar's length, the caption, the route list, the route menus) and the track sailed over
// the old route, and its animation, are gone. A window cancelled without a change leaves all of
// it as it was.
#include "app/sample_program_fixture.h"
#include "app/shell_text.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/plane_sailing.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "polars/windows/frm_wind.h"
#include "platform/number_text.h"
#include "routes/route_leg_text.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_way_points.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "menu_items.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>

#include <cctype>
#include <tuple>
#include <utility>

using namespace corvane;

namespace {

// Fixture of every test here: it drives the chart and the windows with the mouse, keys and menus,
// then compares what the main window shows with the route held in parts.routes. The helpers return
// once the events they send are handled, so a test can look at the result on its next line. Route
// points are numbered from 1 throughout, while list rows and combo lines are numbered from 0.
class RouteChangeWiringTest : public test::SampleProgramTest {
protected:
    // Builds the move by hand so that held buttons and modifiers can be given. The event's own
    // button is NoButton, as a move presses nothing; a drag shows only in the held buttons.
    // sendEvent delivers it directly, so the chart has handled the move when this returns.
    void move(QPoint p, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers mods = {})
    {
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent e(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, held, mods);
        QApplication::sendEvent(vp, &e);
    }
    // The move comes first, with Shift held, so the chart already has the mouse over the spot when
    // the click arrives. Move and click use the same pixel, worked out once from the position.
    void shiftClick(float lat, float lon)
    {
        const QPoint p = viewerPoint(lat, lon);
        move(p, Qt::NoButton, Qt::ShiftModifier);
        QTest::mouseClick(pane->oGdViewer()->viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
    }
    // A key press carries no position, so the mouse is first put on the place the key is meant
    // for. The move goes to the viewport, but the key goes to the viewer itself.
    void key(Qt::Key k, float lat, float lon)
    {
        move(viewerPoint(lat, lon));
        QTest::keyClick(pane->oGdViewer(), k);
    }
    // Right-button drag of the route point at `from` to `to`, in drag mode, in small steps as a
    // hand moves (the point is caught within a mile of the mouse).
    void drag(float fromLat, float fromLon, float toLat, float toLon)
    {
        // The same menu item is chosen here and again after the release, so drag mode lasts for
        // this one gesture and the next helper finds the chart in its usual mode. The arguments
        // are plain floats, so the path stays fixed while the route point itself moves.
        test::chooseMenuItem(*window, "mnuRouteDrag");
        QWidget* vp = pane->oGdViewer()->viewport();
        const QPoint a = viewerPoint(fromLat, fromLon);
        move(a);
        QTest::mousePress(vp, Qt::RightButton, {}, a);
        const int steps = 10;
        // Step k lies k tenths of the way; the product is a float before the division, so nothing
        // is cut to a whole number. A drag from 51.00 to 50.90 goes 0.01 degrees of latitude a
        // step, 0.6 of a mile, which stays within the catching distance. Step 10 is the target
        // itself, where the button is then released.
        for (int k = 1; k <= steps; ++k)
            move(viewerPoint(fromLat + (toLat - fromLat) * k / steps, fromLon + (toLon - fromLon) * k / steps), Qt::RightButton);
        QTest::mouseRelease(vp, Qt::RightButton, {}, viewerPoint(toLat, toLon));
        test::chooseMenuItem(*window, "mnuRouteDrag");
    }

    // The course over ground of the first leg, as proposed, with its results closed: a computed
    // track is drawn and the Animate menu is offered.
    void calculateTrack()
    {
        // The first function opens the window, the second is handed the windows that come up
        // meanwhile. Two kinds follow each other, the question and then its results, so the
        // handler tells them apart by type and presses OK on each.
        withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
            if (auto* cog = qobject_cast<FrmCalcCOG*>(w))
                QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
            else if (auto* shown = qobject_cast<FrmResults*>(w))
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        });
        // An index above 1 means at least two track points, enough for a line; 0 is what the
        // checks below take for no track. The messages are printed because a refused calculation
        // explains itself there.
        ASSERT_GT(parts.passage.lastCogIndex(), 1) << messages.join(" | ").toStdString();
        ASSERT_TRUE(window->item("mnuAnimateStart")->isEnabled());
    }

    // A route file of three points near Dover, in the user's Routes folder.
    QString threePointRoute()
    {
        PointList points;
        const float at[3][2] = {{51.10f, 1.35f}, {51.00f, 1.50f}, {50.90f, 1.40f}};
        for (int k = 0; k < 3; ++k) {
            GpxPoint p;
            p.Lat = at[k][0];
            p.Lon = at[k][1];
            p.Name = QStringLiteral("Mark %1").arg(k + 1);
            p.Kind = GpxPointKind::Rtept;
            points.push_back(p);
        }
        const QString path = routesFolderIn(folders->documents()) + "/Three Marks.gpx";
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void and
        // this one returns the path.
        EXPECT_TRUE(writeRouteFile(path, points));
        return path;
    }

    // The route's points as a person would list them.
    QStringList points() const
    {
        // Each point becomes one text of name, latitude, longitude and boat speed. The speed is
        // included so that a command which alters only a leg's speed still counts as a change;
        // comparing two such lists tells whether a command did anything.
        QStringList out;
        for (int k = 1; k <= parts.routes.pointCount(); ++k) {
            const RouteLeg& p = parts.routes.point(k);
            out << p.Name.trimmed() + " " + FormatLatitude(p.Lat) + " " + FormatLongitude(p.Lon) + " "
                       + numtext::singleFileText(p.BoatSpeed) + "kn";
        }
        return out;
    }

    // What the main window shows, read back as a person sees it.
    struct Shown {
        QString status, title, listText;
        QStringList lines;
        bool listVisible = false, calcEnabled = false, animateEnabled = false;
        // Compares all six members, so two readings are equal only if the status, caption, list
        // text, list lines, visibility and both menu states agree.
        bool operator==(const Shown&) const = default;
        // GoogleTest finds this function by the argument's type and uses it when a comparison of
        // two readings fails. It prints the number of list lines and not their text, which keeps
        // the message short for long routes.
        friend void PrintTo(const Shown& s, std::ostream* os)
        {
            *os << "status \"" << s.status.toStdString() << "\", title \"" << s.title.toStdString() << "\", list "
                << (s.listVisible ? "shown" : "hidden") << " \"" << s.listText.toStdString() << "\" ("
                << s.lines.size() << " lines), calculate " << (s.calcEnabled ? "on" : "off") << ", animate "
                << (s.animateEnabled ? "on" : "off");
        }
    };
    // Reads only the widgets and never the route, so a window that missed a change gives itself
    // away when the reading is set against parts.routes.
    Shown shown() const
    {
        Shown s;
        s.status = window->statusPanel(4)->text();
        s.title = window->windowTitle();
        s.listVisible = window->routeCombo()->isVisible();
        s.listText = window->routeCombo()->currentText();
        for (int i = 0; i < window->routeCombo()->count(); ++i)
            s.lines << window->routeCombo()->itemText(i);
        s.calcEnabled = window->item("mnucalcrte")->isEnabled();
        s.animateEnabled = window->item("mnuAnimateStart")->isEnabled();
        return s;
    }

    // The main window against the route as it stands.
    void expectShowsTheRoute(bool trackKept = false)
    {
        const RouteService& r = parts.routes;
        const int n = r.pointCount();
        // The expected length is worked out from the route's points and then formatted, so it does
        // not depend on the text under test. A zero length expects an empty status panel, not
        // "Route= 0.0nm".
        const float length = RouteTotalDistance(r.CurrentRoute);
        const QString len = numtext::formatLocale(length, QStringLiteral("0.0"));
        const Shown s = shown();
        EXPECT_EQ(s.status, length > 0 ? QStringLiteral("Route= ") + len + QStringLiteral("nm") : QString());
        if (n >= 2) {
            // The caption has two accepted wordings, and which one appears depends on the command
            // that changed the route. Both must end with the same length as the status panel.
            EXPECT_TRUE(s.title.endsWith(QStringLiteral(":  Route = ") + len + QStringLiteral("nm"))
                        || s.title.endsWith(QStringLiteral("Route distance = ") + len + QStringLiteral("nm.")))
                << s.title.toStdString();
            ASSERT_TRUE(s.listVisible);
            QStringList lines;
            // A route of n points has n - 1 legs, hence k stops before n and each leg takes points
            // k and k + 1.
            for (int k = 1; k < n; ++k)
                lines << RouteLegLines(RouteLegTextOf(r.point(k), r.point(k + 1)), RouteLegStyle::MainWindowList);
            // Only as many lines as the legs need are compared, so further lines below them are
            // not judged here. The long route test compares the line counts as well.
            EXPECT_EQ(s.lines.mid(0, lines.size()), lines);
            EXPECT_EQ(s.listText, RouteStartText(FormatLatitude(r.point(1).Lat), FormatLongitude(r.point(1).Lon)));
            EXPECT_TRUE(s.calcEnabled);
        } else {
            EXPECT_FALSE(s.title.contains(QStringLiteral("Route = "))) << s.title.toStdString();
            // With fewer than two points the caption may still give a distance of zero; the
            // pattern objects only to one that begins with a digit from 1 to 9.
            EXPECT_FALSE(s.title.contains(QRegularExpression(QStringLiteral("Route distance = [1-9]"))))
                << s.title.toStdString();
            EXPECT_FALSE(s.listVisible);
            EXPECT_FALSE(s.calcEnabled);
        }
        // A command that sails a track of its own leaves a new track and its animation behind, so
        // these two checks would fail for a good reason and are skipped for it.
        if (!trackKept) {
            EXPECT_EQ(parts.passage.lastCogIndex(), 0) << "the old route's computed track is still drawn";
            EXPECT_FALSE(s.animateEnabled) << "the old track can still be animated";
        }
    }

    // Route > Results > "Show Last Results" after the route changed: the results were worked out
    // over the old route, so there are none to show, and nothing offers the old track's
    // animation again.
    void expectNoResultsOfTheOldRoute()
    {
        // Earlier commands may have left messages; the list is emptied so that the comparison
        // below sees only what this menu item says.
        messages.clear();
        EXPECT_FALSE(window->item("mnuAnimateStart")->isEnabled()) << "the dropped track can be animated";
        // The Results menu greyed offers none.
        if (!test::menuItemClickable(*window, "mnuLastRouteResults"))
            return;
        QStringList shownLines;
        // Should a results window open after all, its lines are collected and it is closed, so the
        // test reports the stale lines instead of waiting on an open window. If none opens,
        // shownLines stays empty, as expected.
        withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
            if (auto* results = qobject_cast<FrmResults*>(w)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    shownLines << results->lstResults->item(i)->text();
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            }
        });
        EXPECT_EQ(shownLines, QStringList()) << "the old route's results are shown";
        EXPECT_EQ(messages, QStringList({QStringLiteral("No Results to display")}));
        // Asked a second time because choosing the last results could itself offer the animation
        // again.
        EXPECT_FALSE(window->item("mnuAnimateStart")->isEnabled()) << "the dropped track can be animated";
    }
};

// One row of a test table: a label for the failure trace and the command to run. run returns void,
// so a row may use ASSERT, but a failed ASSERT leaves only that row's function, not the test
// around it.
struct Case {
    const char* what;
    std::function<void()> run;
    bool newTrack = false;   // the command sails a track of its own over the changed route
};

} // namespace

// Each row starts from a newly loaded sample route with a track drawn over it, so the rows do not
// depend on each other or on their order. New ways of changing the route belong in this table.
TEST_F(RouteChangeWiringTest, EveryChangeOfTheRouteIsShownAndDropsTheOldTrack)
{
    const Case cases[] = {
        {"Shift+click lays a point", [this] { shiftClick(51.02f, 1.62f); }},
        {"the pop-up's Add Route Point", [this] {
             // The pop-up's action is triggered directly, without opening the menu, so this move
             // is what tells the chart where the point should go.
             move(viewerPoint(51.02f, 1.62f));
             pane->popupItem(QStringLiteral("mnuPURouteAdd"))->trigger();
         }},
        {"a point dragged", [this] {
             const RouteLeg& p = parts.routes.point(2);
             // The target is 0.05 degrees away in each direction, 3 miles of latitude, which the
             // ten steps cut to 0.3 of a mile each. The sums are done before the drag starts, so
             // they use the point's old position.
             drag(p.Lat, p.Lon, p.Lat + 0.05f, p.Lon + 0.05f);
         }},
        {"Backspace undoes the last point", [this] { QTest::keyClick(pane->oGdViewer(), Qt::Key_Backspace); }},
        {"Insert puts a point in", [this] {
             const RouteLeg& a = parts.routes.point(1);
             const RouteLeg& b = parts.routes.point(2);
             // The place is midway between points 1 and 2 but 0.01 degrees, 0.6 of a mile, to the
             // north, so the new point bends the leg and alters the route's length instead of
             // lying on the old line.
             key(Qt::Key_Insert, (a.Lat + b.Lat) / 2 + 0.01f, (a.Lon + b.Lon) / 2);
         }},
        {"Delete takes a point out", [this] {
             const RouteLeg& p = parts.routes.point(3);
             key(Qt::Key_Delete, p.Lat, p.Lon);
         }},
        {"Route > Reverse", [this] { test::chooseMenuItem(*window, "mnuRouteReverse"); }},
        {"Route > Clear", [this] { test::chooseMenuItem(*window, "mnurouteclear"); }},
        {"Esc twice: the results cleared, then everything reset", [this] {
             QTest::keyClick(pane->oGdViewer(), Qt::Key_Escape);
             QTest::keyClick(pane->oGdViewer(), Qt::Key_Escape);
             // With no points left, the checks after this row take their short-route branch: empty
             // status panel, hidden list and the calculate item greyed.
             ASSERT_EQ(parts.routes.pointCount(), 0);
         }},
        {"File > Route > Load of another route", [this] {
             nextFile = threePointRoute();
             withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
                 if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                     // Waits with the event loop running until the file's points have been read;
                     // OK pressed earlier would find nothing to load.
                     QTRY_VERIFY(load->PointsRead);
                     QTest::mouseClick(load->cmdOK, Qt::LeftButton);
                 }
             });
             ASSERT_EQ(parts.routes.pointCount(), 3);
         }},
        {"By Waypoint List, all points, OK", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuRouteWaypoints"); }, [](QWidget* w) {
                 if (auto* list = qobject_cast<FrmRouteWayPoints*>(w)) {
                     QTest::mouseClick(list->cmdAddAll, Qt::LeftButton);
                     QTest::mouseClick(list->cmdOK, Qt::LeftButton);
                 }
             });
             // The sample route has 11 points, as the route editor's row shows by ending with 10
             // after one removal. A larger number therefore proves that the list's points replaced
             // or extended it.
             ASSERT_GT(parts.routes.pointCount(), 11);
         }},
        {"By Waypoint List, empty list, OK", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuRouteWaypoints"); }, [](QWidget* w) {
                 if (auto* list = qobject_cast<FrmRouteWayPoints*>(w))
                     QTest::mouseClick(list->cmdOK, Qt::LeftButton);
             });
             // OK on an empty list is a change like any other: it leaves a route of no points,
             // where Cancel would have kept the old one.
             ASSERT_EQ(parts.routes.pointCount(), 0);
         }},
        {"Optimise Departure: Reverse Route, then Cancel", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [](QWidget* w) {
                 if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
                     QTest::mouseClick(opt->cmdreverse, Qt::LeftButton);
                     // Reverse acts on the program's route at once, and Cancel does not take it
                     // back. That is why the check below finds the other end of the route as point
                     // 1, and why the main window has to follow even though the window was
                     // cancelled.
                     QTest::mouseClick(opt->cmdrtecancel, Qt::LeftButton);
                 }
             });
             ASSERT_EQ(parts.routes.point(1).Name.trimmed(), QStringLiteral("Calais Entrance"));
         }},
        {"Calculate Route > Wind: one leg given its polar speed, then Cancel", [this] {
             const float before = parts.routes.point(2).BoatSpeed;
             // The handler can be called for the calculate window again after the Wind window has
             // been dealt with. The flag makes such a call return at once, so Wind is not pressed
             // a second time. It also proves at the end that the Wind window did open.
             bool windDone = false;
             withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
                 if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                     if (windDone)
                         return;
                     QTest::mouseClick(calc->cmdWind, Qt::LeftButton);
                     calc->reject();
                 } else if (auto* wind = qobject_cast<FrmWind*>(w)) {
                     windDone = true;
                     // The click goes 6 pixels from the left edge at mid-height, on the round mark
                     // itself. A radio button reacts only on its mark and text, so the middle of a
                     // wide one could miss.
                     for (QRadioButton* option : {wind->optTrueForce[4], wind->optDirTrue[13]})  // 14 kn from the west
                         QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
                     // A double click on leg 2's line gives that leg the polar's speed.
                     QListWidgetItem* line = wind->List1->item(4);
                     ASSERT_NE(line, nullptr);
                     // The item's rectangle is in viewport coordinates, so the line must be
                     // scrolled into view before its centre is taken; otherwise the clicks could
                     // fall outside the visible list.
                     wind->List1->scrollToItem(line);
                     const QPoint at = wind->List1->visualItemRect(line).center();
                     QTest::mouseClick(wind->List1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                     QTest::mouseDClick(wind->List1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                     QTest::mouseRelease(wind->List1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                     QTest::mouseClick(wind->cmdExit, Qt::LeftButton);
                 }
             });
             ASSERT_TRUE(windDone);
             ASSERT_NE(parts.routes.point(2).BoatSpeed, before) << "leg 2 keeps its speed";
             // The wind is stored with the leg as well as the speed. 270 degrees is the west
             // chosen above, and a float holds it exactly, so an exact comparison is sound.
             ASSERT_EQ(parts.routes.point(2).WindDirection, 270.0f);
         }},
        {"Calculate Route: Reverse, then Cancel", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [](QWidget* w) {
                 if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                     QTest::mouseClick(calc->cmdreverse, Qt::LeftButton);
                     calc->reject();
                 }
             });
             ASSERT_EQ(parts.routes.point(1).Name.trimmed(), QStringLiteral("Calais Entrance"));
         }},
        {"Course over ground from a typed start", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [](QWidget* w) {
                 if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
                     // The field is emptied first because typed keys are added to the text already
                     // there.
                     cog->txtstartlat->clear();
                     QTest::keyClicks(cog->txtstartlat, "51.20.00N");
                     cog->txtstartlon->clear();
                     QTest::keyClicks(cog->txtstartlon, "001.10.00E");
                     QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
                 } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
                     QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
                 }
             });
             // The typed text is degrees, minutes and seconds: 51.20.00N is 51 + 20/60 = 51.3333
             // degrees, not 51.20. The tolerance leaves room for float rounding.
             ASSERT_NEAR(parts.routes.point(1).Lat, 51.0f + 20.0f / 60.0f, 1e-4);
             // The track drawn now is the one sailed from the new start.
             ASSERT_GT(parts.passage.lastCogIndex(), 1) << messages.join(" | ").toStdString();
             // Track points count from 1, like route points. The first one must lie within 0.1
             // degrees of latitude of the new start. The true that closes this row marks the track
             // as its own, so the checks for a dropped track are left out.
             ASSERT_NEAR(parts.passage.CogPoints[1].Lat, parts.routes.point(1).Lat, 0.1f);
         }, true},
        {"the route editor: a point removed, OK", [this] {
             withModals(
                 [&] {
                     // The editor is built here on the program's own route and waypoint settings,
                     // not opened from a menu. exec blocks until the handler below has closed it,
                     // so the route is final when withModals returns.
                     FrmRouteEdit editor(parts.routes, configWaypointFolder(Config), configWaypointFileName(Config),
                                         window.get());
                     editor.exec();
                 },
                 [](QWidget* w) {
                     if (auto* editor = qobject_cast<FrmRouteEdit*>(w)) {
                         // Rows count from 0, so row 1 is the route's second point. Remove works
                         // on the current row, hence the selection first.
                         editor->lstRoutePoints->setCurrentRow(1);
                         QTest::mouseClick(editor->cmdRemove, Qt::LeftButton);
                         QTest::mouseClick(editor->cmdOK, Qt::LeftButton);
                     }
                 });
             ASSERT_EQ(parts.routes.pointCount(), 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT that fails inside a helper only leaves that helper; this wrapper makes it end
        // the test, since no row means anything without the sample route.
        ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
        calculateTrack();
        answer = true;
        messages.clear();
        // Taken after the calculation, so a difference found below can only come from the command.
        // Without that comparison a command that did nothing would pass many of the checks on an
        // unchanged route.
        const QStringList before = points();
        c.run();
        EXPECT_NE(points(), before) << "the command changed nothing";
        expectShowsTheRoute(c.newTrack);
        if (!c.newTrack)
            expectNoResultsOfTheOldRoute();
    }
}

// A long route (two thousand points in rows across the chart) is listed leg for leg, and the
// list follows each change as the route stands after it: a point deleted, one put in, one
// dragged, the last undone, the route reversed.
TEST_F(RouteChangeWiringTest, ALongRouteIsListedWholeAfterEachChange)
{
    PointList route;
    for (int k = 0; k < 2000; ++k) {
        GpxPoint p;
        // The rows run back and forth: k = 99 ends row 0 at column 99, and k = 100 starts row 1 at
        // column 99 too, not at column 0. Neighbouring points therefore stay one step apart, and
        // the 20 rows of 100 cover latitudes 51.10 to 50.91 and longitudes 1.30 to 1.795.
        const int row = k / 100, col = row % 2 == 0 ? k % 100 : 99 - k % 100;
        p.Lat = 51.10f - 0.01f * float(row);
        p.Lon = 1.30f + 0.005f * float(col);
        p.Name = QStringLiteral("Mark %1").arg(k + 1);
        p.Kind = GpxPointKind::Rtept;
        route.push_back(p);
    }
    nextFile = routesFolderIn(folders->documents()) + "/Long Route.gpx";
    ASSERT_TRUE(writeRouteFile(nextFile, route));
    // Unlike the table above, these rows build on one another and must keep their order, as the
    // route is loaded only by the first. The count goes from 2000 to 1999 on the delete, back to
    // 2000 on the insert, then to 1999 on the undo.
    const Case cases[] = {
        {"File > Route > Load", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
                 if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                     QTRY_VERIFY(load->PointsRead);
                     QTest::mouseClick(load->cmdOK, Qt::LeftButton);
                 }
             });
             ASSERT_EQ(parts.routes.pointCount(), 2000);
         }},
        {"Delete takes a point out", [this] {
             const RouteLeg& p = parts.routes.point(1000);
             key(Qt::Key_Delete, p.Lat, p.Lon);
         }},
        {"Insert puts a point in", [this] {
             // Point 500 ends one row and point 501 starts the next in the same column, at
             // latitudes 51.06 and 51.05. The new point goes midway at 51.055, 0.3 of a mile from
             // either.
             const RouteLeg& a = parts.routes.point(500);
             const RouteLeg& b = parts.routes.point(501);
             key(Qt::Key_Insert, (a.Lat + b.Lat) / 2, (a.Lon + b.Lon) / 2);
         }},
        {"a point dragged", [this] {
             const RouteLeg& p = parts.routes.point(1500);
             drag(p.Lat, p.Lon, p.Lat - 0.004f, p.Lon + 0.002f);
         }},
        {"Backspace undoes the last point", [this] { QTest::keyClick(pane->oGdViewer(), Qt::Key_Backspace); }},
        {"Route > Reverse", [this] { test::chooseMenuItem(*window, "mnuRouteReverse"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = points();
        c.run();
        // ASSERT here, because the later rows start from the route this one leaves.
        ASSERT_NE(points(), before) << "the command changed nothing";
        const RouteService& r = parts.routes;
        QStringList lines;
        for (int k = 1; k < r.pointCount(); ++k)
            lines << RouteLegLines(RouteLegTextOf(r.point(k), r.point(k + 1)), RouteLegStyle::MainWindowList);
        const Shown s = shown();
        EXPECT_TRUE(s.listVisible);
        // The counts must agree before lines are compared by index. Going line by line makes a
        // failure name the first wrong line; at four lines a leg, 1999 legs would otherwise print
        // two lists of 7996 lines.
        ASSERT_EQ(s.lines.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            ASSERT_EQ(s.lines[i], lines[i]) << "line " << i;
        EXPECT_EQ(s.listText, RouteStartText(FormatLatitude(r.point(1).Lat), FormatLongitude(r.point(1).Lon)));
        // The list is as wide as its widest line.
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, window->routeCombo()->fontMetrics().horizontalAdvance(line));
        // At least as wide, not equal, because the size hint also covers the combo's frame and
        // arrow.
        EXPECT_GE(window->routeCombo()->sizeHint().width(), widest);
    }
}

// Each step of a route point's drag moves the point and draws the chart once, through the
// route's change notification: a second redraw on every step doubled a long route's drag.
TEST_F(RouteChangeWiringTest, EachStepOfADragDrawsTheChartOnce)
{
    loadSampleRoute();
    QWidget* vp = pane->oGdViewer()->viewport();
    // Counts the paint events that reach the viewport. It returns false so that each event goes on
    // to the viewport and the chart is drawn as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    // A copy, not a reference: the loop works out each target from the point's starting place,
    // which must not move along with the point being dragged.
    const RouteLeg p = parts.routes.point(2);
    test::chooseMenuItem(*window, "mnuRouteDrag");
    const QPoint a = viewerPoint(p.Lat, p.Lon);
    move(a);
    QTest::mousePress(vp, Qt::RightButton, {}, a);
    // Paints still waiting from the menu and the button press are drawn before the filter goes on;
    // otherwise the first step would be charged with them.
    QApplication::processEvents();
    vp->installEventFilter(&counter);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        counter.paints = 0;
        const float before = parts.routes.point(2).Lat;
        // Each step is 0.01 degrees south and east of the last, so the latitude must fall every
        // time. The loop does not run the event loop itself, so the count holds the paints done by
        // the time move returns.
        move(viewerPoint(p.Lat - 0.01f * float(k), p.Lon + 0.01f * float(k)), Qt::RightButton);
        EXPECT_EQ(counter.paints, 1);
        EXPECT_LT(parts.routes.point(2).Lat, before) << "the point follows the mouse";
    }
    // Taken off before the release and the menu choice, whose redraws are not part of a step.
    vp->removeEventFilter(&counter);
    QTest::mouseRelease(vp, Qt::RightButton, {}, viewerPoint(p.Lat - 0.03f, p.Lon + 0.03f));
    test::chooseMenuItem(*window, "mnuRouteDrag");
}

// A route window cancelled before any change leaves the route, what shows it, the computed
// track and the settings as they were.
TEST_F(RouteChangeWiringTest, ACancelledRouteWindowChangesNothing)
{
    const Case cases[] = {
        {"By Waypoint List: Cancel", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuRouteWaypoints"); }, [](QWidget* w) {
                 if (auto* list = qobject_cast<FrmRouteWayPoints*>(w))
                     QTest::mouseClick(list->cmdcancel, Qt::LeftButton);
             });
         }},
        {"By Waypoint List: points added, Cancel, the loss accepted", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuRouteWaypoints"); }, [](QWidget* w) {
                 if (auto* list = qobject_cast<FrmRouteWayPoints*>(w)) {
                     QTest::mouseClick(list->cmdAddAll, Qt::LeftButton);
                     QTest::mouseClick(list->cmdcancel, Qt::LeftButton);
                 }
             });
         }},
        {"Load Route: Exit after reading another route", [this] {
             nextFile = threePointRoute();
             withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
                 if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                     QTRY_VERIFY(load->PointsRead);
                     QTest::mouseClick(load->cmdExit, Qt::LeftButton);
                 }
             });
         }},
        {"the route editor: a point removed, Exit, the loss accepted", [this] {
             withModals(
                 [&] {
                     FrmRouteEdit editor(parts.routes, configWaypointFolder(Config), configWaypointFileName(Config),
                                         window.get());
                     editor.exec();
                 },
                 [](QWidget* w) {
                     if (auto* editor = qobject_cast<FrmRouteEdit*>(w)) {
                         editor->lstRoutePoints->setCurrentRow(1);
                         QTest::mouseClick(editor->cmdRemove, Qt::LeftButton);
                         QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
                     }
                 });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
        calculateTrack();
        // The yes to any question a window asks, such as whether added or removed points may be
        // lost. Rows that cancel after a change need it to get out of the window.
        answer = true;
        // The route, track, screen and settings are all copied after the calculation, because that
        // draws the track and offers the animation. The copies are values, so the command cannot
        // alter them.
        const QStringList route = points();
        const std::vector<CogPoint> track = parts.passage.CogPoints;
        const Shown before = shown();
        const ConfigRecord settings = Config;
        c.run();
        EXPECT_EQ(points(), route);
        // The track is compared by its number of points: a dropped or newly sailed track would
        // normally show there, and the animation item is covered by the screen comparison below.
        EXPECT_EQ(parts.passage.CogPoints.size(), track.size());
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(Config, settings);
    }
}

// The route's length in the status bar and a leg's length in the route list are one number
// text, in the locale's own decimal separator: a one-leg route shows the same figure in both.
class RouteNumberTextWiringTest : public RouteChangeWiringTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back before the fixture is
        // taken down and later tests start with the one they expect.
        QLocale::setDefault(m_before);
        RouteChangeWiringTest::TearDown();
    }
    // A default-constructed QLocale takes the default in force when the fixture is built, which is
    // before the test body changes it. That makes it the locale to restore.
    QLocale m_before;
};

TEST_P(RouteNumberTextWiringTest, TheStatusBarAndTheRouteListWriteTheLengthAlike)
{
    const QLocale locale{QString::fromLatin1(GetParam())};
    QLocale::setDefault(locale);
    PointList route;
    // Two points make one leg, so the route's length and the leg's length are the same distance,
    // about 3.2 miles, and both places must write it as the same text: "3.2" or "3,2".
    for (const auto& [lat, lon, name] : {std::tuple{51.10f, 1.35f, "Varne"}, std::tuple{51.07f, 1.42f, "Ridge"}}) {
        GpxPoint p;
        p.Lat = lat;
        p.Lon = lon;
        p.Name = QString::fromLatin1(name);
        route.push_back(p);
    }
    ASSERT_TRUE(parts.routes.SetCurrentRoute(route));
    const QString panel = window->statusPanel(4)->text();
    ASSERT_GE(window->routeCombo()->count(), 3);
    const QString speedLine = window->routeCombo()->itemText(2);
    const QRegularExpression panelNumber(QStringLiteral("^Route= (\\S+)nm$"));
    // The line has an earlier colon before the boat speed, but the figure there is followed by Kn.
    // The pattern needs "nm " after the number, so it passes over the speed and captures the leg's
    // length.
    const QRegularExpression listNumber(QStringLiteral(":\\s*(\\S+)nm "));
    const QRegularExpressionMatch inPanel = panelNumber.match(panel);
    const QRegularExpressionMatch inList = listNumber.match(speedLine);
    ASSERT_TRUE(inPanel.hasMatch()) << panel.toStdString();
    ASSERT_TRUE(inList.hasMatch()) << speedLine.toStdString();
    EXPECT_EQ(inPanel.captured(1), inList.captured(1));
    EXPECT_TRUE(inPanel.captured(1).contains(locale.decimalPoint())) << panel.toStdString();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":  Route = ") + inList.captured(1) + QStringLiteral("nm")))
        << window->windowTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, RouteNumberTextWiringTest, ::testing::Values("en_GB", "de_DE"));

// A route laid on the chart point by point, each Shift+click adding a leg to the list, then a
// point dragged: every leg of the list is written alike, in the locale's decimal separator,
// whichever change wrote it and whichever legs the list kept from before.
TEST_P(RouteNumberTextWiringTest, EveryLegLineOfARouteLaidByHandIsWrittenAlike)
{
    const QLocale locale{QString::fromLatin1(GetParam())};
    QLocale::setDefault(locale);
    // The separator is captured as any single character, not as a point or comma, so a wrong one
    // still matches here and is reported by the comparison below. The line closes with a
    // three-digit bearing, the degree sign and T.
    const QRegularExpression speedLine(QStringLiteral("^Speed : \\S+ Kn\\.   : (\\d+)(.)(\\d)nm \\d{3}\xB0T$"));
    const auto expectLegsAlike = [&](const char* after, int legs) {
        SCOPED_TRACE(after);
        const Shown s = shown();
        ASSERT_EQ(s.lines.size(), 4 * legs) << s.lines.join(" | ").toStdString();
        const RouteService& r = parts.routes;
        for (int k = 1; k <= legs; ++k) {
            const QString line = s.lines[4 * (k - 1) + 2];
            const QRegularExpressionMatch m = speedLine.match(line);
            ASSERT_TRUE(m.hasMatch()) << "leg " << k << ": " << line.toStdString();
            EXPECT_EQ(m.captured(2).toStdString(), locale.decimalPoint().toStdString()) << "leg " << k << ": " << line.toStdString();
            // The figure is the leg's own, as the route stands now.
            float distance = 0, bearing = 0;
            // A line kept from before a change would still be well formed, so the distance is
            // worked out anew from the points as they stand and compared with the figure.
            DistanceAndBearing(r.point(k).Lat, r.point(k).Lon, r.point(k + 1).Lat, r.point(k + 1).Lon, distance, bearing);
            // The digits are joined with a point whatever the locale wrote, because the file text
            // used for comparison has a point in every locale. So "5,3" is compared as "5.3".
            EXPECT_EQ((m.captured(1) + QLatin1Char('.') + m.captured(3)).toStdString(),
                      numtext::formatFileText(distance, QStringLiteral("0.0")).toStdString())
                << "leg " << k << ": " << line.toStdString();
        }
    };
    // The points must start an empty route, or the first click would add a leg to an existing one
    // and the leg counts below would be wrong.
    if (parts.routes.pointCount() > 0)
        test::chooseMenuItem(*window, "mnurouteclear");
    ASSERT_EQ(parts.routes.pointCount(), 0);
    shiftClick(51.10f, 1.30f);
    shiftClick(51.00f, 1.50f);
    ASSERT_EQ(parts.routes.pointCount(), 2) << messages.join(" | ").toStdString();
    expectLegsAlike("two points laid", 1);
    shiftClick(51.08f, 1.75f);
    ASSERT_EQ(parts.routes.pointCount(), 3) << messages.join(" | ").toStdString();
    expectLegsAlike("three points laid", 2);
    // Point 2 is shared by both legs, so this one drag must rewrite both sets of lines.
    drag(51.00f, 1.50f, 50.90f, 1.55f);
    expectLegsAlike("point 2 dragged", 2);
}

namespace {

// A text the main window or the tide window shows with figures in it, and how a person makes
// it show.
enum class FigureText {
    DragCaption,         // the caption after a right-drag of a route point
    DividersLabel,       // the dividers' label beside the mouse
    DividersStrip,       // the strip's line under the dividers
    LayingStrip,         // the strip's line from the last point laid
    WaypointListCaption, // the caption after a route made by Waypoint List
    TideCaption,         // the tide window's caption
    TideRate,            // the tide window's rate under the mouse
};

// The name serves both the failure message and the test's own name, so it has to stay distinct
// from the others once spaces become underscores.
struct ShownFigure {
    const char* name;
    FigureText shown;
};

const ShownFigure kShownFigures[] = {
    {"caption after a right-drag of a route point", FigureText::DragCaption},
    {"dividers label", FigureText::DividersLabel},
    {"strip under the dividers", FigureText::DividersStrip},
    {"strip while a route is laid", FigureText::LayingStrip},
    {"caption of a route made by Waypoint List", FigureText::WaypointListCaption},
    {"tide window caption", FigureText::TideCaption},
    {"tide window rate under the mouse", FigureText::TideRate},
};

class ShownFigureTest : public RouteChangeWiringTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, ShownFigure>> {
protected:
    void TearDown() override
    {
        QLocale::setDefault(m_before);
        RouteChangeWiringTest::TearDown();
    }

    // The readout holds several lines in one label. The first one with the given beginning is
    // returned, or an empty text if none has it, which the test then reports as showing no
    // figures.
    QString stripLine(const QString& starting) const
    {
        for (const QString& line : window->cursorReadoutLabel()->text().split(QLatin1Char('\n')))
            if (line.startsWith(starting))
                return line;
        return {};
    }

    // Carries out the steps that bring up the chosen text and returns it as shown. Its checks are
    // EXPECTs because it returns a value. A text that never appears comes back empty and is caught
    // by the caller.
    QString show(FigureText shown)
    {
        switch (shown) {
        case FigureText::DragCaption: {
            PointList route;
            for (const auto& [lat, lon] : {std::pair{51.10f, 1.35f}, std::pair{51.07f, 1.42f}}) {
                GpxPoint p;
                p.Lat = lat;
                p.Lon = lon;
                p.Name = QStringLiteral("Mark");
                route.push_back(p);
            }
            EXPECT_TRUE(parts.routes.SetCurrentRoute(route));
            drag(51.07f, 1.42f, 51.00f, 1.55f);
            // The caption and the status bar give the one length.
            const QString panel = window->statusPanel(4)->text();
            EXPECT_TRUE(panel.startsWith(QStringLiteral("Route= "))) << panel.toStdString();
            // "Route= " is 7 characters long, so mid(7) leaves the figure with its unit, such as
            // "9.3nm", which must also close the caption.
            EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":  Route = ") + panel.mid(7)))
                << window->windowTitle().toStdString() << " | " << panel.toStdString();
            return window->windowTitle();
        }
        case FigureText::DividersLabel:
        case FigureText::DividersStrip: {
            test::chooseMenuItem(*window, "mnuDividersOn");
            // The state holds -1, not 1, when the dividers are on. It is checked before the
            // Shift+click, which without dividers would lay a route point instead.
            EXPECT_EQ(pane->state.DividersOn, -1);
            shiftClick(51.05f, 1.40f); // the dividers' zero point
            move(viewerPoint(51.00f, 1.50f));
            if (shown == FigureText::DividersStrip)
                return stripLine(QStringLiteral("Range "));
            auto* label = pane->findChild<QLabel*>(QStringLiteral("lbldividers"));
            return label ? label->text() : QString();
        }
        case FigureText::LayingStrip:
            shiftClick(51.05f, 1.45f);
            shiftClick(50.95f, 1.38f);
            move(viewerPoint(51.02f, 1.31f));
            return stripLine(QStringLiteral("Range "));
        case FigureText::WaypointListCaption:
            withModals([&] { test::chooseMenuItem(*window, "mnuRouteWaypoints"); }, [](QWidget* w) {
                if (auto* list = qobject_cast<FrmRouteWayPoints*>(w)) {
                    QTest::mouseClick(list->cmdAddAll, Qt::LeftButton);
                    QTest::mouseClick(list->cmdOK, Qt::LeftButton);
                }
            });
            return window->windowTitle();
        case FigureText::TideCaption:
        case FigureText::TideRate: {
            QString text;
            withModals([&] { test::chooseMenuItem(*window, "mnuTidesCalculate"); }, [&](QWidget* w) {
                auto* tides = qobject_cast<FrmCorvaneTides*>(w);
                // Any window other than the tide window is shut, so that an unexpected one cannot
                // keep the test waiting.
                if (!tides) {
                    shut(w);
                    return;
                }
                QWidget* graph = tides->Picture1;
                const QPointF middle(graph->width() / 2, graph->height() / 2);
                QMouseEvent over(QEvent::MouseMove, middle, graph->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(graph, &over);
                // The text is copied while the tide window is still open, after the move over the
                // middle of its graph has been handled. Only the copy is used once the window is
                // closed.
                text = shown == FigureText::TideCaption ? tides->windowTitle() : tides->lblrate->text();
                tides->reject();
            });
            return text;
        }
        }
        return {};
    }

    QLocale m_before;
};

} // namespace

// Every figure the windows show a person is one number text, in the locale's own decimal
// separator, whichever command wrote it: a comma locale never sees "40.9nm" beside "40,9nm".
// Each row from a freshly started program.
TEST_P(ShownFigureTest, FiguresAreWrittenInTheLocalesDecimalSeparator)
{
    const QLocale locale{QString::fromLatin1(std::get<0>(GetParam()))};
    QLocale::setDefault(locale);
    const ShownFigure& row = std::get<1>(GetParam());
    const QString text = show(row.shown);
    // Accepts a point or a comma, so a figure with the wrong separator is still found and then
    // fails below: "40.9" under de_DE is picked out and has no comma. Whole numbers are passed
    // over.
    static const QRegularExpression figure(QStringLiteral("\\d+[.,]\\d+"));
    QStringList figures;
    for (auto it = figure.globalMatch(text); it.hasNext();)
        figures << it.next().captured();
    // Without this, a text that is empty or has no decimal figure would pass, as the loop below
    // would have nothing to check.
    ASSERT_FALSE(figures.isEmpty()) << row.name << ": " << text.toStdString() << " | " << messages.join(" | ").toStdString();
    for (const QString& f : figures)
        EXPECT_TRUE(f.contains(locale.decimalPoint())) << f.toStdString() << " in " << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownFigureTest,
                         ::testing::Combine(::testing::Values("en_GB", "de_DE"), ::testing::ValuesIn(kShownFigures)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, ShownFigure>>& info) {
                             std::string n = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so the rest is replaced: "dividers label" under en_GB becomes
                             // en_GB_dividers_label. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });
