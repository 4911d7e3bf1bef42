#pragma once

#include "experience/core/ExperienceCache.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace experience_detail {

// Runs a blocking request of the points manager on the low-priority global queue and hands
// its result to `handle` on the main queue, both hops counted. `handle` gets the screen, or
// null once it has gone: what a result changes outside the screen still happens there, its
// views are left alone.
template<typename Screen, typename Request, typename Handle>
void runPointsRequest(QPointer<Screen> screen, Request request, Handle handle)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [screen, request = std::move(request), handle = std::move(handle)]() mutable {
                               std::shared_ptr<RequestResult> result =
                                   request(ExperienceCache::sharedExperienceCache().manager());
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [screen, result = std::move(result), handle = std::move(handle)] {
                                                          handle(screen.data(), result);
                                                      });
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

} // namespace experience_detail
