#pragma once
// The AIS targets wired into the main window: the main window's and the chart's AIS seams, the
// chart's AIS layer and the AIS menu's target list.

namespace corvane {

class FrmChart;
class ProgramParts;

void WireAis(FrmChart& w, ProgramParts& parts);

} // namespace corvane
