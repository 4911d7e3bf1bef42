// The login screen as delegate: of its three text fields, of the saved-account drop-down, of the
// security-centre agent and of the identity choice.
#include "login/controller/SchoolLoginViewController.h"

#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/session/LoginAccountStore.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace {

QString localizedWithReason(const char* key, const QString& reason)
{
    return platform::format(platform::localizedString(QString::fromLatin1(key)), reason);
}

QString loginFailedCannotGenerateCode()
{
    return localizedWithReason("YbVwCtrlKivLoginInternal_alert_Msg_LoginFailed",
                               platform::localizedString(QStringLiteral("YbVwCtrlKivLoginInternal_alert_Msg_CantGenerateCode")));
}

} // namespace

// --- Text fields ---

bool SchoolLoginViewController::textFieldShouldBeginEditing(UITextField* field)
{
    m_shouldTextField = field;
    return true;
}

void SchoolLoginViewController::textFieldDidBeginEditing(UITextField* field)
{
    if (UIWindow* window = field->window(); window && !window->isKeyWindow())
        window->makeKeyWindow();
    m_curTextField = field;
    if (m_curTextField == m_shouldTextField)
        m_shouldTextField = nullptr;
}

bool SchoolLoginViewController::forgetWhatTheLoginFieldsHeld(UITextField* field)
{
    if (field != m_tfName && field != m_tfPwd)
        return false;
    if (field == m_tfName) {
        m_tfPwd->setText(QString());
        askForPasswordAgain(false);
        tryHideCaptcha(JobNumberCaptchaKind, true);
        cancelReqJobNumberCaptcha();
    }
    clearUnseenAccountLoginInputInfo();
    clearJobNumberTicketLoginInfo();
    return true;
}

bool SchoolLoginViewController::shouldChangeCharactersInRange(UITextField* field, NSRange, const QString&)
{
    // Every keystroke lands here; the agent needs starting once, not again at each character.
    if (forgetWhatTheLoginFieldsHeld(field) && !m_agentForVexoSCLogin->isStartedUp())
        m_agentForVexoSCLogin->startup();
    return true;
}

bool SchoolLoginViewController::textFieldShouldClear(UITextField* field)
{
    forgetWhatTheLoginFieldsHeld(field);
    return true;
}

// --- The saved-account drop-down ---

void SchoolLoginViewController::didSelectItemAtIndex(LoginUserListView* list, qint64 index)
{
    if (list != m_loginUserListView || index < 0 || index >= list->arrUser().size())
        return;
    const UserConfigPtr entry = list->arrUser().at(index);
    if (const auto jobNumber = std::dynamic_pointer_cast<JobNumberConfig>(entry)) {
        const qint64 found = getJobNumberIndexFromArrByName(jobNumber->strJobNumber());
        if (found != kNotFound) {
            selectJobNumberAtIndex(found);
            return;
        }
    } else {
        const qint64 found = getAccountIndexFromArrByName(entry->strAccount());
        if (found != kNotFound) {
            selectAccountAtIndex(found);
            return;
        }
    }
    LOG_WARN("LoginUserListView didSelectItemAtIndex not found");
}

void SchoolLoginViewController::didDeleteItemAtIndex(LoginUserListView* list, qint64 index)
{
    if (list != m_loginUserListView || index < 0 || index >= list->arrUser().size())
        return;
    const UserConfigPtr entry = list->arrUser().at(index);
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        QStringLiteral("删除记录"), QStringLiteral("确定删除这条登录记录？"), NSTextAlignment::Center,
        QStringLiteral("确定"), QStringLiteral("取消"), QVariant(),
        [self = QPointer<SchoolLoginViewController>(this), entry](const QVariant&) {
            if (!self)
                return;
            QString name;
            if (const auto jobNumber = std::dynamic_pointer_cast<JobNumberConfig>(entry)) {
                name = jobNumber->strJobNumber();
                if (const qint64 found = self->getJobNumberIndexFromArrByName(name); found != kNotFound)
                    self->removeJobNumberAtIndex(found);
                LoginAccountStore::current()->removeJobNumberConfig(*jobNumber);
            } else {
                name = entry->strAccount();
                if (const qint64 found = self->getAccountIndexFromArrByName(name); found != kNotFound)
                    self->removeAccountAtIndex(found);
                LoginAccountStore::current()->removeUserConfig(*entry);
            }
            if (self->m_tfName->text() == name)
                self->simulateManualInputName(QString(), QString());
        },
        [](const QVariant&) {});
}

