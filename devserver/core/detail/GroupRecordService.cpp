#include "devserver/core/detail/GroupRecordService.h"

#include "devserver/core/detail/GroupJson.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

void GroupRecordService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("GET", QStringLiteral("/group/info"),
                          [this](const HttpRequest& request, Session&) { return groupInfo(request); });
    router.addWithSession("GET", QStringLiteral("/discussion/info"),
                          [this](const HttpRequest& request, Session& session) { return discussionInfo(request, session); });
}

const Group* GroupRecordService::requestedGroup(const HttpRequest& request, bool discussion, HttpResponse* refusal) const
{
    const auto gid = JsonReader::toUnsigned(request.query().queryItemValue(QStringLiteral("gid")));
    if (!gid || *gid > 0xFFFFFFFFu) {
        *refusal = errorReply(400, QStringLiteral("参数 gid 不正确"));
        return nullptr;
    }
    for (const auto& group : m_directory.groups()) {
        if (group.id == *gid && group.isDiscussion() == discussion)
            return &group;
    }
    *refusal = errorReply(404, discussion ? QStringLiteral("讨论组不存在") : QStringLiteral("群组不存在"));
    return nullptr;
}

HttpResponse GroupRecordService::groupInfo(const HttpRequest& request) const
{
    HttpResponse refusal;
    const Group* group = requestedGroup(request, false, &refusal);
    if (!group)
        return refusal;
    return jsonReply(GroupJson::record(*group));
}

HttpResponse GroupRecordService::discussionInfo(const HttpRequest& request, const Session& session) const
{
    HttpResponse refusal;
    const Group* discussion = requestedGroup(request, true, &refusal);
    if (!discussion)
        return refusal;
    if (!discussion->members.contains(session.uid))
        return errorReply(403, QStringLiteral("不是该讨论组的成员"));
    return jsonReply(GroupJson::discussion(*discussion));
}

} // namespace devserver::detail
