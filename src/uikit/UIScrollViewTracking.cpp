#include "uikit/UIScrollViewTracking.h"

#include "platform/DispatchQueue.h"

#include <vector>

namespace uikit_tracking {

namespace {

struct Tracking {
    int scrollViews = 0;
    std::vector<std::function<void()>> waiting;
};

Tracking& tracking()
{
    static Tracking state;
    return state;
}

} // namespace

bool isAnyScrollViewTracking()
{
    return tracking().scrollViews > 0;
}

void runOutsideTracking(std::function<void()> block)
{
    if (!block)
        return;
    if (!isAnyScrollViewTracking()) {
        block();
        return;
    }
    tracking().waiting.push_back(std::move(block));
}

void scrollViewTrackingChanged(bool isTracking)
{
    Tracking& state = tracking();
    state.scrollViews += isTracking ? 1 : -1;
    if (state.scrollViews < 0)
        state.scrollViews = 0;
    if (state.scrollViews > 0 || state.waiting.empty())
        return;
    // After the touch's own handling, as a run loop leaves its tracking mode.
    for (auto& block : std::exchange(state.waiting, {}))
        platform::DispatchQueue::main()->async(std::move(block));
}

} // namespace uikit_tracking
