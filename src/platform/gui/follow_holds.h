#pragma once
// The windows' side of the follow service's holds (platform/file_follow.h): which window a
// question or a view belongs to (a widget's own window; a question with no parent, the modal
// window active now, else the active window), and a dialog that a modal window's command opens
// holds that window's views while it is open (a file dialog, a printer choice, a window opened
// from a window's button), as a question does. A window opened over the chart is no such
// dialog: the chart is no modal window, and it goes on following under it.

namespace corvane {

// Installed once at the program's start (setUpProgram).
void installFollowHolds();

} // namespace corvane
