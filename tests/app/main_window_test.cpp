/*
 * Drives the real main window on a temporary copy of the sample data and checks what a user or the
 * next start would find: menus, toolbars, status panels, the stored settings and the program's
 * global state. The fixture records messages and questions instead of showing them, and open()
 * builds a window, wires it to the program's parts and loads it. The window reaches those parts
 * through pointers in its seams, so a test can put a recording or replacing object in between once
 * the wiring is done. Modal windows are handled by a callback registered before the command that
 * opens them. The tests outside the fixture run the whole program shell or check single functions.
 */
#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/program_shell.h"
#include "app/windows/shell_wiring.h"
#include "app/windows/frm_disclaimer.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/cursor_readout.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "foundation/windows/frm_timdat.h"
#include "tides/reference_ports.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/settings_store.h"
#include "support/test_support.h"
#include "support/modal_windows.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "menu_items.h"

#include <QAction>
#include <QDate>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPointer>
#include <QRadioButton>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace corvane;
using T = FrmChart::ToolbarId;

namespace {

// A main window on a fresh copy of the sample data, with its questions and messages recorded.
// The program's routes with any operation replaced by the test.
struct HookedRoutes final : ShellRoutes {
    // The wrapped object is held by reference and must be there for as long as calls arrive. In
    // the fixture it is parts.programRoutes, which lives as long as the test.
    explicit HookedRoutes(ShellRoutes& inner) : inner(inner) {}
    ShellRoutes& inner;
    // An empty function means the call goes on to the program's own routes. A test therefore
    // assigns just the operations it cares about, and the rest behave as in the program.
    std::function<float()> onRouteDistance;
    std::function<int()> onRoutePointCount;
    std::function<QStringList()> onRouteListLines;
    std::function<std::pair<QString, QString>()> onRouteStart;
    std::function<bool(float&, float&)> onRoutePoint1;
    std::function<void()> onResetRouteAndPassageState;
    std::function<void(float)> onSetRouteBoatSpeed;
    float RouteDistance() const override { return onRouteDistance ? onRouteDistance() : inner.RouteDistance(); }
    int RoutePointCount() const override { return onRoutePointCount ? onRoutePointCount() : inner.RoutePointCount(); }
    QStringList routeListLines() override { return onRouteListLines ? onRouteListLines() : inner.routeListLines(); }
    std::pair<QString, QString> routeStart() const override { return onRouteStart ? onRouteStart() : inner.routeStart(); }
    bool routePoint1(float& lat, float& lon) const override
    {
        // The hook gets the caller's references, so it answers in the same way as the program: it
        // fills lat and lon and returns whether there is a point.
        return onRoutePoint1 ? onRoutePoint1(lat, lon) : inner.routePoint1(lat, lon);
    }
    void ResetRouteAndPassageState() override
    {
        // A hook stands in for the program's operation and does not run beside it. A test that
        // counts resets here leaves the program's real route and passage state as it was.
        onResetRouteAndPassageState ? onResetRouteAndPassageState() : inner.ResetRouteAndPassageState();
    }
    void SetRouteBoatSpeed(float s) override { onSetRouteBoatSpeed ? onSetRouteBoatSpeed(s) : inner.SetRouteBoatSpeed(s); }
    // The operations from here on have no hook. They are forwarded because the interface needs a
    // body for them and the window must still work behind this object.
    bool InstallSampleRoute() override { return inner.InstallSampleRoute(); }
    void ReverseRoute() override { inner.ReverseRoute(); }
    void ClearRoute() override { inner.ClearRoute(); }
    bool showLoadRoute(QWidget* parent) override { return inner.showLoadRoute(parent); }
    bool showSaveRoute(QWidget* parent) override { return inner.showSaveRoute(parent); }
    void showDeleteRoute(QWidget* parent) override { inner.showDeleteRoute(parent); }
    bool showRouteFromWaypoints(QWidget* parent) override { return inner.showRouteFromWaypoints(parent); }
};

// The program's passage calculation with the main window's two operations counted or replaced.
struct HookedPassage final : ShellPassage {
    explicit HookedPassage(ShellPassage& inner) : inner(inner) {}
    ShellPassage& inner;
    // The flag arrives as int16_t and is passed on unchanged, so a test can compare it directly
    // with the value in Config.
    std::function<void(int16_t)> onSetUseLeewayInCalc;
    std::function<void()> onClearComputedTrack, onDropRouteResults;
    void SetUseLeewayInCalc(int16_t on) override
    {
        onSetUseLeewayInCalc ? onSetUseLeewayInCalc(on) : inner.SetUseLeewayInCalc(on);
    }
    void ClearComputedTrack() override { onClearComputedTrack ? onClearComputedTrack() : inner.ClearComputedTrack(); }
    void DropRouteResults() override { onDropRouteResults ? onDropRouteResults() : inner.DropRouteResults(); }
    void SetResultsKind(int16_t kind) override { inner.SetResultsKind(kind); }
    bool ResultsOutdated() override { return inner.ResultsOutdated(); }
};

// The animation as the main window's commands reach it, with its stop recorded.
struct HookedAnimation final : ShellAnimation {
    // Unlike the route and passage hooks this object wraps nothing: with no function set a stop is
    // swallowed, and with one set the test merely learns of it.
    std::function<void()> onStop;
    void StopAnimation() override
    {
        if (onStop)
            onStop();
    }
    void SetAnimationTimerEnabled(bool) override {}
    // Decides what the window hears when it asks for a computed track. While it is false
    // AnimateMenusEnable leaves the Animate menu hidden, so a test must keep it true to see the
    // menu appear.
    bool track = true;
    bool HasTrackToSail() const override { return track; }
    std::optional<QString> StepShown() const override { return std::nullopt; }
};

// The usual order in a test is presetConfig if the settings matter, then open, then recordCalls,
// then routeHooks or passageHooks. Everything from recordCalls on works on the window open made
// and has no meaning before it. The loops that need fresh data for each round call TearDown and
// SetUp themselves; members those two do not touch, such as messages, calls and parts, carry over
// from round to round.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders come first because everything after them works inside them: presetConfig,
        // the window's load and the file checks in the tests take their paths from this object.
        folders = std::make_unique<test::TempFolders>(true);
        // The old handler is kept so that TearDown can put it back. The new one captures this
        // fixture, and left installed it would point at a dead object once the test is over.
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = setQuestionHandler([this](const QString& text, const QString&) {
            questions << text;
            // Questions are answered with the answer member, which starts as true for yes. A test
            // sets it to false to see a command refused, without a dialog to click away.
            return answer;
        });
        SetStartupFolders();
        // These are globals that outlive a test, so a mark set by one would be found by the next.
        // Latitude and longitude both at zero are the state in which ManOverboardNeedsAPosition
        // expects no earlier mark to be used.
        MOBActive = 0;
        MOBLat = MOBLon = 0;
        CaptionStatusText.clear();
        ClockTickCount = 0;
    }
    void TearDown() override
    {
        // The window goes first because its seams may point into the recorders, and because a
        // message sent while it closes should still reach this fixture's handler. The folders go
        // last, when nothing that could still read or write in them is left.
        window.reset();
        recorded.reset();
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
        folders.reset();
    }
    // Settings written before the window loads (the defaults with a change).
    void presetConfig(const std::function<void(ConfigRecord&)>& change)
    {
        // Starts from the same defaults a first start would use for these folders, so the callback
        // states just the difference the test is about.
        ConfigRecord c = defaultConfig(folders->app(), folders->documents());
        change(c);
        // Before a first load the settings folder may not exist yet, and the write needs it.
        // Called after open(), this function replaces the file behind the running window's back,
        // which the Change Chart test uses on purpose.
        QDir().mkpath(folders->appData() + "/CorvaneVexa");
        // A failed ASSERT leaves this helper and not the test that called it. The test then goes
        // on and reports its own failures as well.
        ASSERT_TRUE(writeConfigFile(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg", c));
    }
    FrmChart& open()
    {
        window = std::make_unique<FrmChart>();
        // Wiring has to come before load(): a window that lacks a part reports it and runs no
        // loading step. A test that must replace something during the load repeats these steps by
        // hand, with its own seam set between the two.
        WireMainWindow(*window, parts);
        window->load();
        return *window;
    }
    // The window's routes with operations the test replaces (installed on first use).
    std::unique_ptr<HookedRoutes> hookedRoutes;
    HookedRoutes& routeHooks()
    {
        // The object is made once and keeps the functions already assigned, so several calls of
        // routeHooks() in one test add up.
        if (!hookedRoutes)
            hookedRoutes = std::make_unique<HookedRoutes>(parts.programRoutes);
        // The seam is set again on each call, because recordCalls() points it back at the
        // program's routes. After recordCalls() one more call of routeHooks() is what brings the
        // hooks back.
        window->seams.routes = hookedRoutes.get();
        return *hookedRoutes;
    }
    // The window's passage calculation with operations the test replaces (installed on first use).
    std::unique_ptr<HookedPassage> hookedPassage;
    HookedPassage& passageHooks()
    {
        if (!hookedPassage)
            hookedPassage = std::make_unique<HookedPassage>(parts.programPassage);
        // The same rule as for the routes: the hooks work from the latest call of passageHooks()
        // until something else sets the seam, so call it after recordCalls().
        window->seams.passage = hookedPassage.get();
        return *hookedPassage;
    }
    // From here on the window's tides, streams and charts write down every call in `calls`
    // before the program's own carry it out.
    void recordCalls();
    // Panels count from 1 to 5: mode, chart in use, waypoint file, route and chart issue date.
    // There is no sixth, statusPanel(6) is null, and so this function must not be asked beyond 5.
    QString panel(int n) const { return window->statusPanel(n)->text(); }
    // Shortly after a command opens its modal window, hands it to `withWindow` and then closes
    // it if it is still open, so no test waits on a modal window.
    static void onNextModal(std::function<void(QWidget*)> withWindow) { test::onNextModal(std::move(withWindow)); }

    std::unique_ptr<test::TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    // Just declared here because it holds the recording classes that follow the fixture. The
    // complete type stands before the first test.
    struct Recorders;
    std::unique_ptr<Recorders> recorded;
    QStringList calls;
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
    QStringList messages, questions;
    bool answer = true;
};

// The name is written down before the program's operation runs, so the list shows the order in
// which operations began. The result handed back is the program's own, and the loading chain sees
// real successes and failures.
class RecordingTides final : public ShellTides {
public:
    RecordingTides(ShellTides& inner, QStringList& calls) : m_inner(inner), m_calls(calls) {}
    bool InitialiseTides() override { m_calls << "InitialiseTides"; return m_inner.InitialiseTides(); }
    void FillPortTideSummariesAtWorkingTime() override
    {
        m_calls << "FillPortTideSummariesAtWorkingTime";
        m_inner.FillPortTideSummariesAtWorkingTime();
    }
    bool LoadPortsFile() override { m_calls << "LoadPortsFile"; return m_inner.LoadPortsFile(); }
    // The tides, streams and charts recorders write the same word here. The list shows how often
    // lists were emptied, but not whose.
    void EmptyWorkingLists() override { m_calls << "EmptyWorkingLists"; m_inner.EmptyWorkingLists(); }

private:
    ShellTides& m_inner;
    QStringList& m_calls;
};

// The program's waypoints with something done before each read of the current file.
class HookedWaypoints final : public ShellWaypoints {
public:
    // The callback must hold a function: it is called without a test, and an empty std::function
    // throws when called.
    HookedWaypoints(ShellWaypoints& inner, std::function<void()> beforeLoad)
        : m_inner(inner), m_beforeLoad(std::move(beforeLoad))
    {
    }
    void CreateSampleWaypointFile() override { m_inner.CreateSampleWaypointFile(); }
    bool LoadCurrentWaypoints() override
    {
        // Runs before the read on each call, so the callback can change the program's state at a
        // known point in the loading chain, as if time had passed there.
        m_beforeLoad();
        return m_inner.LoadCurrentWaypoints();
    }
    void showWaypointManager(QWidget* p) override { m_inner.showWaypointManager(p); }
    void showCopyBetweenFiles(QWidget* p) override { m_inner.showCopyBetweenFiles(p); }
    void showLoadWaypointFile(QWidget* p) override { m_inner.showLoadWaypointFile(p); }
    void showNewWaypointFile(QWidget* p) override { m_inner.showNewWaypointFile(p); }
    void showSaveWaypointsAs(QWidget* p) override { m_inner.showSaveWaypointsAs(p); }
    void showDeleteWaypointFile(QWidget* p) override { m_inner.showDeleteWaypointFile(p); }
    void showConvertToGpx(QWidget* p, bool routes) override { m_inner.showConvertToGpx(p, routes); }
    bool showWaypointLocator(QWidget* p, float& lat, float& lon, QString& name) override
    {
        return m_inner.showWaypointLocator(p, lat, lon, name);
    }

private:
    ShellWaypoints& m_inner;
    std::function<void()> m_beforeLoad;
};

class RecordingStreams final : public ShellStreams {
public:
    RecordingStreams(ShellStreams& inner, QStringList& calls) : m_inner(inner), m_calls(calls) {}
    void FindRefPorts() override { m_calls << "FindRefPorts"; m_inner.FindRefPorts(); }
    void LoadDiamonds() override { m_calls << "LoadDiamonds"; m_inner.LoadDiamonds(); }
    void EmptyWorkingLists() override { m_calls << "EmptyWorkingLists"; m_inner.EmptyWorkingLists(); }

private:
    ShellStreams& m_inner;
    QStringList& m_calls;
};

class RecordingCharts final : public ShellCharts {
public:
    RecordingCharts(ShellCharts& inner, QStringList& calls) : m_inner(inner), m_calls(calls) {}
    bool ReadChartSettings() override { m_calls << "ReadChartSettings"; return m_inner.ReadChartSettings(); }
    bool ReadChartPortfolio() override { m_calls << "ReadChartPortfolio"; return m_inner.ReadChartPortfolio(); }
    // The three queries are passed on without a record. Tests compare the list of calls as a
    // whole, and a question the window asks in between would change it.
    std::vector<QString> portfolioChartNumbers() const override { return m_inner.portfolioChartNumbers(); }
    std::vector<QString> portfolioChartNames() const override { return m_inner.portfolioChartNames(); }
    float ChartIssueDate() const override { return m_inner.ChartIssueDate(); }
    void EmptyWorkingLists() override { m_calls << "EmptyWorkingLists"; m_inner.EmptyWorkingLists(); }
    bool showChartChoice(QWidget* parent) override
    {
        m_calls << "showChartChoice";
        return m_inner.showChartChoice(parent);
    }
    bool showChartParameters(QWidget* parent) override
    {
        m_calls << "showChartParameters";
        return m_inner.showChartParameters(parent);
    }

private:
    ShellCharts& m_inner;
    QStringList& m_calls;
};

// An aggregate whose members are built in the order written here. The braces in recordCalls() must
// follow the same order: tides, streams, charts.
struct MainWindowTest::Recorders {
    RecordingTides tides;
    RecordingStreams streams;
    RecordingCharts charts;
};

void MainWindowTest::recordCalls()
{
    // Allocated with new because nested braces cannot be passed through make_unique. Each recorder
    // gets the program's own part to forward to and the one list they share, which makes the order
    // between the three visible.
    recorded.reset(new Recorders{{parts.tides, calls}, {parts.streams, calls}, {parts.charts, calls}});
    // This replaces the whole seams object, so the parts the window still needs are set again
    // below. Hooks installed earlier for routes or passage are dropped by it, which is why
    // recordCalls() comes before routeHooks() and passageHooks().
    window->seams = {&recorded->tides, &recorded->streams, &recorded->charts};
    window->seams.waypoints = &parts.programWaypoints;
    window->seams.routes = &parts.programRoutes;
    window->seams.instruments = &parts.programInstruments;
    window->seams.ais = &parts.programAis;
    window->seams.passage = &parts.programPassage;
    // A chart picture shown is the chart pane's own work: it says so.
    QObject::connect(window->chartPane(), &ChartPane::chartShown, window.get(), [this] { calls << "DrawChart"; });
}

// Compared as a whole with the chain's own names, so a step that is added, removed or moved in the
// program has to be changed at the same place here. The order matters beyond this list: the
// waypoints are read before the clock starts, for example, and a later test relies on that.
const QStringList kChainOrder = {
    "EmptyWorkingLists", "ToolbarBackground", "HideMenusAndStrip", "LoadConfiguration",
    "WindowSize", "ShowWindow", "Layout", "InstallPath", "CutInstrumentLists", "InstallSampleLogs", "ProgramClock",
    "ViewToolbarStates", "AnimateMenusDisable", "PositionMenuAndThumbnail", "LoadCurrentWaypoints",
    "InstallSampleRoute", "StreamAndInstrumentMenus", "ReadChartSettings", "FindRefPorts", "InitialiseTides", "FillPortTideSummaries",
    "LoadDiamonds", "LoadPortsFile", "ReadChartPortfolio", "ClickModeLoading", "MenuChecksAgain",
    "InstrumentAndModeState", "SavedProgramTime", "StartClock", "RouteCreationMode", "ClearComputedTrack",
    "ChartPicture", "StatusBar", "RedrawViewer", "DisableRouteButtons"};

// Steps of built parts that answer whether they succeeded; each must run and succeed on the
// sample data. The others return nothing, so they cannot fail unless they throw.
const QStringList kMustSucceed = {"WindowSize", "InstallSampleLogs", "LoadCurrentWaypoints", "InstallSampleRoute", "ReadChartSettings", "InitialiseTides",
                                  "LoadPortsFile", "ReadChartPortfolio", "ChartPicture"};
// Steps of parts not built yet: listed, not run, never failures.
const QStringList kSkipped = {};

// Works on its own copy, so the constant passed in stays as it is. With an empty kSkipped the
// steps come back unchanged, and the comparisons then ask for the complete chain.
QStringList withoutSkipped(QStringList steps)
{
    for (const QString& s : kSkipped)
        steps.removeAll(s);
    return steps;
}

} // namespace

