#include "foundation/common_framework/YbAutoResetEvent.h"
#include "foundation/common_framework/YbMutex.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using testsupport::waitUntil;

namespace {

// Starts a thread that waits on the event and records when it returned.
struct EventWaiter {
    explicit EventWaiter(YbAutoResetEvent& event)
        : thread([this, &event] {
            event.waitEvent();
            returned = true;
        })
    {
    }
    ~EventWaiter() { thread.join(); }

    std::atomic<bool> returned{false};
    std::thread thread;
};

} // namespace

TEST(YbAutoResetEvent, SetBeforeWaitIsRememberedAndConsumedByOneWait)
{
    YbAutoResetEvent event;
    event.setEvent();
    event.waitEvent(); // returns at once: the signal was kept

    EventWaiter second(event);
    testsupport::spinFor(100ms);
    EXPECT_FALSE(second.returned) << "the first wait consumed the signal";
    event.setEvent();
    EXPECT_TRUE(waitUntil([&] { return second.returned.load(); }));
}

TEST(YbAutoResetEvent, TwoSignalsWithoutAWaitCountAsOne)
{
    YbAutoResetEvent event;
    event.setEvent();
    event.setEvent();
    event.waitEvent();

    EventWaiter second(event);
    testsupport::spinFor(100ms);
    EXPECT_FALSE(second.returned);
    event.setEvent();
    EXPECT_TRUE(waitUntil([&] { return second.returned.load(); }));
}

TEST(YbAutoResetEvent, OneSignalWakesOneOfTwoWaiters)
{
    YbAutoResetEvent event;
    auto first = std::make_unique<EventWaiter>(event);
    auto second = std::make_unique<EventWaiter>(event);
    testsupport::spinFor(50ms);
    event.setEvent();
    ASSERT_TRUE(waitUntil([&] { return first->returned || second->returned; }));
    testsupport::spinFor(100ms);
    EXPECT_NE(first->returned.load(), second->returned.load()) << "exactly one waiter woke";
    event.setEvent();
    EXPECT_TRUE(waitUntil([&] { return first->returned && second->returned; }));
}

TEST(YbMutex, IsRecursiveAndFreeOnlyAfterAsManyUnlocks)
{
    YbMutex mutex;
    mutex.lock();
    mutex.lock(); // the holder takes it again without blocking
    mutex.unlock();

    std::atomic<bool> otherLocked{false};
    std::thread other([&] {
        YbMutexLocker lock(mutex);
        otherLocked = true;
    });
    testsupport::spinFor(100ms);
    EXPECT_FALSE(otherLocked) << "still held once";
    mutex.unlock();
    EXPECT_TRUE(waitUntil([&] { return otherLocked.load(); }));
    other.join();
}
