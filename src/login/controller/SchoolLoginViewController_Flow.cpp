// The logins of the login screen: input checks, the pass-account and job-number roads and the
// fallback between them, the analysis of every reply, failures, automatic login and the login
// with an identity-binding result.
#include "login/controller/SchoolLoginViewController.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/kiv/LoginKivFailReport.h"
#include "login/kiv/LoginKivServices.h"
#include "login/session/LoginCurrentUser.h"
#include "login/view/LoginAvatarLoader.h"
#include "login/view/LoginWaitView.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIImageView.h"

#include "platform/Analytics.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Services.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString kFetchingCaptchaHint = QStringLiteral("正在获取验证码\n请稍等");
const QString kBadReplyMessage = QStringLiteral("登录服务器返回异常");

bool isBlankLoginText(const QString& text)
{
    return YbCommonFunc::stringIsNullOrEmpty(text);
}

// What a login typed into the form (or its fallback) gives the current user.
void markAsTypedLogin(CurUserInfo& user)
{
    user.setBSavePassword(true);
    user.setEnumStatus(1);
    user.setBAutoRotate(false);
}

void hint(const char* key)
{
    NotifyHUD::presentHintNotify(platform::localizedString(QString::fromLatin1(key)));
}

// A reply value as text: null and absent values are empty.
QString textOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.isNull() ? QString() : value.toString();
}

// The configured unit as the unit id the platform's identities carry.
std::uint32_t configuredUnitId()
{
    return static_cast<std::uint32_t>(
        zq_fileConfigUnitID(ZqBaseFileConfigManager::shareManager().organizationConfigAttributes()));
}

} // namespace

void SchoolLoginViewController::proccessKivPrepareLogin()
{
    CurUserInfo::instance().renewInstance();
}

bool SchoolLoginViewController::checkAccountLoginInputValid()
{
    reviseAccountPasswordInput();
    if (isBlankLoginText(m_tfName->text())) {
        hint(m_eLoginType == AccountLogin ? "YbVwCtrlKivLoginInternal_alert_Msg_InputVexoAccount"
                                          : "YbVwCtrlKivLoginInternal_alert_Msg_InputAllAccount");
        m_tfName->becomeFirstResponder();
        return false;
    }
    if (isBlankLoginText(m_tfPwd->text())) {
        hint("YbVwCtrlKivLoginInternal_alert_Msg_PwdCantEmpty");
        m_tfPwd->becomeFirstResponder();
        return false;
    }
    if (!m_bCaptchaInputHidden && isDoingReqAccountCaptcha()) {
        NotifyHUD::presentHintNotify(kFetchingCaptchaHint);
        return false;
    }
    if (!m_bCaptchaInputHidden && isBlankLoginText(m_tfCaptcha->text())) {
        hint("JoinUnitViewController_cell_Field_InputCode");
        m_tfCaptcha->becomeFirstResponder();
        return false;
    }
    return true;
}

bool SchoolLoginViewController::checkJobNumLoginInputValid()
{
    reviseJobNumberPasswordInput();
    if (!m_bCaptchaInputHidden && isDoingReqJobNumberCaptcha()) {
        LOG_WARN("验证码正在刷新时，试图进行工号登录");
        NotifyHUD::presentHintNotify(kFetchingCaptchaHint);
        return false;
    }
    if (isBlankLoginText(m_tfName->text())) {
        hint("LoginViewController_msg_Check_JN_jn");
        m_tfName->becomeFirstResponder();
        return false;
    }
    if (isBlankLoginText(m_tfPwd->text())) {
        hint("LoginViewController_msg_Check_JN_pwd");
        m_tfPwd->becomeFirstResponder();
        return false;
    }
    if (!m_bCaptchaInputHidden && isBlankLoginText(m_tfCaptcha->text())) {
        hint("LoginViewController_msg_Check_JN_captcha");
        m_tfCaptcha->becomeFirstResponder();
        return false;
    }
    return true;
}

