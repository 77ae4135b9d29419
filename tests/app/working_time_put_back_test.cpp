// Commands that take the working time through other times put back the one the person set when
// they end, whichever way they end: the track animation left by any way out (its menu, its
// button, Esc and Backspace on the chart, a new route, Route > Clear, the main window closing),
// and Tools > Streams to CSV stepping through its hours and days. A person reads it in the
// caption's time, and the clock runs on as it did before, after F8's file window too.
#include "app/dialogs/frm_configure.h"
#include "foundation/windows/frm_timdat.h"
#include "instruments/windows/frm_comms_info.h"
#include "instruments/windows/frm_gps_log.h"
#include "pty_pair.h"
#include "app/sample_program_fixture.h"
#include "app/windows/frm_chart.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "platform/number_text.h"
#include "streams/diamonds.h"
#include "streams/stream_export.h"
#include "streams/windows/frm_select_l25.h"
#include "streams/windows/streams_dialogs.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <vector>

using namespace corvane;
using T = FrmChart::ToolbarId;

namespace {

class WorkingTimePutBack : public test::SampleProgramTest {
protected:
    void TearDown() override
    {
        parts.programAnimation.TimerAnimate.stop();
        test::SampleProgramTest::TearDown();
    }
    void run(const char* item) { test::chooseMenuItem(*window, QString::fromLatin1(item)); }
    void tick() { QMetaObject::invokeMethod(&parts.programAnimation.TimerAnimate, "timeout"); }
    void press(Qt::Key key) { QTest::keyClick(pane->oGdViewer(), key); }
    QString captionTime() const { return window->windowTitle().section(QStringLiteral("  "), 0, 1); }
    void moveMouse(QPoint p)
    {
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent e(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(vp, &e);
    }
    void clickAnimateButton() { window->clickButton(T::Main, window->button(T::Main, "ANIMATE")->index); }
};

class AnimationWayOut;

// A way out of a play started by the menu's "Forward" and moved on two ticks.
struct WayOut {
    const char* name;
    std::function<void(AnimationWayOut&)> leave;
    bool windowStays = true;
};

class AnimationWayOut : public WorkingTimePutBack, public ::testing::WithParamInterface<WayOut> {
public:
    // The fixture's helpers for the table's rows.
    void runItem(const char* item) { run(item); }
    void key(Qt::Key k) { press(k); }
    void animateButton() { clickAnimateButton(); }
    void markMiddleOfTheTrack()
    {
        const std::vector<CogPoint>& track = parts.passage.CogPoints;
        const CogPoint& p = track[track.size() / 2];
        moveMouse(viewerPoint(p.Lat, p.Lon));
        press(Qt::Key_T);
    }
    void loadRouteAgain() { loadSampleRoute(); }
    void closeWindow() { window->close(); }
    void answerYes() { answer = true; }
    // Select > "Date and Time": `time` typed, OK.
    void chooseTimeByHand(const QString& time)
    {
        withModals([&] { run("mnudate"); }, [&](QWidget* w) {
            if (auto* entry = qobject_cast<FrmTimDat*>(w)) {
                entry->txtSelTime->selectAll();
                QTest::keyClicks(entry->txtSelTime, time);
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
            }
            if (w->isVisible())
                shut(w);
        });
    }
    QString panel(int n) const { return window->statusPanel(n)->text(); }
};

// Every way out of a play started by the menu's "Forward" and moved on two ticks.
const std::vector<WayOut>& waysOutOfThePlay()
{
    static const std::vector<WayOut> ways{
        WayOut{"ExitAnimation", [](AnimationWayOut& t) { t.runItem("mnuAnimateStop"); }},
        // The button pressed plays from where the menu's play is, released it leaves.
        WayOut{"AnimateButton", [](AnimationWayOut& t) { t.animateButton(); t.animateButton(); }},
        WayOut{"EscOnTheChart", [](AnimationWayOut& t) { t.key(Qt::Key_Escape); }},
        WayOut{"BackspaceOnTheChart", [](AnimationWayOut& t) { t.key(Qt::Key_Backspace); }},
        WayOut{"PauseThenEsc", [](AnimationWayOut& t) { t.runItem("mnuAnimatePause"); t.key(Qt::Key_Escape); }},
        WayOut{"TKeyThenEsc",
               [](AnimationWayOut& t) {
                   t.runItem("mnuAnimatePause");
                   t.markMiddleOfTheTrack();
                   t.key(Qt::Key_Escape);
               }},
        WayOut{"ANewRoute", [](AnimationWayOut& t) { t.loadRouteAgain(); }},
        WayOut{"RouteClear", [](AnimationWayOut& t) { t.answerYes(); t.runItem("mnurouteclear"); }},
        WayOut{"ClosingTheMainWindow", [](AnimationWayOut& t) { t.closeWindow(); }, false}};
    return ways;
}

} // namespace

TEST_P(AnimationWayOut, PutsBackTheWorkingTimeAndTheClock)
{
    const WayOut& way = GetParam();
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    // The calculation made its departure the working time: the time the person set.
    const int16_t day = ProgramDayOfYear, year = ProgramYear, userTimeSet = UserTimeSet;
    const float hours = ProgramHours;
    const QString caption = captionTime();
    ASSERT_TRUE(caption.startsWith(QStringLiteral("Corvane - Selected Time = 09:40"))) << caption.toStdString();
    ASSERT_TRUE(window->clockTimer()->isActive());

    run("mnuAnimateStart");
    tick();
    tick();
    ASSERT_NE(ProgramHours, hours) << "the play did not move the working time";
    // The caption shows the play's time, as a person sees it while the boat moves on.
    window->UpdateCaption();
    ASSERT_NE(captionTime(), caption);

    way.leave(*this);

    EXPECT_FALSE(parts.programAnimation.TimerAnimate.isActive());
    EXPECT_EQ(parts.passage.AnimationOn, 0);
    EXPECT_EQ(ProgramDayOfYear, day);
    EXPECT_EQ(ProgramYear, year);
    EXPECT_FLOAT_EQ(ProgramHours, hours);
    EXPECT_EQ(UserTimeSet, userTimeSet);
    if (way.windowStays) {
        EXPECT_EQ(captionTime().toStdString(), caption.toStdString());
        EXPECT_TRUE(window->clockTimer()->isActive());
        expectTidesAtWorkingTime(way.name);
    }
}

// A tide step keeps its stepped time to return to; a calculation made after it departs at the
// time the person types, and that is the time every way out of its animation returns to. The
// caption's passage figures name the departure they were made for, whatever the working time
// beside them (the play's, the step's, the departure's).
TEST_P(AnimationWayOut, ReturnsToTheDepartureOfACalculationMadeAfterATideStep)
{
    const WayOut& way = GetParam();
    chooseWorkingTime(QDate(2026, 12, 16).dayOfYear(), 2026, 19.0f + 7.0f / 60.0f);
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    run("mnuTideRollVexa");
    ASSERT_FLOAT_EQ(ProgramHours, 19.5f);
    withModals([&] { run("mnucalcrte"); }, [&](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            calc->rtedeptime->selectAll();
            QTest::keyClicks(calc->rtedeptime, QStringLiteral("10:00"));
            QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
            if (calc->isVisible())
                shut(calc);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        } else {
            shut(w);
        }
    });
    ASSERT_GT(parts.passage.lastCogIndex(), 0) << messages.join(" | ").toStdString();
    ASSERT_FLOAT_EQ(ProgramHours, 10.0f);
    const QString departure = QStringLiteral("Departing 10:00 16 Dec 2026,  Time Taken = ");
    // The passage's figures in the caption, if it shows them, name the departure they belong to.
    auto expectFiguresNamed = [&](const char* when) {
        window->UpdateCaption();
        const QString title = window->windowTitle();
        if (title.contains(QLatin1String("Time Taken"))) {
            EXPECT_TRUE(title.contains(departure)) << when << ": " << title.toStdString();
        }
    };
    ASSERT_TRUE(window->windowTitle().contains(QLatin1String("Time Taken"))) << window->windowTitle().toStdString();
    expectFiguresNamed("after the calculation");

