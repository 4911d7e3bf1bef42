#include "login/kiv/LoginKivJobNumberLogin.h"

#include "login/kiv/JobNumberForms.h"
#include "login/kiv/LoginKivFailReport.h"
#include "login/kiv/detail/NoAnswerText.h"
#include "login/kiv/detail/ReplyRoutes.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Log.h"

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

void addJobNumberReplyFacts(QVariantMap& info, const HTTPRequestOperation::Ptr& op)
{
    info.insert(QStringLiteral("httpCode"), uint(statusOf(op)));
    info.insert(QStringLiteral("responseData"), op->responseData());
}

} // namespace

HTTPRequestOperation::Ptr LoginKivJobNumberLogin::loginWithJobNumberNormal(const YbKivJobNumberNormalLoginParam& param,
                                                                           LoginKivServices::OperationBlock block)
{
    QVariantMap body{{QStringLiteral("account"), param.strJobNumber},
                     {QStringLiteral("blowfish"), param.strBlowFish},
                     {QStringLiteral("clientinfo"), ZqBaseFileConfigManager::clientInfoDictionary()}};
    if (ZqBaseFileConfigManager::shareManager().serverType() == ZqBaseFileConfigManager::kOuterServer) {
        body.insert(QStringLiteral("password"), JobNumberForms::encryptJobNumberPassowrd(param.strPassword));
        body.insert(QStringLiteral("encrypt"), 1);
    } else {
        body.insert(QStringLiteral("password"), param.strPassword);
    }
    if (!JobNumberForms::jobNumberContainsUnitCode(param.strJobNumber))
        body.insert(QStringLiteral("unitcode"), JobNumberForms::unitCodeOfJobNumberLogin());
    if (!YbCommonFunc::stringIsNullOrEmpty(param.strImgCode))
        body.insert(QStringLiteral("imgcode"), param.strImgCode);

    BaseHTTPRequestOperationManager::HeaderBlock header;
    if (!YbCommonFunc::stringIsNullOrEmpty(param.strCookie)) {
        header = [cookie = param.strCookie](const HTTPHeaderFields&) {
            return HTTPHeaderFields{{QStringLiteral("COOKIE"), cookie}};
        };
    }

    auto analyse = [param, block](const HTTPRequestOperation::Ptr& op) {
        QVariantMap info{{QStringLiteral("jobnumber"), param.strJobNumber},
                         {QStringLiteral("password"), param.strPassword},
                         {QStringLiteral("blowfish"), param.strBlowFish},
                         {QStringLiteral("url"), op->request().url.toString()}};
        const std::optional<QVariantMap> reply = jsonObjectOf(op->responseData());
        addJobNumberReplyFacts(info, op);
        const int status = statusOf(op);
        const QString host = op->request().url.host();
        if (status == 200) {
            if (!reply) {
                LoginKivFailReport::addJobNumPwdLoginFailRecordForRespExcepWithAccount(param.strJobNumber, host);
                block(op, QStringLiteral("登录失败:服务器返回异常"), false, std::nullopt);
                return;
            }
            copyPresent(info, *reply, {"uid", "unitid", "ticket", "sid", "bind_wem_account", "type"});
            LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(info);
            block(op, QStringLiteral(""), true, info);
            return;
        }
        StatusOutcome outcome = passwordLoginOutcome(status);
        if (outcome.recorded)
            LoginKivFailReport::addJobNumPwdLoginFailRecordWithAccount(param.strJobNumber, host, QString::number(status));
        if (status == 410)
            LOG_ERROR("工号登录，blowfish不合法");
        info.insert(QStringLiteral("needcheckcode"), false);
        if (reply && reply->contains(QStringLiteral("msg")))
            outcome.message = QStringLiteral("登录失败:\n") + reply->value(QStringLiteral("msg")).toString();
        if (reply && reply->contains(QStringLiteral("needchkcode"))) {
            info.insert(QStringLiteral("needcheckcode"), reply->value(QStringLiteral("needchkcode")));
            LOG_WARN("发现：工号登录失败，返回信息提示 下次登录请求需要带上验证码");
        }
        block(op, outcome.message, false, info);
    };
    auto noReply = [param, block](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
        LoginKivFailReport::addJobNumPwdLoginFailRecordWithAccount(param.strJobNumber, op->request().url.host(),
                                                                   std::optional<platform::Error>(error));
        block(op, noAnswerText(op, error), false, std::nullopt);
    };
    ReplyRoutes routes = routeReplies(analyse, noReply);
    return LoginKivServices::instance().httpOpMgr().POST(QStringLiteral("passport/login1"), body, header,
                                                         std::move(routes.success), std::move(routes.failure));
}

