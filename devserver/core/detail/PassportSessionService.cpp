#include "devserver/core/detail/PassportSessionService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>

namespace devserver::detail {

PassportSessionService::PassportSessionService(Directory& directory, SessionStore& sessions)
    : m_directory(directory), m_sessions(sessions)
{
}

void PassportSessionService::addRoutes(ServiceRouter& router)
{
    using loopback_http::HttpRequest;
    for (const QString& path : {QStringLiteral("/api/user/check"), QStringLiteral("/passport/check")})
        router.add("POST", path, [this](const HttpRequest& request) { return check(request); });
    for (const QString& path : {QStringLiteral("/api/user/logout"), QStringLiteral("/passport/logout")})
        router.addWithSession("POST", path, [this](const HttpRequest&, Session& session) { return logout(session); });
    router.addWithSession("POST", QStringLiteral("/api/user/password"),
                          [this](const HttpRequest& request, Session& session) { return changePassword(request, session); });
    router.addWithSession("GET", QStringLiteral("/user/list"),
                          [this](const HttpRequest& request, Session& session) { return identities(request, session); });
    router.addWithSession("POST", QStringLiteral("/passport/changeuser"),
                          [this](const HttpRequest& request, Session& session) { return changeIdentity(request, session); });
    router.addWithSession("POST", QStringLiteral("/api/account/bind"),
                          [this](const HttpRequest& request, Session& session) { return bindAccount(request, session); });
}

loopback_http::HttpResponse PassportSessionService::check(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const QString sid = reader.text(QStringLiteral("wem_sid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const Session* session = m_sessions.find(sid);
    if (!session || session->expired)
        return errorReply(401, QStringLiteral("会话已失效"));
    return jsonReply(QJsonObject{});
}

loopback_http::HttpResponse PassportSessionService::logout(Session& session)
{
    m_sessions.close(session.sid);
    return jsonReply(QJsonObject{});
}

loopback_http::HttpResponse PassportSessionService::changePassword(const loopback_http::HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const QString current = reader.optionalText(QStringLiteral("curr_password"));
    const QString next = reader.optionalText(QStringLiteral("new_password"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (current.isEmpty() || next.trimmed().isEmpty())
        return errorReply(415, QStringLiteral("请求参数错误"));
    if (current != session.person->password)
        return errorReply(403, QStringLiteral("当前密码不正确"));
    session.person->password = next;
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("密码已修改")}});
}

loopback_http::HttpResponse PassportSessionService::identities(const loopback_http::HttpRequest& request, Session& session)
{
    const auto unitId = JsonReader::toUnsigned(request.query().queryItemValue(QStringLiteral("unitid")));
    if (!unitId)
        return errorReply(400, QStringLiteral("unitid 必须是数字"));
    QJsonArray roles;
    if (*unitId == 0 || *unitId == m_directory.unit().id) {
        for (const auto& identity : session.person->identities)
            roles.append(ProfileJson::role(m_directory, *session.person, identity));
    }
    return jsonReply(QJsonObject{{QStringLiteral("bind_users"), roles}});
}

loopback_http::HttpResponse PassportSessionService::changeIdentity(const loopback_http::HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const quint64 unitId = reader.unsignedNumber(QStringLiteral("unitid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const Directory::Member member = m_directory.findUid(uid);
    if (!member || member.person != session.person || unitId != m_directory.unit().id)
        return errorReply(403, QStringLiteral("无权切换到该身份"));
    session.uid = uid;
    return jsonReply(QJsonObject{});
}

loopback_http::HttpResponse PassportSessionService::bindAccount(const loopback_http::HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const QString password = reader.text(QStringLiteral("password"));
    const QString cookie = reader.text(QStringLiteral("logincookie"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const auto refusal = [](int code, const QString& message) {
        return jsonReply(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), message}});
    };
    if (password != session.person->password)
        return refusal(kBindWrongPassword, QStringLiteral("密码不正确"));
    const Person* account = m_sessions.takeCentreCookie(cookie);
    if (!account)
        return refusal(kBindUnknownCookie, QStringLiteral("登录凭证无效或已使用"));
    if (account != session.person)
        return refusal(kBindOtherPerson, QStringLiteral("该通行证属于其他用户"));
    return jsonReply(QJsonObject{{QStringLiteral("code"), 0},
                                 {QStringLiteral("msg"), QStringLiteral("绑定成功")},
                                 {QStringLiteral("wem_uid"), static_cast<qint64>(account->wemUid)}});
}

} // namespace devserver::detail
