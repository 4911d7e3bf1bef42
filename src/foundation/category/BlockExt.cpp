#include "foundation/category/BlockExt.h"

#include "platform/DispatchQueue.h"

#include <chrono>
#include <cmath>

void performBlockAfterDelay(std::function<void()> block, double seconds)
{
    platform::DispatchQueue* current = platform::DispatchQueue::current();
    const platform::DispatchQueuePtr queue = current ? current->shared_from_this() : platform::DispatchQueue::main();
    const auto delay = std::chrono::milliseconds(std::llround(std::max(0.0, seconds) * 1000.0));
    queue->after(delay, [block = std::move(block)] { fireBlock(block); });
}

void fireBlock(const std::function<void()>& block)
{
    if (block)
        block();
}
