#include "experience/service/TaskSystemService.h"

#include "foundation_sdk/core/ZEBOperationManager.h"

#include "platform/Log.h"

namespace {

constexpr quint64 kSuccessCode = 200;

} // namespace

template<typename Record>
TaskNetRequest::Success<Record> TaskSystemService::whenCodeIs200(Success<Record> success, Failure failure)
{
    return [success = std::move(success), failure = std::move(failure)](const std::shared_ptr<Record>& record) {
        if (quint64(record->statusCode) == kSuccessCode) {
            if (success)
                success(record);
        } else if (failure) {
            failure(record->responseMsg);
        }
    };
}

TaskNetRequest::Failure TaskSystemService::failureBlock(Failure failure)
{
    return [self = shared_from_this(), failure = std::move(failure)](const platform::Error& error) {
        handleErrorMessage(error, failure);
    };
}

void TaskSystemService::getTaskListWhileSuccess(Success<TasksListInfo> success, Failure failure)
{
    addNetRequestOperation(
        TaskNetRequest::getTodayTaskListWithSuccess(whenCodeIs200(std::move(success), failure), failureBlock(failure)));
}

void TaskSystemService::getFlauntInfoWhileSuccess(Success<FlauntInfo> success, Failure failure)
{
    addNetRequestOperation(TaskNetRequest::getFlauntClassmateListWithSuccess(whenCodeIs200(std::move(success), failure),
                                                                             failureBlock(failure)));
}

void TaskSystemService::getMyTaskInfoWhileSuccess(Success<MyTaskInfo> success, Failure failure)
{
    addNetRequestOperation(
        TaskNetRequest::getMyTaskWithSuccess(whenCodeIs200(std::move(success), failure), failureBlock(failure)));
}

void TaskSystemService::changeTaskNewOrNotStatuWithDictionary(const QVariantMap& body, Success<MyRewardInfo> succeess,
                                                              Failure failure)
{
    addNetRequestOperation(TaskNetRequest::changeTaskNewOrNotStatuWithDictionary(
        body, whenCodeIs200(std::move(succeess), failure), failureBlock(failure)));
}

void TaskSystemService::getMyRewardInfoWhileSuccess(Success<MyRewardInfo> success, Failure failure)
{
    addNetRequestOperation(TaskNetRequest::getSycMyTodayGetExpWithSuccess(
        [success = std::move(success)](const std::shared_ptr<MyRewardInfo>& record) {
            if (record->statusCode != kSuccessCode)
                LOG_WARN(u"getMyRewardInfoWhileSuccess answered code %llu: %@", record->statusCode, record->responseMsg);
            ZEBOperationManager::dispatchAsyncMainQueue([success, record] {
                if (success)
                    success(record);
            });
        },
        [failure = std::move(failure)](const platform::Error& error) {
            handleErrorMessage(error, failure); // computes the text here, calls on the main queue
        }));
}
