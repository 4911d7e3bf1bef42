#include "devserver/core/detail/AccountLoginService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

AccountLoginService::AccountLoginService(Directory& directory, SessionStore& sessions)
    : m_directory(directory), m_sessions(sessions)
{
}

void AccountLoginService::addRoutes(ServiceRouter& router)
{
    for (const QString& prefix : {QStringLiteral("/passport/"), QStringLiteral("/api/user/")}) {
        router.add("POST", prefix + QStringLiteral("cookielogin"),
                   [this](const loopback_http::HttpRequest& request) { return cookieLogin(request); });
        router.add("POST", prefix + QStringLiteral("loginticket"),
                   [this](const loopback_http::HttpRequest& request) { return ticketLogin(request); });
    }
}

loopback_http::HttpResponse AccountLoginService::cookieLogin(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const QString cookie = reader.text(QStringLiteral("cookie"));
    const QString blowfish = reader.text(QStringLiteral("blowfish"));
    reader.optionalUnsigned(QStringLiteral("uid"));
    reader.optionalUnsigned(QStringLiteral("unitid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (blowfish.trimmed().isEmpty())
        return errorReply(400, QStringLiteral("blowfish不合法"));

    Person* person = m_sessions.takeCentreCookie(cookie);
    if (!person)
        return errorReply(403, QStringLiteral("登录凭证无效或已使用，请重新登录"));
    if (person->locked)
        return errorReply(403, QStringLiteral("用户被禁止登录"));
    const Identity& identity = chooseIdentity(*person, *body, 0);
    const Session& session = m_sessions.open(*person, identity, LoginKind::PassAccount);
    QJsonObject reply = successReply(session);
    reply.insert(QStringLiteral("ticket"), m_sessions.issueTicket(session, blowfish));
    reply.insert(QStringLiteral("isphone"), person->boundMobile ? 1 : 0);
    return jsonReply(reply);
}

loopback_http::HttpResponse AccountLoginService::ticketLogin(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const QString ticketText = reader.text(QStringLiteral("ticket"));
    const QString blowfish = reader.text(QStringLiteral("blowfish"));
    reader.optionalUnsigned(QStringLiteral("uid"));
    reader.optionalUnsigned(QStringLiteral("unitid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());

    const Ticket* ticket = m_sessions.findTicket(ticketText);
    if (!ticket || ticket->kind != LoginKind::PassAccount || !ticket->opensWith(blowfish) || ticket->revoked)
        return errorReply(403, QStringLiteral("登录状态已失效，请重新输入密码"));
    if (ticket->person->locked)
        return errorReply(403, QStringLiteral("用户被禁止登录"));
    const Identity& identity = chooseIdentity(*ticket->person, *body, ticket->uid);
    const Session& session = m_sessions.open(*ticket->person, identity, LoginKind::PassAccount);
    return jsonReply(successReply(session));
}

const Identity& AccountLoginService::chooseIdentity(const Person& person, const QJsonObject& body, quint64 fallbackUid) const
{
    const quint64 uid = JsonReader::toUnsigned(body.value(QStringLiteral("uid"))).value_or(0);
    const quint64 unitId = JsonReader::toUnsigned(body.value(QStringLiteral("unitid"))).value_or(0);
    const bool appointed = uid != 0 && unitId == m_directory.unit().id;
    for (quint64 wanted : {appointed ? uid : 0, fallbackUid}) {
        for (const auto& identity : person.identities)
            if (wanted != 0 && identity.uid == wanted)
                return identity;
    }
    return person.identities.front();
}

QJsonObject AccountLoginService::successReply(const Session& session) const
{
    const Directory::Member member = m_directory.findUid(session.uid);
    QJsonObject reply = ProfileJson::ids(m_directory, *member.identity);
    reply.insert(QStringLiteral("wem_uid"), static_cast<qint64>(member.person->wemUid));
    reply.insert(QStringLiteral("wem_sid"), session.sid);
    return reply;
}

} // namespace devserver::detail
