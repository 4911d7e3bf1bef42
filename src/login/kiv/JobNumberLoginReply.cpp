#include "login/kiv/JobNumberLoginReply.h"

#include "login/kiv/detail/ReplyRoutes.h"

using namespace login_detail;

namespace {

const QString kUnknownFailure = QStringLiteral("登录失败:\n未知错误");

struct StatusOutcome {
    QString message;
    bool recorded = true;
};

StatusOutcome passwordLoginOutcome(int status)
{
    switch (status) {
    case 403:
        return {QStringLiteral("登录失败，可能原因:\n认证错误\n密码错误\n用户已经离职\n用户被禁止登录"), false};
    case 404:
        return {QStringLiteral("登录失败:\n该工号不存在"), false};
    case 405:
    case 410:
        return {QStringLiteral("登录失败:\n登录参数错误"), true};
    case 423:
        return {QStringLiteral("登录失败:\n验证码错误"), false};
    default:
        return {kUnknownFailure, true};
    }
}

StatusOutcome ticketLoginOutcome(int status)
{
    switch (status) {
    case 403:
        return {QStringLiteral("登录失败:\n认证失败"), false};
    case 404:
        return {QStringLiteral("登录失败:\n密码错误"), false};
    case 409:
        return {QStringLiteral("登录失败:\n登录过期，需要重新输入密码"), false};
    default:
        return {kUnknownFailure, true};
    }
}

// The reply's status and body join the login's facts, and a reply object of status 200
// accepts the login with the listed keys added.
JobNumberLoginReply accepting(QVariantMap facts, int status, const QByteArray& body,
                              std::initializer_list<const char*> keys, const QString& unreadableMessage)
{
    JobNumberLoginReply reply;
    facts.insert(QStringLiteral("httpCode"), uint(status));
    facts.insert(QStringLiteral("responseData"), body);
    if (status == 200) {
        const std::optional<QVariantMap> object = jsonObjectOf(body);
        if (!object) {
            reply.verdict = JobNumberLoginReply::Unreadable;
            reply.message = unreadableMessage;
            return reply;
        }
        copyPresent(facts, *object, keys);
        reply.verdict = JobNumberLoginReply::Accepted;
        reply.message = QStringLiteral("");
    }
    reply.info = std::move(facts);
    return reply;
}

} // namespace

JobNumberLoginReply JobNumberLoginReply::ofPasswordLogin(QVariantMap facts, int status, const QByteArray& body)
{
    JobNumberLoginReply reply = accepting(std::move(facts), status, body,
                                          {"uid", "unitid", "ticket", "sid", "bind_wem_account", "type"},
                                          QStringLiteral("登录失败:服务器返回异常"));
    if (reply.verdict != Refused)
        return reply;
    const StatusOutcome outcome = passwordLoginOutcome(status);
    reply.message = outcome.message;
    reply.recordsFailure = outcome.recorded;
    reply.info.insert(QStringLiteral("needcheckcode"), false);
    const std::optional<QVariantMap> object = jsonObjectOf(body);
    if (object && object->contains(QStringLiteral("msg")))
        reply.message = QStringLiteral("登录失败:\n") + object->value(QStringLiteral("msg")).toString();
    if (object && object->contains(QStringLiteral("needchkcode"))) {
        reply.info.insert(QStringLiteral("needcheckcode"), object->value(QStringLiteral("needchkcode")));
        reply.asksForCheckCode = true;
    }
    return reply;
}

JobNumberLoginReply JobNumberLoginReply::ofTicketLogin(QVariantMap facts, int status, const QByteArray& body)
{
    // A renewed ticket stays in "responseData" for the caller.
    JobNumberLoginReply reply = accepting(std::move(facts), status, body,
                                          {"uid", "unitid", "sid", "bind_wem_account", "type"},
                                          QStringLiteral("登录失败:\n服务器返回异常"));
    if (reply.verdict != Refused)
        return reply;
    const StatusOutcome outcome = ticketLoginOutcome(status);
    reply.message = outcome.message;
    reply.recordsFailure = outcome.recorded;
    return reply;
}
