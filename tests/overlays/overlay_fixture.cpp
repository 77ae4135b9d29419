/*
 * Gives the overlay tests fixed settings, a small chart to draw over and ways to judge the result.
 * SetUp puts known values in the global Config before each test and TearDown puts the old ones
 * back. A test renders a layer or a drawing function on white through a view of the chart, then
 * looks for a colour, counts pixels or compares the image with a stored control picture.
 */
#include "overlay_fixture.h"
#include "layer_fixture.h"

#include "chart/chart_files.h"
#include "support/test_support.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace corvane::test {

namespace {
ChartTransform smallChart() { return calibratedChart(50.9f, 50.5f, -1.6f, -1.0f, 1000, 750); }
} // namespace

void OverlayFixture::SetUp()
{
    // Saved before the reset, because TearDown restores the shared Config from this copy.
    m_savedConfig = Config;
    Config = ConfigRecord{};
    Config.ShowWaypoints = 1.0f;
    Config.WaypointAsIcon = -1;
    Config.WaypointColour = 0xFF00FF;      // magenta
    Config.WaypointTextColour = 0x000080;  // dark red
    Config.WaypointTextSize = 12;
    Config.WaypointLineWidth = 1;
    Config.SolidWaypoint = -1;
    Config.WaypointSize = 8;
    Config.AnimationTextSize = 14;
    Config.OverlayTextColour = 0;
    Config.TrackColour = 255;
    // Red is the low byte, so this is red 0, green 89, blue 89, a dark teal; the 255 above is pure
    // red.
    Config.PredictedCOGColour = 0 + 256 * 89 + 65536 * 89;
    Config.TrackLineWidth = 2;
    Config.BoatColour = 255;
    Config.BoatLineWidth = 2;
    Config.HeadingVectorLength = 5;
    Config.ShowRangeCircles = -1;
    Config.HorizonRange = 2;
    Config.VHFRange = 3;
    Config.RadarRange = 4;
    Config.PlotAheadWithTides = 0;
    Config.AheadIntervalMinutes = 10;
    Config.ShowCTSVectors = -1;
}

void OverlayFixture::TearDown() { Config = m_savedConfig; }

// Zoom 1 shows the whole picture; zoom 2 shows the middle half of each side, starting a quarter of
// the way in, in a target of unchanged size. Zoom divides the size, so it must be at least 1.
OverlayView OverlayFixture::view(int zoom) const
{
    const QSize picture(Width, Height);
    const int w = Width / zoom, h = Height / zoom;
    const QRect area((Width - w) / 2, (Height - h) / 2, w, h);
    return OverlayView::forPicture(smallChart(), picture, area, QSize(Width, Height));
}

QImage OverlayFixture::render(const std::function<void(QPainter&, const OverlayView&)>& draw, int zoom) const
{
    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    draw(p, view(zoom));
    return img;
}

QImage OverlayFixture::render(OverlayLayer& layer, int zoom) const
{
    return render([&layer](QPainter& p, const OverlayView& v) { layer.draw(p, v); }, zoom);
}

// Needs the exact colour, so blended edge pixels don't count. Radius 1 looks at 9 pixels, less
// those off the image.
bool OverlayFixture::colourNear(const QImage& img, QPoint p, QColor colour, int radius)
{
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            if (img.rect().contains(x, y) && QColor(img.pixel(x, y)) == colour)
                return true;
    return false;
}

int OverlayFixture::countColour(const QImage& img, const QRect& r, QColor colour)
{
    int n = 0;
    // A rectangle wholly off the image leaves an empty box, whose bottom lies above its top, so
    // the count is 0.
    const QRect box = r.intersected(img.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += QColor(img.pixel(x, y)) == colour;
    return n;
}

int OverlayFixture::countInk(const QImage& img, const QRect& r)
{
    int n = 0;
    const QRect box = r.intersected(img.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

void OverlayFixture::expectMatchesControl(const QImage& img, const QString& name)
{
    const QString path = QDir(testDataFolder()).filePath(QStringLiteral("overlays/") + name + QStringLiteral(".png"));
    // Any non-empty value, even 0, selects writing instead of comparing.
    if (!qEnvironmentVariableIsEmpty("CORVANE_UPDATE_OVERLAY_CONTROLS")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(img.save(path, "PNG")) << path.toStdString();
        return;
    }
    const QImage control = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(control.isNull()) << "no control picture " << path.toStdString()
                                   << " (build the target overlays_update_controls to make it)";
    // The loop reads both images at the same coordinates, so their sizes must agree first.
    ASSERT_EQ(control.size(), img.size()) << name.toStdString();
    // Lines and symbols are drawn without antialiasing and must match; text is antialiased and
    // its glyphs differ a little between font versions, so a small share of pixels may differ.
    int differing = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor a(img.pixel(x, y)), b(control.pixel(x, y));
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            // The widest channel gap decides: 255 against 191 passes, 255 against 190 counts as
            // differing.
            differing += d > 64;
        }
    // An image of 1000 x 750 pixels, for example, may have 3750 that differ.
    const int allowed = img.width() * img.height() / 200;  // 0.5 %
    EXPECT_LE(differing, allowed) << name.toStdString() << ": " << differing << " pixels differ from "
                                  << path.toStdString();
}

} // namespace corvane::test
