#pragma once
// Messages held back while something that must not be broken off runs (the chart's paint).

namespace corvane {

// While one lives (the chart's paint), a message that would open a box (ShowMessage through the
// presenter) is kept and shown once the event in hand is over: a box never opens, and runs its
// own event loop, in the middle of a paint, and the paint draws whole. A message hook, which
// opens nothing, still gets it at once.
class MessagesHeld {
public:
    MessagesHeld();
    ~MessagesHeld();
    MessagesHeld(const MessagesHeld&) = delete;
    MessagesHeld& operator=(const MessagesHeld&) = delete;
};

} // namespace corvane
