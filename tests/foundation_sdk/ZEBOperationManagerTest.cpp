#include "foundation_sdk/core/ZEBOperationManager.h"

#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::DispatchQueue;

TEST(ZEBOperationManager, SyncMainOnTheMainThreadRunsAtOnce)
{
    bool ran = false;
    ZEBOperationManager::dispatchSyncMainQueue([&] { ran = true; });
    EXPECT_TRUE(ran);

    std::atomic<bool> onMain{false};
    std::atomic<bool> returned{false};
    DispatchQueue::global()->async([&] {
        ZEBOperationManager::sharedInstance().dispatchSyncMainQueue([&] { onMain = DispatchQueue::main()->isCurrent(); });
        returned = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return returned.load(); }));
    EXPECT_TRUE(onMain.load());
}

TEST(ZEBOperationManager, AsyncFormsNeverRunInsideTheCall)
{
    std::atomic<int> main{0};
    std::atomic<int> global{0};
    ZEBOperationManager::dispatchAsyncMainQueue([&] { main = DispatchQueue::main()->isCurrent() ? 1 : 2; });
    ZEBOperationManager::dispatchAsyncGlobalQueue([&] { global = DispatchQueue::main()->isCurrent() ? 2 : 1; });
    EXPECT_EQ(main.load(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return main.load() && global.load(); }));
    EXPECT_EQ(main.load(), 1);
    EXPECT_EQ(global.load(), 1);
}

TEST(ZEBOperationManager, SerialQueueRunsBlocksOneAfterTheOther)
{
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> done{0};
    std::vector<int> order;
    for (int i = 0; i < 20; ++i) {
        ZEBOperationManager::sharedInstance().dispatchAsyncBackgroudQueue(0, [&, i] {
            if (++running > 1)
                ++overlaps;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            order.push_back(i);
            --running;
            ++done;
        });
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.load() == 20; }));
    EXPECT_EQ(overlaps.load(), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[size_t(i)], i);
}

TEST(ZEBOperationManager, OtherQueueIndexesAreRefused)
{
    std::atomic<bool> ran{false};
    ZEBOperationManager::sharedInstance().dispatchAsyncBackgroudQueue(1, [&] { ran = true; });
    ZEBOperationManager::sharedInstance().dispatchAsyncBackgroudQueue(-1, [&] { ran = true; });
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(ran.load());
}

TEST(ZEBOperationManager, OperationsRunOnTheBackgroundQueue)
{
    std::atomic<int> ran{0};
    auto first = platform::BlockOperation::create([&] { ++ran; });
    auto second = platform::BlockOperation::create([&] { ++ran; });
    ZEBOperationManager::sharedInstance().addOperations({first, second});
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->isFinished() && second->isFinished(); }));
    EXPECT_EQ(ran.load(), 2);
}

class ZEBOperationManagerDelays : public testsupport::VirtualClockTest {};

TEST_F(ZEBOperationManagerDelays, DelayedBlocksWaitForTheirTime)
{
    int main = 0;
    std::atomic<int> global{0};
    std::atomic<int> serial{0};
    ZEBOperationManager::dispatchMainQueueAfterDelay(0, [&] { ++main; });
    EXPECT_EQ(main, 0); // a delay of 0 still queues
    ZEBOperationManager::dispatchMainQueueAfterDelay(500, [&] { ++main; });
    ZEBOperationManager::dispatchGlobalQueueAfterDelay(500, [&] { ++global; });
    ZEBOperationManager::sharedInstance().dispatchBackGroudQueueAfterDelay(0, 500, [&] { ++serial; });
    clock->advance(std::chrono::milliseconds(499));
    EXPECT_EQ(main, 1);
    EXPECT_EQ(global.load(), 0);
    EXPECT_EQ(serial.load(), 0);
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(main, 2);
    EXPECT_EQ(global.load(), 1);
    EXPECT_EQ(serial.load(), 1);
}