void SchoolLoginViewController::didClosedLoginUserListView(LoginUserListView* list)
{
    if (list == m_loginUserListView)
        m_loginUserListView = nullptr;
}

// --- The security centre ---

void SchoolLoginViewController::didInitWithCaptchaData(const std::optional<QByteArray>& captcha)
{
    if (!captcha) {
        removeCaptchaImage();
        return;
    }
    if (m_eCaptchaStatus == JobNumberCaptcha) {
        chooseLoginTypeWhenFindNewCaptchType(AccountCaptcha);
        return;
    }
    m_eCaptchaStatus = AccountCaptcha;
    if (!showCaptchaData(*captcha))
        NotifyHUD::presentErrorNotify(
            platform::localizedString(QStringLiteral("YbVwCtrlKivLoginInternal_alert_Msg_GenerateCodeFailed")));
    showCaptchaInputAreaAnimated(true);
}

void SchoolLoginViewController::didInterruptLoginWithCaptchaData(const QByteArray& captcha)
{
    hideLoginProcessView();
    if (m_eCaptchaStatus == JobNumberCaptcha) {
        chooseLoginTypeWhenFindNewCaptchType(AccountCaptcha);
        return;
    }
    m_eCaptchaStatus = AccountCaptcha;
    if (showCaptchaData(captcha)) {
        m_tfCaptcha->setText(QString());
    } else {
        LOG_WARN("无法生成验证码图像");
        NotifyHUD::presentErrorNotify(
            platform::localizedString(QStringLiteral("YbVwCtrlKivLoginInternal_alert_Msg_GenerateCodeFailed")));
    }
    showCaptchaInputAreaAnimated(true);
    m_tfCaptcha->becomeFirstResponder();
}

void SchoolLoginViewController::loginToSecurityCenterDidFailToInit(const QString& reason)
{
    NotifyHUD::presentErrorNotify(localizedWithReason("YbVwCtrlKivLoginInternal_alert_Msg_FristLoginError", reason));
}

void SchoolLoginViewController::loginToSecurityCenterDidFailToInitForLogin(const QString& reason)
{
    if (m_eLoginType == AccountLogin) {
        NotifyHUD::presentErrorNotify(localizedWithReason("YbVwCtrlKivLoginInternal_alert_Msg_FristLoginError", reason));
        hideLoginProcessView();
        return;
    }
    reattemptLoginForJobNumber();
}

void SchoolLoginViewController::didManualGetCaptchaData(const std::optional<QByteArray>& captcha)
{
    if (!captcha) {
        LOG_WARN("没有发现新验证码");
        removeCaptchaImage();
        return;
    }
    if (showCaptchaData(*captcha)) {
        m_tfCaptcha->setText(QString());
    } else {
        LOG_WARN("无法生成验证码图像");
        NotifyHUD::presentErrorNotify(
            platform::localizedString(QStringLiteral("YbVwCtrlKivLoginInternal_alert_Msg_GenerateCodeFailed")));
    }
}

void SchoolLoginViewController::didFailToManualGetCaptchaDataWithReason(const QString& reason, bool restartedInit)
{
    removeCaptchaImage();
    m_tfCaptcha->setText(QString());
    NotifyHUD::presentErrorNotify(localizedWithReason("YbVwCtrlKivLoginInternal_alert_Msg_RefreshCodeError", reason));
    if (restartedInit)
        tryHideCaptcha(AccountCaptchaKind, false);
}

