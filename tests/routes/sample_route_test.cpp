// The sample route in the program folder: 11 named points, every leg in open water on the
// sample chart and every point within reach of a sample tidal diamond.
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/chart_transform.h"
#include "foundation/plane_sailing.h"
#include "routes/route_files.h"
#include "streams/diamond_file.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace corvane;

TEST(SampleRoute, ElevenPointsInOpenWaterNearTheDiamonds)
{
    const QString app = test::builtAppFolder();
    const GpxReadResult route = readRouteFile(app + QStringLiteral("/Routes/Sample Route.gpx"));
    ASSERT_TRUE(route.complete()) << route.message.toStdString();
    ASSERT_EQ(route.points.size(), 11u);

    const QString chart = chartPathFor(app, QStringLiteral("9999-1"));
    ASSERT_TRUE(ReadChartSettingsFrom(chart));
    CurrentChartTransform.completeForPicture();
    const QImage img(chartFile(chart, QStringLiteral(".l55")));
    ASSERT_FALSE(img.isNull());
    const QRgb land = qRgb(243, 226, 172) & 0xffffff;

    const DiamondTableLoad diamonds = loadDiamondTable(app + QStringLiteral("/TS/Sample Chart.l25"));
    ASSERT_GT(diamonds.diamonds.size(), 1u);

    for (size_t i = 0; i < route.points.size(); ++i) {
        const GpxPoint& p = route.points[i];
        EXPECT_FALSE(p.Name.isEmpty());
        float nearest = 1e9f;
        for (size_t k = 1; k < diamonds.diamonds.size(); ++k) {
            const DiamondRecord& d = diamonds.diamonds[k];
            float r = 0, b = 0;
            DistanceAndBearing(p.Lat, p.Lon, d.Lat, d.Lon, r, b);
            nearest = std::min(nearest, r);
        }
        EXPECT_LT(nearest, 6.0f) << p.Name.toStdString();
        if (i + 1 == route.points.size())
            break;
        // Along the leg, every tenth of a mile, the picture shows sea (or a graticule line),
        // never land, for a pixel around.
        const GpxPoint& q = route.points[i + 1];
        float range = 0, bearing = 0;
        DistanceAndBearing(p.Lat, p.Lon, q.Lat, q.Lon, range, bearing);
        const int steps = std::max(1, int(range * 10));
        for (int s = 0; s <= steps; ++s) {
            const float lat = p.Lat + (q.Lat - p.Lat) * s / steps;
            const float lon = p.Lon + (q.Lon - p.Lon) * s / steps;
            const int x = LonToPixelX(lon), y = LatToPixelY(lat);
            ASSERT_TRUE(img.rect().adjusted(1, 1, -1, -1).contains(x, y)) << p.Name.toStdString();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_NE(img.pixel(x + dx, y + dy) & 0xffffff, land)
                        << "leg from " << p.Name.toStdString() << " at " << lat << "," << lon;
        }
    }
}
