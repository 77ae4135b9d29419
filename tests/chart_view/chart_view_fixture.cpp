#include "chart_view_fixture.h"

#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_viewer.h"

#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

namespace corvane::test {

const std::vector<TestChart>& testCharts()
{
    // Built once, so the returned reference stays valid. TV-1 spans 2 degrees of longitude over
    // 2000 pixels, 0.001 degree a pixel; TV-10 spans 0.4 over 1200, about 0.00033.
    static const std::vector<TestChart> charts = {
        {QStringLiteral("TV-1"), QStringLiteral("Test Strait"), 150000, 51.5f, 50.5f, 0.5f, 2.5f, 2000, 1600},
        {QStringLiteral("TV-10"), QStringLiteral("Test Harbour Approaches"), 50000, 51.1f, 50.9f, 1.2f, 1.6f, 1200, 1000},
    };
    return charts;
}

QImage testChartPicture(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(200, 225, 245));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(120, 140, 160));
    for (int x = 0; x < width; x += 100)
        p.drawLine(x, 0, x, height - 1);
    for (int y = 0; y < height; y += 100)
        p.drawLine(0, y, width - 1, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 220, 160));
    // Drawn after the grid and so covers it; on the 2000 x 1600 picture it fills x 1000 to 1499
    // and y 0 to 532.
    p.drawRect(width / 2, 0, width / 4, height / 3);  // a block of "land"
    p.end();
    return img;
}

void writeTestCharts(const QString& appFolder)
{
    const QString charts = joinPath(appFolder, QStringLiteral("Charts"));
    QDir().mkpath(charts);
    std::vector<PortfolioChart> portfolio;
    for (const TestChart& t : testCharts()) {
        PortfolioChart pc;
        // Pads with spaces to a fixed width: "TV-1" gets 12 after it. A longer text would not be
        // cut.
        pc.chartNo = t.number.leftJustified(16);
        pc.chartName = t.name.leftJustified(64);
        pc.chartScale = t.scale;
        pc.lowerLat = t.lowerLat;
        pc.upperLat = t.upperLat;
        pc.lowerLon = t.leftLon;
        pc.upperLon = t.rightLon;
        portfolio.push_back(pc);
        ChartCalibration c;
        c.upperLat = t.upperLat;
        c.upperPixels = 0;
        c.lowerLat = t.lowerLat;
        c.lowerPixels = float(t.height);
        c.leftLon = t.leftLon;
        c.leftPixels = 0;
        c.rightLon = t.rightLon;
        c.rightPixels = float(t.width);
        c.chartScale = t.scale;
        c.issueDate = 12.2015f;
        c.width = float(t.width);
        c.height = float(t.height);
        const QString path = chartPathFor(appFolder, t.number);
        ASSERT_TRUE(writeCalibrationFile(chartFile(path, QStringLiteral(".cht")), {c, c}));
        // The format is named because Qt cannot tell PNG from the .l55 ending.
        ASSERT_TRUE(testChartPicture(t.width, t.height).save(chartFile(path, QStringLiteral(".l55")), "PNG"));
    }
    // The file name must match the portfolio name SetUp puts into Config.
    ASSERT_TRUE(writePortfolioFile(joinPath(charts, QStringLiteral("Test Area.xrf")), portfolio));
}

void ChartPaneTest::SetUp()
{
    folders = std::make_unique<TempFolders>(true);
    writeTestCharts(folders->app());
    ResetChartHistory();
    Config = defaultConfig(folders->app(), folders->documents());
    Config.PortfolioName = QStringLiteral("Test Area");
    Config.ChartPath = chartPath(QStringLiteral("TV-1"));
    WindSettings = defaultWindConfig();
    ASSERT_TRUE(WriteConfig());
    ASSERT_TRUE(WriteWindSettings());
    ASSERT_TRUE(test::portfolioLoads());
    ASSERT_TRUE(test::chartSettingsLoad());

    pane = std::make_unique<ChartPane>();
    pane->setHost(&host);
    pane->setStreams(&streams);
    pane->setWaypoints(&waypointSeam);
    pane->setRoutes(&routeSeam);
    pane->setTideWindow(&tideWindow);
    pane->setAis(&aisSeam);
    recorder = std::make_unique<MessageRecorder>(
        [this](const QString& text, const QString& title) { messages << title + QStringLiteral(": ") + text; },
        [this](const QString& text, const QString& title) {
            // The rule is looked up at each question, so a test may set it midway; a question it
            // answers is not added to `questions`.
            if (questionRule)
                return questionRule(text, title);
            questions << title + QStringLiteral(": ") + text;
            return answer;
        });
    pane->setClipboardText = [this](const QString& text) { messages << QStringLiteral("clipboard: ") + text; };
    const QScrollBar* v = pane->oGdViewer()->verticalScrollBar();
    const QScrollBar* h = pane->oGdViewer()->horizontalScrollBar();
    // The scroll bars take room from the pane, so their size is added to leave a viewport of 800 x
    // 600, which is checked below.
    pane->resize(800 + v->sizeHint().width(), 600 + h->sizeHint().height());
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    ASSERT_EQ(pane->oGdViewer()->viewport()->size(), QSize(800, 600));
    ASSERT_TRUE(pane->DrawChart());
}

void ChartPaneTest::TearDown()
{
    // The pane goes first, while the hooks and the folder it was built on still exist.
    pane.reset();
    recorder.reset();
    folders.reset();
}

QString ChartPaneTest::chartPath(const QString& number) const
{
    return chartPathFor(folders->app(), number);
}

void ChartPaneTest::showChart(const QString& number)
{
    Config.ChartPath = chartPath(number);
    ASSERT_TRUE(test::chartSettingsLoad());
    ASSERT_TRUE(pane->DrawChart());
}

void ChartPaneTest::setViewArea(int left, int top, float zoomPercent)
{
    ChartViewer* v = pane->oGdViewer();
    v->SetZoomPercent(zoomPercent);
    // The size is read after zooming, so a rectangle of that size placed at left, top shifts the
    // view and keeps the zoom. At 50 percent the viewport covers about 1600 x 1200 picture pixels.
    const QSize s = v->DisplayedArea().size();
    v->SetAreaRectangle(left, top, s.width(), s.height());
    v->ZoomToAreaRectangle();
    v->ClearAreaRectangle();
}

QPoint ChartPaneTest::clientPointOf(float lat, float lon) const
{
    // The point holds for the current zoom and scroll, so ask again after either changes.
    int vx = 0, vy = 0;
    pane->oGdViewer()->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
    return {vx, vy};
}

void ChartPaneTest::moveMouseTo(QPoint p, Qt::MouseButtons held, Qt::KeyboardModifiers mods)
{
    QWidget* vp = pane->oGdViewer()->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, held, mods);
    // sendEvent delivers at once, so the move has been handled when this returns.
    QApplication::sendEvent(vp, &move);
}

void ChartPaneTest::key(Qt::Key k, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(pane->oGdViewer(), k, mods);
}

} // namespace corvane::test
