#pragma once

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace login_test {

// Runs a blocking call on a thread of its own (the synchronous requests refuse the main
// thread) while the main thread keeps turning its event loop, and answers its result.
template<typename Call>
auto offMainThread(Call call, std::chrono::milliseconds patience = std::chrono::seconds(60))
{
    std::optional<decltype(call())> result;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result.emplace(call());
        done = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, patience));
    worker.join();
    return std::move(*result);
}

} // namespace login_test
