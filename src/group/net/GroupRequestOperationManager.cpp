#include "group/net/GroupRequestOperationManager.h"

#include "user/core/CurUserInfo.h"

#include "group/core/GroupReplies.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/network/HTTPResponseSerializer.h"

#include "platform/Log.h"
#include "platform/NumberObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The current user's session cookies added to the request's header fields (what the user
// module's curUserSessionCookieProperties() answers).
HTTPHeaderFields withSessionCookie(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

QVariant unsigned32(quint32 value)
{
    return QVariant::fromValue<qint64>(value);
}

QVariantList idList(const QList<quint64>& uids)
{
    QVariantList list;
    for (quint64 uid : uids)
        list.append(QVariant::fromValue(uid));
    return list;
}

// The entries of one paged list and how its paging ended.
struct Pages {
    QJsonArray entries;
    BaseHTTPRequestOperationManager::OperationPtr last;
    qint64 code = 0;
    // A request failed (the error filled); `last` is the failed one.
    bool failed = false;
};

// Asks the pages of a list one after the other on the calling thread until "total" entries came.
// A failed request stops (the error filled); a page other than 200 stops with its status, a page
// of another shape (or of entries that are no `record`) with 3840, an empty page before "total"
// with 404.
Pages fetchPages(BaseHTTPRequestOperationManager& manager, const QString& path, QVariantMap parameters,
                 const reply_lists::RecordRule& record, int pageSize, std::optional<platform::Error>& error)
{
    Pages pages;
    qint64 start = 0;
    qint64 count = 0;
    for (;;) {
        parameters.insert(QStringLiteral("start"), QVariant::fromValue<qint64>(start));
        parameters.insert(QStringLiteral("size"), QVariant::fromValue<qint64>(pageSize));
        pages.last = manager.GETSynchronous(path, parameters, withSessionCookie, &error);
        if (error) {
            pages.failed = true;
            return pages;
        }
        const std::optional<HTTPResponse> response = pages.last->response();
        pages.code = response ? response->statusCode : 0;
        if (pages.code != 200)
            return pages;
        // A page that is not {"total": number, "data": [records]} is no page: read as an empty
        // one it would end the list there and the refresh would replace the store with it.
        const QVariantMap reply = pages.last->responseObject().toMap();
        const QVariant totalValue = reply.value(QStringLiteral("total"));
        QString fault;
        const std::optional<QList<QVariantMap>> entries = reply_lists::objectsOf(reply.value(QStringLiteral("data")), record, &fault);
        if (!entries || !platform::isNumberObject(totalValue)) {
            LOG_WARN("%@ page at %@ does not read: %@", path, count, entries ? QStringLiteral("no count") : fault);
            pages.code = JSONResponseSerializer::kParseErrorCode;
            return pages;
        }
        const qint64 total = totalValue.toLongLong();
        const QJsonArray data = QJsonArray::fromVariantList(reply.value(QStringLiteral("data")).toList());
        if (data.isEmpty() && count < total) {
            LOG_WARN("%@ ended at %@ of %@ entries", path, count, total);
            pages.code = 404;
            return pages;
        }
        for (const QJsonValue& entry : data)
            pages.entries.append(entry);
        count += data.size();
        start += pageSize;
        if (count >= total)
            return pages;
    }
}

std::shared_ptr<RequestResult> joinedResult(const Pages& pages, qint64 code, const QJsonObject& joined)
{
    auto result = RequestResult::requestResultWithHTTPRequestOperation(pages.last.get());
    result->setDwRetCode(code);
    result->setStrRetContent(QString::fromUtf8(QJsonDocument(joined).toJson(QJsonDocument::Compact)));
    return result;
}

} // namespace

GroupRequestOperationManager::GroupRequestOperationManager(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
}

