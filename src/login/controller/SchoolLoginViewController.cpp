// The login screen itself: construction, login types and the two captchas, filling the form from
// the remembered accounts, automatic login, and the start and stop of its work.
#include "login/controller/SchoolLoginViewController.h"

#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/component/LoginComponentInterfaceInstance.h"
#include "login/controller/detail/SchoolLoginSecurityCenterClient.h"
#include "login/report/YbLoginFailReporter.h"
#include "login/view/LoginImages.h"
#include "login/view/LoginWaitView.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIApplication_ViewExtern.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QDir>

namespace {

// The product's own folder in the failure reporter's relative path.
const QString kFailReportDbRelativePath = QStringLiteral("/Tovane/loginFailReport");

} // namespace

SchoolLoginViewController::SchoolLoginViewController(bool canBack, bool canGoToVerify, ScreenBlock viewComplete)
    : m_viewLoadComplete(std::move(viewComplete))
{
    const QVariantMap& product = ZqBaseFileConfigManager::shareManager().productConfigAttributes();
    m_appIdOnKiv = static_cast<std::int64_t>(zq_fileConfigProductLoginKivAppID(product));
    m_appIdOnVexo = static_cast<std::uint16_t>(zq_fileConfigProductLoginVexoAppID(product));
    m_securityCenterClient = std::make_shared<SchoolLoginSecurityCenterClient>(this, m_appIdOnVexo);
    m_agentForVexoSCLogin = LoginComponentInterfaceInstance::singleton()->securityCenterLoginAgent(m_securityCenterClient);
    m_bCanBack = canBack;
    m_bCanGoToVerify = canGoToVerify;
    regPersistedNotification();
    YbLoginFailReporter::createSingletonWithDBRelaPath(kFailReportDbRelativePath);
    if (const std::shared_ptr<YbLoginFailReporter> reporter = YbLoginFailReporter::getSingleton())
        reporter->startUp();
}

SchoolLoginViewController::~SchoolLoginViewController()
{
    unregPersistedNotification();
    unregTempNotification();
    if (m_hoJobNumLoginCheckcode)
        m_hoJobNumLoginCheckcode->cancel();
    m_agentForVexoSCLogin->shutdown();
    if (const std::shared_ptr<YbLoginFailReporter> reporter = YbLoginFailReporter::getSingleton())
        reporter->shutDown();
    YbLoginFailReporter::destroySingleton();
}

void SchoolLoginViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    if (!m_clientBackground || m_picturesAwaitUncover || m_ownPicturesShown)
        return;
    showOwnPictures();
    if (!m_loginWaitView->isHidden())
        m_loginWaitView->setHidden(false); // loads its pictures again
}

void SchoolLoginViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (!m_clientBackground)
        return;
    releaseOwnPictures();
    m_loginWaitView->releasePictures();
}

void SchoolLoginViewController::setPicturesAwaitUncover(bool awaits)
{
    m_picturesAwaitUncover = awaits;
    if (!awaits && m_clientBackground && !m_ownPicturesShown)
        showOwnPictures();
}

void SchoolLoginViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    setupStatusBarStyle(UIApplication::sharedApplication());
    const QString resources = platform::Sandbox::cachesDirectory() + QStringLiteral("/res/");
    if (QDir().mkpath(resources))
        (void)platform::Sandbox::excludeFromBackup(resources);
    else
        LOG_ERROR("the resource cache folder %@ cannot be made", resources);

    createTopBarView();
    createLoginWaitView();
    createLoginView();
    updateLoginViewForLoginType(EitherLogin);
    createLoginExtraView();
    if (!m_picturesAwaitUncover)
        showOwnPictures();
    hideCaptchaInputAreaAnimated(false);
    hideVerifyButton(!m_bCanGoToVerify);
    hideBackButton(!m_bCanBack);
    if (m_viewLoadComplete)
        m_viewLoadComplete(this);
}

bool SchoolLoginViewController::startWork(bool allowAutoLogin)
{
    m_eLoginType = EitherLogin;
    m_eCaptchaStatus = NoCaptcha;
    closeLoginUserListView();
    updateLoginViewForLoginType(EitherLogin);
    clearUnseenAccountLoginInputInfo();
    clearUnseenJobNumberLoginInputInfo();
    regTempNotification();
    JobNumberConfigPtr jobNumber;
    UserConfigPtr account;
    tryLoadInitJobNumber(&jobNumber, &account);
    loadAllAccount();
    loadAllJobNumber();
    if (!allowAutoLogin)
        return false;
    if (account)
        return tryInitAutoLoginWithAccount(account);
    if (jobNumber)
        return tryInitAutoLoginWithJobNumber(jobNumber);
    return false;
}

