#pragma once
// The program as a user starts it, on the sample data in temporary folders: the main window
// wired to its parts and loaded, every message and question recorded (questions answered with
// `answer`), the file dialogs answering `nextFile`, the clipboard a no-op. For the tests that
// drive whole commands through the menus.

#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_history.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "streams/stream_results.h"
#include "streams/stream_service.h"
#include "streams/windows/frm_dia_info.h"
#include "tides/reference_ports.h"
#include "support/loads.h"
#include "support/modal_windows.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "menu_items.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace corvane::test {

class SampleProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = setQuestionHandler([this](const QString& text, const QString&) {
            questions << text;
            return answer;
        });
        WaypointsDialogs& d = waypointsDialogs();
        d.openFile = [this](QWidget*, const QString&, const QString&) { return nextFile; };
        d.saveFile = d.openFile;
        d.openOrNewFile = d.openFile;
        d.clipboard = [](const QString&) {};
        beforeProgramStarts();
        SetStartupFolders();
        CaptionStatusText.clear();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        ASSERT_TRUE(test::programLoads(*window));
        pane = window->chartPane();
        messages.clear();
    }
    void TearDown() override
    {
        if (fresh)
            fresh->parts.programAnimation.TimerAnimate.stop();
        fresh.reset();
        window.reset();
        resetWaypointsDialogs();
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
        folders.reset();
    }

    // What a test changes in the data before the program starts on it (its settings, its files).
    virtual void beforeProgramStarts() {}

    // Runs `withWindow` on each modal window that opens while `run` runs, innermost last, once
    // each time it is shown; a window left open by it fails the test at once (modal_windows.h).
    static void withModals(const std::function<void()>& run, const std::function<void(QWidget*)>& withWindow)
    {
        test::withModals(run, withWindow);
    }

    // Closes a window a command opened, as a person does: a dialog by its Cancel (Escape), and a
    // dialog whose only way out is its own OK (the calculation history) all the same.
    static void shut(QWidget* w) { test::shutWindow(w); }

    // Runs main-menu item `item` and works the window of class `Window` with `work`; any other
    // window that opens on the way is shut. False when no such window opened.
    template <typename Window>
    bool inMenuWindow(const char* item, const std::function<void(Window&)>& work)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, [&](QWidget* w) {
            if (auto* target = qobject_cast<Window*>(w)) {
                opened = true;
                work(*target);
            }
            if (w->isVisible())
                shut(w);
        });
        return opened;
    }

public:
    // A second run on the same folders (`startAgain`).
    struct Program {
        ProgramParts parts;
        std::unique_ptr<FrmChart> window;
    };
    std::unique_ptr<Program> fresh;

    // The rows of a table read the program through these, outside the fixture.
    // The program being read: the first run, or the one `startAgain` started.
    FrmChart& w() { return fresh ? *fresh->window : *window; }
    ProgramParts& p() { return fresh ? fresh->parts : parts; }
    // The messages shown so far, for a failure's report.
    std::string said() const { return messages.join(" | ").toStdString(); }

    // The program running closed and started again on the same folders, as a new process starts
    // it: the links and replays it runs end with it, their devices released, and nothing it
    // worked out is kept but what it saved.
    void startAgain()
    {
        if (w().GpsOn())
            chooseMenuItem(w(), "mnuPosGpsDisconnect");
        if (w().LogReplayRunning())
            chooseMenuItem(w(), "mnuGPSReplayHalt");
        p().programAnimation.TimerAnimate.stop();
        window.reset();
        fresh.reset();
        ResetStreamService();
        setRefPortDayCacheCapacity(0);
        setRefPortDayCacheCapacity(256);
        FrmDiaInfo::resetFormVariables();
        MOBActive = 0;
        UserTimeSet = 0;
        SetStartupFolders();
        CaptionStatusText.clear();
        fresh = std::make_unique<Program>();
        fresh->window = std::make_unique<FrmChart>();
        WireMainWindow(*fresh->window, fresh->parts);
        if (failingSteps.isEmpty()) {
            ASSERT_TRUE(programLoads(*fresh->window));
        } else {
            fresh->window->load();
            ASSERT_EQ(fresh->window->loadingChain().failedSteps(), failingSteps) << said();
        }
        messages.clear();
    }
    // The start-up steps the next `startAgain` is to find failing (a file the test removed);
    // empty: every step loads.
    QStringList failingSteps;

    // Route > Results > Review Calculations: the calculation history's lines, none when the
    // command cannot be clicked (no calculation since the route was laid or its results cleared).
    QStringList calculationHistory()
    {
        QStringList lines;
        if (!menuItemClickable(w(), "mnuRouteResultsReview"))
            return lines;
        withModals([&] { chooseMenuItem(w(), "mnuRouteResultsReview"); }, [&](QWidget* shown) {
            if (auto* history = qobject_cast<FrmRouteHistory*>(shown)) {
                for (int i = 0; i < history->lsthistresults->count(); ++i)
                    lines << history->lsthistresults->item(i)->text();
                QTest::mouseClick(history->cmdOK, Qt::LeftButton);
            } else {
                shut(shown);
            }
        });
        return lines;
    }

    // Route > "Calculate Course for Route" on the route as it stands: `departure` typed over the
    // one offered, Calculate, the results read by `read` (when given) and closed.
    void calculateRouteDeparting(const QString& departure, const std::function<void(FrmResults&)>& read = {})
    {
        withModals([&] { chooseMenuItem(w(), "mnucalcrte"); }, [&](QWidget* shown) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(shown)) {
                calc->rtedeptime->selectAll();
                QTest::keyClicks(calc->rtedeptime, departure);
                // The results window opens and is answered inside this click.
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
                // A time the window refuses leaves it open with its message: shut it, or the
                // command would wait for a person.
                if (calc->isVisible())
                    shut(calc);
            } else if (auto* results = qobject_cast<FrmResults*>(shown)) {
                if (read)
                    read(*results);
                if (results->isVisible())
                    QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            } else {
                shut(shown);
            }
        });
    }

