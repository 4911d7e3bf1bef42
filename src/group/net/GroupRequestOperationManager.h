#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QList>
#include <QString>

#include <memory>

class RequestResult;

// The group and discussion calls of the office platform's REST service ("/group/…",
// "/discussion/…"), each with the current user's session cookie. Every call is synchronous: it
// blocks its (background) thread until the reply came and answers the finished request, or
// nothing with the error filled. The two paged lists answer a result holding every page's
// entries joined into one JSON text.
//
// A failed call logs itself and turns the error into one that carries the reply's HTTP status
// as its code in BaseHTTPRequestOperationManagerErrorDomain (an empty error with code 0 when no
// reply came); getGroupList() hands the request's own error out unchanged.
class GroupRequestOperationManager : public BaseHTTPRequestOperationManager {
public:
    static constexpr int kGroupPageSize = 100;
    static constexpr int kMemberPageSize = 200;
    // The category of every group a user creates.
    static constexpr quint32 kCreatedCategory = 2;

    explicit GroupRequestOperationManager(const QUrl& baseURL);

    OperationPtr createGroup(const QString& name, const QString& desc, quint32 joinPerm, ErrorOut error);
    OperationPtr getGroupInfo(quint32 gid, ErrorOut error);
    // Every member of the group, page by page ("updatemember"; "deletemember" is always empty:
    // the update time is not sent). A failed page (a status outside 2xx included) fails the
    // call; a 2xx page other than 200, or an empty page before "total", ends the paging with
    // code 404 and the members so far.
    std::shared_ptr<RequestResult> getGroupMemberList(quint32 gid, quint32 updateTime, ErrorOut error);
    // Every joined group, page by page ({"groups": [...]}). A failed page fails the call with
    // its error as it came; a 2xx page other than 200 ends the paging with its status, an empty
    // page before "total" with 404, so a caller keeps what it stored rather than a cut list.
    std::shared_ptr<RequestResult> getGroupList(ErrorOut error);
    // The department and class groups. The service answers 404 to a user who has none of the
    // kind (every freshman's class list, say): that reply is an answer, the finished request
    // with its status 404, neither a failure nor logged as one.
    OperationPtr getDeptGroupList(ErrorOut error);
    OperationPtr getClassGroupList(ErrorOut error);
    // By number when `gid` is not 0 (the keyword is not sent), else by keyword.
    OperationPtr searchGroup(quint32 gid, const QString& keyword, qint64 start, qint64 size, ErrorOut error);
    OperationPtr getGroupMemBerGrade(quint32 gid, quint64 uid, ErrorOut error);
    OperationPtr getDiscussionGroupInfo(quint32 gid, ErrorOut error);
    OperationPtr createDiscussionGroup(const QString& name, const QList<quint64>& uids, ErrorOut error);
    OperationPtr getDiscussionGroupList(ErrorOut error);
    OperationPtr getDiscussionMemberList(quint32 gid, ErrorOut error);
    OperationPtr addToDiscussionGroup(quint32 gid, const QList<quint64>& uids, ErrorOut error);
    OperationPtr removeFromDiscussionGroup(quint32 gid, const QList<quint64>& uids, ErrorOut error);

    // Replaces a failed request's error by the HTTP status in this manager's error domain, or by
    // an empty error (code 0) when no response came.
    static void decodeRequestError(ErrorOut error, const HTTPRequestOperation* operation);

private:
    OperationPtr get(const char* name, const QString& path, const QVariantMap& parameters, ErrorOut error);
    // A list the service answers 404 when it has none of the kind.
    OperationPtr getListAnsweringNone(const char* name, const QString& path, ErrorOut error);
    OperationPtr post(const char* name, const QString& path, const QVariantMap& parameters, ErrorOut error);
    OperationPtr finish(const char* name, const OperationPtr& operation, std::optional<platform::Error>& local,
                        ErrorOut error);
};
