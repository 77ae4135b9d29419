// The overlays in the running program: the sample chart with its waypoints, the route and its
// computed track, and the View toolbar's buttons switching layers on and off, clicked as a
// person clicks them.
#include "app/loading_chain.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "support/loads.h"
#include "support/test_support.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QAbstractButton>
#include <algorithm>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

// Runs the whole main window on temporary folders. Tests change the shared parts and config, grab
// the viewport before and after a button click, and compare the pixels.
class OverlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>(true);
        // The handler captures this fixture, so TearDown must put the old one back before the
        // fixture goes; questions are answered with no, so that none waits for a person.
        oldMessages = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = setQuestionHandler([](const QString&, const QString&) { return false; });
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        ASSERT_TRUE(test::programLoads(*window));
        pane = window->chartPane();
        window->resize(1200, 900);
        window->show();
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so it has to cope
        // with a window that was never created.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, while the handlers, the parts it was wired to and the temporary
        // folders still exist; pane dangles from here on.
        window.reset();
        resetWaypointsDialogs();
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldMessages);
        folders.reset();
    }
    // What the chart shows now, overlays included.
    QImage chartPicture() const
    {
        QWidget* vp = pane->oGdViewer()->viewport();
        // One fixed format without alpha lets pixels be compared as plain RGB values.
        return vp->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Goes from degrees to image pixels and then to viewer pixels. The result holds for the
    // current scroll position only, so call it after LocatePoint.
    QPoint viewerPoint(float lat, float lon) const
    {
        int vx = 0, vy = 0;
        pane->oGdViewer()->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
        return {vx, vy};
    }
    // The box is cut to the first picture only, so the second must be at least as large. A box
    // wholly outside gives 0, the same as no difference.
    static int differingPixels(const QImage& a, const QImage& b, const QRect& box)
    {
        int n = 0;
        const QRect r = box.intersected(a.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    // Clicks the widget the toolbar made for the action, as a user would. A failed ASSERT leaves
    // only this helper and the calling test runs on, so callers check the resulting state
    // themselves.
    void clickViewButton(const QString& key)
    {
        const FrmChart::ToolButton* b = window->button(FrmChart::ToolbarId::View, key);
        ASSERT_NE(b, nullptr) << key.toStdString();
        QWidget* w = window->toolbar(FrmChart::ToolbarId::View)->widgetForAction(b->action);
        ASSERT_NE(w, nullptr) << key.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }

    std::unique_ptr<test::TempFolders> folders;
    MessageHandler oldMessages;
    QuestionHandler oldQuestions;
    QStringList messages;
    // Declared before the window, which is wired to it, so it outlives the window even without the
    // reset in TearDown.
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    ChartPane* pane = nullptr;
};

TEST_F(OverlayWindowTest, SampleWaypointsShowAndTheWaypointsButtonHidesThem)
{
    // A sample waypoint brought to the middle of the view.
    const PointList& list = parts.waypoints.CurrentWaypoints;
    ASSERT_GT(list.size(), 1u);
    const ChartTransform& t = CurrentChartTransform;
    // Strict bounds leave out waypoints lying exactly on the chart's edge.
    const auto onChart = std::find_if(list.begin(), list.end(), [&t](const GpxPoint& p) {
        return t.ChartLeftLon < p.Lon && p.Lon < t.ChartRightLon && t.ChartLowerLat < p.Lat && p.Lat < t.ChartUpperLat;
    });
    ASSERT_NE(onChart, list.end()) << "a sample waypoint on the sample chart";
    const GpxPoint& wp = *onChart;
    pane->LocatePoint(wp.Lat, wp.Lon);
    const QPoint at = viewerPoint(wp.Lat, wp.Lon);
    // The box reaches 12 pixels left of the waypoint and 24 above it, but only 5 below: for a
    // waypoint at (600, 450) it covers x 588 to 611 and y 426 to 455.
    const QRect around(at - QPoint(12, 24), QSize(24, 30));
    // The flag has to be on before the first picture, or the first click would show the waypoints
    // instead of hiding them.
    ASSERT_EQ(Config.ShowWaypoints, 1.0f);
    const QImage shown = chartPicture();

    clickViewButton(QStringLiteral("VIEWWAYPOINTS"));
    EXPECT_EQ(Config.ShowWaypoints, 0.0f);
    const QImage hidden = chartPicture();
    EXPECT_GT(differingPixels(shown, hidden, around), 30) << "the mark over the waypoint goes";

    clickViewButton(QStringLiteral("VIEWWAYPOINTS"));
    EXPECT_EQ(Config.ShowWaypoints, 1.0f);
    EXPECT_EQ(differingPixels(shown, chartPicture(), around), 0) << "and comes back";
}

TEST_F(OverlayWindowTest, RouteComputedTrackAndCourseToSteerVectors)
{
    PointList points;
    for (int i = 0; i < 3; ++i) {
        GpxPoint p;
        // The weights add up to 4, so the three points lie at 1/4, 1/2 and 3/4 of the way from the
        // chart's upper left to its lower right. For i = 0 they are 3 and 1.
        p.Lat = (CurrentChartTransform.ChartUpperLat * (3 - i) + CurrentChartTransform.ChartLowerLat * (1 + i)) / 4;
        p.Lon = (CurrentChartTransform.ChartLeftLon * (3 - i) + CurrentChartTransform.ChartRightLon * (1 + i)) / 4;
        p.Name = QStringLiteral("P%1").arg(i + 1);
        points.push_back(p);
    }
    parts.routes.SetCurrentRoute(points);
    // Route points count from 1, so this is points[0], the start of the first leg. It is changed
    // in place after the route is set, since setting a route comes from plain points without drift
    // data.
    RouteLeg& leg = parts.routes.point(1);
    leg.DriftTrack = {{leg.Lat, leg.Lon}, {leg.Lat + 0.01f, leg.Lon + 0.01f}, {leg.Lat + 0.02f, leg.Lon + 0.02f}};
    // Counts steps, not positions: three positions make two steps, and the last position has index
    // 2.
    leg.DriftCount = 2;
    parts.passage.ResultsKind = ResultsRouteCourse;
    parts.passage.ShowComputedTrack = -1;
    parts.passage.CogPoints.clear();
    // Makes 21 track points from the first route point to the second, with t rising by 0.05, so
    // index 10 is the midpoint.
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        parts.passage.CogPoints.push_back(
            CogPoint{points[0].Lat + (points[1].Lat - points[0].Lat) * t, points[0].Lon + (points[1].Lon - points[0].Lon) * t, 0, 0, 0});
    }
    pane->LocatePoint(leg.Lat, leg.Lon);
    // As after a calculation: the vectors shown and their button live.
    pane->CTSVectorsOn = -1;
    // A disabled button would ignore the click, and the pressed state has to agree with
    // CTSVectorsOn so that the click switches the vectors off.
    window->setButtonEnabled(FrmChart::ToolbarId::View, QStringLiteral("VECTORS"), true);
    window->setButtonPressed(FrmChart::ToolbarId::View, QStringLiteral("VECTORS"), true);
    const QImage with = chartPicture();
    const QPoint driftEnd = viewerPoint(leg.Lat + 0.02f, leg.Lon + 0.02f);
    // The drift's end circle (radius 4) is red while the vectors are shown.
    bool red = false;
    // Tries the pixels 3, 4 and 5 to the right of the centre, as rounding may shift the circle's
    // edge by one.
    for (int dx = -1; dx <= 1; ++dx)
        red = red || QColor(with.pixel(driftEnd + QPoint(4 + dx, 0))) == QColor(255, 0, 0);
    EXPECT_TRUE(red);

    clickViewButton(QStringLiteral("VECTORS"));
    EXPECT_EQ(pane->CTSVectorsOn, 0);
    const QImage without = chartPicture();
    // The 16 by 16 box holds the whole end circle, so its disappearance alone should change more
    // than 5 pixels.
    EXPECT_GT(differingPixels(with, without, QRect(driftEnd - QPoint(8, 8), QSize(16, 16))), 5)
        << "the vectors go with the button";
    // The computed track stays.
    const CogPoint& mid = parts.passage.CogPoints[10];
    const QPoint onTrack = viewerPoint(mid.Lat, mid.Lon);
    EXPECT_EQ(differingPixels(with, without, QRect(onTrack - QPoint(3, 3), QSize(7, 7))), 0);
    EXPECT_EQ(QColor(without.pixel(onTrack)), QColor(0, 89, 89)) << "drawn in the track colour";
}

} // namespace
