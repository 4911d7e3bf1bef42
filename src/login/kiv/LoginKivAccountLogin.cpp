#include "login/kiv/LoginKivAccountLogin.h"

#include "login/kiv/LoginKivFailReport.h"
#include "login/kiv/detail/NoAnswerText.h"
#include "login/kiv/detail/ReplyRoutes.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Log.h"

using namespace login_detail;

namespace {

const QString kAppointedIdentityRefused = QStringLiteral("失败：您指定登录的单位不存在或有异常");

HTTPRequestOperation::Ptr post(const QString& platformPath, const QString& apiPath, const QVariantMap& body,
                               ReplyRoutes routes)
{
    LoginKivServices& services = LoginKivServices::instance();
    auto& manager = services.hasPassportHost() ? services.apiPassportHttpOpMgr() : services.httpOpMgr();
    return manager.POST(services.hasPassportHost() ? apiPath : platformPath, body, std::move(routes.success),
                        std::move(routes.failure));
}

template<typename Param>
void addAppointedIdentity(QVariantMap& body, const Param& param)
{
    if (!param.loginRoleAppointed())
        return;
    body.insert(QStringLiteral("unitid"), QVariant::fromValue(param.kivUnitId));
    body.insert(QStringLiteral("uid"), QVariant::fromValue(param.kivUid));
}

// Copies "unitid" and "uid" (0 when missing) and "type" (when present).
void copyIdentity(QVariantMap& info, const QVariantMap& reply)
{
    info.insert(QStringLiteral("unitid"), reply.value(QStringLiteral("unitid"), 0));
    info.insert(QStringLiteral("uid"), reply.value(QStringLiteral("uid"), 0));
    copyPresent(info, reply, {"type"});
}

template<typename Param>
bool appointedIdentityRefused(const Param& param, const QVariantMap& info)
{
    if (!param.loginRoleAppointed())
        return false;
    return info.value(QStringLiteral("unitid")).toULongLong() != param.kivUnitId
           || info.value(QStringLiteral("uid")).toULongLong() != param.kivUid;
}

void addAccountReplyFacts(QVariantMap& info, const HTTPRequestOperation::Ptr& op)
{
    info.insert(QStringLiteral("httpCode"), uint(statusOf(op)));
    if (!op->responseData().isEmpty())
        info.insert(QStringLiteral("responseData"), op->responseData());
}

} // namespace

HTTPRequestOperation::Ptr LoginKivAccountLogin::loginWithAccountCookie(const YbKivAccountCookieLoginParam& param,
                                                                       LoginKivServices::OperationBlock block)
{
    const QString blowfish = YbCommonFunc::generateGUID();
    QVariantMap body{{QStringLiteral("clientinfo"), ZqBaseFileConfigManager::clientInfoDictionary()},
                     {QStringLiteral("blowfish"), blowfish},
                     {QStringLiteral("cookie"), param.strCookie}};
    addAppointedIdentity(body, param);

    auto analyse = [param, blowfish, block](const HTTPRequestOperation::Ptr& op) {
        QVariantMap info{{QStringLiteral("blowfish"), blowfish},
                         {QStringLiteral("account"), param.strAccount},
                         {QStringLiteral("url"), op->request().url.toString()}};
        const QString host = op->request().url.host();
        const std::optional<QVariantMap> reply = jsonObjectOf(op->responseData());
        if (!reply) {
            LoginKivFailReport::addAccountPwdLoginFailRecordForRespExcepWithAccount(param.strAccount, host);
            block(op, QStringLiteral("登录失败:\n服务器返回异常"), false, std::nullopt);
            return;
        }
        addAccountReplyFacts(info, op);
        if (!reply->contains(QStringLiteral("wem_uid"))) {
            LoginKivFailReport::addAccountPwdLoginFailRecordWithAccount(param.strAccount, host,
                                                                        QString::number(statusOf(op)));
            QString reason = reply->value(QStringLiteral("msg")).toString();
            if (reason.isEmpty())
                reason = QStringLiteral("登录失败：发生错误");
            info.insert(QStringLiteral("reason"), reason);
            block(op, reason, false, info);
            return;
        }
        copyPresent(info, *reply, {"wem_uid", "wem_sid", "ticket", "isphone"});
        copyIdentity(info, *reply);
        if (appointedIdentityRefused(param, info)) {
            LOG_WARN("cookie login: the platform answered another identity than the one appointed");
            info.insert(QStringLiteral("reason"), kAppointedIdentityRefused);
            block(op, kAppointedIdentityRefused, false, info);
            return;
        }
        LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(info);
        block(op, QStringLiteral(""), true, info);
    };
    auto noReply = [param, block](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
        LoginKivFailReport::addAccountPwdLoginFailRecordWithAccount(param.strAccount, op->request().url.host(),
                                                                    std::optional<platform::Error>(error));
        block(op, noAnswerText(op, error), false, std::nullopt);
    };
    return post(QStringLiteral("passport/cookielogin"), QStringLiteral("api/user/cookielogin"), body,
                routeReplies(analyse, noReply));
}

