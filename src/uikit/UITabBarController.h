#pragma once

#include "uikit/UITabBar.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>

class UITabBarController;
namespace detail {
class ContainerView;
}

class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    // Asked when the user taps a tab (also the selected one); false keeps the selection.
    virtual bool shouldSelectViewController(UITabBarController*, UIViewController*) { return true; }
    // After a tap changed (or kept) the selection; selecting from code calls neither.
    virtual void didSelectViewController(UITabBarController*, UIViewController*) {}
};

// Shows one of its controllers (its children, which it owns) above a tab bar of their tab
// bar items. Switching from A to B sends A viewWillDisappear, B viewWillAppear,
// A viewDidDisappear, B viewDidAppear (while the tab bar controller is on screen). Tapping the
// tab of a selected navigation controller pops it to its root. A navigation controller of a
// tab hides the bar while its stack holds a controller that hides the bottom bar when
// pushed; the bar slides away with the screen pushed over it.
class UITabBarController : public UIViewController {
public:
    UITabBarController();
    ~UITabBarController() override;

    const QList<UIViewController*>& viewControllers() const { return m_controllers; }
    // Keeps the selected controller when it stays, else selects the first.
    void setViewControllers(const QList<UIViewController*>& controllers, bool animated = false);
    UIViewController* selectedViewController() const { return m_controllers.value(m_selected); }
    void setSelectedViewController(UIViewController* controller);
    // -1 without controllers.
    qsizetype selectedIndex() const { return m_selected; }
    void setSelectedIndex(qsizetype index);

    UITabBar* tabBar();

    UITabBarControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UITabBarControllerDelegate* delegate) { m_delegate = delegate; }

protected:
    void loadView() override;

private:
    friend class UIViewController;
    friend class UINavigationController;

    // A child's tab bar item was replaced.
    void tabBarItemsChanged();
    // The child's navigation stack starts or ends a transition that shows or hides the bar.
    void bottomBarTransitionWillBegin(UIViewController* child);
    void setTabBarShift(UIViewController* child, qreal x);
    void bottomBarTransitionDidEnd(UIViewController* child);
    bool childHidesBottomBar(const UIViewController* child) const;

    void showSelected(UIViewController* previous);
    void tabTapped(UITabBarItem* item);
    void layoutTabViews();

    QList<UIViewController*> m_controllers; // children
    qsizetype m_selected = -1;
    QPointer<detail::ContainerView> m_tabView; // the view (owned as such)
    UITabBar* m_tabBar = nullptr;              // owned by the view
    UITabBarControllerDelegate* m_delegate = nullptr;
    bool m_barTransition = false; // a child's transition moves the bar
    qreal m_barShift = 0;
};
