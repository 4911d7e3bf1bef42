#pragma once

#include "platform/DispatchQueue.h"

#include <cstdint>
#include <functional>

// Hands a block to a queue and counts it until it has run, in one process-wide count that
// logout polls until it reaches 0. A block that queues further counted blocks raises the count
// before it lowers its own, so the count cannot touch 0 while a chain of counted work goes on.
// Costs one atomic addition on submission and one on completion.

// Counts the block on the caller's thread, queues it and returns at once.
void dispatch_async_counted(const platform::DispatchQueuePtr& queue, std::function<void()> block);

// Counts the block, runs it on the queue and returns after it ran (and was uncounted). Never
// call it for a serial queue from a block of a different queue that the target queue waits on.
void dispatch_sync_counted(const platform::DispatchQueuePtr& queue, const std::function<void()>& block);

// Blocks handed over by the two functions that have not finished yet.
std::int32_t pendingDispatchCount();
