#include "foundation/dispatch/CountedDispatch.h"

#include <atomic>

namespace {

// Raised on the submitting thread, lowered on the queue's thread after the block; release and
// acquire so that a reader who sees 0 also sees what the counted blocks wrote.
std::atomic<std::int32_t> g_pendingDispatchCount{0};

} // namespace

namespace counted_dispatch_detail {

void enter()
{
    g_pendingDispatchCount.fetch_add(1, std::memory_order_acq_rel);
}

void leave()
{
    g_pendingDispatchCount.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace counted_dispatch_detail

void dispatch_sync_counted(const platform::DispatchQueuePtr& queue, const std::function<void()>& block)
{
    counted_dispatch_detail::enter();
    queue->sync([&block] {
        if (block)
            block();
        counted_dispatch_detail::leave();
    });
}

void dispatch_after_counted(const platform::DispatchQueuePtr& queue, std::chrono::milliseconds delay,
                            std::function<void()> block)
{
    counted_dispatch_detail::enter();
    queue->after(delay, [block = std::move(block)] {
        if (block)
            block();
        counted_dispatch_detail::leave();
    });
}

std::int32_t pendingDispatchCount()
{
    return g_pendingDispatchCount.load(std::memory_order_acquire);
}
