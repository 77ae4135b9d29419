#pragma once
// The instruments wired into the main window: the instrument service's hooks given their real
// targets (clock, chart, readout, settings), its menu items and toolbar buttons kept in step with
// the window and the GPS and AIS menu commands opening the instrument windows (the chart's
// overlays draw the own boat and its track).

namespace corvane {

class FrmChart;
class ProgramParts;
struct CursorReadoutInputs;

void WireInstruments(FrmChart& w, ProgramParts& parts);

// The instrument values the cursor readout reads (reception, the own boat, the GPS texts).
void FillInstrumentReadout(CursorReadoutInputs& in, const ProgramParts& parts);

} // namespace corvane
