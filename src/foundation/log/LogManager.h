#pragma once

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace foundation::detail {
class LogConsoleView;
}

// The on-screen log console for the accounts a debug configuration names: after a login of
// such an account, a shake of the device ("kUIWindowMotionEndedNotification") or a
// three-finger swipe up or down shows the live log over the window, and the next one hides it.
// Main thread, except where said.
class LogManager {
public:
    // The shared object; the first call reads "DebugConfig.plist" from the resources.
    static LogManager& shareManager();
    ~LogManager();

    // Whether the configuration enables the console and lists the user id (as a number).
    bool enableWithUid(quint64 uid) const;
    // For an enabled user: the three-finger swipe on the application's window and the shake
    // observation. Nothing for others. Any thread: from another one it runs later on the main
    // queue.
    void registerStatusBarLogWithUid(quint64 uid);
    // Ends the shake observation and hides the console (on the main queue). The swipe stays on
    // its window. Any thread.
    void unRegisterStatusBarLog();
    // Shows the console when hidden, hides it when shown (on the main queue). Any thread.
    void handleWindowMotionEndedNotification();

    const std::optional<QVariantMap>& dictionaryConfig() const { return m_config; }
    // The console, once it has been shown.
    foundation::detail::LogConsoleView* console() const;

    static inline const QString kUIWindowMotionEndedNotification = QStringLiteral("kUIWindowMotionEndedNotification");

private:
    LogManager();
    void toggleConsole();

    std::optional<QVariantMap> m_config; // none when the file is missing or unreadable
    platform::ObserverToken m_motionObservation;
    QPointer<foundation::detail::LogConsoleView> m_console; // owned by its window
};
