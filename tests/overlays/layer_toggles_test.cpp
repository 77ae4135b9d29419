// The View toggles of the chart-wide layers in the running window: the toolbar buttons and the
// S key switch the tide ports, the stream arrows, the chart boundaries and the AIS targets on
// and off, with the menu check, the setting and the picture following; and the symbols stand
// where the chart transform puts the sample ports and diamonds. The wind grid and the wind over
// the route likewise.
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/overlays_wiring.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/loading_chain.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/gui/drawing.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "streams/stream_results.h"
#include "support/loads.h"
#include "support/test_support.h"
#include "tides/ports_list.h"
#include "weather/wind_file.h"

#include <QAction>
#include <QPainter>
#include <QFileInfo>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace corvane;

namespace {

class LayerToggles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        SetStartupFolders();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        ASSERT_TRUE(test::programLoads(*window));
        window->resize(1100, 800);
        window->show();
        QTest::qWait(20);
        messages.clear();
    }
    void TearDown() override
    {
        parts.instruments.LogReplayRunning = 0;
        ShowAISTargets = -1;
        window.reset();
        setMessageHandler(oldHandler);
        folders.reset();
    }
    ChartPane* pane() const { return window->chartPane(); }
    OverlayView view() const
    {
        ChartView v;
        v.viewer = pane()->oGdViewer();
        return overlayViewOf(*pane(), v);
    }
    // The chart as it shows now, with the view it was drawn for (the window's layout may still
    // settle between two pictures, so each check places its points in its own picture).
    struct Shot {
        QImage image;
        OverlayView view;
    };
    Shot shot()
    {
        pane()->RedrawViewer();
        QTest::qWait(10);
        Shot s;
        s.image = pane()->oGdViewer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        s.view = view();
        return s;
    }
    // A click on a view toolbar button, as the user makes it.
    void click(const char* key)
    {
        const FrmChart::ToolButton* b = window->button(FrmChart::ToolbarId::View, QString::fromLatin1(key));
        ASSERT_NE(b, nullptr) << key;
        QWidget* w = window->toolbar(FrmChart::ToolbarId::View)->widgetForAction(b->action);
        ASSERT_NE(w, nullptr) << key;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Pixels of exactly this colour, within `radius` of p or (radius < 0) anywhere.
    static int pixelsOf(const QImage& image, QColor colour, QPoint p = {}, int radius = -1)
    {
        const QRect r = radius < 0 ? image.rect()
                                   : QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1)
                                         .intersected(image.rect());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (QColor(image.pixel(x, y)) == colour)
                    ++n;
        return n;
    }
    // The first sample port that gets a symbol in the view, well inside it.
    static bool visiblePort(const OverlayView& v, QPoint& at)
    {
        for (size_t i = 1; i < PortList.size(); ++i)
            if (PortList[i].usable && v.onChart(PortList[i].Lat, PortList[i].Lon)) {
                const QPoint p = v.toClient(PortList[i].Lat, PortList[i].Lon);
                if (p.x() > 20 && p.y() > 20 && p.x() < v.target.width() - 20 && p.y() < v.target.height() - 20) {
                    at = p;
                    return true;
                }
            }
        return false;
    }
    // The diamond's grey fill beside the stem of its "T", at the port's point.
    static bool portSymbolAt(const Shot& s)
    {
        QPoint port;
        return visiblePort(s.view, port) && QColor(s.image.pixel(port.x() - 3, port.y() + 2)) == QColor(192, 192, 192);
    }

    std::unique_ptr<test::TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    QStringList messages;
    MessageHandler oldHandler;
};

} // namespace

