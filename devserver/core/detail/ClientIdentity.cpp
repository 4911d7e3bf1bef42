#include "devserver/core/detail/ClientIdentity.h"

#include "devserver/core/detail/Replies.h"

#include <QUrlQuery>

namespace devserver::detail::ClientIdentity {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using Found = std::variant<Session*, HttpResponse>;

HttpResponse notLoggedIn()
{
    return errorReply(401, QStringLiteral("未登录或登录已过期"));
}

Session* liveSession(SessionStore& sessions, const QByteArray& sid)
{
    Session* session = sid.isEmpty() ? nullptr : sessions.find(QString::fromLatin1(sid));
    return session && !session->expired ? session : nullptr;
}

Found checkRelationHeaders(SessionStore& sessions, const HttpRequest& request)
{
    if (request.header("WEIBO-API-KEY") != kRelationApiKey.toLatin1()
        || request.header("WEIBO-API-SECRET") != kRelationApiSecret.toLatin1())
        return errorReply(403, QStringLiteral("应用密钥不正确"));
    if (request.header("CLOUD-ID") != kCloudId.toLatin1())
        return notLoggedIn();
    Session* session = liveSession(sessions, request.header("WEM-SID"));
    if (!session)
        return notLoggedIn();
    return session;
}

} // namespace

ServiceRouter::IdentityCheck relationHeaders(SessionStore& sessions)
{
    return [sessions = &sessions](const HttpRequest& request) { return checkRelationHeaders(*sessions, request); };
}

ServiceRouter::IdentityCheck relationHeadersOrCookie(SessionStore& sessions)
{
    return [sessions = &sessions](const HttpRequest& request) -> Found {
        if (!request.header("WEM-SID").isEmpty())
            return checkRelationHeaders(*sessions, request);
        if (Session* session = sessions->fromRequest(request))
            return session;
        return notLoggedIn();
    };
}

ServiceRouter::IdentityCheck phpSessionCookie(SessionStore& sessions)
{
    return [sessions = &sessions](const HttpRequest& request) -> Found {
        if (Session* session = liveSession(*sessions, request.cookieValue("PHPSESSID")))
            return session;
        return notLoggedIn();
    };
}

ServiceRouter::IdentityCheck itemsQuery(SessionStore& sessions)
{
    return [sessions = &sessions](const HttpRequest& request) -> Found {
        if (request.header("CLOUDID") != kCloudId.toLatin1())
            return errorReply(403, QStringLiteral("CLOUDID 不正确"));
        const QUrlQuery query = request.query();
        Session* session = liveSession(*sessions, query.queryItemValue(QStringLiteral("sid"), QUrl::FullyDecoded).toLatin1());
        if (!session || !query.hasQueryItem(QStringLiteral("cuid")))
            return notLoggedIn();
        bool numeric = false;
        const quint64 cuid = query.queryItemValue(QStringLiteral("cuid")).toULongLong(&numeric);
        if (!numeric)
            return errorReply(400, QStringLiteral("cuid 不是数字"));
        if (auto refused = refuseOtherAsker(*session, cuid))
            return *refused;
        return session;
    };
}

ServiceRouter::IdentityCheck marketQuery(SessionStore& sessions, bool cookieToo)
{
    return [sessions = &sessions, cookieToo](const HttpRequest& request) -> Found {
        const QString sid = request.query().queryItemValue(QStringLiteral("sid"), QUrl::FullyDecoded);
        Session* session = liveSession(*sessions, sid.toLatin1());
        if (!session)
            return notLoggedIn();
        if (cookieToo) {
            const Session* cookie = sessions->fromRequest(request);
            if (!cookie || cookie->uid != session->uid)
                return notLoggedIn();
        }
        return session;
    };
}

std::optional<HttpResponse> refuseOtherAsker(const Session& session, quint64 asker)
{
    if (asker == session.uid)
        return std::nullopt;
    return errorReply(403, QStringLiteral("只能以自己的身份请求"));
}

} // namespace devserver::detail::ClientIdentity
