// The identity a login enters with: the reply's own, the one in the configured unit, or one the
// user picks; then the user databases, the automatic-login mark, "nf_login" and the main screen.
#include "login/controller/SchoolLoginViewController.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/net/LoginRequestNet.h"
#include "login/role/RoleDao.h"
#include "login/session/LoginCurrentUser.h"
#include "login/view/LoginWaitView.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

namespace {

const QString kLoginNotification = QStringLiteral("nf_login");

void setupUserDatabases()
{
    if (!DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase())
        LOG_ERROR("the databases of uid:%llu cannot be set up", CurUserInfo::instance().qwUid());
}

} // namespace

void SchoolLoginViewController::selectRoleAfterLoginAuto(bool autoLogin)
{
    QPointer<SchoolLoginViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::High), [self, autoLogin] {
        setupUserDatabases();
        dispatch_async_counted(platform::DispatchQueue::main(), [self, autoLogin] {
            if (!self)
                return;
            if (CurUserInfo::instance().isJobNumber())
                self->selectRoleAfterJobNumberLogin();
            else
                self->selectRoleAfterAccountLoginAuto(autoLogin);
        });
    });
}

void SchoolLoginViewController::selectRoleAfterJobNumberLogin()
{
    selectCurrentRoleAndSaveRoles(true);
}

void SchoolLoginViewController::selectRoleAfterAccountLoginAuto(bool autoLogin)
{
    if (gotoPickupIfCurrentRoleNotExist())
        return;
    QPointer<SchoolLoginViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, autoLogin] {
        LoginCurrentUser::current()->setRoles(RoleDao::instance().getAllRoleInfo());
        dispatch_async_counted(platform::DispatchQueue::main(), [self, autoLogin] {
            if (!self)
                return;
            if (!LoginCurrentUser::current()->roles().isEmpty()) {
                if (self->selectPriorityRoleIfExist())
                    return;
                if (autoLogin)
                    self->selectCurrentRoleAndSaveRoles(false);
                else
                    self->presentSelectRoleViewCtrl();
                return;
            }
            platform::DispatchQueue::global(platform::QueuePriority::Low)->async([self] {
                (void)LoginRequestNet::instance().listUser();
                platform::DispatchQueue::main()->async([self] {
                    if (self && !self->selectPriorityRoleIfExist())
                        self->presentSelectRoleViewCtrl();
                });
            });
        });
    });
}

bool SchoolLoginViewController::gotoPickupIfCurrentRoleNotExist()
{
    const CurUserInfo& user = CurUserInfo::instance();
    if (user.qwUid() != 0 && user.dwUnitId() != 0)
        return false;
    presentSelectRoleViewCtrl();
    return true;
}

std::optional<RoleInfo> SchoolLoginViewController::priorityRole()
{
    // The configuration names the university both by unit code and by unit id; identities carry
    // the id, so the id is what they are matched against.
    const auto unitId = static_cast<std::uint32_t>(
        zq_fileConfigUnitID(ZqBaseFileConfigManager::shareManager().organizationConfigAttributes()));
    for (const RoleInfo& role : LoginCurrentUser::current()->roles())
        if (role.dwUnitId == unitId)
            return role;
    return std::nullopt;
}

bool SchoolLoginViewController::selectPriorityRoleIfExist()
{
    const std::optional<RoleInfo> role = priorityRole();
    if (!role)
        return false;
    QPointer<SchoolLoginViewController> self(this);
    const QList<RoleInfo> roles = LoginCurrentUser::current()->roles();
    platform::DispatchQueue::global(platform::QueuePriority::Low)->async([self, role, roles] {
        LoginKivInterfaceInstance::changeLoginRoleWithUid(
            role->qwUid, role->dwUnitId, roles,
            [self] {
                // Still on the background queue; the screen is only read through the main queue.
                platform::DispatchQueue::main()->async([self] {
                    if (self)
                        self->selectCurrentRoleAndSaveRoles(false);
                });
            },
            [self] {
                platform::DispatchQueue::main()->async([self] {
                    if (!self)
                        return;
                    NotifyHUD::presentErrorNotify(QStringLiteral("登录成功，但进入默认单位时失败"));
                    self->hideLoginProcessView();
                });
            });
    });
    return true;
}

void SchoolLoginViewController::selectCurrentRoleAndSaveRoles(bool reloadRoles)
{
    m_loginWaitView->setLoginStatusWithString(platform::localizedString(QStringLiteral("LoginViewController_lb_Loading_Success")));
    QPointer<SchoolLoginViewController> self(this);
    platform::DispatchQueue::global()->async([self, reloadRoles] {
        if (reloadRoles)
            LoginCurrentUser::current()->setRoles(RoleDao::instance().getAllRoleInfo());
        setupUserDatabases();
        platform::DispatchQueue::main()->async([self] {
            if (self)
                self->enterAppMainViewCtrlForCurrentUserRole();
        });
    });
}

void SchoolLoginViewController::enterAppMainViewCtrlForCurrentUserRole()
{
    markNextTimeAutoLogin();
    platform::NotificationCenter::defaultCenter().post(kLoginNotification);
    resignFirstResponderForAllInput();
    hideCaptchaInputAreaAnimated(false);
    enterAppMainViewCtrl();
}

void SchoolLoginViewController::markNextTimeAutoLogin()
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setBAutoLogin(true);
    user.saveAsUserConfig();
}

void SchoolLoginViewController::changeRole(const RoleInfo& role, SelectRoleViewController* screen)
{
    ProgressHUDExtOverlay& overlay = ProgressHUDExtOverlay::instance();
    overlay.hide(false);
    overlay.showWithLabel(true, QStringLiteral("正进入该单位……"), QString());
    QPointer<SchoolLoginViewController> self(this);
    QPointer<SelectRoleViewController> chooser(screen);
    const QList<RoleInfo> roles = screen->rolesList();
    platform::DispatchQueue::global(platform::QueuePriority::Low)->async([self, chooser, role, roles] {
        LoginKivInterfaceInstance::changeLoginRoleWithUid(
            role.qwUid, role.dwUnitId, roles,
            [self, chooser, role] {
                platform::DispatchQueue::main()->async([self, chooser, role] {
                    ProgressHUDExtOverlay::instance().hide(false);
                    if (!self || !chooser || !chooser->navigationController())
                        return;
                    popViewControllerWithCompletion(chooser->navigationController(), true, [self, role] {
                        if (self)
                            self->proccessKivSuccessChangeRoleInfo(role);
                    });
                });
            },
            [] {
                platform::DispatchQueue::main()->async([] {
                    ProgressHUDExtOverlay::instance().hide(false);
                    NotifyHUD::presentErrorNotify(QStringLiteral("切换单位失败"));
                });
            });
    });
}

void SchoolLoginViewController::proccessKivSuccessChangeRoleInfo(const RoleInfo&)
{
    selectCurrentRoleAndSaveRoles(false);
}
