#pragma once
// The route commands of the main window's menus and toolbar, and the route drawn on the chart
// until the chart's overlays draw it themselves.

namespace corvane {

class FrmChart;
class ProgramParts;

void WireRoutes(FrmChart& w, ProgramParts& parts);

} // namespace corvane
