#pragma once

#include "login/kiv/LoginKivAccountLogin.h"
#include "login/kiv/LoginKivServices.h"
#include "user/core/RoleInfo.h"

#include "shell/core/BaseInterface.h"
#include "platform/NotificationCenter.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class InterfaceFactory;
class SchoolLoginViewController;
class UIViewController;
class UIWindow;

// The login module's interface object, created once by the registry and alive for the process.
// The application asks it for the front screen at launch; the other modules reach the login
// through it: the pass-account login by cookie, session checks, the change of identity, the
// logout and what outlives the login screen (the last successful login's result, whether this
// identity logged in on this device before).
//
// It keeps the session alive while someone is logged in: the session keeper is made at login,
// stopped before logout and released after it, and checks at once when the application comes
// back to the foreground. For the life of the process it also answers the IM server's report
// that the account signed in on another device (event 1109) with a logout that does not wait
// for the IM service.
class LoginKivInterfaceInstance : public BaseInterface {
public:
    // The user defaults of the one-time steps (the per-user ones are followed by the user's id).
    static inline const QString kAppHasBootOneTime = QStringLiteral("kAppHasBootOneTime");
    static inline const QString kUserHasLoginOneTime = QStringLiteral("kUserHasLoginOneTime");
    static inline const QString kRoleHasLoginOneTime = QStringLiteral("kRoleHasLoginOneTime");
    static inline const QString kUserHasGuideOneTime = QStringLiteral("kUserHasGuideOneTime");
    static inline const QString kUserHasCheckMobileBindOneTime = QStringLiteral("kUserHasCheckMobileBindOneTime");
    // The event of a sign-in on another device, as the IM layer posts it.
    static inline const QString kForceLogoutNotification = QStringLiteral("1109");

    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's instance (nullptr when none is registered).
    static std::shared_ptr<LoginKivInterfaceInstance> singleton();

    LoginKivInterfaceInstance();

    // One-time steps, remembered in the user defaults and never forgotten. Each query answers
    // true while its step is not yet done; each mark records it at once. Logging in is per
    // installation, an identity's first login and the guide per identity (the current user id),
    // the prompt to bind a mobile number per pass account (the current unified-account id).
    static bool firstTimeBoot();
    static void markAsAlreadyBootOneTime();
    static bool neverLogin();
    static void markAsAlreadyLoginOneTime();
    static bool roleNeverLogin();
    static void markAsRoleAlreadyLoginOneTime();
    static bool neverGuide() { return !alreadyUserGuide(); }
    static bool alreadyUserGuide();
    static void markAsAlreadyUserGuide();
    static bool neverCheckBindMobile() { return !alreadyPromptBindMobile(); }
    static bool alreadyPromptBindMobile();
    static void markAsAlreadyPromptBindMobile();
    static QString keyOfRoleAlreadyLoginOneTime();
    static QString keyOfHasGuideOneTime();
    static QString keyOfHasCheckMobileBindOneTime();

    // Marks the installation as started and puts the front screen into `window` as its root
    // view. Answers whether this was the installation's very first start (the welcome pages
    // follow over the front screen then). Main thread.
    virtual bool openFrontViewController(UIWindow& window);

    using LoginScreenAction = std::function<void(SchoolLoginViewController* screen)>;
    // The login screen of a normal start: back not offered, verification offered, work started
    // with automatic login as soon as its view has loaded.
    static SchoolLoginViewController* frontViewControllerForLogin();
    // The login screen of the installation's first start: once its view is complete it presents
    // the welcome pages over itself, and starts its work when they end (at once without them).
    static SchoolLoginViewController* frontViewControllerForWelcome();
    // The welcome pages (the registration module's) with `goVerify` run on their last page;
    // nullptr without that module.
    static UIViewController* viewControllerForWelcomeWithGoVerify(const std::function<void(UIViewController*)>& goVerify);
    // What the login screen's verify link runs.
    static LoginScreenAction action_LoginGoToVerify();

    // Logs out (see LoginKivLogout): with `waitBackgroundTaskComplete`, the IM service's
    // unanswered requests are waited for a while first. `reloginRole` has no effect. Returns at
    // once; main thread.
    void logoutWithWaitBackgroundTaskComplete(bool waitBackgroundTaskComplete, bool reloginRole);

    // The result of the last successful login call, without its clear password; survives logout.
    std::optional<QVariantMap> dataReturnFromLoginInterfaceLastTimeSuccessCall() const;
    // Replaced by the login screen after an identity binding.
    void setDataReturnFromLoginInterfaceLastTimeSuccessCall(const QVariantMap& data);
    bool isTheFirstTimeLoginOnCurrentDevice() const { return m_firstTimeLoginOnCurrentDevice; }
    void setTheFirstTimeLoginOnCurrentDevice(bool firstTime) { m_firstTimeLoginOnCurrentDevice = firstTime; }

    HTTPRequestOperation::Ptr loginWithAccountCookie(const YbKivAccountCookieLoginParam& param,
                                                     LoginKivServices::OperationBlock block);
    // The passport's session check; true when it accepts the session. Blocks; never on the
    // main thread.
    bool checkSession(const QString& sid, bool reset = false);
    // Renews the session by ticket at once; nothing while nobody is logged in.
    void relogin();

    // Moves the login to another identity (LoginRequestNet::changeUserRoleWithUid), then runs
    // `success` when the server accepted and `fail` otherwise (either may be empty). Blocks;
    // runs on the calling thread, never the main thread.
    static void changeLoginRoleWithUid(std::uint64_t uid, std::uint32_t unitId,
                                       const std::optional<QList<RoleInfo>>& roles,
                                       const std::function<void()>& success, const std::function<void()>& fail);

    void handleNotifyDidLogin() override;
    void handleNotifyWillLogout() override;
    void handleNotifyDidLogout() override;
    void handleNotifyWillEnterForegroundNotification(const platform::Notification& notification) override;

private:
    // Main thread.
    static void onForceLogout();

    bool m_firstTimeLoginOnCurrentDevice = false; // main thread
    platform::ObserverToken m_forceLogoutToken;   // last: goes before what it uses
};
