#include "platform/DispatchQueue.h"

#include "testsupport/Wait.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <vector>

using platform::DispatchQueue;
using platform::QueuePriority;
using testsupport::waitUntil;

TEST(DispatchQueue, MainQueueRunsOnTheGuiThreadAndNeverInsideAsync)
{
    auto main = DispatchQueue::main();
    EXPECT_TRUE(main->isCurrent());
    bool ran = false;
    QThread* thread = nullptr;
    main->async([&] {
        ran = true;
        thread = QThread::currentThread();
    });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(waitUntil([&] { return ran; }));
    EXPECT_EQ(thread, QThread::currentThread());
}

TEST(DispatchQueue, SyncOnTheQueueItselfRunsAtOnce)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.self"));
    std::vector<int> order;
    serial->sync([&] {
        order.push_back(1);
        serial->sync([&] { order.push_back(2); }); // would deadlock on the platform; runs inline here
        order.push_back(3);
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    std::vector<int> mainOrder;
    DispatchQueue::main()->sync([&] { mainOrder.push_back(1); });
    EXPECT_EQ(mainOrder, std::vector<int>{1});
}

TEST(DispatchQueue, SerialQueueRunsBlocksOneAtATimeInOrderOnItsOwnThread)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.serial"));
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> done{0};
    // Producers on several threads; each producer's own blocks must keep their order.
    auto producers = DispatchQueue::global();
    for (int p = 0; p < 4; ++p) {
        producers->async([&, p] {
            for (int i = 0; i < 50; ++i) {
                serial->async([&, p, i] {
                    if (running.fetch_add(1) != 0)
                        overlapped = true;
                    EXPECT_TRUE(serial->isCurrent());
                    EXPECT_EQ(DispatchQueue::current(), serial.get());
                    {
                        std::lock_guard lock(mutex);
                        order.push_back(p * 1000 + i);
                    }
                    running.fetch_sub(1);
                    done.fetch_add(1);
                });
            }
        });
    }
    ASSERT_TRUE(waitUntil([&] { return done.load() == 200; }));
    EXPECT_FALSE(overlapped.load());
    std::lock_guard lock(mutex);
    for (int p = 0; p < 4; ++p) {
        int last = -1;
        for (int value : order) {
            if (value / 1000 != p)
                continue;
            EXPECT_GT(value % 1000, last);
            last = value % 1000;
        }
        EXPECT_EQ(last, 49);
    }
}

TEST(DispatchQueue, SyncFromAnotherThreadReturnsAfterTheBlockRan)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.sync"));
    std::atomic<bool> afterSync{false};
    DispatchQueue::global()->async([&] {
        int value = 0;
        serial->sync([&] { value = 42; });
        EXPECT_EQ(value, 42);
        // A hop to the main queue from a background thread works the same way.
        bool onMain = false;
        DispatchQueue::main()->sync([&] { onMain = DispatchQueue::main()->isCurrent(); });
        EXPECT_TRUE(onMain);
        afterSync = true;
    });
    EXPECT_TRUE(waitUntil([&] { return afterSync.load(); }));
}

TEST(DispatchQueue, CurrentQueueIsKnownOnEachKindOfQueue)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.current"));
    struct Row {
        std::shared_ptr<DispatchQueue> queue;
        bool serial;
    };
    const std::vector<Row> rows = {
        {serial, true},
        {DispatchQueue::global(QueuePriority::High), false},
        {DispatchQueue::global(QueuePriority::Default), false},
        {DispatchQueue::global(QueuePriority::Low), false},
        {DispatchQueue::global(QueuePriority::Background), false},
    };
    for (const auto& row : rows) {
        std::atomic<bool> done{false};
        std::atomic<bool> current{false};
        std::atomic<bool> onMain{true};
        row.queue->async([&] {
            current = row.queue->isCurrent() && DispatchQueue::current() == row.queue.get();
            onMain = DispatchQueue::main()->isCurrent();
            done = true;
        });
        ASSERT_TRUE(waitUntil([&] { return done.load(); })) << row.queue->label().toStdString();
        EXPECT_TRUE(current.load()) << row.queue->label().toStdString();
        EXPECT_FALSE(onMain.load());
        EXPECT_EQ(row.queue->isSerial(), row.serial);
        EXPECT_FALSE(row.queue->isCurrent());
    }
    EXPECT_EQ(DispatchQueue::current(), DispatchQueue::main().get());
}

TEST(DispatchQueue, GlobalQueueRunsBlocksConcurrently)
{
    // Two blocks that each wait for the other can only finish if they run at the same time.
    std::latch bothArrived(2);
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i) {
        DispatchQueue::global()->async([&] {
            bothArrived.arrive_and_wait();
            finished.fetch_add(1);
        });
    }
    EXPECT_TRUE(waitUntil([&] { return finished.load() == 2; }));
}

TEST(DispatchQueue, SerialQueueHostsQtObjectsOfItsBlocks)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.context"));
    std::atomic<bool> sameThread{false};
    std::atomic<bool> done{false};
    serial->async([&] {
        QObject object;
        sameThread = object.thread() == serial->context()->thread() && object.thread() == QThread::currentThread();
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done.load(); }));
    EXPECT_TRUE(sameThread.load());
    EXPECT_EQ(DispatchQueue::global()->context(), nullptr);
}

TEST(DispatchQueue, ReleasedSerialQueueStillRunsWhatWasQueued)
{
    std::atomic<int> ran{0};
    {
        auto serial = DispatchQueue::createSerial(QStringLiteral("test.release"));
        for (int i = 0; i < 10; ++i)
            serial->async([&] { ran.fetch_add(1); });
    }
    EXPECT_EQ(ran.load(), 10);
}

TEST(DispatchQueue, SerialQueueReleasedByItsOwnBlockShutsDownCleanly)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.self-release"));
    std::atomic<bool> done{false};
    auto* raw = serial.get();
    raw->async([held = std::move(serial), &done]() mutable {
        held.reset(); // the last reference goes away on the queue's own thread
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done.load(); }));
    testsupport::spinFor(std::chrono::milliseconds(50)); // lets the main thread reclaim the thread
}
