#include "platform/FirstFrame.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

// Main thread only, so no lock.
struct HeldWork {
    bool held = false;
    std::vector<std::function<void()>> work;
};

HeldWork& heldWork()
{
    static HeldWork state;
    return state;
}

} // namespace

void holdWorkUntilFirstFrame()
{
    heldWork().held = true;
}

void firstFrameShown()
{
    HeldWork& state = heldWork();
    state.held = false;
    // Work that runs may give more: it runs at once now, after what is taken here.
    const std::vector<std::function<void()>> waiting = std::exchange(state.work, {});
    for (const std::function<void()>& work : waiting)
        work();
}

void afterFirstFrame(std::function<void()> work)
{
    HeldWork& state = heldWork();
    if (state.held)
        state.work.push_back(std::move(work));
    else
        work();
}

} // namespace platform
