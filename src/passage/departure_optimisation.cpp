/*
 * Supplies the departure windows and the text around a search for the best departure time. The
 * window functions give the choices and the one to offer first; the line functions build the
 * heading, the route and the tide details. Column order and line positions are shared knowledge:
 * the titles match the fields of DepartureResultLine, and RouteListHandOver picks lines by
 * position alone.
 */
#include "passage/departure_optimisation.h"

#include "routes/route_leg_text.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <cmath>

namespace corvane {

const std::array<DepartureSlot, 5>& DepartureSlots()
{
    static const std::array<DepartureSlot, 5> table = {{
        {QStringLiteral("Option1"), QStringLiteral("Midnight to 07:00hrs"), 0, 7},
        {QStringLiteral("Option2"), QStringLiteral("06:00hrs to 13:00hrs"), 6, 13},
        {QStringLiteral("Option3"), QStringLiteral("13:00hrs to 19:00 hrs"), 12, 19},
        {QStringLiteral("Option4"), QStringLiteral("18:00hrs to 23:00 hrs"), 18, 23},
        {QStringLiteral("Option5"), QStringLiteral("Full 24 hours"), 0, 23},
    }};
    return table;
}

// The ranges overlap so that times between whole hours find a window: 7.0 passes just the first
// test and gives 0, while 7.5 passes the first two and ends as 1. In the same way 14.5 gives 2 and
// 19.5 gives 3.
int PreselectedDepartureSlot(float h)
{
    // Later tests override earlier ones, so each boundary hour belongs to the earlier window.
    int slot = 0;
    if (h < 8)
        slot = 0;
    if (h > 7 && h < 15)
        slot = 1;
    if (h > 14 && h < 20)
        slot = 2;
    if (h > 19)
        slot = 3;
    return slot;
}

QStringList OptimiseLegLines(const RouteLeg& from, const RouteLeg& to)
{
    return RouteLegLines(RouteLegTextOf(from, to));
}

QString OptimiseDateLine(int16_t dayOfYear, int16_t year)
{
    int16_t day = 0, month = 0;
    QString monthName;
    // Day and month are used only when the conversion succeeds; otherwise the line names just the
    // year.
    if (!DayOfYearToDate(dayOfYear, year, day, monthName, month))
        return QStringLiteral("Optimum Departure for ") + QString::number(year);
    return QStringLiteral("Optimum Departure for %1 %2 %3").arg(day).arg(monthName).arg(year);
}

QStringList OptimiseHeaderLines(const QString& dateLine)
{
    const QChar tab(u'\t');
    // Five lines whose places matter: the second is a blank holder that the warning can replace,
    // the third is the date, and the fifth holds the column titles.
    return {
        QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"),
        QStringLiteral("   "),
        dateLine,
        QStringLiteral(" "),
        QStringLiteral("Depart") + tab + QStringLiteral("Arrive") + tab + QStringLiteral("Time Taken") + tab
            + QStringLiteral("Effective Speed") + tab + QStringLiteral("Ground Distance") + tab
            + QStringLiteral("Water Distance"),
    };
}

QString DeparturesNotAchievedWarning()
{
    return QStringLiteral("* WARNING * Some departures cannot reach a waypoint, they are left out of the best time "
                          "* WARNING * ");
}

QStringList OptimiseRouteDetailLines(const std::vector<RouteLeg>& route, float routeDistance,
                                     const std::vector<ReferencePortTides>& ports)
{
    const QString rule = QStringLiteral("=========================================");
    QStringList out{QStringLiteral(" "), rule, QStringLiteral(" "),
                    QStringLiteral("Route Details - Distance = ") + numtext::formatLocale(routeDistance, QStringLiteral("0.0"))
                        + QStringLiteral("nm."),
                    QStringLiteral(" ")};
    // Element 0 is no end of a leg here: four elements give the legs 1 to 2 and 2 to 3. Writing i
    // + 1 < size() avoids size() - 1, which would wrap round on an empty route.
    for (size_t i = 1; i + 1 < route.size(); ++i)
        out << OptimiseLegLines(route[i], route[i + 1]);
    out << QStringLiteral(" ") << rule << QString() << QStringLiteral("Reference Port predictions for the areas Tidal Diamonds ")
        << QStringLiteral(" ");
    for (const ReferencePortTides& port : ports) {
        out << QStringLiteral("Port Name ") + port.name;
        for (const QString& event : port.eventLines)
            out << event;
        out << QStringLiteral(" ");
    }
    return out;
}

// Seven lines numbered 0 to 6 shrink to 2, 5 and 6. On a list that starts with
// OptimiseHeaderLines, this keeps the date line and all that follows the column titles. The size
// test lets shorter lists through: four lines leave just the third.
QStringList RouteListHandOver(const QStringList& lines)
{
    QStringList out = lines;
    // The entries at 3, 3, 1 and 0, each counted after the removal before it.
    for (int position : {3, 3, 1, 0})
        if (position < out.size())
            out.removeAt(position);
    return out;
}

} // namespace corvane
