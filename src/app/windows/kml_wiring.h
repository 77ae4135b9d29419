#pragma once
// The File menu's "Google Earth Export" items: the course over ground of the current
// calculation written as a KML file, and the track, route and waypoint export windows.

#include <QDate>
#include <QString>

namespace corvane {

class FrmChart;
class ProgramParts;

void WireKml(FrmChart& w, ProgramParts& parts);

// The name offered for the course-over-ground export: "COG " + the passage's date (the working
// date) as "dd MMM yyyy", the month's abbreviation in the user's language.
QString ProposedCogKmlName(const QDate& date);

} // namespace corvane
