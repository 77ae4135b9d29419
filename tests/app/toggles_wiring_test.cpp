// Every switch of the main window, thrown every way a person throws it (its key on the chart, its
// menu item, its toolbar button, and the commands that reset it: Clear, Reset All, Esc, GPS
// Disable, a restart), leaves what shows it (the menu tick, the button's pressed look, the status
// bar's mode text) and the stored setting in step with the state in force, so the next click
// does what the shown state says. The switches are found in the window itself: a new checkable
// item or button that is not in the table fails the enumeration.
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "instruments/windows/frm_gps_log.h"
#include "pty_pair.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSet>
#include <QToolBar>

using namespace corvane;
using corvane::instruments::test::PtyPair;

namespace {

// How a switch reads: its state in force, and its stored setting where it has one.
using SwitchStateOf = std::function<bool(FrmChart&)>;
using SwitchStoredOf = std::function<bool(const ConfigRecord&)>;

struct SwitchReset {
    const char* name;
    std::function<void()> run;
    bool after;   // the state the reset leaves
};

struct ToggleSwitch {
    const char* item;      // its menu item (the main window's, or the chart's pop-up)
    const char* button;    // its toolbar button ("" for none)
    bool viewBar;
    SwitchStateOf inForce;
    SwitchStoredOf stored;       // empty when not stored
    QString statusOn;      // the mode panel while on ("" for none)
    int key = 0;           // its key on the chart (0 for none)
    std::vector<SwitchReset> resets;
};

// The switches with a toolbar twin that the tables below drive.
const char* const kTwinned[] = {
    "mnuWayMouse", "WAYPOINTCLICK", "mnuMouseWayPoint", "ROUTESNAP", "mnuRouteDrag", "DRAGWAYPOINT",
    "mnuDividersOn", "DIVIDERS", "mnuShowTidalStreams", "VIEWSTREAMS", "mnushowTideHeights", "VIEWPORTS",
    "mnuShowWaypoints", "VIEWWAYPOINTS", "mnuWindDisplay", "VIEWWIND", "mnuDisplayWindOverRoute", "WINDOVER",
    "mnuViewChartBoundaries", "BOUNDARIES", "mnuThumbShow", "THUMBNAIL", "mnuPUZoomRect", "ZOOMRECT",
    "mnuGPSCentre", "BOATSNAP", "mnuShowAISDetails", "AISDETAILS",
};

// The checkable items and buttons these tables do not drive, and why.
const char* const kNotDrivenHere[] = {
    "mnuAnimatePause",      // the animation's pause, no button
    "ANIMATE",              // runs Forward / Exit Animation, no check item
    "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect",   // AIS display, no button
    "mnuUserEntered", "mnuSmartMet",   // the wind source, a pair of menu items
    "mnuToolBarVisible",    // hides the toolbars themselves
    "SHOWAIS",              // a button alone: checked beside the layers
    "mnuViewVectors", "VECTORS",         // greyed until a calculation
};

class TogglesWiringTest : public test::SampleProgramTest {
protected:
    static QAction* tick(FrmChart& w, const char* item)
    {
        if (QAction* a = w.item(QString::fromLatin1(item)))
            return a;
        return w.chartPane()->findChild<QAction*>(QString::fromLatin1(item));
    }
    static bool pressed(FrmChart& w, const ToggleSwitch& s)
    {
        return w.buttonPressed(s.viewBar ? FrmChart::ToolbarId::View : FrmChart::ToolbarId::Main,
                               QString::fromLatin1(s.button));
    }
    void clickButton(const ToggleSwitch& s)
    {
        const auto bar = s.viewBar ? FrmChart::ToolbarId::View : FrmChart::ToolbarId::Main;
        const FrmChart::ToolButton* b = window->button(bar, QString::fromLatin1(s.button));
        ASSERT_TRUE(b && b->action->isEnabled()) << s.button;
        QWidget* w = window->toolbar(bar)->widgetForAction(b->action);
        ASSERT_TRUE(w) << s.button;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void key(int k) { QTest::keyClick(pane->oGdViewer(), static_cast<Qt::Key>(k)); }
    // Everything that shows the switch says `on`, and `on` is in force.
    static void expectShown(FrmChart& w, const ToggleSwitch& s, bool on, const std::string& way)
    {
        SCOPED_TRACE(std::string(s.item) + " after " + way);
        EXPECT_EQ(s.inForce(w), on) << "in force";
        EXPECT_EQ(tick(w, s.item)->isChecked(), on) << "menu tick";
        if (*s.button) {
            EXPECT_EQ(pressed(w, s), on) << "button";
        }
        if (!s.statusOn.isEmpty()) {
            EXPECT_EQ(w.statusPanel(1)->text() == s.statusOn, on) << w.statusPanel(1)->text().toStdString();
        }
        if (s.stored) {
            ConfigRecord file;
            ASSERT_TRUE(readConfigFile(ConfigFilePath(), file));
            EXPECT_EQ(s.stored(file), on) << "stored setting";
        }
    }
    // The switch thrown each way, twice, each time from the state shown; then each reset from on.
    void throwEveryWay(const ToggleSwitch& s, const std::function<void()>& ready)
    {
        std::vector<std::pair<std::string, std::function<void()>>> ways;
        if (s.key)
            ways.push_back({"its key", [&] { key(s.key); }});
        ways.push_back({"its menu item", [&] { tick(*window, s.item)->trigger(); }});
        if (*s.button)
            ways.push_back({"its button", [&] { clickButton(s); }});
        for (int round = 0; round < 2; ++round)
            for (const auto& [way, run] : ways) {
                ready();
                const bool before = s.inForce(*window);
                run();
                expectShown(*window, s, !before, way);
            }
        for (const SwitchReset& r : s.resets) {
            ready();
            if (!s.inForce(*window))
                tick(*window, s.item)->trigger();
            ASSERT_TRUE(s.inForce(*window)) << s.item;
            r.run();
            expectShown(*window, s, r.after, r.name);
            if (*s.button) {
                // The next click does what the button shows.
                ready();
                clickButton(s);
                expectShown(*window, s, !r.after, std::string("a click after ") + r.name);
            }
        }
    }
    // The program started again on the same files shows each stored switch as stored.
    void expectRestartShows(const std::vector<ToggleSwitch>& switches)
    {
        window.reset();
        ProgramParts again;
        auto restarted = std::make_unique<FrmChart>();
        WireMainWindow(*restarted, again);
        ASSERT_TRUE(test::programLoads(*restarted));
        ConfigRecord file;
        ASSERT_TRUE(readConfigFile(ConfigFilePath(), file));
        for (const ToggleSwitch& s : switches)
            if (s.stored)
                expectShown(*restarted, s, s.stored(file), "a restart");
    }

    // The resets, as a person gives them.
    void routeClear()
    {
        answer = true;
        window->item("mnurouteclear")->trigger();
    }
    void resetAll()
    {
        window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "RESETALL")->index);
    }
    void escape()
    {
        // A first Esc may only drop a calculation; the next one is the full reset.
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
    }
    void routeLaid()
    {
        if (parts.routes.pointCount() < 2)
            loadSampleRoute();
    }
};

} // namespace