void GroupRequestOperationManager::decodeRequestError(ErrorOut error, const HTTPRequestOperation* operation)
{
    if (!error)
        return;
    const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
    if (response && response->statusCode != 0)
        *error = platform::Error{BaseHTTPRequestOperationManagerErrorDomain, response->statusCode, {}};
    else
        *error = platform::Error{};
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::finish(const char* name,
                                                                                   const OperationPtr& operation,
                                                                                   std::optional<platform::Error>& local,
                                                                                   ErrorOut error)
{
    if (!local)
        return operation;
    if (error) {
        LOG_ERROR("%s error code = %@, description = %@", name, local->code, local->localizedDescription());
        decodeRequestError(error, operation.get());
        // A success status whose body did not read is no answer: it keeps the reading error, or
        // the caller would take the status for success and the missing list for an empty one.
        if (*error && (*error)->code >= 200 && (*error)->code < 300)
            *error = local;
    }
    return nullptr;
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::get(const char* name, const QString& path,
                                                                                const QVariantMap& parameters,
                                                                                ErrorOut error)
{
    std::optional<platform::Error> local;
    const OperationPtr operation = GETSynchronous(path, parameters, withSessionCookie, &local);
    return finish(name, operation, local, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getListAnsweringNone(const char* name,
                                                                                                 const QString& path,
                                                                                                 ErrorOut error)
{
    static const std::shared_ptr<const HTTPResponseSerializer> noneIsAnAnswer = [] {
        auto made = std::make_shared<JSONResponseSerializer>();
        made->setAlsoAcceptableStatusCodes({404});
        return made;
    }();
    std::optional<platform::Error> local;
    const OperationPtr operation = GETSynchronous(path, {}, withSessionCookie, noneIsAnAnswer, &local);
    return finish(name, operation, local, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::post(const char* name, const QString& path,
                                                                                 const QVariantMap& parameters,
                                                                                 ErrorOut error)
{
    std::optional<platform::Error> local;
    const OperationPtr operation = POSTSynchronous(path, parameters, withSessionCookie, &local);
    return finish(name, operation, local, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::createGroup(const QString& name,
                                                                                        const QString& desc,
                                                                                        quint32 joinPerm, ErrorOut error)
{
    QVariantMap parameters{{QStringLiteral("joinperm"), unsigned32(joinPerm)},
                           {QStringLiteral("category"), unsigned32(kCreatedCategory)}};
    if (!name.isNull())
        parameters.insert(QStringLiteral("gname"), name);
    if (!desc.isNull())
        parameters.insert(QStringLiteral("introduction"), desc);
    return post("createGroup:Desc:JoinPerm:error:", QStringLiteral("/group/create"), parameters, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getGroupInfo(quint32 gid, ErrorOut error)
{
    return get("getGroupInfo:error:", QStringLiteral("/group/info"), {{QStringLiteral("gid"), unsigned32(gid)}}, error);
}

std::shared_ptr<RequestResult> GroupRequestOperationManager::getGroupMemberList(quint32 gid, quint32 /*updateTime*/,
                                                                                ErrorOut error)
{
    std::optional<platform::Error> local;
    const Pages pages =
        fetchPages(*this, QStringLiteral("/group/members"), {{QStringLiteral("gid"), unsigned32(gid)}},
                   group_replies::kMemberEntry, kMemberPageSize, local);
    if (pages.failed) {
        finish("getGroupMemberList:Updatetime:error:", pages.last, local, error);
        return nullptr;
    }
    return joinedResult(pages, pages.code == 200 ? 200 : 404,
                        QJsonObject{{QStringLiteral("updatemember"), pages.entries},
                                    {QStringLiteral("deletemember"), QJsonArray()}});
}

std::shared_ptr<RequestResult> GroupRequestOperationManager::getGroupList(ErrorOut error)
{
    std::optional<platform::Error> local;
    const Pages pages = fetchPages(*this, QStringLiteral("/group/list"), {}, group_replies::kGroupEntry, kGroupPageSize, local);
    if (pages.failed) {
        if (error)
            *error = local;
        return nullptr;
    }
    return joinedResult(pages, pages.code, QJsonObject{{QStringLiteral("groups"), pages.entries}});
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getDeptGroupList(ErrorOut error)
{
    return getListAnsweringNone("getDeptGroupList:", QStringLiteral("/group/deptgroups"), error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getClassGroupList(ErrorOut error)
{
    return getListAnsweringNone("getClassGroupList:", QStringLiteral("/group/classgroups"), error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::searchGroup(quint32 gid,
                                                                                        const QString& keyword,
                                                                                        qint64 start, qint64 size,
                                                                                        ErrorOut error)
{
    QVariantMap parameters{{QStringLiteral("start"), QVariant::fromValue(start)},
                           {QStringLiteral("size"), QVariant::fromValue(size)}};
    if (gid != 0)
        parameters.insert(QStringLiteral("gid"), unsigned32(gid));
    else
        parameters.insert(QStringLiteral("key"), keyword);
    return get("searchGroup:keyword:start:size:error:", QStringLiteral("/group/search"), parameters, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getGroupMemBerGrade(quint32 gid, quint64 uid,
                                                                                                ErrorOut error)
{
    return get("getGroupMemBerGrade:UID:error:", QStringLiteral("/group/memberinfos"),
               {{QStringLiteral("gid"), unsigned32(gid)}, {QStringLiteral("uid"), QVariant::fromValue(uid)}}, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getDiscussionGroupInfo(quint32 gid,
                                                                                                   ErrorOut error)
{
    return get("getDiscussionGroupInfo:error:", QStringLiteral("/discussion/info"), {{QStringLiteral("gid"), unsigned32(gid)}},
               error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::createDiscussionGroup(
    const QString& name, const QList<quint64>& uids, ErrorOut error)
{
    QVariantMap parameters{{QStringLiteral("uid"), idList(uids)}};
    if (!name.isNull())
        parameters.insert(QStringLiteral("gname"), name);
    return post("createDiscussionGroup:uidsArr:error:", QStringLiteral("/discussion/create"), parameters, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getDiscussionGroupList(ErrorOut error)
{
    return get("getDiscussionGroupList:", QStringLiteral("/discussion/list"), {}, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::getDiscussionMemberList(quint32 gid,
                                                                                                    ErrorOut error)
{
    return get("getDiscussionMemberList:error:", QStringLiteral("/discussion/memberlist"),
               {{QStringLiteral("gid"), unsigned32(gid)}}, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::addToDiscussionGroup(
    quint32 gid, const QList<quint64>& uids, ErrorOut error)
{
    return post("addToDiscussionGroup:uidsArr:error:", QStringLiteral("/discussion/add"),
                {{QStringLiteral("gid"), unsigned32(gid)}, {QStringLiteral("uid"), idList(uids)}}, error);
}

BaseHTTPRequestOperationManager::OperationPtr GroupRequestOperationManager::removeFromDiscussionGroup(
    quint32 gid, const QList<quint64>& uids, ErrorOut error)
{
    return post("removeFromDiscussionGroup:withUids:error:", QStringLiteral("/discussion/quit"),
                {{QStringLiteral("gid"), unsigned32(gid)}, {QStringLiteral("uid"), idList(uids)}}, error);
}
