#pragma once

#include <QString>

#include <atomic>

namespace platform {

// Where the application stands, as the phone platform tells it: in front and taking input
// (Active), visible but not taking input (Inactive: launching, or its window lost the focus),
// or out of sight (Background: every window hidden or minimised).
enum class ApplicationState { Active, Inactive, Background };

// The application's state and its changes. Each change is posted on
// NotificationCenter::defaultCenter(), on the main thread, under the platform's names and in
// its order: leaving Active posts will-resign-active; reaching Background did-enter-background;
// leaving Background will-enter-foreground; reaching Active did-become-active. The state reads
// are thread-safe.
class ApplicationLifecycle {
public:
    static inline const QString kWillResignActiveNotification = QStringLiteral("UIApplicationWillResignActiveNotification");
    static inline const QString kDidEnterBackgroundNotification = QStringLiteral("UIApplicationDidEnterBackgroundNotification");
    static inline const QString kWillEnterForegroundNotification = QStringLiteral("UIApplicationWillEnterForegroundNotification");
    static inline const QString kDidBecomeActiveNotification = QStringLiteral("UIApplicationDidBecomeActiveNotification");
    static inline const QString kDidReceiveMemoryWarningNotification = QStringLiteral("UIApplicationDidReceiveMemoryWarningNotification");
    static inline const QString kWillTerminateNotification = QStringLiteral("UIApplicationWillTerminateNotification");

    virtual ~ApplicationLifecycle() = default;

    ApplicationState applicationState() const { return m_state.load(); }
    bool isActive() const { return applicationState() == ApplicationState::Active; }
    bool isBackground() const { return applicationState() == ApplicationState::Background; }

    // Posts the memory-warning notification. The desktop has no such signal of its own, so tests
    // (and any diagnostic action) trigger it here; caches empty themselves on it.
    void postMemoryWarning();

protected:
    explicit ApplicationLifecycle(ApplicationState initial) : m_state(initial) {}

    // Walks to `next` one step at a time (Active and Background are always passed through
    // Inactive), posting each step's notification. Called on one thread only (the main one).
    void moveTo(ApplicationState next);
    void postWillTerminate();

private:
    void post(const QString& name);

    std::atomic<ApplicationState> m_state;
};

} // namespace platform
