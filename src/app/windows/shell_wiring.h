#pragma once
// Connects the main window to the parts of the program that exist: the chart pane, the chart
// chain, the program clock and the windows other parts open from the menus.

namespace corvane {

class FrmChart;
class FrmDisclaimer;

void WireStartupForm(FrmDisclaimer& form);
void WireMainWindow(FrmChart& window);

} // namespace corvane
