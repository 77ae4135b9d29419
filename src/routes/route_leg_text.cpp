#include "routes/route_leg_text.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

namespace corvane {

RouteLegText RouteLegTextOf(const RouteLeg& from, const RouteLeg& to)
{
    RouteLegText t;
    t.fromLat = FormatLatitude(from.Lat);
    t.fromLon = FormatLongitude(from.Lon);
    t.fromName = from.Name;
    t.toLat = FormatLatitude(to.Lat);
    t.toLon = FormatLongitude(to.Lon);
    t.toName = to.Name;
    t.boatSpeed = from.BoatSpeed;
    DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, t.distance, t.bearing);
    return t;
}

QStringList RouteLegLines(const RouteLegText& leg, RouteLegStyle style)
{
    const QString speed = QStringLiteral("Speed : ") + numtext::singleToText(leg.boatSpeed);
    const QString distance = numtext::formatLocale(leg.distance, QStringLiteral("0.0"));
    const QString bearing = numtext::format(numtext::roundHalfEven(leg.bearing), QStringLiteral("000"))
                            + QStringLiteral("\u00B0T");
    const bool windEntry = style == RouteLegStyle::WindEntry;
    const QString speedLine = style == RouteLegStyle::MainWindowList
                                  ? speed + QStringLiteral(" Kn.   : ") + distance + QStringLiteral("nm ") + bearing
                                  : speed + QStringLiteral(" Kn.  Range = ") + distance
                                        + (windEntry ? QStringLiteral(" Bearing = ") : QStringLiteral("  Bearing = "))
                                        + bearing;
    const QString beforeName = windEntry ? QStringLiteral("  ") : QStringLiteral("   ");
    return {
        QStringLiteral("From   :") + leg.fromLat + QLatin1Char(',') + leg.fromLon + beforeName
            + leg.fromName.trimmed(),
        QStringLiteral("To      :") + leg.toLat + QStringLiteral(" , ") + leg.toLon + beforeName
            + leg.toName.trimmed(),
        speedLine,
        QString(),
    };
}

} // namespace corvane