protected:

    // Route > "Calculate Course for Route" on the sample route, departing 09:40.
    void calculatePassage()
    {
        ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
        calculateRouteDeparting(QStringLiteral("09:40"));
        ASSERT_FALSE(parts.passage.LegSteps.empty()) << said();
    }

    // File > Route > "Load Existing Route" on the sample route (eleven points).
    void loadSampleRoute()
    {
        nextFile = routesFolderIn(folders->documents()) + "/" + sampleRouteFile;
        withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
            if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                QTRY_VERIFY(load->PointsRead);
                QTest::mouseClick(load->cmdOK, Qt::LeftButton);
            }
        });
        ASSERT_EQ(parts.routes.pointCount(), 11)
            << "The sample route " << nextFile.toStdString() << " did not load: " << messages.join(" | ").toStdString();
    }

    // Clicks the line of a list that reads `name`, as a person does; fails unless exactly one
    // line reads so.
    static void clickItem(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    // A working time the user has chosen: `hours` on day `day` of `year`, the tides made for it
    // as the date entry makes them.
    static void chooseWorkingTime(int16_t day, int16_t year, float hours)
    {
        SetProgramDate(day, year, hours);
        UserTimeSet = -1;
        RefreshSavedProgramTime();
        InitialiseTides(0, 0);
        FillPortTideSummaries(-1, ProgramHours);
    }

    // What a sailor relies on after any command: the reference ports' tide summaries, the stream
    // arrows drawn from them and the caption are those of the working time and mode the user has
    // set, the same as made fresh for it.
    void expectTidesAtWorkingTime(const std::string& after)
    {
        SCOPED_TRACE("after " + after);
        EXPECT_EQ(RefTidesDayOfYear, ProgramDayOfYear);
        EXPECT_EQ(RefTidesYear, ProgramYear);
        int16_t diamonds = 0;
        const std::vector<PortTideSummary> shown = PortTideSummaries;
        CalculateTidalStreams(diamonds);
        const std::vector<StreamResult> arrows = StreamResults;

        InitialiseTides(0, 0);
        FillPortTideSummaries(UserTimeSet, ProgramHours);
        CalculateTidalStreams(diamonds);
        ASSERT_EQ(shown.size(), PortTideSummaries.size());
        ASSERT_GT(shown.size(), 1u);
        for (size_t j = 1; j < shown.size(); ++j) {
            const PortTideSummary& a = shown[j];
            const PortTideSummary& b = PortTideSummaries[j];
            EXPECT_EQ(a.RefName, b.RefName) << j;
            EXPECT_EQ(a.HWTimeText, b.HWTimeText) << a.RefName.toStdString();
            EXPECT_EQ(a.TideRangeText, b.TideRangeText) << a.RefName.toStdString();
            EXPECT_EQ(a.HourSlot, b.HourSlot) << a.RefName.toStdString();
            EXPECT_EQ(a.SlotMinutes, b.SlotMinutes) << a.RefName.toStdString();
            EXPECT_EQ(a.EventCount, b.EventCount) << a.RefName.toStdString();
            EXPECT_EQ(a.EventTexts, b.EventTexts) << a.RefName.toStdString();
        }
        ASSERT_EQ(arrows.size(), StreamResults.size());
        int drawn = 0;
        for (size_t i = 1; i < arrows.size(); ++i) {
            drawn += arrows[i].Valid ? 1 : 0;
            EXPECT_EQ(arrows[i].Valid, StreamResults[i].Valid) << "diamond " << i;
            EXPECT_EQ(arrows[i].Rate, StreamResults[i].Rate) << "diamond " << i;
            EXPECT_EQ(arrows[i].Direction, StreamResults[i].Direction) << "diamond " << i;
        }
        EXPECT_GT(drawn, 0);
        if (UserTimeSet == -1) {
            EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Selected Time = ") + HoursToHHMM(ProgramHours)))
                << window->windowTitle().toStdString();
        }
    }

    // Where a position on the chart stands in the viewer's widget.
    QPoint viewerPoint(float lat, float lon) const
    {
        int vx = 0, vy = 0;
        pane->oGdViewer()->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
        return {vx, vy};
    }

    // The pointer moved over the chart to `lat`, `lon`, and `key` pressed there.
    void chartKey(Qt::Key key, float lat, float lon)
    {
        QWidget* vp = pane->oGdViewer()->viewport();
        const QPoint p = viewerPoint(lat, lon);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(vp, &e);
        QTest::keyClick(pane->oGdViewer(), key);
    }

    std::unique_ptr<TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    ChartPane* pane = nullptr;
    QStringList messages, questions;
    bool answer = true;
    QString nextFile;
    QString sampleRouteFile = QStringLiteral("Sample Route.gpx"); // the route loadSampleRoute loads
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
};

} // namespace corvane::test
