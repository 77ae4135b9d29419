#pragma once
// The departure-time optimisation in the main window: Route > "&Calculate Optimum Route Time"
// and the OPTIMISE button open "Optimise Departure"; a finished run shows "Optimum Results",
// whose "Calculate Course to Steer for this time" opens the route calculation at that hour.

namespace corvane {

class FrmChart;
class ProgramParts;

void WirePassageOptimisation(FrmChart& w, ProgramParts& parts);

} // namespace corvane