SchoolLoginViewController::UserConfigPtr SchoolLoginViewController::savedAccountForName(const QString& name) const
{
    for (const UserConfigPtr& account : m_arrAccount)
        if (account->strAccount() == name)
            return account;
    return nullptr;
}

SchoolLoginViewController::JobNumberConfigPtr SchoolLoginViewController::savedJobNumberForName(const QString& name) const
{
    for (const JobNumberConfigPtr& jobNumber : m_arrJobNumber)
        if (jobNumber->strJobNumber() == name)
            return jobNumber;
    return nullptr;
}

void SchoolLoginViewController::setLoginAvatarForUser(const UserConfig* user)
{
    if (user)
        LoginAvatarLoader::showAvatar(m_loginWaitView->ivUserHead(), user->qwLastUid(), user->dwSysAvatar());
    else
        LoginAvatarLoader::showAvatar(m_loginWaitView->ivUserHead(), 0, 1);
}

void SchoolLoginViewController::beginLogin(const UserConfig* record, const std::function<void(CurUserInfo&)>& loadRecord)
{
    showLoginProcessView();
    proccessKivPrepareLogin();
    setLoginAvatarForUser(nullptr);
    if (record) {
        loadRecord(CurUserInfo::instance());
        setLoginAvatarForUser(record);
    }
}

void SchoolLoginViewController::setLoginInFlight(bool jobNumber, bool automatic)
{
    (jobNumber ? m_nbJobNumberLoginIsAuto : m_nbAccountLoginIsAuto) = automatic;
    (jobNumber ? m_nbAccountLoginIsAuto : m_nbJobNumberLoginIsAuto).reset();
}

YbKivJobNumberNormalLoginParam SchoolLoginViewController::jobNumberNormalLoginParam(const QString& number) const
{
    YbKivJobNumberNormalLoginParam param;
    param.strJobNumber = number;
    param.strPassword = m_tfPwd->text();
    param.strBlowFish = YbCommonFunc::generateGUID();
    param.strImgCode = m_eCaptchaStatus == JobNumberCaptcha ? m_tfCaptcha->text() : QStringLiteral("");
    param.strCookie = m_strCookieFromCaptcha;
    return param;
}

void SchoolLoginViewController::loginWithAccount(const UserConfigPtr& account, bool manual)
{
    if (!checkAccountLoginInputValid())
        return;
    const UserConfigPtr record = account ? account : savedAccountForName(m_tfName->text());
    const QString name = record ? record->strAccount() : m_tfName->text();

    beginLogin(record.get(), [&](CurUserInfo& user) { user.loadUserConfig(*record); });
    CurUserInfo& user = CurUserInfo::instance();
    if (manual) {
        user.setStrAccount(name);
        markAsTypedLogin(user);
    }
    setLoginInFlight(false, !manual);
    if (manual)
        clearAppointedCharLoginInfo();

    if (isAccountTicketLoginInfoSet()) {
        YbKivAccountTicketLoginParam param;
        param.wemUid = m_ullWemUid;
        param.strAccount = name;
        param.strTicket = m_strAccountLoginTicket;
        param.strBlowFish = m_strAccountLoginBlowfish;
        if (m_charAccountLogin) {
            param.kivUid = static_cast<std::uint64_t>(m_charAccountLogin->kivUID);
            param.kivUnitId = static_cast<std::uint64_t>(m_charAccountLogin->kivUnitID);
        }
        startAccountTicketLogin(param);
    } else {
        startAccountPasswordLogin();
    }
}

