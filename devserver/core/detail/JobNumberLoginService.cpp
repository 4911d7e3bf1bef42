#include "devserver/core/detail/JobNumberLoginService.h"

#include "devserver/core/detail/CaptchaPainter.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/ProfileJson.h"
#include "devserver/core/detail/Replies.h"

#include <QCryptographicHash>

namespace devserver::detail {

namespace {

QString sha1Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

JobNumberLoginService::JobNumberLoginService(Directory& directory, SessionStore& sessions)
    : m_directory(directory), m_sessions(sessions)
{
}

void JobNumberLoginService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/passport/login1"),
               [this](const loopback_http::HttpRequest& request) { return passwordLogin(request); });
    for (const QString& path : {QStringLiteral("/passport/loginticket1"), QStringLiteral("/api/user/loginticket1")})
        router.add("POST", path, [this](const loopback_http::HttpRequest& request) { return ticketLogin(request); });
    router.add("GET", QStringLiteral("/passport/checkcode"),
               [this](const loopback_http::HttpRequest& request) { return checkcode(request); });
}

loopback_http::HttpResponse JobNumberLoginService::passwordLogin(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const QString account = reader.optionalText(QStringLiteral("account"));
    const QString password = reader.optionalText(QStringLiteral("password"));
    const QString blowfish = reader.optionalText(QStringLiteral("blowfish"));
    const QString unitCode = reader.optionalText(QStringLiteral("unitcode"));
    const QString imageCode = reader.optionalText(QStringLiteral("imgcode"));
    const bool hashed = reader.optionalUnsigned(QStringLiteral("encrypt")).value_or(0) == 1;
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (account.isEmpty() || password.isEmpty())
        return errorReply(405, QStringLiteral("登录参数错误"));
    if (blowfish.trimmed().isEmpty())
        return errorReply(410, QStringLiteral("blowfish不合法"));

    const Directory::Member member = m_directory.findJobNumber(account, unitCode);
    if (!member)
        return errorReply(404, QStringLiteral("该工号不存在"));
    if (member.person->locked)
        return errorReply(403, QStringLiteral("用户被禁止登录"));
    int& wrong = m_wrongPasswords[member.identity->uid];
    if (wrong >= kWrongPasswordsBeforeCaptcha && !captchaMatches(request, imageCode)) {
        return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("验证码错误")},
                                     {QStringLiteral("needchkcode"), true}},
                         423);
    }
    const QString expected = hashed ? sha1Hex(member.person->password) : member.person->password;
    if (hashed ? password.compare(expected, Qt::CaseInsensitive) != 0 : password != expected) {
        ++wrong;
        return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("密码错误")},
                                     {QStringLiteral("needchkcode"), wrong >= kWrongPasswordsBeforeCaptcha}},
                         403);
    }
    wrong = 0;
    const Session& session = m_sessions.open(*member.person, *member.identity, LoginKind::JobNumber);
    QJsonObject reply = successReply(session);
    reply.insert(QStringLiteral("ticket"), m_sessions.issueTicket(session, blowfish));
    return jsonReply(reply);
}

loopback_http::HttpResponse JobNumberLoginService::ticketLogin(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
    JsonReader reader(*body);
    const QString ticketText = reader.optionalText(QStringLiteral("ticket"));
    const QString blowfish = reader.optionalText(QStringLiteral("blowfish"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (ticketText.isEmpty() || blowfish.isEmpty())
        return errorReply(405, QStringLiteral("登录参数错误"));

    const Ticket* ticket = m_sessions.findTicket(ticketText);
    if (!ticket || ticket->kind != LoginKind::JobNumber)
        return errorReply(403, QStringLiteral("认证失败"));
    if (!ticket->opensWith(blowfish))
        return errorReply(410, QStringLiteral("blowfish不合法"));
    if (ticket->revoked)
        return errorReply(409, QStringLiteral("登录过期，需要重新输入密码"));
    const Directory::Member member = m_directory.findUid(ticket->uid);
    if (!member || member.person->locked)
        return errorReply(403, QStringLiteral("用户被禁止登录"));
    const Session& session = m_sessions.open(*member.person, *member.identity, LoginKind::JobNumber);
    return jsonReply(successReply(session));
}

loopback_http::HttpResponse JobNumberLoginService::checkcode(const loopback_http::HttpRequest&)
{
    const SessionStore::Checkcode checkcode = m_sessions.issueCheckcode();
    loopback_http::HttpResponse reply = loopback_http::HttpResponse::bytes(CaptchaPainter::png(checkcode.text), "image/png");
    reply.setHeader("Set-Cookie", kCheckcodeCookie + '=' + checkcode.id.toLatin1() + "; Path=/; HttpOnly");
    return reply;
}

bool JobNumberLoginService::captchaMatches(const loopback_http::HttpRequest& request, const QString& typed)
{
    const QByteArray id = request.cookieValue(kCheckcodeCookie);
    if (id.isEmpty())
        return false;
    const auto text = m_sessions.takeCheckcode(QString::fromLatin1(id));
    return text && !typed.isEmpty() && *text == typed;
}

QJsonObject JobNumberLoginService::successReply(const Session& session) const
{
    const Directory::Member member = m_directory.findUid(session.uid);
    QJsonObject reply = ProfileJson::ids(m_directory, *member.identity);
    reply.insert(QStringLiteral("sid"), session.sid);
    reply.insert(QStringLiteral("bind_wem_account"),
                 member.person->passAccount.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(member.person->passAccount));
    if (member.person->wemUid != 0)
        reply.insert(QStringLiteral("wem_uid"), static_cast<qint64>(member.person->wemUid));
    return reply;
}

} // namespace devserver::detail