TEST_F(TogglesWiringTest, EveryCheckableItemAndButtonIsInTheTable)
{
    QSet<QString> known;
    for (const char* n : kTwinned)
        known << QString::fromLatin1(n);
    for (const char* n : kNotDrivenHere)
        known << QString::fromLatin1(n);
    // The toolbars' own show/hide switches are offered nowhere: View > "Show/Hide Toolbar" is the
    // toolbars' one switch.
    EXPECT_EQ(window->createPopupMenu(), nullptr);
    QSet<QAction*> toolbarsOwn;
    for (auto bar : {FrmChart::ToolbarId::Main, FrmChart::ToolbarId::View})
        toolbarsOwn << window->toolbar(bar)->toggleViewAction();
    for (QAction* a : window->findChildren<QAction*>())
        if (a->isCheckable() && !toolbarsOwn.contains(a)) {
            EXPECT_TRUE(known.contains(a->objectName())) << "a switch the table does not know: " << a->objectName().toStdString();
        }
    for (auto bar : {FrmChart::ToolbarId::Main, FrmChart::ToolbarId::View})
        for (int i = 1; i <= window->buttonCount(bar); ++i) {
            const FrmChart::ToolButton* b = window->button(bar, i);
            if (b->kind == FrmChart::ButtonKind::Check) {
                EXPECT_TRUE(known.contains(b->key)) << b->key.toStdString();
            }
        }
}

