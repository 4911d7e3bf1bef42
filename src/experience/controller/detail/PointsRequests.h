#pragma once

#include "experience/core/ExperienceCache.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

#include <memory>
#include <utility>

namespace points_requests {

// Runs a blocking request of the points manager (`request(manager)`) on the global queue of
// that priority and hands its result to `handle` on the main queue, both through counted
// dispatch. `handle` captures what it needs to find its receiver (a QPointer, tested on main).
template<typename Request, typename Handle>
void runOffMain(platform::QueuePriority priority, Request request, Handle handle)
{
    dispatch_async_counted(platform::DispatchQueue::global(priority),
                           [request = std::move(request), handle = std::move(handle)]() mutable {
                               std::shared_ptr<RequestResult> result = request(ExperienceCache::sharedExperienceCache().manager());
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [result = std::move(result), handle = std::move(handle)] { handle(result); });
                           });
}

} // namespace points_requests
