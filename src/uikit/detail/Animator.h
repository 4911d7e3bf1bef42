#pragma once

#include "platform/Timer.h"

#include <vector>

class CALayer;

namespace detail {

// Drives every running layer animation from the shared clock: one repeating frame timer on
// the main queue while anything animates, stopped when nothing does.
class Animator {
public:
    static Animator& instance();

    // Seconds of the shared clock's monotonic time.
    static double now();

    void track(CALayer* layer);
    void forget(CALayer* layer);
    // Moves every animation to the present time (also what each frame does).
    void tick();

private:
    Animator() = default;

    std::vector<CALayer*> m_layers; // not owned: layers remove themselves when destroyed
    platform::Timer m_frameTimer;
};

} // namespace detail