    run("mnuAnimateStart");
    tick();
    tick();
    ASSERT_NE(ProgramHours, 10.0f) << "the play did not move the working time";
    expectFiguresNamed("while the play runs");

    way.leave(*this);

    EXPECT_FALSE(parts.programAnimation.TimerAnimate.isActive());
    EXPECT_EQ(ProgramDayOfYear, QDate(2026, 12, 16).dayOfYear());
    EXPECT_FLOAT_EQ(ProgramHours, 10.0f) << "the working time went back to " << HoursToHHMM(ProgramHours).toStdString();
    EXPECT_EQ(UserTimeSet, -1);
    if (way.windowStays) {
        EXPECT_TRUE(captionTime().startsWith(QStringLiteral("Corvane - Selected Time = 10:00"))) << captionTime().toStdString();
        expectFiguresNamed(way.name);
        expectTidesAtWorkingTime(way.name);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, AnimationWayOut, ::testing::ValuesIn(waysOutOfThePlay()),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// A play paused on a step of the track, its "ETA : ..." in the status bar, then left by any way
// out, or sailed anew under it (a tide step, a new calculation), or given a working time of
// another moment (Realtime Mode, Select > Date and Time): the status bar stands as it does for
// the working time with no play, the waypoint file named again where the step stood and no step
// in any panel. The caption gives the working time, and the passage it shows departs then.
namespace {
class StatusBarAfterThePlay : public AnimationWayOut {};

// Every way out above but the window closing, and every move under the play to another moment.
std::vector<WayOut> waysOutAndNewMoments()
{
    std::vector<WayOut> ways;
    for (const WayOut& way : waysOutOfThePlay())
        if (way.windowStays)
            ways.push_back(way);
    for (const WayOut& way : {
             WayOut{"TidesForward", [](AnimationWayOut& t) { t.runItem("mnuTideRollVexa"); }},
             WayOut{"TidesBack", [](AnimationWayOut& t) { t.runItem("mnuTideRollMinus"); }},
             WayOut{"ANewCalculation", [](AnimationWayOut& t) { t.calculateRouteDeparting(QStringLiteral("11:00")); }},
             WayOut{"ResultsClear", [](AnimationWayOut& t) { t.answerYes(); t.runItem("mnurouteresultsclear"); }},
             WayOut{"RealtimeMode", [](AnimationWayOut& t) { t.runItem("mnuselrealtime"); }},
             WayOut{"DateAndTime", [](AnimationWayOut& t) { t.chooseTimeByHand(QStringLiteral("15:20")); }},
         })
        ways.push_back(way);
    return ways;
}
} // namespace

TEST_P(StatusBarAfterThePlay, StandsAsForTheWorkingTimeWithoutAPlay)
{
    const WayOut& way = GetParam();
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    const QString idle = panel(3);
    ASSERT_TRUE(idle.startsWith(QStringLiteral("Waypoints = "))) << idle.toStdString();
    run("mnuAnimateStart");
    tick();
    tick();
    run("mnuAnimatePause");
    ASSERT_TRUE(panel(3).startsWith(QStringLiteral("ETA : "))) << panel(3).toStdString();

    way.leave(*this);

    EXPECT_EQ(panel(3).toStdString(), idle.toStdString()) << "the step of the track still shown";
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(panel(n).contains(QLatin1String("ETA"))) << "panel " << n << ": " << panel(n).toStdString();
    const QString caption = window->windowTitle();
    const QString time = HoursToHHMM(ProgramHours);
    EXPECT_TRUE(caption.contains(QStringLiteral("Selected Time = ") + time)) << caption.toStdString();
    static const QRegularExpression departing(QStringLiteral("Departing (\\d\\d:\\d\\d)"));
    if (const QRegularExpressionMatch m = departing.match(caption); m.hasMatch()) {
        EXPECT_EQ(m.captured(1).toStdString(), time.toStdString()) << caption.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, StatusBarAfterThePlay, ::testing::ValuesIn(waysOutAndNewMoments()),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// A play of the calculated track as a person runs it: how it starts, and how it is paused and
// played on.
struct Play {
    const char* name;
    const char* start;        // the Animate menu's item, or null for the Animate button held down
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Play& p) { return out << p.name; }

class AnimationStepsInTheCaption : public WorkingTimePutBack, public ::testing::WithParamInterface<Play> {
public:
    // The time and date the status bar and the track's label give for the step shown, as the
    // caption words them: "Selected Time = 11:24  16/12/2026".
    QString stepShown() const
    {
        const QString status = window->statusPanel(3)->text();
        const QString label = parts.passage.HighlightedTrackLabel;
        static const QRegularExpression eta(QStringLiteral("^ETA : (\\d\\d:\\d\\d)"));
        static const QRegularExpression day(QStringLiteral("^ETA : \\d\\d:\\d\\d  (\\d+) (\\w+)"));
        const QRegularExpressionMatch t = eta.match(status), d = day.match(label);
        if (!t.hasMatch() || !d.hasMatch())
            return QStringLiteral("no step shown: \"%1\", \"%2\"").arg(status, label);
        int month = 0;
        for (int m = 1; m <= 12; ++m)
            if (QLocale::c().monthName(m, QLocale::ShortFormat) == d.captured(2))
                month = m;
        return QStringLiteral("Selected Time = %1  %2/%3/2026").arg(t.captured(1), d.captured(1)).arg(month);
    }
    QString caption() const { return window->windowTitle(); }
};

// Animate > Forward (or Reverse, or the Animate button) after a route calculation departing 09:40
// on 16 December 2026: the caption gives the time and date of every step the chart, the track's
// label and the status bar show, while the play runs, while it is paused, and at the track's end.
TEST_P(AnimationStepsInTheCaption, TheCaptionGivesTheTimeOfEachStep)
{
    const Play& play = GetParam();
    chooseWorkingTime(QDate(2026, 12, 16).dayOfYear(), 2026, 10.0f);
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    ASSERT_TRUE(caption().contains(QStringLiteral("Selected Time = 09:40  16/12/2026"))) << caption().toStdString();
    if (play.start)
        run(play.start);
    else
        clickAnimateButton();
    ASSERT_TRUE(parts.programAnimation.TimerAnimate.isActive());
    QString last;
    int steps = 0;
    for (; steps < 400 && parts.programAnimation.TimerAnimate.isActive(); ++steps) {
        tick();
        if (!parts.programAnimation.TimerAnimate.isActive())
            break;   // the track's end
        last = stepShown();
        ASSERT_TRUE(caption().contains(last)) << "step " << steps << " running: " << last.toStdString() << ", caption "
                                              << caption().toStdString();
        if (steps % 5 == 2) {
            run("mnuAnimatePause");
            ASSERT_FALSE(parts.programAnimation.TimerAnimate.isActive());
            EXPECT_TRUE(caption().contains(last)) << "step " << steps << " paused: " << caption().toStdString();
            run("mnuAnimatePause");
            ASSERT_TRUE(parts.programAnimation.TimerAnimate.isActive());
        }
    }
    ASSERT_GT(steps, 5) << "the play gave too few steps to read";
    // The end reached: the caption stays at the last step shown.
    EXPECT_TRUE(caption().contains(last)) << "at the end: " << last.toStdString() << ", caption "
                                          << caption().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPlay, AnimationStepsInTheCaption,
                         ::testing::Values(Play{"Forward", "mnuAnimateStart"}, Play{"Reverse", "mnuAnimateReverse"},
                                           Play{"AnimateButton", nullptr}),
                         [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

// Tools > Streams to CSV steps the working time through 34 days from 00:00 of the working day;
// when it is done the working time, its mode and the tides are the person's again.
TEST_F(WorkingTimePutBack, AStreamExportPutsBackTheWorkingTimeTheUserSet)
{
    struct Row {
        const char* what;
        bool realTime;
    } rows[] = {{"a chosen time across the year's end", false}, {"real time", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.realTime) {
            run("mnuselrealtime");
            ASSERT_EQ(UserTimeSet, 0);
        } else {
            chooseWorkingTime(365, 2026, 12.0f); // 31 December 2026, 12:00
            window->UpdateCaption();
        }
        const int16_t day = ProgramDayOfYear, year = ProgramYear, userTimeSet = UserTimeSet;
        const float hours = ProgramHours;
        const QString caption = captionTime();
        QDir(TidalComponentsFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(TidalComponentsFolder()));
        messages.clear();

        test::chooseMenuItem(*window, QStringLiteral("mnuStreamstoCSV"));
        ASSERT_EQ(messages, QStringList{QStringLiteral("End of routine")});
        EXPECT_EQ(ProgramDayOfYear, day);
        EXPECT_EQ(ProgramYear, year);
        EXPECT_EQ(UserTimeSet, userTimeSet);
        EXPECT_TRUE(window->clockTimer()->isActive());
        if (!row.realTime) {
            EXPECT_FLOAT_EQ(ProgramHours, hours);
            EXPECT_EQ(captionTime().toStdString(), "Corvane - Selected Time = 12:00  31/12/2026");
        } else {
            // The clock's own time again, whatever the export took.
            EXPECT_NEAR(ProgramHours, hours, 0.1);
            EXPECT_TRUE(captionTime().startsWith(QStringLiteral("Corvane - Selected Time = "))) << caption.toStdString();
        }
        expectTidesAtWorkingTime(row.what);
    }
}

// F8 on the chart (the Tools menu shown by a double-click on the settings window's own surface)
// holds the clock while the second diamond file is picked; every way out of that window starts
// it again, so the caption's time runs on without a click on the chart.
TEST_F(WorkingTimePutBack, EveryWayOutOfTheSecondDiamondFileWindowRestartsTheClock)
{
    withModals([&] { run("mnuConfigProgram"); }, [](QWidget* w) {
        if (qobject_cast<FrmConfigure*>(w))
            QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, w->height() - 3));
        if (w->isVisible())
            shut(w);
    });
    ASSERT_TRUE(window->ToolsMenuVisible());
    const QString areaFile = AreaDiamondFilePath();
    streamsDialogs().openFile = [areaFile](QWidget*, const QString&, const QString&) { return areaFile; };
    const auto dialogsBack = qScopeGuard([] { resetStreamsDialogs(); });

    struct WayOut {
        const char* name;
        std::function<void(FrmSelectL25&)> leave;
        bool fileLoaded;
    } ways[] = {
        {"Exit", [](FrmSelectL25& w) { QTest::mouseClick(w.exitButton(), Qt::LeftButton); }, false},
        {"Esc", [](FrmSelectL25& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
        {"the title bar's close", [](FrmSelectL25& w) { w.close(); }, false},
        {"Load, then Exit",
         [](FrmSelectL25& w) {
             QTest::mouseClick(w.loadButton(), Qt::LeftButton);
             QTest::mouseClick(w.exitButton(), Qt::LeftButton);
         },
         true},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        pane->state.SecondDiamondFileName.clear();
        ASSERT_TRUE(window->clockTimer()->isActive());
        bool shown = false, clockHeld = false;
        withModals([&] { QTest::keyClick(window->chartWidget(), Qt::Key_F8); }, [&](QWidget* w) {
            if (auto* choice = qobject_cast<FrmSelectL25*>(w)) {
                shown = true;
                clockHeld = !window->clockTimer()->isActive();
                way.leave(*choice);
            }
            if (w->isVisible())
                shut(w);
        });
        ASSERT_TRUE(shown);
        EXPECT_TRUE(clockHeld) << "the working time moved while the file was picked";
        EXPECT_EQ(!pane->state.SecondDiamondFileName.isEmpty(), way.fileLoaded) << messages.join(" | ").toStdString();
        // The clock runs on.
        EXPECT_TRUE(window->clockTimer()->isActive());
    }
}

// A live link keeps the working time on the computer clock, over a time the person had set by
// hand. However the link ends (its Disable, its set unplugged, the port diagnostics releasing
// it), for GPS, AIS on a port of its own and the port they share, the clock runs again as after
// a replay is halted: the working time goes on with the computer clock, the caption and the
// tides with it, whether the clock ran or stood at a time set by hand before the link.
namespace {
enum class ClockLink { Gps, Ais, Shared };
enum class LinkEnd { Disable, Unplugged, Diagnostics };
struct LinkEnding {
    QString name;
    ClockLink link;
    LinkEnd end;
    bool timeSetByHand;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const LinkEnding& e) { return out << e.name.toStdString(); }

class WorkingTimeAfterALink : public WorkingTimePutBack, public ::testing::WithParamInterface<LinkEnding> {
protected:
    void TearDown() override
    {
        SetComputerClock({});
        WorkingTimePutBack::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return test::waitForEvent(done); }
    QDateTime computer;
};
} // namespace

TEST_P(WorkingTimeAfterALink, RunsOnWithTheComputerClockWhenTheLinkEnds)
{
    const LinkEnding& row = GetParam();
    ASSERT_TRUE(instruments::test::PtyPair::available());
    const QDate today(2026, 12, 16);
    computer = QDateTime(today, QTime(3, 34));
    SetComputerClock([this] { return computer; });
    if (row.timeSetByHand) {
        chooseWorkingTime(QDate(2026, 7, 24).dayOfYear(), 2026, 15.0f);
        window->UpdateCaption();
    } else {
        run("mnuselrealtime");
    }

    // The link on a pseudo-terminal, its set sending nothing.
    auto pair = std::make_unique<instruments::test::PtyPair>(QStringLiteral("clock"));
    ASSERT_TRUE(pair->ready());
    Config.CombinedGPSAISPort = row.link == ClockLink::Shared ? -1 : 0;
    Config.DataLogging = 0;
    const bool gps = row.link == ClockLink::Gps;
    if (gps) {
        parts.serial.setPortPath(3, pair->link);
        Config.GPSPortIndex = 3;
        Config.GPSBaudCode = 4;
    } else {
        parts.serial.setPortPath(5, pair->link);
        Config.AISPortIndex = 5;
        Config.AISBaudCode = 7;
    }
    ASSERT_TRUE(inMenuWindow<instruments::FrmGPSLog>(gps ? "mnuGPSattach" : "mnuAISEnable", [](instruments::FrmGPSLog& d) {
        d.txtFileName->setText(QStringLiteral("Clock"));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    }));
    ASSERT_TRUE(window->GpsOn() || window->AisOn()) << messages.join(" | ").toStdString();
    // The link's clock takes the working time to the computer's.
    ASSERT_TRUE(waitFor([&] { return window->windowTitle().contains(QLatin1String("Selected Time = 03:34  16/12/2026")); }))
        << window->windowTitle().toStdString();

    answer = true;
    switch (row.end) {
    case LinkEnd::Disable:
        run(gps ? "mnuPosGpsDisconnect" : "mnuAISDisable");
        break;
    case LinkEnd::Unplugged:
        pair.reset();
        ASSERT_TRUE(waitFor([&] { return !window->GpsOn() && !window->AisOn(); }));
        break;
    case LinkEnd::Diagnostics:
        ASSERT_TRUE(inMenuWindow<instruments::FrmCommsInfo>(
            "mnuCommsMonitor", [](instruments::FrmCommsInfo& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); }));
        break;
    }
    ASSERT_FALSE(window->GpsOn() || window->AisOn());
    ASSERT_TRUE(waitFor([&] { return !window->InstrumentTimerEnabled(); }));
    EXPECT_TRUE(window->clockTimer()->isActive());

    // Seven minutes on, and the clock's next minute: the working time is the computer's.
    computer = QDateTime(today, QTime(3, 41));
    for (int i = 0; i <= 61; ++i)
        QMetaObject::invokeMethod(window->clockTimer(), "timeout");
    EXPECT_TRUE(window->windowTitle().contains(QLatin1String("Selected Time = 03:41  16/12/2026")))
        << window->windowTitle().toStdString();
    expectTidesAtWorkingTime(row.name.toStdString());
}

namespace {
std::vector<LinkEnding> linkEndings()
{
    const struct {
        const char* name;
        ClockLink link;
        LinkEnd end;
    } ends[] = {
        {"GpsDisable", ClockLink::Gps, LinkEnd::Disable},
        {"GpsUnplugged", ClockLink::Gps, LinkEnd::Unplugged},
        {"GpsDiagnostics", ClockLink::Gps, LinkEnd::Diagnostics},
        {"AisDisable", ClockLink::Ais, LinkEnd::Disable},
        {"AisUnplugged", ClockLink::Ais, LinkEnd::Unplugged},
        {"AisDiagnostics", ClockLink::Ais, LinkEnd::Diagnostics},
        {"SharedPortAisDisable", ClockLink::Shared, LinkEnd::Disable},
        {"SharedPortUnplugged", ClockLink::Shared, LinkEnd::Unplugged},
        {"SharedPortDiagnostics", ClockLink::Shared, LinkEnd::Diagnostics},
    };
    std::vector<LinkEnding> rows;
    for (const bool byHand : {true, false})
        for (const auto& e : ends)
            rows.push_back({QString::fromLatin1(e.name) + (byHand ? QStringLiteral("_AfterATimeSetByHand")
                                                                  : QStringLiteral("_TheClockRunning")),
                            e.link, e.end, byHand});
    return rows;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(EveryLinkEnd, WorkingTimeAfterALink, ::testing::ValuesIn(linkEndings()),
                         [](const ::testing::TestParamInfo<LinkEnding>& info) { return info.param.name.toStdString(); });
