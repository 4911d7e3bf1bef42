#include "devserver/core/detail/ClientIdentity.h"

#include "devserver/core/detail/Replies.h"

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

std::optional<HttpResponse> refuseOtherAsker(const Session& session, quint64 asker)
{
    if (asker == session.uid)
        return std::nullopt;
    return errorReply(403, QStringLiteral("只能以自己的身份请求"));
}

} // namespace devserver::detail::ClientIdentity
