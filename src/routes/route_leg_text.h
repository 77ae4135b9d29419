#pragma once
// The lines every route list shows for one leg (the main window's route list, the route
// calculation, the departure search and the wind entry):
//   "From   :" start latitude "," start longitude "   " start point's name
//   "To      :" end latitude " , " end longitude "   " end point's name
//   the speed line, in one of two forms:
//     the calculation windows' "Speed : " boat speed " Kn.  Range = " distance "0.0"
//       "  Bearing = " bearing "000" "°T"       ("Speed : 5 Kn.  Range = 16.9  Bearing = 117°T")
//     the main window's route list "Speed : " boat speed " Kn.   : " distance "0.0" "nm "
//       bearing "000" "°T"                      ("Speed : 5 Kn.   : 16.9nm 117°T")
//     the calculation window's tack list, its speed set off by three blanks (the caller adds
//       the tack): "Speed : 5 Kn.   Range = 16.9  Bearing = 117°T"
//   an empty line
// The wind entry's list sets its names off by two blanks and its bearing by one:
//   "From   :" start latitude "," start longitude "  " start point's name
//   "To      :" end latitude " , " end longitude "  " end point's name
//   "Speed : " boat speed " Kn.  Range = " distance "0.0" " Bearing = " bearing "000" "°T"
// The speed is the start point's, in its shortest decimal form (5, 4.5); the distance follows the
// locale's decimal separator; the bearing is rounded to a whole degree, halves to the even one,
// so 359.5 reads "360". Names are trimmed of blanks.

#include "routes/route_leg.h"

#include <QString>
#include <QStringList>

namespace corvane {

// One leg as the list shows it: the positions already written as text.
struct RouteLegText {
    QString fromLat, fromLon, fromName;
    QString toLat, toLon, toName;
    float boatSpeed = 0;
    float distance = 0; // nautical miles
    float bearing = 0;  // degrees true
};
// The leg from `from` to `to`: positions as the program writes them, the start point's speed,
// the plane-sailing distance and bearing. `before`, when given, is the text of the leg that
// ends at `from`: its end's position texts are this leg's start's, not written again.
RouteLegText RouteLegTextOf(const RouteLeg& from, const RouteLeg& to, const RouteLegText* before = nullptr);
// Which speed line a list writes.
enum class RouteLegStyle { Calculation, TackList, MainWindowList, WindEntry };
// The leg's four lines.
QStringList RouteLegLines(const RouteLegText& leg, RouteLegStyle style = RouteLegStyle::Calculation);

} // namespace corvane