void SchoolLoginViewController::loginWithJobNumber(const JobNumberConfigPtr& jobNumber, bool manual)
{
    if (!checkJobNumLoginInputValid())
        return;
    const JobNumberConfigPtr record = jobNumber ? jobNumber : savedJobNumberForName(m_tfName->text());
    const QString number = record ? record->strJobNumber() : m_tfName->text();

    beginLogin(record.get(), [&](CurUserInfo& user) { user.loadJobNumberConfig(*record); });
    CurUserInfo& user = CurUserInfo::instance();
    if (manual) {
        user.setStrJobNumber(number);
        markAsTypedLogin(user);
    }
    setLoginInFlight(true, !manual);

    if (isJobNumberTicketLoginInfoSet()) {
        YbKivJobNumberTicketLoginParam param;
        param.strJobNumber = number;
        param.strTicket = m_strJobNumLoginTicket;
        param.strBlowFish = m_strJobNumLoginBlowfish;
        startJobNumberTicketLogin(param);
        return;
    }
    startJobNumberNormalLogin(jobNumberNormalLoginParam(number));
}

void SchoolLoginViewController::reattemptLoginForJobNumber()
{
    const JobNumberConfigPtr record = savedJobNumberForName(m_tfName->text());
    proccessKivPrepareLogin();
    setLoginAvatarForUser(record.get());
    CurUserInfo& user = CurUserInfo::instance();
    if (record)
        user.loadJobNumberConfig(*record);
    user.setStrJobNumber(record ? record->strJobNumber() : m_tfName->text());
    markAsTypedLogin(user);
    setLoginInFlight(true, true);
    startJobNumberNormalLogin(jobNumberNormalLoginParam(user.strJobNumber()));
}

void SchoolLoginViewController::startAccountPasswordLogin()
{
    m_agentForVexoSCLogin->startLogin();
}

LoginKivServices::OperationBlock SchoolLoginViewController::loginAnswer(HTTPRequestOperation::Ptr SchoolLoginViewController::*slot,
                                                                       FailureHandler onFailure)
{
    return [self = QPointer<SchoolLoginViewController>(this), slot, onFailure](
               const HTTPRequestOperation::Ptr&, const QString& message, bool success,
               const std::optional<QVariantMap>& info) {
        if (!self)
            return;
        ((*self).*slot).reset();
        if (success)
            self->proccessKivSuccessLoginInfo(info.value_or(QVariantMap()));
        else
            ((*self).*onFailure)(info.value_or(QVariantMap()), message);
    };
}

void SchoolLoginViewController::startAccountCookieLogin(const YbKivAccountCookieLoginParam& param)
{
    m_hoAccountCookieLogin = LoginKivAccountLogin::loginWithAccountCookie(param, loginAnswer(&SchoolLoginViewController::m_hoAccountCookieLogin, &SchoolLoginViewController::proccessAccountFailLoginResult));
}

void SchoolLoginViewController::startAccountTicketLogin(const YbKivAccountTicketLoginParam& param)
{
    m_hoAccountTicketLogin = LoginKivAccountLogin::loginWithAccountTicket(param, loginAnswer(&SchoolLoginViewController::m_hoAccountTicketLogin, &SchoolLoginViewController::proccessAccountFailLoginResult));
}

void SchoolLoginViewController::startJobNumberNormalLogin(const YbKivJobNumberNormalLoginParam& param)
{
    m_hoJobNumNormalLogin = LoginKivJobNumberLogin::loginWithJobNumberNormal(
        param, [self = QPointer<SchoolLoginViewController>(this)](const HTTPRequestOperation::Ptr&, const QString& message,
                                                                  bool success, const std::optional<QVariantMap>& info) {
            if (!self)
                return;
            self->m_hoJobNumNormalLogin.reset();
            // The next attempt may then use the pass account again.
            if (self->m_eLoginType == EitherLogin && !self->m_agentForVexoSCLogin->isStartedUp())
                self->m_agentForVexoSCLogin->startup();
            if (success) {
                self->hideCaptchaInputAreaAnimated(false);
                self->proccessKivSuccessLoginInfo(info.value_or(QVariantMap()));
            } else {
                self->proccessJobNumberFailLoginResult(info.value_or(QVariantMap()), message);
            }
        });
}

