#include "devserver/core/detail/FriendSearchService.h"

#include "devserver/core/detail/Replies.h"

#include <QJsonArray>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

void FriendSearchService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("GET", QStringLiteral("/api/search/users"),
                          [this](const HttpRequest& request, Session& session) { return search(request, session); });
}

HttpResponse FriendSearchService::search(const HttpRequest& request, Session& session)
{
    const QString keyword = request.query().queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    if (keyword.isEmpty()) {
        const QString message = QStringLiteral("请输入要搜索的姓名或学号");
        return jsonReply(QJsonObject{{QStringLiteral("err_msg"), message},
                                     {QStringLiteral("err_data"), QJsonObject()},
                                     {QStringLiteral("msg"), message}},
                         400);
    }
    if (const Directory::Member member = m_directory.findJobNumber(keyword, m_directory.unit().code)) {
        return jsonReply(QJsonObject{{QStringLiteral("uid"), qint64(member.identity->uid)},
                                     {QStringLiteral("username"), member.person->name},
                                     {QStringLiteral("workid"), member.identity->jobNumber()},
                                     {QStringLiteral("gender"), member.person->gender},
                                     {QStringLiteral("email"), member.person->email},
                                     {QStringLiteral("duty"), member.identity->duty},
                                     {QStringLiteral("status"), member.person->locked ? 0 : 1},
                                     {QStringLiteral("mobilephone"), member.person->mobile}});
    }
    QJsonArray data;
    const std::vector<Directory::Member> found = m_directory.search(keyword);
    for (const Directory::Member& member : found) {
        if (data.size() == kMostResults)
            break;
        data.append(QJsonObject{{QStringLiteral("uid"), qint64(member.identity->uid)},
                                {QStringLiteral("name"), member.person->name},
                                {QStringLiteral("workid"), member.identity->jobNumber()},
                                {QStringLiteral("gender"), member.person->gender},
                                {QStringLiteral("signature"), member.person->signature},
                                {QStringLiteral("sysavatar"), qint64(member.person->sysAvatar)},
                                {QStringLiteral("isfollow"), m_relations.isFollowing(session.uid, member.identity->uid) ? 1 : 0},
                                {QStringLiteral("flag"), member.identity->type}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(found.size())}, {QStringLiteral("data"), data}});
}

} // namespace devserver::detail
