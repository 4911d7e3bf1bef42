#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/VirtualClock.h"

#include "testsupport/TestDate.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;
using platform::Clock;
using platform::DispatchQueue;
using platform::Timer;
using platform::VirtualClock;
using testsupport::waitUntil;

using VirtualClockTest = testsupport::VirtualClockTest;

TEST(RealClock, DelayedBlockRunsOnItsQueueAfterTheDelay)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.after"));
    const auto start = Clock::shared().monotonic();
    std::atomic<bool> ran{false};
    std::atomic<bool> onQueue{false};
    serial->after(30ms, [&] {
        onQueue = serial->isCurrent();
        ran = true;
    });
    ASSERT_TRUE(waitUntil([&] { return ran.load(); }));
    EXPECT_TRUE(onQueue.load());
    EXPECT_GE(Clock::shared().monotonic() - start, 30ms);
}

TEST(RealClock, ZeroDelayStillQueuesAndCancelStopsABlock)
{
    bool ran = false;
    DispatchQueue::main()->after(0ms, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(waitUntil([&] { return ran; }));

    bool cancelledRan = false;
    const auto id = Clock::shared().schedule(DispatchQueue::main(), 20ms, [&] { cancelledRan = true; });
    Clock::shared().cancel(id);
    testsupport::spinFor(60ms);
    EXPECT_FALSE(cancelledRan);
}

TEST(RealClock, CancelLetsGoOfTheBlockAndItsQueueBeforeReturning)
{
    // Had the timer thread kept them until it got round to the cancel, the queue could end
    // there, at any later time, even after the application object is gone.
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.cancelled"));
    const std::weak_ptr<DispatchQueue> queue = serial;
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> block = captured;
    const auto id = Clock::shared().schedule(std::move(serial), 1h, [captured = std::move(captured)] {});
    Clock::shared().cancel(id);
    EXPECT_TRUE(queue.expired());
    EXPECT_TRUE(block.expired());
}

// A block for the scheduling thread's own queue is timed on that thread, any other on the
// clock's timer thread: either way it runs on its queue after its delay, and a cancel from either
// thread stops it and lets go of its block before returning.
TEST(RealClock, ABlockRunsOnItsQueueAndStopsWhereverItWasScheduledAndCancelledFrom)
{
    const auto other = DispatchQueue::createSerial(QStringLiteral("test.other"));
    const auto serial = DispatchQueue::createSerial(QStringLiteral("test.own"));
    for (const auto& queue : {DispatchQueue::main(), serial}) {
        // Runs `call` on the queue's own thread, or on a thread that is not the queue's.
        const auto onThread = [&](bool own, const std::function<void()>& call) {
            const auto& thread = own ? queue : (queue == serial ? DispatchQueue::main() : other);
            if (thread->isCurrent())
                call();
            else
                thread->sync(call);
        };
        for (const bool scheduledOnOwnThread : {true, false}) {
            SCOPED_TRACE(testing::Message() << queue->label().toStdString() << (scheduledOnOwnThread ? ", from its own thread" : ", from another thread"));
            std::atomic<bool> ran{false};
            std::atomic<bool> onQueue{false};
            const auto start = Clock::shared().monotonic();
            onThread(scheduledOnOwnThread, [&] {
                Clock::shared().schedule(queue, 20ms, [&] {
                    onQueue = queue->isCurrent();
                    ran = true;
                });
            });
            ASSERT_TRUE(waitUntil([&] { return ran.load(); }));
            EXPECT_TRUE(onQueue.load());
            EXPECT_GE(Clock::shared().monotonic() - start, 20ms);

            for (const bool cancelledOnOwnThread : {true, false}) {
                std::atomic<bool> cancelledRan{false};
                auto captured = std::make_shared<int>(0);
                const std::weak_ptr<int> block = captured;
                Clock::TimerId id = 0;
                onThread(scheduledOnOwnThread, [&] {
                    id = Clock::shared().schedule(queue, 20ms, [&cancelledRan, captured = std::move(captured)] { cancelledRan = true; });
                });
                bool letGo = false;
                onThread(cancelledOnOwnThread, [&] {
                    Clock::shared().cancel(id);
                    letGo = block.expired();
                });
                EXPECT_TRUE(letGo) << (cancelledOnOwnThread ? "cancelled on its own thread" : "cancelled on another thread");
                testsupport::spinFor(60ms);
                EXPECT_FALSE(cancelledRan.load());
            }
        }
    }
}

TEST(RealClock, TellsTheTimeFromTheTimeItWasSetToAtTheRealPace)
{
    // Every real clock of the process, made before the change or after, moves with it; a leap
    // day's last second rolls over into March as the calendar would.
    const QDateTime before = platform::realClockTime();
    const auto earlier = platform::makeRealClock();
    const QDateTime leapSecond(QDate(2028, 2, 29), QTime(23, 59, 59, 990));
    {
        const testsupport::RunOn leapDay(leapSecond);
        const auto later = platform::makeRealClock();
        for (const auto& clock : {earlier, later}) {
            EXPECT_GE(clock->now(), leapSecond);
            EXPECT_LT(clock->now(), leapSecond.addSecs(60));
            EXPECT_EQ(clock->nowMSecsSinceEpoch(), clock->now().toMSecsSinceEpoch());
        }

        std::atomic<bool> ran{false};
        const auto monotonicBefore = later->monotonic();
        later->schedule(DispatchQueue::main(), 30ms, [&] { ran = true; });
        ASSERT_TRUE(waitUntil([&] { return ran.load(); }));
        EXPECT_GE(later->monotonic() - monotonicBefore, 30ms) << "timers keep real time";
        EXPECT_EQ(later->now().date(), QDate(2028, 3, 1));
        EXPECT_GE(leapSecond.msecsTo(earlier->now()), 30);
    }
    // The day's end gives back the time the process had, moved on by what passed meanwhile.
    const qint64 movedOn = before.msecsTo(earlier->now());
    EXPECT_GE(movedOn, 30);
    EXPECT_LT(movedOn, 60'000);
}

TEST_F(VirtualClockTest, AdvanceRunsWhatFellDueInOrderAndReturnsAfterItRan)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.virtual"));
    std::mutex mutex;
    std::vector<int> order;
    auto record = [&](int value) {
        return [&, value] {
            std::lock_guard lock(mutex);
            order.push_back(value);
        };
    };
    const QDateTime start = clock->now();
    serial->after(60s, record(3));
    DispatchQueue::main()->after(10s, record(1));
    serial->after(20s, record(2));
    serial->after(61s, record(4));

    clock->advance(59s);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    clock->advance(1s);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(clock->now(), start.addSecs(60));
    EXPECT_EQ(clock->pendingCount(), 1u);
}

TEST_F(VirtualClockTest, BlocksScheduledWhileAdvancingRunWhenTheyFallDue)
{
    std::vector<qint64> firedAt;
    const qint64 start = clock->nowMSecsSinceEpoch();
    std::function<void()> tick = [&] {
        firedAt.push_back((clock->nowMSecsSinceEpoch() - start) / 1000);
        if (firedAt.size() < 5)
            DispatchQueue::main()->after(240s, tick);
    };
    DispatchQueue::main()->after(240s, tick);
    clock->advance(1000s);
    EXPECT_EQ(firedAt, (std::vector<qint64>{240, 480, 720, 960}));
    clock->advance(200s);
    EXPECT_EQ(firedAt.size(), 5u);
}

TEST_F(VirtualClockTest, FrozenClockRunsNothingAndWallTimeCanMove)
{
    bool ran = false;
    DispatchQueue::main()->after(0ms, [&] { ran = true; });
    testsupport::spinFor(20ms);
    EXPECT_FALSE(ran); // nothing runs until the clock is told to move
    clock->advance(0ms);
    EXPECT_TRUE(ran);

    const auto monotonic = clock->monotonic();
    const QDateTime tomorrow = clock->now().addDays(1);
    clock->setWallTime(tomorrow);
    EXPECT_EQ(clock->now(), tomorrow);
    EXPECT_EQ(clock->monotonic(), monotonic);
}

TEST_F(VirtualClockTest, BlockOnASerialQueueMayHopToTheMainQueueWhileAdvancing)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.hop"));
    bool hopped = false;
    serial->after(5s, [&] { DispatchQueue::main()->sync([&] { hopped = true; }); });
    clock->advance(5s);
    EXPECT_TRUE(hopped);
}

