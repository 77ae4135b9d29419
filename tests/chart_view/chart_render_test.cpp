// The chart with an overlay layer, rendered into a picture and compared with a control picture
// within a small tolerance. Set CORVANE_UPDATE_GOLDEN=1 to write the control picture anew.
#include "chart_view_fixture.h"

#include "chart/chart_state.h"
#include "platform/gui/viewer/chart_viewer.h"

#include <QDir>
#include <QPainter>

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
    if (a.size() != b.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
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
    if (qEnvironmentVariableIsSet("CORVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.save(path, "PNG"));
        GTEST_SKIP() << "control picture written to " << path.toStdString();
    }
    const QImage control = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(control.isNull()) << "missing control picture " << path.toStdString();
    EXPECT_LT(differingShare(shot, control, 8), 0.002);

    // The mark sits where the transform puts the position.
    const QPoint at = clientPointOf(51.0f, 1.4f);
    EXPECT_EQ(QColor(shot.pixel(at + QPoint(12, 0))), QColor(Qt::red));
}

} // namespace
