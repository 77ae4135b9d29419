// The leg lines every route list shows, from two route points.
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "routes/route_leg_text.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

RouteLeg point(const char* name, float lat, float lon, float speed)
{
    RouteLeg p;
    p.Name = QString::fromLatin1(name);
    p.Lat = lat;
    p.Lon = lon;
    p.BoatSpeed = speed;
    return p;
}

} // namespace

// The leg is sailed at its start point's speed, never its end point's: the two differ here, and
// the distance is a quarter of a degree of latitude with a little easting, so neither range nor
// bearing is a round figure.
TEST(RouteLegText, TheStartPointsSpeedAndTheEndPointsName)
{
    const RouteLeg from = point(" Nab Tower ", 50.5f, -0.95f, 4.5f);
    const RouteLeg to = point("Owers ", 50.75f, -0.8f, 7.25f);
    float distance = 0, bearing = 0;
    DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, distance, bearing);
    const RouteLegText leg = RouteLegTextOf(from, to);
    EXPECT_EQ(leg.boatSpeed, 4.5f);
    EXPECT_EQ(leg.distance, distance);
    EXPECT_EQ(leg.bearing, bearing);
    const QStringList lines = RouteLegLines(leg);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "From   :" + FormatLatitude(50.5f) + "," + FormatLongitude(-0.95f) + "   Nab Tower");
    EXPECT_EQ(lines[1], "To      :" + FormatLatitude(50.75f) + " , " + FormatLongitude(-0.8f) + "   Owers");
    EXPECT_EQ(lines[2], QString::fromUtf8("Speed : 4.5 Kn.  Range = %1  Bearing = %2°T")
                            .arg(distance, 0, 'f', 1)
                            .arg(int(std::nearbyint(bearing)), 3, 10, QChar('0')));
    EXPECT_EQ(lines[3], QString());
}

// The speed and the range follow the locale's decimal separator, as every text shown in a list
// does: one kind of separator on the line.
TEST(RouteLegText, RangeInTheLocalesDecimals)
{
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RouteLegText leg;
    leg.boatSpeed = 6.25f;
    leg.distance = 12.34f;
    leg.bearing = 157.5f;
    EXPECT_EQ(RouteLegLines(leg)[2], QString::fromUtf8("Speed : 6,25 Kn.  Range = 12,3  Bearing = 158°T"));
    QLocale::setDefault(kept);
}
