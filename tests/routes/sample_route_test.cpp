// The sample route in the program folder: 11 named points, every leg in open water on the
// sample chart and every point within reach of a sample tidal diamond.
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/chart_transform.h"
#include "foundation/plane_sailing.h"
#include "routes/route_files.h"
#include "streams/diamond_file.h"
#include "support/chart_loads.h"
#include "support/test_support.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;

TEST(SampleRoute, ElevenPointsInOpenWaterNearTheDiamonds)
{
    const QString app = test::builtAppFolder();
    const GpxReadResult route = readRouteFile(app + QStringLiteral("/Routes/Sample Route.gpx"));
    ASSERT_TRUE(route.complete()) << route.message.toStdString();
    ASSERT_EQ(route.points.size(), 11u);

    const QString chart = chartPathFor(app, QStringLiteral("9999-1"));
    ASSERT_TRUE(test::chartSettingsLoad(chart));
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

// The sample NMEA log sails the sample route: every RMC fix lies on one of its legs, and the
// log starts at the first point and ends at the last.
TEST(SampleRoute, TheSampleLogSailsIt)
{
    const QString app = test::builtAppFolder();
    const GpxReadResult route = readRouteFile(app + QStringLiteral("/Routes/Sample Route.gpx"));
    ASSERT_EQ(route.points.size(), 11u);
    const QByteArray log = test::readFile(app + QStringLiteral("/Logs/Sample Passage.nmea"));
    ASSERT_FALSE(log.isEmpty());
    auto degrees = [](const QByteArray& field, const QByteArray& side, int degreeDigits) {
        const double v = field.left(degreeDigits).toDouble() + field.mid(degreeDigits).toDouble() / 60;
        return (side == "S" || side == "W") ? -v : v;
    };
    // Distance in miles from a fix to the nearest leg, on a flat sea this small.
    auto offRoute = [&](double lat, double lon) {
        const double k = std::cos(lat * Pi / 180);
        double best = 1e9;
        for (size_t i = 0; i + 1 < route.points.size(); ++i) {
            const double ax = route.points[i].Lon * 60 * k, ay = route.points[i].Lat * 60;
            const double bx = route.points[i + 1].Lon * 60 * k, by = route.points[i + 1].Lat * 60;
            const double px = lon * 60 * k, py = lat * 60;
            const double t = std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) /
                                            ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)), 0.0, 1.0);
            best = std::min(best, std::hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay))));
        }
        return best;
    };
    int fixes = 0;
    double worst = 0, firstLat = 0, firstLon = 0, lastLat = 0, lastLon = 0;
    for (const QByteArray& line : log.split('\n')) {
        if (!line.startsWith("$GPRMC"))
            continue;
        const QList<QByteArray> f = line.split(',');
        ASSERT_GT(f.size(), 6);
        const double lat = degrees(f[3], f[4], 2), lon = degrees(f[5], f[6], 3);
        if (fixes++ == 0)
            firstLat = lat, firstLon = lon;
        lastLat = lat, lastLon = lon;
        worst = std::max(worst, offRoute(lat, lon));
    }
    ASSERT_GT(fixes, 1000);
    EXPECT_LT(worst, 0.02) << "miles off the route";
    float range = 0, bearing = 0;
    DistanceAndBearing(float(firstLat), float(firstLon), route.points.front().Lat, route.points.front().Lon, range, bearing);
    EXPECT_LT(range, 0.05f);
    DistanceAndBearing(float(lastLat), float(lastLon), route.points.back().Lat, route.points.back().Lon, range, bearing);
    EXPECT_LT(range, 0.05f);
}
