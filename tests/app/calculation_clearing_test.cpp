// Every way the program drops a route calculation's results, run as a person runs it on the
// sample program after "Calculate Course for Route" and a T on the track: nothing of that
// calculation stays shown. The caption loses its passage time and speed, the route list its
// heading and result lines (it lists the route's legs again, or goes with the route), the
// Animate menu and its toolbar button are taken away, the status bar loses the track point's
// time, and "Show Last Results" has none to show. A calculation of another kind that takes the
// track (course over ground, man overboard) leaves its own track and animation, and nothing of
// the route calculation's figures.
#include "app/sample_program_fixture.h"
#include "app/shell_text.h"
#include "foundation/config.h"
#include "foundation/windows/frm_timdat.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "platform/number_text.h"
#include "routes/route_leg_text.h"
#include "menu_items.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

using namespace corvane;
using T = FrmChart::ToolbarId;

namespace {

class CalculationClearingTest : public test::SampleProgramTest {
protected:
    void TearDown() override
    {
        parts.programAnimation.TimerAnimate.stop();
        test::SampleProgramTest::TearDown();
    }
    void moveMouse(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent e(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, mods);
        QApplication::sendEvent(vp, &e);
    }
    void press(Qt::Key key) { QTest::keyClick(pane->oGdViewer(), key); }
    void clickMain(const char* key)
    {
        const FrmChart::ToolButton* b = window->button(T::Main, QString::fromLatin1(key));
        ASSERT_NE(b, nullptr) << key;
        window->clickButton(T::Main, b->index);
    }

    // The sample route calculated, its results closed, and T pressed a little off the middle of
    // the track: what a person then sees of the calculation.
    void calculateAndMarkTheTrack()
    {
        ASSERT_NO_FATAL_FAILURE(calculatePassage());
        const std::vector<CogPoint> track = parts.passage.CogPoints;
        ASSERT_GT(track.size(), 10u);
        // A track point off the route's line, so its time and its distance off the line show.
        for (size_t k = track.size() / 2; k < track.size() && !window->statusPanel(3)->text().startsWith("ETA"); ++k) {
            moveMouse(viewerPoint(track[k].Lat, track[k].Lon));
            press(Qt::Key_T);
        }
        ASSERT_TRUE(window->windowTitle().contains(QStringLiteral("Time Taken = "))) << window->windowTitle().toStdString();
        ASSERT_TRUE(window->routeCombo()->currentText().startsWith(QStringLiteral("Route calculation for ")));
        ASSERT_TRUE(window->item("mnuAnimate")->isVisible());
        ASSERT_TRUE(window->buttonEnabledState(T::Main, "ANIMATE"));
        ASSERT_TRUE(window->statusPanel(3)->text().startsWith(QStringLiteral("ETA : "))) << window->statusPanel(3)->text().toStdString();
        ASSERT_FALSE(parts.passage.HighlightedTrackLabel.isEmpty());
        ASSERT_EQ(parts.passage.RouteCalcRunning, 1);
        messages.clear();
        questions.clear();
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
        EXPECT_TRUE(writeRouteFile(path, points));
        return path;
    }

