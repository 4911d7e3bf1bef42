#pragma once

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/controller/UIBaseTabBarController.h"

#include <chrono>
#include <cstdint>
#include <functional>

class UIButton;

// The main screen after login: five tabs (news, friend circle, square, chat, me), each a
// navigation stack whose root screen comes from the module that owns it. It picks the first
// tab per account, asks the friend circle and the square to refresh when their selected tab is
// tapped again, reports tab changes to the analytics service and hosts the floating sign-in
// button over the tab roots.
//
// One per login: instance() makes it, the login presents it (without animation) over the front
// screen, and dismiss() takes it and everything above it away at logout. While presented, the
// presenting screen owns it; until then, the slot does. Main thread only.
class MainTabViewController : public UIBaseTabBarController,
                              private UITabBarControllerDelegate,
                              public CustomTabViewControllerDelegate {
public:
    // The tabs, in order.
    enum TabIndex : std::uint64_t { NewsTab = 0, FriendCircleTab = 1, SquareTab = 2, ChatTab = 3, MeTab = 4 };
    // How long dismiss() waits before it acts, so the caller's own work on screen ends first.
    static constexpr std::chrono::milliseconds kDismissDelay{100};

    // The tab bar, made with its five tabs on the first call after start or after the last
    // dismiss().
    static MainTabViewController& instance();
    // Whether the slot holds a tab bar (instance() would not make one).
    static bool hasInstance();

    // kDismissDelay later on the main queue: dismisses every screen presented above the tab bar
    // and the tab bar itself, without animation; empties the slot; then runs `completion`, in
    // which instance() already makes a new tab bar. The completion runs even when the tab bar
    // went away in the meantime.
    void dismiss(std::function<void()> completion = {});

    // The root screens of the tabs (owned by their navigation controllers).
    UIViewController* newsController() const { return m_newsController; }
    UIViewController* friendCircleController() const { return m_friendCircleController; }
    UIViewController* squareController() const { return m_squareController; }
    UIViewController* recentListController() const { return m_recentListController; }
    UIViewController* homeController() const { return m_homeController; }

    // The tab index the user last changed to (selection from code leaves it alone).
    std::uint64_t currentSelectedCtrlIndex() const { return m_currentSelectedCtrlIndex; }

    void viewDidLoad() override;

    // The floating button: made and shown for style 1, hidden (and nothing answered) for
    // SuspendButtonManager::kNoButtonStyle.
    UIButton* suspendButtonWithSuppendType(std::int64_t type);

    // The tab roots appear and disappear: the floating button shows only over them.
    bool viewControllerWillApappear(UITabBarController* tabBarController, UIViewController* screen) override;
    bool viewControllerWillDispAppear(UITabBarController* tabBarController, UIViewController* screen) override;

private:
    MainTabViewController();
    ~MainTabViewController() override;

    // Releases a tab bar that no screen took over; a presented one goes with its presenter.
    static void releaseUnownedInstance();

    // The five tabs, their look and the first selection.
    void presentBottomTabBarController();
    // Asks the points module (on a background queue) whether the user signed in today, and
    // shows the floating button when not.
    void initFloatButton();

    // A tap on the selected friend-circle or square tab refreshes it (its root on top).
    bool shouldSelectViewController(UITabBarController* tabBarController, UIViewController* controller) override;
    // A user's tab change: the analytics event and the recorded index.
    void didSelectViewController(UITabBarController* tabBarController, UIViewController* controller) override;

    UIViewController* m_newsController = nullptr;         // owned by its navigation controller
    UIViewController* m_friendCircleController = nullptr; // owned by its navigation controller
    UIViewController* m_squareController = nullptr;       // owned by its navigation controller
    UIViewController* m_recentListController = nullptr;   // owned by its navigation controller
    UIViewController* m_homeController = nullptr;         // owned by its navigation controller
    std::uint64_t m_currentSelectedCtrlIndex = NewsTab;
};
