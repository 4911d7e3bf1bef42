#include "devserver/core/detail/RelationService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include <QRegularExpression>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kFollowPrefix = QStringLiteral("/relation_api/idol/uid/");
const QString kUnfollowPrefix = QStringLiteral("/relation_api/idol/idol_uid/");

std::optional<quint64> idOf(const QString& text)
{
    static const QRegularExpression kDigits(QStringLiteral("^\\d{1,19}$"));
    return kDigits.match(text).hasMatch() ? JsonReader::toUnsigned(text) : std::nullopt;
}

} // namespace

void RelationService::addRoutes(ServiceRouter& router)
{
    router.addPrefixWithSession("POST", kFollowPrefix,
                                [this](const HttpRequest& request, Session& session) { return follow(request, session); });
    router.addPrefixWithSession("DELETE", kUnfollowPrefix,
                                [this](const HttpRequest& request, Session& session) { return unfollow(request, session); });
    router.addWithSession("POST", QStringLiteral("/api/blacklist/new"),
                          [this](const HttpRequest& request, Session& session) { return changeBlackList(request, session, true); });
    router.addWithSession("POST", QStringLiteral("/api/blacklist/remove"),
                          [this](const HttpRequest& request, Session& session) { return changeBlackList(request, session, false); });
}

std::optional<HttpResponse> RelationService::refuseOther(std::optional<quint64> other, const Session& session) const
{
    if (!other || *other == session.uid)
        return errorReply(400, QStringLiteral("用户编号不正确"));
    if (!m_directory.findUid(*other))
        return errorReply(404, QStringLiteral("用户不存在"));
    return std::nullopt;
}

HttpResponse RelationService::follow(const HttpRequest& request, const Session& session)
{
    // "<me>/idol_uid/<id>"
    const QStringList parts = request.path().mid(kFollowPrefix.size()).split(QLatin1Char('/'));
    if (parts.size() != 3 || parts.at(1) != QLatin1String("idol_uid") || !idOf(parts.at(0)))
        return errorReply(400, QStringLiteral("地址应为 /relation_api/idol/uid/{uid}/idol_uid/{uid}"));
    if (*idOf(parts.at(0)) != session.uid)
        return errorReply(403, QStringLiteral("只能替自己关注"));
    const auto other = idOf(parts.at(2));
    if (auto refusal = refuseOther(other, session))
        return *refusal;
    m_following[session.uid].insert(*other);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("关注成功")}});
}

HttpResponse RelationService::unfollow(const HttpRequest& request, const Session& session)
{
    const auto other = idOf(request.path().mid(kUnfollowPrefix.size()));
    if (auto refusal = refuseOther(other, session))
        return *refusal;
    m_following[session.uid].remove(*other);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("已取消关注")}});
}

HttpResponse RelationService::changeBlackList(const HttpRequest& request, const Session& session, bool add)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto other = idOf(form.field(QStringLiteral("fid")).value_or(QString()));
    if (auto refusal = refuseOther(other, session))
        return *refusal;
    if (add)
        m_blackLists[session.uid].insert(*other);
    else
        m_blackLists[session.uid].remove(*other);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), add ? QStringLiteral("已加入黑名单") : QStringLiteral("已移出黑名单")}});
}

} // namespace devserver::detail
