#include "login/kiv/LoginKivAccountLogin.h"

#include "login/kiv/AccountLoginReply.h"
#include "login/kiv/LoginKivFailReport.h"
#include "login/kiv/detail/NoAnswerText.h"
#include "login/kiv/detail/ReplyRoutes.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Log.h"

using namespace login_detail;

namespace {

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

template<typename Param>
std::optional<AccountLoginReply::Identity> appointedIdentity(const Param& param)
{
    if (!param.loginRoleAppointed())
        return std::nullopt;
    return AccountLoginReply::Identity{param.kivUnitId, param.kivUid};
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
        const QVariantMap facts{{QStringLiteral("blowfish"), blowfish},
                                {QStringLiteral("account"), param.strAccount},
                                {QStringLiteral("url"), op->request().url.toString()}};
        const AccountLoginReply reply = AccountLoginReply::ofCookieLogin(facts, appointedIdentity(param), statusOf(op),
                                                                         op->responseData());
        const QString host = op->request().url.host();
        switch (reply.verdict) {
        case AccountLoginReply::Unreadable:
            LoginKivFailReport::addAccountPwdLoginFailRecordForRespExcepWithAccount(param.strAccount, host);
            block(op, reply.message, false, std::nullopt);
            return;
        case AccountLoginReply::Refused:
            LoginKivFailReport::addAccountPwdLoginFailRecordWithAccount(param.strAccount, host,
                                                                        QString::number(statusOf(op)));
            block(op, reply.message, false, reply.info);
            return;
        case AccountLoginReply::OtherIdentity:
            LOG_WARN("cookie login: the platform answered another identity than the one appointed");
            block(op, reply.message, false, reply.info);
            return;
        case AccountLoginReply::Accepted:
            LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(reply.info);
            block(op, reply.message, true, reply.info);
            return;
        }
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
        const QVariantMap facts{{QStringLiteral("ticket"), param.strTicket},
                                {QStringLiteral("blowfish"), param.strBlowFish},
                                {QStringLiteral("account"), param.strAccount},
                                {QStringLiteral("url"), op->request().url.toString()}};
        const int status = statusOf(op);
        const AccountLoginReply reply = AccountLoginReply::ofTicketLogin(facts, appointedIdentity(param), param.wemUid,
                                                                         status, op->responseData());
        const QString host = op->request().url.host();
        switch (reply.verdict) {
        case AccountLoginReply::Unreadable:
            LoginKivFailReport::addAccountTicLoginFailRecordForRespExcepWithAccount(param.strAccount, host);
            block(op, reply.message, false, std::nullopt);
            return;
        case AccountLoginReply::Refused:
            if (reply.recordsFailure)
                LoginKivFailReport::addAccountTicLoginFailRecordWithAccount(param.strAccount, host, QString::number(status));
            block(op, reply.message, false, reply.info);
            return;
        case AccountLoginReply::OtherIdentity:
            LOG_WARN("ticket login: the platform answered another identity than the one appointed");
            block(op, reply.message, false, reply.info);
            return;
        case AccountLoginReply::Accepted:
            LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(reply.info);
            block(op, reply.message, true, reply.info);
            return;
        }
    };
    auto noReply = [param, block](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
        LoginKivFailReport::addAccountTicLoginFailRecordWithAccount(param.strAccount, op->request().url.host(),
                                                                    std::optional<platform::Error>(error));
        block(op, noAnswerText(op, error), false, std::nullopt);
    };
    return post(QStringLiteral("passport/loginticket"), QStringLiteral("api/user/loginticket"), body,
                routeReplies(analyse, noReply));
}
