#pragma once

#include "experience/model/FlauntInfo.h"
#include "experience/model/MyRewardInfo.h"
#include "experience/model/MyTaskInfo.h"
#include "experience/model/TasksListInfo.h"

#include "foundation/foundation_framework/ZqNetRequestOperation.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Error.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// The task service of the office platform, under the "oa" host's "/ajax/" folder: today's task
// list, the show-off summary, the my-task summary, today's reward (also blocking) and the "seen"
// mark of a new task. Every request carries the session cookie current when it is sent, so one
// manager serves every user who logs in; certificates are verified and the networking section's
// time-out applies. A reply that maps reaches the success block whatever its "code" (the task
// service tests it); one that does not map fails with the unparsable-reply error; a failed
// request fails with the error decodeRequestError() makes of it; a cancelled one calls neither.
class TaskNetRequest : public BaseHTTPRequestOperationManager {
public:
    template<typename Record>
    using Success = std::function<void(const std::shared_ptr<Record>& record)>;
    using Failure = std::function<void(const platform::Error& error)>;
    using Handle = std::shared_ptr<ZqNetRequestOperation>;

    explicit TaskNetRequest(const QUrl& baseURL);

    // The shared manager, made from the configuration on first use. Any thread.
    static std::shared_ptr<TaskNetRequest> instance();
    // Drops the shared manager; the next instance() makes a new one. Requests already queued
    // hold the manager they were queued on and complete.
    void destoryNetManager();

    // The manager's base for a configured "oa" host: the host, "/ajax/", and "https://" in front
    // when it has no scheme. The base of the configured host.
    static QUrl baseURLOfHost(const QString& host);
    static QUrl configuredBaseURL();

    // Asynchronous requests: they return at once and call their blocks on the main queue.
    static Handle getTodayTaskListWithSuccess(Success<TasksListInfo> success, Failure failure);
    static Handle getFlauntClassmateListWithSuccess(Success<FlauntInfo> success, Failure failure);
    static Handle getMyTaskWithSuccess(Success<MyTaskInfo> success, Failure failure);
    static Handle getMyTodayGetExpWithSuccess(Success<MyRewardInfo> success, Failure failure);
    // POST tasks/edit with the dictionary as its JSON body ({"itemid", "isnew": 0} from a row).
    static Handle changeTaskNewOrNotStatuWithDictionary(const QVariantMap& body, Success<MyRewardInfo> success,
                                                        Failure failure);
    // Today's reward, blocking: one block is called on the calling thread (never the main one)
    // before the handle is returned.
    static Handle getSycMyTodayGetExpWithSuccess(Success<MyRewardInfo> success, Failure failure);

    // The error of a failed request (see decodeExplainedStatusError).
    static void decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation);
};
