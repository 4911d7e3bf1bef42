#include "login/agent/YbVexoSecurityCenterLoginAgent.h"

#include "login/agent/YbSecurityCenterLoginClient.h"
#include "login/net/YbSecurityCenter.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

namespace {

QString reasonOf(const QVariantMap& result)
{
    const QString reason = result.value(YbSecurityCenter::kReasonKey).toString();
    if (!reason.isEmpty())
        return reason;
    return platform::localizedString(QStringLiteral("YbQXCmObjAlbGetUploadStart_Msg_UnknowError"));
}

std::optional<QByteArray> captchaOf(const QVariantMap& result)
{
    if (!result.contains(YbSecurityCenter::kCaptchaDataKey))
        return std::nullopt;
    return result.value(YbSecurityCenter::kCaptchaDataKey).toByteArray();
}

std::optional<std::uint64_t> numberOf(const QVariantMap& result, const QString& key)
{
    if (!result.contains(key))
        return std::nullopt;
    return result.value(key).toULongLong();
}

} // namespace

std::shared_ptr<YbVexoSecurityCenterLoginAgent>
YbVexoSecurityCenterLoginAgent::initWithClient(std::weak_ptr<YbSecurityCenterLoginClient> client)
{
    std::shared_ptr<YbVexoSecurityCenterLoginAgent> agent(new YbVexoSecurityCenterLoginAgent());
    agent->m_client = std::move(client);
    return agent;
}

bool YbVexoSecurityCenterLoginAgent::isLoginInit() const
{
    return !YbCommonFunc::stringIsNullOrEmpty(m_sessionCode);
}

std::uint32_t YbVexoSecurityCenterLoginAgent::appNumber() const
{
    auto client = m_client.lock();
    return client ? client->appIdForSecurityCenter(const_cast<YbVexoSecurityCenterLoginAgent&>(*this)) : 0;
}

// --- The agent protocol ---

void YbVexoSecurityCenterLoginAgent::startup()
{
    if (m_bStartup) {
        LOG_INFO("重复调用了startup");
        return;
    }
    m_bStartup = true;
    restartVexoLoginInit();
}

void YbVexoSecurityCenterLoginAgent::shutdown()
{
    if (!m_bStartup) {
        LOG_INFO("还没startup就shutdown");
        return;
    }
    stopInitComm();
    stopCaptchaComm();
    m_bStartup = false;
    m_uiContinuousTryInit = m_uiContinuousTryCaptcha = m_uiContinuousTryLogin = 0;
    m_silentSessionRestarts = 0;
    m_bHaltLoginExec = false;
    clearLoginInitInfo();
}

void YbVexoSecurityCenterLoginAgent::startLogin()
{
    m_silentSessionRestarts = 0;
    continueLogin();
}

void YbVexoSecurityCenterLoginAgent::continueLogin()
{
    if (isLoginInit()) {
        restartVexoLoginExec();
        return;
    }
    LOG_INFO("登录未初始化下，试图进行登录");
    m_bHaltLoginExec = true;
    if (!isDoingLoginInit()) {
        LOG_INFO("改为登录初始化");
        restartVexoLoginInit();
    }
}

void YbVexoSecurityCenterLoginAgent::startReqCaptcha()
{
    if (!isDoingReqCaptcha())
        restartVexoLoginCaptcha();
}

// --- Steps ---

void YbVexoSecurityCenterLoginAgent::startVexoLoginInit()
{
    m_uiContinuousTryCaptcha = 0;
    m_uiContinuousTryLogin = 0;
    m_hoVexoInit = YbSecurityCenter::netReqInitWithDelegate(shared_from_this(), appNumber());
}

void YbVexoSecurityCenterLoginAgent::restartVexoLoginInit()
{
    m_uiContinuousTryInit = 0;
    startVexoLoginInit();
}

bool YbVexoSecurityCenterLoginAgent::tryStartVexoLoginInit()
{
    if (m_uiContinuousTryInit > 1) {
        LOG_WARN("界面发起登录初始化过频繁");
        return false;
    }
    startVexoLoginInit();
    return true;
}

void YbVexoSecurityCenterLoginAgent::startVexoLoginCaptcha()
{
    m_hoVexoCaptcha = YbSecurityCenter::netReqCaptchaWithDelegate(shared_from_this(), appNumber(), m_sessionCode, m_secretKey);
}

void YbVexoSecurityCenterLoginAgent::restartVexoLoginCaptcha()
{
    m_uiContinuousTryCaptcha = 0;
    startVexoLoginCaptcha();
}

