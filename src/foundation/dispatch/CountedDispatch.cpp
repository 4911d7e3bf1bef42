#include "foundation/dispatch/CountedDispatch.h"

#include <atomic>

namespace {

// Raised on the submitting thread, lowered on the queue's thread after the block; release and
// acquire so that a reader who sees 0 also sees what the counted blocks wrote.
std::atomic<std::int32_t> g_pendingDispatchCount{0};

void runAndUncount(const std::function<void()>& block)
{
    if (block)
        block();
    g_pendingDispatchCount.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace

void dispatch_async_counted(const platform::DispatchQueuePtr& queue, std::function<void()> block)
{
    g_pendingDispatchCount.fetch_add(1, std::memory_order_acq_rel);
    queue->async([block = std::move(block)] { runAndUncount(block); });
}

void dispatch_sync_counted(const platform::DispatchQueuePtr& queue, const std::function<void()>& block)
{
    g_pendingDispatchCount.fetch_add(1, std::memory_order_acq_rel);
    queue->sync([&block] { runAndUncount(block); });
}

std::int32_t pendingDispatchCount()
{
    return g_pendingDispatchCount.load(std::memory_order_acquire);
}
