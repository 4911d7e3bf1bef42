#pragma once

#include "shell/SuspendButtonController.h"

#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QPointer>

#include <cstdint>
#include <limits>

class UIBaseTabBarController;

// The floating sign-in button: the engine with the sign-in images, the tap that plays the
// sign-in animation, and the style that shows the button or none. One per process while the
// main screen shows it; logout ("nf_before_logout") removes the button at once. Main thread.
class SuspendButtonManager : public SuspendButtonController, private SuspendButtonControllerDatasource {
public:
    // The style of "no button".
    static constexpr std::int64_t kNoButtonStyle = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t kSignInStyle = 1;
    // The tap animation runs 3 s; the sign-in screen opens 1.5 s before it ends.
    static constexpr std::chrono::milliseconds kTapAnimationLead{1500};

    static SuspendButtonManager& instance();
    static bool exists();
    // Empties the singleton slot; the manager and its button go.
    static void destroy();

    ~SuspendButtonManager() override;

    std::int64_t suspendButtonStyle() const { return m_suspendButtonStyle; }
    // Shows the button for style 1, hides it for kNoButtonStyle (making it either way).
    void setSuspendButtonStyle(std::int64_t style);

    // The tab bar that shows the button; the sign-in screen is pushed over its current tab.
    UIBaseTabBarController* parentVC() const { return m_parentVC; }
    void setParentVC(UIBaseTabBarController* tabBar) { m_parentVC = tabBar; }
    bool isBottomViewController() const { return m_isBottomViewController; }
    void setIsBottomViewController(bool bottom) { m_isBottomViewController = bottom; }

    // Touch-up on the button: unless docked, plays the sign-in animation with the button
    // disabled, then successAnimation().
    void onFloatButtonClick();
    bool isAnimating() const { return m_animationTimer.isActive(); }
    // The end of the tap: the button is enabled again and hidden, and the points module's
    // sign-in screen is pushed, bottom bar hidden, on the navigation controller of the screen
    // on top of parentVC() (nothing opens without such a navigation controller).
    void successAnimation();

    // The image names of each mode (tables of the sign-in artwork).
    static QStringList imageNamesForMode(std::int64_t mode);
    static double durationForMode(std::int64_t mode);

private:
    SuspendButtonManager();

    SuspendButtonImage suspendButtonControllerImage(SuspendButtonController& controller, std::int64_t mode) override;

    std::int64_t m_suspendButtonStyle = kNoButtonStyle;
    bool m_isBottomViewController = false;
    QPointer<UIBaseTabBarController> m_parentVC; // not owned: the tab bar owns the manager's use
    platform::Timer m_animationTimer;
    platform::ObserverToken m_logout;
};
