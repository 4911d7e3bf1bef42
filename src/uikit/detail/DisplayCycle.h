#pragma once

namespace detail {

// Coalesces requests for a layout pass into one run on the next turn of the main queue.
class DisplayCycle {
public:
    static void schedule();
};

} // namespace detail
