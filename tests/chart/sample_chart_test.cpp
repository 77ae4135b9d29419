// The sample charts in the program folder: their portfolio, calibrations and pictures agree, and
// the calibration puts real coastline positions on the land/sea edge of each picture.
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "support/chart_loads.h"
#include "support/test_support.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

const QRgb kLand = qRgb(243, 226, 172);
const QRgb kSea = qRgb(200, 226, 247);

struct Coast {
    const char* place;
    float lat, lon; // a vertex of the GSHHG full-resolution shoreline
};
const Coast kCoast[] = {
    {"Cap Gris-Nez", 50.8691386f, 1.5791714f},   {"Dungeness", 50.9103838f, 0.9750210f},
    {"South Foreland", 51.1362478f, 1.3716335f}, {"North Foreland", 51.3757992f, 1.4474403f},
    {"Calais", 50.9712215f, 1.8500038f},         {"Boulogne", 50.7308003f, 1.5908293f},
    {"Folkestone", 51.0791333f, 1.1924926f},
};

// Land and sea both lie within `radius` pixels of (x, y).
bool onLandSeaEdge(const QImage& img, int x, int y, int radius)
{
    bool land = false, sea = false;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (!img.rect().contains(p))
                continue;
            const QRgb c = img.pixel(p) & 0xffffff;
            land |= c == (kLand & 0xffffff);
            sea |= c == (kSea & 0xffffff);
        }
    return land && sea;
}

} // namespace

TEST(SampleCharts, PortfolioCalibrationsAndPicturesAgree)
{
    const QString app = test::builtAppFolder();
    const PortfolioRead r = readPortfolioFile(portfolioPath(app, QStringLiteral("Sample Chart")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_GE(r.charts.size(), 2u);
    EXPECT_EQ(r.charts[0].number(), QStringLiteral("9999-1"));
    int inside = 0;
    for (const PortfolioChart& c : r.charts) {
        const QString path = chartPathFor(app, c.number());
        auto cal1 = readCalibration(chartFile(path, QStringLiteral(".cht")), 1);
        auto cal2 = readCalibration(chartFile(path, QStringLiteral(".cht")), 2);
        ASSERT_TRUE(cal1 && cal2) << c.number().toStdString();
        EXPECT_EQ(*cal1, *cal2);
        EXPECT_EQ(cal1->chartScale, c.chartScale);
        EXPECT_GT(c.chartScale, 5000.0f); // shown with the default scale filter
        const QImage img(chartFile(path, QStringLiteral(".l55")));
        ASSERT_FALSE(img.isNull()) << c.number().toStdString();
        EXPECT_EQ(img.width(), static_cast<int>(cal1->width));
        EXPECT_EQ(img.height(), static_cast<int>(cal1->height));
        EXPECT_FALSE(QImage(chartFile(path, QStringLiteral(".tif"))).isNull());
        // The box of every larger-scale chart lies inside the first chart's box.
        if (&c != &r.charts[0]) {
            const PortfolioChart& big = r.charts[0];
            inside += big.lowerLat < c.lowerLat && c.upperLat < big.upperLat && big.lowerLon < c.lowerLon
                   && c.upperLon < big.upperLon;
            EXPECT_LT(c.chartScale, big.chartScale);
        }
    }
    EXPECT_EQ(inside, static_cast<int>(r.charts.size()) - 1);
}

TEST(SampleCharts, CoastlinePositionsFallOnTheLandSeaEdge)
{
    const QString app = test::builtAppFolder();
    const PortfolioRead r = readPortfolioFile(portfolioPath(app, QStringLiteral("Sample Chart")));
    ASSERT_TRUE(r.ok);
    int checked = 0;
    for (const PortfolioChart& c : r.charts) {
        const QString path = chartPathFor(app, c.number());
        ASSERT_TRUE(test::chartSettingsLoad(path));
        CurrentChartTransform.completeForPicture();
        const QImage img(chartFile(path, QStringLiteral(".l55")));
        ASSERT_FALSE(img.isNull());
        for (const Coast& k : kCoast) {
            if (!chartCovers(c, k.lat, k.lon))
                continue;
            const int x = LonToPixelX(k.lon), y = LatToPixelY(k.lat);
            // The pictures round the shoreline's corners off, which moves a corner vertex by up
            // to two pixels on the larger scales; the coast line itself is a pixel wide.
            EXPECT_TRUE(onLandSeaEdge(img, x, y, 3)) << c.number().toStdString() << " " << k.place << " at " << x
                                                     << "," << y;
            // And back: the pixel converts to the position within a pixel's worth.
            EXPECT_NEAR(PixelYToLat(y), k.lat, 1.0 / (c.number() == QStringLiteral("9999-1") ? 1000 : 3000) + 1e-5);
            EXPECT_NEAR(PixelXToLon(x), k.lon, ChartDegLonPerPixel);
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
}