bool YbVexoSecurityCenterLoginAgent::tryStartVexoLoginCaptcha()
{
    if (m_uiContinuousTryCaptcha > 1) {
        LOG_WARN("界面发起申请验证码过频繁");
        return false;
    }
    startVexoLoginCaptcha();
    return true;
}

void YbVexoSecurityCenterLoginAgent::startVexoLoginExec()
{
    auto client = m_client.lock();
    const QString captcha = client ? client->captchaForLoginSecurityCenter(*this) : QStringLiteral("");
    const QString account = client ? client->accountNameForLoginSecurityCenter(*this) : QStringLiteral("");
    const QString password = client ? client->passwordForLoginSecurityCenter(*this) : QStringLiteral("");
    m_hoVexoLogin = YbSecurityCenter::netReqLoginWithDelegate(shared_from_this(), appNumber(), m_sessionCode, m_secretKey,
                                                              account, password, captcha);
}

void YbVexoSecurityCenterLoginAgent::restartVexoLoginExec()
{
    m_uiContinuousTryLogin = 0;
    startVexoLoginExec();
}

bool YbVexoSecurityCenterLoginAgent::allowStartVexoLoginAgain() const
{
    return m_uiContinuousTryLogin < 2;
}

bool YbVexoSecurityCenterLoginAgent::tryStartVexoLoginExec()
{
    if (!allowStartVexoLoginAgain()) {
        LOG_WARN("界面发起Vexo登录过频繁");
        return false;
    }
    startVexoLoginExec();
    return true;
}

void YbVexoSecurityCenterLoginAgent::stopInitComm()
{
    if (auto request = std::exchange(m_hoVexoInit, nullptr))
        request->cancel();
}

void YbVexoSecurityCenterLoginAgent::stopCaptchaComm()
{
    if (auto request = std::exchange(m_hoVexoCaptcha, nullptr))
        request->cancel();
}

void YbVexoSecurityCenterLoginAgent::clearLoginInitInfo()
{
    m_sessionCode = QStringLiteral("");
    m_secretKey = QStringLiteral("");
}

// --- Init ---

void YbVexoSecurityCenterLoginAgent::didInitWithResultDictionary(const HTTPRequestOperation::Ptr&, const QVariantMap& result)
{
    m_uiContinuousTryInit = 0;
    m_sessionCode = result.value(YbSecurityCenter::kSessionCodeKey).toString();
    m_secretKey = result.value(YbSecurityCenter::kSecretKeyKey).toString();
    m_hoVexoInit.reset();
    const std::optional<QByteArray> captcha = captchaOf(result);
    auto client = m_client.lock();
    if (m_bHaltLoginExec) {
        m_bHaltLoginExec = false;
        if (!captcha) {
            restartVexoLoginExec();
        } else if (client) {
            client->didInterruptLoginWithCaptchaData(*this, *captcha);
        }
        return;
    }
    if (client)
        client->didInitWithCaptchaData(*this, captcha);
}

void YbVexoSecurityCenterLoginAgent::didFailToInitWithResultDictionary(const HTTPRequestOperation::Ptr&,
                                                                       const QVariantMap& result)
{
    clearLoginInitInfo();
    ++m_uiContinuousTryInit;
    m_hoVexoInit.reset();
    const std::optional<std::uint64_t> type = numberOf(result, YbSecurityCenter::kPacketTypeKey);
    const std::optional<std::uint64_t> code = numberOf(result, YbSecurityCenter::kReturnCodeKey);
    const bool expectedType = !type || *type == YbSecurityCenter::kReplyTypeInit;
    // No usable reply, or a centre that asks to be left alone: no retry.
    const bool reportAtOnce = expectedType && (!code || *code == YbSecurityCenter::kCodeTooFrequent);
    if (!reportAtOnce && tryStartVexoLoginInit())
        return;
    reportInitFailure(reasonOf(result));
}

void YbVexoSecurityCenterLoginAgent::reportInitFailure(const QString& reason)
{
    auto client = m_client.lock();
    if (m_bHaltLoginExec) {
        m_bHaltLoginExec = false;
        if (client)
            client->loginToSecurityCenterDidFailToInitForLogin(*this, reason);
        return;
    }
    if (client)
        client->loginToSecurityCenterDidFailToInit(*this, reason);
}

// --- Captcha ---