void SchoolLoginViewController::didLoginAndGetCookie(const QString& cookie)
{
    YbKivAccountCookieLoginParam param;
    param.strAccount = m_tfName->text();
    param.strCookie = cookie;
    param.appid = m_appIdOnKiv;
    if (m_charAccountLogin && param.strAccount == m_strAccountLoginName) {
        param.kivUid = static_cast<std::uint64_t>(m_charAccountLogin->kivUID);
        param.kivUnitId = static_cast<std::uint64_t>(m_charAccountLogin->kivUnitID);
    }
    hideCaptchaInputAreaAnimated(false);
    m_eCaptchaStatus = NoCaptcha;
    startAccountCookieLogin(param);
}

void SchoolLoginViewController::didFailToLoginWithReason(const QString& reason, bool restartedInit, bool passwordError,
                                                         bool captchaError, const std::optional<QByteArray>& captcha)
{
    if (captcha && m_eCaptchaStatus == JobNumberCaptcha) {
        hideLoginProcessView();
        chooseLoginTypeWhenFindNewCaptchType(AccountCaptcha);
        return;
    }
    const QString failed = localizedWithReason("YbVwCtrlKivLoginInternal_alert_Msg_LoginFailed", reason);
    if (m_eLoginType == AccountLogin) {
        if (passwordError) {
            m_tfPwd->setText(QString());
            m_tfPwd->becomeFirstResponder();
        }
        if (captchaError) {
            m_tfCaptcha->setText(QString());
            m_tfCaptcha->becomeFirstResponder();
        }
        if (restartedInit)
            tryHideCaptcha(AccountCaptchaKind, false);
        if (captcha) {
            m_eCaptchaStatus = AccountCaptcha;
            const bool shown = showCaptchaData(*captcha);
            if (shown)
                m_tfCaptcha->setText(QString());
            showCaptchaInputAreaAnimated(true);
            m_tfCaptcha->becomeFirstResponder();
            if (!shown) {
                NotifyHUD::presentErrorNotify(loginFailedCannotGenerateCode());
                hideLoginProcessView();
                return;
            }
        } else {
            tryHideCaptcha(AccountCaptchaKind, true);
        }
        NotifyHUD::presentErrorNotify(failed);
        hideLoginProcessView();
        return;
    }

    m_tfCaptcha->setText(QString());
    QString prepared;
    if (captcha) {
        m_eCaptchaStatus = AccountCaptcha;
        if (!showCaptchaData(*captcha) && captchaError)
            prepared = loginFailedCannotGenerateCode();
        showCaptchaInputAreaAnimated(false);
    } else {
        tryHideCaptcha(AccountCaptchaKind, false);
    }
    if (captchaError) {
        if (restartedInit)
            tryHideCaptcha(AccountCaptchaKind, false);
        if (passwordError) {
            m_tfPwd->setText(QString());
            m_tfPwd->becomeFirstResponder();
        } else if (!restartedInit) {
            m_tfCaptcha->becomeFirstResponder();
        }
        NotifyHUD::presentErrorNotify(prepared.isEmpty() ? failed : prepared);
        hideLoginProcessView();
        return;
    }
    if (restartedInit) {
        tryHideCaptcha(AccountCaptchaKind, false);
        m_agentForVexoSCLogin->shutdown();
    }
    m_nbAccountLoginIsAuto.reset();
    reattemptLoginForJobNumber();
}

// --- Identity choice ---

void SchoolLoginViewController::dismissSelectRoleViewController(SelectRoleViewController*)
{
    hideLoginProcessView();
}

void SchoolLoginViewController::pickRole(SelectRoleViewController* screen, const RoleInfo& role)
{
    changeRole(role, screen);
}

bool SchoolLoginViewController::shouldShowAsCurrentByRole(SelectRoleViewController*, const RoleInfo&)
{
    return false;
}

void SchoolLoginViewController::createRole(SelectRoleViewController* screen, const RoleInfo& role)
{
    changeRole(role, screen);
}

void SchoolLoginViewController::gotoVerifyIndentifyAfterDismissSelectRoleViewController(SelectRoleViewController*)
{
    hideLoginProcessView();
    if (m_bCanBack)
        onGoBack();
    else if (m_bCanGoToVerify)
        onGoToVerify();
}
