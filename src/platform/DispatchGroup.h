#pragma once

#include "platform/DispatchQueue.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {

// Tracks a set of blocks so that one can wait for all of them, or be told when they are done.
class DispatchGroup : public std::enable_shared_from_this<DispatchGroup> {
public:
    static std::shared_ptr<DispatchGroup> create();

    // Runs the block on the queue as a member of the group.
    void async(const DispatchQueuePtr& queue, DispatchQueue::Block block);

    // Marks work that completes elsewhere (a request with a callback); every enter needs a leave.
    void enter();
    void leave();

    // Blocks the caller until the group is empty or the time-out passed; true when empty.
    bool wait(std::chrono::milliseconds timeout = std::chrono::milliseconds::max());

    // Queues the block on the queue once the group is empty (at once if it is already).
    void notify(const DispatchQueuePtr& queue, DispatchQueue::Block block);

private:
    DispatchGroup() = default;

    std::mutex m_mutex;
    std::condition_variable m_empty;
    int m_count = 0; // guarded by m_mutex
    std::vector<std::pair<DispatchQueuePtr, DispatchQueue::Block>> m_notifications; // guarded by m_mutex
};

} // namespace platform