void YbVexoSecurityCenterLoginAgent::didNetReqCaptchaWithResultDictionary(const HTTPRequestOperation::Ptr&,
                                                                          const QVariantMap& result)
{
    m_uiContinuousTryCaptcha = 0;
    if (auto client = m_client.lock())
        client->didManualGetCaptchaData(*this, result.value(YbSecurityCenter::kCaptchaDataKey).toByteArray());
    m_hoVexoCaptcha.reset();
}

void YbVexoSecurityCenterLoginAgent::didFailToNetReqCaptchaWithResultDictionary(const HTTPRequestOperation::Ptr&,
                                                                                const QVariantMap& result)
{
    ++m_uiContinuousTryCaptcha;
    m_hoVexoCaptcha.reset();
    const QString reason = reasonOf(result);
    auto report = [this, &reason](bool restarted) {
        if (auto client = m_client.lock())
            client->didFailToManualGetCaptchaDataWithReason(*this, reason, restarted);
    };
    const std::optional<std::uint64_t> type = numberOf(result, YbSecurityCenter::kPacketTypeKey);
    if (type && *type != YbSecurityCenter::kReplyTypeCaptcha) {
        clearLoginInitInfo();
        restartVexoLoginInit();
        report(true);
        return;
    }
    const std::optional<std::uint64_t> code = numberOf(result, YbSecurityCenter::kReturnCodeKey);
    if (code == YbSecurityCenter::kCodeClockRejected) {
        LOG_INFO("验证码获取失败-时间戳错误");
        if (tryStartVexoLoginCaptcha())
            return;
        LOG_ERROR("预料不到的分支");
        report(false);
        return;
    }
    if (code == YbSecurityCenter::kCodeSessionRejected) {
        LOG_INFO("验证码获取失败-会话编号错误");
        clearLoginInitInfo();
        restartVexoLoginInit();
        report(true);
        return;
    }
    report(false);
}

// --- Login ---

void YbVexoSecurityCenterLoginAgent::didNetReqLoginWithResultDictionary(const HTTPRequestOperation::Ptr&,
                                                                        const QVariantMap& result)
{
    m_uiContinuousTryLogin = 0;
    m_silentSessionRestarts = 0;
    m_hoVexoLogin.reset();
    if (auto client = m_client.lock())
        client->didLoginAndGetCookie(*this, result.value(YbSecurityCenter::kCookieKey).toString());
}

void YbVexoSecurityCenterLoginAgent::didFailToNetReqLoginWithResultDictionary(const HTTPRequestOperation::Ptr&,
                                                                              const QVariantMap& result)
{
    ++m_uiContinuousTryLogin;
    m_hoVexoLogin.reset();
    const std::optional<QByteArray> captcha = captchaOf(result);
    const QString reason = reasonOf(result);
    auto report = [this, &reason](bool passwordError, bool captchaError, const std::optional<QByteArray>& image) {
        if (auto client = m_client.lock())
            client->didFailToLoginWithReason(*this, reason, false, passwordError, captchaError, image);
    };
    const std::optional<std::uint64_t> type = numberOf(result, YbSecurityCenter::kPacketTypeKey);
    if (type && *type != YbSecurityCenter::kReplyTypeLogin) {
        LOG_WARN("数据包类型错误");
        applyNewSessionRule(reason);
        return;
    }
    const std::optional<std::uint64_t> code = numberOf(result, YbSecurityCenter::kReturnCodeKey);
    if (code == YbSecurityCenter::kCodeClockRejected) {
        if (captcha) {
            report(false, false, captcha);
            return;
        }
        if (tryStartVexoLoginExec())
            return;
        LOG_ERROR("预料不到的分支");
        report(false, false, std::nullopt);
        return;
    }
    if (code == YbSecurityCenter::kCodeSessionRejected) {
        LOG_WARN("会话编号错误");
        applyNewSessionRule(reason);
        return;
    }
    report(code == YbSecurityCenter::kCodeWrongPassword, code == YbSecurityCenter::kCodeWrongCaptcha, captcha);
}

void YbVexoSecurityCenterLoginAgent::applyNewSessionRule(const QString& reason)
{
    const bool allowed = allowStartVexoLoginAgain() && m_silentSessionRestarts < kMaxSilentSessionRestarts;
    clearLoginInitInfo();
    if (allowed) {
        ++m_silentSessionRestarts;
        continueLogin();
        return;
    }
    m_silentSessionRestarts = 0;
    restartVexoLoginInit();
    if (auto client = m_client.lock())
        client->didFailToLoginWithReason(*this, reason, true, false, false, std::nullopt);
}
