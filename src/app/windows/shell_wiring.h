#pragma once
// Connects the main window to the parts of the program that exist: hands it and its chart pane
// the seams of `parts` (which must outlive the window), and registers the commands of the
// windows other parts open from the menus.

namespace corvane {

class FrmChart;
class ProgramParts;

void WireMainWindow(FrmChart& window, ProgramParts& parts);

} // namespace corvane