TEST_F(LayerToggles, TidePortsButton)
{
    ASSERT_EQ(Config.ShowTidePorts, -1);
    QPoint port;
    ASSERT_TRUE(visiblePort(view(), port)) << "the sample chart shows a tide port";
    EXPECT_TRUE(portSymbolAt(shot()));
    EXPECT_TRUE(window->item(QStringLiteral("mnushowTideHeights"))->isChecked());

    click("VIEWPORTS");
    EXPECT_EQ(Config.ShowTidePorts, 0);
    EXPECT_FALSE(window->item(QStringLiteral("mnushowTideHeights"))->isChecked());
    EXPECT_FALSE(window->buttonPressed(FrmChart::ToolbarId::View, QStringLiteral("VIEWPORTS")));
    EXPECT_FALSE(portSymbolAt(shot()));

    click("VIEWPORTS");
    EXPECT_EQ(Config.ShowTidePorts, -1);
    EXPECT_TRUE(portSymbolAt(shot()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LayerToggles, StreamArrowsByButtonAndKey)
{
    ASSERT_EQ(Config.ShowTidalStreams, 1.0f);
    ASSERT_EQ(Config.StreamDataAvailable, -1);
    const QColor arrows = colourFromRGB(Config.StreamFillColour);
    // Some diamond of the sample area lies in view, and its shape is drawn at its point.
    const Shot on = shot();
    int16_t n = 0;
    CalculateTidalStreams(n);
    ASSERT_GT(n, 0);
    int inView = 0, drawnAtDiamond = 0;
    for (int i = 1; i <= n; ++i) {
        const QPoint p = on.view.toClient(float(StreamResults[size_t(i)].Lat), float(StreamResults[size_t(i)].Lon));
        if (!on.view.insideTarget(p))
            continue;
        ++inView;
        drawnAtDiamond += pixelsOf(on.image, arrows, p, 6) > 0 ? 1 : 0;
    }
    ASSERT_GT(inView, 0);
    EXPECT_EQ(drawnAtDiamond, inView);

    click("VIEWSTREAMS");
    EXPECT_EQ(Config.ShowTidalStreams, 0.0f);
    EXPECT_FALSE(window->item(QStringLiteral("mnuShowTidalStreams"))->isChecked());
    EXPECT_EQ(pixelsOf(shot().image, arrows), 0);

    QTest::keyClick(pane()->oGdViewer(), Qt::Key_S);
    EXPECT_EQ(Config.ShowTidalStreams, 1.0f);
    EXPECT_TRUE(window->buttonPressed(FrmChart::ToolbarId::View, QStringLiteral("VIEWSTREAMS")));
    EXPECT_GT(pixelsOf(shot().image, arrows), 10 * inView);
}

TEST_F(LayerToggles, ChartBoundariesButton)
{
    ASSERT_EQ(Config.ShowChartBoundaries, 0);
    ASSERT_FALSE(ChartPortfolio.empty());
    const QColor red(255, 0, 0);
    const int before = pixelsOf(shot().image, red);
    click("BOUNDARIES");
    EXPECT_EQ(Config.ShowChartBoundaries, -1);
    EXPECT_TRUE(window->item(QStringLiteral("mnuViewChartBoundaries"))->isChecked());
    const int shown = pixelsOf(shot().image, red);
    EXPECT_GT(shown, before + 50);
    click("BOUNDARIES");
    EXPECT_EQ(Config.ShowChartBoundaries, 0);
    EXPECT_LT(pixelsOf(shot().image, red), shown - 50);
}

TEST_F(LayerToggles, AisTargetsButton)
{
    // One class A vessel in the middle of the view, heard during a replay.
    const OverlayView v = view();
    ais::AISTarget t;
    t.MessageType = 1;
    t.MMSI = 235000001;
    t.Lat = CurrentChartTransform.pixelYToLat(int32_t(v.area.center().y()));
    t.Lon = CurrentChartTransform.pixelXToLon(int32_t(v.area.center().x()));
    t.Speed = 5;
    t.CPA = -12;
    t.TCPA = -1;
    parts.ais.AISTargets().push_back(t);
    parts.instruments.LogReplayRunning = -1;
    // Starting AIS reception or a replay enables the button.
    window->setButtonEnabled(FrmChart::ToolbarId::View, QStringLiteral("SHOWAIS"), true);
    const QColor classA = colourFromRGB(Config.ClassAColour);
    // The hull's outline round the target's point.
    auto hullAtTarget = [&](const Shot& s) { return pixelsOf(s.image, classA, s.view.toClient(t.Lat, t.Lon), 30); };
    EXPECT_GT(hullAtTarget(shot()), 10);
    click("SHOWAIS");
    EXPECT_EQ(ShowAISTargets, 0);
    EXPECT_EQ(hullAtTarget(shot()), 0);
    click("SHOWAIS");
    EXPECT_EQ(ShowAISTargets, -1);
    EXPECT_GT(hullAtTarget(shot()), 10);
}

// The wind grid button and the N key in the running window: the typed-in wind's barbs come and
// go with the button; with imported wind and no wind file nothing is drawn and no file is made;
// the N key puts the wind arrows on the route points.
TEST_F(LayerToggles, WindGridButtonAndWindOverRouteKey)
{
    const QColor barbs(0, 200, 0), arrow(0, 0, 255);
    Config.WindBarbColour = 0x00C800;
    Config.WindAsText = 0;
    Config.UseManualWind = -1;
    WindSettings.TrueWindSpeedText = QStringLiteral("15");
    WindSettings.TrueWindDirectionText = QStringLiteral("292");
    ASSERT_NE(Config.ShowWindGrid, -1);
    EXPECT_EQ(pixelsOf(shot().image, barbs), 0);

    click("VIEWWIND");
    EXPECT_EQ(Config.ShowWindGrid, -1);
    EXPECT_TRUE(window->item(QStringLiteral("mnuWindDisplay"))->isChecked());
    // Saving the switch rewrites the settings; the barbs' colour is set again to tell them apart.
    Config.WindBarbColour = 0x00C800;
    EXPECT_GT(pixelsOf(shot().image, barbs), 20) << "barbs every half degree of the sample chart";

    Config.UseManualWind = 0;
    const QString windFile = WindFilePath();
    ASSERT_FALSE(QFileInfo::exists(windFile));
    EXPECT_EQ(pixelsOf(shot().image, barbs), 0) << "no wind file: no barbs";
    EXPECT_FALSE(QFileInfo::exists(windFile)) << "a repaint never creates the wind file";

    Config.UseManualWind = -1;
    click("VIEWWIND");
    EXPECT_EQ(Config.ShowWindGrid, 0);
    EXPECT_EQ(pixelsOf(shot().image, barbs), 0);

    // One route point in the middle of the view, the wind from the south-west.
    const OverlayView v = view();
    const QPoint middle(v.target.width() / 2, v.target.height() / 2);
    GpxPoint p;
    p.Lat = v.transform.pixelYToLat((middle.y() - v.origin.y()) / v.scale);
    p.Lon = v.transform.pixelXToLon((middle.x() - v.origin.x()) / v.scale);
    p.Name = QStringLiteral("Mid");
    parts.routes.SetCurrentRoute({p});
    parts.routes.point(1).WindDirection = 225;
    ASSERT_NE(Config.ShowWindOverRoute, -1);
    const Shot before = shot();
    const QPoint at = before.view.toClient(p.Lat, p.Lon);
    const int blueBefore = pixelsOf(before.image, arrow, at, 60);
    QTest::keyClick(pane()->oGdViewer(), Qt::Key_N);
    EXPECT_EQ(Config.ShowWindOverRoute, -1);
    EXPECT_TRUE(window->item(QStringLiteral("mnuDisplayWindOverRoute"))->isChecked());
    EXPECT_GT(pixelsOf(shot().image, arrow, at, 60), blueBefore + 40) << "the wind arrow through the point";
    QTest::keyClick(pane()->oGdViewer(), Qt::Key_N);
    EXPECT_EQ(Config.ShowWindOverRoute, 0);
    EXPECT_EQ(pixelsOf(shot().image, arrow, at, 60), blueBefore);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Each layer switch has one state, whichever way it is thrown: its key, its View menu item or
// its toolbar button. After every switch the button, the menu item's check and what the layer
// draws agree. Each row starts from a freshly loaded program.
namespace {

class LayerSwitches : public ::testing::Test {
protected:
    void TearDown() override { close(); }
    void open()
    {
        close();
        folders = std::make_unique<test::TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        SetStartupFolders();
        parts = std::make_unique<ProgramParts>();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, *parts);
        ASSERT_TRUE(test::programLoads(*window));
        window->resize(1100, 800);
        window->show();
        QTest::qWait(20);
        messages.clear();
    }
    void close()
    {
        if (!window)
            return;
        window.reset();
        parts.reset();
        setMessageHandler(oldHandler);
        folders.reset();
    }
    // Whether the layers at a place draw anything over the chart's view as it is now.
    bool drawn(OverlayPlace place) const
    {
        ChartPane* pane = window->chartPane();
        ChartView v;
        v.viewer = pane->oGdViewer();
        const OverlayView view = overlayViewOf(*pane, v);
        QImage image(view.target, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (const auto& layer : parts->overlays.pass.layersAt(place))
            layer->draw(painter, view);
        painter.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    return true;
        return false;
    }
    bool buttonPressed(const char* key) const
    {
        return window->buttonPressed(FrmChart::ToolbarId::View, QString::fromLatin1(key));
    }
    bool itemChecked(const char* name) const
    {
        const QAction* a = window->item(QString::fromLatin1(name));
        return a && a->isChecked();
    }

    std::unique_ptr<test::TempFolders> folders;
    std::unique_ptr<ProgramParts> parts;
    std::unique_ptr<FrmChart> window;
    QStringList messages;
    MessageHandler oldHandler;
};

} // namespace

TEST_F(LayerSwitches, EveryWayOfSwitchingALayerShowsInTheButtonTheMenuAndTheChart)
{
    struct Layer {
        const char* name;
        Qt::Key key;
        const char* item;
        const char* button;
        OverlayPlace place;
    };
    const Layer layers[] = {
        {"tidal streams", Qt::Key_S, "mnuShowTidalStreams", "VIEWSTREAMS", OverlayPlace::TidalStreams},
        {"tide ports", Qt::Key_P, "mnushowTideHeights", "VIEWPORTS", OverlayPlace::TidePorts},
        {"waypoints", Qt::Key_W, "mnuShowWaypoints", "VIEWWAYPOINTS", OverlayPlace::Waypoints},
        {"wind grid", Qt::Key_NumberSign, "mnuWindDisplay", "VIEWWIND", OverlayPlace::Wind},
    };
    enum class Way { Key, Menu, Button };
    for (const Layer& layer : layers) {
        for (Way way : {Way::Key, Way::Menu, Way::Button}) {
            const char* wayName = way == Way::Key ? "key" : way == Way::Menu ? "menu" : "button";
            SCOPED_TRACE(std::string(layer.name) + " by its " + wayName);
            open();
            ASSERT_TRUE(window);
            // The typed-in wind, so that the wind grid has barbs to draw where it is shown.
            WindSettings.TrueWindSpeedText = QStringLiteral("15");
            WindSettings.TrueWindDirectionText = QStringLiteral("292");
            ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) { c.UseManualWind = -1; }));
            // A sample waypoint on the chart, in the middle of the view.
            const std::vector<ChartPoint> points = parts->programWaypoints.waypoints();
            const ChartTransform& t = CurrentChartTransform;
            const auto onChart = std::find_if(points.begin(), points.end(), [&t](const ChartPoint& p) {
                return t.ChartLeftLon < p.lon && p.lon < t.ChartRightLon && t.ChartLowerLat < p.lat && p.lat < t.ChartUpperLat;
            });
            ASSERT_NE(onChart, points.end()) << "a sample waypoint on the sample chart";
            window->chartPane()->LocatePoint(onChart->lat, onChart->lon);
            QTest::qWait(10);

            const bool before = itemChecked(layer.item);
            EXPECT_EQ(buttonPressed(layer.button), before) << "as loaded";
            EXPECT_EQ(drawn(layer.place), before) << "as loaded";
            for (int flip = 1; flip <= 2; ++flip) {
                switch (way) {
                case Way::Key:
                    QTest::keyClick(window->chartPane()->oGdViewer(), layer.key);
                    break;
                case Way::Menu:
                    ASSERT_NE(window->item(QString::fromLatin1(layer.item)), nullptr);
                    window->item(QString::fromLatin1(layer.item))->trigger();
                    break;
                case Way::Button: {
                    const FrmChart::ToolButton* b = window->button(FrmChart::ToolbarId::View, QString::fromLatin1(layer.button));
                    ASSERT_NE(b, nullptr);
                    QWidget* w = window->toolbar(FrmChart::ToolbarId::View)->widgetForAction(b->action);
                    ASSERT_NE(w, nullptr);
                    QTest::mouseClick(w, Qt::LeftButton);
                    break;
                }
                }
                const bool shown = flip == 1 ? !before : before;
                EXPECT_EQ(itemChecked(layer.item), shown) << "switch " << flip;
                EXPECT_EQ(buttonPressed(layer.button), shown) << "switch " << flip;
                EXPECT_EQ(drawn(layer.place), shown) << "switch " << flip;
            }
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Before any calculation the construction vectors' item and button show the same setting; the
// button stays greyed (it acts after a course-to-steer calculation) and nothing is drawn yet.
// The item switches the setting, and the button follows it.
TEST_F(LayerSwitches, VectorsItemAndButtonAgreeBeforeAnyCalculation)
{
    open();
    ASSERT_TRUE(window);
    const bool setting = Config.ShowCTSVectors == -1;
    EXPECT_EQ(itemChecked("mnuViewVectors"), setting);
    EXPECT_EQ(buttonPressed("VECTORS"), setting);
    EXPECT_FALSE(window->button(FrmChart::ToolbarId::View, QStringLiteral("VECTORS"))->action->isEnabled());
    EXPECT_FALSE(drawn(OverlayPlace::CourseToSteer));
    window->item(QStringLiteral("mnuViewVectors"))->trigger();
    EXPECT_EQ(Config.ShowCTSVectors == -1, !setting);
    EXPECT_EQ(itemChecked("mnuViewVectors"), !setting);
    EXPECT_EQ(buttonPressed("VECTORS"), !setting);
    EXPECT_FALSE(drawn(OverlayPlace::CourseToSteer));
}
