// The course over ground, the man-overboard drift and the track exports in the running program:
// the sample route's first leg run from Route > "Calculate Course Over Ground", the drift from
// the MOBPLOT button, and both exports from the File menu.
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/loading_chain.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "passage/windows/frm_results.h"
#include "foundation/plane_sailing.h"
#include "platform/number_text.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "app/sample_program_fixture.h"
#include "support/test_support.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

class PassageCogWiringTest : public test::SampleProgramTest {
protected:
    void TearDown() override
    {
        test::SampleProgramTest::TearDown();
        MOBActive = 0;
    }
    int mainButton(const QString& key) const
    {
        const FrmChart::ToolButton* b = window->button(FrmChart::ToolbarId::Main, key);
        return b ? b->index : -1;
    }
};

} // namespace

TEST_F(PassageCogWiringTest, CourseOverGroundOfTheFirstLegShowsItsResults)
{
    for (const char* item : {"mnuCalcCOG", "mnuCalcMOB", "mnuFileCOGExport", "mnuSaveCOG"})
        EXPECT_TRUE(window->hasCommand(item)) << item;
    loadSampleRoute();
    const int points = parts.routes.pointCount();
    QStringList results;
    withModals([&] { window->runItem("mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* cog = qobject_cast<FrmCalcCOG*>(w)) {
            EXPECT_FALSE(cog->txtDuration->text().isEmpty()); // proposed from the first leg
            QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
        } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
            for (int i = 0; i < shown->lstResults->count(); ++i)
                results << shown->lstResults->item(i)->text();
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
        }
    });
    ASSERT_FALSE(results.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(results.join('\n').contains("Course Over Ground Calculation for ")) << results.join('\n').toStdString();
    EXPECT_EQ(parts.passage.ResultsKind, ResultsCourseOverGround);
    EXPECT_GT(parts.passage.lastCogIndex(), 1);
    EXPECT_EQ(parts.routes.pointCount(), points); // the route keeps its points
    EXPECT_TRUE(window->item("mnuRouteResults")->isEnabled());

    // The text export of that track, into the Tracks folder.
    withModals([&] { window->runItem("mnuFileCOGExport"); }, [&](QWidget* w) {
        if (auto* e = qobject_cast<FrmCOGexport*>(w))
            QTest::mouseClick(e->cmdSaveAsRoute, Qt::LeftButton);
    });
    const QByteArray text = test::readFile(folders->documents() + "/CorvaneVexa/Tracks/CorvaneCOG.txt");
    EXPECT_TRUE(text.startsWith("0001, ")) << text.left(40).toStdString();

    // The waypoint export: cancelled, nothing written.
    bool opened = false;
    withModals([&] { window->runItem("mnuSaveCOG"); }, [&](QWidget* w) {
        if (auto* e = qobject_cast<FrmCOGToWayExport*>(w)) {
            opened = true;
            EXPECT_FALSE(e->Points.empty());
            QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
        }
    });
    EXPECT_TRUE(opened);
}

TEST_F(PassageCogWiringTest, TheMobPlotButtonDriftsFromTheMark)
{
    MOBActive = -1;
    MOBLat = 51.0f;
    MOBLon = 1.25f;
    const int index = mainButton("MOBPLOT");
    ASSERT_GT(index, 0);
    window->setButtonEnabled(FrmChart::ToolbarId::Main, "MOBPLOT", true);
    QString start;
    withModals([&] { window->clickButton(FrmChart::ToolbarId::Main, index); }, [&](QWidget* w) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(w)) {
            start = mob->txtstartlat->text();
            QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
        }
    });
    EXPECT_EQ(start, "51.00.00N");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(parts.passage.lastCogIndex(), 72); // 6 hours at the sample settings' 5 minutes
    EXPECT_EQ(parts.passage.ResultsKind, ResultsCourseOverGround);
}