HTTPRequestOperation::Ptr LoginKivJobNumberLogin::loginWithJobNumberTicket(const YbKivJobNumberTicketLoginParam& param,
                                                                           LoginKivServices::OperationBlock block)
{
    const QVariantMap body{{QStringLiteral("blowfish"), param.strBlowFish},
                           {QStringLiteral("ticket"), param.strTicket},
                           {QStringLiteral("clientinfo"), ZqBaseFileConfigManager::clientInfoDictionary()}};
    auto analyse = [param, block](const HTTPRequestOperation::Ptr& op) {
        QVariantMap info{{QStringLiteral("ticket"), param.strTicket},
                         {QStringLiteral("blowfish"), param.strBlowFish},
                         {QStringLiteral("jobnumber"), param.strJobNumber},
                         {QStringLiteral("url"), op->request().url.toString()}};
        const std::optional<QVariantMap> reply = jsonObjectOf(op->responseData());
        addJobNumberReplyFacts(info, op);
        const int status = statusOf(op);
        const QString host = op->request().url.host();
        if (status == 200) {
            if (!reply) {
                LoginKivFailReport::addJobNumTicLoginFailRecordForRespExcepWithAccount(param.strJobNumber, host);
                block(op, QStringLiteral("登录失败:\n服务器返回异常"), false, std::nullopt);
                return;
            }
            // A renewed ticket stays in "responseData" for the caller.
            copyPresent(info, *reply, {"uid", "unitid", "sid", "bind_wem_account", "type"});
            LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(info);
            block(op, QStringLiteral(""), true, info);
            return;
        }
        const StatusOutcome outcome = ticketLoginOutcome(status);
        if (outcome.recorded)
            LoginKivFailReport::addJobNumTicLoginFailRecordWithAccount(param.strJobNumber, host, QString::number(status));
        block(op, outcome.message, false, info);
    };
    auto noReply = [param, block](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
        LoginKivFailReport::addJobNumTicLoginFailRecordWithAccount(param.strJobNumber, op->request().url.host(),
                                                                   std::optional<platform::Error>(error));
        block(op, noAnswerText(op, error), false, std::nullopt);
    };
    ReplyRoutes routes = routeReplies(analyse, noReply);
    return LoginKivServices::instance().httpOpMgr().POST(QStringLiteral("passport/loginticket1"), body,
                                                         std::move(routes.success), std::move(routes.failure));
}

HTTPRequestOperation::Ptr LoginKivJobNumberLogin::requestLoginCheckCodeWithOperationBlock(LoginKivServices::OperationBlock block)
{
    auto analyse = [block](const HTTPRequestOperation::Ptr& op) {
        const QByteArray image = op->responseData();
        if (image.isEmpty()) {
            block(op, HTTPRequestOperation::localizedStringForCode(-1), false, std::nullopt);
            return;
        }
        QString cookie = op->response()->valueForHTTPHeaderField(QStringLiteral("Set-Cookie"));
        if (YbCommonFunc::stringIsNullOrEmpty(cookie))
            cookie = QStringLiteral("");
        else
            LOG_WARN("发现：获取工号登录验证码，返回信息中包含了cookie");
        block(op, QStringLiteral(""), true,
              QVariantMap{{QStringLiteral("imgcode"), image}, {QStringLiteral("cookie"), cookie}});
    };
    auto noReply = [block](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
        block(op, noAnswerText(op, error), false, std::nullopt);
    };
    ReplyRoutes routes = routeReplies(analyse, noReply);
    return LoginKivServices::instance().httpOpMgr().DOWNLOAD(QStringLiteral("passport/checkcode"), QVariant(), nullptr,
                                                             std::move(routes.success), std::move(routes.failure));
}