TEST_F(TogglesWiringTest, RouteModesAndTheDividers)
{
    const QString dragText = "Mode = Route Drag; RIGHT Mouse hold & drag";
    const QString dividersText = "Mode = Dividers (Shift + Click sets zero point)";
    auto clear = [&] { routeClear(); };
    auto all = [&] { resetAll(); };
    auto esc = [&] { escape(); };
    const std::vector<ToggleSwitch> switches = {
        {"mnuWayMouse", "WAYPOINTCLICK", false,
         [](FrmChart& w) { return w.chartPane()->state.ClickMode == ClickModeWaypointEntry; }, {},
         "Mode = Waypoint Input (Shift + Click using mouse)", 0,
         {{"Route > Clear", clear, false}, {"Reset All", all, false}, {"Esc", esc, false}}},
        {"mnuMouseWayPoint", "ROUTESNAP", false, [](FrmChart& w) { return w.chartPane()->state.SnapToWaypointOn == -1; },
         {}, "", 0, {{"Route > Clear", clear, false}, {"Reset All", all, true}}},
        {"mnuRouteDrag", "DRAGWAYPOINT", false, [](FrmChart& w) { return w.chartPane()->state.RouteDragMode == -1; }, {},
         dragText, 0, {{"Route > Clear", clear, false}, {"Reset All", all, false}, {"Esc", esc, false}}},
        {"mnuDividersOn", "DIVIDERS", false, [](FrmChart& w) { return w.chartPane()->state.DividersOn == -1; }, {},
         dividersText, 0, {{"Route > Clear", clear, false}, {"Reset All", all, false}, {"Esc", esc, false}}},
    };
    for (const ToggleSwitch& s : switches) {
        // Each starts off, with a route on the chart (the drag button waits for one).
        ASSERT_NO_FATAL_FAILURE(routeLaid());
        if (s.inForce(*window))
            tick(*window, s.item)->trigger();
        throwEveryWay(s, [&] { routeLaid(); });
        if (s.inForce(*window))
            tick(*window, s.item)->trigger();
    }

    // Each switch turned on, every way, over each other one: it is in force and shows so; the one
    // under it stays on unless the two cannot work together (the dividers and the route drag both
    // take the right mouse button: either one turned on ends the other), and shows what is in
    // force; the mode panel names a mode in force.
    const auto endsTheOther = [](const ToggleSwitch& a, const ToggleSwitch& b) {
        const QSet<QString> rightButton{QStringLiteral("mnuDividersOn"), QStringLiteral("mnuRouteDrag")};
        return rightButton.contains(QLatin1String(a.item)) && rightButton.contains(QLatin1String(b.item));
    };
    const auto allOff = [&] {
        ASSERT_NO_FATAL_FAILURE(routeLaid());
        for (const ToggleSwitch& s : switches)
            if (s.inForce(*window))
                tick(*window, s.item)->trigger();
    };
    for (const ToggleSwitch& under : switches)
        for (const ToggleSwitch& s : switches) {
            if (&s == &under)
                continue;
            std::vector<std::pair<std::string, std::function<void()>>> ways;
            if (s.key)
                ways.push_back({"its key", [&] { key(s.key); }});
            ways.push_back({"its menu item", [&] { tick(*window, s.item)->trigger(); }});
            if (*s.button)
                ways.push_back({"its button", [&] { clickButton(s); }});
            for (const auto& [way, run] : ways) {
                SCOPED_TRACE(std::string(s.item) + " turned on by " + way + " over " + under.item);
                ASSERT_NO_FATAL_FAILURE(allOff());
                tick(*window, under.item)->trigger();
                ASSERT_TRUE(under.inForce(*window));
                run();
                const bool underStays = !endsTheOther(s, under);
                for (const auto& [shown, on] : {std::pair{&s, true}, std::pair{&under, underStays}}) {
                    EXPECT_EQ(shown->inForce(*window), on) << shown->item << " in force";
                    EXPECT_EQ(tick(*window, shown->item)->isChecked(), on) << shown->item << "'s menu tick";
                    if (*shown->button) {
                        EXPECT_EQ(pressed(*window, *shown), on) << shown->button << " pressed";
                    }
                }
                const QString panel = window->statusPanel(1)->text();
                QStringList inForce;
                for (const ToggleSwitch& m : switches)
                    if (!m.statusOn.isEmpty() && m.inForce(*window))
                        inForce << m.statusOn;
                if (!inForce.isEmpty()) {
                    EXPECT_TRUE(inForce.contains(panel)) << "the mode panel reads \"" << panel.toStdString()
                                                         << "\", in force: " << inForce.join(" / ").toStdString();
                }
                for (const ToggleSwitch& m : switches)
                    if (!m.statusOn.isEmpty() && !m.inForce(*window)) {
                        EXPECT_NE(panel, m.statusOn) << "the mode panel names " << m.item << ", which is off";
                    }
            }
        }
    ASSERT_NO_FATAL_FAILURE(allOff());
}