void SchoolLoginViewController::startJobNumberTicketLogin(const YbKivJobNumberTicketLoginParam& param)
{
    m_hoJobNumTicketLogin = LoginKivJobNumberLogin::loginWithJobNumberTicket(param, loginAnswer(&SchoolLoginViewController::m_hoJobNumTicketLogin, &SchoolLoginViewController::proccessJobNumberFailLoginResult));
}

bool SchoolLoginViewController::proccessKivSuccessLoginInfo(const QVariantMap& info)
{
    const bool accountKind = m_nbAccountLoginIsAuto.has_value();
    const bool autoLogin = accountKind ? *m_nbAccountLoginIsAuto : m_nbJobNumberLoginIsAuto.value_or(false);
    if (accountKind)
        m_nbAccountLoginIsAuto.reset();
    else
        m_nbJobNumberLoginIsAuto.reset();
    if (!analyseKivSuccessLoginInfo(info, !accountKind, autoLogin))
        return false;
    const bool firstTime = LoginKivInterfaceInstance::roleNeverLogin();
    if (firstTime)
        LoginKivInterfaceInstance::markAsRoleAlreadyLoginOneTime();
    if (const std::shared_ptr<LoginKivInterfaceInstance> login = LoginKivInterfaceInstance::singleton())
        login->setTheFirstTimeLoginOnCurrentDevice(firstTime);
    selectRoleAfterLoginAuto(autoLogin);
    return true;
}

