#pragma once
// The route's length as the main window's caption shows it while a route is laid, whoever
// writes the caption (the chart's mouse and key commands, the route's change notification):
// ":  Route = 12.3nm", the figure in the locale's own decimal separator ("12,3" in a comma
// locale), as the status bar and the route list write it.

#include "platform/number_text.h"

#include <QString>

namespace corvane {

inline QString RouteLengthCaptionText(float routeDistance)
{
    return QStringLiteral(":  Route = ") + numtext::formatLocale(routeDistance, QStringLiteral("0.0")) + QStringLiteral("nm");
}

} // namespace corvane