void SchoolLoginViewController::startWorkWithLoginName(const QString& name)
{
    hideBackButton(true);
    hideVerifyButton(false);
    startWork(false);
    simulateManualInputName(name, QStringLiteral(""));
}

void SchoolLoginViewController::stopWork()
{
    setArrAccount({});
    setArrJobNumber({});
    cancelReqJobNumberCaptcha();
    m_agentForVexoSCLogin->shutdown();
    hideCaptchaInputAreaAnimated(false);
    unregTempNotification();
}

void SchoolLoginViewController::tryLoadInitJobNumber(JobNumberConfigPtr* jobNumber, UserConfigPtr* account)
{
    JobNumberConfigPtr lastJobNumber = getLastLoginJobNumber();
    UserConfigPtr lastAccount = getLastLoginAccount();
    if (!lastJobNumber && !lastAccount) {
        clearInputAsEmptyAccountLogin();
        clearInputAsEmptyJobNumberLogin();
    } else if (lastJobNumber && lastAccount) {
        // Equal times favour the job number.
        if (lastAccount->dwLastTime() > lastJobNumber->dwLastTime())
            lastJobNumber.reset();
        else
            lastAccount.reset();
    }
    if (lastAccount)
        tryLoadInitAccount(lastAccount);
    else if (lastJobNumber)
        tryLoadInitJobNumber(lastJobNumber);
    *jobNumber = lastJobNumber;
    *account = lastAccount;
}

void SchoolLoginViewController::tryLoadInitAccount(const UserConfigPtr& account)
{
    clearInputAsEmptyJobNumberLogin();
    restoreAccountLoginInfo(account);
    if (m_tfPwd->text().isEmpty())
        m_tfPwd->becomeFirstResponder();
}

void SchoolLoginViewController::tryLoadInitJobNumber(const JobNumberConfigPtr& jobNumber)
{
    clearInputAsEmptyAccountLogin();
    restoreJobNumberLoginInfo(jobNumber);
    if (m_tfPwd->text().isEmpty())
        m_tfPwd->becomeFirstResponder();
}

void SchoolLoginViewController::restoreAccountLoginInfo(const UserConfigPtr& account)
{
    clearUnseenAccountLoginInputInfo();
    m_tfName->setText(account->strAccount());
    m_ullWemUid = account->qwWemUid();
    // A remembered password comes as its ticket; one this start cannot open is none.
    askForPasswordAgain(account->bSavePassword() && !isTicketLoginInfoSetOnAccount(*account));
    if (account->bSavePassword() && isTicketLoginInfoSetOnAccount(*account)) {
        m_tfPwd->setText(kPasswordMask);
        m_strAccountLoginTicket = account->strTicket();
        m_strAccountLoginBlowfish = account->strBlowFish();
        cancelReqJobNumberCaptcha();
        hideCaptchaInputAreaAnimated(false);
        m_agentForVexoSCLogin->shutdown();
    } else {
        m_tfPwd->setText(QString());
        m_agentForVexoSCLogin->startup();
    }
    if (account->dwLastUnitId() != 0 && account->qwLastUid() != 0) {
        m_charAccountLogin = YbKivOrgCharacterIdentifier::initWithUnitID(account->dwLastUnitId(),
                                                                        static_cast<std::int64_t>(account->qwLastUid()));
        m_strAccountLoginName = m_tfName->text();
    } else {
        clearAppointedCharLoginInfo();
    }
    clearUnseenJobNumberLoginInputInfo();
}

void SchoolLoginViewController::restoreJobNumberLoginInfo(const JobNumberConfigPtr& jobNumber)
{
    clearUnseenJobNumberLoginInputInfo();
    m_tfName->setText(jobNumber->strJobNumber());
    cancelReqJobNumberCaptcha();
    askForPasswordAgain(jobNumber->bSavePassword() && !isTicketLoginInfoSetOnJobNumber(*jobNumber));
    if (jobNumber->bSavePassword() && isTicketLoginInfoSetOnJobNumber(*jobNumber)) {
        m_tfPwd->setText(kPasswordMask);
        m_strJobNumLoginTicket = jobNumber->strTicket();
        m_strJobNumLoginBlowfish = jobNumber->strBlowFish();
        hideCaptchaInputAreaAnimated(false);
        m_agentForVexoSCLogin->shutdown();
    } else {
        m_tfPwd->setText(QString());
        tryHideCaptcha(JobNumberCaptchaKind, false);
        m_agentForVexoSCLogin->startup();
    }
    clearUnseenAccountLoginInputInfo();
}

