#pragma once

#include "platform/ApplicationLifecycle.h"

namespace testsupport {

// An application state a test moves by hand; it starts Active (the app in front) and posts
// the same notifications, in the same order, as the desktop one.
class FakeApplicationLifecycle final : public platform::ApplicationLifecycle {
public:
    explicit FakeApplicationLifecycle(platform::ApplicationState initial = platform::ApplicationState::Active)
        : ApplicationLifecycle(initial)
    {
    }

    void setApplicationState(platform::ApplicationState state) { moveTo(state); }
    void terminate() { postWillTerminate(); }
};

} // namespace testsupport
