// The chart with an overlay layer, rendered into a picture and compared with a control picture
// within a small tolerance. Set CORVANE_UPDATE_GOLDEN=1 to write the control picture anew.
#include "chart_view_fixture.h"

#include "chart/chart_state.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "platform/gui/viewer/chart_viewer.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

QString controlPath(const QString& name)
{
    return QDir(testDataFolder()).filePath(QStringLiteral("chart_view/") + name);
}

// Share of pixels whose colour differs by more than `tolerance` in a channel.
double differingShare(const QImage& a, const QImage& b, int tolerance)
{
    // Pictures of different size count as wholly different, which also keeps the loop from reading
    // outside `b`.
    if (a.size() != b.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel counts once however many channels differ, and a channel off by exactly
            // `tolerance` still passes: with 8, red 100 against 108 is accepted, 100 against 109
            // is not.
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++differing;
        }
    return double(differing) / (double(a.width()) * a.height());
}

TEST_F(ChartPaneTest, ChartWithAnOverlayMatchesItsControlPicture)
{
    setViewArea(500, 400, 50);
    pane->addOverlayLayer([](QPainter& p, const ChartView& view) {
        // Without smoothing the ellipse is drawn in pure red, which the exact colour check at the
        // end needs.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPointF mark = view.positionToViewer(51.0f, 1.4f);
        p.setPen(QPen(Qt::red, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(mark, 12, 12);
        p.setPen(QPen(QColor(0, 89, 89), 2));
        p.drawLine(view.positionToViewer(51.3f, 1.0f), view.positionToViewer(50.8f, 2.0f));
    });
    const QImage shot = pane->oGdViewer()->Grab().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(800, 600));

    const QString path = controlPath(QStringLiteral("chart_with_overlay.png"));
    // Any value counts as set, even an empty one. The run then ends as skipped, because a picture
    // just written would only be compared with itself.
    if (qEnvironmentVariableIsSet("CORVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.save(path, "PNG"));
        GTEST_SKIP() << "control picture written to " << path.toStdString();
    }
    // An unreadable file gives a null image, and converting that leaves it null, so the check can
    // follow the conversion.
    const QImage control = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(control.isNull()) << "missing control picture " << path.toStdString();
    // Of the 800 x 600 = 480000 pixels at most 959 may differ: 960 would give exactly 0.002, which
    // is not less.
    EXPECT_LT(differingShare(shot, control, 8), 0.002);

    // The mark sits where the transform puts the position.
    const QPoint at = clientPointOf(51.0f, 1.4f);
    // With radius 12 and a pen 3 wide the ring covers about 10.5 to 13.5 pixels from the centre,
    // so 12 to the right falls in the middle of the line. This check does not rely on the control
    // picture.
    EXPECT_EQ(QColor(shot.pixel(at + QPoint(12, 0))), QColor(Qt::red));
}

} // namespace

namespace {

// The program's own sample chart: shown at its stored area, and "=" over Dover harbour goes to
// the larger-scale chart of Dover and Folkestone, "-" back to the Dover Strait.
TEST(SampleChartTest, SampleChartShowsAndStepsToTheLargerScaleChart)
{
    TempFolders folders(true);
    ResetChartHistory();
    Config = defaultConfig(folders.app(), folders.documents());
    WindSettings = defaultWindConfig();
    ASSERT_TRUE(WriteConfig());
    ASSERT_TRUE(test::portfolioLoads());
    ASSERT_TRUE(test::chartSettingsLoad());
    ASSERT_EQ(ChartPortfolio.size(), 3u);

    ChartPane pane;
    QStringList messages;
    // Declared after the list it fills, so it is destroyed first and the old hooks are back before
    // the list goes.
    MessageRecorder ownMessages([&](const QString& text, const QString&) { messages << text; });
    pane.resize(900, 700);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    ASSERT_TRUE(pane.DrawChart());
    EXPECT_EQ(pane.oGdViewer()->PictureWidth(), 1801);
    EXPECT_EQ(pane.oGdViewer()->Zoom(), 0.5);

    const float lat = 51.12f, lon = 1.33f;
    // Zoom comes before locating, and both before the conversion to viewer coordinates, since that
    // result holds only for the view as it stands.
    pane.oGdViewer()->SetZoomPercent(100);
    pane.LocatePoint(lat, lon);
    int vx = 0, vy = 0;
    pane.oGdViewer()->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
    QWidget* vp = pane.oGdViewer()->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(vx, vy), vp->mapToGlobal(QPointF(vx, vy)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    EXPECT_NEAR(pane.state.CursorLat, lat, 0.001);
    EXPECT_NEAR(pane.state.CursorLon, lon, 0.001);

    QTest::keyClick(pane.oGdViewer(), Qt::Key_Equal);
    EXPECT_TRUE(Config.ChartPath.endsWith(QStringLiteral("/Charts/9999-2")));
    EXPECT_EQ(pane.oGdViewer()->PictureWidth(), 1701);
    // The same position is turned into pixels again because the conversion follows the chart now
    // loaded; the pixel found on the first chart would mean another place here.
    EXPECT_TRUE(pane.oGdViewer()->DisplayedArea().contains(QPoint(LonToPixelX(lon), LatToPixelY(lat))));
    const QString shot = QDir(QStringLiteral(CORVANE_APP_DATA_DIR "/..")).filePath(QStringLiteral("chart_view_sample.png"));
    pane.oGdViewer()->Grab().save(shot, "PNG");  // for a person to look at

    QTest::keyClick(pane.oGdViewer(), Qt::Key_Minus);
    EXPECT_TRUE(Config.ChartPath.endsWith(QStringLiteral("/Charts/9999-1")));
    EXPECT_EQ(pane.oGdViewer()->PictureWidth(), 1801);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
