#include "login/session/LoginKivLogout.h"

#include "login/net/LoginRequestNet.h"
#include "login/session/LoginCurrentUser.h"
#include "login/session/MainTabScreen.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <atomic>

namespace {

std::atomic<bool> g_loggingOut{false};

} // namespace

bool LoginKivLogout::isLoggingOut()
{
    return g_loggingOut.load();
}

bool LoginKivLogout::logoutWithWaitBackgroundTaskComplete(bool waitBackgroundTaskComplete)
{
    if (g_loggingOut.exchange(true)) {
        LOG_INFO("logout already running");
        return false;
    }
    LoginCurrentUser::current()->clearAutoLogin();
    platform::NotificationCenter::defaultCenter().post(kBeforeLogoutNotification);
    // A plain dispatch: the wait below must not count the logout itself.
    platform::DispatchQueue::global()->async([waitBackgroundTaskComplete] {
        if (!LoginRequestNet::instance().logoutKIV())
            LOG_INFO("logout: the platform did not confirm the logout; going on");
        if (waitBackgroundTaskComplete)
            waitForIMService(0);
        else
            waitForCountedDispatch();
    });
    return true;
}

int LoginKivLogout::imBackgroundTaskCount()
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    return im ? im->backgroundTaskCount() : 0;
}

void LoginKivLogout::waitForIMService(int stepsWaited)
{
    if (stepsWaited >= kMaxIMWaitSteps || imBackgroundTaskCount() == 0) {
        if (stepsWaited >= kMaxIMWaitSteps)
            LOG_WARN("logout: IM requests still unanswered after %d waits; going on", stepsWaited);
        waitForCountedDispatch();
        return;
    }
    platform::DispatchQueue::global()->after(kWaitStep, [stepsWaited] { waitForIMService(stepsWaited + 1); });
}

void LoginKivLogout::waitForCountedDispatch()
{
    if (pendingDispatchCount() > 0) {
        platform::DispatchQueue::global()->after(kWaitStep, [] { waitForCountedDispatch(); });
        return;
    }
    platform::DispatchQueue::main()->async([] { dismissMainScreen(); });
}

void LoginKivLogout::dismissMainScreen()
{
    MainTabScreen::current()->dismiss([] {
        g_loggingOut.store(false);
        platform::NotificationCenter::defaultCenter().post(kAfterLogoutNotification);
    });
    LoginCurrentUser::current()->setEnumStatus(0);
}
