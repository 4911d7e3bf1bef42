#pragma once

#include "platform/DispatchQueue.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

// Hands a block to a queue and counts it until it has run, in one process-wide count that
// logout polls until it reaches 0. A block that queues further counted blocks raises the count
// before it lowers its own, so the count cannot touch 0 while a chain of counted work goes on.
// Costs one atomic addition on submission and one on completion, and no allocation beyond what
// the queue itself makes.

namespace counted_dispatch_detail {
void enter();
void leave();
} // namespace counted_dispatch_detail

// Counts the block on the caller's thread, queues it and returns at once.
template <typename Block>
    requires std::is_invocable_v<std::decay_t<Block>&>
void dispatch_async_counted(const platform::DispatchQueuePtr& queue, Block&& block)
{
    counted_dispatch_detail::enter();
    queue->async([block = std::forward<Block>(block)]() mutable {
        if constexpr (std::is_constructible_v<bool, std::decay_t<Block>&>) {
            if (!static_cast<bool>(block)) { // an empty std::function
                counted_dispatch_detail::leave();
                return;
            }
        }
        block();
        counted_dispatch_detail::leave();
    });
}

// Counts the block from now until it has run on the queue once the delay has passed on the
// shared clock, so a logout also waits for delayed work.
void dispatch_after_counted(const platform::DispatchQueuePtr& queue, std::chrono::milliseconds delay,
                            std::function<void()> block);

// Counts the block, runs it on the queue and returns after it ran (and was uncounted). Never
// call it for a serial queue from a block of a different queue that the target queue waits on.
void dispatch_sync_counted(const platform::DispatchQueuePtr& queue, const std::function<void()>& block);

// Blocks handed over by the two functions that have not finished yet.
std::int32_t pendingDispatchCount();
