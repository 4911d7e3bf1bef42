#pragma once

#include "platform/DispatchQueue.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class OperationQueue;

// A unit of work in the manner of the phone platform's operations: started once, by the queue
// it was added to (or by start() when it runs alone), it reports its own end through finish(),
// so work that completes elsewhere (a network reply) keeps the operation executing until then.
// Cancelling only marks the operation; a subclass stops its work and still finishes.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    Operation() = default;
    virtual ~Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Runs main() once. Later calls, and calls on a finished operation, do nothing.
    void start();

    // Marks the operation cancelled. Thread-safe; subclasses that run work elsewhere override
    // it to stop that work too, and call this first.
    virtual void cancel();

    bool isCancelled() const { return m_cancelled.load(); }
    bool isExecuting() const;
    bool isFinished() const;

    // Called once the operation has finished, on the thread that finished it.
    void setCompletionBlock(std::function<void()> block);

    // Blocks the caller until the operation has finished. Never call it on the thread that
    // must finish the operation.
    void waitUntilFinished();

protected:
    // The work. It runs also for an operation cancelled before it started, which then finishes
    // at once (so that its completion runs and reports the cancellation). Must lead to finish().
    virtual void main() = 0;

    // Marks the operation finished, runs its completion block and lets its queue start the
    // next one. Only the first call counts.
    void finish();

private:
    friend class OperationQueue;
    enum class State { Ready, Executing, Finished };

    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_finishedCondition;
    State m_state = State::Ready;                // guarded by m_mutex
    std::function<void()> m_completionBlock;     // guarded by m_mutex
    std::function<void(Operation*)> m_queueHook; // guarded by m_mutex; set by the queue
};

// An operation that runs one block (skipped when cancelled before it started).
class BlockOperation final : public Operation {
public:
    static std::shared_ptr<BlockOperation> create(std::function<void()> block);
    explicit BlockOperation(std::function<void()> block) : m_block(std::move(block)) {}

protected:
    void main() override;

private:
    std::function<void()> m_block;
};

// Runs added operations in the order they were added, at most a given number at a time. Each
// operation is started on the queue's start queue (a global queue unless told otherwise), so
// adding never runs work on the caller's thread. Thread-safe.
class OperationQueue {
public:
    static constexpr int kDefaultMaxConcurrentOperationCount = -1; // no limit

    explicit OperationQueue(DispatchQueuePtr startQueue = DispatchQueue::global());
    // Cancels every operation that has not finished; those not yet started still start, so
    // they finish as cancelled.
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;

    // Queues the operation unless it is finished or already belongs to a queue.
    void addOperation(const std::shared_ptr<Operation>& operation);
    void addOperations(const std::vector<std::shared_ptr<Operation>>& operations);

    void cancelAllOperations();

    // The operations waiting or running, in the order they were added.
    std::vector<std::shared_ptr<Operation>> operations() const;
    size_t operationCount() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace platform
