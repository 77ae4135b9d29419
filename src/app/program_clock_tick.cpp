/*
 * Counts ticks in the caller's variable: from 0, sixty counted calls give Counted and the next one
 * gives Refresh.
 */
#include "app/program_clock_tick.h"

namespace corvane {

ClockTickResult ClockTick(int16_t& tickCount, const ClockTickState& state)
{
    if (state.logReplayRunning || state.commsTimerEnabled || state.userTimeSet)
        return ClockTickResult::Idle;
    ++tickCount;
    if (tickCount <= 60)
        return ClockTickResult::Counted;
    tickCount = 0;
    return ClockTickResult::Refresh;
}

} // namespace corvane
