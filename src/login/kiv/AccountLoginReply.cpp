#include "login/kiv/AccountLoginReply.h"

#include "login/kiv/detail/ReplyRoutes.h"

using namespace login_detail;

namespace {

const QString kAppointedIdentityRefused = QStringLiteral("失败：您指定登录的单位不存在或有异常");
const QString kUnreadable = QStringLiteral("登录失败:\n服务器返回异常");

// Copies "unitid" and "uid" (0 when missing) and "type" (when present).
void copyIdentity(QVariantMap& info, const QVariantMap& reply)
{
    info.insert(QStringLiteral("unitid"), reply.value(QStringLiteral("unitid"), 0));
    info.insert(QStringLiteral("uid"), reply.value(QStringLiteral("uid"), 0));
    copyPresent(info, reply, {"type"});
}

bool appointedIdentityRefused(const std::optional<AccountLoginReply::Identity>& appointed, const QVariantMap& info)
{
    if (!appointed)
        return false;
    return info.value(QStringLiteral("unitid")).toULongLong() != appointed->unitId
           || info.value(QStringLiteral("uid")).toULongLong() != appointed->uid;
}

// The reply object with the reply's status and body added to the facts; none when unreadable.
std::optional<QVariantMap> replyWithFacts(AccountLoginReply& reply, QVariantMap facts, int status, const QByteArray& body)
{
    std::optional<QVariantMap> object = jsonObjectOf(body);
    if (!object) {
        reply.verdict = AccountLoginReply::Unreadable;
        reply.message = kUnreadable;
        return std::nullopt;
    }
    facts.insert(QStringLiteral("httpCode"), uint(status));
    if (!body.isEmpty())
        facts.insert(QStringLiteral("responseData"), body);
    reply.info = std::move(facts);
    return object;
}

// Ends `reply` as accepted, or as another identity than the appointed one.
AccountLoginReply& judgeIdentity(AccountLoginReply& reply, const std::optional<AccountLoginReply::Identity>& appointed)
{
    if (appointedIdentityRefused(appointed, reply.info)) {
        reply.verdict = AccountLoginReply::OtherIdentity;
        reply.message = kAppointedIdentityRefused;
        reply.info.insert(QStringLiteral("reason"), kAppointedIdentityRefused);
        return reply;
    }
    reply.verdict = AccountLoginReply::Accepted;
    reply.message = QStringLiteral("");
    return reply;
}

} // namespace

AccountLoginReply AccountLoginReply::ofCookieLogin(QVariantMap facts, const std::optional<Identity>& appointed,
                                                   int status, const QByteArray& body)
{
    AccountLoginReply reply;
    const std::optional<QVariantMap> object = replyWithFacts(reply, std::move(facts), status, body);
    if (!object)
        return reply;
    if (!object->contains(QStringLiteral("wem_uid"))) {
        reply.recordsFailure = true;
        reply.message = object->value(QStringLiteral("msg")).toString();
        if (reply.message.isEmpty())
            reply.message = QStringLiteral("登录失败：发生错误");
        reply.info.insert(QStringLiteral("reason"), reply.message);
        return reply;
    }
    copyPresent(reply.info, *object, {"wem_uid", "wem_sid", "ticket", "isphone"});
    copyIdentity(reply.info, *object);
    return judgeIdentity(reply, appointed);
}

AccountLoginReply AccountLoginReply::ofTicketLogin(QVariantMap facts, const std::optional<Identity>& appointed,
                                                   std::uint64_t wemUid, int status, const QByteArray& body)
{
    AccountLoginReply reply;
    const std::optional<QVariantMap> object = replyWithFacts(reply, std::move(facts), status, body);
    if (!object)
        return reply;
    const bool accepted = object->contains(QStringLiteral("wem_uid")) && object->contains(QStringLiteral("wem_sid"))
                          && object->value(QStringLiteral("wem_uid")).toULongLong() == wemUid;
    if (accepted) {
        copyIdentity(reply.info, *object);
        if (judgeIdentity(reply, appointed).verdict == Accepted)
            copyPresent(reply.info, *object, {"wem_sid", "wem_uid"});
        return reply;
    }
    const QString message = object->value(QStringLiteral("msg")).toString();
    QString reason;
    if (status == 404)
        reason = message.isEmpty() ? QStringLiteral("登录失败\n发生错误") : QStringLiteral("登录失败\n请重新输入密码");
    else if (status == 403)
        reason = message.isEmpty() ? QStringLiteral("登录失败\n发生错误")
                                   : QStringLiteral("您在服务器上的登录状态超时\n请重新输入密码");
    else
        reason = message.isEmpty() ? QStringLiteral("登录失败\n发生错误") : message;
    reply.recordsFailure = status != 404;
    reply.info.insert(QStringLiteral("reason"), reason);
    return reply;
}
