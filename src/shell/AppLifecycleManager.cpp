#include "shell/AppLifecycleManager.h"

#include "shell/CheckUpdate.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPSessionState.h"

#include "platform/ApplicationLifecycle.h"

AppLifecycleManager& AppLifecycleManager::instance()
{
    // Never destroyed: its observers run until the process ends.
    static AppLifecycleManager* const manager = new AppLifecycleManager;
    return *manager;
}

AppLifecycleManager::AppLifecycleManager()
{
    using platform::ApplicationLifecycle;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_login = center.addObserver(kLoginNotification, [](const platform::Notification&) {
        fanOutOnMainThread([](BaseInterface& module) { module.handleNotifyDidLogin(); });
    });
    m_beforeLogout = center.addObserver(kBeforeLogoutNotification, [](const platform::Notification&) {
        fanOutOnMainThread([](BaseInterface& module) { module.handleNotifyWillLogout(); });
    });
    m_afterLogout = center.addObserver(kAfterLogoutNotification, [](const platform::Notification&) {
        // The older request layer keeps no cookie or credential of the user who left.
        fanOutOnMainThread([](BaseInterface& module) { module.handleNotifyDidLogout(); }, {},
                           [] { HTTPSessionState::clearCookiesAndCredentials(); });
    });
    m_memoryWarning = center.addObserver(ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
                                         [](const platform::Notification& notification) {
        fanOut([&](BaseInterface& module) { module.handleNotifyMemoryWarningNotification(notification); });
    });
    m_willEnterForeground = center.addObserver(ApplicationLifecycle::kWillEnterForegroundNotification,
                                               [](const platform::Notification& notification) {
        fanOut([&](BaseInterface& module) { module.handleNotifyWillEnterForegroundNotification(notification); });
    });
    m_didEnterBackground = center.addObserver(ApplicationLifecycle::kDidEnterBackgroundNotification,
                                              [](const platform::Notification& notification) {
        fanOut([&](BaseInterface& module) { module.handleNotifyEnterBackgroundNotification(notification); });
    });
}

void AppLifecycleManager::handleNotifyDidEnterAppDelegate()
{
    fanOutOnMainThread([](BaseInterface& module) { module.handleNotifyDidEnterAppDelegate(); },
                       [] { CheckUpdate::instance().detectNewVersion(false); });
}

void AppLifecycleManager::handleNotifyIMServiceStatusOnline()
{
    fanOutOnMainThread([](BaseInterface& module) { module.handleNotifyIMServiceStatusOnline(); });
}

void AppLifecycleManager::fanOutOnMainThread(ModuleOperation operation, std::function<void()> before,
                                             std::function<void()> after)
{
    auto run = [operation = std::move(operation), before = std::move(before), after = std::move(after)] {
        if (before)
            before();
        fanOut(operation);
        if (after)
            after();
    };
    const platform::DispatchQueuePtr main = platform::DispatchQueue::main();
    if (main->isCurrent())
        run();
    else
        dispatch_async_counted(main, std::move(run));
}

void AppLifecycleManager::fanOut(const ModuleOperation& operation)
{
    // A copy of the registry's list: every module registers at launch, before any event, so the
    // copy is the list; walking it holds no lock while a module runs.
    for (const std::shared_ptr<BaseInterface>& module : InterfaceFactory::factory().interfaces())
        operation(*module);
}
