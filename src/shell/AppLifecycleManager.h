#pragma once

#include "platform/NotificationCenter.h"

#include <functional>

class BaseInterface;

// Tells every module interface of the registry about the application's launch, login, logout,
// the IM link coming online and the application-state events, in the registry's order.
// Modules never observe these events themselves; they override BaseInterface's operations.
//
// Launch, IM online, login, will-log-out and did-log-out reach the modules on the main thread:
// at once when the caller is on it, else queued there through the counted dispatch (so the
// logout's wait for counted work also waits for them). Memory warning, will-enter-foreground
// and did-enter-background reach them synchronously on the posting thread, with the
// notification. Login and logout arrive as "nf_login", "nf_before_logout" and
// "nf_after_logout", the application events as the platform's notifications.
class AppLifecycleManager {
public:
    static inline const QString kLoginNotification = QStringLiteral("nf_login");
    static inline const QString kBeforeLogoutNotification = QStringLiteral("nf_before_logout");
    static inline const QString kAfterLogoutNotification = QStringLiteral("nf_after_logout");

    // The manager, made on first use (by the launch) and kept for the process; it observes
    // from then on.
    static AppLifecycleManager& instance();

    AppLifecycleManager(const AppLifecycleManager&) = delete;
    AppLifecycleManager& operator=(const AppLifecycleManager&) = delete;

    // The application has started: starts the silent update check, then tells every module.
    // Called once, by the launch, after the registry exists.
    void handleNotifyDidEnterAppDelegate();
    // The IM service is online and the offline messages are in. Called on the IM service's
    // queue; returns without waiting for the modules.
    void handleNotifyIMServiceStatusOnline();

private:
    AppLifecycleManager();

    using ModuleOperation = std::function<void(BaseInterface&)>;
    // Runs `before`, then the operation on every module, on the main thread.
    static void fanOutOnMainThread(ModuleOperation operation, std::function<void()> before = {},
                                   std::function<void()> after = {});
    static void fanOut(const ModuleOperation& operation);

    // Last, so the observers go before anything they use.
    platform::ObserverToken m_login;
    platform::ObserverToken m_beforeLogout;
    platform::ObserverToken m_afterLogout;
    platform::ObserverToken m_memoryWarning;
    platform::ObserverToken m_willEnterForeground;
    platform::ObserverToken m_didEnterBackground;
};
