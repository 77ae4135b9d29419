#pragma once
// The passage calculation in the main window: the route calculation and results commands of the
// Route menu and the CALC button and the passage's seams for the window and its chart (the
// chart's overlays draw the computed track).

namespace corvane {

class FrmChart;
class ProgramParts;

void WirePassage(FrmChart& w, ProgramParts& parts);

} // namespace corvane