HTTPRequestOperation::Ptr LoginKivAccountLogin::loginWithAccountTicket(const YbKivAccountTicketLoginParam& param,
                                                                       LoginKivServices::OperationBlock block)
{
    QVariantMap body{{QStringLiteral("clientinfo"), ZqBaseFileConfigManager::clientInfoDictionary()},
                     {QStringLiteral("blowfish"), param.strBlowFish},
                     {QStringLiteral("ticket"), param.strTicket}};
    addAppointedIdentity(body, param);

    auto analyse = [param, block](const HTTPRequestOperation::Ptr& op) {
        QVariantMap info{{QStringLiteral("ticket"), param.strTicket},
                         {QStringLiteral("blowfish"), param.strBlowFish},
                         {QStringLiteral("account"), param.strAccount},
                         {QStringLiteral("url"), op->request().url.toString()}};
        const QString host = op->request().url.host();
        const std::optional<QVariantMap> reply = jsonObjectOf(op->responseData());
        if (!reply) {
            LoginKivFailReport::addAccountTicLoginFailRecordForRespExcepWithAccount(param.strAccount, host);
            block(op, QStringLiteral("登录失败:\n服务器返回异常"), false, std::nullopt);
            return;
        }
        addAccountReplyFacts(info, op);
        const int status = statusOf(op);
        const bool accepted = reply->contains(QStringLiteral("wem_uid")) && reply->contains(QStringLiteral("wem_sid"))
                              && reply->value(QStringLiteral("wem_uid")).toULongLong() == param.wemUid;
        if (accepted) {
            copyIdentity(info, *reply);
            if (appointedIdentityRefused(param, info)) {
                LOG_WARN("ticket login: the platform answered another identity than the one appointed");
                info.insert(QStringLiteral("reason"), kAppointedIdentityRefused);
                block(op, kAppointedIdentityRefused, false, info);
                return;
            }
            copyPresent(info, *reply, {"wem_sid", "wem_uid"});
            LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(info);
            block(op, QStringLiteral(""), true, info);
            return;
        }
        const QString message = reply->value(QStringLiteral("msg")).toString();
        QString reason;
        if (status == 404)
            reason = message.isEmpty() ? QStringLiteral("登录失败\n发生错误") : QStringLiteral("登录失败\n请重新输入密码");
        else if (status == 403)
            reason = message.isEmpty() ? QStringLiteral("登录失败\n发生错误")
                                       : QStringLiteral("您在服务器上的登录状态超时\n请重新输入密码");
        else
            reason = message.isEmpty() ? QStringLiteral("登录失败\n发生错误") : message;
        if (status != 404)
            LoginKivFailReport::addAccountTicLoginFailRecordWithAccount(param.strAccount, host, QString::number(status));
        info.insert(QStringLiteral("reason"), reason);
        block(op, QString(), false, info);
    };
    auto noReply = [param, block](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
        LoginKivFailReport::addAccountTicLoginFailRecordWithAccount(param.strAccount, op->request().url.host(),
                                                                    std::optional<platform::Error>(error));
        block(op, noAnswerText(op, error), false, std::nullopt);
    };
    return post(QStringLiteral("passport/loginticket"), QStringLiteral("api/user/loginticket"), body,
                routeReplies(analyse, noReply));
}