TEST_F(MainWindowTest, FirstStartOpensTheSampleChart)
{
    FrmChart& w = open();
    const LoadingChain& chain = w.loadingChain();
    EXPECT_EQ(chain.stepNames(), kChainOrder);
    // stepNames tells what the chain consists of and ranSteps what was carried out. Both are
    // compared, since a step can be present and yet not have run.
    EXPECT_EQ(chain.ranSteps(), withoutSkipped(kChainOrder));
    EXPECT_TRUE(chain.failedSteps().isEmpty()) << chain.failedSteps().join(", ").toStdString();
    for (const QString& step : kMustSucceed)
        EXPECT_TRUE(chain.ranSteps().contains(step)) << step.toStdString();
    QStringList skipped;
    for (const auto& [name, reason] : chain.skippedSteps()) {
        skipped << name;
        EXPECT_FALSE(reason.isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(skipped, kSkipped);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();

    // First start: the settings and the sample waypoint file are written.
    EXPECT_TRUE(QFile::exists(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg"));
    EXPECT_TRUE(QFile::exists(folders->appData() + "/CorvaneVexa/WindConfig.cfg"));
    EXPECT_TRUE(QFile::exists(sampleWaypointFilePath(folders->documents())));
    // The install location is the folder that holds the program's folder.
    EXPECT_EQ(settings_store::get("Corvane", "InstallPath").toString(), QFileInfo(folders->app()).absolutePath());

    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowTitle().startsWith("Corvane - Selected Time = ")) << w.windowTitle().toStdString();
    // The caption is the prefix, the time, two spaces, the date without leading zeros, two spaces
    // and then the status text. After a start the status text is empty, so the title ends with the
    // two spaces.
    EXPECT_TRUE(w.windowTitle().endsWith(QString("%1/%2/%3  ").arg(ProgramDay).arg(ProgramMonth).arg(ProgramYear)));
    EXPECT_EQ(panel(1), QString("Mode = Route Creation (Use Route Menu or Shift + Click using mouse)"));
    // With an empty portfolio the panel would still name the chart, by its file. This makes sure
    // that the name looked at below comes with a filled portfolio.
    ASSERT_FALSE(ChartPortfolio.empty());
    EXPECT_TRUE(panel(2).startsWith("Chart in use = ")) << panel(2).toStdString();
    // The text must be longer than its label, so a label with nothing after it fails even though
    // the check above passes.
    EXPECT_GT(panel(2).size(), QString("Chart in use = ").size());
    EXPECT_EQ(panel(3), QString("Waypoints = Sample.gpx"));
    EXPECT_TRUE(panel(4).isEmpty());
    EXPECT_TRUE(panel(5).startsWith("Chart issued ")) << panel(5).toStdString();
    // The five panels are the whole bar: no sixth, empty one beside them.
    EXPECT_EQ(w.statusPanel(6), nullptr);
    int framed = 0;
    for (const QFrame* f : w.statusBar()->findChildren<QFrame*>())
        framed += f->isVisible() && f->frameShape() == QFrame::StyledPanel ? 1 : 0;
    // The search goes through the bar's children at any depth and counts those that are both
    // visible and framed, so a leftover empty panel would make it six.
    EXPECT_EQ(framed, 5);
    EXPECT_TRUE(w.clockTimer()->isActive());
    EXPECT_EQ(w.clockTimer()->interval(), 1000);
    // Flags of this kind hold -1 for on and 0 for off, here and in the settings. Compare them with
    // -1; a comparison with 1 or true would fail for a flag that is on. AreaRestored is -1 once
    // the chart picture was shown and stays 0 when it could not be read.
    EXPECT_EQ(w.chartPane()->AreaRestored, -1);
    EXPECT_EQ(w.chartPane()->state.ClickMode, 3);
    EXPECT_NE(w.chartPane()->oGdViewer()->DisplayedImageId(), 0);
    EXPECT_FALSE(w.chartPane()->oGdViewer()->picture().isNull());
}

TEST_F(MainWindowTest, ScreenshotOfTheMainWindowOnTheSampleChart)
{
    FrmChart& w = open();
    w.resize(1400, 900);
    // The wait runs the event loop, so the new size is laid out and painted before the window is
    // copied.
    QTest::qWait(50);
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString path = QString(CORVANE_APP_TEST_OUTPUT) + "/main-window.png";
    // The output folder has to exist already, since QImage::save creates the file but not the
    // folders above it.
    ASSERT_TRUE(shot.save(path));
    // The chart area shows a picture, not an empty viewer: more than a handful of colours.
    const QImage chart = w.chartPane()->oGdViewer()->grab().toImage();
    QSet<QRgb> colours;
    // Looking at one pixel in seven in both directions is one in 49, which is enough to tell a
    // chart from a plain background and much quicker than reading them all.
    for (int y = 0; y < chart.height(); y += 7)
        for (int x = 0; x < chart.width(); x += 7)
            colours.insert(chart.pixel(x, y));
    EXPECT_GT(colours.size(), 3);
}

TEST_F(MainWindowTest, TimeOfDayIsReadAgainBeforeTheClockStarts)
{
    // A step's message box waited on the user and the working time fell behind the PC clock.
    window = std::make_unique<FrmChart>();
    WireMainWindow(*window, parts);
    // 30 hours cannot be a time of day. If the later clock step did not read the time again, this
    // value would survive the load and fail the checks below.
    HookedWaypoints late(parts.programWaypoints, [] { ProgramHours = 30.0f; });
    window->seams.waypoints = &late;
    window->load();
    const float now = clockReadingOf(QDateTime::currentDateTime()).hours;
    EXPECT_LT(ProgramHours, 24.0f);
    // Allows one minute, 1/60 h or about 0.0167, for the clock turning between the load and this
    // reading, plus a little for float rounding.
    EXPECT_NEAR(ProgramHours, now, 1.0f / 60.0f + 1e-4f);
    // The saved time has to be taken after the clock was read again. Taken earlier it would hold
    // the 30 hours.
    EXPECT_EQ(SavedProgramTime.Hours, ProgramHours);
    EXPECT_EQ(SavedProgramTime.Saved, 0);
}

TEST_F(MainWindowTest, SampleWaypointFileThatCannotBeWrittenIsReportedAndLoadingGoesOn)
{
    // A plain file where the Waypoints folder should be.
    ASSERT_TRUE(QDir().mkpath(folders->documents() + "/CorvaneVexa"));
    // A file of that name keeps the folder from being created, so the sample file inside it cannot
    // be written. This works without changing access rights.
    test::writeFile(folders->documents() + "/CorvaneVexa/Waypoints", "not a folder");
    FrmChart& w = open();
    EXPECT_TRUE(messages.contains("Unable to create a Sample Waypoint File.")) << messages.join(" | ").toStdString();
    EXPECT_TRUE(w.loadingChain().failedSteps().contains("LoadCurrentWaypoints"));
    // A failed step still counts as run: it appears in both failedSteps and ranSteps, and the
    // steps after it follow as usual.
    EXPECT_EQ(w.loadingChain().ranSteps(), withoutSkipped(kChainOrder));
    EXPECT_TRUE(w.clockTimer()->isActive());
    EXPECT_EQ(w.chartPane()->AreaRestored, -1);
}

// Breaks one input at a time and expects the same pattern: the step that reads it is listed as
// failed, something is reported, and the chain still runs to its end with the window shown and the
// clock going.
TEST_F(MainWindowTest, AFailingStepIsSkippedAndLoadingGoesOn)
{
    struct Case {
        QString remove;        // a file of the copied sample data, relative to <App>
        QString portsFile;     // the settings' ports file name
        QString failedStep;
    } cases[] = {
        {"Charts/9999-1.l55", "UK.hc", "ChartPicture"},
        {"Charts/9999-1.cht", "UK.hc", "ReadChartSettings"},
        {"Charts/Sample Chart.xrf", "UK.hc", "ReadChartPortfolio"},
        {"", "../UK.hc", "LoadPortsFile"},   // a name that leaves its folder is refused
    };
    bool first = true;
    for (const Case& c : cases) {
        // GoogleTest calls SetUp before the first case and TearDown after the last. The pairs in
        // between are run here, and the first round must not do it.
        if (!first) {   // a fresh copy of the sample data for each case
            TearDown();
            SetUp();
        }
        first = false;
        if (!c.remove.isEmpty()) {
            ASSERT_TRUE(QFile::remove(folders->app() + "/" + c.remove)) << c.remove.toStdString();
        }
        // Has to follow the fresh folders and precede open(), which reads the settings. The good
        // name is written in the other cases too, so they differ in nothing but the removed file.
        presetConfig([&](ConfigRecord& config) { config.PortsFileName = c.portsFile; });
        FrmChart& w = open();
        EXPECT_TRUE(w.loadingChain().failedSteps().contains(c.failedStep)) << c.failedStep.toStdString();
        EXPECT_FALSE(messages.isEmpty()) << c.failedStep.toStdString();   // each says what went wrong
        EXPECT_EQ(w.loadingChain().ranSteps(), withoutSkipped(kChainOrder));
        EXPECT_TRUE(w.clockTimer()->isActive()) << c.remove.toStdString();
        EXPECT_TRUE(w.isVisible());
        // The settings survive: a broken chart never puts the defaults back or ends the program.
        ConfigRecord stored;
        // Read back from the file and not from memory, to show what the next start would find.
        ASSERT_TRUE(readConfigFile(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg", stored));
        EXPECT_EQ(stored.PortfolioName, QString("Sample Chart"));
    }
}

// A start whose portfolio holds no chart (its entries all deleted, or the file gone) says so, a
// file gone by its path, and shows the chart the settings name; the status bar names that chart
// by its file, and the waypoint file and the issue date as a sound start does, before and after
// the mouse moves over the chart. A portfolio that lists other charts but not this one names no other chart for it.
TEST_F(MainWindowTest, AStartWithNoPortfolioChartNamesWhatIsShown)
{
    // A null chartPanel means the chart has the same text as in the first case. The sample
    // portfolio must therefore stay first: its panels are the reference for those that follow.
    struct Case {
        const char* why;
        std::optional<QByteArray> portfolio;   // the bytes of Sample Chart.xrf; none: no file
        const char* chartPanel;
        bool portfolioError;
        const char* keepOnly = nullptr;        // the sample portfolio with only this chart's entry
        bool saysMissing = false;              // the message names the portfolio file as missing
    } const cases[] = {
        {"the sample portfolio", std::nullopt, nullptr, false},
        {"every entry deleted: no bytes", QByteArray(), "Chart in use = 9999-1", true},
        {"every entry deleted: blank records", QByteArray(2 * PortfolioChart::RecordLength, '\0'),
         "Chart in use = 9999-1", true},
        {"no portfolio file", std::nullopt, "Chart in use = 9999-1", true, nullptr, true},
        {"a portfolio listing only another chart", std::nullopt, "Chart in use = 9999-1", false, "9999-2"},
    };
    // Filled in the first round and compared in the rest, so the test does not depend on how the
    // sample chart is named or when it was issued.
    QString sampleChart, waypoints, issued;
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (!first) {   // a fresh copy of the sample data for each case
            TearDown();
            SetUp();
        }
        const QString xrf = folders->app() + "/Charts/Sample Chart.xrf";
        if (c.keepOnly) {
            std::optional<std::vector<PortfolioChart>> charts = readPortfolioRecords(xrf);
            ASSERT_TRUE(charts);
            // Drops the entries whose number is not the one to keep. What stays is 9999-2, while
            // the settings still name 9999-1, so the portfolio is sound but silent about the chart
            // shown.
            std::erase_if(*charts, [&](const PortfolioChart& e) { return e.number() != QLatin1String(c.keepOnly); });
            ASSERT_EQ(charts->size(), 1u);
            ASSERT_TRUE(writePortfolioFile(xrf, *charts));
        } else if (c.portfolio) {
            ASSERT_TRUE(test::writeFile(xrf, *c.portfolio));
        } else if (!first) {
            ASSERT_TRUE(QFile::remove(xrf));
        }
        // SetUp does not empty this list, so without this the error of one case would be found
        // again in the next.
        messages.clear();
        FrmChart& w = open();
        // Comparing with the expected flag checks both directions: the message must appear where
        // it is due and must stay away where the portfolio can be read.
        EXPECT_EQ(messages.join(" | ").contains("There is a Chart portfolio error"), c.portfolioError)
            << messages.join(" | ").toStdString();
        // The path is converted because the message shows it with the separators of the platform,
        // a backslash on Windows.
        EXPECT_EQ(messages.join(" | ").contains("The portfolio file " + QDir::toNativeSeparators(xrf) + " is missing."),
                  c.saysMissing)
            << messages.join(" | ").toStdString();
        ASSERT_FALSE(w.chartPane()->oGdViewer()->picture().isNull()) << "the stored chart is shown";
        if (first) {
            sampleChart = panel(2);
            waypoints = panel(3);
            issued = panel(5);
            ASSERT_NE(sampleChart, QStringLiteral("Chart in use = "));
            ASSERT_EQ(waypoints, QStringLiteral("Waypoints = Sample.gpx"));
            ASSERT_TRUE(issued.startsWith("Chart issued ")) << issued.toStdString();
        }
        const QString chart = c.chartPanel ? QString::fromLatin1(c.chartPanel) : sampleChart;
        ChartViewer* viewer = w.chartPane()->oGdViewer();
        // The checks come before the move, so the first round sees the panels as the start left
        // them and the second sees them after a move over the chart.
        for (const char* when : {"at start", "after a mouse move"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(panel(2), chart);
            EXPECT_EQ(panel(3), waypoints);
            EXPECT_EQ(panel(5), issued);
            const QPoint at = viewer->viewport()->rect().center();
            QMouseEvent move(QEvent::MouseMove, QPointF(at), viewer->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            // Sent straight to the viewport and handled before the call returns, so no waiting is
            // needed and the real mouse plays no part.
            QApplication::sendEvent(viewer->viewport(), &move);
        }
        first = false;
    }
}

TEST_F(MainWindowTest, MissingPictureLeavesTheAreaUnsaved)
{
    ASSERT_TRUE(QFile::remove(folders->app() + "/Charts/9999-1.l55"));
    FrmChart& w = open();
    // 0 marks a start on which no picture was shown. The status bar is still filled in, which is
    // why its step must not be among the failed ones.
    EXPECT_EQ(w.chartPane()->AreaRestored, 0);
    EXPECT_TRUE(w.loadingChain().failedSteps().contains("ChartPicture"));
    EXPECT_FALSE(w.loadingChain().failedSteps().contains("StatusBar"));
}

// A chart picture that cannot be read at start leaves the viewer empty: the calibration read
// beside it places no tide port, waypoint, boundary or any other mark on it.
TEST_F(MainWindowTest, MissingPictureLeavesTheViewerEmpty)
{
    ASSERT_TRUE(QFile::remove(folders->app() + "/Charts/9999-1.l55"));
    FrmChart& w = open();
    ASSERT_TRUE(messages.join(" | ").contains("Error in Chart File")) << messages.join(" | ").toStdString();
    // What would be drawn over a picture: the tide ports and waypoints the sample shows, and
    // the chart boundaries switched on; the calibration was read.
    ASSERT_EQ(Config.ShowTidePorts, -1);
    ASSERT_EQ(Config.ShowWaypoints, 1.0f);
    test::chooseMenuItem(w, "mnuViewChartBoundaries");
    ASSERT_TRUE(w.item("mnuViewChartBoundaries")->isChecked());
    // The calibration comes from a different file than the picture and is read even so. With it
    // positions can be turned into pixels, so marks could be placed.
    ASSERT_TRUE(CurrentChartTransform.calibrated);
    w.resize(1200, 800);
    QTest::qWait(20);

    ChartViewer* viewer = w.chartPane()->oGdViewer();
    ASSERT_TRUE(viewer->picture().isNull());
    // Both images are in RGB32, so a pixel compares by its colour and not by the format it
    // happened to be grabbed in.
    const QImage seen = viewer->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage empty(viewer->viewport()->size(), QImage::Format_RGB32);
    {
        // The inner block ends the painter, so the image is finished before its pixels are read.
        QPainter painter(&empty);
        viewer->Render(painter, false); // the viewer alone, nothing drawn over it
    }
    // The loops below use one size for both images, so a difference in size must stop the test
    // here and not run past an edge.
    ASSERT_EQ(seen.size(), empty.size());
    int differing = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != empty.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0) << "pixels drawn over the empty viewer";
}

// Captions are compared as they are stored, with the marks in them: a single ampersand names the
// shortcut letter, and a doubled one shows as one ampersand. Spaces at the ends count too.
TEST_F(MainWindowTest, MenuTreeHasEveryItemWithItsCaption)
{
    FrmChart& w = open();
    struct Case {
        const char* name;
        const char* caption;
    } cases[] = {
        {"mnuFile", "&File"}, {"mnuSelectChartVisually", "Change Chart"}, {"mnuFileWayPoints", "Save Waypoints As.."},
        {"mnuexit", "E&xit"}, {"mnuSelect", "&Select"}, {"mnuDividersOn", "Di&viders On"},
        {"mnuMouseWayPoint", "Point && Click at Waypoint"}, {"mnuMouseAdvice", "(To Create by Mouse Point && Shift+Click)"},
        {"mnuCalcCOG", "Calculate Course Over &Ground (for Speed && Heading)"}, {"mnurouteresultsclear", "&Clear"},
        {"mnuAnimateStop", "Exit Animation"}, {"mnuGPS", "&GPS"}, {"mnuAIS", "AIS"},
        {"mnuShowHistorical", "Display Historical Tracks (F4 Key toggles individual details) "},
        {"mnuAISDisplayPredicted", "Display AIS Predicted Track (F5 Key toggles individual details)   "},
        {"mnuTidesCalculate", "Calculate"}, {"mnuWind", "W&ind"}, {"mnuWaySave", "Save Waypoints"},
        {"mnuShowTidalStreams", "Show/Hide Tidal &Streams (Keyboard S key)"},
        {"mnuGPSAISConfig", "Instruments (GPS && AIS)"},   // reads "Instruments (GPS & AIS)"
        {"mnuHelpPassagePlanDoc", "Creating a Passage Plan Document"},
        {"mnuHelpManual", "Full Manual"}, {"mnuConvertRouteToGPX", "Convert Existing Routes to GPX"},
        {"mnuGap", "                       "}, {"mnuTideRollVexa", "   Tides >> "},
        {"mnuTideRollMinus", "   << Tides   "}, {"mnuTools", "       Tools"}, {"mnuChartBoundaries", "Chart Boundaries"},
    };
    for (const Case& c : cases) {
        QAction* a = w.item(c.name);
        // Asserted before the item is used, so a missing one is reported by name and does not end
        // the test run with a null pointer.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
    }
    // The bar from left to right.
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, QStringList({"mnuFile", "mnuSelect", "mnuRoute", "mnuAnimate", "mnuGPS", "mnuAIS", "mnuPosition",
                                "mnuTideHt", "mnuWind", "mnuWaypoints", "mnuView", "mnuConfig", "mnuHelpRoot",
                                "mnuGap", "mnuTideRollVexa", "mnuTideRollMinus", "mnuTools"}));
    // The View menu starts with a separator; the manual entries have one before "Full Manual".
    EXPECT_TRUE(w.menu("mnuView")->actions().first()->isSeparator());
    const auto manual = w.menu("mnuHelp")->actions();
    // The size is fixed so that index 10 is known to exist. Counting from 0 it is the eleventh of
    // twelve, which leaves one entry after the separator.
    ASSERT_EQ(manual.size(), 12);
    EXPECT_TRUE(manual[10]->isSeparator());
}

TEST_F(MainWindowTest, MenuStatesAfterLoading)
{
    FrmChart& w = open();
    struct Case {
        const char* name;
        bool visible, enabled;
        // Three-valued: 1 for checked, 0 for not checked and -1 for items whose check mark says
        // nothing here.
        int checked;   // -1 not looked at
    } cases[] = {
        {"mnuTools", false, true, -1},       {"mnuHazardEdit", false, true, -1}, {"mnuPosition", false, true, -1},
        {"mnuAnimate", false, true, -1},     {"mnuGPS", true, true, -1},         {"mnuThumbShow", true, true, 1},
        {"mnuShowTidalStreams", true, true, 1}, {"mnuTideRollVexa", true, true, -1},
        {"mnuViewChartBoundaries", true, true, 0}, {"mnushowTideHeights", true, true, 1},
        {"mnuShowWaypoints", true, true, 1}, {"mnuUserEntered", true, true, 1}, {"mnuSmartMet", true, true, 0},
        {"mnuDisplayWindOverRoute", true, true, 0}, {"mnuViewVectors", true, true, 1},
        {"mnuToolBarVisible", true, true, 1},
        {"mnuShowAISDetails", true, false, 1}, {"mnuAISEnable", true, true, -1}, {"mnuAISReplay", true, true, -1},
        {"mnuAISDisable", true, false, -1},  {"mnuLogGPS", true, false, -1},     {"mnuGPSReplayHalt", true, false, -1},
        {"mnuGap", true, false, -1},         {"mnuRouteSave", true, false, -1},  {"mnucalcrte", true, false, -1},
        {"mnuRouteResults", true, false, -1}, {"mnuCalcCOG", true, true, -1},
    };
    for (const Case& c : cases) {
        QAction* a = w.item(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
        // The window's own enabled state is asked and not the action's isEnabled(), which Qt can
        // report as false for a hidden action. The table expects hidden items such as mnuTools to
        // count as enabled.
        EXPECT_EQ(w.itemEnabledState(c.name), c.enabled) << c.name;
        if (c.checked >= 0) {
            EXPECT_EQ(a->isChecked(), c.checked == 1) << c.name;
        }
    }
    // Items whose commands are wired can be chosen.
    for (const char* on : {"mnuCOGToGoogle", "mnuConfigProgram", "mnuHelpOverView", "mnuAbout", "mnuQuickHelp", "mnuViewNight",
                           "mnuselrealtime", "mnuDividersOn", "mnuSelectPrinter", "mnuexit", "mnudate",
                           "mnuDiamondsEdit", "mnuMergeDiamondFiles", "mnuwayedit", "mnuGoToWaypoint", "mnuGPSattach"})
        EXPECT_TRUE(w.item(on)->isEnabled()) << on;
}

TEST_F(MainWindowTest, SettingsDecideTheGpsAisAndStreamMenus)
{
    // These must be in the file before open(), as the menus are set up from it during the loading
    // chain.
    presetConfig([](ConfigRecord& c) {
        c.CombinedGPSAISPort = -1;
        c.StreamDataAvailable = 0;
        c.ShowTidalStreams = 2.0f;   // not written by the program: on, like 1, everywhere
        c.ToolbarsVisible = 0;
    });
    FrmChart& w = open();
    EXPECT_FALSE(w.item("mnuGPS")->isVisible());
    EXPECT_EQ(w.item("mnuAIS")->text(), QString("AIS/GPS"));
    EXPECT_EQ(w.button(T::View, "AIS")->action->toolTip(), QString("Enable GPS/AIS reception"));
    for (const char* hidden : {"mnuTideRollVexa", "mnuTideRollMinus", "mnuRouteOptimise", "mnuShowTidalStreams"})
        EXPECT_FALSE(w.item(hidden)->isVisible()) << hidden;
    // Hiding a menu item does not change its setting: with ShowTidalStreams at 2 the button is
    // still pressed and the hidden item still checked.
    EXPECT_TRUE(w.buttonPressed(T::View, "VIEWSTREAMS"));
    EXPECT_TRUE(w.item("mnuShowTidalStreams")->isChecked());
    EXPECT_TRUE(w.item("mnuViewVectors")->isChecked());   // the setting's check stays
    EXPECT_EQ(w.chartPane()->CTSVectorsOn, 0);            // but no vectors without stream data
    EXPECT_FALSE(w.toolbar(T::Main)->isVisible());
    EXPECT_FALSE(w.toolbar(T::View)->isVisible());
    EXPECT_FALSE(w.item("mnuToolBarVisible")->isChecked());
}

TEST_F(MainWindowTest, ToolbarsCarryTheirButtonsInOrder)
{
    FrmChart& w = open();
    // Buttons are numbered from 1 and separators take a number as well. The 32 places of the main
    // toolbar include nine separators, and 27 places of the view toolbar include five.
    ASSERT_EQ(w.buttonCount(T::Main), 32);
    ASSERT_EQ(w.buttonCount(T::View), 27);
    for (int i : {2, 6, 11, 13, 15, 18, 26, 28, 30})
        EXPECT_EQ(w.button(T::Main, i)->kind, FrmChart::ButtonKind::Separator) << i;
    for (int i : {3, 5, 8, 11, 20})
        EXPECT_EQ(w.button(T::View, i)->kind, FrmChart::ButtonKind::Separator) << i;
    struct Case {
        T bar;
        int index;
        const char* key;
        const char* tip;
    } cases[] = {
        {T::Main, 1, "OPENCHART", "Open Chart"}, {T::Main, 10, "SAVEWAYPTS", "Save Waypoints As....."},
        {T::Main, 24, "OPTIMISE", "Calculate Optimium Departure Time"}, {T::Main, 25, "ANIMATE", "Animate Route Calculation"},
        {T::Main, 31, "MOB", "Man Overboard Plot"}, {T::Main, 32, "MOBPLOT", "MOB Plot Using Tides"},
        {T::View, 1, "GPS", "Enable GPS"}, {T::View, 2, "AIS", "Enable AIS"}, {T::View, 19, "THUMBNAIL", "Show/Hide Chart Thumbnail"},
        {T::View, 24, "DOWNARROW", "Chart  Down"}, {T::View, 27, "ZOOMRECT", "Zoom to Rectangle"},
    };
    for (const Case& c : cases) {
        // Looked up by position and then compared by key, so a button added in the middle shows as
        // a shift of those after it.
        const auto* b = w.button(c.bar, c.index);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->key, QString(c.key));
        EXPECT_EQ(b->action->toolTip(), QString(c.tip)) << c.key;
    }
    // After loading.
    EXPECT_FALSE(w.button(T::Main, "SAVEWAYPTS")->action->isVisible());
    EXPECT_TRUE(w.button(T::Main, "MOB")->action->isEnabled());
    for (const char* k : {"DRAGWAYPOINT", "CANCELROUTE", "CALC", "OPTIMISE", "ANIMATE", "SAVE"})
        EXPECT_FALSE(w.buttonEnabledState(T::Main, k)) << k;
    EXPECT_FALSE(w.buttonEnabledState(T::View, "SHOWAIS"));
    EXPECT_FALSE(w.buttonEnabledState(T::View, "VECTORS"));
    EXPECT_TRUE(w.buttonPressed(T::View, "THUMBNAIL"));
    EXPECT_TRUE(w.buttonPressed(T::View, "VIEWPORTS"));
    EXPECT_FALSE(w.buttonPressed(T::View, "BOUNDARIES"));
    // A separator or an index a toolbar does not have does nothing.
    w.clickButton(T::Main, 2);
    // 2 is a separator, 99 lies beyond the last button and 0 before the first. Nothing is compared
    // afterwards: the calls have to return without harm.
    w.clickButton(T::View, 99);
    w.clickButton(T::Main, 0);
}

// From 1.0 the zoom in goes to 1.2 and then on by 0.5 until it is held at 2.5: 1.2, 1.7, 2.2, 2.5.
// Zooming out takes 0.2 off at a time and ends at 0.1. The last value stands twice in each list to
// show that another click at the limit changes nothing.
TEST_F(MainWindowTest, ZoomButtonsStepTheViewer)
{
    FrmChart& w = open();
    ChartViewer* viewer = w.chartPane()->oGdViewer();
    viewer->SetZoomPercent(100);
    const int zoomIn = w.button(T::View, "ZOOMIN")->index;
    const int zoomOut = w.button(T::View, "ZOOMOUT")->index;
    for (double expected : {1.2, 1.7, 2.2, 2.5, 2.5}) {
        w.clickButton(T::View, zoomIn);
        EXPECT_NEAR(viewer->Zoom(), expected, 1e-6);
        // The view state carries a copy of the zoom for other code to use, and it has to follow
        // the viewer on each step.
        EXPECT_NEAR(window->chartPane()->state.ZoomFactor, expected, 1e-6);
    }
    viewer->SetZoomPercent(100);
    for (double expected : {0.8, 0.6, 0.4, 0.2, 0.1, 0.1}) {
        w.clickButton(T::View, zoomOut);
        EXPECT_NEAR(viewer->Zoom(), expected, 1e-6);
    }
}

// Follows the choice of a position step by step: without one the command refuses, a mark kept from
// earlier is used next, and the first point of a route goes before that kept mark.
TEST_F(MainWindowTest, ManOverboardNeedsAPosition)
{
    FrmChart& w = open();
    const int mob = w.button(T::Main, "MOB")->index;
    answer = false;
    w.clickButton(T::Main, mob);
    EXPECT_EQ(questions, QStringList({"Activate Man Overboard?"}));
    EXPECT_EQ(MOBActive, 0);
    EXPECT_TRUE(messages.isEmpty());

    // GPS off, no route, no earlier mark: nothing to plot.
    answer = true;
    w.clickButton(T::Main, mob);
    // The answer was yes, but there is no position, so the flag must stay off. Setting it before
    // looking for a position would leave a man overboard active without a place.
    EXPECT_EQ(MOBActive, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString("NO POSITION SET\nShift and Click on Chart to set MOB Position and reactivate MOB"));

    // An earlier mark's position is used again; cancelling keeps it.
    MOBLat = 51.0f;
    MOBLon = 1.5f;
    w.clickButton(T::Main, mob);
    EXPECT_EQ(MOBActive, -1);
    // Degrees and minutes: 1.5 degrees is 1 degree and 30 minutes, and longitudes are padded to
    // three digits, which gives 001.30.00E.
    EXPECT_EQ(w.mobLabel()->text(), QString("MOB Position \n51.00.00N, 001.30.00E"));
    questions.clear();
    w.clickButton(T::Main, mob);
    EXPECT_EQ(questions, QStringList({"Cancel Man Overboard?"}));
    EXPECT_EQ(MOBActive, 0);
    EXPECT_TRUE(w.mobLabel()->text().isEmpty());
    // Cancelling clears the flag and the label but not the position, so activating again takes up
    // the same mark.
    EXPECT_FLOAT_EQ(MOBLat, 51.0f);

    // With a route, point 1 is the mark.
    routeHooks().onRoutePoint1 = [](float& lat, float& lon) {
        lat = 50.9f;
        lon = 1.2f;
        return true;
    };
    w.clickButton(T::Main, mob);
    EXPECT_EQ(MOBActive, -1);
    EXPECT_FLOAT_EQ(MOBLat, 50.9f);
    EXPECT_FLOAT_EQ(MOBLon, 1.2f);
}

TEST_F(MainWindowTest, DividersOnTwiceReturnsToTheStart)
{
    FrmChart& w = open();
    QLabel* label = w.chartPane()->lbldividers();
    w.item("mnuDividersOn")->trigger();
    EXPECT_TRUE(w.item("mnuDividersOn")->isChecked());
    EXPECT_TRUE(w.buttonPressed(T::Main, "DIVIDERS"));
    EXPECT_EQ(window->chartPane()->state.DividersOn, -1);
    // isHidden() asks whether the label itself was hidden. isVisible() would also depend on the
    // windows around it.
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QString("No reference pt"));
    EXPECT_EQ(panel(1), QString("Mode = Dividers (Shift + Click sets zero point)"));

    // The toolbar button runs the same command.
    w.clickButton(T::Main, w.button(T::Main, "DIVIDERS")->index);
    EXPECT_FALSE(w.item("mnuDividersOn")->isChecked());
    EXPECT_FALSE(w.buttonPressed(T::Main, "DIVIDERS"));
    EXPECT_EQ(window->chartPane()->state.DividersOn, 0);
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(panel(1), QString("Mode = Route Creation (Use Route Menu or Shift + Click using mouse)"));
}

TEST_F(MainWindowTest, ResultsCommands)
{
    FrmChart& w = open();
    // After loading, the route results menu is switched off, and a disabled Qt action does nothing
    // when triggered. Enabling the route menus stands in for having a route.
    w.EnableRouteMenus();
    w.item("mnuLastRouteResults")->trigger();
    EXPECT_EQ(messages, QStringList({"No Results to display"}));

    answer = false;
    w.item("mnurouteresultsclear")->trigger();
    EXPECT_EQ(questions, QStringList({"    Clear Results?"}));
    // Saying no has to leave the results menu as it was, so this is checked before the answer
    // changes to yes.
    EXPECT_TRUE(w.itemEnabledState("mnuRouteResults"));
    answer = true;
    w.item("mnurouteresultsclear")->trigger();
    EXPECT_FALSE(w.itemEnabledState("mnuRouteResults"));
    w.EnableRouteMenus();
    EXPECT_TRUE(w.itemEnabledState("mnuRouteResults"));
}

TEST_F(MainWindowTest, MenuStateOperations)
{
    FrmChart& w = open();
    // Switched off by hand first, so that finding it on afterwards is the work of EnableRouteMenus
    // and not the state it happened to start in.
    w.setItemEnabled("mnurtegpsupload", false);
    w.EnableRouteMenus();
    for (const char* n : {"mnuRouteSave", "mnucalcrte", "mnuCalcCOG", "mnuRouteOptimise", "mnurtegpsupload", "mnuRouteResults"})
        EXPECT_TRUE(w.itemEnabledState(n)) << n;
    for (const char* k : {"SAVE", "DRAGWAYPOINT", "CANCELROUTE", "CALC", "OPTIMISE"})
        EXPECT_TRUE(w.buttonEnabledState(T::Main, k)) << k;
    w.DisableRouteMenus();
    for (const char* n : {"mnuRouteSave", "mnucalcrte", "mnuRouteOptimise", "mnuRouteResults"})
        EXPECT_FALSE(w.itemEnabledState(n)) << n;
    // Disabling is not the exact reverse of enabling: the course calculation and the GPS upload
    // stay available without a route, while saving, calculating and the results do not.
    EXPECT_TRUE(w.itemEnabledState("mnuCalcCOG"));
    EXPECT_TRUE(w.itemEnabledState("mnurtegpsupload"));   // left as it was
    for (const char* k : {"SAVE", "DRAGWAYPOINT", "CANCELROUTE", "CALC", "OPTIMISE", "ANIMATE"})
        EXPECT_FALSE(w.buttonEnabledState(T::Main, k)) << k;

    int stops = 0;
    HookedAnimation animation;
    animation.onStop = [&] { ++stops; };
    // The program's animation is kept and put back at the end, because the replacement is a local
    // object that ends with this function, before TearDown destroys the window.
    ShellAnimation* const programAnimation = w.seams.animation;
    w.seams.animation = &animation;
    // No computed track (the route's results were dropped, or the run made none): nothing to play.
    animation.track = false;
    w.AnimateMenusEnable();
    EXPECT_FALSE(w.item("mnuAnimate")->isVisible());
    EXPECT_FALSE(w.buttonEnabledState(T::Main, "ANIMATE"));
    animation.track = true;
    w.AnimateMenusEnable();
    EXPECT_TRUE(w.item("mnuAnimate")->isVisible());
    EXPECT_TRUE(w.buttonEnabledState(T::Main, "ANIMATE"));
    // Pressed first, so that disabling has to release the button as well as switch it off.
    w.setButtonPressed(T::Main, "ANIMATE", true);
    w.AnimateMenusDisable();
    EXPECT_FALSE(w.item("mnuAnimate")->isVisible());
    EXPECT_FALSE(w.buttonPressed(T::Main, "ANIMATE"));
    EXPECT_FALSE(w.buttonEnabledState(T::Main, "ANIMATE"));
    for (const char* n : {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop"})
        EXPECT_FALSE(w.itemEnabledState(n)) << n;
    // The stop comes from AnimateMenusDisable. The two calls that enabled the menus must not have
    // caused one, or the count would be higher.
    EXPECT_EQ(stops, 1);
    w.seams.animation = programAnimation;
}

TEST_F(MainWindowTest, ClockRefreshesOnceAMinuteInRealTimeOnly)
{
    FrmChart& w = open();
    recordCalls();
    auto refreshes = [&] { return int(calls.count("FillPortTideSummariesAtWorkingTime")); };
    // Calls the timer's timeout by name, which runs the connected code at once. A minute of ticks
    // then takes no time, and the real interval does not matter.
    auto tick = [&] { QMetaObject::invokeMethod(w.clockTimer(), "timeout"); };
    ClockTickCount = 0;
    for (int i = 0; i < 60; ++i)
        tick();
    // Sixty ticks are not yet enough. The count runs up to 60 and the tick after that refreshes
    // and sets it back to 0, so the 61st is the first to fill the summaries.
    EXPECT_EQ(refreshes(), 0);
    tick();
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(ClockTickCount, 0);

    // Past midnight the reference ports' curves are made for the new day before the summaries
    // (the curves of the day before stand for those the clock left before midnight).
    const QDate dayBefore = QDate(ProgramYear, 1, 1).addDays(ProgramDayOfYear - 2);
    InitialiseTides(static_cast<int16_t>(dayBefore.dayOfYear()), static_cast<int16_t>(dayBefore.year()));
    // Confirms that the curves now stand for another day. Otherwise the check after the refresh
    // would pass without any work being done.
    ASSERT_NE(RefTidesDayOfYear, ProgramDayOfYear);
    w.Timer1Routine();
    EXPECT_EQ(RefTidesDayOfYear, ProgramDayOfYear);
    EXPECT_EQ(RefTidesYear, ProgramYear);
    // The refresh just made is on the list too. Emptying it lets the next part ask for exactly
    // none.
    calls.clear();

    // A chosen time is never overwritten by the tick.
    UserTimeSet = -1;
    ProgramHours = 3.5f;
    // Seventy ticks are more than the 61 that lead to a refresh in real time, so a missing refresh
    // is due to the chosen time and not to too few ticks. The tick count stays at 0 as well.
    for (int i = 0; i < 70; ++i)
        tick();
    EXPECT_EQ(refreshes(), 0);
    EXPECT_FLOAT_EQ(ProgramHours, 3.5f);
    EXPECT_EQ(ClockTickCount, 0);

    // Realtime Mode returns to the PC clock.
    w.item("mnuselrealtime")->trigger();
    EXPECT_EQ(UserTimeSet, 0);
    const QTime now = QTime::currentTime();
    // 0.05 h is three minutes, enough for whole-minute readings and for the clock turning in
    // between.
    EXPECT_NEAR(ProgramHours, now.hour() + now.minute() / 60.0, 0.05);

    // After a replay halt the clock waits once for 30 s, then ticks every second again.
    w.SlowClockOnce();
    // One tick at the long interval is all it takes: the handler itself sets the interval back to
    // a second, so the slow wait cannot repeat.
    EXPECT_EQ(w.clockTimer()->interval(), 30000);
    tick();
    EXPECT_EQ(w.clockTimer()->interval(), 1000);
}

TEST_F(MainWindowTest, RealtimeModeAndResetTimeGoBackToThePcClock)
{
    FrmChart& w = open();
    struct Case {
        const char* how;
        std::function<void()> run;
        int animationStops;   // the results' clearing stops it; the toolbar button stops it first too
    } cases[] = {
        {"menu", [&] { w.item("mnuselrealtime")->trigger(); }, 1},
        {"toolbar", [&] { w.clickButton(T::Main, w.button(T::Main, "RESETTIME")->index); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int resultsDropped = 0, animationStops = 0;
        // Installed again in each round because the function refers to counters of that round. The
        // one from the round before would count into variables that are gone.
        passageHooks().onDropRouteResults = [&] { ++resultsDropped; };
        HookedAnimation animation;
        animation.onStop = [&] { ++animationStops; };
        ShellAnimation* const programAnimation = w.seams.animation;
        w.seams.animation = &animation;
        // Each value that has to change starts wrong: a chosen time is in force, the hour is fixed
        // and a saved time is marked as held.
        UserTimeSet = -1;
        ProgramHours = 3.25f;
        SavedProgramTime.Saved = -1;
        c.run();
        EXPECT_EQ(UserTimeSet, 0);
        const QTime now = QTime::currentTime();
        EXPECT_NEAR(ProgramHours, now.hour() + now.minute() / 60.0, 0.05);
        EXPECT_EQ(SavedProgramTime.Saved, 0);
        EXPECT_EQ(SavedProgramTime.Hours, ProgramHours);
        // The day has to follow the PC clock along with the hour. Midnight is compared exactly, as
        // it does not depend on the minute.
        EXPECT_EQ(ProgramMidnightJulian, clockReadingOf(QDateTime::currentDateTime()).midnightJulian);
        EXPECT_EQ(resultsDropped, 1);
        EXPECT_EQ(animationStops, c.animationStops);
        // Before the end of the round, since the replacement lives just inside the loop and the
        // window is used again afterwards.
        w.seams.animation = programAnimation;
        EXPECT_TRUE(w.windowTitle().startsWith("Corvane - Selected Time = " + HoursToHHMM(ProgramHours)));
    }
}

// The caption names the working time, during a replay too: the replay does not move the
// working time, and a time set meanwhile is the one the figures are worked out for.
TEST_F(MainWindowTest, CaptionFollowsTheWorkingTimeDuringAReplayToo)
{
    FrmChart& w = open();
    // 9.25 hours must read 09:15, while the 7 and the 3 of the date are shown without a leading
    // zero. The status text brings its own colon and follows the two spaces after the year.
    ProgramHours = 9.25f;
    ProgramDay = 7;
    ProgramMonth = 3;
    ProgramYear = 2016;
    w.SetCaptionStatusText(":  Creating Route");
    w.UpdateCaption();
    EXPECT_EQ(w.windowTitle(), QString("Corvane - Selected Time = 09:15  7/3/2016  :  Creating Route"));
    // With a replay marked as running the time is changed once more. The title must show the new
    // 10:00, which it would not if the replay froze or replaced it.
    parts.instruments.LogReplayRunning = -1;
    ProgramHours = 10.0f;
    w.UpdateCaption();
    EXPECT_EQ(w.windowTitle(), QString("Corvane - Selected Time = 10:00  7/3/2016  :  Creating Route"));
    parts.instruments.LogReplayRunning = 0;
}

TEST_F(MainWindowTest, ScreenCopyAndToolbarDoubleClickUseTheClipboard)
{
    FrmChart& w = open();
    w.resize(1200, 800);
    // Emptied first, so a picture left on the clipboard by something else cannot be taken for the
    // copy.
    QGuiApplication::clipboard()->clear();
    w.clickButton(T::Main, w.button(T::Main, "COPYCHART")->index);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The copy is the chart area and not the whole window, which the size shows without comparing
    // pixels.
    EXPECT_EQ(copied.size(), w.chartPane()->oGdViewer()->grab().size());
    QTest::mouseDClick(w.toolbar(T::Main), Qt::LeftButton, Qt::NoModifier, QPoint(w.toolbar(T::Main)->width() - 3, 3));
    // The double-click clears the clipboard. The picture copied above is there until then, so
    // finding none is the result of the double-click.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(MainWindowTest, WindOverRouteRewritesTheSettings)
{
    FrmChart& w = open();
    // The button and the menu item work on one switch: the button turns it on, the menu item turns
    // it off again, and the file is read after each to show that the change is stored at once and
    // not at exit.
    w.clickButton(T::View, w.button(T::View, "WINDOVER")->index);
    EXPECT_TRUE(w.item("mnuDisplayWindOverRoute")->isChecked());
    ConfigRecord stored;
    ASSERT_TRUE(readConfigFile(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg", stored));
    EXPECT_EQ(stored.ShowWindOverRoute, -1);
    w.item("mnuDisplayWindOverRoute")->trigger();
    EXPECT_FALSE(w.item("mnuDisplayWindOverRoute")->isChecked());
    ASSERT_TRUE(readConfigFile(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg", stored));
    EXPECT_EQ(stored.ShowWindOverRoute, 0);
}

TEST_F(MainWindowTest, ViewToolbarSwitches)
{
    FrmChart& w = open();
    w.clickButton(T::View, w.button(T::View, "BOATSNAP")->index);
    EXPECT_EQ(Config.CentreOnBoat, -1);
    // Follow the boat is one stored switch, whichever way it is thrown.
    ConfigRecord stored;
    ASSERT_TRUE(readConfigFile(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg", stored));
    EXPECT_EQ(stored.CentreOnBoat, -1);
    EXPECT_TRUE(w.item("mnuGPSCentre")->isChecked());

    // After loading this button is disabled, as no AIS is being received. It is enabled by hand so
    // that the click reaches the command.
    w.setButtonEnabled(T::View, "SHOWAIS", true);
    w.clickButton(T::View, w.button(T::View, "SHOWAIS")->index);
    // The targets are shown to begin with, so the first click hides them and the second brings
    // them back.
    EXPECT_EQ(ShowAISTargets, 0);
    EXPECT_FALSE(w.buttonPressed(T::View, "SHOWAIS"));
    w.clickButton(T::View, w.button(T::View, "SHOWAIS")->index);
    EXPECT_EQ(ShowAISTargets, -1);

    w.setButtonEnabled(T::View, "AISDETAILS", true);
    // The starting value is read and not assumed. The three checks after the click compare with
    // its opposite, so setting, menu item and button must have changed together.
    const bool before = Config.ShowAISDetails == -1;
    w.clickButton(T::View, w.button(T::View, "AISDETAILS")->index);
    EXPECT_EQ(Config.ShowAISDetails == -1, !before);
    EXPECT_EQ(w.item("mnuShowAISDetails")->isChecked(), !before);
    EXPECT_EQ(w.buttonPressed(T::View, "AISDETAILS"), !before);

    w.clickButton(T::View, w.button(T::View, "ZOOMRECT")->index);
    EXPECT_EQ(window->chartPane()->state.ZoomRectangleMode, -1);
    // The flag in the view state and the viewer's mouse mode belong together: with the flag on, a
    // drag marks an area, and with it off the mouse works as usual again.
    EXPECT_EQ(w.chartPane()->oGdViewer()->MouseMode(), int(ChartViewer::MouseAreaSelect));
    w.clickButton(T::View, w.button(T::View, "ZOOMRECT")->index);
    EXPECT_EQ(window->chartPane()->state.ZoomRectangleMode, 0);
    EXPECT_EQ(w.chartPane()->oGdViewer()->MouseMode(), int(ChartViewer::MouseNormal));
}

TEST_F(MainWindowTest, ResetAllClearsTheWorkingStateAndKeepsTheMark)
{
    FrmChart& w = open();
    // Everything from here to the reset puts the window in a state that has to be cleared, so no
    // check below passes just because the value was never changed.
    w.item("mnuDividersOn")->trigger();
    w.SetCaptionStatusText(":  Route = 3.0nm");
    w.statusPanel(4)->setText("Route= 3.0nm");
    w.routeCombo()->show();
    MOBActive = -1;
    window->chartPane()->state.ClickMode = 2;
    window->chartPane()->state.RouteDragMode = -1;
    window->chartPane()->state.MarkedPointState = -1;
    int resets = 0;
    // This counts the call in place of the program's reset, which would also clear the routes. The
    // rest of what is checked is done by the window itself.
    routeHooks().onResetRouteAndPassageState = [&] { ++resets; };
    w.clickButton(T::Main, w.button(T::Main, "RESETALL")->index);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(CaptionStatusText.isEmpty());
    EXPECT_TRUE(w.windowTitle().endsWith("  "));
    EXPECT_EQ(window->chartPane()->state.ClickMode, 3);
    EXPECT_EQ(window->chartPane()->state.DividersOn, 0);
    EXPECT_EQ(window->chartPane()->state.RouteDragMode, 0);
    EXPECT_EQ(window->chartPane()->state.MarkedPointState, 0);
    EXPECT_FALSE(w.item("mnuDividersOn")->isChecked());
    EXPECT_TRUE(w.routeCombo()->isHidden());
    EXPECT_EQ(w.routeCombo()->currentText(), QString("RouteDetails"));
    EXPECT_TRUE(panel(4).isEmpty());
    EXPECT_EQ(panel(3), QString("Waypoints = Sample.gpx"));
    // The man overboard mark is the exception. It stays active, because losing it together with a
    // route would lose the position.
    EXPECT_EQ(MOBActive, -1);
    EXPECT_FALSE(w.buttonEnabledState(T::Main, "CALC"));
}

TEST_F(MainWindowTest, ExitClosesOnlyOurOwnPorts)
{
    FrmChart& w = open();
    // A complete forwarder, since the window still needs its instruments while it closes. Just the
    // closing of the ports is counted, and it is still carried out.
    struct CountingInstruments final : ShellInstruments {
        ShellInstruments& inner;
        int closes = 0;
        explicit CountingInstruments(ShellInstruments& i) : inner(i) {}
        bool GpsOn() const override { return inner.GpsOn(); }
        bool AisOn() const override { return inner.AisOn(); }
        bool LogReplayRunning() const override { return inner.LogReplayRunning(); }
        bool CommsTimerEnabled() const override { return inner.CommsTimerEnabled(); }
        void SetCommsTimerEnabled(bool on) override { inner.SetCommsTimerEnabled(on); }
        bool OwnBoatFix(float& lat, float& lon) const override { return inner.OwnBoatFix(lat, lon); }
        bool LastLinkFix(float& lat, float& lon, qint64& ageMs) const override
        {
            return inner.LastLinkFix(lat, lon, ageMs);
        }
        void CutInstrumentLists() override { inner.CutInstrumentLists(); }
        bool InstallSampleLogs() override { return inner.InstallSampleLogs(); }
        void CloseOwnSerialPorts() override { ++closes; inner.CloseOwnSerialPorts(); }
        QStringList missingWiring() const override { return inner.missingWiring(); }
    } counting(parts.programInstruments);
    w.seams.instruments = &counting;
    const int& closes = counting.closes;
    bool closing = false;
    QObject::connect(&w, &FrmChart::closing, [&] { closing = true; });
    // Runs the exit as a user would. By the time it returns, the ports were closed once, the
    // closing signal was sent, the window is gone from the screen and the clock has stopped.
    w.item("mnuexit")->trigger();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(closing);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.clockTimer()->isActive());
}

TEST_F(MainWindowTest, RouteListShowsEachLeg)
{
    FrmChart& w = open();
    // Three points make two legs. The count, the lines and the start are separate questions to the
    // routes, so the three hooks must tell the same story.
    routeHooks().onRoutePointCount = [] { return 3; };
    routeHooks().onRouteListLines = [] {
        QStringList lines;
        for (int leg = 1; leg <= 2; ++leg) {
            RouteLegText t;
            t.fromLat = QString("P%1lat").arg(leg);
            t.fromLon = QString("P%1lon").arg(leg);
            t.fromName = QString("P%1").arg(leg);
            t.toLat = QString("P%1lat").arg(leg + 1);
            t.toLon = QString("P%1lon").arg(leg + 1);
            t.toName = QString("P%1").arg(leg + 1);
            t.boatSpeed = 5;
            t.distance = 2.0f;
            t.bearing = 90;
            lines << RouteLegLines(t, RouteLegStyle::MainWindowList);
        }
        return lines;
    };
    routeHooks().onRouteStart = [] { return std::make_pair(QString("P1lat"), QString("P1lon")); };
    w.UpdateRouteCombo();
    // Two legs give eight entries, so a leg takes four. Counting from 0, the second leg begins at
    // index 4 with its From line and has its speed, distance and bearing at index 6.
    ASSERT_EQ(w.routeCombo()->count(), 8);
    EXPECT_EQ(w.routeCombo()->itemText(4), QString("From   :P2lat,P2lon   P2"));
    // The bearing 90 is padded to three digits, and the text is read as UTF-8 because of the
    // degree sign.
    EXPECT_EQ(w.routeCombo()->itemText(6), QString::fromUtf8("Speed : 5 Kn.   : 2.0nm 090°T"));
    EXPECT_EQ(w.routeCombo()->currentText(), QString("Start P1lat P1lon"));
    // One point: an empty list and the start position.
    routeHooks().onRoutePointCount = [] { return 1; };
    routeHooks().onRouteListLines = [] { return QStringList(); };
    w.UpdateRouteCombo();
    EXPECT_EQ(w.routeCombo()->count(), 0);
    EXPECT_EQ(w.routeCombo()->currentText(), QString("Start P1lat P1lon"));
    // No point: hidden, text empty.
    w.routeCombo()->show();
    routeHooks().onRoutePointCount = [] { return 0; };
    w.UpdateRouteCombo();
    EXPECT_TRUE(w.routeCombo()->isHidden());
    EXPECT_TRUE(w.routeDetailsLabel()->isHidden());
}

TEST_F(MainWindowTest, ModalWindowsOpenFromTheirItems)
{
    FrmChart& w = open();
    // Each item opens its modal window; closing it goes back to the chart. The settings dialog's
    // double-click shows the hidden Tools menu for the rest of the run.
    struct Case {
        const char* item;
        const char* windowClass;
        bool doubleClick;
    } cases[] = {
        {"mnudate", "corvane::FrmTimDat", false},
        {"mnuAbout", "corvane::FrmAbout", false},
        {"mnuQuickHelp", "corvane::FrmQuickInstructions", false},
        {"mnuConfigProgram", "corvane::FrmConfigure", true},
    };
    for (const Case& c : cases) {
        QString seen;
        // Registered before the item is triggered, because the trigger does not return until the
        // modal window has closed. Set after it, the callback would come too late to close
        // anything.
        onNextModal([&](QWidget* modal) {
            seen = modal->metaObject()->className();
            if (c.doubleClick)
                QTest::mouseDClick(modal, Qt::LeftButton, Qt::NoModifier, QPoint(3, modal->height() - 3));
        });
        w.item(c.item)->trigger();
        EXPECT_EQ(seen, QString(c.windowClass)) << c.item;
    }
    // Checked after the loop: the double-click was made inside a dialog that has closed since, and
    // the menu must still be there.
    EXPECT_TRUE(w.item("mnuTools")->isVisible());
    EXPECT_TRUE(w.ToolsMenuVisible());
}

TEST_F(MainWindowTest, SettingsDialogOkBringsTheMenusRouteAndTidesUpToDate)
{
    FrmChart& w = open();
    w.chartPane()->CTSVectorsOn = -1;
    // Comes before the route and passage hooks below, since it sets those seams to the program's
    // own parts and would remove them.
    recordCalls();
    std::vector<float> boatSpeeds;
    std::vector<int> leeway;
    routeHooks().onSetRouteBoatSpeed = [&](float speed) { boatSpeeds.push_back(speed); };
    passageHooks().onSetUseLeewayInCalc = [&](int16_t on) { leeway.push_back(on); };
    const char* const streamMenus[] = {"mnuTideRollVexa", "mnuTideRollMinus", "mnuCalcCOG", "mnuRouteOptimise",
                                       "mnuShowTidalStreams"};
    struct Case {
        bool useStreams;
        bool flipSummerTime;
        // Counted over both rounds, as the list of calls is not emptied: one after the first OK
        // and two after the second means one preparation for each.
        int tidePreparations;   // after this OK, counted from the start
    } cases[] = {
        {false, true, 1},   // streams off and the PC clock option changed
        {true, false, 2},   // streams back on, clock option as it was: the same refresh all the same
    };
    for (const Case& c : cases) {
        // Set at the end of the callback, so it shows that the dialog appeared and that OK was
        // clicked. Without it a dialog that never opened would pass unnoticed.
        bool pressed = false;
        onNextModal([&](QWidget* dialog) {
            dialog->findChild<QCheckBox*>("chkUseTides")->setChecked(c.useStreams);
            if (c.flipSummerTime) {
                auto* summer = dialog->findChild<QRadioButton*>("optSummerTime");
                auto* standard = dialog->findChild<QRadioButton*>("optStandardTime");
                (summer->isChecked() ? standard : summer)->setChecked(true);
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdconfigok"), Qt::LeftButton);
            pressed = true;
        });
        w.item("mnuConfigProgram")->trigger();
        ASSERT_TRUE(pressed);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        for (const char* m : streamMenus)
            EXPECT_EQ(w.item(m)->isVisible(), c.useStreams) << m;
        // The vectors go off with the streams and come back with them as their switch shows.
        EXPECT_EQ(w.chartPane()->CTSVectorsOn, c.useStreams && w.item("mnuViewVectors")->isChecked() ? -1 : 0);
        EXPECT_EQ(calls.count("InitialiseTides"), c.tidePreparations) << c.useStreams;
        // back() on an empty vector is undefined, so the test stops here if no speed was passed
        // on.
        ASSERT_FALSE(boatSpeeds.empty());
        EXPECT_EQ(boatSpeeds.back(), Config.BoatSpeed);
        ASSERT_FALSE(leeway.empty());
        EXPECT_EQ(leeway.back(), Config.LeewayOn);
    }
}

// The manuals say which polar database the program uses: the user's copy in the settings
// folder, not the one shipped in the program folder, and how a shipped file takes its place.
TEST_F(MainWindowTest, TheManualsSayWhichPolarDatabaseTheProgramUses)
{
    FrmChart& w = open();
    const struct {
        const char* item;
        const char* document;
        QStringList said;
    } rows[] = {
        {"mnuHelpWindGribsPolars", "Wind and Polar Plots.pdf",
         {"The program reads and edits your own copy of it, in the settings folder CorvaneVexa of your "
          "application-data folder",
          "So replacing the file in the program folder changes nothing while your copy is there.",
          "copy that file over Polars.db in the settings folder, or put it in the program folder and delete "
          "Polars.db from the settings folder"}},
        {"mnuHelpOverView", "Overview.pdf",
         {"The polar database the program reads and the polar editor changes is your own copy, Polars.db in "
          "the settings folder"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.document);
        w.item(QString::fromLatin1(r.item))->trigger();
        QPointer<FrmPdfReader> viewer = OpenManualViewer();
        ASSERT_FALSE(viewer.isNull());
        EXPECT_EQ(PdfDocumentName, QString::fromLatin1(r.document));
        QString text;
        // A space is put after each page, so that the last word of a page does not run into the
        // first of the next.
        for (int page = 0; page < viewer->document()->pageCount(); ++page)
            text += viewer->document()->getAllText(page).text() + QLatin1Char(' ');
        // A PDF may store fi and fl as one joined character. Split into two letters, words such as
        // file match the text above.
        text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
        // Line breaks and runs of spaces become single spaces. A sentence that is wrapped on the
        // page can then be found as one piece.
        text = text.simplified();
        for (const QString& line : r.said)
            EXPECT_TRUE(text.contains(line)) << line.toStdString();
        EXPECT_FALSE(text.contains("Polars.db in the program's folder"));
        viewer->close();
        // Deleted at once and not left to the event loop, because an open viewer would be used
        // again for the next item and keep showing the first document.
        delete viewer.data();
    }
}

TEST_F(MainWindowTest, ManualEntriesShareOneViewerBesideTheMinimisedChart)
{
    FrmChart& w = open();
    w.item("mnuHelpOverView")->trigger();
    // A QPointer turns null when the viewer is destroyed, so the last check of this test can ask
    // about it without touching freed memory.
    QPointer<FrmPdfReader> viewer = OpenManualViewer();
    ASSERT_FALSE(viewer.isNull());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(w.isMinimized());
    EXPECT_EQ(PdfDocumentName, QString("Overview.pdf"));
    const int pages = viewer->PageCount();
    EXPECT_GT(pages, 0);
    // A second entry only brings the open viewer forward, with its first document.
    w.item("mnuHelpManual")->trigger();
    EXPECT_EQ(OpenManualViewer(), viewer.data());
    // The manual has been asked for, but the page count is that of the first document, so the
    // viewer did not load another.
    EXPECT_EQ(viewer->PageCount(), pages);
    viewer->close();
    // deleteLater() takes effect when the event loop gets to it. Delivering those events here
    // makes the deletion happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

TEST_F(MainWindowTest, DateEntryOkMovesTheWorkingTimeAndDropsWhatWasComputedForTheOldOne)
{
    FrmChart& w = open();
    w.AnimateMenusEnable();
    int resultsDropped = 0;
    passageHooks().onDropRouteResults = [&] { ++resultsDropped; };
    // 0 is no day of the year, so equality with ProgramDayOfYear at the end can come about only by
    // making the curves again.
    RefTidesDayOfYear = 0;
    bool accepted = false;
    onNextModal([&](QWidget* modal) {
        auto* entry = qobject_cast<FrmTimDat*>(modal);
        // An ASSERT inside this function leaves the function and not the test. The accepted flag
        // therefore stays false, and the test stops at the assertion after the trigger.
        ASSERT_NE(entry, nullptr);
        entry->txtSelTime->setText("10:30");
        QTest::mouseClick(entry->date1ok, Qt::LeftButton);
        // The entry window closes itself when it accepts the time. Still visible means the input
        // was refused, and the messages then say why.
        accepted = !entry->isVisible();
    });
    w.item("mnudate")->trigger();
    ASSERT_TRUE(accepted) << messages.join(" | ").toStdString();
    EXPECT_EQ(UserTimeSet, -1);
    // 10:30 is stored as hours with a fraction, 10 + 30/60 = 10.5.
    EXPECT_FLOAT_EQ(ProgramHours, 10.5f);
    EXPECT_TRUE(w.windowTitle().startsWith("Corvane - Selected Time = 10:30  ")) << w.windowTitle().toStdString();
    EXPECT_EQ(resultsDropped, 1);
    EXPECT_FALSE(w.item("mnuAnimate")->isVisible());
    EXPECT_FALSE(w.buttonEnabledState(T::Main, "ANIMATE"));
    EXPECT_EQ(RefTidesDayOfYear, ProgramDayOfYear);   // the reference ports' curves for the chosen day
}

TEST_F(MainWindowTest, SecondDiamondFileKeyHoldsTheClockWhileItsWindowIsOpen)
{
    FrmChart& w = open();
    ASSERT_TRUE(w.clockTimer()->isActive());
    w.setItemVisible("mnuTools", true);
    // Starts as true, the value that fails, so the check holds only if the callback ran and found
    // the clock stopped.
    bool clockRanDuringTheDialog = true;
    QString seen;
    onNextModal([&](QWidget* modal) {
        seen = modal->metaObject()->className();
        clockRanDuringTheDialog = w.clockTimer()->isActive();
    });
    // The key is handled at once, and the call comes back when the modal window has closed. The
    // checks below therefore see the state after it.
    QTest::keyClick(w.chartWidget(), Qt::Key_F8);
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_FALSE(clockRanDuringTheDialog);
    EXPECT_TRUE(w.clockTimer()->isActive());   // and runs on once it has closed
}

TEST_F(MainWindowTest, ChangeChartCancelledWritesNoSettingsAndRerunsTheChain)
{
    FrmChart& w = open();
    // Something else changed the file meanwhile: a cancelled Change Chart writes nothing over it.
    presetConfig([](ConfigRecord& c) { c.WaypointFileName = "Other.gpx"; });
    recordCalls();
    bool instrumentsDuringChoice = true;
    parts.instruments.GpsLinkOpen = -1; // the instrument timer runs only while a link is open
    w.SetInstrumentTimerEnabled(true);
    // A tick during the dialog could refresh the summaries and put an extra entry into the list
    // that is compared below.
    w.clockTimer()->stop();   // no refresh of the clock among the chain's calls
    QString seen;
    // Looks at the timer from inside the modal window, where the instruments must be paused. After
    // the click they must run again, as they did before it.
    onNextModal([&](QWidget* modal) {
        instrumentsDuringChoice = w.InstrumentTimerEnabled();
        seen = modal->metaObject()->className();
    });
    w.clickButton(T::Main, w.button(T::Main, "OPENCHART")->index);
    EXPECT_EQ(seen, QString("corvane::FrmLoadChart"));
    EXPECT_FALSE(instrumentsDuringChoice);
    EXPECT_TRUE(w.InstrumentTimerEnabled());
    // The chain fills the summaries at the working time, as the clock's refresh does.
    EXPECT_EQ(calls, QStringList({"ReadChartPortfolio", "showChartChoice", "ReadChartSettings", "FindRefPorts",
                                  "InitialiseTides", "FillPortTideSummariesAtWorkingTime", "LoadDiamonds",
                                  "DrawChart"}));
    ConfigRecord stored;
    ASSERT_TRUE(readConfigFile(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg", stored));
    // The name written behind the window's back is still there. A settings write by the cancelled
    // command would have put the window's own waypoint file name in its place.
    EXPECT_EQ(stored.WaypointFileName, QString("Other.gpx"));
    EXPECT_EQ(stored.ChartPath, Config.ChartPath);
    EXPECT_EQ(w.chartPane()->oGdViewer()->ZoomMode(), int(ChartViewer::ZoomFitHeight));
    // Fitting to the height changes the zoom, so the copy in the view state has to be brought up
    // to date after the fit and not before it.
    EXPECT_FLOAT_EQ(window->chartPane()->state.ZoomFactor, static_cast<float>(w.chartPane()->oGdViewer()->Zoom()));
    EXPECT_TRUE(panel(2).startsWith("Chart in use = "));
}

TEST_F(MainWindowTest, EditChartParametersRerunsTheChainAndKeepsTheZoom)
{
    FrmChart& w = open();
    recordCalls();
    // A fixed percentage takes the viewer out of the fitted mode, so a later fit to the height
    // would be seen in both the mode and the zoom.
    w.chartPane()->oGdViewer()->SetZoomPercent(80);
    const int zoomMode = w.chartPane()->oGdViewer()->ZoomMode();
    const double zoom = w.chartPane()->oGdViewer()->Zoom();
    QString seen;
    onNextModal([&](QWidget* modal) { seen = modal->metaObject()->className(); });
    w.setItemVisible("mnuTools", true);
    w.item("mnuChartEdit")->trigger();
    EXPECT_EQ(seen, QString("corvane::FrmEditChart"));
    EXPECT_EQ(calls.count("LoadDiamonds"), 1);
    EXPECT_EQ(calls.count("DrawChart"), 1);
    // Unlike Change Chart, the view is not fitted to the picture's height afterwards.
    EXPECT_EQ(w.chartPane()->oGdViewer()->ZoomMode(), zoomMode);
    EXPECT_NE(w.chartPane()->oGdViewer()->ZoomMode(), int(ChartViewer::ZoomFitHeight));
    EXPECT_DOUBLE_EQ(w.chartPane()->oGdViewer()->Zoom(), zoom);
    EXPECT_EQ(w.chartPane()->oGdViewer()->cursor().shape(), Qt::CrossCursor);
}

TEST(DeleteFileQuiet, DeletesWhatThePathNamesAndSaysNothing)
{
    test::TempFolders folders;
    const QString dir = folders.documents() + "/Tracks";
    QDir().mkpath(dir);
    for (const char* name : {"replay.trk", "a.log", "b.log", "keep.txt"})
        ASSERT_TRUE(test::writeFile(dir + "/" + name, "x"));
    FrmChart::DeleteFileQuiet(dir + "/replay.trk");
    // The question mark stands for one character, so a.log and b.log match and keep.txt does not.
    FrmChart::DeleteFileQuiet(dir + "/?.log");
    FrmChart::DeleteFileQuiet(dir + "/missing.trk");
    // A path that names the folder itself must not remove what is in it, which the file left at
    // the end confirms. A folder that does not exist is passed over in the same way.
    FrmChart::DeleteFileQuiet(dir + "/");
    FrmChart::DeleteFileQuiet(folders.documents() + "/no such folder/*.trk");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"keep.txt"}));
}

TEST(ProgramRun, DisclaimerAcceptedOpensTheMainWindowOnTheSampleChart)
{
    test::TempFolders folders(true);
    QStringList messages;
    // The handler writes into a local list, so the old one must be put back before this function
    // ends.
    const MessageHandler old = setMessageHandler([&](const QString& text, const QString&) { messages << text; });
    {
        ProgramShell shell;
        QSignalSpy finished(&shell, &ProgramShell::finished);
        // The shell first shows the disclaimer and has no main window yet. The click on accept
        // creates and loads it before it returns, so the checks can follow directly.
        ASSERT_TRUE(shell.start());
        ASSERT_TRUE(shell.startupForm()->isVisible());
        EXPECT_EQ(shell.mainWindow(), nullptr);
        QTest::mouseClick(shell.startupForm()->acceptButton(), Qt::LeftButton);
        ASSERT_NE(shell.mainWindow(), nullptr);
        FrmChart& w = *shell.mainWindow();
        EXPECT_FALSE(shell.startupForm()->isVisible());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_TRUE(QFile::exists(folders.appData() + "/CorvaneVexa/VexaConfigv800.cfg"));
        EXPECT_TRUE(QFile::exists(folders.documents() + "/CorvaneVexa/Waypoints/Sample.gpx"));
        EXPECT_EQ(w.chartPane()->AreaRestored, -1);
        EXPECT_TRUE(w.statusPanel(2)->text().startsWith("Chart in use = "));
        // Hiding the disclaimer must not count as the end of the program. The signal comes once,
        // with the exit from the main window.
        EXPECT_EQ(finished.count(), 0);
        w.item("mnuexit")->trigger();
        EXPECT_EQ(finished.count(), 1);
    }
    {
        // A second shell, made after the first was destroyed at the end of its block. Declining
        // ends the run without a main window ever being made.
        ProgramShell shell;
        QSignalSpy finished(&shell, &ProgramShell::finished);
        ASSERT_TRUE(shell.start());
        QTest::mouseClick(shell.startupForm()->declineButton(), Qt::LeftButton);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(shell.mainWindow(), nullptr);
    }
    setMessageHandler(old);
}

// The program started and left several times, the chart never touched: the view it stores at
// exit is the view it shows at the next start, to the pixel, and all it stores reads back the
// same. The window is looked at once the events of its start have run, as a person sees it.
TEST(ProgramRun, StartedAndLeftAgainShowsTheViewItStored)
{
    test::TempFolders folders(true);
    QStringList messages;
    const MessageHandler old = setMessageHandler([&](const QString& text, const QString&) { messages << text; });
    const auto storedArea = [] {
        const auto read = [](const char* key) {
            // The store gives the number back as text here. A key that is missing or not a number
            // becomes 0, which shows as an empty area.
            return settings_store::get(QStringLiteral("Settings"), QString::fromLatin1(key)).toString().toInt();
        };
        return QRect(read("Left"), read("Top"), read("Width"), read("Height"));
    };
    // Every file the program keeps in its settings folder, by name.
    const auto storedFiles = [&] {
        QMap<QString, QByteArray> files;
        const QDir dir(folders.appData() + "/CorvaneVexa");
        for (const QString& name : dir.entryList(QDir::Files))
            files[name] = test::readFile(dir.filePath(name));
        return files;
    };
    struct Run {
        QRect shown;        // the area the viewer shows once started
        double zoom = 0;
        QSize viewer;       // the viewer's picture area
        QRect window;       // the main window's frame
        QRect stored;       // the area in the store after File > Exit
        QMap<QString, QByteArray> files;
    };
    std::vector<Run> runs;
    // Four starts and not two, so that a view which creeps by a pixel each time, or settles after
    // the first run, is noticed. The shell is local to the loop, and one run is gone before the
    // next begins.
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramShell shell;
        ASSERT_TRUE(shell.start());
        QTest::mouseClick(shell.startupForm()->acceptButton(), Qt::LeftButton);
        ASSERT_NE(shell.mainWindow(), nullptr);
        FrmChart& w = *shell.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ChartViewer* viewer = w.chartPane()->oGdViewer();
        // The window system maximises the window after the start: the window and the chart
        // have their size once neither has changed for a while.
        QSize last = viewer->viewport()->size();
        int still = 0;
        // Looks every 50 ms and wants five equal sizes in a row, so 250 ms without a change. After
        // 5000 ms, which is 100 looks, it goes on regardless, and the comparisons decide.
        for (int waited = 0; still < 5 && waited < 5000; waited += 50) {
            QTest::qWait(50);
            const QSize now = viewer->viewport()->size();
            still = now == last ? still + 1 : 0;
            last = now;
        }
        Run r;
        // Taken before the exit, while the viewer still shows the chart. The stored area is read
        // after it, because leaving the program is what writes it.
        r.shown = viewer->DisplayedArea();
        r.zoom = viewer->Zoom();
        r.viewer = viewer->viewport()->size();
        r.window = w.geometry();
        w.item("mnuexit")->trigger();
        r.stored = storedArea();
        r.files = storedFiles();
        runs.push_back(r);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        SCOPED_TRACE("start " + std::to_string(i + 1));
        ASSERT_FALSE(r.shown.isEmpty());
        // What is stored at exit is what was shown.
        EXPECT_EQ(r.stored, r.shown);
        // The first start has no earlier one to compare with. What it shows is checked against
        // what it stored, and that is the link to the second.
        if (i == 0)
            continue;
        const Run& before = runs[i - 1];
        // The next start shows what the last stored, on a viewer and window of the same size.
        EXPECT_EQ(r.window, before.window);
        EXPECT_EQ(r.viewer, before.viewer);
        // Together with the check above this forms a chain: shown is stored, and stored is shown
        // at the next start. The window and viewer sizes are compared first, because another size
        // would show another area.
        EXPECT_EQ(r.shown, before.stored);
        EXPECT_EQ(r.zoom, before.zoom);
        EXPECT_EQ(r.stored, before.stored);
        // Everything else stored reads back the same, byte for byte.
        EXPECT_EQ(r.files.keys(), before.files.keys());
        for (auto it = r.files.cbegin(); it != r.files.cend(); ++it)
            EXPECT_EQ(it.value(), before.files.value(it.key())) << it.key().toStdString();
    }
    setMessageHandler(old);
}

TEST_F(MainWindowTest, MovingOverTheMainToolbarShowsTheLastCursorPosition)
{
    FrmChart& w = open();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Before the mouse has been over the chart there is no last position.
    QApplication::sendEvent(w.toolbar(T::Main), &move);
    EXPECT_EQ(w.cursorReadoutLabel()->text(), QStringLiteral("Cursor\n") + NotAvailableText());
    // The position the chart's mouse-move left.
    window->chartPane()->state.CursorLat = 51.1f;
    window->chartPane()->state.CursorLon = 1.3f;
    // The numbers alone are not enough: without this flag the label would go on saying that no
    // position is available, whatever the latitude and longitude hold.
    window->chartPane()->state.CursorKnown = true;
    QApplication::sendEvent(w.toolbar(T::Main), &move);
    // 51.1 degrees is 51 degrees and 0.1 x 60 = 6 minutes, and 1.3 degrees is 1 degree and 18
    // minutes. The label holds more text, so just the positions are searched for.
    EXPECT_TRUE(w.cursorReadoutLabel()->text().contains("51.06.00N")) << w.cursorReadoutLabel()->text().toStdString();
    EXPECT_TRUE(w.cursorReadoutLabel()->text().contains("001.18.00E")) << w.cursorReadoutLabel()->text().toStdString();
}

TEST_F(MainWindowTest, ToolbarToggleSurvivesAResize)
{
    FrmChart& w = open();
    w.item("mnuToolBarVisible")->trigger();
    EXPECT_FALSE(w.item("mnuToolBarVisible")->isChecked());
    EXPECT_TRUE(w.toolbar(T::Main)->isHidden());
    // Laying out the window again must not bring the toolbars back. Any change of size would do,
    // and the wait lets the resize be handled.
    w.resize(w.width() - 40, w.height() - 40);
    QTest::qWait(20);
    EXPECT_TRUE(w.toolbar(T::Main)->isHidden());
    EXPECT_TRUE(w.toolbar(T::View)->isHidden());
    w.item("mnuToolBarVisible")->trigger();
    EXPECT_FALSE(w.toolbar(T::Main)->isHidden());
    EXPECT_FALSE(w.toolbar(T::View)->isHidden());
    ConfigRecord stored;
    ASSERT_TRUE(readConfigFile(folders->appData() + "/CorvaneVexa/VexaConfigv800.cfg", stored));
    // The setting is written when the toolbars are switched, so the file already holds the second
    // change while the window is still open.
    EXPECT_EQ(stored.ToolbarsVisible, -1);
}

TEST_F(MainWindowTest, AWindowWiredWithoutItsPartsSaysSoAndLoadsNothing)
{
    struct Case {
        const char* missing;
        std::function<void(FrmChart&)> unwire;
    } cases[] = {
        {"tides", [](FrmChart& w) { w.seams.tides = nullptr; }},
        {"tidal streams", [](FrmChart& w) { w.seams.streams = nullptr; }},
        {"charts", [](FrmChart& w) { w.seams.charts = nullptr; }},
        {"tidal streams of the chart", [](FrmChart& w) { w.chartPane()->setStreams(nullptr); }},
        {"tide window of the chart", [](FrmChart& w) { w.chartPane()->setTideWindow(nullptr); }},
        {"waypoints", [](FrmChart& w) { w.seams.waypoints = nullptr; }},
        {"waypoints of the chart", [](FrmChart& w) { w.chartPane()->setWaypoints(nullptr); }},
        {"routes", [](FrmChart& w) { w.seams.routes = nullptr; }},
        {"routes of the chart", [](FrmChart& w) { w.chartPane()->setRoutes(nullptr); }},
        {"AIS targets", [](FrmChart& w) { w.seams.ais = nullptr; }},
        {"AIS targets of the chart", [](FrmChart& w) { w.chartPane()->setAis(nullptr); }},
        {"passage calculation", [](FrmChart& w) { w.seams.passage = nullptr; }},
        {"passage calculation of the chart", [](FrmChart& w) { w.chartPane()->setPassage(nullptr); }},
        {"wind entry", [](FrmChart& w) { w.seams.wind = nullptr; }},
        {"main window side of the instruments", [&](FrmChart&) { parts.instruments.setHost(nullptr); }},
        {"GPS monitor", [&](FrmChart&) { parts.instruments.setMonitor(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // A window of its own for each case and not open(), because the part has to be removed
        // between the wiring and the load.
        FrmChart w;
        WireMainWindow(w, parts);
        ASSERT_TRUE(w.missingSeams().isEmpty());
        c.unwire(w);
        EXPECT_EQ(w.missingSeams(), QStringList({c.missing}));
        messages.clear();
        w.load();
        // One message and no more: the load must stop at the report and not go on to steps that
        // would each fail for the same reason.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("The main window is not wired: no ")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.missing));
        EXPECT_TRUE(w.loadingChain().ranSteps().isEmpty());
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(MainWindowTest, TheChartHasTheKeyboardAtOpeningAndAfterEveryChartChange)
{
    FrmChart& w = open();
    QWidget* chart = w.chartPane()->oGdViewer();
    // The window's own focus widget is asked, which Qt keeps even while the window is not the
    // active one. The test does not depend on which window the desktop has in front.
    EXPECT_EQ(w.focusWidget(), chart);
    // A zoom key works at once, without a click on the chart first.
    QTest::keyClick(w.focusWidget(), Qt::Key_3);
    // The key 3 sets the zoom to 0.3, which shows that the key reached the viewer without a click.
    EXPECT_DOUBLE_EQ(w.chartPane()->oGdViewer()->Zoom(), 0.3);

    struct Case {
        const char* how;
        std::function<void()> change;
    } cases[] = {
        {"change chart, cancelled", [&] {
             // An empty callback is enough: the window that opens is closed again afterwards,
             // which counts as a cancel.
             onNextModal([](QWidget*) {});
             w.clickButton(T::Main, w.button(T::Main, "OPENCHART")->index);
         }},
        {"chart parameters", [&] {
             w.setItemVisible("mnuTools", true);
             onNextModal([](QWidget*) {});
             w.item("mnuChartEdit")->trigger();
         }},
        {"chart drawn again", [&] { w.chartPane()->DrawChart(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        w.routeCombo()->show();
        // The focus is moved to the route list first and that is asserted, so finding it on the
        // chart later means the change brought it back.
        w.routeCombo()->setFocus();
        ASSERT_EQ(w.focusWidget(), w.routeCombo());
        c.change();
        EXPECT_EQ(w.focusWidget(), chart);
    }
}

TEST(CursorReadoutInputs, TheArrivalClockIsTheComputerClockNotTheWorkingTime)
{
    ChartViewState view;
    view.MarkedPointState = -1;
    view.MarkedPointLat = 51.0f;
    view.MarkedPointLon = 1.5f;
    view.CursorLat = 50.9f;
    view.CursorLon = 1.4f;
    struct Case {
        QDateTime pc;
        float hours;
        int16_t dayOfYear, year;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 5), QTime(14, 30, 45)), 14.5f, 64, 2026},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), 23.0f + 59.0f / 60.0f, 366, 2024},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), 0.0f, 1, 2025},
    };
    // A chosen working time on another day must not leak into the computer clock's values.
    UserTimeSet = -1;
    ProgramHours = 3.25f;
    ProgramDayOfYear = 200;
    ProgramYear = 2030;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pc.toString(Qt::ISODate).toStdString());
        const CursorReadoutInputs in = cursorReadoutInputs(view, c.pc);
        EXPECT_FLOAT_EQ(in.ClockHours, c.hours);
        EXPECT_EQ(in.ClockDayOfYear, c.dayOfYear);
        EXPECT_EQ(in.ClockYear, c.year);
        // The marked point and the cursor come from the view and are handed over as they are. They
        // do not depend on the clock, so they are the same in each case.
        EXPECT_EQ(in.MarkedPointState, -1);
        EXPECT_EQ(in.MarkedPointLat, 51.0f);
        EXPECT_EQ(in.CursorLon, 1.4f);
    }
}

// The waypoint window a modal window belongs to: itself, or the window that opened it (the file
// choice "Load File" opens at once). Closes a file choice so its owner closes as well.
QString waypointWindowOf(QWidget* modal)
{
    // Goes from the modal window up through its parents and stops at the first of the program's
    // own forms. A file choice opened by such a form is therefore reported as the form.
    for (QWidget* w = modal; w; w = w->parentWidget()) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (name.startsWith(QLatin1String("corvane::Frm")))
            return name;
    }
    // No form was found on the way up. The name of the window itself then appears in the failed
    // comparison and tells what opened instead.
    return QString::fromLatin1(modal->metaObject()->className());
}

TEST_F(MainWindowTest, WaypointMenuItemsOpenTheirWindows)
{
    FrmChart& w = open();
    struct Case {
        const char* item;
        const char* window;
    } cases[] = {
        {"mnuwayedit", "corvane::FrmWayEdit"},
        {"mnuwaycopy", "corvane::FrmWayPointCopy"},
        {"mnuFilWayLoad", "corvane::FrmLoadWay"},
        {"mnuwaychoose", "corvane::FrmLoadWay"},
        {"mnuWayCreateNew", "corvane::FrmNewWay"},
        {"mnuFileWayPoints", "corvane::FrmWaySave"},
        {"mnuWaySave", "corvane::FrmWaySave"},
        {"mnuFileWayDelete", "corvane::FrmDeleteWay"},
        {"mnuConverttoGPX", "corvane::FrmConvertToGpx"},
        {"mnuConvertRouteToGPX", "corvane::FrmConvertToGpx"},
        {"mnuGoToWaypoint", "corvane::FrmWayFileLocate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(w.item(c.item), nullptr);
        EXPECT_TRUE(w.item(c.item)->isEnabled());
        QString shown;
        // The name is taken inside the callback, while the window exists. By the time the trigger
        // returns it has closed.
        onNextModal([&](QWidget* modal) { shown = waypointWindowOf(modal); });
        w.item(c.item)->trigger();
        EXPECT_EQ(shown, QString(c.window));
    }
    // The toolbar's waypoint file button runs the menu's command.
    const FrmChart::ToolButton* button = w.button(T::Main, "OPENWAYPOINT");
    ASSERT_NE(button, nullptr);
    QString shown;
    onNextModal([&](QWidget* modal) { shown = waypointWindowOf(modal); });
    w.clickButton(T::Main, button->index);
    EXPECT_EQ(shown, QString("corvane::FrmLoadWay"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(MainWindowTest, WaypointManagerPutsTheChartInRouteCreationAndReadsTheFileAgain)
{
    FrmChart& w = open();
    w.chartPane()->state.ClickMode = ClickModeWaypointEntry;
    // The list is cut down to one entry, so the 47 at the end can only come from reading the file
    // again and not from what was loaded at the start.
    parts.waypoints.CurrentWaypoints.resize(1);
    onNextModal([](QWidget*) {});
    w.item("mnuwayedit")->trigger();
    EXPECT_EQ(w.chartPane()->state.ClickMode, ClickModeRoute);
    EXPECT_EQ(parts.waypoints.CurrentWaypoints.size(), 47u);   // Sample.gpx read again
}

// Waypoints > Locate: a waypoint picked on the chart is brought into view; no pick leaves the
// chart as it was; a waypoint off the chart shown leaves it too, and says so, naming the point.
TEST_F(MainWindowTest, LocatedWaypointIsBroughtIntoViewAndNoPickLeavesTheChart)
{
    FrmChart& w = open();
    // Two waypoints with names that differ in their third letter, one within the area of the
    // sample chart and one far outside it. The position of the second is what the message in the
    // table has to repeat.
    ASSERT_TRUE(test::writeFile(configWaypointFolder(Config) + "/Places.gpx",
                                "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                                "  <wpt lat=\"50.966700\" lon=\"1.850000\"><name>Calais</name></wpt>\n"
                                "  <wpt lat=\"-33.500000\" lon=\"18.500000\"><name>Cape</name></wpt>\n"
                                "</gpx>\n"));
    ChartViewer* viewer = w.chartPane()->oGdViewer();
    // Enlarged four times, so the viewer shows a part of the chart and has room to move. With the
    // whole chart in view, bringing a point into view would change nothing.
    viewer->SetZoom(viewer->Zoom() * 4);
    const struct {
        const char* label;
        const char* typed; // the search letters typed in Places.gpx, then OK; none: Cancel
        bool moves;
        QString said;
    } rows[] = {
        {"no waypoint picked", nullptr, false, QString()},
        {"a waypoint on the chart", "Cal", true, QString()},
        {"a waypoint off the chart", "Cap", false, QStringLiteral("The waypoint \"Cape\" (33.30.00S 018.30.00E) is not on this chart.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        int l0, t0, w0, h0;
        viewer->GetDisplayedArea(l0, t0, w0, h0);
        const double zoom = viewer->Zoom();
        messages.clear();
        // The callback does what the user would: pick the file, type the first letters, press OK.
        // The row without letters presses Cancel and returns early.
        onNextModal([&](QWidget* modal) {
            auto* locate = qobject_cast<FrmWayFileLocate*>(modal);
            ASSERT_NE(locate, nullptr);
            if (!row.typed) {
                QTest::mouseClick(locate->cmdcancel, Qt::LeftButton);
                return;
            }
            const QList<QListWidgetItem*> file = locate->File1->findItems("Places.gpx", Qt::MatchExactly);
            ASSERT_EQ(file.size(), 1);
            // The list is clicked through its viewport, where Qt handles the mouse, at the centre
            // of the row that holds the file.
            QTest::mouseClick(locate->File1->viewport(), Qt::LeftButton, {}, locate->File1->visualItemRect(file[0]).center());
            QTest::keyClicks(locate->txtSearch, row.typed);
            QTest::mouseClick(locate->cmdOK, Qt::LeftButton);
        });
        w.item("mnuGoToWaypoint")->trigger();
        int l, t, wd, ht;
        viewer->GetDisplayedArea(l, t, wd, ht);
        // Compares whether the corner moved with whether it should have. Two of the three rows
        // must leave it where it was.
        EXPECT_EQ(QPoint(l, t) != QPoint(l0, t0), row.moves);
        EXPECT_EQ(viewer->Zoom(), zoom);
        // The list must hold the one message or be empty, so an extra message fails as well. -33.5
        // degrees appears as 33.30.00S and 18.5 as 018.30.00E.
        EXPECT_EQ(messages, row.said.isEmpty() ? QStringList() : QStringList{row.said});
    }
}

TEST_F(MainWindowTest, ChartReachesTheProgramsWaypoints)
{
    FrmChart& w = open();
    ChartWaypoints* chart = w.chartPane()->waypoints();
    ASSERT_NE(chart, nullptr);
    const std::vector<ChartPoint> before = chart->waypoints();
    ASSERT_EQ(before.size(), 47u);
    // The chart's points and the program's list are the same waypoints in the same order, and both
    // are counted from 0.
    EXPECT_EQ(before[0].name, parts.waypoints.CurrentWaypoints[0].Name);

    // A waypoint dragged moves in the list only; one deleted goes from the file.
    chart->MoveWaypoint(1, 50.9f, 1.2f);
    EXPECT_EQ(chart->waypoints()[1].lat, 50.9f);
    // The first waypoint's own position is given, so the nearest one is that waypoint and not a
    // neighbour.
    chart->DeleteNearestWaypoint(before[0].lat, before[0].lon);
    // Read again from the file, so what follows shows what was stored and not what is in memory.
    ASSERT_TRUE(chart->LoadCurrentWaypoints());
    const std::vector<ChartPoint> after = chart->waypoints();
    ASSERT_EQ(after.size(), 46u);
    // With the first waypoint gone the former second moves up to index 0. It is the one that was
    // dragged, so its name and its new latitude are both looked for there.
    EXPECT_EQ(after[0].name, before[1].name);
    EXPECT_EQ(after[0].lat, 50.9f);   // the file is written from the list as it was dragged
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}
