#pragma once
// How a control that chooses one of a row of steps by pointing (a scroll bar that chooses a
// day, a graph's cursor that chooses a time) is worked by the keyboard: the one rule every such
// control follows, so no choice of a window needs a mouse.
//
// The control takes the keyboard focus by Tab and by a click, and its keys choose a step as the
// mouse does: Up and Left the step before, Down and Right the step after (a vertical scroll bar
// grows downwards, a graph's time to the right), Page Up and Page Down `page` steps back or on,
// Home the first step and End the last. A key that would pass an end stops at it. The control's
// own handling of those keys (a scroll bar's fractions of its range) is replaced by the steps.

#include <functional>

class QWidget;

namespace corvane {

struct KeySteps {
    int first = 1;
    std::function<int()> last;    // the last step (the days of the month shown, ...)
    int page = 1;                 // the steps of Page Up and Page Down
    std::function<int()> current; // the step shown now
    std::function<void(int)> choose;
};

// Makes `control` a stop of the Tab order whose keys step it as above, for as long as it lives.
void stepByKeys(QWidget* control, KeySteps steps);

} // namespace corvane
