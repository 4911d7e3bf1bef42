#include "login/LoginKivInterfaceInstance.h"

#include "login/net/LoginRequestNet.h"
#include "login/net/ZqPassportInterface.h"
#include "login/session/LoginKivLogout.h"
#include "login/session/LoginKivSession.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

void LoginKivInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLoginKivInterface,
                                    [] { return std::make_shared<LoginKivInterfaceInstance>(); });
}

std::shared_ptr<LoginKivInterfaceInstance> LoginKivInterfaceInstance::singleton()
{
    return InterfaceFactory::factory().interfaceFor<LoginKivInterfaceInstance>(InterfaceFactory::kLoginKivInterface);
}

LoginKivInterfaceInstance::LoginKivInterfaceInstance()
{
    // Posted on the IM service's queue; the logout starts on the main thread.
    m_forceLogoutToken = platform::NotificationCenter::defaultCenter().addObserver(
        kForceLogoutNotification, [](const platform::Notification&) {
            dispatch_async_counted(platform::DispatchQueue::main(), [] { onForceLogout(); });
        });
}

void LoginKivInterfaceInstance::onForceLogout()
{
    // Only a logged-in user (the keeper lives from login to the end of logout) is logged out,
    // and only once.
    if (!LoginKivSession::singleton() || LoginKivLogout::isLoggingOut()) {
        LOG_INFO("forced logout ignored: nobody is logged in or a logout is running");
        return;
    }
    LOG_INFO("signed in on another device: logging out");
    LoginKivLogout::logoutWithWaitBackgroundTaskComplete(false);
}

void LoginKivInterfaceInstance::logoutWithWaitBackgroundTaskComplete(bool waitBackgroundTaskComplete,
                                                                      bool /*reloginRole*/)
{
    LoginKivLogout::logoutWithWaitBackgroundTaskComplete(waitBackgroundTaskComplete);
}

std::optional<QVariantMap> LoginKivInterfaceInstance::dataReturnFromLoginInterfaceLastTimeSuccessCall() const
{
    return LoginKivServices::instance().dataReturnFromLoginInterfaceLastTimeSuccessCall();
}

void LoginKivInterfaceInstance::setDataReturnFromLoginInterfaceLastTimeSuccessCall(const QVariantMap& data)
{
    LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall(data);
}

HTTPRequestOperation::Ptr LoginKivInterfaceInstance::loginWithAccountCookie(const YbKivAccountCookieLoginParam& param,
                                                                            LoginKivServices::OperationBlock block)
{
    return LoginKivAccountLogin::loginWithAccountCookie(param, std::move(block));
}

bool LoginKivInterfaceInstance::checkSession(const QString& sid, bool reset)
{
    return LoginRequestNet::instance().checkSession(sid, reset);
}

void LoginKivInterfaceInstance::relogin()
{
    auto main = platform::DispatchQueue::main();
    if (!main->isCurrent()) {
        // The keeper lives on the main thread.
        dispatch_async_counted(main, [] {
            if (auto self = singleton())
                self->relogin();
        });
        return;
    }
    if (const auto keeper = LoginKivSession::singleton())
        keeper->relogin();
}

void LoginKivInterfaceInstance::changeLoginRoleWithUid(std::uint64_t uid, std::uint32_t unitId,
                                                       const std::optional<QList<RoleInfo>>& roles,
                                                       const std::function<void()>& success,
                                                       const std::function<void()>& fail)
{
    const UiNotification event = LoginRequestNet::instance().changeUserRoleWithUid(uid, unitId, roles);
    const std::function<void()>& outcome = event.dwStatusCode() == 200 ? success : fail;
    if (outcome)
        outcome();
}

void LoginKivInterfaceInstance::handleNotifyDidLogin()
{
    LoginKivSession::createSingleton()->startCheckTimer();
    ZqPassportInterface::sharePassportInterface().setDefaultCookie();
}

void LoginKivInterfaceInstance::handleNotifyWillLogout()
{
    if (const auto keeper = LoginKivSession::singleton())
        keeper->stopCheckTimer();
}

void LoginKivInterfaceInstance::handleNotifyDidLogout()
{
    LoginKivSession::destroySingleton();
    ZqPassportInterface::sharePassportInterface().cleanRequestCookie();
}

void LoginKivInterfaceInstance::handleNotifyWillEnterForegroundNotification(const platform::Notification&)
{
    if (const auto keeper = LoginKivSession::singleton())
        keeper->checkSession();
}
