#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using platform::DispatchQueue;

namespace {

// Holds blocks until released, so a test can look at the count while they wait.
class Gate {
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_open.wait(lock, [&] { return m_isOpen; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_isOpen = true;
        m_open.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_open;
    bool m_isOpen = false;
};

} // namespace

TEST(CountedDispatch, CountsUntilEveryBlockFromManyThreadsHasRun)
{
    const std::int32_t before = pendingDispatchCount();
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.counted"));
    Gate gate;
    std::atomic<int> ran{0};
    dispatch_async_counted(serial, [&] { gate.wait(); });
    std::vector<std::thread> posters;
    for (int t = 0; t < 8; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                dispatch_async_counted(i % 2 ? serial : DispatchQueue::global(), [&] { ++ran; });
            }
        });
    }
    for (auto& poster : posters)
        poster.join();
    // The serial queue's 400 wait behind the gate.
    EXPECT_GE(pendingDispatchCount(), before + 401);
    gate.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return pendingDispatchCount() == before; }));
    EXPECT_EQ(ran.load(), 800);
}

TEST(CountedDispatch, AChainNeverLetsTheCountTouchZero)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.chain"));
    constexpr int kLinks = 2000;
    std::atomic<bool> started{false};
    std::atomic<int> links{0};
    std::atomic<bool> zeroMidChain{false};
    std::atomic<bool> stop{false};
    std::thread watcher([&] {
        while (!stop) {
            // The count first: a link is counted before it runs and uncounted after it, so a 0
            // read before `links` reached the end means the chain let the count drop.
            const bool zero = pendingDispatchCount() == 0;
            if (started && zero && links.load() < kLinks)
                zeroMidChain = true;
        }
    });
    std::function<void()> link = [&] {
        if (++links < kLinks)
            dispatch_async_counted(serial, link);
    };
    dispatch_async_counted(serial, [&] {
        started = true;
        link();
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return links.load() == kLinks && pendingDispatchCount() == 0; }));
    stop = true;
    watcher.join();
    EXPECT_FALSE(zeroMidChain.load());
}

TEST(CountedDispatch, SyncToTheMainQueueReturnsUncounted)
{
    const std::int32_t before = pendingDispatchCount();
    std::atomic<bool> ranOnMain{false};
    std::atomic<std::int32_t> countAfter{-1};
    std::atomic<bool> done{false};
    DispatchQueue::global()->async([&] {
        dispatch_sync_counted(DispatchQueue::main(), [&] { ranOnMain = DispatchQueue::main()->isCurrent(); });
        countAfter = pendingDispatchCount();
        done = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.load(); }));
    EXPECT_TRUE(ranOnMain.load());
    EXPECT_EQ(countAfter.load(), before);
}

TEST(CountedDispatch, APollerWaitsForASleepingBlock)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.sleeper"));
    Gate gate;
    std::atomic<bool> finished{false};
    dispatch_async_counted(serial, [&] {
        gate.wait();
        finished = true;
    });
    testsupport::spinFor(std::chrono::milliseconds(150));
    EXPECT_GE(pendingDispatchCount(), 1);
    gate.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return pendingDispatchCount() <= 0; }, std::chrono::milliseconds(500)));
    EXPECT_TRUE(finished.load());
}
