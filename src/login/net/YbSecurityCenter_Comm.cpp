// Sending the security centre's exchanges, its configuration and its failure records.
#include "login/net/YbSecurityCenter.h"

#include "login/component/LoginComponentInterfaceInstance.h"
#include "login/kiv/detail/NoAnswerText.h"
#include "login/report/YbLoginFailReport.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/URLErrors.h"

#include <functional>

namespace {

using Report = std::function<void(const HTTPRequestOperation::Ptr&, const QVariantMap&, bool success)>;
using Parse = std::function<YbSecurityCenter::ParsedReply(const QByteArray& body, const QUrl& url)>;

// POSTs the packet to the centre; every reply goes to `parse`, a request that got none is a
// transport failure. Failures leave their record before the delegate hears of them.
HTTPRequestOperation::Ptr sendExchange(const QByteArray& packet, const QString& phase, Parse parse, Report report)
{
    const QUrl url(YbSecurityCenter::urlAboutLogin());
    const QString host = url.host();
    auto component = LoginComponentInterfaceInstance::singleton();
    SecurityCenterHttpOperationMgr& manager = component->securityCenterOpMgr();

    HTTPRequest request;
    request.method = QStringLiteral("POST");
    request.url = url;
    request.headerFields = {{QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded")},
                            {QStringLiteral("Content-Encoding"), QStringLiteral("UTF-8")}};
    request.body = packet;
    request.timeoutInterval = manager.requestSerializer().timeoutInterval();
    request.shouldHandleCookies = false;

    auto operation = manager.HTTPRequestOperationWithRequest(
        std::move(request),
        [phase, host, parse, report](const HTTPRequestOperation::Ptr& op, const QVariant&) {
            const QUrl replyUrl = op->response() ? op->response()->url : op->request().url;
            const YbSecurityCenter::ParsedReply reply = parse(op->responseData(), replyUrl);
            if (!reply.success && !reply.recordResult.isNull())
                YbSecurityCenter::addVexoSCRecordWithPhase(phase, host, std::nullopt, reply.recordResult);
            report(op, reply.result, reply.success);
        },
        [phase, host, url, report](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
            YbSecurityCenter::addVexoSCRecordWithPhase(phase, host, error, QStringLiteral(""));
            QVariantMap result{{YbSecurityCenter::kUrlKey, url.toString()},
                               {YbSecurityCenter::kReasonKey, login_detail::noAnswerText(op, error)},
                               {YbSecurityCenter::kErrorKey, QVariant::fromValue(error)}};
            report(op, result, false);
        });
    manager.operationQueue().addOperation(operation);
    return operation;
}

} // namespace

HTTPRequestOperation::Ptr
YbSecurityCenter::netReqInitWithDelegate(std::shared_ptr<YbSecurityCenterNetReqInitDelegate> delegate,
                                         std::uint32_t appNumber)
{
    return sendExchange(createHttpDataWithAppNumber(appNumber), kPhaseInit, &parseInitReply,
                        [delegate](const HTTPRequestOperation::Ptr& op, const QVariantMap& result, bool success) {
                            if (!delegate)
                                return;
                            if (success)
                                delegate->didInitWithResultDictionary(op, result);
                            else
                                delegate->didFailToInitWithResultDictionary(op, result);
                        });
}

HTTPRequestOperation::Ptr
YbSecurityCenter::netReqCaptchaWithDelegate(std::shared_ptr<YbSecurityCenterNetReqCaptchaDelegate> delegate,
                                            std::uint32_t appNumber, const QString& sessionCode,
                                            const QString& secretKey)
{
    return sendExchange(createHttpDataWithAppNumber(appNumber, sessionCode, secretKey), kPhaseCaptcha,
                        &parseCaptchaReply,
                        [delegate](const HTTPRequestOperation::Ptr& op, const QVariantMap& result, bool success) {
                            if (!delegate)
                                return;
                            if (success)
                                delegate->didNetReqCaptchaWithResultDictionary(op, result);
                            else
                                delegate->didFailToNetReqCaptchaWithResultDictionary(op, result);
                        });
}

HTTPRequestOperation::Ptr YbSecurityCenter::netReqLoginWithDelegate(
    std::shared_ptr<YbSecurityCenterNetReqLoginDelegate> delegate, std::uint32_t appNumber,
    const QString& sessionCode, const QString& secretKey, const QString& userName, const QString& userPassword,
    const QString& captcha)
{
    const QByteArray packet = createHttpDataWithPacketType(kPacketTypeLogin, appNumber, sessionCode, secretKey,
                                                           userName, userPassword, captcha);
    return sendExchange(
        packet, kPhaseLogin,
        [secretKey](const QByteArray& body, const QUrl& url) { return parseLoginReply(body, url, secretKey); },
        [delegate](const HTTPRequestOperation::Ptr& op, const QVariantMap& result, bool success) {
            if (!delegate)
                return;
            if (success)
                delegate->didNetReqLoginWithResultDictionary(op, result);
            else
                delegate->didFailToNetReqLoginWithResultDictionary(op, result);
        });
}

QString YbSecurityCenter::urlAboutLogin()
{
    return zq_fileConfigWemRegisterVexo(ZqBaseFileConfigManager::shareManager().wemApiAttributes()).toString();
}

QString YbSecurityCenter::urlAboutInit()
{
    return urlAboutLogin();
}

QString YbSecurityCenter::urlAboutCaptcha()
{
    return urlAboutLogin();
}

QString YbSecurityCenter::clientKeyText()
{
    const QVariantMap settings = ZqBaseFileConfigManager::shareManager()
                                     .localSettings()
                                     .value(ZqBaseFileConfigManager::kSecurityCenterKey)
                                     .toMap();
    const QString keyText = settings.value(QStringLiteral("KeyText")).toString();
    return keyText.isEmpty() ? kDefaultKeyText : keyText;
}

void YbSecurityCenter::addVexoSCRecordWithPhase(const QString& phase, const QString& host,
                                                const std::optional<platform::Error>& error, const QString& result)
{
    QString errorName = QStringLiteral("X");
    if (error) {
        if (error->code == URLErrors::NotConnectedToInternet)
            return;
        errorName = YbLoginFailReport::unknownfHttpOperationError(error->code)
                        ? QString::number(error->code)
                        : YbLoginFailReport::opCodeOfHttpOperationError(error->code);
    }
    YbLoginFailReport::addLoginFailRecordWithAccount(QStringLiteral(""),
                                                     YbCommonFunc::stringIsNullOrEmpty(host) ? QStringLiteral("") : host,
                                                     phase + QStringLiteral("_") + errorName, result);
}