// With a working time of 12:00 chosen on a day of the sample area: the course over ground and the
// man-overboard drift each end with the tides of 12:00, and the drift leaves the route results
// as "Show Last Results" showed them.
TEST_F(PassageCogWiringTest, CourseOverGroundAndTheDriftLeaveTheTidesAtTheWorkingTime)
{
    loadSampleRoute();
    chooseWorkingTime(172, 2026, 12.0f);
    withModals([&] { window->runItem("mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* cog = qobject_cast<FrmCalcCOG*>(w))
            QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
        else if (auto* shown = qobject_cast<FrmResults*>(w))
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
    });
    ASSERT_GT(parts.passage.lastCogIndex(), 1) << messages.join(" | ").toStdString();
    expectTidesAtWorkingTime("the course over ground");

    // Later in the evening, so the six hours' drift runs into the next day.
    chooseWorkingTime(172, 2026, 21.25f);
    const std::vector<QString> routeResults = parts.passage.ResultLines;
    ASSERT_GE(routeResults.size(), 7u);
    MOBActive = -1;
    MOBLat = 51.0f;
    MOBLon = 1.25f;
    withModals([&] { window->runItem("mnuCalcMOB"); }, [&](QWidget* w) {
        if (auto* mob = qobject_cast<FrmCalcMOB*>(w))
            QTest::mouseClick(mob->cmdOK, Qt::LeftButton);
    });
    ASSERT_EQ(parts.passage.lastCogIndex(), 72) << messages.join(" | ").toStdString();
    EXPECT_EQ(parts.passage.CogPoints.back().DayOfYear, 173);
    EXPECT_EQ(parts.passage.ResultLines, routeResults);
    expectTidesAtWorkingTime("the man-overboard drift");
}

// "Use for Start" is how a chosen waypoint becomes the leg's start, so it moves the route's first
// point; the route's length in the status bar and the caption follow at once, and the track
// sailed over the route as it stood is no longer drawn.
TEST_F(PassageCogWiringTest, UseForStartMovesTheRouteStartAndWhatIsShownFollows)
{
    loadSampleRoute();
    withModals([&] { window->runItem("mnuCalcCOG"); }, [&](QWidget* w) {
        if (auto* cog = qobject_cast<FrmCalcCOG*>(w))
            QTest::mouseClick(cog->Cmdok, Qt::LeftButton);
        else if (auto* shown = qobject_cast<FrmResults*>(w))
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
    });
    ASSERT_GT(parts.passage.lastCogIndex(), 1) << messages.join(" | ").toStdString();
    const QString before = window->statusPanel(4)->text();
    ASSERT_TRUE(before.startsWith(QStringLiteral("Route= "))) << before.toStdString();

    const QString file = QFileInfo(sampleWaypointFilePath(folders->documents())).fileName();
    withModals([&] { window->runItem("mnuCalcCOG"); }, [&](QWidget* w) {
        auto* cog = qobject_cast<FrmCalcCOG*>(w);
        if (!cog)
            return;
        QTest::mouseClick(cog->chkShowWaypoints, Qt::LeftButton);
        clickItem(cog->fillist, file);
        const QList<QListWidgetItem*> anvil = cog->waylist->findItems(QStringLiteral("Anvil Point\t"), Qt::MatchStartsWith);
        if (anvil.size() == 1) {
            QTest::mouseClick(cog->waylist->viewport(), Qt::LeftButton, {}, cog->waylist->visualItemRect(anvil[0]).center());
            QTest::mouseClick(cog->cmdcopytostart, Qt::LeftButton);
        }
        QTest::mouseClick(cog->cmdcancel, Qt::LeftButton);
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    ASSERT_EQ(parts.routes.point(1).Name, QStringLiteral("Anvil Point"));
    EXPECT_NEAR(parts.routes.point(1).Lon, -1.930833f, 1e-5);
    const QString length = numtext::format(RouteTotalDistance(parts.routes.CurrentRoute), QStringLiteral("0.0"));
    EXPECT_EQ(window->statusPanel(4)->text(), QStringLiteral("Route= ") + length + QStringLiteral("nm"));
    EXPECT_NE(window->statusPanel(4)->text(), before);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":  Route = ") + length + QStringLiteral("nm")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(parts.passage.lastCogIndex(), 0);
}