TEST_F(TogglesWiringTest, ClearKeepsTheWaypointFileShownAndEndsTheSnap)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    window->item("mnuMouseWayPoint")->trigger();
    ASSERT_EQ(pane->state.SnapToWaypointOn, -1);
    const QString waypoints = window->statusPanel(3)->text();
    ASSERT_TRUE(waypoints.startsWith("Waypoints = ")) << waypoints.toStdString();
    routeClear();
    ASSERT_EQ(parts.routes.pointCount(), 0);
    EXPECT_EQ(window->statusPanel(3)->text(), waypoints);
    EXPECT_TRUE(window->statusPanel(4)->text().isEmpty());
    EXPECT_EQ(pane->state.SnapToWaypointOn, 0);
    EXPECT_EQ(pane->state.SnappedWaypointFound, 0);
}

TEST_F(TogglesWiringTest, ChartLayersAndTheirStoredSettings)
{
    const std::vector<ToggleSwitch> switches = {
        {"mnuShowTidalStreams", "VIEWSTREAMS", true, [](FrmChart&) { return Config.ShowTidalStreams == 1.0f; },
         [](const ConfigRecord& c) { return c.ShowTidalStreams == 1.0f; }, "", Qt::Key_S, {}},
        {"mnushowTideHeights", "VIEWPORTS", true, [](FrmChart&) { return Config.ShowTidePorts == -1; },
         [](const ConfigRecord& c) { return c.ShowTidePorts == -1; }, "", Qt::Key_P, {}},
        {"mnuShowWaypoints", "VIEWWAYPOINTS", true, [](FrmChart&) { return Config.ShowWaypoints == 1.0f; },
         [](const ConfigRecord& c) { return c.ShowWaypoints == 1.0f; }, "", Qt::Key_W, {}},
        {"mnuWindDisplay", "VIEWWIND", true, [](FrmChart&) { return Config.ShowWindGrid == -1; },
         [](const ConfigRecord& c) { return c.ShowWindGrid == -1; }, "", 0, {}},
        {"mnuDisplayWindOverRoute", "WINDOVER", true, [](FrmChart&) { return Config.ShowWindOverRoute == -1; },
         [](const ConfigRecord& c) { return c.ShowWindOverRoute == -1; }, "", Qt::Key_N, {}},
        {"mnuViewChartBoundaries", "BOUNDARIES", true, [](FrmChart&) { return Config.ShowChartBoundaries == -1; },
         [](const ConfigRecord& c) { return c.ShowChartBoundaries == -1; }, "", 0, {}},
        {"mnuThumbShow", "THUMBNAIL", true,
         [](FrmChart& w) { return !w.chartPane()->findChild<QWidget*>("Gdviewer2")->isHidden(); }, {}, "", 0, {}},
        {"mnuPUZoomRect", "ZOOMRECT", true, [](FrmChart& w) { return w.chartPane()->state.ZoomRectangleMode == -1; }, {},
         "", 0, {}},
    };
    for (const ToggleSwitch& s : switches)
        throwEveryWay(s, [] {});
    // The AIS targets' button, a switch of its own: pressed while they are drawn, from the start.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->buttonPressed(FrmChart::ToolbarId::View, "SHOWAIS"), ShowAISTargets == -1) << i;
        window->clickButton(FrmChart::ToolbarId::View, window->button(FrmChart::ToolbarId::View, "SHOWAIS")->index);
    }
    // One layer left on and one off, so the restart shows both.
    if (Config.ShowWindOverRoute != -1)
        window->item("mnuDisplayWindOverRoute")->trigger();
    if (Config.ShowTidePorts == -1)
        window->item("mnushowTideHeights")->trigger();
    expectRestartShows(switches);
}

