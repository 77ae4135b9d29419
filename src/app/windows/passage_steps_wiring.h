#pragma once
// The tide steps and the track animation in the main window: "   Tides >> " and
// "   << Tides   " on the menu bar, the Animate menu (and the ANIMATE button through it), the
// animation's seams for the window and its chart (the T key).

namespace corvane {

class FrmChart;
class ProgramParts;

void WirePassageSteps(FrmChart& w, ProgramParts& parts);

} // namespace corvane
