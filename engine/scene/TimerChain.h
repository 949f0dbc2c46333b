// A target's timers as the scheduler threads them: a node carries its own chain, so scheduling,
// finding and stopping a node's timers look nothing up and allocate nothing per node.
#pragma once

namespace eng {

struct TimerEntry;  // the scheduler's record of one timer

struct TimerChain {
    TimerEntry* first = nullptr;  // in scheduling order
    TimerEntry* last = nullptr;
    TimerEntry* update = nullptr;  // the per-frame update
};

}  // namespace eng