bool SchoolLoginViewController::analyseKivSuccessLoginInfo(const QVariantMap& info, bool jobNumber, bool /*autoLogin*/)
{
    const auto fail = [&](const char* warning) {
        if (warning)
            LOG_WARN("%s", warning);
        LOG_INFO("登录接口成功调用后的数据解析中，肯定发生了异常");
        const qint64 httpCode = info.value(QStringLiteral("httpCode")).toLongLong();
        if (jobNumber)
            proccessJobNumberFailAnalyseLoginInfoWithHttpCode(httpCode);
        else
            proccessAccountFailAnalyseLoginInfoWithHttpCode(httpCode);
        recordAccountLogin(!jobNumber, info, httpCode);
        return false;
    };

    const QJsonDocument document = QJsonDocument::fromJson(info.value(QStringLiteral("responseData")).toByteArray());
    if (!document.isObject())
        return fail(nullptr);
    const QVariantMap body = document.object().toVariantMap();
    const QString sidKey = jobNumber ? QStringLiteral("sid") : QStringLiteral("wem_sid");
    if (!body.contains(sidKey))
        return fail(jobNumber ? "工号登录，居然找不到 sid" : "帐号登录，居然找不到 wem_sid");
    const QString sid = textOf(body, sidKey);
    if (sid.isEmpty())
        return fail("登录结果中，居然 sid 为空字符串");
    if (!jobNumber && !body.contains(QStringLiteral("wem_uid")))
        return fail("帐号登录，居然找不到 wem_uid");
    const std::uint64_t wemUid = body.value(QStringLiteral("wem_uid")).toULongLong();
    if (!body.contains(QStringLiteral("uid")))
        return fail("登录结果，居然找不到 uid");
    if (!body.contains(QStringLiteral("unitid")))
        return fail("登录结果，居然找不到 unitid");

    QString ticket = textOf(info, QStringLiteral("ticket"));
    const QString blowfish = textOf(info, QStringLiteral("blowfish"));
    const bool bodyHasTicket = body.contains(QStringLiteral("ticket"));
    const QString bodyTicket = textOf(body, QStringLiteral("ticket"));
    CurUserInfo& user = CurUserInfo::instance();
    if (jobNumber) {
        if (isBlankLoginText(blowfish))
            return fail("工号登录结果中，居然 blowfish 找不到或为空字符串");
        if (isJobNumberTicketLoginInfoSet()) {
            if (isBlankLoginText(ticket))
                return fail("工号票据登录参数中，居然 ticket 找不到或为空字符串");
            if (bodyHasTicket) {
                if (isBlankLoginText(bodyTicket))
                    return fail("工号票据登录结果中，居然更新的 ticket 为空字符串");
                ticket = bodyTicket;
            }
        } else {
            if (!info.contains(QStringLiteral("ticket")))
                return fail("工号密码登录结果中，居然找不到 ticket");
            if (isBlankLoginText(ticket))
                return fail("工号密码登录结果中，居然 ticket 为空字符串");
        }
        const QString number = textOf(info, QStringLiteral("jobnumber"));
        if (isBlankLoginText(number))
            return fail("工号登录，居然找不到 jobnumber");
        user.setStrJobNumber(number);
        if (info.contains(QStringLiteral("bind_wem_account")))
            user.setStrAccount(textOf(info, QStringLiteral("bind_wem_account")));
        if (!jobNumberContainsUnitCode(number))
            user.setStrJobNumber(number + QLatin1Char('@') + unitCodeOfJobNumberLogin());
    } else if (isAccountTicketLoginInfoSet()) {
        if (isBlankLoginText(blowfish))
            return fail("帐号密码登录参数中，居然 blowfish 找不到或为空字符串");
        if (isBlankLoginText(ticket))
            return fail("帐号票据登录参数中，居然找不到 ticket 或为空字符串");
        if (bodyHasTicket) {
            if (isBlankLoginText(bodyTicket))
                return fail("帐号票据登录结果中，居然更新的 ticket 为空字符串");
            ticket = bodyTicket;
        }
    } else {
        if (!info.contains(QStringLiteral("ticket")))
            return fail("帐号密码登录结果中，居然找不到 ticket");
        if (isBlankLoginText(ticket))
            return fail("帐号密码登录结果中，居然 ticket 为空字符串");
        if (isBlankLoginText(blowfish))
            return fail("帐号登录参数中，居然 blowfish 找不到或为空字符串");
    }

    if (info.contains(QStringLiteral("type")))
        user.setUserType(info.value(QStringLiteral("type")).toLongLong());
    LoginCurrentUser::current()->setCurUserSession(sid);
    user.setQwWemUid(wemUid);
    user.setQwUid(body.value(QStringLiteral("uid")).toULongLong());
    user.setDwUnitId(static_cast<std::uint32_t>(body.value(QStringLiteral("unitid")).toULongLong()));
    user.setStrBlowFish(blowfish);
    user.setStrTicket(ticket);
    user.setQwLastUid(user.qwUid());
    user.setDwLastUnitId(user.dwUnitId());
    user.saveAsUserConfig();
    return true;
}

void SchoolLoginViewController::proccessAccountFailAnalyseLoginInfoWithHttpCode(qint64 httpCode)
{
    proccessAccountFailLoginResult({{QStringLiteral("httpCode"), httpCode}}, kBadReplyMessage);
}

void SchoolLoginViewController::proccessJobNumberFailAnalyseLoginInfoWithHttpCode(qint64 httpCode)
{
    proccessJobNumberFailLoginResult({{QStringLiteral("httpCode"), httpCode}}, kBadReplyMessage);
}

void SchoolLoginViewController::forgetSavedPassword(UserConfig& entry)
{
    entry.setBSavePassword(false);
    entry.setBAutoLogin(false);
    entry.setStrTicket(QStringLiteral(""));
    entry.setStrBlowFish(QStringLiteral(""));
}

