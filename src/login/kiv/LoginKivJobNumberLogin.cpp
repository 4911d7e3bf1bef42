#include "login/kiv/LoginKivJobNumberLogin.h"

#include "login/kiv/JobNumberForms.h"
#include "login/kiv/JobNumberLoginReply.h"
#include "login/kiv/LoginKivFailReport.h"
#include "login/kiv/detail/NoAnswerText.h"
#include "login/kiv/detail/ReplyRoutes.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Log.h"

#include <functional>

using namespace login_detail;

namespace {

// Answers an unreadable reply (after `recordUnreadable`) or an accepted one, and says whether it
// did: a refusal is left to the caller, whose records and logs differ by login.
bool answeredUnlessRefused(const HTTPRequestOperation::Ptr& op, const JobNumberLoginReply& reply,
                           const LoginKivServices::OperationBlock& block, const std::function<void()>& recordUnreadable)
{
    switch (reply.verdict) {
    case JobNumberLoginReply::Unreadable:
        recordUnreadable();
        block(op, reply.message, false, std::nullopt);
        return true;
    case JobNumberLoginReply::Accepted:
        LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(reply.info);
        block(op, reply.message, true, reply.info);
        return true;
    case JobNumberLoginReply::Refused:
        break;
    }
    return false;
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
        const QVariantMap facts{{QStringLiteral("jobnumber"), param.strJobNumber},
                                {QStringLiteral("password"), param.strPassword},
                                {QStringLiteral("blowfish"), param.strBlowFish},
                                {QStringLiteral("url"), op->request().url.toString()}};
        const int status = statusOf(op);
        const JobNumberLoginReply reply = JobNumberLoginReply::ofPasswordLogin(facts, status, op->responseData());
        const QString host = op->request().url.host();
        if (answeredUnlessRefused(op, reply, block, [&] {
                LoginKivFailReport::addJobNumPwdLoginFailRecordForRespExcepWithAccount(param.strJobNumber, host);
            }))
            return;
        if (reply.recordsFailure)
            LoginKivFailReport::addJobNumPwdLoginFailRecordWithAccount(param.strJobNumber, host, QString::number(status));
        if (status == 410)
            LOG_ERROR("工号登录，blowfish不合法");
        if (reply.asksForCheckCode)
            LOG_WARN("发现：工号登录失败，返回信息提示 下次登录请求需要带上验证码");
        block(op, reply.message, false, reply.info);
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
        const QVariantMap facts{{QStringLiteral("ticket"), param.strTicket},
                                {QStringLiteral("blowfish"), param.strBlowFish},
                                {QStringLiteral("jobnumber"), param.strJobNumber},
                                {QStringLiteral("url"), op->request().url.toString()}};
        const int status = statusOf(op);
        const JobNumberLoginReply reply = JobNumberLoginReply::ofTicketLogin(facts, status, op->responseData());
        const QString host = op->request().url.host();
        if (answeredUnlessRefused(op, reply, block, [&] {
                LoginKivFailReport::addJobNumTicLoginFailRecordForRespExcepWithAccount(param.strJobNumber, host);
            }))
            return;
        if (reply.recordsFailure)
            LoginKivFailReport::addJobNumTicLoginFailRecordWithAccount(param.strJobNumber, host, QString::number(status));
        block(op, reply.message, false, reply.info);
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
