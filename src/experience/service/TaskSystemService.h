#pragma once

#include "experience/net/TaskNetRequest.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The task requests as the task screens and rows run them: a reply whose "code" is not 200
// fails with the server's "msg", and a failed request with the error manager's text of it
// ("数据解析异常" for a reply that does not map, the system's text of a lost connection, and the
// empty text of an HTTP refusal). The service keeps the handle of every request it starts and
// cancels them when it ends; a running request holds the service, so a service whose owner
// let go of it still completes (and ends after the request has).
class TaskSystemService : public ZqBaseService {
public:
    template<typename Record>
    using Success = std::function<void(const std::shared_ptr<Record>& record)>;
    using Failure = std::function<void(const QString& message)>;

    // Blocks on the main queue. Main thread.
    void getTaskListWhileSuccess(Success<TasksListInfo> success, Failure failure);
    void getFlauntInfoWhileSuccess(Success<FlauntInfo> success, Failure failure);
    void getMyTaskInfoWhileSuccess(Success<MyTaskInfo> success, Failure failure);
    void changeTaskNewOrNotStatuWithDictionary(const QVariantMap& body, Success<MyRewardInfo> succeess,
                                               Failure failure);
    // Today's reward: blocks the calling thread (a background queue, never the main one) until
    // the reply is in, then posts its block to the main queue. Any mapped reply succeeds,
    // whatever its "code".
    void getMyRewardInfoWhileSuccess(Success<MyRewardInfo> success, Failure failure);

private:
    friend class ZqBaseService;
    TaskSystemService() = default;

    // The success block of a request that tests the business status.
    template<typename Record>
    TaskNetRequest::Success<Record> whenCodeIs200(Success<Record> success, Failure failure);
    // The failure block of a request: it holds the service until the request has ended.
    TaskNetRequest::Failure failureBlock(Failure failure);
};
