#pragma once

#include "experience/core/ExperienceCache.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

#include <memory>
#include <optional>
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

// A screen's request on the low-priority global queue: `handle(screen, result)` gets the screen,
// or null once it has gone, so what a result changes outside the screen still happens while its
// views are left alone.
template<typename Screen, typename Request, typename Handle>
void runForScreen(QPointer<Screen> screen, Request request, Handle handle)
{
    runOffMain(platform::QueuePriority::Low, std::move(request),
               [screen, handle = std::move(handle)](const std::shared_ptr<RequestResult>& result) {
                   handle(screen.data(), result);
               });
}

// The record of a result answered with code 200, or none.
template<typename Record>
std::optional<Record> recordOf(const std::shared_ptr<RequestResult>& result)
{
    if (!result || result->dwRetCode() != 200 || !result->extendObject().canConvert<Record>())
        return std::nullopt;
    return result->extendObject().value<Record>();
}

} // namespace points_requests
