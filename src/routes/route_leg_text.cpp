/*
 * Turns one leg into the four text lines of a route list, in two steps: RouteLegTextOf gathers the
 * values and RouteLegLines words them in the style asked for. Walking a route, a caller can pass
 * each leg's text on to the next.
 */
#include "routes/route_leg_text.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <QStringBuilder>

namespace corvane {

RouteLegText RouteLegTextOf(const RouteLeg& from, const RouteLeg& to, const RouteLegText* before)
{
    RouteLegText t;
    // Reusing the texts is right only if `before` ends at the very point `from`; nothing here
    // checks it.
    t.fromLat = before ? before->toLat : FormatLatitude(from.Lat);
    t.fromLon = before ? before->toLon : FormatLongitude(from.Lon);
    t.fromName = from.Name;
    t.toLat = FormatLatitude(to.Lat);
    t.toLon = FormatLongitude(to.Lon);
    t.toName = to.Name;
    t.boatSpeed = from.BoatSpeed;
    // Worked out afresh from the two positions, so the stored Range and Bearing of `from` need not
    // be current.
    DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, t.distance, t.bearing);
    return t;
}

QStringList RouteLegLines(const RouteLegText& leg, RouteLegStyle style)
{
    // Each line is put together in one piece (`%`): a long route's list has four lines a leg.
    const QString speed = numtext::singleLocaleText(leg.boatSpeed);
    const QString distance = numtext::formatLocale(leg.distance, QStringLiteral("0.0"));
    // Three digits with leading zeros: 7.2 reads "007", 116.5 reads "116".
    const QString bearing = numtext::formatFixedLocale(numtext::roundHalfEven(leg.bearing), 3, 0);
    // A Latin-1 view, because the single byte B0 is the degree sign there but no valid UTF-8.
    const QLatin1StringView degreesTrue("\xB0T");
    const bool windEntry = style == RouteLegStyle::WindEntry;
    // Both branches are made QString since the two `%` chains have different types.
    const QString speedLine =
        style == RouteLegStyle::MainWindowList
            ? QString(u"Speed : " % speed % u" Kn.   : " % distance % u"nm " % bearing % degreesTrue)
            : QString(u"Speed : " % speed
                      % (style == RouteLegStyle::TackList ? QLatin1StringView(" Kn.   Range = ")
                                                          : QLatin1StringView(" Kn.  Range = "))
                      % distance
                      % (windEntry ? QLatin1StringView(" Bearing = ") : QLatin1StringView("  Bearing = "))
                      % bearing % degreesTrue);
    const QLatin1StringView beforeName = windEntry ? QLatin1StringView("  ") : QLatin1StringView("   ");
    return {
        u"From   :" % leg.fromLat % u',' % leg.fromLon % beforeName % leg.fromName.trimmed(),
        u"To      :" % leg.toLat % u" , " % leg.toLon % beforeName % leg.toName.trimmed(),
        speedLine,
        QString(),
    };
}

} // namespace corvane