TEST_F(VirtualClockTest, RepeatingTimerFiresEachIntervalUntilStopped)
{
    Timer timer;
    int fired = 0;
    timer.start(DispatchQueue::main(), 240s, true, [&] { ++fired; });
    EXPECT_TRUE(timer.isActive());
    clock->advance(239s);
    EXPECT_EQ(fired, 0);
    clock->advance(1s);
    EXPECT_EQ(fired, 1);
    clock->advance(720s);
    EXPECT_EQ(fired, 4);
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    clock->advance(1000s);
    EXPECT_EQ(fired, 4);
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST_F(VirtualClockTest, OneShotTimerFiresOnceAndDestroyedTimerNever)
{
    int once = 0;
    Timer oneShot;
    oneShot.start(DispatchQueue::main(), 5s, false, [&] { ++once; });
    clock->advance(20s);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(oneShot.isActive());

    int never = 0;
    {
        Timer dropped;
        dropped.start(DispatchQueue::main(), 5s, true, [&] { ++never; });
    }
    clock->advance(20s);
    EXPECT_EQ(never, 0);
}

TEST_F(VirtualClockTest, TimerWithFirstDelayThenInterval)
{
    Timer timer;
    std::vector<qint64> at;
    const auto start = clock->monotonic();
    timer.start(DispatchQueue::main(), 0s, 10s, true,
                [&] { at.push_back(std::chrono::duration_cast<std::chrono::seconds>(clock->monotonic() - start).count()); });
    clock->advance(25s);
    EXPECT_EQ(at, (std::vector<qint64>{0, 10, 20}));
}

TEST_F(VirtualClockTest, RestartedTimerForgetsItsEarlierSchedule)
{
    Timer timer;
    int fired = 0;
    timer.start(DispatchQueue::main(), 5s, false, [&] { ++fired; });
    clock->advance(4s);
    timer.start(DispatchQueue::main(), 5s, false, [&] { ++fired; });
    clock->advance(4s);
    EXPECT_EQ(fired, 0);
    clock->advance(1s);
    EXPECT_EQ(fired, 1);
}

TEST_F(VirtualClockTest, ATimerStoppedAfterTheClockWasReplacedLeavesTheNewClocksTimersAlone)
{
    Timer before;
    before.start(DispatchQueue::main(), 5s, false, [] {});
    // The next clock numbers its timers afresh, so its first one may share the old timer's id.
    auto next = std::make_shared<VirtualClock>();
    Clock::setShared(next);
    Timer after;
    bool fired = false;
    after.start(DispatchQueue::main(), 5s, false, [&] { fired = true; });
    before.stop();
    next->advance(5s);
    EXPECT_TRUE(fired);
}