void SchoolLoginViewController::proccessAccountFailLoginResult(const QVariantMap& info, const QString& message)
{
    m_nbAccountLoginIsAuto.reset();
    hideLoginProcessView();
    if (CurUserInfo::instance().isJobNumber())
        return;
    if (!isAccountTicketLoginInfoSet()) {
        NotifyHUD::presentErrorNotify(message);
        return;
    }
    const int status = info.value(QStringLiteral("httpCode")).toInt();
    if (!LoginKivAccountLogin::ticketInvalidForAccountTicketLoginHttpCode(status)) {
        NotifyHUD::presentErrorNotify(message);
        return;
    }
    LOG_WARN("发现帐号登录 票据失效");
    const QString name = m_tfName->text();
    if (const qint64 found = getAccountIndexFromArrByName(name); found != kNotFound) {
        const UserConfigPtr entry = m_arrAccount.at(found);
        forgetSavedPassword(*entry);
        removeAccountAtIndex(found);
        addToArrTopAccount(entry);
        saveAccountConfig(*entry);
    }
    NotifyHUD::presentErrorNotify(QStringLiteral("登录失败:密码错误"));
    simulateManualInputName(name, QString());
}

void SchoolLoginViewController::proccessJobNumberFailLoginResult(const QVariantMap& info, const QString& message)
{
    m_nbJobNumberLoginIsAuto.reset();
    if (info.contains(QStringLiteral("httpCode"))) {
        const int status = info.value(QStringLiteral("httpCode")).toInt();
        bool forget = false;
        if (isJobNumberTicketLoginInfoSet()) {
            if (LoginKivJobNumberLogin::ticketInvalidForJobNumberTicketLoginHttpCode(status)) {
                LOG_WARN("发现工号登录 票据失效");
                forget = true;
            } else if (LoginKivJobNumberLogin::authInvalidForJobNumberTicketLoginHttpCode(status)) {
                forget = true;
            }
        } else if (LoginKivJobNumberLogin::authInvalidForJobNumberNormalLoginHttpCode(status)) {
            LOG_WARN("发现工号登录 认证失效");
            forget = true;
        }
        if (forget) {
            const QString name = m_tfName->text();
            if (const qint64 found = getJobNumberIndexFromArrByName(name); found != kNotFound) {
                const JobNumberConfigPtr entry = m_arrJobNumber.at(found);
                forgetSavedPassword(*entry);
                removeJobNumberAtIndex(found);
                addToArrTopJobNumber(entry);
                saveJobNumberConfig(*entry);
            }
            simulateManualInputName(name, QString());
        }
    }

    if (info.value(QStringLiteral("needcheckcode")).toBool()) {
        if (m_eCaptchaStatus == AccountCaptcha) {
            hideLoginProcessView();
            chooseLoginTypeWhenFindNewCaptchType(JobNumberCaptcha);
            return;
        }
        m_eCaptchaStatus = JobNumberCaptcha;
        onBtnChangeJobNumCaptcha();
        showCaptchaInputAreaAnimated(true);
    } else {
        tryHideCaptcha(JobNumberCaptchaKind, false);
    }
    NotifyHUD::presentErrorNotify(message);
    hideLoginProcessView();
}

void SchoolLoginViewController::recordAccountLogin(bool account, const QVariantMap& info, qint64 /*httpStatusCode*/)
{
    const QString host = QUrl(info.value(QStringLiteral("url")).toString()).host();
    const CurUserInfo& user = CurUserInfo::instance();
    if (account) {
        if (isAccountTicketLoginInfoSet())
            LoginKivFailReport::addAccountTicLoginFailRecordForRespExcepWithAccount(user.strAccount(), host);
        else
            LoginKivFailReport::addAccountPwdLoginFailRecordForRespExcepWithAccount(user.strAccount(), host);
    } else if (isJobNumberTicketLoginInfoSet()) {
        LoginKivFailReport::addJobNumTicLoginFailRecordForRespExcepWithAccount(user.strJobNumber(), host);
    } else {
        LoginKivFailReport::addJobNumPwdLoginFailRecordForRespExcepWithAccount(user.strJobNumber(), host);
    }
}

