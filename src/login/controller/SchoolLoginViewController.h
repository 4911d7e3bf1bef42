#pragma once

#include "login/controller/SelectRoleViewController.h"
#include "login/kiv/LoginKivAccountLogin.h"
#include "login/kiv/LoginKivJobNumberLogin.h"
#include "login/role/YbKivOrgCharacterIdentifier.h"
#include "login/view/LoginUserListView.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "user/core/JobNumberConfig.h"
#include "user/core/UserConfig.h"

#include "platform/NotificationCenter.h"
#include "uikit/UITextField.h"

#include <QList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class CurUserInfo;
class LoginWaitView;
class SchoolLoginSecurityCenterClient;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;
class YbVexoSecurityCenterLoginAgent;

// The school login screen: the application's front screen and the screen logout returns to.
// One form serves two login systems: the pass account (password through the security centre,
// whose cookie the office platform exchanges for a session, or a remembered ticket) and the job
// or student number (password or remembered ticket straight at the office platform). Login
// type 2, the type of every start of work, tries the pass account and falls back to the job
// number; types 0 and 1 keep to one system. Every accepted reply fills the current user, saves
// the remembered account and leads through identity choice to the main tab screen.
//
// The methods are spread over files by concern: _ViewTop (views, captcha row, drop-down, wait
// view), _Model (remembered accounts and tickets) and _Navigation (the screens after a login),
// _Delegates (text fields, drop-down, security centre, identity choice), this file (controls,
// login types, start and stop of work), _Flow (logins and reply analysis), _Events (buttons and
// notifications) and _RoleChoice (the identity a login enters with). Main thread.
class SchoolLoginViewController : public ZqBaseViewController,
                                  public UITextFieldDelegate,
                                  public LoginUserListViewDelegate,
                                  public SelectRoleDelegate {
public:
    using ScreenBlock = std::function<void(SchoolLoginViewController* screen)>;
    using UserConfigPtr = std::shared_ptr<UserConfig>;
    using JobNumberConfigPtr = std::shared_ptr<JobNumberConfig>;

    enum LoginType { JobNumberLogin = 0, AccountLogin = 1, EitherLogin = 2 };
    enum CaptchaStatus { NoCaptcha = 0, JobNumberCaptcha = 1, AccountCaptcha = 2 };
    // The captcha kinds `tryHideCaptcha` takes.
    enum CaptchaKind { JobNumberCaptchaKind = 0, AccountCaptchaKind = 1 };

    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static constexpr int kMaxListRows = 5;
    static constexpr std::chrono::milliseconds kAutoLoginDelay{800};
    static inline const QString kPasswordMask = QStringLiteral("********");
    static inline const QString kPasswordPlaceholder = QStringLiteral("密码");
    // The password field's placeholder while the entry shown has a remembered password whose
    // ticket this start cannot open.
    static inline const QString kPasswordAgainPlaceholder = QStringLiteral("请重新输入密码");
    // The customer service's number, shown under the form and offered for a call.
    static inline const QString kServiceTelephone = QStringLiteral("0592-2186110");

    SchoolLoginViewController(bool canBack, bool canGoToVerify, ScreenBlock viewComplete);
    ~SchoolLoginViewController() override;

    void viewDidLoad() override;
    // Covered by another screen (the main tabs after a login), the screen lets go of its own
    // pictures (the background, the fields', the buttons' and the top bar's); it shows them again
    // when it comes back.
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The welcome pages of a first start cover the screen from its first frame: while `awaits`
    // (set before the view loads, cleared once they are gone) it decodes none of its own pictures.
    void setPicturesAwaitUncover(bool awaits);
    bool headerPicturesAwaitUncover() const override { return m_picturesAwaitUncover; }

    // --- Controls, login types, start and stop of work ---
    // Resets the form, restores the most recent remembered account and, when allowed and the
    // account qualifies, schedules its automatic login; answers whether one was scheduled.
    bool startWork(bool allowAutoLogin);
    void stopWork();
    void startWorkWithLoginName(const QString& name);
    void startWorkWithIdentifyBindResult(const QVariantMap& result);
    void tryLoadInitJobNumber(JobNumberConfigPtr* jobNumber, UserConfigPtr* account);
    void tryLoadInitAccount(const UserConfigPtr& account);
    void tryLoadInitJobNumber(const JobNumberConfigPtr& jobNumber);
    void restoreAccountLoginInfo(const UserConfigPtr& account);
    void restoreJobNumberLoginInfo(const JobNumberConfigPtr& jobNumber);
    // Whether the password field asks for the password again (kPasswordAgainPlaceholder).
    void askForPasswordAgain(bool ask);
    void clearUnseenAccountLoginInputInfo();
    void clearUnseenJobNumberLoginInputInfo();
    bool tryInitAutoLoginWithAccount(const UserConfigPtr& account);
    bool tryInitAutoLoginWithJobNumber(const JobNumberConfigPtr& jobNumber);
    void resetForLoginType(int type);
    void chooseLoginTypeWhenFindNewCaptchType(int captchaKind);
    void chooseLoginType(int type, int captchaKind);
    bool isDoingReqAccountCaptcha() const;
    bool isDoingReqJobNumberCaptcha() const { return m_hoJobNumLoginCheckcode != nullptr; }
    void cancelReqJobNumberCaptcha();

    // --- Views (_ViewTop) ---
    void hideBackButton(bool hide);
    void hideVerifyButton(bool hide);
    void updateLoginViewForLoginType(int type);
    void hideCaptchaInputAreaAnimated(bool animated);
    void showCaptchaInputAreaAnimated(bool animated);
    void tryHideCaptcha(int captchaKind, bool animated);
    void clearInputAsEmptyJobNumberLogin();
    void clearInputAsEmptyAccountLogin();
    void resignFirstResponderForAllInput();
    bool isOpenedLoginUserListView() const { return m_loginUserListView != nullptr; }
    void closeLoginUserListView();
    void showLoginUserListView();
    void updateShowUserListButton();
    void simulateManualInputName(const QString& name, const QString& password);
    bool isShowedLoginProcessView() const;
    void showLoginProcessView();
    // Any thread: off the main thread the work is posted to the main queue.
    void hideLoginProcessView();
    void hideLoginProcessViewDirectly();
    void reviseAccountPasswordInput() { reviseNamePasswordInput(); }
    void reviseJobNumberPasswordInput() { reviseNamePasswordInput(); }
    static bool is4InchScreen();

    // --- Remembered accounts (_Model) ---
    static UserConfigPtr getLastLoginAccount();
    static JobNumberConfigPtr getLastLoginJobNumber();
    void loadAllAccount();
    void loadAllJobNumber();
    const QList<UserConfigPtr>& arrAccount() const { return m_arrAccount; }
    void setArrAccount(const QList<UserConfigPtr>& accounts);
    const QList<JobNumberConfigPtr>& arrJobNumber() const { return m_arrJobNumber; }
    void setArrJobNumber(const QList<JobNumberConfigPtr>& jobNumbers);
    UserConfigPtr accountAtIndex(qint64 index) const;
    JobNumberConfigPtr jobNumberConfgAtIndex(qint64 index) const;
    void addToArrTopAccount(const UserConfigPtr& account);
    void addToArrTopJobNumber(const JobNumberConfigPtr& jobNumber);
    void removeAccountAtIndex(qint64 index);
    void removeJobNumberAtIndex(qint64 index);
    qint64 getAccountIndexFromArrByName(const QString& name) const;
    qint64 getJobNumberIndexFromArrByName(const QString& name) const;
    static QString reviseResultOfName(const QString& text);
    void reviseNamePasswordInput();
    static bool saveAccountConfig(const UserConfig& account);
    static bool saveJobNumberConfig(const JobNumberConfig& jobNumber);
    void clearAccountTicketLoginInfo();
    void clearAppointedCharLoginInfo();
    void clearJobNumberTicketLoginInfo();
    bool isAccountTicketLoginInfoSet() const;
    bool isJobNumberTicketLoginInfoSet() const;
    static bool isTicketLoginInfoSetOnAccount(const UserConfig& account);
    static bool isTicketLoginInfoSetOnJobNumber(const JobNumberConfig& jobNumber);
    static bool allowAutoLoginForAccount(const UserConfigPtr& account);
    static bool allowAutoLoginForJobNumber(const JobNumberConfigPtr& jobNumber);
    static QString unitCodeOfJobNumberLogin();
    static bool jobNumberContainsUnitCode(const QString& text);

    // --- The screens after a login (_Navigation) ---
    void presentSelectRoleViewCtrl();
    void enterAppMainViewCtrl();
    void presentGuideViewCtrl();
    void presentBindMobileViewCtrl();
    void presentMainTabViewCtrl();
    void openWebViewControllerWithUrl(const QString& url);

    // --- Text fields, drop-down, security centre, identity choice (_Delegates) ---
    bool textFieldShouldBeginEditing(UITextField* field) override;
    void textFieldDidBeginEditing(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;
    bool textFieldShouldClear(UITextField* field) override;
    void didSelectItemAtIndex(LoginUserListView* list, qint64 index) override;
    void didDeleteItemAtIndex(LoginUserListView* list, qint64 index) override;
    void didClosedLoginUserListView(LoginUserListView* list) override;
    void dismissSelectRoleViewController(SelectRoleViewController* screen) override;
    void pickRole(SelectRoleViewController* screen, const RoleInfo& role) override;
    bool shouldShowAsCurrentByRole(SelectRoleViewController* screen, const RoleInfo& role) override;
    void createRole(SelectRoleViewController* screen, const RoleInfo& role) override;
    void gotoVerifyIndentifyAfterDismissSelectRoleViewController(SelectRoleViewController* screen) override;
    // The security centre's reports (SchoolLoginSecurityCenterClient forwards them).
    void didInitWithCaptchaData(const std::optional<QByteArray>& captcha);
    void didInterruptLoginWithCaptchaData(const QByteArray& captcha);
    void loginToSecurityCenterDidFailToInit(const QString& reason);
    void loginToSecurityCenterDidFailToInitForLogin(const QString& reason);
    void didManualGetCaptchaData(const std::optional<QByteArray>& captcha);
    void didFailToManualGetCaptchaDataWithReason(const QString& reason, bool restartedInit);
    void didLoginAndGetCookie(const QString& cookie);
    void didFailToLoginWithReason(const QString& reason, bool restartedInit, bool passwordError, bool captchaError,
                                  const std::optional<QByteArray>& captcha);

    // --- Logins and their replies (_Flow) ---
    void loginWithAccount(const UserConfigPtr& account, bool manual);
    void loginWithJobNumber(const JobNumberConfigPtr& jobNumber, bool manual);
    void reattemptLoginForJobNumber();
    void onAutoLoginAccount(const UserConfigPtr& account);
    void onAutoLoginJobNumber(const JobNumberConfigPtr& jobNumber);
    // Runs `start` on this screen kAutoLoginDelay later, unless the screen is gone by then.
    void scheduleAutoLogin(std::function<void(SchoolLoginViewController*)> start);
    void fakeLoginWithAccountName(const QString& name, bool manual);
    void processIdentifyVeirfyResult(const QVariantMap& result);
    bool checkAccountLoginInputValid();
    bool checkJobNumLoginInputValid();
    void startAccountPasswordLogin();
    // A change of the name or password field: the captcha, tickets and cookies that belonged to
    // the old text go (the password too when the name changes). False for any other field.
    bool forgetWhatTheLoginFieldsHeld(UITextField* field);
    using FailureHandler = void (SchoolLoginViewController::*)(const QVariantMap& info, const QString& message);
    // The answer of a platform login whose request `slot` keeps: it lets the request go, then
    // enters on success or hands the failure to `onFailure`; nothing once the screen is gone.
    LoginKivServices::OperationBlock loginAnswer(HTTPRequestOperation::Ptr SchoolLoginViewController::*slot,
                                                 FailureHandler onFailure);
    void startAccountCookieLogin(const YbKivAccountCookieLoginParam& param);
    void startAccountTicketLogin(const YbKivAccountTicketLoginParam& param);
    void startJobNumberNormalLogin(const YbKivJobNumberNormalLoginParam& param);
    void startJobNumberTicketLogin(const YbKivJobNumberTicketLoginParam& param);
    bool proccessKivSuccessLoginInfo(const QVariantMap& info);
    bool analyseKivSuccessLoginInfo(const QVariantMap& info, bool jobNumber, bool autoLogin);
    void proccessAccountFailLoginResult(const QVariantMap& info, const QString& message);
    void proccessJobNumberFailLoginResult(const QVariantMap& info, const QString& message);
    void proccessAccountFailAnalyseLoginInfoWithHttpCode(qint64 httpCode);
    void proccessJobNumberFailAnalyseLoginInfoWithHttpCode(qint64 httpCode);
    void recordAccountLogin(bool account, const QVariantMap& info, qint64 httpStatusCode);
    void proccessKivPrepareLogin();

    // --- Buttons and notifications (_Events) ---
    void onPressClientAreaBackground();
    void onShowList();
    void selectAccountAtIndex(qint64 index);
    void selectJobNumberAtIndex(qint64 index);
    void onBtnLogin();
    void onBtnAccountLogin();
    void onBtnJobNumLogin();
    void onSwitchLogin();
    void onBtnChangeCaptcha();
    void onBtnChangeAccountCaptcha();
    void onBtnChangeJobNumCaptcha();
    void onForgetPassword();
    void onForgetAccountPassword();
    void onServiceTel();
    void onGoToVerify();
    void onGoBack();
    void leftHeaderButtonClick(UIButton* button) override;
    void regPersistedNotification();
    void unregPersistedNotification();
    void regTempNotification();
    void unregTempNotification();
    void handleNotifyKeyboardWillShow();
    void handleNotifyBeforeLogout();

    // --- The identity a login enters with (_RoleChoice) ---
    void selectRoleAfterLoginAuto(bool autoLogin);
    void selectRoleAfterJobNumberLogin();
    void selectRoleAfterAccountLoginAuto(bool autoLogin);
    bool gotoPickupIfCurrentRoleNotExist();
    static std::optional<RoleInfo> priorityRole();
    bool selectPriorityRoleIfExist();
    void selectCurrentRoleAndSaveRoles(bool reloadRoles);
    void enterAppMainViewCtrlForCurrentUserRole();
    static void markNextTimeAutoLogin();
    void changeRole(const RoleInfo& role, SelectRoleViewController* screen);
    void proccessKivSuccessChangeRoleInfo(const RoleInfo& role);

    // Readers for the flows and their tests.
    int eLoginType() const { return m_eLoginType; }
    int eCaptchaStatus() const { return m_eCaptchaStatus; }
    bool bCaptchaInputHidden() const { return m_bCaptchaInputHidden; }
    bool bCanBack() const { return m_bCanBack; }
    bool bCanGoToVerify() const { return m_bCanGoToVerify; }
    UITextField* tfName() const { return m_tfName; }
    UITextField* tfPwd() const { return m_tfPwd; }
    UITextField* tfCaptcha() const { return m_tfCaptcha; }
    UIImageView* ivCaptcha() const { return m_ivCaptcha; }
    UIControl* ctrlClientArea() const { return m_ctrlClientArea; }
    UIControl* ctrlInput() const { return m_ctrlInput; }
    UIControl* ctrlCaptchaInput() const { return m_ctrlCaptchaInput; }
    UIControl* ctrlLogin() const { return m_ctrlLogin; }
    UIButton* btnShowList() const { return m_btnShowList; }
    UIButton* btnLogin() const { return m_btnLogin; }
    // The form's one action, which the Enter key takes: the login button.
    UIControl* defaultControl() const override;
    UIButton* btnSwitchLogin() const { return m_btnSwitchLogin; }
    UIButton* btnGoToVerify() const { return m_btnGoToVerify; }
    UIButton* btnServiceTel() const { return m_btnServiceTel; }
    LoginUserListView* loginUserListView() const { return m_loginUserListView; }
    LoginWaitView* loginWaitView() const { return m_loginWaitView; }
    UIImageView* clientBackground() const { return m_clientBackground; }
    UIImageView* ivInputBackground() const { return m_ivInputBackground; }
    UIImageView* ivUserNamePwdDividingLine() const { return m_userNamePwdDividingLine; }
    // The captcha row's text and picture fields' backgrounds.
    UIImageView* ivCaptchaTextBackground() const { return m_ivCaptchaTextBackground; }
    UIImageView* ivCaptchaImageBackground() const { return m_ivCaptchaImageBackground; }
    std::optional<bool> nbAccountLoginIsAuto() const { return m_nbAccountLoginIsAuto; }
    std::optional<bool> nbJobNumberLoginIsAuto() const { return m_nbJobNumberLoginIsAuto; }
    const std::optional<YbKivOrgCharacterIdentifier>& charAccountLogin() const { return m_charAccountLogin; }
    std::uint64_t ullWemUid() const { return m_ullWemUid; }
    const QString& strAccountLoginTicket() const { return m_strAccountLoginTicket; }
    const QString& strJobNumLoginTicket() const { return m_strJobNumLoginTicket; }
    const QString& strCookieFromCaptcha() const { return m_strCookieFromCaptcha; }
    const std::shared_ptr<YbVexoSecurityCenterLoginAgent>& agentForVexoSCLogin() const { return m_agentForVexoSCLogin; }
    void setGoBack(ScreenBlock block) { m_goBack = std::move(block); }
    void setGoVerify(ScreenBlock block) { m_goVerify = std::move(block); }

private:
    // Puts the screen's own pictures on its views (decoding what no cache holds), and takes them
    // off again, so that the picture caches may let go of them.
    void showOwnPictures();
    void releaseOwnPictures();
    void createTopBarView();
    void createLoginWaitView();
    void createLoginView();
    void createLoginExtraView();
    void createCaptchaRow();
    void moveLoginAreaBelow(qreal y);
    void showCaptchaImage(const std::optional<QByteArray>& captcha);
    bool showCaptchaData(const QByteArray& captcha);
    void removeCaptchaImage();
    // The wait view's avatar: the record's last uid and built-in avatar; without a record,
    // built-in avatar 1 and no picture.
    void setLoginAvatarForUser(const UserConfig* user);
    // The start every login shares: the wait view over a fresh current user, then, with a
    // remembered record, its settings (`loadRecord`) and its avatar.
    void beginLogin(const UserConfig* record, const std::function<void(CurUserInfo&)>& loadRecord);
    // Which kind of login is in flight (the other kind's flag is cleared), and whether it is
    // automatic.
    void setLoginInFlight(bool jobNumber, bool automatic);
    // A job-number password login with the form's password and the captcha in use.
    YbKivJobNumberNormalLoginParam jobNumberNormalLoginParam(const QString& number) const;
    // The name field's saved entry of that kind, matched as the flows match it.
    UserConfigPtr savedAccountForName(const QString& name) const;
    JobNumberConfigPtr savedJobNumberForName(const QString& name) const;
    void forgetSavedPassword(UserConfig& entry);
    QList<UserConfigPtr> listEntriesForLoginType() const;
    void pushSelectRoleOnNextTurn();

    // Fields.
    ScreenBlock m_goBack;
    ScreenBlock m_goVerify;
    ScreenBlock m_viewLoadComplete;
    QList<UserConfigPtr> m_arrAccount;
    QList<JobNumberConfigPtr> m_arrJobNumber;
    std::shared_ptr<SchoolLoginSecurityCenterClient> m_securityCenterClient;
    std::shared_ptr<YbVexoSecurityCenterLoginAgent> m_agentForVexoSCLogin;
    std::optional<bool> m_nbAccountLoginIsAuto;
    std::optional<bool> m_nbJobNumberLoginIsAuto;
    HTTPRequestOperation::Ptr m_hoAccountCookieLogin;
    HTTPRequestOperation::Ptr m_hoAccountTicketLogin;
    HTTPRequestOperation::Ptr m_hoJobNumNormalLogin;
    HTTPRequestOperation::Ptr m_hoJobNumTicketLogin;
    HTTPRequestOperation::Ptr m_hoJobNumLoginCheckcode;
    QString m_strAccountLoginTicket;   // never logged
    QString m_strAccountLoginBlowfish; // never logged
    QString m_strJobNumLoginTicket;    // never logged
    QString m_strJobNumLoginBlowfish;  // never logged
    std::uint64_t m_ullWemUid = 0;
    std::optional<YbKivOrgCharacterIdentifier> m_charAccountLogin;
    QString m_strAccountLoginName;
    QString m_strCookieFromCaptcha;
    std::uint32_t m_appIdOnVexo = 0;
    std::int64_t m_appIdOnKiv = 0;
    QPointer<UITextField> m_curTextField;
    QPointer<UITextField> m_shouldTextField;
    bool m_bCaptchaInputHidden = false;
    bool m_bCanBack = false;
    bool m_bCanGoToVerify = false;
    int m_eLoginType = EitherLogin;
    int m_eCaptchaStatus = NoCaptcha;
    platform::ObserverToken m_beforeLogoutToken;
    platform::ObserverToken m_keyboardToken;

    // Views, all owned by the screen's view.
    UIControl* m_ctrlClientArea = nullptr;
    UIImageView* m_clientBackground = nullptr;
    bool m_picturesAwaitUncover = false;
    bool m_ownPicturesShown = false;
    UIControl* m_ctrlInput = nullptr;
    UIImageView* m_ivInputBackground = nullptr;
    UIImageView* m_ivCaptchaTextBackground = nullptr;
    UIImageView* m_ivCaptchaImageBackground = nullptr;
    UIButton* m_btnShowList = nullptr;
    UIImageView* m_userNamePwdDividingLine = nullptr;
    UITextField* m_tfName = nullptr;
    UITextField* m_tfPwd = nullptr;
    UIControl* m_ctrlCaptchaInput = nullptr;
    UIImageView* m_ivCaptcha = nullptr;
    UITextField* m_tfCaptcha = nullptr;
    UIButton* m_btnUpdateCaptcha = nullptr;
    UIControl* m_ctrlLogin = nullptr;
    UIButton* m_btnLogin = nullptr;
    UIButton* m_btnSwitchLogin = nullptr;
    UILabel* m_lblGoToVerify = nullptr;
    UIButton* m_btnGoToVerify = nullptr;
    UIButton* m_btnServiceTel = nullptr;
    LoginUserListView* m_loginUserListView = nullptr; // owned by the client area while open
    LoginWaitView* m_loginWaitView = nullptr;
};
