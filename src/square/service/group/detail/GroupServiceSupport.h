#pragma once

// What the community and team halves of GroupService share: the blocks handed to the requests
// around the caller's own, and the failure told on the main queue.

#include "square/service/group/GroupService.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace group_service_detail {

// A request's success block: the caller's, which may be empty.
inline GroupService::DoneBlock doneBlock(GroupService::DoneBlock success)
{
    return [success = std::move(success)] {
        if (success)
            success();
    };
}

// A request's failure block: a log line of the error's description (`logFormat` holds one
// "%@"), then the error's user text to the caller.
inline std::function<void(const platform::Error&)> describedFailure(const char* logFormat,
                                                                    GroupService::FailureTextBlock failure)
{
    return [logFormat, failure = std::move(failure)](const platform::Error& error) {
        LOG_ERROR(QString::fromLatin1(logFormat), error.localizedDescription());
        ZqBaseService::handleErrorMessage(error, failure);
    };
}

// Tells the caller's failure block the text on the main queue, from any queue.
inline void failOnMain(const GroupService::FailureTextBlock& failure, const QString& text)
{
    dispatch_async_counted(platform::DispatchQueue::main(), [failure, text] {
        if (failure)
            failure(text);
    });
}

} // namespace group_service_detail