TEST_F(TogglesWiringTest, FollowTheBoatWhileTheGpsRuns)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair;
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(3, pair.link);
    Config.GPSPortIndex = 3;
    Config.GPSBaudCode = 4;
    Config.DataLogging = 0;
    auto enableGps = [&] {
        withModals([&] { window->item("mnuGPSattach")->trigger(); }, [](QWidget* w) {
            if (auto* d = qobject_cast<instruments::FrmGPSLog*>(w)) {
                d->txtFileName->setText("Follow");
                QTest::mouseClick(d->cmdOk, Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
        ASSERT_TRUE(window->GpsOn()) << messages.join(" | ").toStdString();
    };
    const ToggleSwitch follow{"mnuGPSCentre", "BOATSNAP", true, [](FrmChart&) { return Config.CentreOnBoat == -1; },
                        [](const ConfigRecord& c) { return c.CentreOnBoat == -1; }, "", Qt::Key_G,
                        {{"GPS Disable and Enable",
                          [&] {
                              window->item("mnuPosGpsDisconnect")->trigger();
                              enableGps();
                          },
                          true}}};
    // The button pressed before the link runs counts as much as the item afterwards.
    ASSERT_EQ(Config.CentreOnBoat, 0);
    clickButton(follow);
    ASSERT_NO_FATAL_FAILURE(enableGps());
    expectShown(*window, follow, true, "the button, then GPS Enable");
    throwEveryWay(follow, [] {});
    window->item("mnuPosGpsDisconnect")->trigger();
    expectShown(*window, follow, Config.CentreOnBoat == -1, "GPS Disable");
    expectRestartShows({follow});
}

TEST_F(TogglesWiringTest, AisDetailsWhileAisRuns)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    PtyPair pair(QStringLiteral("details"));
    ASSERT_TRUE(pair.ready());
    parts.serial.setPortPath(5, pair.link);
    Config.AISPortIndex = 5;
    Config.AISBaudCode = 7;
    Config.CombinedGPSAISPort = 0;
    Config.DataLogging = 0;
    auto enableAis = [&] {
        withModals([&] { window->item("mnuAISEnable")->trigger(); }, [](QWidget* w) {
            if (auto* d = qobject_cast<instruments::FrmGPSLog*>(w)) {
                d->txtFileName->setText("Details");
                QTest::mouseClick(d->cmdOk, Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
        ASSERT_TRUE(window->AisOn()) << messages.join(" | ").toStdString();
    };
    const ToggleSwitch details{"mnuShowAISDetails", "AISDETAILS", true,
                               [](FrmChart&) { return Config.ShowAISDetails == -1; },
                               [](const ConfigRecord& c) { return c.ShowAISDetails == -1; }, "", 0,
                               {{"AIS Disable and Enable",
                                 [&] {
                                     answer = true;
                                     window->item("mnuAISDisable")->trigger();
                                     enableAis();
                                 },
                                 true}}};
    ASSERT_NO_FATAL_FAILURE(enableAis());
    throwEveryWay(details, [] {});
    answer = true;
    window->item("mnuAISDisable")->trigger();
    expectRestartShows({details});
}

// General Settings' "Use Tidal Streams in Calculations" is one switch over every control that
// needs the streams in use: unticked and OK, each is offered no more (its menu item and the
// toolbar button that runs it, so nothing is left to click for nothing) and the construction
// vectors are not drawn; ticked again, each is back as it was. Either way the window shows what
// a program started with that setting shows.
TEST_F(TogglesWiringTest, TheStreamControlsFollowUseTidalStreams)
{
    struct Control {
        const char* item;
        const char* button;   // the toolbar button that runs the item ("" for none)
        bool viewBar;
    };
    const Control controls[] = {
        {"mnuShowTidalStreams", "VIEWSTREAMS", true}, {"mnuRouteOptimise", "OPTIMISE", false},
        {"mnuViewVectors", "VECTORS", true},          {"mnuTideRollVexa", "", false},
        {"mnuTideRollMinus", "", false},              {"mnuCalcCOG", "", false},
    };
    auto barOf = [](const Control& c) { return c.viewBar ? FrmChart::ToolbarId::View : FrmChart::ToolbarId::Main; };
    // What a person sees of each control: offered, ticked or pressed; and whether the vectors are drawn.
    auto shown = [&](FrmChart& w) {
        QStringList seen;
        for (const Control& c : controls) {
            const QAction* a = w.item(QString::fromLatin1(c.item));
            seen << QStringLiteral("%1 shown %2 checked %3").arg(c.item).arg(a->isVisible()).arg(a->isChecked());
            if (*c.button) {
                const QAction* b = w.button(barOf(c), QString::fromLatin1(c.button))->action;
                seen << QStringLiteral("%1 shown %2 pressed %3").arg(c.button).arg(b->isVisible()).arg(b->isChecked());
            }
        }
        seen << QStringLiteral("vectors drawn %1").arg(w.chartPane()->CTSVectorsOn);
        return seen.join(QLatin1Char('\n')).toStdString();
    };
    auto useStreams = [&](bool on) {
        bool pressed = false;
        withModals([&] { window->item("mnuConfigProgram")->trigger(); }, [&](QWidget* w) {
            if (auto* settings = qobject_cast<FrmConfigure*>(w)) {
                settings->findChild<QCheckBox*>("chkUseTides")->setChecked(on);
                QTest::mouseClick(settings->findChild<QPushButton*>("cmdconfigok"), Qt::LeftButton);
                pressed = true;
            }
            if (w->isVisible())
                shut(w);
        });
        ASSERT_TRUE(pressed);
        ASSERT_EQ(Config.StreamDataAvailable, on ? -1 : 0);
    };

    // A program started with the streams in use; a route calculated, so OPT and VC are offered.
    const std::string startedWithStreams = shown(*window);
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    ASSERT_TRUE(window->button(FrmChart::ToolbarId::Main, "OPTIMISE")->action->isEnabled());
    ASSERT_TRUE(window->button(FrmChart::ToolbarId::View, "VECTORS")->action->isEnabled());
    ASSERT_EQ(Config.ShowTidalStreams, 1.0f);
    ASSERT_EQ(Config.ShowCTSVectors, -1);

    ASSERT_NO_FATAL_FAILURE(useStreams(false));
    for (const Control& c : controls) {
        SCOPED_TRACE(c.item);
        EXPECT_FALSE(window->item(QString::fromLatin1(c.item))->isEnabled());
        if (*c.button) {
            const QAction* b = window->button(barOf(c), QString::fromLatin1(c.button))->action;
            EXPECT_FALSE(b->isVisible()) << c.button;
            EXPECT_FALSE(b->isEnabled()) << c.button;
        }
    }
    EXPECT_EQ(pane->CTSVectorsOn, 0);
    // The S key does nothing either, and the layer's own switch is kept for later.
    key(Qt::Key_S);
    EXPECT_EQ(Config.ShowTidalStreams, 1.0f);
    const std::string withoutStreams = shown(*window);

    // Ticked again: everything as a program started with the streams in use shows it, and the
    // buttons work again.
    ASSERT_NO_FATAL_FAILURE(useStreams(true));
    EXPECT_EQ(shown(*window), startedWithStreams);
    EXPECT_TRUE(window->button(FrmChart::ToolbarId::Main, "OPTIMISE")->action->isEnabled());
    EXPECT_TRUE(window->button(FrmChart::ToolbarId::View, "VIEWSTREAMS")->action->isEnabled());
    EXPECT_TRUE(window->buttonPressed(FrmChart::ToolbarId::View, "VIEWSTREAMS"));
    EXPECT_EQ(pane->CTSVectorsOn, -1);

    // A program started without the streams in use shows what the unticking showed.
    ASSERT_NO_FATAL_FAILURE(useStreams(false));
    window.reset();
    ProgramParts again;
    auto restarted = std::make_unique<FrmChart>();
    WireMainWindow(*restarted, again);
    ASSERT_TRUE(test::programLoads(*restarted));
    EXPECT_EQ(shown(*restarted), withoutStreams);
}
