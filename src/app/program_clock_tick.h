#pragma once
// The main window's clock tick: when the working time follows the PC clock, it is brought
// up to the clock once every 61 ticks.

#include <cstdint>

namespace corvane {

struct ClockTickState {
    bool logReplayRunning = false;    // a log replay keeps its own time
    bool commsTimerEnabled = false;   // GPS/AIS reception advances the clock itself
    bool userTimeSet = false;         // the user's own (or a stepped) working time
};

enum class ClockTickResult { Idle, Counted, Refresh };

// One tick of the clock timer: Idle leaves the count alone; Counted adds one; Refresh is the
// tick that brings the count to 61, which is reset to 0.
ClockTickResult ClockTick(int16_t& tickCount, const ClockTickState& state);

// The clock runs every second; after a log replay halt or a shared-port AIS change it waits
// one long interval so the instruments can settle, then goes back to the second.
constexpr int kClockIntervalMs = 1000;
constexpr int kClockSettleIntervalMs = 30000;

} // namespace corvane
