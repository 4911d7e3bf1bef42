#include "platform/OperationQueue.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using platform::BlockOperation;
using platform::DispatchQueue;
using platform::Operation;
using platform::OperationQueue;

namespace {

// An operation that stays executing until the test finishes it, as a network request does.
class ManualOperation final : public Operation {
public:
    void complete() { finish(); }
    std::atomic<bool> started{false};

protected:
    void main() override
    {
        started = true;
        if (isCancelled())
            finish();
    }
};

} // namespace

TEST(OperationQueue, RunsAtMostTheLimitAtATimeInOrder)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(2);
    std::vector<std::shared_ptr<ManualOperation>> operations;
    for (int i = 0; i < 4; ++i) {
        operations.push_back(std::make_shared<ManualOperation>());
        queue.addOperation(operations.back());
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return operations[0]->started && operations[1]->started; }));
    testsupport::spinFor(std::chrono::milliseconds(30));
    EXPECT_FALSE(operations[2]->started);
    EXPECT_EQ(queue.operationCount(), 4u);

    operations[1]->complete();
    ASSERT_TRUE(testsupport::waitUntil([&] { return operations[2]->started.load(); }));
    EXPECT_FALSE(operations[3]->started);
    operations[0]->complete();
    operations[2]->complete();
    ASSERT_TRUE(testsupport::waitUntil([&] { return operations[3]->started.load(); }));
    operations[3]->complete();
    EXPECT_TRUE(testsupport::waitUntil([&] { return queue.operationCount() == 0; }));
}

TEST(OperationQueue, CancelledOperationsStillFinishAndCompletionRuns)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    auto blocker = std::make_shared<ManualOperation>();
    std::atomic<bool> blockRan{false};
    std::atomic<bool> completed{false};
    auto waiting = BlockOperation::create([&] { blockRan = true; });
    waiting->setCompletionBlock([&] { completed = true; });
    queue.addOperation(blocker);
    queue.addOperation(waiting);
    queue.cancelAllOperations();
    EXPECT_TRUE(waiting->isCancelled());
    blocker->complete();
    ASSERT_TRUE(testsupport::waitUntil([&] { return completed.load(); }));
    EXPECT_FALSE(blockRan.load());
    EXPECT_TRUE(waiting->isFinished());
}

TEST(OperationQueue, StartsOnItsStartQueueAndWaitsForFinish)
{
    auto serial = DispatchQueue::createSerial(QStringLiteral("test.operations"));
    OperationQueue queue(serial);
    std::atomic<bool> onSerial{false};
    auto operation = BlockOperation::create([&] { onSerial = serial->isCurrent(); });
    queue.addOperation(operation);
    operation->waitUntilFinished();
    EXPECT_TRUE(onSerial.load());
    // The queue lets go of it just after it finished; a finished operation is not queued again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue.operationCount() == 0; }));
    queue.addOperation(operation);
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueue, DestroyingTheQueueCancelsWhatIsLeft)
{
    std::vector<std::shared_ptr<BlockOperation>> operations;
    std::atomic<int> ran{0};
    {
        OperationQueue queue(DispatchQueue::createSerial(QStringLiteral("test.ending")));
        queue.setMaxConcurrentOperationCount(1);
        for (int i = 0; i < 5; ++i) {
            operations.push_back(BlockOperation::create([&] { ++ran; }));
            queue.addOperation(operations.back());
        }
    }
    for (const auto& operation : operations)
        operation->waitUntilFinished();
    for (const auto& operation : operations)
        EXPECT_TRUE(operation->isCancelled());
    EXPECT_LE(ran.load(), 5);
}
