#include "uikit/detail/BackKey.h"

#include "uikit/UIApplication.h"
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
    // A screen that keeps its swipe off keeps the back key off too.
    if (UINavigationController* navigation = navigationWithScreenBelow(front))
        return navigation->popForBackKey();
    if (!front->presentingViewController() || dynamic_cast<UITabBarController*>(front))
        return false;
    front->dismissViewControllerAnimated(true);
    return true;
}

} // namespace detail
