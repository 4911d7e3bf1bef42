// The login screen's touch handlers and the notifications it observes.
#include "login/controller/SchoolLoginViewController.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/session/LoginKivLogout.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include "platform/Analytics.h"
#include "platform/IconBadge.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

#include <QUrl>

// Enter in the name, password or captcha field, or with no field focused, logs in as the button
// does; its checks move the focus to a field still empty.
UIControl* SchoolLoginViewController::defaultControl() const
{
    return m_btnLogin;
}

void SchoolLoginViewController::onPressClientAreaBackground()
{
    for (UITextField* field : {m_tfCaptcha, m_tfName, m_tfPwd})
        field->resignFirstResponder();
}

void SchoolLoginViewController::onShowList()
{
    resignFirstResponderForAllInput();
    if (isOpenedLoginUserListView()) {
        closeLoginUserListView();
        return;
    }
    reviseNamePasswordInput();
    showLoginUserListView();
}

void SchoolLoginViewController::selectAccountAtIndex(qint64 index)
{
    const UserConfigPtr account = accountAtIndex(index);
    if (!account)
        return;
    tryHideCaptcha(AccountCaptchaKind, false);
    clearInputAsEmptyAccountLogin();
    restoreAccountLoginInfo(account);
}

void SchoolLoginViewController::selectJobNumberAtIndex(qint64 index)
{
    if (const JobNumberConfigPtr jobNumber = jobNumberConfgAtIndex(index))
        restoreJobNumberLoginInfo(jobNumber);
}

void SchoolLoginViewController::onBtnLogin()
{
    switch (m_eLoginType) {
    case JobNumberLogin:
        onBtnJobNumLogin();
        break;
    case AccountLogin:
        onBtnAccountLogin();
        break;
    default:
        if (isDoingReqJobNumberCaptcha())
            NotifyHUD::presentHintNotify(QStringLiteral("正在获取验证码\n请稍等"));
        else if (isJobNumberTicketLoginInfoSet())
            onBtnJobNumLogin();
        else
            onBtnAccountLogin();
        break;
    }
}

void SchoolLoginViewController::onBtnAccountLogin()
{
    closeLoginUserListView();
    resignFirstResponderForAllInput();
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    platform::Services::analytics()->event(QStringLiteral("登录-登录按钮"));
    loginWithAccount(nullptr, true);
}

void SchoolLoginViewController::onBtnJobNumLogin()
{
    closeLoginUserListView();
    resignFirstResponderForAllInput();
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    platform::Services::analytics()->event(QStringLiteral("登录-工号登录按钮"));
    loginWithJobNumber(nullptr, true);
}

void SchoolLoginViewController::onSwitchLogin()
{
    if (m_eLoginType == JobNumberLogin)
        resetForLoginType(AccountLogin);
    else if (m_eLoginType == AccountLogin)
        resetForLoginType(JobNumberLogin);
}

void SchoolLoginViewController::onBtnChangeCaptcha()
{
    if (m_eCaptchaStatus == AccountCaptcha)
        onBtnChangeAccountCaptcha();
    else if (m_eCaptchaStatus == JobNumberCaptcha)
        onBtnChangeJobNumCaptcha();
}

void SchoolLoginViewController::onBtnChangeAccountCaptcha()
{
    if (isDoingReqAccountCaptcha()) {
        LOG_WARN("重复的帐号登录刷新验证码请求");
        return;
    }
    m_tfCaptcha->setText(QString());
    m_agentForVexoSCLogin->startReqCaptcha();
}

void SchoolLoginViewController::onBtnChangeJobNumCaptcha()
{
    if (m_hoJobNumLoginCheckcode) {
        LOG_WARN("重复的工号登录刷新验证码请求");
        return;
    }
    m_tfCaptcha->setText(QString());
    m_strCookieFromCaptcha = QStringLiteral("");
    removeCaptchaImage();
    m_hoJobNumLoginCheckcode = LoginKivJobNumberLogin::requestLoginCheckCodeWithOperationBlock(
        [self = QPointer<SchoolLoginViewController>(this)](const HTTPRequestOperation::Ptr&, const QString& message,
                                                           bool success, const std::optional<QVariantMap>& info) {
            if (!self)
                return;
            self->m_hoJobNumLoginCheckcode.reset();
            self->m_tfCaptcha->setText(QString());
            if (success && info) {
                self->showCaptchaData(info->value(QStringLiteral("imgcode")).toByteArray());
                self->m_strCookieFromCaptcha = info->value(QStringLiteral("cookie")).toString();
            } else {
                NotifyHUD::presentErrorNotify(message, self->m_ctrlClientArea);
            }
        });
}

void SchoolLoginViewController::onForgetPassword()
{
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        QStringLiteral("找回密码详见网络中心主页“屿院通行证”"), QString(), NSTextAlignment::Center,
        QStringLiteral("找回屿院通行证密码"), QStringLiteral("返回"), QVariant(),
        [self = QPointer<SchoolLoginViewController>(this)](const QVariant&) {
            if (self)
                self->onForgetAccountPassword();
        },
        [](const QVariant&) {});
}

void SchoolLoginViewController::onForgetAccountPassword()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    openWebViewControllerWithUrl(QStringLiteral("https://") + hosts.value(QStringLiteral("main")).toString()
                                 + QStringLiteral("/ids/LoginHelp.aspx"));
}

void SchoolLoginViewController::onServiceTel()
{
    // The desktop has no dialler: the "tel:" address goes to whatever handles it.
    if (!platform::Services::urlOpener()->openURL(QUrl(QStringLiteral("tel:") + kServiceTelephone)))
        LOG_WARN("the customer-service number cannot be called from here");
}

void SchoolLoginViewController::onGoToVerify()
{
    if (m_goVerify)
        m_goVerify(this);
}

void SchoolLoginViewController::onGoBack()
{
    if (m_goBack)
        m_goBack(this);
}

void SchoolLoginViewController::leftHeaderButtonClick(UIButton*)
{
    onGoBack();
}

void SchoolLoginViewController::regPersistedNotification()
{
    if (!m_beforeLogoutToken.isActive())
        m_beforeLogoutToken = platform::NotificationCenter::defaultCenter().addObserver(
            LoginKivLogout::kBeforeLogoutNotification,
            [self = QPointer<SchoolLoginViewController>(this)](const platform::Notification&) {
                if (self)
                    self->handleNotifyBeforeLogout();
            });
}

void SchoolLoginViewController::unregPersistedNotification()
{
    m_beforeLogoutToken.reset();
}

void SchoolLoginViewController::regTempNotification()
{
    if (!m_keyboardToken.isActive())
        m_keyboardToken = platform::NotificationCenter::defaultCenter().addObserver(
            UIKeyboardWillShowNotification,
            [self = QPointer<SchoolLoginViewController>(this)](const platform::Notification&) {
                if (self)
                    self->handleNotifyKeyboardWillShow();
            });
}

void SchoolLoginViewController::unregTempNotification()
{
    m_keyboardToken.reset();
}

void SchoolLoginViewController::handleNotifyKeyboardWillShow()
{
    if (isShowedLoginProcessView())
        resignFirstResponderForAllInput();
    if (isOpenedLoginUserListView())
        closeLoginUserListView();
}

void SchoolLoginViewController::handleNotifyBeforeLogout()
{
    hideBackButton(true);
    hideVerifyButton(false);
    m_goVerify = LoginKivInterfaceInstance::action_LoginGoToVerify();
    startWork(false);
    platform::Services::iconBadge()->setBadgeNumber(0);
    CurUserInfo::instance().setDetailUserInfo(nullptr);
}
