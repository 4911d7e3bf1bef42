#pragma once

#include "platform/UrlOpener.h"
#include "platform/VirtualClock.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/RecordingAnalytics.h"
#include "uikit/UIWindow.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class UIAlertView;
class UINavigationController;
class UIViewController;

// A desktop that knows the schemes of `installed` programs, records what it is asked to open
// (install links included: they are shown, never run) and counts the install checks.
class FakeAppOpener final : public platform::UrlOpener {
public:
    bool openURL(const QUrl& url) override;
    bool canOpenURL(const QUrl& url) const override;
    void install(const QString& scheme);
    QList<QUrl> opened() const;
    int checks() const { return m_checks; }

private:
    mutable std::mutex m_mutex;
    QStringList m_installed; // guarded by m_mutex
    QList<QUrl> m_opened;    // guarded by m_mutex
    mutable std::atomic<int> m_checks{0};
};

// What the application centre's screen tests share: a key window on the virtual clock, the
// built images and texts, a reachable network, the fake desktop and recorded analytics.
class AppScreenStage {
public:
    AppScreenStage();
    ~AppScreenStage();

    // Moves the clock in frame-sized steps so animations run as they would.
    void advance(std::chrono::milliseconds duration);
    // Advances the clock frame by frame (letting the event loop run) until the condition holds.
    bool advanceUntil(const std::function<bool()>& condition);
    // The screen as the root of a navigation controller in the window, its view loaded.
    UINavigationController* show(UIViewController* screen);
    // The first alert on show once its buttons have come to rest (a finger cannot press them
    // while the panel is still animating in); none when no alert comes.
    UIAlertView* waitForAlert();

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    std::shared_ptr<FakeAppOpener> opener = std::make_shared<FakeAppOpener>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::unique_ptr<UIWindow> window;
};
