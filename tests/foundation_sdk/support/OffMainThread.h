#pragma once

#include "testsupport/Wait.h"

#include <chrono>
#include <future>

namespace sdktest {

// Runs the work on a thread of its own (as synchronous requests must be called off the main
// thread) while the main thread's event loop keeps turning; answers the work's result.
template<typename Work>
auto offMainThread(Work work)
{
    auto result = std::async(std::launch::async, std::move(work));
    testsupport::waitUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                           std::chrono::seconds(60));
    return result.get();
}

} // namespace sdktest
