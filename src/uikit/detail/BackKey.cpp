#include "uikit/detail/BackKey.h"

#include "uikit/UIApplication.h"
#include "uikit/UIControl.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/AlertPresenter.h"
#include "uikit/detail/AlertViewBase.h"

namespace detail {

namespace {

// The application window in front: the key window, else the topmost visible one.
UIWindow* frontWindow()
{
    UIWindow* key = UIApplication::sharedApplication()->keyWindow();
    if (key && !key->isAlertOverlay() && !key->isHidden())
        return key;
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (!windows[i]->isHidden() && !windows[i]->isAlertOverlay())
            return windows[i];
    }
    return nullptr;
}

// The innermost navigation controller on the path of shown screens below `controller` that
// has a screen to go back to.
UINavigationController* navigationWithScreenBelow(UIViewController* controller)
{
    UINavigationController* found = nullptr;
    while (controller) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(controller)) {
            if (navigation->viewControllers().size() >= 2)
                found = navigation;
            controller = navigation->topViewController();
        } else if (auto* tabs = dynamic_cast<UITabBarController*>(controller)) {
            controller = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return found;
}

// The screen shown on top of `controller`: the top screen of a navigation stack, the selected
// tab's, in turn.
UIViewController* topScreen(UIViewController* controller)
{
    while (controller) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(controller))
            controller = navigation->topViewController();
        else if (auto* tabs = dynamic_cast<UITabBarController*>(controller))
            controller = tabs->selectedViewController();
        else
            return controller;
    }
    return nullptr;
}

// Presses the screen's own back control as a tap would, while it is enabled and in a window. A
// bar the screen faded away (a photo browser's) still leads back; a screen busy behind an
// overlay names no control.
bool pressBackControl(UIViewController* screen)
{
    UIControl* control = screen ? screen->backControl() : nullptr;
    if (!control || !control->isEnabled() || !control->window())
        return false;
    control->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    return true;
}

} // namespace

bool performBackKey()
{
    if (auto* alert = dynamic_cast<AlertViewBase*>(AlertPresenter::instance().topView()))
        return alert->pressCancelForBackKey();
    UIWindow* window = frontWindow();
    UIViewController* front = window ? window->rootViewController() : nullptr;
    while (front && front->presentedViewController())
        front = front->presentedViewController();
    if (!front)
        return false;
    UINavigationController* navigation = navigationWithScreenBelow(front);
    if (navigation && navigation->popForBackKey())
        return true;
    if (pressBackControl(topScreen(front)))
        return true;
    // A screen that keeps its swipe off and draws no back control of its own keeps the key off.
    if (navigation)
        return false;
    if (!front->presentingViewController() || dynamic_cast<UITabBarController*>(front))
        return false;
    front->dismissViewControllerAnimated(true);
    return true;
}

} // namespace detail
