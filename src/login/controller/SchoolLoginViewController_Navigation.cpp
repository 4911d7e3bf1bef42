// The screens after a successful login, in their fixed order: first-run guide, the prompt to
// bind a mobile number, the main tab screen; and the identity choice and web pages.
#include "login/controller/SchoolLoginViewController.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/session/LoginCurrentUser.h"
#include "login/session/LoginFirstRunSteps.h"
#include "login/session/MainTabScreen.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UINavigationController.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QUrl>

namespace {

// The user default the update check reads to offer newer releases after a silent check.
const QString kLaunchCheckUpdate = QStringLiteral("LaunchCheckUpdate");
constexpr qint64 kStudentUserType = 2;

} // namespace

void SchoolLoginViewController::presentSelectRoleViewCtrl()
{
    auto* screen = new SelectRoleViewController();
    screen->setDelegate(this);
    zq_pushViewController(this, screen, true);
}

void SchoolLoginViewController::enterAppMainViewCtrl()
{
    LOG_INFO("enterAppMainViewCtrl");
    if (LoginKivInterfaceInstance::neverLogin()) {
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setBool(true, kLaunchCheckUpdate);
        (void)defaults.synchronize();
    }
    LoginKivInterfaceInstance::markAsAlreadyLoginOneTime();
    presentGuideViewCtrl();
    stopWork();
}

void SchoolLoginViewController::presentGuideViewCtrl()
{
    const std::optional<QVariantMap> last = LoginKivServices::instance().dataReturnFromLoginInterfaceLastTimeSuccessCall();
    const QVariant type = last ? last->value(QStringLiteral("type")) : QVariant();
    if ((type.isValid() && type.toLongLong() != kStudentUserType) || LoginKivInterfaceInstance::alreadyUserGuide()) {
        presentBindMobileViewCtrl();
        return;
    }
    const std::uint64_t uid = LoginCurrentUser::current()->credentials().qwUid;
    QPointer<SchoolLoginViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, uid] {
        const platform::Result<bool> needsGuide = LoginFirstRunSteps::isGuideForStudentWithUid(uid);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, needsGuide] {
            if (!self)
                return;
            if (!needsGuide) {
                self->presentBindMobileViewCtrl();
                return;
            }
            if (!needsGuide.value()) {
                LoginKivInterfaceInstance::markAsAlreadyUserGuide();
                self->presentBindMobileViewCtrl();
                return;
            }
            UIViewController* guide = LoginFirstRunSteps::createGuidingViewControllerWithFinishGuide(
                [self](UIViewController* screen) {
                    dismissViewControllerAnimatedEx(screen, false, [self] {
                        if (self)
                            self->presentBindMobileViewCtrl();
                    });
                });
            if (!guide) {
                self->presentBindMobileViewCtrl();
                return;
            }
            presentViewControllerEx(self, guide, true);
        });
    });
}

void SchoolLoginViewController::presentBindMobileViewCtrl()
{
    if (CurUserInfo::instance().isJobNumber() || LoginKivInterfaceInstance::alreadyPromptBindMobile()) {
        presentMainTabViewCtrl();
        return;
    }
    const std::uint64_t wemUid = CurUserInfo::instance().qwWemUid();
    QPointer<SchoolLoginViewController> self(this);
    LoginFirstRunSteps::getSecretPhoneWithUid(wemUid, [self, wemUid](bool success, bool bound) {
        if (!self)
            return;
        if (!success) {
            // Nothing is marked, so the prompt comes again at the next login.
            dispatch_async_counted(platform::DispatchQueue::global(), [self] {
                dispatch_async_counted(platform::DispatchQueue::main(), [self] {
                    if (self)
                        self->presentMainTabViewCtrl();
                });
            });
            return;
        }
        LoginKivInterfaceInstance::markAsAlreadyPromptBindMobile();
        if (bound) {
            self->presentMainTabViewCtrl();
            return;
        }
        const auto finish = [self](UIViewController* screen) {
            dismissViewControllerAnimatedEx(screen, false, [self] {
                if (self)
                    self->presentMainTabViewCtrl();
            });
        };
        UIViewController* bind = LoginFirstRunSteps::bindPhoneViewControllerWithWemUid(wemUid, finish, finish);
        if (!bind) {
            self->presentMainTabViewCtrl();
            return;
        }
        presentViewControllerEx(self, bind, true);
    });
}

void SchoolLoginViewController::presentMainTabViewCtrl()
{
    UIViewController* presenter = navigationController() ? static_cast<UIViewController*>(navigationController()) : this;
    MainTabScreen::current()->present(presenter, [self = QPointer<SchoolLoginViewController>(this)] {
        if (self)
            self->hideLoginProcessView();
    });
}

void SchoolLoginViewController::openWebViewControllerWithUrl(const QString& url)
{
    // The in-app browser belongs to the shell; until it is reachable from here the page opens
    // outside the application.
    if (!platform::Services::urlOpener()->openURL(QUrl(url)))
        LOG_WARN("the page %@ cannot be opened", url);
}
