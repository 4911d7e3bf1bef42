#pragma once

#include <functional>
#include <memory>

namespace detail {

// A clock of its own for the layer animations added while it is current, so that an owner can
// hold them still and move them by hand (an interactive transition following a finger), then let
// them run on to their end or back to their start. A timeline starts standing at 0. Once run back
// to 0 it has rewound: every animation on it ends there, as finished.
class AnimationTimeline {
public:
    // The timeline that animations added now go on (none: they follow the shared clock).
    static std::shared_ptr<AnimationTimeline> current();
    // Makes `timeline` current while `actions` runs.
    static void withCurrent(const std::shared_ptr<AnimationTimeline>& timeline, const std::function<void()>& actions);

    // Seconds on this timeline now, never below 0.
    double time() const;
    // Stands still at `time`.
    void pause(double time);
    // Runs on from where it is, `rate` timeline seconds per second of the shared clock (negative
    // runs back).
    void run(double rate);
    bool hasRewound() const;

private:
    double m_anchorTime = 0;  // the timeline's time at m_anchorClock
    double m_anchorClock = 0; // seconds of the shared clock
    double m_rate = 0;
};

} // namespace detail
