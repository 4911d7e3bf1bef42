#include "platform/OperationQueue.h"

#include "platform/SoftAssert.h"

namespace platform {

void Operation::start()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_state != State::Ready)
            return;
        m_state = State::Executing;
    }
    main();
}

void Operation::cancel()
{
    m_cancelled = true;
}

bool Operation::isExecuting() const
{
    std::lock_guard lock(m_mutex);
    return m_state == State::Executing;
}

bool Operation::isFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_state == State::Finished;
}

void Operation::setCompletionBlock(std::function<void()> block)
{
    std::lock_guard lock(m_mutex);
    m_completionBlock = std::move(block);
}

void Operation::waitUntilFinished()
{
    std::unique_lock lock(m_mutex);
    m_finishedCondition.wait(lock, [&] { return m_state == State::Finished; });
}

void Operation::finish()
{
    std::function<void()> completion;
    std::function<void(Operation*)> queueHook;
    {
        std::lock_guard lock(m_mutex);
        if (m_state == State::Finished)
            return;
        m_state = State::Finished;
        completion = std::move(m_completionBlock);
        queueHook = std::move(m_queueHook);
        m_completionBlock = nullptr;
        m_queueHook = nullptr;
    }
    m_finishedCondition.notify_all();
    // The queue first, so the next operation starts without waiting for this one's completion.
    if (queueHook)
        queueHook(this);
    if (completion)
        completion();
}

std::shared_ptr<BlockOperation> BlockOperation::create(std::function<void()> block)
{
    return std::make_shared<BlockOperation>(std::move(block));
}

void BlockOperation::main()
{
    if (!isCancelled() && m_block)
        m_block();
    finish();
}

struct OperationQueue::State : std::enable_shared_from_this<OperationQueue::State> {
    explicit State(DispatchQueuePtr queue) : startQueue(std::move(queue)) {}

    // Starts waiting operations while the limit allows. The starts are queued outside the lock.
    void pump()
    {
        std::vector<std::shared_ptr<Operation>> toStart;
        {
            std::lock_guard lock(mutex);
            while (!waiting.empty() && (maxConcurrent < 0 || int(running.size()) < maxConcurrent)) {
                running.push_back(waiting.front());
                toStart.push_back(std::move(waiting.front()));
                waiting.pop_front();
            }
        }
        for (auto& operation : toStart)
            startQueue->async([operation = std::move(operation)] { operation->start(); });
    }

    void operationFinished(Operation* operation)
    {
        {
            std::lock_guard lock(mutex);
            std::erase_if(running, [&](const auto& o) { return o.get() == operation; });
        }
        pump();
    }

    const DispatchQueuePtr startQueue;
    mutable std::mutex mutex;
    int maxConcurrent = kDefaultMaxConcurrentOperationCount;   // guarded by mutex
    std::deque<std::shared_ptr<Operation>> waiting;            // guarded by mutex
    std::vector<std::shared_ptr<Operation>> running;           // guarded by mutex
};

OperationQueue::OperationQueue(DispatchQueuePtr startQueue)
    : m_state(std::make_shared<State>(std::move(startQueue)))
{
}

OperationQueue::~OperationQueue()
{
    cancelAllOperations();
    // Operations still waiting start anyway (and finish as cancelled): the state lives on in
    // their hooks until the last one is done.
    {
        std::lock_guard lock(m_state->mutex);
        m_state->maxConcurrent = kDefaultMaxConcurrentOperationCount;
    }
    m_state->pump();
}

void OperationQueue::setMaxConcurrentOperationCount(int count)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->maxConcurrent = count;
    }
    m_state->pump();
}

int OperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->maxConcurrent;
}

void OperationQueue::addOperation(const std::shared_ptr<Operation>& operation)
{
    if (!TV_ASSERT(operation))
        return;
    {
        std::lock_guard lock(operation->m_mutex);
        if (operation->m_state != Operation::State::Ready || operation->m_queueHook)
            return;
        operation->m_queueHook = [state = m_state](Operation* finished) { state->operationFinished(finished); };
    }
    {
        std::lock_guard lock(m_state->mutex);
        m_state->waiting.push_back(operation);
    }
    m_state->pump();
}

void OperationQueue::addOperations(const std::vector<std::shared_ptr<Operation>>& operations)
{
    for (const auto& operation : operations)
        addOperation(operation);
}

void OperationQueue::cancelAllOperations()
{
    for (const auto& operation : operations())
        operation->cancel();
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const
{
    std::lock_guard lock(m_state->mutex);
    std::vector<std::shared_ptr<Operation>> all(m_state->running.begin(), m_state->running.end());
    all.insert(all.end(), m_state->waiting.begin(), m_state->waiting.end());
    return all;
}

size_t OperationQueue::operationCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->running.size() + m_state->waiting.size();
}

} // namespace platform
