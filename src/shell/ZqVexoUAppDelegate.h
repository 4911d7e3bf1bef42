#pragma once

#include "platform/NotificationCenter.h"

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>

class UIWindow;

// The application delegate: the launch sequence that makes the window, the module registry and
// the front screen, the application-state flag that other queues read, the icon badge of
// remote notifications, the device token, opened URLs, and the uncaught-exception handler from
// launch until the application ends. Main thread, except isBackground().
class ZqVexoUAppDelegate {
public:
    ZqVexoUAppDelegate();
    ~ZqVexoUAppDelegate();
    ZqVexoUAppDelegate(const ZqVexoUAppDelegate&) = delete;
    ZqVexoUAppDelegate& operator=(const ZqVexoUAppDelegate&) = delete;

    // The delegate of the running application; nullptr before launch and after it ended.
    static ZqVexoUAppDelegate* sharedDelegate();

    // The launch, in order: badge 0; the uncaught-exception handler; the status bar; the
    // layout metrics; the stretchable images; the global look; the window; the module registry with every module;
    // the launch event (silent update check first); then initSingletonObjsAndShowLoginView().
    bool didFinishLaunching();
    // The cache folder, the front screen, the key window and the push registration.
    void initSingletonObjsAndShowLoginView();
    // Puts back the uncaught-exception handler of before the launch.
    void applicationWillTerminate();

    UIWindow* getCurrentWindow() const { return m_window.get(); }

    // Whether the application is in the background; read from any queue (the IM service's).
    bool isBackground() const { return m_isBackground.load(); }

    // A remote notification: counts on the icon badge while the application is not active,
    // clears it while it is.
    void didReceiveRemoteNotification();
    std::uint64_t iBadgeNumber() const { return m_iBadgeNumber; }

    // The push service's token, stored as the configuration's device-token text.
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token);
    // The token's text form: groups of eight hex digits with blanks between them.
    static QString deviceTokenText(const QByteArray& token);

    // An URL handed to the application; always answers true. The mobile-payment service's
    // answers (host "safepay": a payment, "platformapi": an authorisation) go to its kit when
    // they come in the program's own URL scheme; nothing else is taken (OpenedUrlRoute.h).
    bool openURL(const QUrl& url);

    // The global look of bars and badges, the screens' headers and the selected rows' colour
    // (part of the launch).
    static void UIAppearanceModify();

private:
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();

    std::atomic<bool> m_isBackground = false;
    std::uint64_t m_iBadgeNumber = 0;
    std::terminate_handler m_uncaughtExceptionHandler = nullptr; // the handler before launch
    bool m_handlerInstalled = false;
    std::unique_ptr<UIWindow> m_window;

    platform::ObserverToken m_willEnterForeground;
    platform::ObserverToken m_didEnterBackground;
};