    // Nothing of the route calculation is shown; the route, when there is one, is shown as laid.
    void expectNothingOfTheCalculation(bool ownTrack)
    {
        const QString title = window->windowTitle();
        EXPECT_FALSE(title.contains(QStringLiteral("Time Taken"))) << title.toStdString();
        EXPECT_FALSE(title.contains(QStringLiteral("SOG"))) << title.toStdString();
        QComboBox* list = window->routeCombo();
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->itemText(i);
        EXPECT_FALSE(list->currentText().startsWith(QStringLiteral("Route calculation for ")))
            << list->currentText().toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(line.startsWith(QStringLiteral("Departing ")) || line.startsWith(QStringLiteral("Route calculation")))
                << line.toStdString();
        EXPECT_FALSE(window->statusPanel(3)->text().startsWith(QStringLiteral("ETA")))
            << window->statusPanel(3)->text().toStdString();
        EXPECT_TRUE(parts.passage.HighlightedTrackLabel.isEmpty()) << parts.passage.HighlightedTrackLabel.toStdString();

        const RouteService& r = parts.routes;
        const int n = r.pointCount();
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(r.point(k).DriftCount, 0) << "the course-to-steer construction of leg " << k << " is still drawn";
        if (n >= 2) {
            const QString len = numtext::formatLocale(r.RouteDistance, QStringLiteral("0.0"));
            EXPECT_TRUE(title.endsWith(QStringLiteral(":  Route = ") + len + QStringLiteral("nm"))) << title.toStdString();
            EXPECT_TRUE(list->isVisible());
            QStringList legs;
            for (int k = 1; k < n; ++k)
                legs << RouteLegLines(RouteLegTextOf(r.point(k), r.point(k + 1)), RouteLegStyle::MainWindowList);
            // A course over ground adds its own lines after the legs.
            EXPECT_EQ(ownTrack ? lines.mid(0, legs.size()) : lines, legs);
            EXPECT_EQ(list->currentText(), RouteStartText(FormatLatitude(r.point(1).Lat), FormatLongitude(r.point(1).Lon)));
        } else {
            EXPECT_FALSE(list->isVisible());
        }

        if (ownTrack) {
            EXPECT_GT(parts.passage.lastCogIndex(), 1);
            EXPECT_TRUE(window->item("mnuAnimateStart")->isEnabled());
            return;
        }
        EXPECT_EQ(parts.passage.lastCogIndex(), 0) << "the computed track is still drawn";
        EXPECT_FALSE(window->item("mnuAnimate")->isVisible());
        EXPECT_FALSE(window->buttonEnabledState(T::Main, "ANIMATE"));
        for (const char* item : {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop"})
            EXPECT_FALSE(window->item(QString::fromLatin1(item))->isEnabled()) << item;
    }

    // Route > Results > "Show Last Results": none to show. The Results menu greyed offers none.
    void expectNoResultsToShow()
    {
        messages.clear();
        if (!test::menuItemClickable(*window, "mnuLastRouteResults"))
            return;
        QStringList shown;
        withModals([&] { test::chooseMenuItem(*window, "mnuLastRouteResults"); }, [&](QWidget* w) {
            if (auto* results = qobject_cast<FrmResults*>(w)) {
                for (int i = 0; i < results->lstResults->count(); ++i)
                    shown << results->lstResults->item(i)->text();
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            }
        });
        EXPECT_EQ(shown, QStringList()) << "the cleared results are shown again";
        EXPECT_EQ(messages, QStringList({QStringLiteral("No Results to display")}));
    }
};

struct Path {
    const char* what;
    std::function<void()> run;
    bool ownTrack = false;      // a calculation of another kind draws its own track
    bool ownResults = false;    // ... and leaves result lines of its own (or keeps the route's)
};

} // namespace

TEST_F(CalculationClearingTest, EveryPathThatDropsTheResultsTakesEverythingOfTheCalculation)
{
    const Path paths[] = {
        {"Esc once on the chart: the results cleared, the route kept", [this] {
             press(Qt::Key_Escape);
             ASSERT_EQ(parts.routes.pointCount(), 11);
         }},
        {"Esc twice on the chart: everything reset", [this] {
             press(Qt::Key_Escape);
             press(Qt::Key_Escape);
             ASSERT_EQ(parts.routes.pointCount(), 0);
         }},
        {"the Reset All button", [this] {
             clickMain("RESETALL");
             ASSERT_EQ(parts.routes.pointCount(), 0);
         }},
        {"Route > Clear", [this] {
             answer = true;
             test::chooseMenuItem(*window, "mnurouteclear");
             ASSERT_EQ(parts.routes.pointCount(), 0);
         }},
        {"real time chosen from the menu", [this] { test::chooseMenuItem(*window, "mnuselrealtime"); }},
        {"the Reset Time button", [this] { clickMain("RESETTIME"); }},
        {"a new working time from the date entry", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnudate"); }, [](QWidget* w) {
                 if (auto* entry = qobject_cast<FrmTimDat*>(w)) {
                     entry->txtSelTime->setText("10:30");
                     QTest::mouseClick(entry->date1ok, Qt::LeftButton);
                 }
             });
             ASSERT_FLOAT_EQ(ProgramHours, 10.5f);
         }},
        {"a point laid with Shift+click", [this] {
             const QPoint p = viewerPoint(51.02f, 1.62f);
             moveMouse(p, Qt::ShiftModifier);
             QTest::mouseClick(pane->oGdViewer()->viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
             ASSERT_EQ(parts.routes.pointCount(), 12);
         }},
        {"File > Route > Load of another route", [this] {
             nextFile = threePointRoute();
             withModals([&] { test::chooseMenuItem(*window, "mnuLoadExistRoute"); }, [](QWidget* w) {
                 if (auto* load = qobject_cast<FrmRouteLoad*>(w)) {
                     QTRY_VERIFY(load->PointsRead);
                     QTest::mouseClick(load->cmdOK, Qt::LeftButton);
                 }
             });
             ASSERT_EQ(parts.routes.pointCount(), 3);
         }},
        {"Tides >> with a leg the calculation refuses", [this] {
             parts.routes.point(1).BoatSpeed = 0;
             test::chooseMenuItem(*window, "mnuTideRollVexa");
             ASSERT_EQ(messages.size(), 1);
             ASSERT_TRUE(messages[0].startsWith("Boat speed below 0.5kn")) << messages[0].toStdString();
         }},
        {"a departure-time optimisation run", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
                 if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w))
                     QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
                 else if (w->isVisible())
                     shut(w);
             });
             ASSERT_GT(parts.passage.OptimisePassageTimes.size(), 1u) << messages.join(" | ").toStdString();
         }, false, true},
        {"a course over ground calculated", [this] {
             withModals([&] { test::chooseMenuItem(*window, "mnuCalcCOG"); }, [&](QWidget* w) {
                 if (auto* cog = qobject_cast<FrmCalcCOG*>(w))
                     QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
                 else if (auto* shown = qobject_cast<FrmResults*>(w))
                     QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
             });
         }, true, true},
        {"a man-overboard drift calculated", [this] {
             MOBActive = -1;
             MOBLat = 51.0f;
             MOBLon = 1.25f;
             withModals([&] { test::chooseMenuItem(*window, "mnuCalcMOB"); }, [](QWidget* w) {
                 if (auto* mob = qobject_cast<FrmCalcMOB*>(w))
                     QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
             });
         }, true, true},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        MOBActive = 0;
        ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
        path.run();
        if (HasFatalFailure())
            return;
        expectNothingOfTheCalculation(path.ownTrack);
        if (!path.ownResults)
            expectNoResultsToShow();
        parts.programAnimation.TimerAnimate.stop();
    }
}
