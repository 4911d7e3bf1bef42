#include "platform/DispatchGroup.h"

#include <cstdio>

namespace platform {

std::shared_ptr<DispatchGroup> DispatchGroup::create()
{
    return std::shared_ptr<DispatchGroup>(new DispatchGroup);
}

void DispatchGroup::async(const DispatchQueuePtr& queue, DispatchQueue::Block block)
{
    enter();
    queue->async([self = shared_from_this(), block = std::move(block)] {
        block();
        self->leave();
    });
}

void DispatchGroup::enter()
{
    std::lock_guard lock(m_mutex);
    ++m_count;
}

void DispatchGroup::leave()
{
    std::vector<std::pair<DispatchQueuePtr, DispatchQueue::Block>> ready;
    {
        std::lock_guard lock(m_mutex);
        if (m_count == 0) {
            // An unbalanced leave is a caller's bug; the count stays at 0 rather than going negative.
            std::fprintf(stderr, "dispatch: DispatchGroup::leave without enter\n");
            return;
        }
        if (--m_count > 0)
            return;
        ready.swap(m_notifications);
        m_empty.notify_all();
    }
    for (auto& [queue, block] : ready)
        queue->async(std::move(block));
}

bool DispatchGroup::wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (timeout == std::chrono::milliseconds::max()) {
        m_empty.wait(lock, [this] { return m_count == 0; });
        return true;
    }
    return m_empty.wait_for(lock, timeout, [this] { return m_count == 0; });
}

void DispatchGroup::notify(const DispatchQueuePtr& queue, DispatchQueue::Block block)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_count > 0) {
            m_notifications.emplace_back(queue, std::move(block));
            return;
        }
    }
    queue->async(std::move(block));
}

} // namespace platform