void SchoolLoginViewController::onAutoLoginAccount(const UserConfigPtr& account)
{
    if (!platform::Services::reachability()->isReachable()) {
        hint("LoginViewController_msg_LoginFailed_WithoutNetwork");
        return;
    }
    platform::Services::analytics()->event(QStringLiteral("登录-自动登录"));
    loginWithAccount(account, false);
}

void SchoolLoginViewController::onAutoLoginJobNumber(const JobNumberConfigPtr& jobNumber)
{
    if (!platform::Services::reachability()->isReachable()) {
        hint("LoginViewController_msg_LoginFailed_WithoutNetwork");
        return;
    }
    platform::Services::analytics()->event(QStringLiteral("登录-工号自动登录"));
    loginWithJobNumber(jobNumber, false);
}

void SchoolLoginViewController::fakeLoginWithAccountName(const QString& name, bool manual)
{
    showLoginProcessView();
    proccessKivPrepareLogin();
    CurUserInfo& user = CurUserInfo::instance();
    user.setStrAccount(name);
    markAsTypedLogin(user);
    setLoginInFlight(false, !manual);
    clearAppointedCharLoginInfo();
}

void SchoolLoginViewController::startWorkWithIdentifyBindResult(const QVariantMap& result)
{
    hideBackButton(true);
    hideVerifyButton(false);
    QString username;
    QString password;
    const auto fallBack = [&](const char* warning) {
        LOG_WARN("%s", warning);
        startWork(false);
        m_tfName->setText(username);
        m_tfPwd->setText(password);
        onBtnLogin();
    };
    if (!result.contains(QStringLiteral("wem_uid")))
        return fallBack("startWorkWithIdentifyBindResult wem_uid empty");
    if (!result.contains(QStringLiteral("kiv_uid")))
        return fallBack("startWorkWithIdentifyBindResult kiv_uid empty");
    username = textOf(result, QStringLiteral("username"));
    password = textOf(result, QStringLiteral("password"));
    if (isBlankLoginText(username) || isBlankLoginText(password))
        return fallBack("startWorkWithIdentifyBindResult username or password empty");
    if (isBlankLoginText(textOf(result, QStringLiteral("ticket"))) || isBlankLoginText(textOf(result, QStringLiteral("blowfish"))))
        return fallBack("startWorkWithIdentifyBindResult ticket or blowfish empty");
    if (isBlankLoginText(textOf(result, QStringLiteral("sid"))))
        return fallBack("startWorkWithIdentifyBindResult sid empty");
    processIdentifyVeirfyResult(result);
}

void SchoolLoginViewController::processIdentifyVeirfyResult(const QVariantMap& result)
{
    const QString username = textOf(result, QStringLiteral("username"));
    const QString password = textOf(result, QStringLiteral("password"));
    startWork(false);
    m_tfName->setText(username);
    m_tfPwd->setText(password);
    fakeLoginWithAccountName(username, true);

    // The binding's identity belongs to the configured unit.
    const QJsonObject body{{QStringLiteral("wem_sid"), textOf(result, QStringLiteral("sid"))},
                           {QStringLiteral("wem_uid"), QJsonValue::fromVariant(result.value(QStringLiteral("wem_uid")))},
                           {QStringLiteral("uid"), QJsonValue::fromVariant(result.value(QStringLiteral("kiv_uid")))},
                           {QStringLiteral("unitid"), qint64(configuredUnitId())}};
    const QVariantMap reply{{QStringLiteral("httpCode"), 200},
                            {QStringLiteral("responseData"), QJsonDocument(body).toJson(QJsonDocument::Compact)},
                            {QStringLiteral("ticket"), result.value(QStringLiteral("ticket"))},
                            {QStringLiteral("blowfish"), result.value(QStringLiteral("blowfish"))},
                            {QStringLiteral("type"), 2}};
    LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(reply);
    if (!proccessKivSuccessLoginInfo(reply)) {
        m_tfName->setText(username);
        m_tfPwd->setText(password);
    }
}