void SchoolLoginViewController::askForPasswordAgain(bool ask)
{
    m_tfPwd->setPlaceholder(ask ? kPasswordAgainPlaceholder : kPasswordPlaceholder);
}

void SchoolLoginViewController::clearUnseenAccountLoginInputInfo()
{
    m_ullWemUid = 0;
    clearAccountTicketLoginInfo();
    clearAppointedCharLoginInfo();
}

void SchoolLoginViewController::clearUnseenJobNumberLoginInputInfo()
{
    clearJobNumberTicketLoginInfo();
    m_strCookieFromCaptcha = QStringLiteral("");
}

bool SchoolLoginViewController::tryInitAutoLoginWithAccount(const UserConfigPtr& account)
{
    if (!allowAutoLoginForAccount(account))
        return false;
    scheduleAutoLogin([account](SchoolLoginViewController* screen) { screen->onAutoLoginAccount(account); });
    return true;
}

bool SchoolLoginViewController::tryInitAutoLoginWithJobNumber(const JobNumberConfigPtr& jobNumber)
{
    if (!allowAutoLoginForJobNumber(jobNumber))
        return false;
    scheduleAutoLogin([jobNumber](SchoolLoginViewController* screen) { screen->onAutoLoginJobNumber(jobNumber); });
    return true;
}

void SchoolLoginViewController::scheduleAutoLogin(std::function<void(SchoolLoginViewController*)> start)
{
    platform::DispatchQueue::main()->after(kAutoLoginDelay, [self = QPointer<SchoolLoginViewController>(this),
                                                            start = std::move(start)] {
        if (self)
            start(self);
    });
}

void SchoolLoginViewController::resetForLoginType(int type)
{
    m_eLoginType = type;
    m_eCaptchaStatus = NoCaptcha;
    closeLoginUserListView();
    if (type == JobNumberLogin) {
        updateLoginViewForLoginType(JobNumberLogin);
        hideCaptchaInputAreaAnimated(false);
        m_agentForVexoSCLogin->shutdown();
    } else if (type == AccountLogin) {
        updateLoginViewForLoginType(AccountLogin);
        hideCaptchaInputAreaAnimated(false);
        cancelReqJobNumberCaptcha();
        m_agentForVexoSCLogin->shutdown();
        m_agentForVexoSCLogin->startup();
    }
    updateShowUserListButton();
}

void SchoolLoginViewController::chooseLoginTypeWhenFindNewCaptchType(int captchaKind)
{
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        QStringLiteral("登录发生错误"), QStringLiteral("请指定其中一种登录方式？"), NSTextAlignment::Center,
        QStringLiteral("学号登录"), QStringLiteral("Zelt通行证登录"), QVariant(),
        [self = QPointer<SchoolLoginViewController>(this), captchaKind](const QVariant&) {
            if (self)
                self->chooseLoginType(JobNumberLogin, captchaKind);
        },
        [self = QPointer<SchoolLoginViewController>(this), captchaKind](const QVariant&) {
            if (self)
                self->chooseLoginType(AccountLogin, captchaKind);
        });
}

void SchoolLoginViewController::chooseLoginType(int type, int captchaKind)
{
    m_eLoginType = type;
    closeLoginUserListView();
    if (type == JobNumberLogin) {
        m_agentForVexoSCLogin->shutdown();
        updateLoginViewForLoginType(JobNumberLogin);
        if (captchaKind == JobNumberCaptcha || captchaKind == AccountCaptcha) {
            hideCaptchaInputAreaAnimated(false);
            m_eCaptchaStatus = JobNumberCaptcha;
            onBtnChangeJobNumCaptcha();
            showCaptchaInputAreaAnimated(false);
        }
    } else if (type == AccountLogin) {
        m_eCaptchaStatus = NoCaptcha;
        updateLoginViewForLoginType(AccountLogin);
        hideCaptchaInputAreaAnimated(false);
        cancelReqJobNumberCaptcha();
        m_agentForVexoSCLogin->shutdown();
        m_agentForVexoSCLogin->startup();
    }
    updateShowUserListButton();
}

bool SchoolLoginViewController::isDoingReqAccountCaptcha() const
{
    return m_agentForVexoSCLogin->isDoingReqCaptcha();
}

void SchoolLoginViewController::cancelReqJobNumberCaptcha()
{
    if (!m_hoJobNumLoginCheckcode)
        return;
    m_hoJobNumLoginCheckcode->cancel();
    m_hoJobNumLoginCheckcode.reset();
    if (m_tfCaptcha)
        m_tfCaptcha->setText(QString());
}
