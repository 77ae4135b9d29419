#pragma once
// The route commands of the main window's menus and toolbar (the chart's overlays draw the route).

namespace corvane {

class FrmChart;
class ProgramParts;

void WireRoutes(FrmChart& w, ProgramParts& parts);

} // namespace corvane
